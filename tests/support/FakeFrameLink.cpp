/*
 * Stands in for the main window behind the application's frame link, so settings code can be
 * tested without a frame. Calls are recorded or passed to an optional settings panel, and an edit
 * request waits in m_pending until the test calls RunIdle.
 */
#include "FakeFrameLink.h"

#include "panel/pages/EditControlDialog.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/PlacedControl.h"

CFakeFrameLink::CFakeFrameLink() { GetEditorApp().SetMainFrameLink(this); }

// Clears the link instead of restoring an earlier one, so two of these should not overlap.
CFakeFrameLink::~CFakeFrameLink() { GetEditorApp().SetMainFrameLink(nullptr); }

bool CFakeFrameLink::RunIdle() {
    if (!m_pending) return false;
    // Taken first: showing the settings may set a new pending control.
    const std::unique_ptr<CPlacedControl> pending = std::move(m_pending);
    // The panel lets go of its control before the pending one shows its settings; that one is
    // deleted when this method returns.
    if (m_panel) m_panel->SetControl(nullptr);
    pending->ShowSettings(false);
    return true;
}

void CFakeFrameLink::UpdateEditMenu(bool canUndo, bool canRedo) {
    m_editMenus.emplace_back(canUndo, canRedo);
}

void CFakeFrameLink::SetSnapshotObserver(IObserver* observer) {
    m_observers.SetSnapshotObserver(observer);
}

void CFakeFrameLink::AddActionObserver(IObserver* observer) {
    m_observers.AddActionObserver(observer);
}

bool CFakeFrameLink::IsFirstSelectedControl(int controlId, const CBaseControlState* state) {
    // Id and state must both match, and a null stored state matches nothing.
    return m_firstSelected.second && m_firstSelected.first == controlId &&
           m_firstSelected.second == state;
}

void CFakeFrameLink::HideSettingsPanel() {
    ++m_hides;
    if (m_panel) m_panel->Hide();
}

void CFakeFrameLink::SetPendingEditControl(const CPlacedControl* control) {
    // Holds a copy, so the caller's control may go. A newer request replaces the waiting one, and
    // null cancels it.
    m_pending.reset(control ? control->Clone() : nullptr);
}

void CFakeFrameLink::SelectControl(int controlId, bool select) {
    m_selections.emplace_back(controlId, select);
}

void CFakeFrameLink::ForgetSettingsControl() {
    if (m_panel) m_panel->SetControl(nullptr);
}

bool CFakeFrameLink::IsShowingSettingsOf(int controlId) {
    return m_panel && m_panel->IsShowing(controlId);
}

void CFakeFrameLink::RebindSettingsPanel(CPlacedControl* control) {
    if (m_panel) m_panel->Rebind(control);
}

void CFakeFrameLink::BuildSettingsPanel(CPlacedControl* control) {
    if (m_panel) m_panel->Build(control);
}
