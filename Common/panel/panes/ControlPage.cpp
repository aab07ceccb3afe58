/*
 * Carries out drawing, hover, selection and search for one page of buttons, and combines each
 * result with that of its sub-pane. The selection and the hover target belong to the IPaneContext
 * passed in; the page itself remembers only the id last hovered. Buttons are matched by id
 * throughout, and where several share one, the first in m_buttons counts. Most searches ask the
 * sub-pane before the page's own buttons, but GetControlCentre asks it last.
 */
#include "panel/panes/ControlPage.h"

#include "panel/controls/ControlButton.h"
#include "panel/host/PanelHost.h"
#include "panel/panes/ExpandPane.h"
#include "panel/panes/PaneNavigation.h"
#include "templates/commands/Selection.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"

namespace {

// The selection and the hover target hold clones: a button is meant when the id matches.
bool HoldsID(const CSelection& selection, int id) {
    for (int i = 0; i < selection.GetCount(); ++i) {
        if (selection.GetControl(i)->GetID() == id) return true;
    }
    return false;
}

// A button without a state leaves the status text as it was.
void ShowDisplayName(CControlButton& button) {
    if (const CBaseControlState* state = button.GetState())
        GetPanelHost().SetStatusText(state->GetDisplayName());
}

}  // namespace

CControlPage::CControlPage(const wxPoint& collapsedIndicator, const wxPoint& expandedIndicator,
                           bool pageFlag)
    : m_expandedIndicator(expandedIndicator),
      m_collapsedIndicator(collapsedIndicator),
      m_sameIndicator(expandedIndicator == kNoPanePoint),
      m_hasIndicator(collapsedIndicator != kNoPanePoint),
      m_pageFlag(pageFlag) {
    // m_sameIndicator was taken from the argument, so it still records the default after this
    // overwrite. For a collapsed indicator at (10, 4) and no expanded one, both positions become
    // (10, 4) and the flag is true.
    if (m_sameIndicator) m_expandedIndicator = m_collapsedIndicator;
}

CControlPage::~CControlPage() {
    for (CControlButton* button : m_buttons) delete button;
    delete m_subPane;
}

void CControlPage::AddButton(CControlButton* button) {
    // A null button is ignored. The same button must not be added twice, because the destructor
    // deletes every entry.
    if (button) m_buttons.push_back(button);
}

void CControlPage::SetSubPane(CExpandPane* pane) {
    // Setting the present sub-pane again must stop here, or it would be deleted and then kept as a
    // dangling pointer.
    if (pane == m_subPane) return;
    delete m_subPane;
    m_subPane = pane;
}

void CControlPage::Draw(iGUI& gui, IPaneContext& context, bool backgroundPass, bool expanded,
                        const wxPoint& offset) {
    if (!backgroundPass) {
        const CSelection& hover = context.GetHoverTarget();
        const CSelection& selection = context.GetSelection();
        for (CControlButton* button : m_buttons) {
            // The order decides what lies on top: label first, then the hover frame, then the
            // selection frame.
            button->Draw(gui, *wxBLACK, offset);
            const int id = button->GetID();
            if (HoldsID(hover, id)) button->DrawSelected(gui, offset);
            if (HoldsID(selection, id)) button->DrawHighlight(gui, offset);
        }
    }
    if (m_subPane) m_subPane->Draw(gui, backgroundPass, expanded, offset);
}

void CControlPage::DrawSubPane(iGUI& gui, const wxPoint& offset) {
    // Both flags are fixed to true: the background pass, inside an expanded owner.
    if (m_subPane) m_subPane->Draw(gui, true, true, offset);
}

bool CControlPage::OnMouseMove(IPaneContext& context, const wxPoint& point) {
    bool hit = false;
    CControlButton* under = nullptr;
    for (CControlButton* button : m_buttons) {
        if (button->Contains(point)) {
            under = button;
            break;
        }
    }
    if (under) {
        // The target is set on every move over a button, not just on entering it, while the
        // tooltip and status text below change only with the id.
        context.SetDropTarget(under);
        if (under->GetID() != m_hoveredID) {
            // The returned text is not used; the call is made for its effect on the tooltip.
            under->GetDescription();
            m_hoveredID = under->GetID();
            ShowDisplayName(*under);
        }
        hit = true;
    } else {
        // Leaving a button reports a change exactly once. After button 7 the first move over empty
        // space returns true and resets the id to -1; the next one finds -1 and reports nothing.
        hit = m_hoveredID != -1;
        m_hoveredID = -1;
    }
    // The sub-pane is asked even after a hit on a button, so that it can update its own hover
    // state when the pointer leaves it.
    const bool subPaneChanged = m_subPane && m_subPane->OnMouseMove(point);
    return hit || subPaneChanged;
}

bool CControlPage::OnMouseButton(const wxPoint& point, bool doubleClick, bool openOnRelease,
                                 bool command, bool released) {
    return m_subPane &&
           m_subPane->OnMouseButton(point, doubleClick, openOnRelease, command, released);
}

bool CControlPage::SelectControl(IPaneContext& context, int id, bool select) {
    // The sub-pane is always asked, and the search goes on here afterwards, so an id present in
    // both places is selected or removed in both.
    const bool inSubPane = m_subPane && m_subPane->SelectControl(id, select);
    for (CControlButton* button : m_buttons) {
        if (button->GetID() != id) continue;
        if (select) {
            context.GetSelection().Add(button->GetControl());
            ShowDisplayName(*button);
        } else {
            context.GetSelection().Remove(button->GetControl());
        }
        return true;
    }
    return inSubPane;
}

void CControlPage::SelectAll(IPaneContext& context, bool select) {
    if (m_subPane) m_subPane->SelectAll(select);
    CSelection& selection = context.GetSelection();
    for (CControlButton* button : m_buttons) {
        if (select)
            selection.Add(button->GetControl());
        else
            selection.Remove(button->GetControl());
    }
}

CControlButton* CControlPage::FindButton(int id) const {
    if (m_subPane) {
        if (CControlButton* button = m_subPane->FindButton(id)) return button;
    }
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == id) return button;
    }
    return nullptr;
}

wxPoint CControlPage::GetControlCentre(int id) const {
    // The page's own buttons come first here. The (0, 0) for an unknown id looks like a real
    // position, so callers should check with FindButton first.
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == id) return button->GetCentre();
    }
    if (m_subPane) return m_subPane->GetControlCentre(id);
    return wxPoint(0, 0);
}

int CControlPage::FindNearestControl(int fromId, const wxPoint& from, int direction,
                                     bool strict) const {
    // fromId doubles as the answer for nothing found, both here and from the sub-pane, which is
    // why a candidate equal to it is dropped.
    int best = fromId;
    long long bestDistance = kNoNearestDistance;
    if (m_subPane) {
        const int candidate = m_subPane->FindNearestControl(fromId, from, direction, strict);
        if (candidate != fromId) {
            best = candidate;
            bestDistance = SquaredDistance(from, m_subPane->GetControlCentre(candidate));
        }
    }
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == fromId) continue;
        const wxPoint centre = button->GetCentre();
        const long long distance = SquaredDistance(from, centre);
        // The comparison is strict, so at equal distance the sub-pane's choice stays, and after it
        // the button added earlier.
        if (distance < bestDistance && IsInDirection(from, centre, direction, strict)) {
            best = button->GetID();
            bestDistance = distance;
        }
    }
    return best;
}

void CControlPage::Invalidate() {
    for (CControlButton* button : m_buttons) button->MarkDirty();
    if (m_subPane) m_subPane->Invalidate();
}

void CControlPage::CollapseSubPane() {
    if (m_subPane) m_subPane->Collapse();
}

bool CControlPage::HasExpandedSubPane() const { return m_subPane && m_subPane->IsExpanded(); }

SExpandedRect CControlPage::GetExpandedRect() const {
    return m_subPane ? m_subPane->GetExpandedRect() : SExpandedRect();
}
