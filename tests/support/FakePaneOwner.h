#pragma once

#include <wx/gdicmn.h>

#include <string>
#include <vector>

#include "ScopedValue.h"
#include "panel/panes/PaneOwner.h"
#include "templates/commands/Selection.h"

class CExpandPane;

// The panel view as the panes see it, for pane tests: the owner of top-level panes and the
// context every page reads. It records the owner callbacks and the drop targets set, keeps a
// selection and a hover target, and answers whether controls are dragged. Like the view, when a
// pane announces that it expands it sets the client size back to the panel size (when one is
// given) and collapses every pane it was told about, so "one expanded pane at a time" can be
// seen.
class CFakePaneOwner : public IPaneOwner, public IPaneContext {
public:
    // ---- What the panes did ----
    // "expanding" and "collapsing", in order.
    std::vector<std::string> m_calls;
    // The id of every button made the drop target, -1 for a clear.
    std::vector<int> m_dropTargets;

    // ---- What the view holds ----
    CSelection m_selection;
    CSelection m_hoverTarget;
    bool m_hasDraggedControls = false;
    // The panes collapsed when one expands (not owned), and the panel's size (none when 0 x 0).
    std::vector<CExpandPane*> m_panes;
    wxSize m_panelSize;

    int Count(const std::string& call) const;

    void OnPaneExpanding() override;
    void OnPaneCollapsing() override;
    IPaneContext& GetPaneContext() override { return *this; }

    CSelection& GetSelection() override { return m_selection; }
    const CSelection& GetHoverTarget() override { return m_hoverTarget; }
    void SetDropTarget(CControlButton* button) override;
    bool HasDraggedControls() override { return m_hasDraggedControls; }

    // The ids held by the selection, in order.
    std::vector<int> SelectedIDs() const;
};
