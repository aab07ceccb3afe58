/*
 * Turns the placement tables into scenes: lists of the controls, keys, sockets, texts, windows and
 * lines a picture holds, in that picture's own coordinates. BackgroundScene gathers the whole
 * panel with its panes collapsed on their first page, while ExpandedPaneScene lays out one pane
 * with its numbered pages stacked at the page pitch. Both build on the same small helpers, which
 * append to the scene they are given and draw nothing themselves. Placed controls point into the
 * tables, so a scene is valid only while those tables live. The shape and shadow tests answer for
 * single pixels and need no scene.
 */
#include "PanelScene.h"

#include <algorithm>

using namespace HarmakPanelLayout;
using namespace HarmakPanelArt;

namespace {

// Null when the pane has no entry, which AddLegend takes as no legend.
const SIndicatorLegends* LegendsOf(eHarmakPane pane) {
    for (const SIndicatorLegends& legends : kIndicatorLegends) {
        if (legends.pane == pane) return &legends;
    }
    return nullptr;
}

// Null means that the pane has no titles of its own, and AddPaneFrame then separates the pages
// with plain lines.
const SPaneTitles* TitlesOf(eHarmakPane pane) {
    for (const SPaneTitles& titles : kPaneTitles) {
        if (titles.pane == pane) return &titles;
    }
    return nullptr;
}

// Goes from the pane to its section's name and from there to the frame of that name. Null tells
// AddPaneFrame to put a border on the pane's own rectangle instead.
const SArtFrame* SectionOf(eHarmakPane pane) {
    for (const SPaneSection& section : kPaneSections) {
        if (section.pane != pane) continue;
        for (const SArtFrame& frame : kPanelFrames) {
            if (SameName(frame.section, section.section)) return &frame;
        }
    }
    return nullptr;
}

// The numbered pages of a pane in order, with their index (0 for the first).
template <class Visit>
void ForEachNumberedPage(const SHarmakPaneLayout& pane, Visit&& visit) {
    // The index counts numbered pages only, so a fixed page does not shift it. Titles and legends
    // are looked up by it and sockets are placed by it, while controls are placed by page number -
    // 1; the two agree only if pages are numbered 1, 2, 3 without gaps.
    int index = 0;
    for (const SHarmakPageLayout& page : pane.pages) {
        if (page.page != kFixedPage) visit(page, index++);
    }
}

SLayoutPoint ExpandedIndicator(const SHarmakPageLayout& page) {
    return page.expandedIndicator == kNone ? page.collapsedIndicator : page.expandedIndicator;
}

void AddLegend(SPanelScene& scene, const SHarmakPaneLayout& pane, int pageIndex,
               SLayoutPoint indicator) {
    const SIndicatorLegends* legends = LegendsOf(pane.pane);
    // Three cases give no legend: no entry for the pane, a list shorter than its pages, and a null
    // in the list. The length is tested before the element is read.
    if (!legends || pageIndex >= static_cast<int>(legends->pages.size()) ||
        !legends->pages[pageIndex])
        return;
    scene.texts.push_back(
        {legends->pages[pageIndex], 1, IndicatorLegendPosition(indicator), kLegendRGB});
}

void AddPageControls(SPanelScene& scene, const SHarmakPaneLayout& pane, int page, int dx, int dy) {
    ForEachControlOnPage(pane, page, [&](const SHarmakControlRow& row) {
        // Stores the address of the row, not a copy, so the visitor has to be handed the table's
        // own row.
        scene.controls.push_back({&row, dx, dy});
    });
}

// A pane as it looks collapsed on its first page, at (ox, oy) of the picture.
void AddCollapsedPane(SPanelScene& scene, const SHarmakPaneLayout& pane, int ox, int oy) {
    // Cleared by the first numbered page and not by a fixed one, so both of them appear in the
    // collapsed look.
    bool firstNumbered = true;
    for (const SHarmakPageLayout& page : pane.pages) {
        const bool shown = page.page == kFixedPage || firstNumbered;
        if (page.page != kFixedPage) firstNumbered = false;
        if (!shown) continue;
        AddPageControls(scene, pane, page.page, ox, oy);
        if (page.subPane != ePaneNone) {
            // Origins add up through the nesting: a pane at 100 with a sub-pane at 20 places the
            // sub-pane's controls from 120. The recursion ends at a pane whose shown pages carry
            // no sub-pane.
            const SLayoutPoint sub = SubPaneOrigin(page);
            AddCollapsedPane(scene, *PaneLayout(page.subPane), ox + sub.x, oy + sub.y);
        }
    }
    scene.ledKeys.push_back({ox + pane.led.x, oy + pane.led.y, kLEDSize.width, kLEDSize.height});
    // Unlike the controls, the indicators of all numbered pages show at once, so this runs outside
    // the first-page choice above.
    ForEachNumberedPage(pane, [&](const SHarmakPageLayout& page, int index) {
        if (page.collapsedIndicator == kNone) return;
        const SLayoutPoint at = {ox + page.collapsedIndicator.x, oy + page.collapsedIndicator.y};
        scene.indicators.push_back(at);
        AddLegend(scene, pane, index, at);
    });
}

void AddText(SPanelScene& scene, const SArtText& text, int dx, int dy) {
    scene.texts.push_back(
        {text.text, text.scale, {text.position.x + dx, text.position.y + dy}, text.colour});
}

void AddLine(SPanelScene& scene, int x, int y, int length, bool horizontal, SLayoutColour colour) {
    // Lengths of zero or less are dropped, so callers may subtract corners without checking; a
    // frame 2 wide asks for 0 and gets no line.
    if (length > 0) scene.lines.push_back({x, y, length, horizontal, colour});
}

bool Intersects(const SLayoutRect& a, const SLayoutRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The expanded pane's frame: a top-level pane continues the section frame its collapsed look
// sits in, down to its rectangle's bottom; a sub-pane, which pops out of its owner's section,
// gets a frame on its rectangle's border. Then a line between the pages, through each page's
// title where it has one.
void AddPaneFrame(SPanelScene& scene, const SHarmakPaneLayout& pane) {
    const SLayoutRect rect = PaneLocalRect(pane);
    const SLayoutPoint origin = PanelOrigin(pane);
    const SArtFrame* section = SectionOf(pane.pane);
    const SPaneTitles* titles = TitlesOf(pane.pane);
    SLayoutRect frame = {0, 0, rect.width, rect.height};
    if (section) {
        // The section may begin left of the pane or end right of it, and the frame is clipped to
        // the picture on both sides. A section at 90 and a pane at 100 give -10, raised to 0.
        const int left = std::max(section->rect.x - origin.x, 0);
        const int top = section->rect.y - origin.y;
        const int right = std::min(section->rect.x + section->rect.width - origin.x, rect.width);
        // The bottom line falls one row above the rectangle's last row: with a height of 200 and a
        // top of 5, the frame is 194 high and its last row is 5 + 194 - 1 = 198.
        frame = {left, top, right - left, rect.height - 1 - top};
        // The panel's titles of the section stay where they are on the first page: the pane
        // grows out of the section. Panes with titles of their own per page replace them.
        for (const SArtText& title : kPanelTitles) {
            const SLayoutRect at = TextRect(title);
            const SLayoutRect sectionRect = section->rect;
            // Takes a title only if its line is the section's top line and it lies over that
            // section, since neighbouring sections may have their top lines on the same row.
            if (TitleLineRow(title) != sectionRect.y || !Intersects(at, sectionRect)) continue;
            if (titles && titles->pages[0]) continue;
            // Panel coordinates become the pane's by taking off its origin.
            AddText(scene, title, -origin.x, -origin.y);
        }
    }
    if (pane.hitNotch == kNone) {
        // The synth layout's divider already draws the envelope section's line left of the mod
        // pane; an expanded pane whose frame starts left of its picture has no left line there.
        AddFrameLines(scene, frame, kPaneFrameRGB);
    } else {
        // An L-shaped pane: the top band and the part below it left of the notch. Left of the
        // picture, above the section's bottom, the divider is the pane's left line.
        const int nx = pane.hitNotch.x;
        // The band's right line stops at row ny - 3 and the line above the notch runs on row ny -
        // 2, so their shared corner stays open as in AddFrameLines. With the frame at row 4 and ny
        // 60, the right line covers rows 5 to 57.
        const int ny = pane.hitNotch.y;
        const int right = frame.x + frame.width - 1;
        const int bottom = frame.y + frame.height - 1;
        // The section's last row in the pane's coordinates. From there down the pane draws its
        // left line itself.
        const int dividerEnd =
            section ? section->rect.y + section->rect.height - 1 - origin.y : frame.y;
        AddLine(scene, 0, frame.y, right, true, kPaneFrameRGB);
        AddLine(scene, right, frame.y + 1, ny - 2 - frame.y - 1, false, kPaneFrameRGB);
        AddLine(scene, nx, ny - 2, right - nx, true, kPaneFrameRGB);
        AddLine(scene, 0, dividerEnd, bottom - dividerEnd, false, kPaneFrameRGB);
        AddLine(scene, 1, bottom, nx - 1, true, kPaneFrameRGB);
    }
    ForEachNumberedPage(pane, [&](const SHarmakPageLayout&, int index) {
        const int top = index * pane.pagePitch;
        const char* title = titles ? titles->pages[index] : nullptr;
        if (title) {
            const SArtText text = {
                title, 2, {frame.x + kPageTitleIndent, top + titles->titleRow}, kTitleRGB};
            scene.texts.push_back(text);
            // The first page needs no line, as the frame's top is already there. The line stays
            // off the side lines: with the frame at 0 and 100 wide it covers columns 1 to 98.
            if (index > 0) {
                const int lineRight = frame.x + frame.width - 1;
                AddLine(scene, frame.x + 1, TitleLineRow(text), lineRight - frame.x - 1, true,
                        kPaneFrameRGB);
            }
        } else if (index > 0 && !titles) {
            // Lies on the last row of the page above: at a pitch of 90 the second page starts at
            // 90 and its line is on row 89. A pane that has titles but none for this page gets no
            // line.
            AddLine(scene, frame.x + 1, top - 1, frame.width - 2, true, kPaneFrameRGB);
        }
    });
}

}  // namespace

// One pixel of rim around the light: a 12 x 6 indicator at (20, 30) has the socket (19, 29, 14,
// 8).
SLayoutRect SocketRect(SLayoutPoint indicator) {
    return {indicator.x - 1, indicator.y - 1, kIndicatorSize.width + 2, kIndicatorSize.height + 2};
}

// The lines leave out the four corner pixels: a frame 10 wide at x 0 has its top line on columns 1
// to 8.
void AddFrameLines(SPanelScene& scene, const SLayoutRect& r, SLayoutColour colour) {
    AddLine(scene, r.x + 1, r.y, r.width - 2, true, colour);
    AddLine(scene, r.x + 1, r.y + r.height - 1, r.width - 2, true, colour);
    AddLine(scene, r.x, r.y + 1, r.height - 2, false, colour);
    AddLine(scene, r.x + r.width - 1, r.y + 1, r.height - 2, false, colour);
}

// CheckSizes and the picture checks walk this list, so a pane missing from it goes unchecked.
std::vector<const SHarmakPaneLayout*> AllPanes() {
    return {&kLFOPane,     &kFilterPane,  &kAmpModPane,  &kModPane,      &kOscPane,    &kEnvVelPane,
            &kOsc1PWMPane, &kOsc2PWMPane, &kOsc3PWMPane, &kNoisePWMPane, &kXModPWMPane};
}

SLayoutPoint PanelOrigin(const SHarmakPaneLayout& pane) {
    // A top pane is matched by address, so the argument has to be the table's own object and not a
    // copy. A sub-pane is matched by its id and gets its owner's origin plus its place on the
    // first page that names it. The layout for false is searched first and the first hit wins; a
    // pane found in neither keeps its own origin.
    for (bool synth : {false, true}) {
        for (const SHarmakPaneLayout* top : TopPanes(synth)) {
            if (top == &pane) return top->origin;
            for (const SHarmakPageLayout& page : top->pages) {
                if (page.subPane == pane.pane) {
                    const SLayoutPoint sub = SubPaneOrigin(page);
                    return {top->origin.x + sub.x, top->origin.y + sub.y};
                }
            }
        }
    }
    return pane.origin;
}

bool InPaneShape(const SHarmakPaneLayout& pane, int x, int y) {
    const SLayoutRect rect = PaneLocalRect(pane);
    if (x < 0 || y < 0 || x >= rect.width || y >= rect.height) return false;
    if (pane.hitNotch == kNone) return true;
    // The notch takes away what is both right of and below its corner. With a notch at (100, 60),
    // the pixel (120, 50) is inside and (120, 70) is not.
    return x < pane.hitNotch.x || y < pane.hitNotch.y;
}

bool InPaneShadow(const SHarmakPaneLayout& pane, int x, int y) {
    // The pane hides its own shadow, so a pixel of the shape is never shadow.
    if (InPaneShape(pane, x, y)) return false;
    const SLayoutRect rect = PaneLocalRect(pane);
    // The shadow is the shape moved right and down by the offset, plus a strip at the right edge
    // whose width depends on the pane. In a pane 100 high with an offset of 4, that strip covers
    // rows 4 to 103.
    const bool right = x >= rect.width && x < rect.width + RightShadowWidth(pane.pane) &&
                       y >= kShadowOffset && y < rect.height + kShadowOffset;
    return right || InPaneShape(pane, x - kShadowOffset, y - kShadowOffset);
}

// The frame lines are left out on purpose of the list: titles sit across them, so a line would
// count as covered.
std::vector<SLayoutRect> OccupiedRects(const SPanelScene& scene) {
    std::vector<SLayoutRect> rects;
    for (const SPlacedRow& placed : scene.controls) {
        rects.push_back(FaceRect(*placed.row, placed.dx, placed.dy));
        rects.push_back(LabelStripRect(*placed.row, placed.dx, placed.dy));
    }
    for (const SLayoutRect& key : scene.ledKeys) rects.push_back(key);
    for (const SLayoutPoint& indicator : scene.indicators) rects.push_back(SocketRect(indicator));
    for (const SLayoutRect& key : scene.buttonKeys) rects.push_back(key);
    for (const SLayoutRect& window : scene.lcdWindows) rects.push_back(window);
    for (const SLayoutRect& bed : scene.beds) rects.push_back(bed);
    for (const SLayoutRect& r : scene.joysticks) rects.push_back(r);
    for (const SLayoutRect& r : scene.touchPads) rects.push_back(r);
    for (const SArtText& text : scene.texts) rects.push_back(TextRect(text));
    return rects;
}

SPanelScene BackgroundScene() {
    SPanelScene scene;
    scene.width = kBackgroundSize.width;
    scene.height = kBackgroundSize.height;
    // These rows are already in panel coordinates and need no shift.
    for (const SHarmakControlRow& row : kPanelControls) scene.controls.push_back({&row, 0, 0});
    // Both layouts' panes: the synth layout's fixed envelope controls and mod pane lie exactly
    // where the normal layout's amp and mod pane shows the same controls.
    for (const SHarmakPaneLayout* pane :
         {&kLFOPane, &kAmpModPane, &kModPane, &kFilterPane, &kOscPane})
        AddCollapsedPane(scene, *pane, pane->origin.x, pane->origin.y);
    for (const SArtFrame& frame : kPanelFrames) AddFrameLines(scene, frame.rect, kFrameRGB);
    for (const SArtText& title : kPanelTitles) scene.texts.push_back(title);
    for (const SArtText& legend : kPanelLegends) scene.texts.push_back(legend);
    for (const SLayoutRect& key : kPanelButtonRects) scene.buttonKeys.push_back(key);
    scene.lcdWindows.push_back(kZoneTableWindow);
    scene.lcdWindows.push_back(kZonesTextWindow);
    // The margin comes off the origin once and is added to each size twice, so it shows on all
    // four sides; a margin of 3 adds 6 to the width.
    scene.beds.push_back({kBaseView.keyboardOrigin.x - kKeyboardBedMargin,
                          kBaseView.keyboardOrigin.y - kKeyboardBedMargin,
                          675 + 2 * kKeyboardBedMargin, 80 + 2 * kKeyboardBedMargin});
    scene.joysticks.push_back(kJoystickArt);
    scene.touchPads.push_back(kTouchPadArt);
    return scene;
}

SPanelScene ExpandedPaneScene(const SHarmakPaneLayout& pane) {
    SPanelScene scene;
    // The size of the pane's first picture also stands for its expanded one, which CheckSizes
    // requires to be equal.
    const SLayoutSize image = PaneImageSize(pane.image);
    scene.width = image.width;
    scene.height = image.height;
    for (const SHarmakPageLayout& page : pane.pages) {
        int dy = 0;
        // The fixed page stays at the top, and page n lies (n - 1) pitches below it.
        if (page.page != kFixedPage) dy = (page.page - 1) * pane.pagePitch;
        AddPageControls(scene, pane, page.page, 0, dy);
        if (page.subPane != ePaneNone) {
            const SLayoutPoint sub = SubPaneOrigin(page);
            // Sub-panes show collapsed on the page that carries them, moved down with that page.
            AddCollapsedPane(scene, *PaneLayout(page.subPane), sub.x, sub.y + dy);
        }
    }
    const SLayoutPoint led = pane.expandedLED == kNone ? pane.led : pane.expandedLED;
    scene.ledKeys.push_back({led.x, led.y, kLEDSize.width, kLEDSize.height});
    // Expanded, the indicators are drawn on the current page: its own, and, when it keeps its
    // place, those of the other pages beside it.
    ForEachNumberedPage(pane, [&](const SHarmakPageLayout& current, int index) {
        const int dy = index * pane.pagePitch;
        // Compared on the current page: if its indicator moves on expanding, that page shows just
        // its own light, otherwise the lights of the other pages as well.
        const bool keepsPlace = ExpandedIndicator(current) == current.collapsedIndicator;
        ForEachNumberedPage(pane, [&](const SHarmakPageLayout& page, int other) {
            if (page.collapsedIndicator == kNone) return;
            if (other != index && !keepsPlace) return;
            const SLayoutPoint at = {ExpandedIndicator(page).x, ExpandedIndicator(page).y + dy};
            // Indicators of different pages can land on one point. The first one keeps the socket
            // and its legend, as a second legend there would be drawn over it.
            if (std::find(scene.indicators.begin(), scene.indicators.end(), at) !=
                scene.indicators.end())
                return;
            scene.indicators.push_back(at);
            AddLegend(scene, pane, other, at);
        });
    });
    for (const SPaneNote& note : kPaneNotes) {
        if (note.pane == pane.pane) scene.texts.push_back(note.text);
    }
    AddPaneFrame(scene, pane);
    return scene;
}
