// Expand panes and their pages: the pane's rectangle and LEDs from the shared geometry, the
// expanding and paging modes, the two drawing passes with the notch and the page indicators
// drawn through the real code into a canvas, hover, clicks and selection through the pages, and
// sub-panes three levels deep, all against a fake panel view and the recording panel host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakePaneOwner.h"
#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "RecordingPanelHost.h"
#include "panel/controls/ControlButton.h"
#include "panel/draw/LCDFont.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/ExpandPane.h"
#include "panel/panes/PaneNavigation.h"
#include "shell/Preferences.h"
#include "templates/model/ControlDescription.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

const wxColour kPanel(70, 70, 70);
const wxColour kBody(40, 60, 120);
const wxColour kShadow(20, 20, 20);
const wxColour kSubBody(60, 140, 60);
const wxColour kSubShadow(10, 50, 10);
const wxColour kSubExpanded(200, 200, 60);
const wxColour kTiny(250, 120, 0);
const wxColour kLEDOn(255, 0, 0);
const wxColour kLEDBleed(120, 0, 0);
const wxColour kLEDOn2(0, 0, 255);
const wxColour kLEDBleed2(0, 0, 120);
const wxColour kHover(238, 238, 238);
const wxColour kSelection(213, 23, 143);
const wxColour kBlack(0, 0, 0);

// The indicator pictures are 4 x 3.
const wxSize kLED(4, 3);

class Panes : public ::testing::Test {
protected:
    void SetUp() override {
        // "Pane": a 160 x 120 body with the 9-pixel margin; "SubPane" 60 x 40; "NotchPane"
        // 300 x 250; "Tiny" 20 x 20, smaller than any pane.
        m_resources.WriteTwoColourPNG("Pane", 169, 129, kShadow, kBody, {0, 0, 160, 120});
        m_resources.WriteTwoColourPNG("SubPane", 69, 49, kSubShadow, kSubBody, {0, 0, 60, 40});
        m_resources.WriteTwoColourPNG("SubPaneExpanded", 69, 49, kSubShadow, kSubExpanded,
                                      {0, 0, 60, 40});
        m_resources.WriteTwoColourPNG("NotchPane", 309, 259, kShadow, kBody, {0, 0, 300, 250});
        m_resources.WriteSolidPNG("Tiny", 20, 20, kTiny);
        m_resources.WriteSolidPNG("LEDOn", kLED.x, kLED.y, kLEDOn);
        m_resources.WriteSolidPNG("LEDBleed", kLED.x, kLED.y, kLEDBleed);
        m_resources.WriteSolidPNG("LEDOn2", kLED.x, kLED.y, kLEDOn2);
        m_resources.WriteSolidPNG("LEDBleed2", kLED.x, kLED.y, kLEDBleed2);
    }

    // A CC control "Ctl <id>" of the template as a button; a pot unless told otherwise.
    CControlButton* Button(int id, wxPoint at, int kind = eKindPot) {
        CBaseControlState* state = m_template.GetControlState(id);
        state->SetName(wxString::Format("Ctl %d", id));
        state->SetType(eTypeCC, false);
        return new CControlButton(at, kind, new CPlacedControl(id, state), "Control", "", {3, 1},
                                  kHover, false, kBlack, -1, 0, false, -1);
    }

    static CControlPage* Page(std::vector<CControlButton*> buttons = {},
                              wxPoint collapsed = kNoPanePoint, wxPoint expanded = kNoPanePoint,
                              bool flag = false, CExpandPane* subPane = nullptr) {
        auto* page = new CControlPage(collapsed, expanded, flag);
        for (CControlButton* button : buttons) page->AddButton(button);
        page->SetSubPane(subPane);
        return page;
    }

    // The pixels of the pane drawn into a fresh panel-coloured canvas.
    static wxImage Drawn(CExpandPane& pane, bool backgroundPass, int width, int height,
                         bool insideExpandedOwner = false, wxPoint offset = {0, 0}) {
        CPixelCanvas canvas(width, height, kPanel);
        pane.Draw(canvas.Layer(), backgroundPass, insideExpandedOwner, offset);
        return canvas.Pixels();
    }

    static wxImage Blank(int width, int height) { return SolidPicture(width, height, kPanel); }

    CTempResourceFolder m_resources;
    CScopedLCDFont m_font;
    CScopedValue<int> m_expanding{g_UseExpandPanes, 1};
    CScopedValue<int> m_view{g_ViewType, static_cast<int>(eViewName)};
    CScopedValue<int> m_abbreviate{g_AbbreviateNames, 0};
    CScopedValue<int> m_toolTips{g_ShowCtrlToolTips, 1};
    CRecordingPanelHost m_host;
    CFakePaneOwner m_owner;
    CHarmakTemplate m_template;
};

// What the indicators show: for each indicator position, the colour expected there.
struct SLit {
    wxPoint at;
    wxColour colour;
};

::testing::AssertionResult ShowsIndicators(const wxImage& pixels, const std::vector<SLit>& lit,
                                           const wxImage& before) {
    std::vector<wxRect> changed;
    for (const SLit& l : lit) {
        const wxRect r(l.at, kLED);
        changed.push_back(r);
        ::testing::AssertionResult same = AllColour(pixels, r, l.colour);
        if (!same) return same;
    }
    return UnchangedOutside(pixels, before, changed);
}

TEST_F(Panes, RectangleAndLEDsComeFromThePictureAndTheLEDPositions) {
    CExpandPane pane("Pane", {50, 30}, 100, &m_owner, {10, 5}, 0, {100, 5});
    EXPECT_EQ(pane.GetRect(), (SPanelRect{50, 30, 160, 120}));
    EXPECT_EQ(pane.GetOwnExpandedRect(), (SPanelRect{59, 39, 160, 120}));
    EXPECT_EQ(pane.GetLEDRect(), (SPanelRect{10, 5, 34, 14}));
    EXPECT_TRUE(pane.UsesExpandedLED());
    EXPECT_TRUE(pane.HitShape({50, 30}));
    EXPECT_TRUE(pane.HitShape({209, 149}));
    EXPECT_FALSE(pane.HitShape({210, 30}));
    EXPECT_FALSE(pane.HitShape({50, 150}));
    EXPECT_TRUE(pane.HitLED({10, 5}));
    EXPECT_FALSE(pane.HitLED({44, 5}));
    EXPECT_FALSE(pane.HitLED({10, 19}));
    pane.Expand();
    EXPECT_EQ(pane.GetLEDRect(), (SPanelRect{100, 5, 34, 14}));
    {
        CScopedValue<int> paging(g_UseExpandPanes, 0);
        EXPECT_FALSE(pane.UsesExpandedLED());
        EXPECT_EQ(pane.GetLEDRect(), (SPanelRect{10, 5, 34, 14}));
    }
    CExpandPane single("Pane", {50, 30}, 100, &m_owner, {10, 5}, 0);
    single.Expand();
    EXPECT_FALSE(single.UsesExpandedLED());
    EXPECT_EQ(single.GetLEDRect(), (SPanelRect{10, 5, 34, 14}));
}

TEST_F(Panes, MissingPicturesDrawNothingAndAreNeverHit) {
    {
        // No picture at all: a pane of size 0 that draws nothing, expanded or not, in either
        // pass, even with pages that have indicators.
        CTempResourceFolder empty;
        CExpandPane pane("Pane", {50, 30}, 40, &m_owner, {10, 5}, 0, {-1, -1}, "PaneExpanded",
                         {20, 20});
        pane.AddPage(Page({}, {5, 5}, {-1, -1}, true));
        pane.AddPage(Page({}, {15, 5}));
        EXPECT_EQ(pane.GetRect(), (SPanelRect{50, 30, 0, 0}));
        EXPECT_FALSE(pane.HitShape({50, 30}));
        for (bool expanded : {false, true}) {
            if (expanded) pane.Expand();
            for (bool background : {true, false}) {
                for (bool inside : {true, false}) {
                    SCOPED_TRACE(std::string(expanded ? "expanded" : "collapsed") +
                                 (background ? ", background" : ", foreground") +
                                 (inside ? ", inside" : ""));
                    EXPECT_TRUE(SameRegion(Drawn(pane, background, 240, 200, inside),
                                           Blank(240, 200), {0, 0, 240, 200}));
                }
            }
        }
        EXPECT_FALSE(pane.OnMouseMove({200, 150}));
    }
    // Only the pane picture is missing: the indicators still light (page 1's bleeds beside the
    // current page 0), nothing else is drawn.
    CExpandPane pane("NoSuchPane", {50, 30}, 40, &m_owner, {10, 5}, 0);
    pane.AddPage(Page({}, {5, 5}));
    pane.AddPage(Page({}, {15, 5}));
    pane.Expand();
    const wxImage pixels = Drawn(pane, true, 240, 200);
    EXPECT_TRUE(
        ShowsIndicators(pixels, {{{55, 35}, kLEDOn}, {{65, 35}, kLEDBleed}}, Blank(240, 200)));
}

TEST_F(Panes, TheHitNotchCutsTheExpandedPane) {
    CExpandPane pane("NotchPane", {374, 102}, 100, &m_owner, {2, 2}, 0, {-1, -1}, "", {194, 174});
    ASSERT_EQ(pane.GetRect(), (SPanelRect{374, 102, 300, 250}));
    struct Case {
        wxPoint point;
        bool inside;
    };
    const Case kCases[] = {
        {{574, 282}, false},  // right of and below the notch
        {{474, 282}, true},   // left of it, within the rectangle
        {{568, 282}, true},   // on the notch's column
        {{569, 282}, false},  //
        {{574, 276}, true},   // on the notch's row
        {{574, 277}, false},  //
        {{374, 102}, true},   // the top left
        {{673, 110}, true},   // the top band's right end
        {{674, 110}, false},  // past the rectangle
        {{673, 351}, false},  // the rectangle's corner, in the notch
        {{400, 352}, false},  // below the rectangle
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(pane.HitShape(c.point), c.inside);
    }
}

TEST_F(Panes, TheLEDExpandsAndCollapsesOnItsRelease) {
    CExpandPane pane("Pane", {100, 50}, 60, &m_owner, {10, 5}, 0);
    pane.AddPage(Page({Button(1, {40, 20})}));
    const wxPoint led(111, 56);
    // A press is taken and changes nothing.
    EXPECT_TRUE(pane.OnMouseButton(led, false, false, false, false));
    EXPECT_FALSE(pane.IsExpanded());
    EXPECT_TRUE(m_owner.m_calls.empty());
    EXPECT_TRUE(pane.OnMouseButton(led, false, false, false, true));
    EXPECT_TRUE(pane.IsExpanded());
    EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"expanding"}));
    pane.OnMouseMove(led + wxPoint(1, 0));
    EXPECT_EQ(m_host.StatusText(), "Collapse pane");
    // The release of a double click does not act again.
    EXPECT_TRUE(pane.OnMouseButton(led, true, false, false, true));
    EXPECT_TRUE(pane.IsExpanded());
    EXPECT_TRUE(pane.OnMouseButton(led, false, false, false, true));
    EXPECT_FALSE(pane.IsExpanded());
    EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"expanding", "collapsing"}));
    pane.OnMouseMove(led);
    EXPECT_EQ(m_host.StatusText(), "Expand pane");
    // Elsewhere on the pane a click is not the pane's, and the selection never changes.
    EXPECT_FALSE(pane.OnMouseButton({105, 100}, false, false, false, false));
    EXPECT_FALSE(pane.OnMouseButton({105, 100}, false, false, false, true));
    EXPECT_TRUE(m_owner.m_selection.IsEmpty());
}

TEST_F(Panes, AnExpandedLEDTakesOverWhileExpanded) {
    CExpandPane pane("Pane", {50, 30}, 100, &m_owner, {10, 5}, 0, {100, 5});
    const wxPoint led(61, 36);
    const wxPoint expandedLED(151, 36);
    pane.OnMouseMove(led);
    ASSERT_TRUE(pane.IsLEDHovered());
    EXPECT_TRUE(pane.OnMouseButton(led, false, false, false, false));
    EXPECT_TRUE(pane.OnMouseButton(led, false, false, false, true));
    EXPECT_TRUE(pane.IsExpanded());
    // The LED moved away from under the pointer.
    EXPECT_FALSE(pane.IsLEDHovered());
    EXPECT_FALSE(pane.OnMouseButton(led, false, false, false, true));
    EXPECT_TRUE(pane.IsExpanded());
    EXPECT_TRUE(pane.OnMouseMove(expandedLED));
    EXPECT_EQ(m_host.StatusText(), "Collapse pane");
    EXPECT_TRUE(pane.OnMouseButton(expandedLED, false, false, false, true));
    EXPECT_FALSE(pane.IsExpanded());
    EXPECT_FALSE(pane.IsLEDHovered());
}

TEST_F(Panes, OnePaneIsExpandedAtATimeAndTheFrameGrowsToTheMinimumHeight) {
    m_host.m_clientSize = wxSize(800, 450);
    m_owner.m_panelSize = wxSize(800, 450);
    CExpandPane first("Pane", {0, 0}, 100, &m_owner, {10, 5}, 0);
    CExpandPane second("Pane", {300, 0}, 100, &m_owner, {10, 5}, 585);
    m_owner.m_panes = {&first, &second};
    first.OnLEDClick();
    EXPECT_TRUE(first.IsExpanded());
    EXPECT_EQ(m_host.m_clientSizesSet, (std::vector<wxSize>{{800, 450}}));
    second.OnLEDClick();
    EXPECT_FALSE(first.IsExpanded());
    EXPECT_TRUE(second.IsExpanded());
    EXPECT_EQ(m_host.m_clientSizesSet.back(), wxSize(800, 585));
    first.OnLEDClick();
    EXPECT_FALSE(second.IsExpanded());
    EXPECT_EQ(m_host.m_clientSizesSet.back(), wxSize(800, 450));
    // A window already tall enough keeps its size.
    m_owner.m_panelSize = wxSize();
    m_host.m_clientSize = wxSize(800, 700);
    m_host.m_clientSizesSet.clear();
    second.Expand();
    EXPECT_TRUE(m_host.m_clientSizesSet.empty());
}

TEST_F(Panes, PagingModeStepsThroughThePagesAndLightsTheNeighbours) {
    CScopedValue<int> paging(g_UseExpandPanes, 0);
    CExpandPane pane("Pane", {20, 10}, 50, &m_owner, {2, 2}, 0);
    pane.AddPage(Page({}, {60, 4}));
    pane.AddPage(Page({}, {70, 4}));
    pane.AddPage(Page({}, {80, 4}));
    const wxPoint p0(80, 14), p1(90, 14), p2(100, 14);
    struct Case {
        int current;
        std::vector<SLit> lit;
    };
    const Case kCases[] = {
        {1, {{p0, kLEDBleed}, {p1, kLEDOn}, {p2, kLEDBleed}}},
        {2, {{p1, kLEDBleed}, {p2, kLEDOn}}},
        {0, {{p0, kLEDOn}, {p1, kLEDBleed}}},  // the last page wraps to the first
        {1, {{p0, kLEDBleed}, {p1, kLEDOn}, {p2, kLEDBleed}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.current);
        // A release on the LED steps to the next page; the pane stays collapsed.
        EXPECT_TRUE(pane.OnMouseButton({23, 13}, false, false, false, true));
        pane.OnMouseMove({190, 90});  // the pointer leaves the LED, whose hover frame goes
        EXPECT_EQ(pane.GetCurrentPage(), c.current);
        EXPECT_FALSE(pane.IsExpanded());
        for (bool background : {true, false})
            EXPECT_TRUE(ShowsIndicators(Drawn(pane, background, 200, 100), c.lit, Blank(200, 100)));
    }
    EXPECT_TRUE(m_owner.m_calls.empty());
    // Hovering the LED tells nothing about expanding in this mode.
    pane.OnMouseMove({23, 13});
    EXPECT_TRUE(m_host.m_statusTexts.empty());
}

TEST_F(Panes, IndicatorsSkipPagesWithoutOne) {
    CScopedValue<int> paging(g_UseExpandPanes, 0);
    CExpandPane pane("Pane", {20, 10}, 50, &m_owner, {2, 2}, 0);
    pane.AddPage(Page({}, {60, 4}));
    pane.AddPage(Page({}));                            // no indicator
    pane.AddPage(Page({}, {80, 4}));                   //
    pane.AddPage(Page({}, {-1, -1}, {-1, -1}, true));  // the page flag, but no indicator
    pane.AddPage(Page({}, {100, 4}));
    const wxPoint p0(80, 14), p2(100, 14), p4(120, 14);
    struct Case {
        int current;
        std::vector<SLit> lit;
    };
    const Case kCases[] = {
        {0, {{p0, kLEDOn}}},  // no bleed for page 1, nothing at (-1, -1)
        {1, {}},              // a page without indicator or flag shows none
        {2, {{p2, kLEDOn}}},
        {3, {{p2, kLEDBleed}, {p4, kLEDBleed}}},  // its own has no place
        {4, {{p4, kLEDOn}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.current);
        while (pane.GetCurrentPage() != c.current) pane.OnLEDClick();
        EXPECT_TRUE(ShowsIndicators(Drawn(pane, false, 200, 100), c.lit, Blank(200, 100)));
    }
}

TEST_F(Panes, APaneWithoutPagesDoesNothingWithThem) {
    CExpandPane pane("Pane", {20, 10}, 50, &m_owner, {2, 2}, 0);
    {
        CScopedValue<int> paging(g_UseExpandPanes, 0);
        pane.OnLEDClick();
        EXPECT_TRUE(pane.OnMouseButton({23, 13}, false, false, false, true));
        EXPECT_TRUE(pane.OnMouseMove({190, 150}));  // leaving the LED
        EXPECT_EQ(pane.GetCurrentPage(), 0);
        EXPECT_FALSE(pane.IsExpanded());
        for (bool background : {true, false}) {
            EXPECT_TRUE(
                SameRegion(Drawn(pane, background, 200, 160), Blank(200, 160), {0, 0, 200, 160}));
        }
    }
    EXPECT_FALSE(pane.OnMouseMove({100, 100}));
    EXPECT_FALSE(pane.OnMouseButton({100, 100}, false, false, false, true));
    EXPECT_FALSE(pane.SelectControl(1, true));
    pane.SelectAll(true);
    EXPECT_TRUE(m_owner.m_selection.IsEmpty());
    EXPECT_EQ(pane.FindButton(1), nullptr);
    EXPECT_EQ(pane.GetControlCentre(1), wxPoint(0, 0));
    EXPECT_EQ(pane.FindNearestControl(1, {50, 50}, eNavigateDown, false), 1);
    EXPECT_EQ(pane.GetExpandedRect().pane, nullptr);
    // Expanded, it shows its picture and nothing else.
    pane.OnLEDClick();
    ASSERT_TRUE(pane.IsExpanded());
    const wxImage pixels = Drawn(pane, false, 200, 160);
    EXPECT_TRUE(AllColour(pixels, {20, 10, 160, 120}, kBody));
    EXPECT_TRUE(UnchangedOutside(pixels, Blank(200, 160), {{20, 10, 160, 120}}));
    EXPECT_EQ(pane.GetExpandedRect().pane, &pane);
}

TEST_F(Panes, TheBackgroundPassDrawsThePictureNinePixelsLarger) {
    CExpandPane pane("Pane", {20, 10}, 50, &m_owner, {2, 2}, 0);
    // Collapsed, a pane draws no picture.
    EXPECT_TRUE(SameRegion(Drawn(pane, true, 220, 170), Blank(220, 170), {0, 0, 220, 170}));
    pane.Expand();
    const wxImage background = Drawn(pane, true, 220, 170);
    EXPECT_TRUE(AllColour(background, {20, 10, 160, 120}, kBody));
    EXPECT_TRUE(AllColour(background, {180, 10, 9, 129}, kShadow));
    EXPECT_TRUE(AllColour(background, {20, 130, 169, 9}, kShadow));
    EXPECT_TRUE(UnchangedOutside(background, Blank(220, 170), {{20, 10, 169, 129}}));
    const wxImage foreground = Drawn(pane, false, 220, 170);
    EXPECT_TRUE(AllColour(foreground, {20, 10, 160, 120}, kBody));
    EXPECT_TRUE(UnchangedOutside(foreground, Blank(220, 170), {{20, 10, 160, 120}}));
}

TEST_F(Panes, TheNotchAreaIsNeverDrawn) {
    CExpandPane pane("NotchPane", {0, 0}, 50, &m_owner, {2, 2}, 0, {-1, -1}, "", {120, 100});
    pane.Expand();
    const wxImage foreground = Drawn(pane, false, 320, 270);
    EXPECT_TRUE(AllColour(foreground, {0, 0, 300, 100}, kBody));
    EXPECT_TRUE(AllColour(foreground, {0, 100, 120, 150}, kBody));
    EXPECT_TRUE(
        UnchangedOutside(foreground, Blank(320, 270), {{0, 0, 300, 100}, {0, 100, 120, 150}}));
    const wxImage background = Drawn(pane, true, 320, 270);
    EXPECT_TRUE(AllColour(background, {0, 0, 300, 100}, kBody));
    EXPECT_TRUE(AllColour(background, {300, 0, 9, 109}, kShadow));
    EXPECT_TRUE(AllColour(background, {0, 250, 129, 9}, kShadow));
    EXPECT_TRUE(
        UnchangedOutside(background, Blank(320, 270), {{0, 0, 309, 109}, {0, 100, 129, 159}}));
}

TEST_F(Panes, CopiesAreClippedToThePicture) {
    // A picture smaller than its notch: each copy takes what the picture has, and nothing
    // reaches past it (wx asserts on a sub-bitmap past the picture; the test main fails then).
    CExpandPane tiny("Tiny", {5, 5}, 50, &m_owner, {2, 2}, 0, {-1, -1}, "", {30, 30});
    tiny.Expand();
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        const wxImage pixels = Drawn(tiny, background, 60, 60);
        EXPECT_TRUE(OnlyColours(pixels, {5, 5, 20, 20}, {kTiny, kPanel}));
        EXPECT_EQ(PixelColour(pixels, 5, 5), kTiny);
        EXPECT_TRUE(UnchangedOutside(pixels, Blank(60, 60), {{5, 5, 20, 20}}));
    }
    // An expanded picture smaller than the pane picture, drawn inside an expanded owner.
    CExpandPane sub("SubPane", {10, 10}, 50, &m_owner, {2, 2}, 0, {-1, -1}, "Tiny");
    sub.Expand();
    ASSERT_EQ(sub.GetRect(), (SPanelRect{10, 10, 60, 40}));
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        const wxImage inside = Drawn(sub, background, 100, 80, true);
        EXPECT_TRUE(AllColour(inside, {10, 10, 20, 20}, kTiny));
        EXPECT_TRUE(UnchangedOutside(inside, Blank(100, 80), {{10, 10, 20, 20}}));
        // Not inside an expanded owner, the pane picture.
        const wxImage alone = Drawn(sub, background, 100, 80, false);
        EXPECT_TRUE(AllColour(alone, {10, 10, 60, 40}, kSubBody));
    }
}

TEST_F(Panes, IndicatorsOfAnExpandedPane) {
    // Indicators that move while expanded: only the current page's, in its page's place.
    CExpandPane moving("Pane", {0, 0}, 50, &m_owner, {2, 2}, 0);
    moving.AddPage(Page({}, {100, 5}, {140, 5}));
    moving.AddPage(Page({}, {110, 5}, {140, 5}));
    moving.OnLEDClick();
    ASSERT_TRUE(moving.IsExpanded());
    // Page 1 made current by paging.
    {
        CScopedValue<int> paging(g_UseExpandPanes, 0);
        moving.OnLEDClick();
    }
    ASSERT_EQ(moving.GetCurrentPage(), 1);
    CPixelCanvas picture(220, 170, kPanel);
    CLayerImage panePicture(TwoColourPicture(169, 129, kShadow, kBody, {0, 0, 160, 120}));
    picture.Layer().DrawImageXY(panePicture, 0, 0);
    const wxImage before = picture.Pixels();
    EXPECT_TRUE(ShowsIndicators(Drawn(moving, true, 220, 170), {{{140, 55}, kLEDOn}}, before));
    // Indicators that stay: the neighbours bleed, moved with the current page.
    CExpandPane staying("Pane", {0, 0}, 50, &m_owner, {2, 2}, 0);
    staying.AddPage(Page({}, {100, 5}));
    staying.AddPage(Page({}, {110, 5}));
    {
        CScopedValue<int> paging(g_UseExpandPanes, 0);
        staying.OnLEDClick();
    }
    staying.Expand();
    EXPECT_TRUE(ShowsIndicators(Drawn(staying, true, 220, 170),
                                {{{100, 55}, kLEDBleed}, {{110, 55}, kLEDOn}}, before));
}

TEST_F(Panes, FlaggedPagesUseTheSecondImagesInsideAnExpandedOwner) {
    struct Case {
        const char* name;
        bool flag0;
        bool flag1;
        bool inside;
        wxColour on;     // page 0's, current
        wxColour bleed;  // page 1's
    };
    const Case kCases[] = {
        {"flagged, not inside", true, true, false, kLEDOn, kLEDBleed},
        {"flagged, inside", true, true, true, kLEDOn2, kLEDBleed2},
        {"only the current page flagged, inside", true, false, true, kLEDOn2, kLEDBleed},
        {"no flags, inside", false, false, true, kLEDOn, kLEDBleed},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CExpandPane sub("SubPane", {10, 10}, 50, &m_owner, {2, 2}, 0);
        sub.AddPage(Page({}, {40, 2}, {-1, -1}, c.flag0));
        sub.AddPage(Page({}, {50, 2}, {-1, -1}, c.flag1));
        EXPECT_TRUE(ShowsIndicators(Drawn(sub, false, 100, 60, c.inside, {5, 5}),
                                    {{{55, 17}, c.on}, {{65, 17}, c.bleed}}, Blank(100, 60)));
    }
    // Through the real nesting: a sub-pane on a page of an expanded pane is drawn inside an
    // expanded owner, on a collapsed pane's page it is not.
    CExpandPane owner("Pane", {0, 0}, 50, &m_owner, {2, 2}, 0);
    auto* sub = new CExpandPane("SubPane", {10, 10}, 50, &owner, {2, 2}, 0);
    sub->AddPage(Page({}, {40, 2}, {-1, -1}, true));
    owner.AddPage(Page({}, kNoPanePoint, kNoPanePoint, false, sub));
    const wxImage collapsed = Drawn(owner, false, 220, 170);
    EXPECT_TRUE(AllColour(collapsed, {50, 12, kLED.x, kLED.y}, kLEDOn));
    owner.Expand();
    const wxImage expanded = Drawn(owner, false, 220, 170);
    EXPECT_TRUE(AllColour(expanded, {50, 12, kLED.x, kLED.y}, kLEDOn2));
}

TEST_F(Panes, PagesDrawLabelsAndFramesInTheForegroundPass) {
    CExpandPane pane("Pane", {100, 20}, 60, &m_owner, {130, 100}, 0);
    pane.AddPage(Page({Button(1, {10, 10})}));
    pane.AddPage(Page({Button(2, {10, 10})}));
    auto* fixed = Page({Button(3, {60, 10})});
    pane.SetFixedPage(fixed);
    m_owner.m_hoverTarget.Add(pane.FindButton(1)->GetControl());
    m_owner.m_selection.Add(pane.FindButton(3)->GetControl());
    // A pot at (10, 10) of the page: face (12, 12, 31, 30), label at (13, 45), all moved by the
    // pane's origin (and by the pitch on page 1 while expanded).
    const wxImage blank = Blank(280, 200);
    EXPECT_TRUE(SameRegion(Drawn(pane, true, 280, 200), blank, {0, 0, 280, 200}));
    const wxImage collapsed = Drawn(pane, false, 280, 200);
    EXPECT_TRUE(ShowsLCDText(collapsed, blank, "CTL 1", {113, 65}, kBlack));
    EXPECT_TRUE(ShowsLCDText(collapsed, blank, "CTL 3", {163, 65}, kBlack));
    EXPECT_TRUE(HasFrame(collapsed, {112, 32, 31, 30}, kHover, 2));
    EXPECT_TRUE(HasFrame(collapsed, {162, 32, 31, 30}, kSelection, 2));

    pane.Expand();
    CPixelCanvas body(280, 200, kPanel);
    body.Layer().SetForeColour(kBody);
    body.Layer().FillRectXYWH(100, 20, 160, 120);
    const wxImage expanded = Drawn(pane, false, 280, 200);
    EXPECT_TRUE(ShowsLCDText(expanded, body.Pixels(), "CTL 1", {113, 65}, kBlack));
    EXPECT_TRUE(ShowsLCDText(expanded, body.Pixels(), "CTL 2", {113, 125}, kBlack));
    EXPECT_TRUE(ShowsLCDText(expanded, body.Pixels(), "CTL 3", {163, 65}, kBlack));
    EXPECT_TRUE(HasFrame(expanded, {112, 32, 31, 30}, kHover, 2));
    EXPECT_TRUE(HasFrame(expanded, {162, 32, 31, 30}, kSelection, 2));
    EXPECT_TRUE(AllColour(expanded, {113, 93, 29, 26}, kBody));  // page 1's control: no frame
}

TEST_F(Panes, TheLEDFrameShowsWhileHoveredAndNothingIsDragged) {
    CExpandPane pane("Pane", {20, 10}, 50, &m_owner, {10, 5}, 0);
    pane.OnMouseMove({31, 16});
    ASSERT_TRUE(pane.IsLEDHovered());
    const wxImage hovered = Drawn(pane, false, 200, 100);
    EXPECT_TRUE(HasFrame(hovered, {30, 15, 34, 14}, kHover, 2));
    EXPECT_TRUE(UnchangedOutside(hovered, Blank(200, 100), {{30, 15, 34, 14}}));
    m_owner.m_hasDraggedControls = true;
    EXPECT_TRUE(SameRegion(Drawn(pane, false, 200, 100), Blank(200, 100), {0, 0, 200, 100}));
}

TEST_F(Panes, MovesHoverTheButtonsOfTheShownPages) {
    CExpandPane pane("Pane", {100, 50}, 60, &m_owner, {2, 2}, 0);
    pane.AddPage(Page({Button(1, {40, 20})}));  // face at (142, 72, 31, 30)
    pane.AddPage(Page({Button(2, {40, 20})}));  // 60 lower while expanded
    const std::string description =
        m_template.GetControlState(1)->GetDescription().GetText().ToStdString();

    EXPECT_TRUE(pane.OnMouseMove({150, 80}));
    EXPECT_EQ(m_owner.m_dropTargets, (std::vector<int>{1}));
    ASSERT_EQ(m_owner.m_hoverTarget.GetCount(), 1);
    EXPECT_EQ(m_owner.m_hoverTarget.GetControl(0)->GetID(), 1);
    EXPECT_EQ(m_host.StatusText(), "Ctl 1");
    EXPECT_EQ(m_host.m_toolTipCalls, (std::vector<std::string>{"clear", "set: " + description}));
    EXPECT_EQ(m_host.m_refreshRequests, 1);
    // Still on the same control: a hit, but no new tooltip or status text.
    EXPECT_TRUE(pane.OnMouseMove({151, 80}));
    EXPECT_EQ(m_owner.m_dropTargets, (std::vector<int>{1, 1}));
    EXPECT_EQ(m_host.m_toolTipCalls.size(), 2u);
    EXPECT_EQ(m_host.m_statusTexts.size(), 1u);
    // Off the control: one change, then nothing.
    EXPECT_TRUE(pane.OnMouseMove({120, 90}));
    EXPECT_FALSE(pane.OnMouseMove({121, 90}));
    EXPECT_EQ(m_host.m_refreshRequests, 3);
    // The LED.
    EXPECT_TRUE(pane.OnMouseMove({103, 53}));
    EXPECT_EQ(m_host.StatusText(), "Expand pane");
    EXPECT_FALSE(pane.OnMouseMove({104, 53}));

    pane.Expand();
    EXPECT_TRUE(pane.OnMouseMove({121, 91}));  // leaving the LED
    EXPECT_TRUE(pane.OnMouseMove({150, 140}));
    EXPECT_EQ(m_owner.m_dropTargets.back(), 2);
    EXPECT_EQ(pane.GetPage(1)->GetHoveredID(), 2);
    EXPECT_TRUE(pane.OnMouseMove({120, 90}));  // leaving page 1's control
    // Over the body between controls: a hit, and no control's tooltip stays...
    m_host.m_toolTipCalls.clear();
    EXPECT_TRUE(pane.OnMouseMove({121, 90}));
    EXPECT_EQ(m_host.m_toolTipCalls, (std::vector<std::string>{"clear"}));
    // ...except over the settings panel.
    m_host.m_settingsPanelShown = true;
    m_host.m_settingsPanelRect = wxRect(110, 80, 50, 50);
    m_host.m_toolTipCalls.clear();
    EXPECT_TRUE(pane.OnMouseMove({122, 90}));
    EXPECT_TRUE(m_host.m_toolTipCalls.empty());
    // Outside the pane: nothing.
    const int refreshes = m_host.m_refreshRequests;
    EXPECT_FALSE(pane.OnMouseMove({400, 400}));
    EXPECT_EQ(m_host.m_refreshRequests, refreshes);
}

TEST_F(Panes, SelectingAControlOfAHiddenPageBringsItForward) {
    CExpandPane pane("Pane", {0, 0}, 50, &m_owner, {130, 100}, 0);
    for (int id = 10; id <= 13; ++id) pane.AddPage(Page({Button(id, {10, 10})}));
    pane.SetFixedPage(Page({Button(20, {60, 10})}));
    auto selected = [&] { return m_owner.SelectedIDs(); };

    EXPECT_TRUE(pane.SelectControl(13, true));
    EXPECT_TRUE(pane.IsExpanded());
    EXPECT_EQ(pane.GetCurrentPage(), 3);
    EXPECT_EQ(pane.GetFrontPage(), 3);
    EXPECT_EQ(selected(), (std::vector<int>{13}));
    EXPECT_EQ(m_host.StatusText(), "Ctl 13");
    EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"expanding"}));
    pane.Collapse();
    EXPECT_TRUE(pane.SelectControl(11, true));
    EXPECT_EQ(pane.GetCurrentPage(), 1);
    pane.Collapse();

    struct Case {
        const char* name;
        int id;
        bool select;
        bool result;
        std::vector<int> selection;
    };
    // The pane stays collapsed on page 1 throughout.
    const Case kCases[] = {
        {"deselecting a control of a hidden page only removes it", 13, false, true, {11}},
        {"the fixed page's control", 20, true, true, {11, 20}},
        {"a control the pane does not have", 99, true, false, {11, 20}},
        {"deselecting on the current page", 11, false, true, {20}},
        {"selecting on the current page", 11, true, true, {20, 11}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pane.SelectControl(c.id, c.select), c.result);
        EXPECT_FALSE(pane.IsExpanded());
        EXPECT_EQ(pane.GetCurrentPage(), 1);
        EXPECT_EQ(selected(), c.selection);
    }
    pane.SelectAll(false);
    EXPECT_TRUE(m_owner.m_selection.IsEmpty());
    pane.SelectAll(true);
    EXPECT_EQ(selected(), (std::vector<int>{20, 10, 11, 12, 13}));
}

// The layout of the nesting tests: pane A on the panel, its page 1 holding sub-pane B, whose
// page 0 holds sub-pane C; A's fixed page holds only sub-pane D, which reports to the panel view
// itself.
class NestedPanes : public Panes {
protected:
    void SetUp() override {
        Panes::SetUp();
        m_a = std::make_unique<CExpandPane>("Pane", wxPoint(100, 20), 100, &m_owner,
                                            wxPoint(130, 100), 0);
        m_b = new CExpandPane("SubPane", {30, 40}, 50, m_a.get(), {40, 25}, 0);
        m_c = new CExpandPane("SubPane", {5, 5}, 30, m_b, {2, 2}, 0);
        m_d = new CExpandPane("SubPane", {10, 60}, 50, &m_owner, {40, 2}, 0);
        m_c->AddPage(Page({Button(30, {20, 0}, eKindButton)}));
        m_b->AddPage(Page({}, {-1, -1}, {-1, -1}, false, m_c));
        m_b->AddPage(Page({Button(2, {10, 10}, eKindButton)}));
        m_d->AddPage(Page({Button(40, {5, 5}, eKindButton)}));
        m_a->AddPage(Page({Button(1, {120, 10})}));
        m_a->AddPage(Page({}, {-1, -1}, {-1, -1}, false, m_b));
        m_a->SetFixedPage(Page({}, {-1, -1}, {-1, -1}, false, m_d));
        m_owner.m_panes = {m_a.get()};
    }

    std::unique_ptr<CExpandPane> m_a;
    CExpandPane* m_b = nullptr;
    CExpandPane* m_c = nullptr;
    CExpandPane* m_d = nullptr;
};

TEST_F(NestedPanes, FindsAndSelectsControlsThreeLevelsDown) {
    EXPECT_EQ(m_a->FindButton(30), m_c->FindButton(30));
    ASSERT_NE(m_a->FindButton(30), nullptr);
    EXPECT_EQ(m_a->FindButton(2)->GetID(), 2);
    EXPECT_EQ(m_a->FindButton(40)->GetID(), 40);
    EXPECT_EQ(&m_b->GetPaneContext(), &m_owner);
    EXPECT_EQ(&m_c->GetPaneContext(), &m_owner);
    // D on A's fixed page: button face (7, 7, 33, 14), centre (23, 14), in D at (10, 60), in A
    // at (100, 20).
    EXPECT_EQ(m_a->GetControlCentre(40), wxPoint(133, 94));
    // C's control is on A's hidden page 1.
    EXPECT_EQ(m_a->GetControlCentre(30), wxPoint(0, 0));

    EXPECT_TRUE(m_a->SelectControl(30, true));
    EXPECT_TRUE(m_a->IsExpanded());
    EXPECT_EQ(m_a->GetCurrentPage(), 1);
    EXPECT_FALSE(m_b->IsExpanded());  // C is on B's current page
    EXPECT_FALSE(m_c->IsExpanded());
    EXPECT_EQ(m_owner.SelectedIDs(), (std::vector<int>{30}));
    // Face (22, 2, 33, 14) of C's page, centre (38, 9); C at (5, 5) in B; B at (30, 40) in A's
    // page 1, 100 lower; A at (100, 20).
    EXPECT_EQ(m_a->GetControlCentre(30), wxPoint(173, 174));
    EXPECT_EQ(m_a->GetExpandedRect().pane, m_a.get());
}

TEST_F(NestedPanes, ExpandingTheDeepestPaneCollapsesOnlyItsSiblings) {
    m_a->SelectControl(30, true);
    ASSERT_TRUE(m_a->IsExpanded());
    m_owner.m_calls.clear();
    // C's LED: (2, 2) in C, (5, 5) in B, (30, 40) in A's page 1, 100 lower, A at (100, 20).
    EXPECT_TRUE(m_a->OnMouseButton({138, 168}, false, false, false, false));
    EXPECT_FALSE(m_c->IsExpanded());
    EXPECT_TRUE(m_a->OnMouseButton({138, 168}, false, false, false, true));
    EXPECT_TRUE(m_c->IsExpanded());
    EXPECT_FALSE(m_b->IsExpanded());
    EXPECT_TRUE(m_a->IsExpanded());  // an expanded owner does not tell the view
    EXPECT_EQ(m_owner.Count("expanding"), 0);
    EXPECT_EQ(m_a->GetCurrentPage(), 1);
    EXPECT_EQ(m_b->GetFrontPage(), 0);
    // C's own rectangle moved by (9, 9), in B's, then A's, then the panel's coordinates.
    const SExpandedRect covered = m_a->GetExpandedRect();
    EXPECT_EQ(covered.pane, m_c);
    EXPECT_EQ(covered.rect, (SPanelRect{144, 174, 60, 40}));

    // D reports to the view, which collapses every pane before D expands.
    m_owner.m_calls.clear();
    // D's LED: (40, 2) in D at (10, 60) in A at (100, 20).
    EXPECT_TRUE(m_a->OnMouseButton({151, 83}, false, false, false, true));
    EXPECT_TRUE(m_d->IsExpanded());
    EXPECT_FALSE(m_a->IsExpanded());
    EXPECT_FALSE(m_c->IsExpanded());
    EXPECT_EQ(m_owner.Count("expanding"), 1);
    const SExpandedRect byD = m_a->GetExpandedRect();
    EXPECT_EQ(byD.pane, m_d);
    EXPECT_EQ(byD.rect, (SPanelRect{119, 89, 60, 40}));
}

TEST_F(NestedPanes, ASubPaneOfACollapsedPaneTellsTheViewAndCollapsesTheOthers) {
    // Control 2 is on B's page 1, on A's page 1: B steps to its page 1 and expands, then A
    // expands, and the view, collapsing every pane first, collapses B again: the control shows
    // on B's current page.
    EXPECT_TRUE(m_a->SelectControl(2, true));
    EXPECT_TRUE(m_a->IsExpanded());
    EXPECT_EQ(m_a->GetCurrentPage(), 1);
    EXPECT_EQ(m_b->GetCurrentPage(), 1);
    EXPECT_FALSE(m_b->IsExpanded());
    EXPECT_EQ(m_owner.Count("expanding"), 2);
    // B expanding on A's page while A is collapsed: the view hears of it and collapses A.
    m_a->Collapse();
    m_owner.m_calls.clear();
    m_b->Expand();
    EXPECT_EQ(m_owner.Count("expanding"), 1);
    EXPECT_TRUE(m_b->IsExpanded());
    EXPECT_FALSE(m_a->IsExpanded());
    const SExpandedRect covered = m_a->GetExpandedRect();
    EXPECT_EQ(covered.pane, m_b);
    EXPECT_EQ(covered.rect, (SPanelRect{139, 69, 60, 40}));
}

TEST_F(Panes, TheFrontPageIsDrawnLast) {
    // Page 0's expanded sub-pane covers where page 1's control sits (the pages are only 20 apart),
    // so drawn last it hides that control's label and selection frame.
    CExpandPane pane("Pane", {0, 0}, 20, &m_owner, {130, 100}, 0);
    auto* sub = new CExpandPane("SubPane", {10, 20}, 50, &pane, {2, 2}, 0);
    pane.AddPage(Page({}, kNoPanePoint, kNoPanePoint, false, sub));
    pane.AddPage(Page({Button(5, {20, 0})}));
    pane.Expand();
    sub->Expand();
    EXPECT_TRUE(pane.SelectControl(5, true));
    EXPECT_EQ(pane.GetCurrentPage(), 1);
    EXPECT_EQ(pane.GetFrontPage(), 0);
    const wxImage pixels = Drawn(pane, false, 200, 160);
    EXPECT_TRUE(AllColour(pixels, {10, 20, 60, 40}, kSubBody));
}

TEST(PaneNavigation, DirectionsAndDistances) {
    struct Case {
        const char* name;
        wxPoint to;
        int direction;
        bool strict;
        bool result;
    };
    // From (100, 100).
    const Case kCases[] = {
        {"up", {100, 90}, eNavigateUp, true, true},
        {"up, further across than up", {120, 90}, eNavigateUp, true, false},
        {"up, not strict", {120, 90}, eNavigateUp, false, true},
        {"up, level", {100, 100}, eNavigateUp, false, false},
        {"down", {101, 110}, eNavigateDown, true, true},
        {"down, diagonal is not strict", {110, 110}, eNavigateDown, true, false},
        {"left", {90, 101}, eNavigateLeft, true, true},
        {"left, diagonal", {90, 90}, eNavigateLeft, true, false},
        {"right", {110, 99}, eNavigateRight, true, true},
        {"right, behind", {90, 99}, eNavigateRight, false, false},
        {"no direction 4", {100, 200}, 4, false, false},
        {"no direction -1", {100, 0}, -1, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsInDirection({100, 100}, c.to, c.direction, c.strict), c.result);
    }
    EXPECT_EQ(SquaredDistance({1, 2}, {4, 6}), 25);
    EXPECT_EQ(SquaredDistance({-1000000, 0}, {1000000, 0}), 4000000000000LL);
}

TEST_F(Panes, NearestControlsAmongTheShownPages) {
    CExpandPane pane("Pane", {100, 100}, 100, &m_owner, {130, 100}, 0);
    // Buttons of kind 3 at (x, y): face (x + 2, y + 2, 33, 14), centre (x + 18, y + 9).
    pane.SetFixedPage(Page({Button(1, {0, 0}, eKindButton)}));  // (118, 109)
    pane.AddPage(Page({Button(2, {0, 40}, eKindButton), Button(3, {60, 40}, eKindButton)}));
    pane.AddPage(Page({Button(4, {0, 80}, eKindButton)}));  // (118, 189), 100 lower expanded
    struct Case {
        const char* name;
        int from;
        int direction;
        bool strict;
        int nearest;
    };
    const Case kCases[] = {
        {"down from the fixed page", 1, eNavigateDown, true, 2},
        {"down, not strict: the nearer", 1, eNavigateDown, false, 2},
        {"right on the page", 2, eNavigateRight, true, 3},
        {"up to the fixed page", 2, eNavigateUp, true, 1},
        {"left: the page's control is nearer than the fixed page's", 3, eNavigateLeft, false, 2},
        {"down: the hidden page is not offered", 2, eNavigateDown, true, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxPoint from = pane.GetControlCentre(c.from);
        EXPECT_EQ(pane.FindNearestControl(c.from, from, c.direction, c.strict), c.nearest);
    }
    EXPECT_EQ(pane.GetControlCentre(1), wxPoint(118, 109));
    EXPECT_EQ(pane.GetControlCentre(3), wxPoint(178, 149));
    EXPECT_EQ(pane.GetControlCentre(4), wxPoint(0, 0));
    pane.Expand();
    EXPECT_EQ(pane.GetControlCentre(4), wxPoint(118, 289));
    EXPECT_EQ(pane.GetControlCentre(3), wxPoint(178, 149));
    EXPECT_EQ(pane.FindNearestControl(2, {118, 149}, eNavigateDown, true), 4);
}

TEST_F(Panes, ScreenshotOfAPaneExpandedWithASubPaneExpandedInside) {
    // A sub-pane with room for two pages of buttons, and its picture for inside an expanded
    // owner.
    m_resources.WriteTwoColourPNG("RoomySubPane", 79, 69, kSubShadow, kSubBody, {0, 0, 70, 60});
    m_resources.WriteTwoColourPNG("RoomySubPaneExpanded", 79, 69, kSubShadow, kSubExpanded,
                                  {0, 0, 70, 60});
    CExpandPane pane("Pane", {10, 10}, 62, &m_owner, {120, 100}, 0);
    auto* sub = new CExpandPane("RoomySubPane", {94, 4}, 28, &pane, {26, 2}, 0, {-1, -1},
                                "RoomySubPaneExpanded");
    sub->AddPage(Page({Button(20, {4, 2}, eKindButton)}, {54, 4}, {-1, -1}, true));
    sub->AddPage(Page({Button(21, {4, 2}, eKindButton)}, {54, 10}));
    pane.AddPage(Page({Button(10, {4, 2}), Button(11, {50, 2})}, {150, 90}, {-1, -1}, false, sub));
    pane.AddPage(Page({Button(12, {4, 2}), Button(13, {50, 2})}, {150, 96}));
    m_owner.m_panes = {&pane};
    pane.OnLEDClick();
    // The sub-pane's LED through the pane, as a click of the panel view reaches it.
    const wxPoint subLED(10 + 94 + 26 + 1, 10 + 4 + 2 + 1);
    EXPECT_TRUE(pane.OnMouseButton(subLED, false, false, false, false));
    EXPECT_TRUE(pane.OnMouseButton(subLED, false, false, false, true));
    ASSERT_TRUE(pane.IsExpanded());
    ASSERT_TRUE(sub->IsExpanded());
    EXPECT_EQ(pane.GetFrontPage(), 0);
    m_owner.m_selection.Add(pane.FindButton(21)->GetControl());
    // Over control 13: the first move only tells the sub-pane its LED is left.
    EXPECT_TRUE(pane.OnMouseMove({10 + 50 + 10, 10 + 62 + 10}));
    EXPECT_TRUE(m_owner.m_dropTargets.empty());
    EXPECT_TRUE(pane.OnMouseMove({10 + 50 + 10, 10 + 62 + 10}));
    ASSERT_EQ(m_owner.m_dropTargets, (std::vector<int>{13}));

    CPixelCanvas canvas(200, 160, kPanel);
    pane.Draw(canvas.Layer(), true, false, {0, 0});
    pane.Draw(canvas.Layer(), false, false, {0, 0});
    const wxImage pixels = canvas.Pixels();
    EXPECT_EQ(PixelColour(pixels, 11, 128), kBody);         // the pane's body
    EXPECT_EQ(PixelColour(pixels, 175, 100), kShadow);      // its margin
    EXPECT_EQ(PixelColour(pixels, 105, 15), kSubExpanded);  // the sub-pane's body
    EXPECT_EQ(PixelColour(pixels, 178, 40), kSubShadow);    // its margin
    EXPECT_TRUE(AllColour(pixels, {158, 18, kLED.x, kLED.y}, kLEDOn2));
    EXPECT_TRUE(AllColour(pixels, {158, 24, kLED.x, kLED.y}, kLEDBleed));
    EXPECT_TRUE(AllColour(pixels, {160, 100, kLED.x, kLED.y}, kLEDOn));
    EXPECT_TRUE(HasFrame(pixels, {62, 76, 31, 30}, kHover, 2));
    EXPECT_TRUE(HasFrame(pixels, {110, 46, 33, 14}, kSelection, 2));
    // Control 21's label on the sub-pane's second page, on its body.
    EXPECT_TRUE(ShowsLCDText(pixels, SolidPicture(200, 160, kSubExpanded), "CTL 21",
                             {10 + 94 + 7 - 3, 10 + 4 + 28 + 21}, kBlack));
    const wxString path = canvas.SaveArtefact("panel", "pane-expanded-with-sub-pane", 4);
    EXPECT_FALSE(path.empty());
}

}  // namespace
