// The keyboard picture's measures, on pictures the tests draw by the measuring rules, and on
// pictures that break them: every scan stops at the picture's edge or at a pixel of red 100.

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "panel/keyboard/KeyboardMeasure.h"

namespace {

// Checks MeasureKeyboard by round trip and by damage. Pictures drawn from known measures must give
// those measures back, while empty, uniform, cut or altered ones pin the partial values left where
// a scan stops, not just the ok flag. The boundary arithmetic needs no picture and is checked at
// compile time.
struct Measures {
    int c, k, d, pitch, blackHeight;
    bool ok;
};

// EXPECT, not ASSERT, so one run reports every wrong measure; the caller's SCOPED_TRACE names the
// case.
void ExpectMeasures(const SKeyboardMeasures& m, const Measures& e) {
    EXPECT_EQ(m.c, e.c);
    EXPECT_EQ(m.k, e.k);
    EXPECT_EQ(m.d, e.d);
    EXPECT_EQ(m.pitch, e.pitch);
    EXPECT_EQ(m.blackHeight, e.blackHeight);
    EXPECT_EQ(m.ok, e.ok);
}

TEST(KeyboardMeasure, PicturesDrawnFromTheirMeasures) {
    struct Case {
        const char* name;
        SKeyboardFixture keyboard;
    };
    const Case kCases[] = {
        {"the worked example: c 8, k 6, d 4, pitch 14", {8, 6, 4, 14, 60, 40}},
        {"the editor's picture: c 5, k 6, d 4, pitch 9", {5, 6, 4, 9, 80, 50}},
        {"another layout: c 6, k 5, d 3, pitch 10", {6, 5, 3, 10, 30, 20}},
        {"a single octave", {5, 6, 4, 9, 80, 50, 7}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SKeyboardFixture& kb = c.keyboard;
        ExpectMeasures(MeasureKeyboard(KeyboardPicture(kb)),
                       {kb.c, kb.k, kb.d, kb.pitch, kb.blackHeight, true});
    }
}

TEST(KeyboardMeasure, BrokenPicturesStopEveryScanInside) {
    const wxColour white(255, 255, 255);
    const wxColour black(0, 0, 0);
    wxImage threshold = KeyboardPicture({5, 6, 4, 9, 80, 50});
    // Green and blue stay 255, so red alone ends the run: columns 0 to 2 give c 3.
    threshold.SetRGB(3, 0, 100, 255, 255);  // red 100 is neither bright nor dark
    wxImage thresholdInKey = KeyboardPicture({5, 6, 4, 9, 80, 50});
    // Column 10 is the last of the first black key (5 + 6 - 1); rows 0 to 29 above this pixel give
    // the height 30.
    thresholdInKey.SetRGB(10, 30, 100, 0, 0);
    wxImage cut = KeyboardPicture({5, 6, 4, 9, 80, 50}).GetSubImage(wxRect(0, 0, 8, 80));
    struct Case {
        const char* name;
        wxImage picture;
        Measures measures;
    };
    // The last row expects ok with pitch 6 instead of the drawn 9, so ok alone does not prove the
    // measures right.
    const Case kCases[] = {
        {"no picture", wxImage(), {0, 0, 0, 0, 0, false}},
        {"all bright: the first run reaches the right edge",
         SolidPicture(50, 20, white),
         {50, 0, 0, 51, 0, false}},
        {"all dark: the black key reaches the right edge",
         SolidPicture(50, 20, black),
         {0, 50, 0, 1, 0, false}},
        {"one bright pixel", SolidPicture(1, 1, white), {1, 0, 0, 2, 0, false}},
        {"cut inside the first black key", cut, {5, 3, 0, 6, 0, false}},
        {"black keys down to the bottom edge",
         KeyboardPicture({5, 6, 4, 9, 50, 50}),
         {5, 6, 4, 1, 50, false}},
        {"red 100 ends the first run", threshold, {3, 0, 0, 4, 0, false}},
        {"red 100 ends the black key's height (the pitch row then crosses the keys)",
         thresholdInKey,
         {5, 6, 4, 6, 30, true}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ExpectMeasures(MeasureKeyboard(c.picture), c.measures);
    }
}

// The == of std::array is constexpr only from C++20, so this loop serves the static_asserts.
constexpr bool Same(const std::array<int, 12>& a, const std::array<int, 12>& b) {
    for (int i = 0; i < 12; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

TEST(KeyboardMeasure, SemitoneBoundaries) {
    // The worked example, and the editor's picture, whose areas tile the octave.
    constexpr auto example = KeyboardSemitoneBoundaries(8, 6, 4);
    // The steps are c, k, d, k, c, then c + 1, k, d, k, d, k, c: 32 to 41 is 8 + 1.
    static_assert(Same(example, {8, 14, 18, 24, 32, 41, 47, 51, 57, 61, 67, 75}));
    static_assert(KeyboardOctaveWidth(14) == 98);
    constexpr auto editor = KeyboardSemitoneBoundaries(5, 6, 4);
    // The last boundary, 63, equals seven pitches of 9; in the example above, 75 falls short of
    // 98.
    static_assert(Same(editor, {5, 11, 15, 21, 26, 32, 38, 42, 48, 52, 58, 63}));
    static_assert(kKeyboardWidth == 675 && kKeyboardHeight == 80);
    SUCCEED();
}

}  // namespace
