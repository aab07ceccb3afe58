// The shared geometry, pinned at compile time to the worked examples, and the rectangles of
// every kind at run time.

#include <gtest/gtest.h>

#include "panel/draw/PanelGeometry.h"

namespace {

constexpr int g = kLCDGlyphSize;

// A pot at (745, 111) reacts on (747, 113, 31, 30); its label sits at (745 + dx, 145 + dy).
static_assert(ControlFaceRect(0, 745, 111, g, g, 0) == SPanelRect{747, 113, 31, 30});
static_assert(ControlLabelPosition(0, 745, 111, 3, -2, g, g, 0) == SPanelPoint{748, 143});
// An axis of width 2 with a 6-pixel glyph sits at (x - 3, y - 3), 19 x 12, and is not shrunk.
static_assert(ControlFaceRect(6, 100, 50, g, g, 2) == SPanelRect{97, 47, 19, 12});
static_assert(ControlLabelPosition(6, 100, 50, 0, 0, g, g, 2) == SPanelPoint{97, 59});
// A default label with display name length 7 is 50 x 6; with label width 6 it is 56 x 6.
static_assert(LabelSize(LabelCharacters(-1, 7), g, g) == SPanelSize{50, 6});
static_assert(LabelSize(LabelCharacters(6, 7), g, g) == SPanelSize{56, 6});
// Short labels keep room for 7 cells.
static_assert(LabelSize(LabelCharacters(2, 7), g, g) == SPanelSize{44, 6});
// Without a font the label is 0 high.
static_assert(LabelSize(7, 0, 0).height == 0);
// Text offsets: 5 characters 0, 1 character 2 x (g + 1), 7 characters -(g + 1); a trailing
// point 2 more; a name-only label never moves its text.
static_assert(LabelTextOffset(5, g, false, false) == 0);
static_assert(LabelTextOffset(1, g, false, false) == 2 * (g + 1));
static_assert(LabelTextOffset(7, g, false, false) == -(g + 1));
static_assert(LabelTextOffset(4, g, false, false) == 3);   // 7 x 0.5 = 3.5, truncated
static_assert(LabelTextOffset(6, g, false, false) == -3);  // 7 x -0.5 = -3.5, toward zero
static_assert(LabelTextOffset(5, g, true, false) == 2);
static_assert(LabelTextOffset(0, g, true, false) == 17);  // an empty text has no point
static_assert(LabelTextOffset(7, g, true, true) == 0);
static_assert(LabelLinePitch(g) == 8);
// LEDs, panes (a 9-pixel margin at the right and bottom of the picture), zone bars (rows 2 to 40
// of the keyboard for 8-pixel markers; the fill 2 rows lower than the markers).
static_assert(kLEDSize == SPanelSize{34, 14});
static_assert(PaneRect(10, 20, 109, 59) == SPanelRect{10, 20, 100, 50});
static_assert(PaneRect(10, 20, 0, 0).IsEmpty());  // a missing picture
static_assert(PaneRect(10, 20, 5, 30) == SPanelRect{10, 20, 0, 21});
static_assert(ZoneBarTop(0, 8) == 2 && ZoneBarHitBottom(0, 8) == 10);
static_assert(ZoneBarTop(3, 8) == 32 && ZoneBarHitBottom(3, 8) == 40);
static_assert(ZoneBarFillRect(20, 60, 12, 8) == SPanelRect{20, 13, 40, 6});
static_assert(AnimatedButtonRGB(0) == kSelectionRGB);
static_assert(AnimatedButtonRGB(4) == SPanelRGB{253, 143, 183});

TEST(PanelGeometry, ControlRectanglesForEveryKind) {
    struct Case {
        const char* name;
        int kind;
        SPanelRect area;
        SPanelRect face;
    };
    // Placed at (100, 200); axis width 3 for the axis. The table's sizes shrink by (2, 2, -3,
    // -4); kinds outside the table give an empty rectangle that is not shrunk.
    const Case kCases[] = {
        {"kind -1 (none)", -1, {100, 200, 0, 0}, {100, 200, 0, 0}},
        {"pot", 0, {100, 200, 34, 34}, {102, 202, 31, 30}},
        {"encoder", 1, {100, 200, 34, 34}, {102, 202, 31, 30}},
        {"slider", 2, {100, 200, 36, 90}, {102, 202, 33, 86}},
        {"button", 3, {100, 200, 36, 18}, {102, 202, 33, 14}},
        {"pedal", 4, {100, 200, 34, 34}, {102, 202, 31, 30}},
        {"transport button", 5, {100, 200, 36, 34}, {102, 202, 33, 30}},
        {"axis", 6, {97, 197, 26, 12}, {97, 197, 26, 12}},
        {"kind 7", 7, {100, 200, 41, 27}, {102, 202, 38, 23}},
        {"kind 8", 8, {100, 200, 43, 44}, {102, 202, 40, 40}},
        {"kind 9", 9, {100, 200, 44, 90}, {102, 202, 41, 86}},
        {"kind 10", 10, {100, 200, 43, 42}, {102, 202, 40, 38}},
        {"kind 11 (none)", 11, {100, 200, 0, 0}, {100, 200, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SPanelRect area = ControlAreaRect(c.kind, 100, 200, g, g, 3);
        const SPanelRect face = ControlFaceRect(c.kind, 100, 200, g, g, 3);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
        EXPECT_EQ(face.x, c.face.x);
        EXPECT_EQ(face.y, c.face.y);
        EXPECT_EQ(face.width, c.face.width);
        EXPECT_EQ(face.height, c.face.height);
        EXPECT_GE(face.width, 0);
        EXPECT_GE(face.height, 0);
        // The label sits under the area, never under the shrunk face.
        const SPanelPoint label = ControlLabelPosition(c.kind, 100, 200, 0, 0, g, g, 3);
        EXPECT_EQ(label.x, c.area.x);
        EXPECT_EQ(label.y, c.area.y + c.area.height);
    }
}

TEST(PanelGeometry, FacesAreHitLeftAndTopInclusive) {
    const SPanelRect face = ControlFaceRect(0, 745, 111, g, g, 0);
    EXPECT_TRUE(face.Contains(747, 113));
    EXPECT_TRUE(face.Contains(777, 142));
    EXPECT_FALSE(face.Contains(778, 142));
    EXPECT_FALSE(face.Contains(777, 143));
    EXPECT_FALSE(face.Contains(746, 113));
    EXPECT_FALSE(ControlFaceRect(11, 745, 111, g, g, 0).Contains(745, 111));
}

}  // namespace
