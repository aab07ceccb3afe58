#pragma once

#include <wx/gdicmn.h>

#include <vector>

#include "panel/draw/PanelGeometry.h"

class CControlButton;
class CExpandPane;
class IPaneContext;
class iGUI;

// The rectangle an expanded pane covers in its owner's coordinates, with the pane; an empty
// rectangle and no pane when nothing is expanded.
struct SExpandedRect {
    SPanelRect rect;
    CExpandPane* pane = nullptr;
};

// (-1, -1): no indicator; as an expanded indicator, "the same as the collapsed one".
inline const wxPoint kNoPanePoint(-1, -1);

// One page of a pane: control buttons and at most one sub-pane, both owned, in the pane's
// coordinates (the pane passes points and offsets already made local). The pane decides when a
// page shows; the page draws, hit-tests and selects its buttons and hands everything on to its
// sub-pane.
class CControlPage {
public:
    // collapsedIndicator (-1, -1): the page has no indicator. expandedIndicator (-1, -1): the
    // indicator stays where it is while the pane is expanded. pageFlag: inside an expanded
    // owner the indicator uses the second pair of LED images.
    explicit CControlPage(const wxPoint& collapsedIndicator,
                          const wxPoint& expandedIndicator = kNoPanePoint, bool pageFlag = false);
    ~CControlPage();
    CControlPage(const CControlPage&) = delete;
    CControlPage& operator=(const CControlPage&) = delete;

    // Building: the page takes the button, and the sub-pane (deleting the one before).
    void AddButton(CControlButton* button);
    void SetSubPane(CExpandPane* pane);
    const std::vector<CControlButton*>& GetButtons() const { return m_buttons; }
    CExpandPane* GetSubPane() const { return m_subPane; }

    // Foreground pass only: each button's label in black, its hover frame when it is the hover
    // target, its selection frame when it is selected. Then, in either pass, the sub-pane
    // (inside an expanded owner exactly when `expanded`).
    void Draw(iGUI& gui, IPaneContext& context, bool backgroundPass, bool expanded,
              const wxPoint& offset);
    // The sub-pane's background pass, inside an expanded owner.
    void DrawSubPane(iGUI& gui, const wxPoint& offset);

    // The first button under the point becomes the hover target; a newly hovered one sets its
    // tooltip and the status text. True when a button is under the point, when one was before,
    // or when the sub-pane reports a change.
    bool OnMouseMove(IPaneContext& context, const wxPoint& point);
    // Only the sub-pane takes clicks; false without one.
    bool OnMouseButton(const wxPoint& point, bool doubleClick, bool openOnRelease, bool command,
                       bool released);

    // The sub-pane first, then the first own button with the id: added to the selection (and
    // its name shown) or removed from it. True when a button of the page or its sub-pane has
    // the id.
    bool SelectControl(IPaneContext& context, int id, bool select);
    // The sub-pane's controls, then every own button's, added to or removed from the selection.
    void SelectAll(IPaneContext& context, bool select);

    // The sub-pane's button first, then the page's own.
    CControlButton* FindButton(int id) const;
    // The centre of the first own button with the id, else the sub-pane's; (0, 0) for none.
    wxPoint GetControlCentre(int id) const;
    // The nearest control in the direction: the sub-pane's choice, then any closer own button.
    int FindNearestControl(int fromId, const wxPoint& from, int direction, bool strict) const;

    // The labels' background changed (labels keep no picture of it, so this only reaches the
    // sub-pane).
    void Invalidate();
    void CollapseSubPane();
    bool HasExpandedSubPane() const;
    // The sub-pane's expanded rectangle, in page coordinates.
    SExpandedRect GetExpandedRect() const;

    const wxPoint& GetCollapsedIndicator() const { return m_collapsedIndicator; }
    const wxPoint& GetExpandedIndicator() const { return m_expandedIndicator; }
    bool HasIndicator() const { return m_hasIndicator; }
    bool HasSameIndicator() const { return m_sameIndicator; }
    bool HasPageFlag() const { return m_pageFlag; }
    int GetHoveredID() const { return m_hoveredID; }

private:
    std::vector<CControlButton*> m_buttons;
    CExpandPane* m_subPane = nullptr;
    int m_hoveredID = -1;
    wxPoint m_expandedIndicator;
    wxPoint m_collapsedIndicator;
    bool m_sameIndicator;
    bool m_hasIndicator;
    bool m_pageFlag;
};
