// The generated artwork, read where the build drew it: the font sheet and the keyboard keep the
// rules the panel relies on, and the screenshots to look at are saved under
// test-artefacts/panel/.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <set>
#include <string>

#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "panel/draw/LCDFont.h"
#include "panel/draw/LayerImage.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/keyboard/KeyboardMeasure.h"

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);

// The PNG handler has to be there before LoadFile, as wxImage only reads formats with a registered
// handler. A failed load is reported here but still returns the image, so callers assert IsOk
// before reading pixels.
wxImage LoadGenerated(const wxString& name) {
    EnsurePNGHandler();
    wxImage picture;
    EXPECT_TRUE(picture.LoadFile(GeneratedArtworkPath(name), wxBITMAP_TYPE_PNG))
        << GeneratedArtworkPath(name).ToStdString();
    return picture;
}

// The 48 by 48 sheet is a grid of 8 by 8 cells of 6 pixels each; column 2, row 1 starts at pixel
// 12, 6.
TEST(Artwork, TheFontLoadsWithSixPixelGlyphsInkedWhereTheTableHasACharacter) {
    const wxImage sheet = LoadGenerated(kLCDFontResource);
    ASSERT_TRUE(sheet.IsOk());
    EXPECT_EQ(sheet.GetSize(), wxSize(48, 48));
    EXPECT_TRUE(OnlyColours(sheet, {0, 0, 48, 48}, {kBlack, kWhite}));
    std::set<std::string> patterns;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const char character = LCDGlyphAt(column, row);
            SCOPED_TRACE(std::string("cell of '") + character + "'");
            // The cell as 36 characters, "#" for black and "." for the rest, read row by row, so
            // that glyphs can be compared as strings.
            std::string pattern;
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 6; ++x)
                    pattern +=
                        PixelColour(sheet, column * 6 + x, row * 6 + y) == kBlack ? '#' : '.';
            }
            // A cell without a character and the space must both be empty. They are kept out of
            // the set, where they would count as duplicates of each other.
            const bool blank = character == '\0' || character == ' ';
            EXPECT_EQ(pattern.find('#') != std::string::npos, !blank);
            if (!blank) {
                // insert reports false in second when the same pattern is already there.
                EXPECT_TRUE(patterns.insert(pattern).second) << "two glyphs look alike";
            }
        }
    }
    // Upper and lower case "b" differ.
    EXPECT_EQ(GetLCDGlyphCell('b'), wxPoint(5, 4));

    CScopedLCDFont font;
    EXPECT_EQ(g_LCDGlyphSize, wxSize(kLCDGlyphSize, kLCDGlyphSize));
}

TEST(Artwork, TheKeyboardMeasuresAsProposedAndAvoidsTheThreshold) {
    const wxImage keyboard = LoadGenerated(kKeyboardResource);
    ASSERT_TRUE(keyboard.IsOk());
    EXPECT_EQ(keyboard.GetSize(), wxSize(675, 80));
    const SKeyboardMeasures m = MeasureKeyboard(keyboard);
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.c, 5);
    EXPECT_EQ(m.k, 6);
    EXPECT_EQ(m.d, 4);
    EXPECT_EQ(m.pitch, 9);
    EXPECT_EQ(m.blackHeight, 50);
    for (int y = 0; y < keyboard.GetHeight(); ++y) {
        // With no red value of exactly 100, a comparison with that threshold gives the same answer
        // whether or not it includes the limit. ASSERT stops at the first such pixel instead of
        // reporting up to 54,000.
        for (int x = 0; x < keyboard.GetWidth(); ++x)
            ASSERT_NE(keyboard.GetRed(x, y), 100) << "at (" << x << ", " << y << ")";
    }
    // Note 127, the G of octave 10, ends its area of the upper row inside the last white key.
    const int endOf127 =
        10 * KeyboardOctaveWidth(m.pitch) + KeyboardSemitoneBoundaries(m.c, m.k, m.d)[7];
    EXPECT_LE(endOf127, kKeyboardWidth);
    // Together with the line above, the end must lie in the last 9 pixels, the width of one white
    // key.
    EXPECT_GT(endOf127, kKeyboardWidth - m.pitch);
}

TEST(Artwork, ZoneMarkersAreBracketsInTheirColour) {
    // Left and right markers mirror each other in a picture 4 pixels wide: the gap is column 1 on
    // the left and column 2 on the right.
    struct Case {
        const char* name;
        SPanelRGB colour;
        int gapColumn;  // the white column between the bracket and the bar's colour
    };
    const Case kCases[] = {
        {kZoneLeftResource, kSelectionRGB, 1},
        {kZoneLeftGreyResource, kInactiveZoneRGB, 1},
        {kZoneRightResource, kSelectionRGB, 2},
        {kZoneRightGreyResource, kInactiveZoneRGB, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxImage marker = LoadGenerated(c.name);
        ASSERT_TRUE(marker.IsOk());
        EXPECT_EQ(marker.GetSize(), wxSize(kZoneMarkerWidth, kZoneMarkerHeight));
        const wxColour colour(c.colour.red, c.colour.green, c.colour.blue);
        // The top and bottom rows are coloured right across and form the arms of the bracket.
        // Between them the gap column stays white for six rows, and the last check allows no third
        // colour.
        EXPECT_TRUE(AllColour(marker, {0, 0, 4, 1}, colour));
        EXPECT_TRUE(AllColour(marker, {0, 7, 4, 1}, colour));
        EXPECT_TRUE(AllColour(marker, {c.gapColumn, 1, 1, 6}, kWhite));
        EXPECT_TRUE(OnlyColours(marker, {0, 0, 4, 8}, {colour, kWhite}));
    }
}

TEST(Artwork, ScreenshotsOfTheFontAndSampleLabels) {
    CScopedLCDFont font;
    const wxImage sheet = LoadGenerated(kLCDFontResource);
    EXPECT_FALSE(SaveTestArtefact(sheet, "panel", "font-sheet-x8", 8).empty());
    // The sheet's rows drawn apart, to judge each glyph on its own.
    CPixelCanvas table(8 * 9 + 2, 8 * 9 + 2, kWhite);
    for (int row = 0; row < 8; ++row) {
        wxString text;
        for (int column = 0; column < 8; ++column) text += LCDGlyphAt(column, row);
        DrawLCDText(table.Layer(), text, wxPoint(2, 2 + row * 9), 3, kBlack);
    }
    EXPECT_FALSE(table.SaveArtefact("panel", "font-table-x8", 8).empty());

    // The labels the panel shows most, one per line, in black and in the selection colour.
    const char* const kLabels[] = {"OSC 1 W", "CC007", "CH:01", "ZONE 1:", "F#3", "Eb"};
    // Four pixels between lines: 6-pixel glyphs give a pitch of 10 and, for the six labels, a
    // canvas height of 64. A further label needs the 6 changed in both places below.
    const int pitch = g_LCDGlyphSize.GetHeight() + 4;
    CPixelCanvas canvas(120, 4 + pitch * 6, kWhite);
    int y = 2;
    for (const char* label : kLabels) {
        DrawLCDText(canvas.Layer(), label, wxPoint(2, y), 1, kBlack);
        DrawLCDText(canvas.Layer(), label, wxPoint(62, y), 1,
                    wxColour(kSelectionRGB.red, kSelectionRGB.green, kSelectionRGB.blue));
        y += pitch;
    }
    const wxImage pixels = canvas.Pixels();
    y = 2;
    for (const char* label : kLabels) {
        // Only the black column at x = 2 is compared by pixels; the coloured one at 62 is there
        // for the saved picture.
        EXPECT_TRUE(ShowsLCDText(pixels, SolidPicture(120, 4 + pitch * 6, kWhite), label,
                                 wxPoint(2, y), kBlack));
        y += pitch;
    }
    EXPECT_FALSE(canvas.SaveArtefact("panel", "sample-labels-x8", 8).empty());
    EXPECT_FALSE(
        SaveTestArtefact(LoadGenerated(kKeyboardResource), "panel", "keyboard-x2", 2).empty());
}

}  // namespace
