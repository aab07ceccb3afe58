// The rules the panel's pictures keep, checked on the pictures themselves and on the sizes the
// layout demands. Each rule names what it protects; the first one broken ends the check.

#include <algorithm>
#include <string>
#include <vector>

#include "PanelArtwork.h"
#include "PanelScene.h"
#include "Raster.h"
#include "panel/keyboard/KeyboardMeasure.h"

using namespace HarmakPanelLayout;
using namespace HarmakPanelArt;

namespace {

// The two colour types of the tables become the one type PixelAt returns, so table colours and
// pixels can be compared directly.
constexpr SRGB ToRGB(SLayoutColour c) { return {c.red, c.green, c.blue}; }
constexpr SRGB ToRGB(SPanelRGB c) { return {c.red, c.green, c.blue}; }

// The width of a text of that many characters in LCD text with spacing 1.
constexpr int GetWidth(int characters, int glyph) { return characters * (glyph + 1) - 1; }

// Written as left, top, width, height, so the last two numbers in a fault text are a size and not
// the far corner.
std::string Rect(const SLayoutRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + ")";
}

// Returns false so that a rule can report and leave in one statement. Nothing else in these checks
// writes to the fault text, so it keeps its old content when all the rules hold.
bool Fail(std::string& fault, const std::string& what) {
    fault = what;
    return false;
}

// Right and bottom edges are exclusive, so rectangles that merely share an edge do not overlap:
// {0, 0, 10, 10} and {10, 0, 5, 5} fail the test 10 < 0 + 10.
bool Overlap(const SLayoutRect& a, const SLayoutRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Closer than one clear pixel.
bool Touch(const SLayoutRect& a, const SLayoutRect& b) {
    // Growing one rectangle by a pixel on all sides turns the gap test into an overlap test. With
    // a at x 0 and 10 wide, a neighbour at x 10 touches, while one at x 11 leaves column 10 clear
    // and passes.
    return Overlap({a.x - 1, a.y - 1, a.width + 2, a.height + 2}, b);
}

bool Contains(const SLayoutRect& outer, const SLayoutRect& inner) {
    // Edges may coincide, so a rectangle contains itself.
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

SLayoutRect Moved(const SLayoutRect& r, int dx, int dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

// The colours no picture of the panel may hold: the frames drawn over it must stand out, and a
// pixel test finds them by colour.
std::vector<SRGB> ForbiddenColours() {
    // The list is only searched, so colours that happen to be equal do no harm. A new interaction
    // colour has to be added here to be kept out of the pictures.
    std::vector<SRGB> colours = {ToRGB(kSelectionRGB), ToRGB(kHoverRGB), ToRGB(kAxisHoverColour),
                                 ToRGB(kRubberBandRGB), ToRGB(kInactiveZoneRGB)};
    // Both ends count, so five phases of the animated button colour are barred.
    for (int phase = 0; phase <= 4; ++phase) colours.push_back(ToRGB(AnimatedButtonRGB(phase)));
    return colours;
}

bool CheckColours(const std::string& name, const wxImage& picture, std::string& fault) {
    // A mask or an alpha channel would change what shows on the panel while the RGB values
    // compared below stayed the same.
    if (picture.HasAlpha() || picture.HasMask())
        return Fail(fault, name + " is not an opaque RGB picture");
    // Built once per picture, since the search below runs for each pixel.
    const std::vector<SRGB> forbidden = ForbiddenColours();
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const SRGB p = PixelAt(picture, x, y);
            // The match is exact: a shade one step away from an interaction colour passes.
            if (std::find(forbidden.begin(), forbidden.end(), p) != forbidden.end())
                return Fail(fault, name + " holds an interaction colour at (" + std::to_string(x) +
                                       ", " + std::to_string(y) + ")");
        }
    }
    return true;
}

// A face lies under the rectangle: its centre and at least a quarter of it are not the panel's
// body.
bool CheckFace(const std::string& where, const wxImage& picture, const SLayoutRect& face,
               std::string& fault) {
    // This comes before any pixel is read, because the loops and the centre test below index the
    // picture without bounds checks of their own.
    if (!Contains({0, 0, picture.GetWidth(), picture.GetHeight()}, face))
        return Fail(fault, where + ": the face " + Rect(face) + " leaves the picture");
    // Counts the pixels that differ from the body colour. What colour they have instead does not
    // matter here.
    int drawn = 0;
    for (int y = face.y; y < face.y + face.height; ++y) {
        for (int x = face.x; x < face.x + face.width; ++x)
            drawn += PixelAt(picture, x, y) == ToRGB(kBodyRGB) ? 0 : 1;
    }
    // Integer halves round down: a face at x 20 that is 11 wide is tested at column 25. The centre
    // test catches a face whose drawn quarter lies at one edge.
    const bool centre =
        !(PixelAt(picture, face.x + face.width / 2, face.y + face.height / 2) == ToRGB(kBodyRGB));
    // Multiplying by four keeps the quarter exact in integers. A 10 x 10 face passes with 25 drawn
    // pixels (100 < 100 is false) and fails with 24 (96 < 100).
    if (!centre || drawn * 4 < face.width * face.height)
        return Fail(fault, where + ": no face under " + Rect(face));
    return true;
}

// Unlike CheckFace, this accepts rectangles that leave the picture and answers false for them, so
// callers need no containment test first. An empty rectangle gives true.
bool AllColour(const wxImage& picture, const SLayoutRect& r, SRGB colour) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight() ||
                !(PixelAt(picture, x, y) == colour))
                return false;
        }
    }
    return true;
}

// Every control of the scene has its face and its whole label strip; every page select key and
// indicator socket is drawn.
bool CheckScene(const std::string& name, const wxImage& picture, const SPanelScene& scene,
                std::string& fault) {
    // A row stands in the tables at its own position; dx and dy carry it to its pane and page in
    // this picture. The fault text names both, since one control id can be placed more than once.
    for (const SPlacedRow& placed : scene.controls) {
        const std::string where = name + ", control " + std::to_string(placed.row->id) + " at +(" +
                                  std::to_string(placed.dx) + ", " + std::to_string(placed.dy) +
                                  ")";
        if (!CheckFace(where, picture, FaceRect(*placed.row, placed.dx, placed.dy), fault))
            return false;
        const SLayoutRect strip = LabelStripRect(*placed.row, placed.dx, placed.dy);
        // The whole strip has to be plain LCD colour, so a picture with a label already drawn into
        // it fails.
        if (!AllColour(picture, strip, ToRGB(kLCDRGB)))
            return Fail(fault, where + ": the label strip " + Rect(strip) + " is not whole");
    }
    for (const SLayoutRect& key : scene.ledKeys) {
        if (!CheckFace(name + ", page select key", picture, key, fault)) return false;
    }
    for (const SLayoutPoint& indicator : scene.indicators) {
        // One pixel stands for the socket: the upper left corner of SocketRect, in the rim outside
        // the light. An indicator at (20, 30) is tested at (19, 29).
        if (!AllColour(picture, {indicator.x - 1, indicator.y - 1, 1, 1}, ToRGB(kSocketRGB)))
            return Fail(fault, name + ": no socket at indicator " + Rect(SocketRect(indicator)));
    }
    // Titles and legends lie on the bare panel, clear of everything else and of each other.
    SPanelScene untitled = scene;
    // OccupiedRects lists the texts too, and a text left in the list would be found to cover
    // itself. Clearing a copy leaves the scene's own texts for the loop below.
    untitled.texts.clear();
    const std::vector<SLayoutRect> occupied = OccupiedRects(untitled);
    for (std::size_t i = 0; i < scene.texts.size(); ++i) {
        const SLayoutRect text = TextRect(scene.texts[i]);
        for (const SLayoutRect& r : occupied) {
            if (Overlap(text, r))
                return Fail(fault, name + ": \"" + scene.texts[i].text + "\" covers " + Rect(r));
        }
        // Starting at i + 1 compares each pair once and never a text with itself.
        for (std::size_t j = i + 1; j < scene.texts.size(); ++j) {
            // Both layouts' panes draw the envelope velocity pane's legends at one place.
            const bool same = SameName(scene.texts[i].text, scene.texts[j].text) &&
                              scene.texts[i].position == scene.texts[j].position;
            if (!same && Overlap(text, TextRect(scene.texts[j])))
                return Fail(fault, name + ": \"" + scene.texts[i].text + "\" covers \"" +
                                       scene.texts[j].text + "\"");
        }
    }
    return true;
}

// The rectangles a pane's picture must hold, expanded: every page's faces and strips at their
// pitch, the fixed page, the LED (and the expanded one), every indicator, and each sub-pane:
// collapsed, and expanded where the sub-pane expands inside this pane (its owner is the pane).
// Collapsed: the fixed page and the first page, the LED and the collapsed indicators.
std::vector<SLayoutRect> PaneContents(const SHarmakPaneLayout& pane, bool expanded) {
    // All rectangles are in the pane's own coordinates, with the first page at its place and later
    // pages below it.
    std::vector<SLayoutRect> contents;
    bool first = true;
    for (const SHarmakPageLayout& page : pane.pages) {
        const bool numbered = page.page != kFixedPage;
        const bool shown = expanded || !numbered || first;
        // The fixed page does not use up the first place: with pages fixed, 1, 2 the collapsed
        // look holds fixed and 1.
        if (numbered) first = false;
        if (!shown) continue;
        // Page numbers start at 1, so page 1 stays in place and page 3 at a pitch of 100 moves
        // down by 200. The fixed page is not repeated at the pitch and stays at the top.
        const int dy = numbered && expanded ? (page.page - 1) * pane.pagePitch : 0;
        ForEachControlOnPage(pane, page.page, [&](const SHarmakControlRow& row) {
            contents.push_back(FaceRect(row, 0, dy));
            contents.push_back(LabelStripRect(row, 0, dy));
        });
        // A sub-pane's origin is relative to the page that carries it, so the page's own shift is
        // added to it. The recursion asks for the collapsed look even when this pane is expanded.
        if (page.subPane != ePaneNone) {
            const SHarmakPaneLayout& sub = *PaneLayout(page.subPane);
            const SLayoutPoint at = SubPaneOrigin(page);
            for (const SLayoutRect& r : PaneContents(sub, false))
                contents.push_back(Moved(r, at.x, at.y + dy));
            // The full rectangle is enough here, because CheckSizes tests what the sub-pane itself
            // holds when AllPanes reaches it.
            if (expanded && page.subPaneOwner == eOwnerIsPane)
                contents.push_back(Moved(PaneLocalRect(sub), at.x, at.y + dy));
        }
    }
    // Collapsed, an indicator has one socket. Expanded, it may be lit on whichever page is
    // current, so it needs room on all numbered pages: at y 20 with a pitch of 100 and three
    // pages, the sockets start at rows 19, 119 and 219.
    for (const SHarmakPageLayout& page : pane.pages) {
        if (page.collapsedIndicator == kNone) continue;
        contents.push_back(SocketRect(page.collapsedIndicator));
        if (!expanded) continue;
        // An indicator without an expanded place of its own stays where it is collapsed.
        const SLayoutPoint moved =
            page.expandedIndicator == kNone ? page.collapsedIndicator : page.expandedIndicator;
        for (const SHarmakPageLayout& current : pane.pages) {
            if (current.page == kFixedPage) continue;
            contents.push_back(
                SocketRect({moved.x, moved.y + (current.page - 1) * pane.pagePitch}));
        }
    }
    // The collapsed LED place is kept in the expanded list as well, so the pane has to hold both
    // places.
    contents.push_back({pane.led.x, pane.led.y, kLEDSize.width, kLEDSize.height});
    if (expanded && pane.expandedLED != kNone)
        contents.push_back(
            {pane.expandedLED.x, pane.expandedLED.y, kLEDSize.width, kLEDSize.height});
    return contents;
}

// Four corners decide for the whole rectangle, because the notch is cut from the lower right: a
// rectangle reaching into it has its lower right corner there. The last pixel is at width - 1, so
// a rectangle 10 wide at x 0 is tested at columns 0 and 9.
bool InShape(const SHarmakPaneLayout& pane, const SLayoutRect& r) {
    for (const SLayoutPoint corner : {SLayoutPoint{r.x, r.y}, SLayoutPoint{r.x + r.width - 1, r.y},
                                      SLayoutPoint{r.x, r.y + r.height - 1},
                                      SLayoutPoint{r.x + r.width - 1, r.y + r.height - 1}}) {
        if (!InPaneShape(pane, corner.x, corner.y)) return false;
    }
    return true;
}

// The layout's own demands on the pictures' sizes.
bool CheckSizes(std::string& fault) {
    const SLayoutSize panel = PanelSize(kBackgroundSize);
    const SLayoutPoint keyboard = kBaseView.keyboardOrigin;
    if (panel.width < keyboard.x + kKeyboardWidth)
        return Fail(fault, "the panel is narrower than the keyboard needs");
    // Begins at the keyboard's lower edge and is pushed down by any control face that ends lower.
    // Controls inside panes are not counted here; they are held to their pane's rectangle further
    // down.
    int lowest = keyboard.y + kKeyboardHeight;
    for (const SHarmakControlRow& row : kPanelControls) {
        const SLayoutRect face = FaceRect(row);
        lowest = std::max(lowest, face.y + face.height);
    }
    if (panel.height < lowest) return Fail(fault, "the panel is lower than its controls need");
    // Two axis fields of the touch pad, 12 rows apart, stay apart only for glyphs of at most 6.
    const SPanelRect x1 = AxisRect(50, 362, kLCDGlyphSize, kLCDGlyphSize, 2);
    const SPanelRect x2 = AxisRect(50, 374, kLCDGlyphSize, kLCDGlyphSize, 2);
    if (x1.y + x1.height > x2.y) return Fail(fault, "the pad X1 and X2 fields overlap");

    for (const SHarmakPaneLayout* pane : AllPanes()) {
        const std::string name = pane->className;
        // A picture no larger than its margin would leave no pixel for the pane itself.
        const SLayoutSize image = PaneImageSize(pane->image);
        if (image.width <= kPaneImageMargin || image.height <= kPaneImageMargin)
            return Fail(fault, name + " has no picture size");
        // An empty name means the pane has no second picture. Where there is one,
        // CheckPanelArtwork compares it with the same scene as the first, which works only at
        // equal sizes.
        if (pane->expandedImage[0] != '\0') {
            const SLayoutSize expanded = PaneImageSize(pane->expandedImage);
            if (expanded.width != image.width || expanded.height != image.height)
                return Fail(fault, name + "'s expanded picture is not its picture's size");
        }
        const SLayoutRect rect = PaneLocalRect(*pane);
        // The expanded contents reach down to the last page, so a page or control added to the
        // tables without enlarging the picture is caught here.
        for (const SLayoutRect& r : PaneContents(*pane, true)) {
            if (!Contains(rect, r) || !InShape(*pane, r))
                return Fail(fault,
                            name + "'s rectangle " + Rect(rect) + " does not hold " + Rect(r));
        }
        // InPaneShape cuts away pixels at or beyond the notch in both directions. A notch at or
        // past an edge would cut nothing, and the pane would silently be a plain rectangle.
        if (pane->hitNotch != kNone &&
            (rect.width <= pane->hitNotch.x || rect.height <= pane->hitNotch.y))
            return Fail(fault, name + "'s notch lies outside its rectangle");
        // The frame the expanded pane gets: its minimum frame height, else the panel's.
        const SLayoutPoint at = PanelOrigin(*pane);
        const int frame = pane->minFrameHeight > 0 ? pane->minFrameHeight : panel.height;
        // This depends on the order of the pane enum: values from ePaneOsc1PWM on are left out. A
        // sub-pane that expands inside its owner has its height tested below, against the owner's
        // frame.
        if (pane->pane < ePaneOsc1PWM && at.y + image.height > frame)
            return Fail(fault,
                        name + " expanded reaches below the frame of " + std::to_string(frame));
        if (at.x + image.width > panel.width) return Fail(fault, name + " reaches past the panel");
        // Indicators of neighbouring pages never touch.
        std::vector<SLayoutRect> lights;
        // Sizes here are those of the lights without the socket rim, and pages without an
        // indicator add nothing.
        for (const SHarmakPageLayout& page : pane->pages) {
            if (page.collapsedIndicator == kNone) continue;
            lights.push_back({page.collapsedIndicator.x, page.collapsedIndicator.y,
                              kIndicatorSize.width, kIndicatorSize.height});
        }
        for (std::size_t i = 0; i < lights.size(); ++i) {
            for (std::size_t j = i + 1; j < lights.size(); ++j) {
                // Touch and not Overlap: lights that merely abut would look like one.
                if (Touch(lights[i], lights[j]))
                    return Fail(fault, name + "'s indicators " + Rect(lights[i]) + " and " +
                                           Rect(lights[j]) + " touch");
            }
        }
        // A sub-pane expanding inside this pane stays clear of its page's faces, the LED and
        // the indicators, which show beside it; and inside the frame this pane gets.
        for (const SHarmakPageLayout& page : pane->pages) {
            if (page.subPane == ePaneNone || page.subPaneOwner != eOwnerIsPane) continue;
            const SHarmakPaneLayout& sub = *PaneLayout(page.subPane);
            const SLayoutPoint o = SubPaneOrigin(page);
            // Sub-pane, faces, LED and lights are all taken at the first page's height. The page
            // shift would move the sub-pane and the faces alike, so it is left out of both.
            const SLayoutRect expanded = Moved(PaneLocalRect(sub), o.x, o.y);
            std::vector<SLayoutRect> beside = {
                {pane->led.x, pane->led.y, kLEDSize.width, kLEDSize.height}};
            for (const SLayoutRect& light : lights)
                beside.push_back(SocketRect({light.x, light.y}));
            ForEachControlOnPage(*pane, page.page, [&](const SHarmakControlRow& row) {
                beside.push_back(FaceRect(row));
            });
            for (const SLayoutRect& r : beside) {
                // Abutting is allowed here, as Overlap ignores shared edges.
                if (Overlap(expanded, r))
                    return Fail(fault, std::string(sub.className) + " expanded covers " + Rect(r) +
                                           " of " + name);
            }
            // Takes the last entry of the table for the lowest page, so pages have to be listed in
            // ascending order. With a last page 4 and a pitch of 90 it begins 270 rows down.
            const int lastPage = (pane->pages[pane->pages.size() - 1].page - 1) * pane->pagePitch;
            const int ownerFrame = pane->minFrameHeight > 0 ? pane->minFrameHeight : panel.height;
            // The picture's height is used, not the pane's rectangle, so the margin around the
            // sub-pane has to fit the frame too.
            if (at.y + lastPage + o.y + PaneImageSize(sub.image).height > ownerFrame)
                return Fail(fault, std::string(sub.className) + " expanded on " + name +
                                       "'s last page reaches below its frame");
        }
        // Every page of a pane places its controls alike, so the panel's one collapsed look
        // serves whichever page is current.
        std::vector<const SHarmakControlRow*> first;
        // The first numbered page is the model for the others. A fixed page has to be the first
        // entry, followed by a numbered one: pages fixed, 1, 2 give index 1, and pages 1, 2 give
        // index 0.
        ForEachControlOnPage(*pane, pane->pages[pane->pages[0].page == kFixedPage ? 1 : 0].page,
                             [&](const SHarmakControlRow& row) { first.push_back(&row); });
        for (const SHarmakPageLayout& page : pane->pages) {
            if (page.page == kFixedPage) continue;
            std::size_t i = 0;
            bool alike = true;
            ForEachControlOnPage(*pane, page.page, [&](const SHarmakControlRow& row) {
                // The bound on i is tested before first[i] is read, so a page with more rows than
                // the first one ends unlike instead of reading past the end.
                alike = alike && i < first.size() && row.kind == first[i]->kind &&
                        row.position == first[i]->position &&
                        row.labelOffset == first[i]->labelOffset;
                ++i;
            });
            // The final count catches the opposite case, a page that matches in all its rows but
            // has fewer than the first.
            if (!alike || i != first.size())
                return Fail(fault, name + "'s page " + std::to_string(page.page) +
                                       " places its controls unlike its first page");
        }
    }
    // A pane without a minimum frame height has 0 here and passes. For the others the background
    // picture has to cover the frame after it has grown.
    for (int minimum : {kOscPane.minFrameHeight, kEnvVelPane.minFrameHeight}) {
        if (kBackgroundSize.height < minimum)
            return Fail(fault,
                        "the background ends above a grown frame of " + std::to_string(minimum));
    }
    if (kIndicatorSize.width > 12 || kIndicatorSize.height > 6)
        return Fail(fault, "the indicators are larger than 12 x 6");
    // The gap between the divider's left edge and the mod pane is the most it may measure: with
    // the divider at 300 and the pane at 306, a width of 6 fits and 7 fails.
    if (kDividerSize.width > kModPane.origin.x - kDividerPosition.x)
        return Fail(fault, "the divider reaches into the mod pane");
    // It divides the envelope section from its top line to its bottom line.
    for (const SArtFrame& frame : kPanelFrames) {
        if (!SameName(frame.section, "envelopes")) continue;
        // The divider may stand out above and below the section but not fall short of either line.
        if (kDividerPosition.y > frame.rect.y ||
            kDividerPosition.y + kDividerSize.height < frame.rect.y + frame.rect.height)
            return Fail(fault, "the divider does not span the envelope section");
    }
    return true;
}

bool CheckZoneWindows(const wxImage& background, std::string& fault) {
    // The window's outermost pixel on each side is its border, so texts have to stay within what
    // is left: a window 100 wide offers 98.
    const SLayoutRect table = {kZoneTableWindow.x + 1, kZoneTableWindow.y + 1,
                               kZoneTableWindow.width - 2, kZoneTableWindow.height - 2};
    const int g = kLCDGlyphSize;
    const SLayoutPoint origin = kBaseView.zoneTableOrigin;
    for (int zone = 0; zone < 4; ++zone) {
        // Rows are 15 apart, so the four zones start 0, 15, 30 and 45 below the origin.
        const int y = origin.y + 15 * zone;
        // "ZONE n:", up to four port letters, two notes of up to four characters ("C#-2").
        const SLayoutRect texts[] = {{origin.x, y, GetWidth(7, g), g},
                                     {origin.x + 50, y, GetWidth(4, g), g},
                                     {origin.x + 80, y, GetWidth(4, g), g},
                                     {origin.x + 110, y, GetWidth(4, g), g}};
        for (const SLayoutRect& text : texts) {
            if (!Contains(table, text))
                return Fail(fault, "the zone table text " + Rect(text) + " leaves its window");
        }
    }
    const SLayoutRect onOff = {kZonesTextWindow.x + 1, kZonesTextWindow.y + 1,
                               kZonesTextWindow.width - 2, kZonesTextWindow.height - 2};
    const SLayoutPoint on = kBaseView.zonesTextPosition;
    // OFF starts 3 pixels left of ON because it is longer: with a glyph of 6 they measure 20 and
    // 13. Both have to fit, as either may be shown.
    if (!Contains(onOff, {on.x, on.y, GetWidth(2, g), g}) ||
        !Contains(onOff, {on.x - 3, on.y, GetWidth(3, g), g}))
        return Fail(fault, "ON or OFF leaves its window");
    // The insides have to be plain LCD colour, so no sample text may be left in the picture.
    for (const SLayoutRect& window : {table, onOff}) {
        if (!AllColour(background, window, ToRGB(kLCDRGB)))
            return Fail(fault, "the LCD window " + Rect(window) + " is not whole");
    }
    for (const SLayoutRect& button : kPanelButtonRects) {
        // The inset comes off both sides, hence twice off the size: a button 20 wide with an inset
        // of 2 has a key 16 wide. The key is tested, not the button's rim.
        const SLayoutRect key = {button.x + kButtonKeyInset, button.y + kButtonKeyInset,
                                 button.width - 2 * kButtonKeyInset,
                                 button.height - 2 * kButtonKeyInset};
        if (!CheckFace("the panel button " + Rect(button), background, key, fault)) return false;
    }
    return true;
}

}  // namespace

// The order matters: presence and size of the pictures come first, because the later steps fetch
// them by name and read pixels at places the layout gives.
bool CheckPanelArtwork(const PictureSet& pictures, std::string& fault) {
    struct SExpected {
        std::string name;
        SLayoutSize size;
    };
    std::vector<SExpected> expected = {{"Background", kBackgroundSize},
                                       {kDividerImage, kDividerSize},
                                       {kSignaturesImage, kSignaturesSize}};
    for (const char* light : kIndicatorImages) expected.push_back({light, kIndicatorSize});
    for (const SPaneImage& image : kPaneImages) expected.push_back({image.name, image.size});
    // Together with the search for each name below, the equal count also rules out pictures nobody
    // expects, as long as the expected names differ.
    if (pictures.size() != expected.size()) return Fail(fault, "not every picture is there");
    for (const SExpected& e : expected) {
        const auto found = pictures.find(e.name);
        if (found == pictures.end()) return Fail(fault, e.name + " is missing");
        const wxImage& picture = found->second;
        // IsOk is asked first, since an invalid wxImage has no size to read.
        if (!picture.IsOk() || picture.GetWidth() != e.size.width ||
            picture.GetHeight() != e.size.height)
            return Fail(fault, e.name + " is not " + std::to_string(e.size.width) + " x " +
                                   std::to_string(e.size.height));
        if (!CheckColours(e.name, picture, fault)) return false;
    }
    // This step needs no pixels. It comes before the scenes so that a fault in the tables is
    // reported as such and not as a badly drawn face.
    if (!CheckSizes(fault)) return false;
    const wxImage& background = pictures.at("Background");
    if (!CheckScene("Background", background, BackgroundScene(), fault)) return false;
    if (!CheckZoneWindows(background, fault)) return false;
    // One expanded pulse-width picture serves oscillator pages 1 to 3, so what lies around it
    // there must be alike, and its margin must leave the oscillator pane's lights alone.
    const wxImage& osc = pictures.at(kOscPane.image);
    const SLayoutSize pwm = PaneImageSize(kPWMImage);
    for (const SHarmakPWMMember& member : kPWMFamily) {
        // Members with an expanded picture of their own are passed over; the rule concerns those
        // that share the first member's.
        if (!SameName(member.expandedImage, kPWMFamily[0].expandedImage)) continue;
        // The first page gets 0 and is compared with itself, which passes trivially; page 3 is
        // compared two pitches down.
        const int dy = (member.owningPage - 1) * kOscPane.pagePitch;
        for (int y = 0; y < pwm.height; ++y) {
            for (int x = 0; x < pwm.width; ++x) {
                // The pane's shape and its shadow are left out, so what remains is the margin
                // where the owner's picture shows around the pane.
                if (InPaneShape(kOsc1PWMPane, x, y) || InPaneShadow(kOsc1PWMPane, x, y)) continue;
                if (!(PixelAt(osc, kPWMOrigin.x + x, kPWMOrigin.y + dy + y) ==
                      PixelAt(osc, kPWMOrigin.x + x, kPWMOrigin.y + y)))
                    return Fail(fault, std::string(member.className) +
                                           "'s surroundings differ from the first page's");
            }
        }
    }
    for (const SHarmakPageLayout& page : kOscPane.pages) {
        if (page.collapsedIndicator == kNone) continue;
        const SLayoutRect light = {page.collapsedIndicator.x, page.collapsedIndicator.y,
                                   kIndicatorSize.width, kIndicatorSize.height};
        // The whole picture is tested, margin included, because the margin would be drawn over a
        // light just as the pane would.
        if (Overlap(light, {kPWMOrigin.x, kPWMOrigin.y, pwm.width, pwm.height}))
            return Fail(fault,
                        "the pulse-width pane's margin covers a light of the oscillator pane");
    }
    for (const SHarmakPaneLayout* pane : AllPanes()) {
        // Both pictures are held to the same expanded scene. A picture shared by several panes is
        // checked once for each of them, so it has to suit them all.
        for (const char* name : {pane->image, pane->expandedImage}) {
            if (name[0] == '\0') continue;
            if (!CheckScene(name, pictures.at(name), ExpandedPaneScene(*pane), fault)) return false;
        }
    }
    return true;
}
