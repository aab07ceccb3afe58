/*
 * Shows a set of control pages as one pane: collapsed, only m_currentPage is visible; expanded,
 * all pages are stacked m_pitch apart, with the fixed page present in both states. Points arrive
 * in the owner's coordinates, are made local to the pane, and then have the page's shift
 * subtracted before a page sees them. Panes nest through pages, so a pane is also the owner of its
 * sub-panes, and opening one notifies the chain of owners before its own state changes.
 * m_frontPage is derived by UpdateFrontPage and decides which expanded page is drawn last and
 * clicked first.
 */
#include "panel/panes/ExpandPane.h"

#include <algorithm>

#include "panel/controls/ControlButton.h"
#include "panel/controls/DrawFrame.h"
#include "panel/draw/iGUI.h"
#include "panel/host/PanelHost.h"
#include "panel/panes/PaneNavigation.h"
#include "shell/Preferences.h"
#include "templates/commands/Selection.h"

namespace {

// A pane standing alone (no owner) reads and changes nothing of a view.
class CNoPaneContext : public IPaneContext {
public:
    CSelection& GetSelection() override { return m_selection; }
    const CSelection& GetHoverTarget() override { return m_hoverTarget; }
    void SetDropTarget(CControlButton*) override {}
    bool HasDraggedControls() override { return false; }

private:
    CSelection m_selection;
    CSelection m_hoverTarget;
};

// Any value other than 1 selects the other mode, in which the LED steps through the pages instead
// of opening the pane.
bool ExpandingPanes() { return g_UseExpandPanes == 1; }

SPanelRect LEDRectAt(const wxPoint& position) {
    return {position.x, position.y, kLEDSize.width, kLEDSize.height};
}

// Copies the picture's area (x, y, width, height) to (toX, toY), clipped to the picture: a
// picture smaller than the area copies what it has, an area outside it copies nothing.
void CopyClipped(iGUI& gui, CLayerImage& image, int x, int y, int width, int height, int toX,
                 int toY) {
    // For a picture 100 wide, an area at x = 90 of width 20 gives left 90 and right 100, so ten
    // columns are copied.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, image.GetWidth());
    const int bottom = std::min(y + height, image.GetHeight());
    if (right <= left || bottom <= top) return;
    // The target moves by as much as was cut off at the left and top: an area starting at x = -5
    // is drawn from toX + 5.
    gui.DrawImage(image,
                  SLayerRect::XYWH(toX + left - x, toY + top - y, right - left, bottom - top),
                  wxPoint(left, top));
}

}  // namespace

CExpandPane::CExpandPane(const wxString& imageName, const wxPoint& origin, int pitch,
                         IPaneOwner* owner, const wxPoint& led, int minFrameHeight,
                         const wxPoint& expandedLED, const wxString& expandedImageName,
                         const wxPoint& hitNotch)
    : m_hasExpandedImage(!expandedImageName.empty()),
      m_origin(origin),
      m_ledRect(LEDRectAt(led)),
      m_owner(owner),
      m_pitch(pitch),
      m_hitNotch(hitNotch),
      m_minFrameHeight(minFrameHeight) {
    // The pane's picture must be loaded before m_rect is computed, because it supplies the pane's
    // width and height.
    m_paneImage.LoadResource(imageName);
    if (m_hasExpandedImage) m_expandedImage.LoadResource(expandedImageName);
    m_ledOn.LoadResource("LEDOn");
    m_ledBleed.LoadResource("LEDBleed");
    m_ledOn2.LoadResource("LEDOn2");
    m_ledBleed2.LoadResource("LEDBleed2");
    m_rect = PaneRect(origin.x, origin.y, m_paneImage.GetWidth(), m_paneImage.GetHeight());
    // An x of -1 means the LED has no separate place while expanded. UsesExpandedLED tests only
    // that x, so it has to survive in the otherwise empty rectangle.
    m_expandedLEDRect =
        expandedLED.x == -1 ? SPanelRect{-1, expandedLED.y, 0, 0} : LEDRectAt(expandedLED);
}

CExpandPane::~CExpandPane() { DeletePages(); }

void CExpandPane::SetOrigin(const wxPoint& origin) {
    m_origin = origin;
    // Only m_rect is in the owner's coordinates. The LED rectangles are local to the pane and move
    // with it unchanged.
    m_rect = PaneRect(origin.x, origin.y, m_paneImage.GetWidth(), m_paneImage.GetHeight());
}

// ---- As the owner of its sub-panes ----

void CExpandPane::OnPaneExpanding() {
    // A sub-pane calls this before it marks itself expanded. All sub-panes can therefore be
    // collapsed here, the caller included, which leaves at most one of them open.
    ForEachPage([](CControlPage& page) { page.CollapseSubPane(); });
    // An expanded pane must not pass this on: its owner would collapse it, and the sub-pane
    // opening inside it would disappear as well.
    if (!m_expanded && m_owner) m_owner->OnPaneExpanding();
    Invalidate();
}

void CExpandPane::OnPaneCollapsing() { Invalidate(); }

IPaneContext& CExpandPane::GetPaneContext() {
    // One context serves all panes without an owner, so they share its selection.
    static CNoPaneContext none;
    return m_owner ? m_owner->GetPaneContext() : none;
}

// ---- Building ----

void CExpandPane::AddPage(CControlPage* page) {
    if (page) m_pages.push_back(page);
}

void CExpandPane::SetFixedPage(CControlPage* page) {
    // As with a page's sub-pane, setting the same page again must not delete it.
    if (page == m_fixedPage) return;
    delete m_fixedPage;
    m_fixedPage = page;
}

void CExpandPane::DeletePages() {
    delete m_fixedPage;
    // Clearing the pointer and the list lets this run again, as the destructor does, without
    // deleting a page twice.
    m_fixedPage = nullptr;
    for (CControlPage* page : m_pages) delete page;
    m_pages.clear();
}

CControlPage* CExpandPane::GetPage(int index) const {
    return IsPage(index) ? m_pages[index] : nullptr;
}

template <class Visit>
void CExpandPane::ForEachPage(Visit&& visit) const {
    if (m_fixedPage) visit(*m_fixedPage);
    for (CControlPage* page : m_pages) visit(*page);
}

// ---- State ----

void CExpandPane::Expand() {
    // The owner has to be told first. It collapses all its sub-panes, this one included, so a flag
    // set earlier would be cleared again.
    if (m_owner) m_owner->OnPaneExpanding();
    m_expanded = true;
    // The LED changes its place with the state, so the pointer is no longer known to be over it
    // until the next mouse event.
    if (UsesExpandedLED()) m_ledHovered = false;
    IPanelHost& host = GetPanelHost();
    const wxSize client = host.GetClientSize();
    // The window only grows, and only in height; Collapse does not shrink it back.
    if (client.GetHeight() < m_minFrameHeight)
        host.SetClientSize(wxSize(client.GetWidth(), m_minFrameHeight));
}

void CExpandPane::Collapse() {
    if (m_owner) m_owner->OnPaneCollapsing();
    if (UsesExpandedLED()) m_ledHovered = false;
    // Nested panes close along with this one, so the pane reopens with all its sub-panes
    // collapsed.
    ForEachPage([](CControlPage& page) { page.CollapseSubPane(); });
    m_expanded = false;
}

void CExpandPane::OnLEDClick() {
    if (ExpandingPanes()) {
        if (m_expanded)
            Collapse();
        else
            Expand();
        return;
    }
    // Without pages the remainder below would divide by zero.
    if (m_pages.empty()) return;
    // The page after the last is the first: with three pages the index runs 0, 1, 2, 0.
    m_currentPage = (m_currentPage + 1) % GetPageCount();
}

void CExpandPane::Invalidate() {
    ForEachPage([](CControlPage& page) { page.Invalidate(); });
}

// ---- Geometry ----

int CExpandPane::PageShift(int page) const { return m_expanded ? page * m_pitch : 0; }

// With a notch the pane is L-shaped: a full-width band on top and a narrower part below it. For an
// origin of (100, 50) and a notch of (80, 30), a point inside m_rect at (190, 60) hits the band,
// while (190, 90) is right of 180 and below 80 and misses. The point is in the owner's
// coordinates, not local.
bool CExpandPane::HitShape(const wxPoint& point) const {
    if (!m_rect.Contains(point.x, point.y)) return false;
    if (m_hitNotch == kNoPanePoint) return true;
    return point.x <= m_origin.x + m_hitNotch.x || point.y <= m_origin.y + m_hitNotch.y;
}

bool CExpandPane::UsesExpandedLED() const { return ExpandingPanes() && m_expandedLEDRect.x != -1; }

SPanelRect CExpandPane::GetLEDRect() const {
    return UsesExpandedLED() && m_expanded ? m_expandedLEDRect : m_ledRect;
}

bool CExpandPane::HitLED(const wxPoint& local) const {
    return GetLEDRect().Contains(local.x, local.y);
}

// ---- Drawing ----

void CExpandPane::Draw(iGUI& gui, bool backgroundPass, bool insideExpandedOwner,
                       const wxPoint& offset) {
    // From here down everything is placed by this sum, since pages and LEDs know only positions
    // local to the pane.
    const wxPoint position = m_origin + offset;
    IPaneContext& context = GetPaneContext();
    if (m_expanded) DrawPicture(gui, backgroundPass, insideExpandedOwner, position);
    DrawPageLEDs(gui, position, insideExpandedOwner);
    if (m_expanded) {
        // The sub-panes' backgrounds of all pages come first, so that no page's background covers
        // controls drawn by another. With a pitch of 60, page 2 lies 120 lower while expanded;
        // collapsed, the shift is 0.
        for (int i = 0; i < GetPageCount(); ++i)
            m_pages[i]->DrawSubPane(gui, position + wxPoint(0, PageShift(i)));
        for (int i = 0; i < GetPageCount(); ++i) {
            if (i != m_frontPage)
                m_pages[i]->Draw(gui, context, backgroundPass, true,
                                 position + wxPoint(0, PageShift(i)));
        }
        // The front page is drawn last because its expanded sub-pane may reach over the
        // neighbouring pages.
        if (IsPage(m_frontPage))
            m_pages[m_frontPage]->Draw(gui, context, backgroundPass, true,
                                       position + wxPoint(0, PageShift(m_frontPage)));
    } else if (IsPage(m_currentPage)) {
        m_pages[m_currentPage]->Draw(gui, context, backgroundPass, false, position);
    }
    if (m_fixedPage) m_fixedPage->Draw(gui, context, backgroundPass, m_expanded, position);
    // The hover frame goes on top of everything else and is left out while controls are being
    // dragged.
    if (m_ledHovered && !context.HasDraggedControls()) DrawLEDFrame(gui, position);
}

void CExpandPane::DrawPicture(iGUI& gui, bool backgroundPass, bool insideExpandedOwner,
                              const wxPoint& position) {
    // A pane without its picture has no size: nothing of it is drawn, whatever else loaded.
    if (m_rect.IsEmpty()) return;
    CLayerImage& image = insideExpandedOwner && m_hasExpandedImage ? m_expandedImage : m_paneImage;
    // The background pass copies an extra strip at the right and bottom. CopyClipped drops
    // whatever part of it the picture does not have.
    const int margin = backgroundPass ? kPaneImageMargin : 0;
    const int width = m_rect.width + margin;
    const int height = m_rect.height + margin;
    if (m_hitNotch == kNoPanePoint) {
        CopyClipped(gui, image, 0, 0, width, height, position.x, position.y);
        return;
    }
    const int nx = m_hitNotch.x;
    const int ny = m_hitNotch.y;
    // The top band over the whole width, then the part left of the notch below it.
    CopyClipped(gui, image, 0, 0, width, ny + margin, position.x, position.y);
    // The lower part begins at ny, so it overlaps the band above by the margin. Its height makes
    // it end at m_rect.height plus the margin, just like a pane without a notch.
    CopyClipped(gui, image, 0, ny, nx + margin, m_rect.height - ny + margin, position.x,
                position.y + ny);
}

void CExpandPane::DrawPageLEDs(iGUI& gui, const wxPoint& position, bool insideExpandedOwner) {
    if (!IsPage(m_currentPage)) return;
    const CControlPage& current = *m_pages[m_currentPage];
    if (!current.HasIndicator() && !current.HasPageFlag()) return;
    // All the LEDs drawn here, the neighbours' too, use the current page's shift and not their
    // own.
    const wxPoint offset = position + wxPoint(0, PageShift(m_currentPage));
    if (!m_expanded || current.HasSameIndicator()) {
        // The neighbours' indicators glow a little; a neighbour without one shows nothing.
        const int previous = m_currentPage - 1;
        const int next = m_currentPage + 1;
        if (IsPage(previous) && m_pages[previous]->HasIndicator())
            DrawPageLED(gui, offset, previous, insideExpandedOwner, true);
        if (IsPage(next) && m_pages[next]->HasIndicator())
            DrawPageLED(gui, offset, next, insideExpandedOwner, true);
    }
    // The current page's LED comes last, so the neighbours' glow cannot cover it.
    DrawPageLED(gui, offset, m_currentPage, insideExpandedOwner, false);
}

void CExpandPane::DrawPageLED(iGUI& gui, const wxPoint& offset, int page, bool insideExpandedOwner,
                              bool bleed) {
    const CControlPage& shown = *m_pages[page];
    const wxPoint at = m_expanded ? shown.GetExpandedIndicator() : shown.GetCollapsedIndicator();
    // A page flag without an indicator position in this state has nowhere to light.
    if (at == kNoPanePoint) return;
    // The second pair of pictures needs both conditions: a page flag alone, outside an expanded
    // owner, still uses the first pair.
    const bool second = insideExpandedOwner && shown.HasPageFlag();
    CLayerImage& image =
        bleed ? (second ? m_ledBleed2 : m_ledBleed) : (second ? m_ledOn2 : m_ledOn);
    gui.DrawImageXY(image, at.x + offset.x, at.y + offset.y);
}

void CExpandPane::DrawLEDFrame(iGUI& gui, const wxPoint& position) {
    const SPanelRect led = GetLEDRect();
    DrawFrame(gui, {led.x + position.x, led.y + position.y, led.width, led.height}, false,
              PanelColour(kHoverRGB), 2);
}

// ---- Input ----

bool CExpandPane::PageHover(IPaneContext& context, const wxPoint& local, int page) {
    if (!IsPage(page)) return false;
    // Each page works as if it were at the top of the pane, so its shift is taken off the point.
    return m_pages[page]->OnMouseMove(context, local - wxPoint(0, PageShift(page)));
}

bool CExpandPane::OnMouseMove(const wxPoint& point) {
    IPanelHost& host = GetPanelHost();
    IPaneContext& context = GetPaneContext();
    const wxPoint local = ToLocal(point);
    const bool wasHovered = m_ledHovered;
    m_ledHovered = HitLED(local);
    if (m_ledHovered && ExpandingPanes())
        host.SetStatusText(m_expanded ? "Collapse pane" : "Expand pane");
    // Entering or leaving the LED counts as a change, but resting on it does not.
    bool changed = m_ledHovered != wasHovered;
    if (m_fixedPage && m_fixedPage->OnMouseMove(context, local)) changed = true;
    bool result = changed;
    if (m_expanded) {
        // The pages are asked in order until one reports something. If the LED or the fixed page
        // has already done so, none is asked during this move.
        for (int i = 0; !result && i < GetPageCount(); ++i) result = PageHover(context, local, i);
        if (!result) {
            // Nothing has changed at this point and the pointer is outside the pane's shape, so
            // the move is left to others and no refresh is requested.
            if (!HitShape(point)) return false;
            // Over the pane's body, between controls: no control's tooltip may stay, except
            // over the settings panel, whose own fields keep theirs.
            const wxRect settings = host.GetSettingsPanelRectInClient();
            if (!(host.IsSettingsPanelShown() && settings.Contains(point)))
                host.ClearControlToolTip();
            result = true;
        }
    } else {
        // A change of the LED or fixed page alone still reaches the refresh below, even when the
        // current page reports nothing.
        if (PageHover(context, local, m_currentPage))
            result = true;
        else if (!changed)
            return false;
    }
    host.RequestRefresh();
    return result;
}

bool CExpandPane::PageClick(const wxPoint& local, bool doubleClick, bool openOnRelease,
                            bool command, bool released, int page) {
    if (!IsPage(page)) return false;
    if (!m_pages[page]->OnMouseButton(local - wxPoint(0, PageShift(page)), doubleClick,
                                      openOnRelease, command, released))
        return false;
    // The page that took the click becomes current. The front page is worked out afterwards,
    // because the click may have opened or closed a sub-pane on it.
    m_currentPage = page;
    UpdateFrontPage();
    return true;
}

bool CExpandPane::OnMouseButton(const wxPoint& point, bool doubleClick, bool openOnRelease,
                                bool command, bool released) {
    const wxPoint local = ToLocal(point);
    m_ledHovered = HitLED(local);
    if (m_ledHovered) {
        // Only a plain release works the LED. The press and the double click are still taken, so
        // they do not pass through to what lies beneath.
        if (released && !doubleClick) OnLEDClick();
        return true;
    }
    // The answer is kept rather than returned at once: the other pages still get the click, and it
    // counts as taken if either side took it.
    const bool result = m_fixedPage && m_fixedPage->OnMouseButton(local, doubleClick, openOnRelease,
                                                                  command, released);
    if (!m_expanded) {
        if (PageClick(local, doubleClick, openOnRelease, command, released, m_currentPage))
            return true;
        return result;
    }
    // The other pages next: a click one of them takes (on its sub-pane's LED) is taken by the
    // pane, or the view would count it as a click on empty panel and clear the selection.
    const int front = m_frontPage;
    // The front page is drawn on top, so it has the first claim on a click where pages overlap.
    if (PageClick(local, doubleClick, openOnRelease, command, released, front)) return true;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (i != front && PageClick(local, doubleClick, openOnRelease, command, released, i))
            return true;
    }
    return result;
}

void CExpandPane::UpdateFrontPage() {
    // The current page is in front unless some page has an expanded sub-pane; then the first such
    // page is, even if it is not the current one.
    m_frontPage = m_currentPage;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[i]->HasExpandedSubPane()) {
            m_frontPage = i;
            break;
        }
    }
}

// ---- Selection and search ----

bool CExpandPane::SelectControl(int id, bool select) {
    IPaneContext& context = GetPaneContext();
    // Every page is asked without stopping at the first hit, because the same id may sit on
    // several of them.
    const bool onFixed = m_fixedPage && m_fixedPage->SelectControl(context, id, select);
    const bool onCurrent =
        IsPage(m_currentPage) && m_pages[m_currentPage]->SelectControl(context, id, select);
    bool result = onFixed || onCurrent;
    // The loop below can change m_currentPage, so the page already handled is remembered here. If
    // page 0 is shown and the id is on pages 1 and 2, both are selected and page 2 ends up
    // current.
    const int shown = m_currentPage;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (i == shown || !m_pages[i]->SelectControl(context, id, select)) continue;
        // Only a selection brings a hidden page forward; a deselect just removes the control.
        if (select) {
            if (!m_expanded) Expand();
            m_currentPage = i;
        }
        result = true;
    }
    UpdateFrontPage();
    return result;
}

void CExpandPane::SelectAll(bool select) {
    IPaneContext& context = GetPaneContext();
    // Hidden pages take part as well, even while the pane is collapsed.
    ForEachPage([&](CControlPage& page) { page.SelectAll(context, select); });
}

CControlButton* CExpandPane::FindButton(int id) const {
    if (m_fixedPage) {
        if (CControlButton* button = m_fixedPage->FindButton(id)) return button;
    }
    // Pages hidden by a collapsed pane are searched too, unlike in GetControlCentre.
    for (CControlPage* page : m_pages) {
        if (CControlButton* button = page->FindButton(id)) return button;
    }
    return nullptr;
}

wxPoint CExpandPane::GetControlCentre(int id) const {
    // FindButton is asked first because a centre of (0, 0) would not tell a missing control from a
    // real position.
    if (m_fixedPage && m_fixedPage->FindButton(id))
        return m_origin + m_fixedPage->GetControlCentre(id);
    for (int i = 0; i < GetPageCount(); ++i) {
        // While collapsed, a control on a hidden page has no place on the panel and ends in the
        // (0, 0) below.
        if (!m_expanded && i != m_currentPage) continue;
        if (m_pages[i]->FindButton(id))
            return m_origin + m_pages[i]->GetControlCentre(id) + wxPoint(0, PageShift(i));
    }
    return wxPoint(0, 0);
}

int CExpandPane::FindNearestControl(int fromId, const wxPoint& from, int direction,
                                    bool strict) const {
    int best = fromId;
    long long bestDistance = kNoNearestDistance;
    const wxPoint local = ToLocal(from);
    if (m_fixedPage) {
        const int candidate = m_fixedPage->FindNearestControl(fromId, local, direction, strict);
        if (candidate != fromId) {
            best = candidate;
            // Both points are local here and both are in the owner's coordinates further down. The
            // distances still compare, since moving both points by the origin does not change the
            // gap between them.
            bestDistance = SquaredDistance(local, m_fixedPage->GetControlCentre(candidate));
        }
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        // Navigation must not land on a page that is not visible.
        if (!m_expanded && i != m_currentPage) continue;
        const int candidate = m_pages[i]->FindNearestControl(
            fromId, local - wxPoint(0, PageShift(i)), direction, strict);
        if (candidate == fromId) continue;
        const wxPoint centre = GetControlCentre(candidate);
        const long long distance = SquaredDistance(from, centre);
        // The direction is tested again with this centre: GetControlCentre takes the first holder
        // of the id, which need not be the page that proposed it.
        if (distance < bestDistance && IsInDirection(from, centre, direction, strict)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

SExpandedRect CExpandPane::GetExpandedRect() {
    // Each level adds its own origin, so a rectangle found deep inside arrives in the coordinates
    // of the outermost caller.
    auto moved = [](SExpandedRect found, int dx, int dy) {
        found.rect.x += dx;
        found.rect.y += dy;
        return found;
    };
    // Sub-panes are searched before the pane itself, so the innermost expanded pane is the one
    // reported.
    if (m_fixedPage) {
        const SExpandedRect found = m_fixedPage->GetExpandedRect();
        if (!found.rect.IsEmpty()) return moved(found, m_origin.x, m_origin.y);
    }
    for (int i = 0; i < GetPageCount(); ++i) {
        const SExpandedRect found = m_pages[i]->GetExpandedRect();
        if (!found.rect.IsEmpty()) return moved(found, m_origin.x, m_origin.y + PageShift(i));
    }
    // m_rect already includes the origin, so the pane's own rectangle needs no move.
    if (m_expanded) return {GetOwnExpandedRect(), this};
    return {};
}

SPanelRect CExpandPane::GetOwnExpandedRect() const {
    // The size stays that of m_rect while the position moves by the margin both ways. The result
    // thus takes in the strip the background pass adds at the right and bottom, and leaves out one
    // of equal width at the left and top.
    return {m_rect.x + kPaneImageMargin, m_rect.y + kPaneImageMargin, m_rect.width, m_rect.height};
}
