/*
 * Keeps a list of cloned controls, unique by id, and answers questions about it for copying,
 * pasting and selecting. Additions pass through Add, which enforces the uniqueness that comparison
 * and removal rely on. Clones are deleted here, but the states they point to belong to others and
 * must stay alive while the selection uses them.
 */
#include "templates/commands/Selection.h"

#include "templates/model/EditorAppInterface.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

CSelection::CSelection(const CSelection& other) { AddAll(other); }

CSelection::~CSelection() { Clear(); }

// Self-assignment falls under the equal case as well, so the list is never cleared while it is
// being read.
CSelection& CSelection::operator=(const CSelection& other) {
    // Same ids: keep our own clones, so the target stays bound to its own template.
    if (*this != other) {
        Clear();
        AddAll(other);
    }
    return *this;
}

void CSelection::Clear() {
    for (CPlacedControl* control : m_controls) delete control;
    m_controls.clear();
}

bool CSelection::HasID(int id) const {
    for (const CPlacedControl* control : m_controls)
        if (control->GetID() == id) return true;
    return false;
}

void CSelection::Add(const CPlacedControl* control) {
    if (!HasID(control->GetID())) m_controls.push_back(control->Clone());
}

// Returns the size of other, not the number added: three controls of which two are already here
// still give 3.
int CSelection::AddAll(const CSelection& other) {
    for (const CPlacedControl* control : other.m_controls) Add(control);
    return static_cast<int>(other.m_controls.size());
}

void CSelection::Remove(const CPlacedControl* control) {
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
        if ((*it)->GetID() == control->GetID() && (*it)->GetState() == control->GetState()) {
            delete *it;
            m_controls.erase(it);
            // Ids are unique, so there is no second match to look for, and the erase has
            // invalidated the iterator.
            return;
        }
    }
}

// Compares id and state rather than addresses, because the list holds clones and the caller's
// pointer is usually a different object.
bool CSelection::Contains(const CPlacedControl* control) const {
    for (const CPlacedControl* own : m_controls)
        if (own->GetID() == control->GetID() && own->GetState() == control->GetState()) return true;
    return false;
}

bool CSelection::operator==(const CSelection& other) const {
    if (m_controls.size() != other.m_controls.size()) return false;
    // One direction is enough, as sizes match and ids are unique. Order does not count: ids 1, 2
    // equal ids 2, 1.
    for (const CPlacedControl* control : m_controls)
        if (!other.HasID(control->GetID())) return false;
    return true;
}

bool CSelection::ContainsLockedControl() const {
    for (const CPlacedControl* control : m_controls)
        if (GetEditorApp().IsFixedControl(control->GetID())) return true;
    return false;
}

bool CSelection::CanPasteOnto(const CSelection& target) const {
    if (target.IsEmpty() || target.ContainsLockedControl() ||
        target.m_controls.size() != m_controls.size())
        return false;
    // Pairs by position, as the paste factory does, so the order in which both selections were
    // built matters.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CBaseControlState* state = m_controls[i]->GetState();
        if (!state || !target.m_controls[i]->GetState() ||
            !GetEditorApp().CanAssignState(target.m_controls[i], state))
            return false;
    }
    return true;
}

void CSelection::ShowSettings() const {
    if (m_controls.size() == 1) m_controls.front()->ShowSettings(false);
}

CSelection* CSelection::CreateForTemplate(CEditorTemplate* t) const {
    auto* result = new CSelection;
    for (const CPlacedControl* control : m_controls) {
        CBaseControlState* state = t->GetControlState(control->GetID());
        if (!state) continue;
        // The temporary carries t's own state pointer, not a copy, so the result is valid only
        // while t keeps that state.
        CPlacedControl bound(control->GetID(), state);
        result->Add(&bound);
    }
    return result;
}
