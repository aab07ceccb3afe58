#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

#include "panel/draw/LayerImage.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/PaneOwner.h"

class CControlButton;
class iGUI;

// A section of the front panel whose knobs serve several pages: numbered pages of control
// buttons, one of them current, and an optional fixed page shown with every numbered page.
// With the UseExpandPanes preference on, the LED expands the pane: its picture is drawn over
// the panel with all its pages one below the other; off, the LED steps to the next page.
// A collapsed pane draws only its page indicators, its LED frame and the buttons of the current
// and fixed pages; the panel's background shows its look.
//
// Points and offsets are in the owner's coordinates (the panel for a top-level pane, the page
// for a sub-pane, which moves with its page while the owner is expanded). The pane is its
// sub-panes' owner.
class CExpandPane : public IPaneOwner {
public:
    // Loads the bundle images `imageName` (the picture, with a 9-pixel margin at its right and
    // bottom), `expandedImageName` when not empty (drawn instead while this pane is expanded
    // inside an expanded owner), and the indicators "LEDOn", "LEDBleed", "LEDOn2", "LEDBleed2".
    // A missing picture leaves the pane 0 x 0: never hit, nothing of it drawn. pitch: how much
    // lower each page lies than the one before while expanded. led, expandedLED: the LED's
    // top left, pane-local; expandedLED (-1, -1) for none. minFrameHeight: the client height
    // the window grows to when the pane expands (0 leaves it). hitNotch: relative to the origin;
    // while expanded, the area right of and below it is not part of the pane; (-1, -1) for none.
    CExpandPane(const wxString& imageName, const wxPoint& origin, int pitch, IPaneOwner* owner,
                const wxPoint& led, int minFrameHeight, const wxPoint& expandedLED = kNoPanePoint,
                const wxString& expandedImageName = wxString(),
                const wxPoint& hitNotch = kNoPanePoint);
    ~CExpandPane() override;
    CExpandPane(const CExpandPane&) = delete;
    CExpandPane& operator=(const CExpandPane&) = delete;

    // ---- As the owner of its sub-panes ----
    // A sub-pane is about to expand: the sub-panes of every page collapse; a collapsed pane
    // passes the news on, so the owner above collapses the other panes.
    void OnPaneExpanding() override;
    void OnPaneCollapsing() override;
    // The owner's context.
    IPaneContext& GetPaneContext() override;

    // ---- Building (the pane owns its pages) ----
    void AddPage(CControlPage* page);
    // Replaces (and deletes) the fixed page.
    void SetFixedPage(CControlPage* page);
    void DeletePages();
    // Moves the pane, its rectangle with it, to another origin in its owner's coordinates (an
    // owner that places a shared sub-pane elsewhere on its page).
    void SetOrigin(const wxPoint& origin);

    // ---- State ----
    // Tells the owner, expands, and raises the window's client height to the minimum frame
    // height through the panel host.
    void Expand();
    // Tells the owner, collapses the pages' sub-panes, then this pane.
    void Collapse();
    // Expanding mode: expands or collapses. Paging mode: the next page, wrapping; nothing for a
    // pane without pages.
    void OnLEDClick();
    void Invalidate();

    // ---- Drawing and input ----
    // The background pass draws the picture 9 pixels wider and taller (its margin) than the
    // foreground pass. Expanded: the picture (the expanded one inside an expanded owner, when
    // the pane has one), without the notch area; the indicators; the pages' sub-panes, the
    // pages other than the front page, then the front page, each i x pitch lower. Collapsed: the
    // indicators and the current page. Then the fixed page, and the hover frame of the LED while
    // nothing is dragged.
    void Draw(iGUI& gui, bool backgroundPass, bool insideExpandedOwner, const wxPoint& offset);
    // True when something under the pointer changed and the view should redraw (the host is
    // asked for a refresh then too).
    bool OnMouseMove(const wxPoint& point);
    // The LED takes its own presses and releases (only a release that is no double click
    // acts); other clicks go to the pages' sub-panes. True when taken.
    bool OnMouseButton(const wxPoint& point, bool doubleClick, bool openOnRelease, bool command,
                       bool released);

    // ---- Selection and search ----
    // Selecting a control of a hidden page expands the pane and makes that page current; a
    // deselect only removes it. True when a page of the pane has the id.
    bool SelectControl(int id, bool select);
    void SelectAll(bool select);
    CControlButton* FindButton(int id) const;
    // In the owner's coordinates, among the visible pages; (0, 0) when no visible page has it.
    wxPoint GetControlCentre(int id) const;
    int FindNearestControl(int fromId, const wxPoint& from, int direction, bool strict) const;
    // The expanded rectangle of the first expanded sub-pane, else this pane's own while it is
    // expanded, in the owner's coordinates.
    SExpandedRect GetExpandedRect();
    // The pane rectangle moved by (9, 9).
    SPanelRect GetOwnExpandedRect() const;

    // ---- Geometry ----
    wxPoint ToLocal(const wxPoint& point) const { return point - m_origin; }
    // The pane rectangle (PaneRect of the origin and the picture), in the owner's coordinates.
    const SPanelRect& GetRect() const { return m_rect; }
    // Inside the pane rectangle and, with a hit notch, not right of and below it.
    bool HitShape(const wxPoint& point) const;
    // Expanding mode and an expanded LED position.
    bool UsesExpandedLED() const;
    // The LED rectangle in use, pane-local: the expanded one while expanded (when used).
    SPanelRect GetLEDRect() const;
    bool HitLED(const wxPoint& local) const;

    // ---- What it is ----
    bool IsExpanded() const { return m_expanded; }
    bool IsLEDHovered() const { return m_ledHovered; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetFrontPage() const { return m_frontPage; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CControlPage* GetPage(int index) const;
    CControlPage* GetFixedPage() const { return m_fixedPage; }
    const wxPoint& GetOrigin() const { return m_origin; }
    int GetPitch() const { return m_pitch; }
    const wxPoint& GetHitNotch() const { return m_hitNotch; }
    int GetMinFrameHeight() const { return m_minFrameHeight; }
    IPaneOwner* GetOwner() const { return m_owner; }
    bool HasExpandedImage() const { return m_hasExpandedImage; }

private:
    // The page's offset while this pane is expanded (i x pitch lower), else none.
    int PageShift(int page) const;
    bool IsPage(int page) const { return page >= 0 && page < GetPageCount(); }
    // Every page, the fixed one first.
    template <class Visit>
    void ForEachPage(Visit&& visit) const;
    void DrawPicture(iGUI& gui, bool backgroundPass, bool insideExpandedOwner,
                     const wxPoint& position);
    void DrawPageLEDs(iGUI& gui, const wxPoint& position, bool insideExpandedOwner);
    void DrawPageLED(iGUI& gui, const wxPoint& offset, int page, bool insideExpandedOwner,
                     bool bleed);
    void DrawLEDFrame(iGUI& gui, const wxPoint& position);
    bool PageHover(IPaneContext& context, const wxPoint& local, int page);
    bool PageClick(const wxPoint& local, bool doubleClick, bool openOnRelease, bool command,
                   bool released, int page);
    // Front page := current page, or the first page with an expanded sub-pane.
    void UpdateFrontPage();

    std::vector<CControlPage*> m_pages;
    CControlPage* m_fixedPage = nullptr;
    int m_currentPage = 0;
    int m_frontPage = 0;
    CLayerImage m_paneImage;
    CLayerImage m_expandedImage;
    bool m_hasExpandedImage;
    CLayerImage m_ledOn;
    CLayerImage m_ledBleed;
    CLayerImage m_ledOn2;
    CLayerImage m_ledBleed2;
    bool m_expanded = false;
    bool m_ledHovered = false;
    wxPoint m_origin;
    SPanelRect m_rect;
    SPanelRect m_ledRect;
    SPanelRect m_expandedLEDRect;
    IPaneOwner* m_owner;
    int m_pitch;
    wxPoint m_hitNotch;
    int m_minFrameHeight;
};
