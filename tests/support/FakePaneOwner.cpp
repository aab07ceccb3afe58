/*
 * Stands in for the owner of panes: it logs each expand, collapse and drop-target call, and on an
 * expand sizes the host before collapsing the registered panes.
 */
#include "FakePaneOwner.h"

#include <algorithm>

#include "panel/controls/ControlButton.h"
#include "panel/host/PanelHost.h"
#include "panel/panes/ExpandPane.h"
#include "templates/model/PlacedControl.h"

int CFakePaneOwner::Count(const std::string& call) const {
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
}

void CFakePaneOwner::OnPaneExpanding() {
    m_calls.push_back("expanding");
    if (m_panelSize.GetWidth() > 0 && m_panelSize.GetHeight() > 0)
        GetPanelHost().SetClientSize(m_panelSize);
    for (CExpandPane* pane : m_panes) pane->Collapse();
}

void CFakePaneOwner::OnPaneCollapsing() { m_calls.push_back("collapsing"); }

void CFakePaneOwner::SetDropTarget(CControlButton* button) {
    // Cleared on each call, so the hover target never holds more than one control; a button
    // without a control leaves it empty, yet its ID is still recorded.
    m_hoverTarget.Clear();
    if (button && button->GetControl()) m_hoverTarget.Add(button->GetControl());
    m_dropTargets.push_back(button ? button->GetID() : -1);
}

std::vector<int> CFakePaneOwner::SelectedIDs() const {
    std::vector<int> ids;
    for (int i = 0; i < m_selection.GetCount(); ++i)
        ids.push_back(m_selection.GetControl(i)->GetID());
    return ids;
}
