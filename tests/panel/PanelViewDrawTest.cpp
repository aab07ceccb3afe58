// The panel view's picture, drawn through its real Draw into a pixel canvas: the hover and
// selection frames, the drop target, the zone table and the zones text, the rubber band, and an
// expanded pane that nothing of the panel shows through. The screenshots it saves are for the
// developer to look at (<build>/test-artefacts/panel-view/).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelCanvas.h"
#include "TestApp.h"
#include "TestPanelView.h"
#include "panel/controls/ControlButton.h"
#include "panel/draw/LCDFont.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "panel/panes/ExpandPane.h"
#include "templates/model/KeyboardZone.h"

namespace {

using V = CTestPanelView;

const wxColour kHover(238, 238, 238);
const wxColour kSelected(213, 23, 143);
const wxColour kBand(68, 68, 68);
constexpr int kW = CTestPanelPictures::kWidth;
constexpr int kH = CTestPanelPictures::kHeight;
const char kArea[] = "panel-view";

wxImage Drawn(CPanelView& view) {
    CPixelCanvas canvas(kW, kH, *wxWHITE);
    view.Draw(canvas.DC());
    return canvas.Pixels();
}

wxRect Rect(const SPanelRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

wxRect ButtonRect(CTestPanelView& view, int id) {
    CControlButton* button = view.FindButton(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    return button ? Rect(button->GetRect()) : wxRect();
}

wxRect Moved(wxRect r, const wxPoint& by) {
    r.Offset(by);
    return r;
}

wxPoint OnBar() { return V::KeyboardAt() + wxPoint(190, 5); }

bool InShape(const std::vector<SPanelRect>& shape, int x, int y) {
    for (const SPanelRect& r : shape) {
        if (r.Contains(x, y)) return true;
    }
    return false;
}

// The two pictures agree on every pixel of the area that lies inside (or outside) the shape.
::testing::AssertionResult SameInShape(const wxImage& a, const wxImage& b, const wxRect& area,
                                       const std::vector<SPanelRect>& shape, bool inside) {
    int compared = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            if (InShape(shape, x, y) != inside) continue;
            ++compared;
            if (PixelColour(a, x, y) != PixelColour(b, x, y))
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << ColourText(PixelColour(a, x, y))
                       << ", expected " << ColourText(PixelColour(b, x, y));
        }
    }
    if (compared == 0) return ::testing::AssertionFailure() << "no pixel compared";
    return ::testing::AssertionSuccess();
}

// The picture appears unchanged with its top left at the point.
::testing::AssertionResult ShowsPicture(const wxImage& pixels, const wxImage& picture,
                                        const wxPoint& at) {
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const wxColour want(picture.GetRed(x, y), picture.GetGreen(x, y),
                                picture.GetBlue(x, y));
            if (PixelColour(pixels, at.x + x, at.y + y) != want)
                return ::testing::AssertionFailure()
                       << "picture pixel (" << x << ", " << y << ") is "
                       << ColourText(PixelColour(pixels, at.x + x, at.y + y)) << ", expected "
                       << ColourText(want);
        }
    }
    return ::testing::AssertionSuccess();
}

class PanelDrawing : public ::testing::Test {
protected:
    CTestPanelView& View() { return m_panel.View(); }
    CGestureDriver& Driver() { return m_panel.Driver(); }
    CTestPanel m_panel;
};

TEST_F(PanelDrawing, HoverAndSelectionFramesAroundTheirControls) {
    const wxImage plain = Drawn(View());
    m_panel.Select({V::kCutoff});
    Driver().Move(View().At(V::kResonance));
    const wxImage pixels = Drawn(View());
    SaveTestArtefact(pixels, kArea, "selected-and-hovered", 2);
    const wxRect cutoff = ButtonRect(View(), V::kCutoff);
    const wxRect reso = ButtonRect(View(), V::kResonance);
    EXPECT_TRUE(HasFrame(pixels, cutoff, kSelected, 2));
    EXPECT_TRUE(HasFrame(pixels, reso, kHover, 2));
    // Nothing else changed.
    EXPECT_TRUE(UnchangedOutside(pixels, plain, {cutoff, reso}));

    // Hovered and selected at once: the selection frame is drawn last.
    Driver().Move(View().At(V::kCutoff));
    const wxImage both = Drawn(View());
    EXPECT_TRUE(HasFrame(both, cutoff, kSelected, 2));
    EXPECT_TRUE(UnchangedOutside(both, plain, {cutoff}));

    // A pane's control under the pointer and selected, the same way.
    m_panel.Select({V::kPage1B});
    Driver().Move(View().At(V::kPage1A));
    const wxImage pane = Drawn(View());
    // Pane buttons have their rectangles in the pane.
    EXPECT_TRUE(HasFrame(pane, Moved(ButtonRect(View(), V::kPage1A), V::PaneOrigin()), kHover, 2));
    EXPECT_TRUE(
        HasFrame(pane, Moved(ButtonRect(View(), V::kPage1B), V::PaneOrigin()), kSelected, 2));
}

TEST_F(PanelDrawing, TheDropTargetIsFramedOnlyWhileItIsValid) {
    const wxImage plain = Drawn(View());
    m_panel.Select({V::kCutoff});
    Driver().Press(View().At(V::kCutoff));
    Driver().Move(View().At(V::kResonance));
    const wxImage valid = Drawn(View());
    EXPECT_TRUE(HasFrame(valid, ButtonRect(View(), V::kResonance), kHover, 2));

    Driver().Move(View().At(V::kPlay));
    ASSERT_EQ(m_panel.m_host.Cursor(), ePanelCursorNoEntry);
    const wxImage invalid = Drawn(View());
    SaveTestArtefact(invalid, kArea, "drag-over-invalid-target", 2);
    const wxRect cutoff = ButtonRect(View(), V::kCutoff);
    // Only the dragged control's selection frame: the target is not framed.
    EXPECT_TRUE(HasFrame(invalid, cutoff, kSelected, 2));
    EXPECT_TRUE(UnchangedOutside(invalid, plain, {cutoff}));
    Driver().Release(View().At(V::kPlay));
    EXPECT_FALSE(m_panel.m_template.CanUndo());
}

// The zone table's rows with their texts at their columns, from the zones the keyboard holds.
struct SZoneRow {
    int index;
    std::string ports;
    std::string bottom;
    std::string top;
};

wxImage ExpectedTable(const wxImage& before, const std::vector<SZoneRow>& rows) {
    CPixelCanvas expected(before);
    const wxPoint origin = V::ZoneTable();
    for (const SZoneRow& row : rows) {
        const int y = origin.y + 15 * row.index;
        DrawLCDText(expected.Layer(), wxString::Format("ZONE %d:", row.index + 1),
                    wxPoint(origin.x, y), 1, g_LCDFontColour);
        DrawLCDText(expected.Layer(), row.ports, wxPoint(origin.x + 50, y), 1, g_LCDFontColour);
        DrawLCDText(expected.Layer(), row.bottom, wxPoint(origin.x + 80, y), 1, g_LCDFontColour);
        DrawLCDText(expected.Layer(), row.top, wxPoint(origin.x + 110, y), 1, g_LCDFontColour);
    }
    return expected.Pixels();
}

// Around the whole table, with room for the texts and a margin.
wxRect TableArea() { return wxRect(V::ZoneTable() - wxPoint(3, 3), wxSize(150, 70)); }

TEST(PanelZoneTable, RowsPortsAndNotesAtTheirColumns) {
    struct Case {
        const char* name;
        bool secondUSB;
        std::vector<SZoneRow> rows;
    };
    const Case kCases[] = {
        {"two USB ports",
         true,
         {{0, "AB12", "C-2", "B-2"},
          {1, "-B-2", "C-1", "Bb-1"},
          {2, "A---", "C0", "F1"},
          {3, "----", "F#1", "B2"}}},
        {"one USB port",
         false,
         {{0, "U12", "C-2", "B-2"},
          {1, "--2", "C-1", "Bb-1"},
          {2, "U--", "C0", "F1"},
          {3, "---", "F#1", "B2"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestApp::Get().Answers().hasSecondUSBPort = c.secondUSB;
        CTestPanel panel;
        CHarmakTemplate& t = panel.m_template;
        t.SetZonesEnabled(false);
        panel.Show(t);
        const wxImage before = Drawn(panel.View());  // zones off: no table
        struct SZone {
            int bottom, top;
            bool usb, usb2, midi1, midi2;
        };
        // Within the fixture keyboard's five octaves (notes 0 to 59).
        const SZone kZones[] = {{0, 11, true, true, true, true},
                                {12, 22, false, true, false, true},
                                {24, 41, true, false, false, false},
                                {42, 59, false, false, false, false}};
        for (int i = 0; i < 4; ++i) {
            CKeyboardZone* zone = t.GetKeyboardZone(i);
            zone->AssignNotes(kZones[i].bottom, kZones[i].top);
            zone->m_usbPort = kZones[i].usb;
            zone->m_usbPort2 = kZones[i].usb2;
            zone->m_midiPort1 = kZones[i].midi1;
            zone->m_midiPort2 = kZones[i].midi2;
        }
        t.SetZonesEnabled(true);
        panel.Show(t);
        const wxImage pixels = Drawn(panel.View());
        EXPECT_TRUE(SameRegion(pixels, ExpectedTable(before, c.rows), TableArea()));
        if (c.secondUSB) SaveTestArtefact(pixels, kArea, "zone-table", 2);

        // A zone the keyboard does not hold has no row.
        panel.View().GetKeyboard()->SetZone(nullptr, 2);
        std::vector<SZoneRow> without = c.rows;
        without.erase(without.begin() + 2);
        const wxImage held = Drawn(panel.View());
        EXPECT_TRUE(SameRegion(held, ExpectedTable(before, without), TableArea()));
        // Nor a bar: its rows over the keyboard are the keyboard's own, while bar 3's are not.
        const int marker = panel.View().GetKeyboard()->GetMarkerHeight();
        ASSERT_GT(marker, 0);
        auto barRows = [&](int index) {
            return wxRect(0, V::KeyboardAt().y + ZoneBarTop(index, marker), kW, marker);
        };
        EXPECT_TRUE(SameRegion(held, before, barRows(2)));
        EXPECT_FALSE(SameRegion(held, before, barRows(3)));
        CTestApp::Get().ResetAnswers();
    }
}

TEST(PanelZoneTable, ADraggedBarShowsItsWorkingCopy) {
    CTestPanel panel;
    CHarmakTemplate& t = panel.m_template;
    t.SetZonesEnabled(false);
    panel.Show(t);
    const wxImage before = Drawn(panel.View());
    t.GetKeyboardZone(0)->AssignNotes(24, 47);
    t.SetZonesEnabled(true);
    panel.Show(t);
    panel.Driver().Press(OnBar());
    panel.Driver().Move(OnBar() + wxPoint(60, 0));
    const CKeyboardZone* copy = panel.View().GetKeyboard()->GetZone(0);
    ASSERT_TRUE(panel.View().GetKeyboard()->IsDragging());
    ASSERT_NE(copy, t.GetKeyboardZone(0));
    ASSERT_NE(copy->GetBottomNote(), 24);
    const wxImage pixels = Drawn(panel.View());
    const wxPoint row = V::ZoneTable();
    EXPECT_TRUE(ShowsLCDText(pixels, before, GetNoteName(copy->GetBottomNote()),
                             row + wxPoint(80, 0), g_LCDFontColour, 0));
    EXPECT_TRUE(ShowsLCDText(pixels, before, GetNoteName(copy->GetTopNote()), row + wxPoint(110, 0),
                             g_LCDFontColour, 0));
    panel.Driver().Release(OnBar() + wxPoint(60, 0));
}

TEST(PanelZoneTable, OnWithBarsOrOffWithout) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        CTestPanel panel({true, true, false});
        CHarmakTemplate& t = panel.m_template;
        // The text's place before any is drawn: the scene of a view without zones.
        CTestApp::Get().Answers().hasKeyboardZones = false;
        CTestPanelView bare;
        bare.SetTemplate(&t);
        const wxImage before = Drawn(bare);
        CTestApp::Get().ResetAnswers();
        for (int i = 0; i < 4; ++i) t.GetKeyboardZone(i)->AssignNotes(24 + 12 * i, 30 + 12 * i);
        t.SetZonesEnabled(enabled);
        panel.Show(t);
        const wxImage pixels = Drawn(panel.View());
        if (enabled) {
            EXPECT_TRUE(ShowsLCDText(pixels, before, "ON", V::ZonesText(), g_LCDFontColour));
        } else {
            EXPECT_TRUE(ShowsLCDText(pixels, before, "OFF", V::ZonesText() - wxPoint(3, 0),
                                     g_LCDFontColour));
        }
        // The keyboard picture is untouched exactly when no bars are drawn.
        const wxImage keyboard = panel.View().GetKeyboard()->GetKeyboardImage().ConvertToImage();
        ASSERT_TRUE(keyboard.IsOk());
        EXPECT_EQ(bool(ShowsPicture(pixels, keyboard, V::KeyboardAt())), !enabled);
    }
}

TEST_F(PanelDrawing, TheRubberBandIsDottedOnItsEdgesOnly) {
    const wxImage plain = Drawn(View());
    const wxPoint from(380, 240);
    const wxPoint to(460, 290);
    Driver().Press(from);
    Driver().Move(to);
    ASSERT_TRUE(View().IsRubberBandActive());
    const wxRect band = View().GetRubberBandRect();
    ASSERT_EQ(band, wxRect(380, 240, 80, 50));
    const wxImage pixels = Drawn(View());
    SaveTestArtefact(pixels, kArea, "rubber-band", 2);
    const wxColour background = PixelColour(plain, from.x, from.y);
    const std::vector<wxRect> edges = {
        {band.x, band.y, band.width, 1},
        {band.x, band.GetBottom(), band.width, 1},
        {band.x, band.y, 1, band.height},
        {band.GetRight(), band.y, 1, band.height},
    };
    for (const wxRect& edge : edges) {
        EXPECT_TRUE(OnlyColours(pixels, edge, {kBand, background}));
        int ink = 0;
        for (int y = edge.GetTop(); y <= edge.GetBottom(); ++y)
            for (int x = edge.GetLeft(); x <= edge.GetRight(); ++x)
                if (PixelColour(pixels, x, y) == kBand) ++ink;
        const int length = edge.width * edge.height;
        // Dotted: ink and gaps along every edge.
        EXPECT_GT(ink, length / 4) << "edge at " << edge.x << ", " << edge.y;
        EXPECT_LT(ink, length * 3 / 4) << "edge at " << edge.x << ", " << edge.y;
    }
    EXPECT_TRUE(UnchangedOutside(pixels, plain, edges));
    Driver().Release(to);
    EXPECT_TRUE(SameRegion(Drawn(View()), plain, wxRect(0, 0, kW, kH)));

    // A band over the top row's first two controls, for the eye.
    Driver().Press({10, 10});
    Driver().Move({100, 45});
    EXPECT_EQ(m_panel.Selected(), (std::vector<int>{V::kCutoff, V::kResonance}));
    SaveTestArtefact(Drawn(View()), kArea, "rubber-band-selecting", 2);
    Driver().Release({100, 45});
}

TEST(PanelExpandedPane, NothingOfThePanelShowsThroughAnExpandedPane) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    const wxImage collapsed = Drawn(view);
    view.Pane()->Expand();
    const std::vector<SPanelRect> shape = view.GetExpandedShape();
    ASSERT_FALSE(shape.empty());
    const wxImage expanded = Drawn(view);
    SaveTestArtefact(expanded, kArea, "expanded-pane", 2);

    // The same scene without the two buttons the pane covers.
    CTestPanel without;
    without.View().m_leftOut = {V::kEnvelope, V::kRelease};
    without.Show(without.m_template);
    without.View().Pane()->Expand();
    const wxImage reference = Drawn(without.View());
    EXPECT_TRUE(SameInShape(expanded, reference, wxRect(0, 0, kW, kH), shape, true));

    // Outside the shape the labels are what they were with the pane collapsed: Release's right
    // end beyond the shadow, and Notch in the notch.
    for (int id : {V::kRelease, V::kNotched}) {
        SCOPED_TRACE(id);
        const wxRect around = ButtonRect(view, id).Inflate(8);
        EXPECT_TRUE(SameInShape(expanded, collapsed, around, shape, false));
        // And they are there at all: Release's visible part differs from the scene without it.
        if (id == V::kRelease) {
            EXPECT_FALSE(SameInShape(expanded, reference, around, shape, false));
        }
    }
}

TEST(PanelExpandedPane, ASelectedAndHoveredControlUnderThePaneShowsNoFrame) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    panel.Select({V::kEnvelope});
    view.Pane()->Expand();
    const wxImage pixels = Drawn(view);
    CTestPanel without;
    without.View().m_leftOut = {V::kEnvelope};
    without.Show(without.m_template);
    without.View().Pane()->Expand();
    EXPECT_TRUE(SameInShape(pixels, Drawn(without.View()), wxRect(0, 0, kW, kH),
                            view.GetExpandedShape(), true));
}

}  // namespace
