// The LCD font: which sheets load, what a failed load leaves, the glyph table, and how texts are
// drawn, told apart by a fixture sheet whose every cell carries its own index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "panel/draw/LCDFont.h"
#include "panel/draw/LayerImage.h"

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);

// Every test starts and ends without a font.
class LCDFont : public ::testing::Test {
protected:
    void SetUp() override { FreeLCDFont(); }
    void TearDown() override { FreeLCDFont(); }

    CTempResourceFolder m_resources;
};

TEST_F(LCDFont, LoadsSquareSheetsOfEightCellsAndKeepsTheFontOnAFailure) {
    const wxString first = m_resources.WriteFixtureFont("first", 6);
    ASSERT_TRUE(LoadLCDFont(first));
    ASSERT_EQ(g_LCDGlyphSize, wxSize(6, 6));
    struct Case {
        const char* name;
        wxString path;
        bool loads;
        wxSize glyph;  // after the load
    };
    const Case kCases[] = {
        {"64 x 64 gives 8 x 8 glyphs", m_resources.WriteFixtureFont("big", 8), true, {8, 8}},
        {"48 x 48 gives 6 x 6 glyphs", m_resources.WriteFixtureFont("small", 6), true, {6, 6}},
        {"64 x 60 is refused", m_resources.WriteSolidPNG("tall", 64, 60, kWhite), false, {6, 6}},
        {"60 x 60 is refused", m_resources.WriteSolidPNG("odd", 60, 60, kWhite), false, {6, 6}},
        {"a file that holds no picture", m_resources.WriteJunk("junk.png"), false, {6, 6}},
        {"a missing file", m_resources.Path() + "/none.png", false, {6, 6}},
        {"no path", wxString(), false, {6, 6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Start from the 48 x 48 sheet: a refused one must leave exactly that font in use.
        ASSERT_TRUE(LoadLCDFont(first));
        const CLayerImage* before = g_LCDFontSheet;
        EXPECT_EQ(LoadLCDFont(c.path), c.loads);
        EXPECT_EQ(g_LCDGlyphSize, c.glyph);
        ASSERT_NE(g_LCDFontSheet, nullptr);
        if (!c.loads) {
            EXPECT_EQ(g_LCDFontSheet, before);
        }
        EXPECT_EQ(g_LCDFontSheet->GetWidth(), c.glyph.GetWidth() * 8);
        EXPECT_EQ(g_LCDFontDC, g_LCDFontSheet->GetDC());
        // Whatever is in use draws.
        CPixelCanvas canvas(20, 20);
        EXPECT_TRUE(DrawLCDGlyph(canvas.Layer(), 'C', wxPoint(1, 1)));
        EXPECT_EQ(FixtureCellAt(canvas.Pixels(), 1, 1, c.glyph.GetWidth(), kWhite), 2);
    }
    FreeLCDFont();
    EXPECT_EQ(g_LCDFontSheet, nullptr);
    EXPECT_EQ(g_LCDFontDC, nullptr);
    EXPECT_EQ(g_LCDGlyphSize, wxSize(0, 0));
}

TEST_F(LCDFont, WithoutAFontNothingIsDrawn) {
    CPixelCanvas canvas(40, 20);
    EXPECT_FALSE(DrawLCDGlyph(canvas.Layer(), 'A', wxPoint(0, 0)));
    DrawLCDText(canvas.Layer(), "CC007", wxPoint(2, 2), 1, kRed);
    DrawLCDText(canvas.Layer(), "CC007", wxPoint(2, 2), 1, kBlack);
    EXPECT_TRUE(AllColour(canvas.Pixels(), {0, 0, 40, 20}, kWhite));
    EXPECT_EQ(GetLCDTextWidth(5, 1), 5 * 1 - 1);  // glyphs of width 0
}

TEST_F(LCDFont, GlyphTable) {
    struct Case {
        const char* name;
        wxUniChar character;
        wxPoint cell;
    };
    const Case kCases[] = {
        {"A", 'A', {0, 0}},
        {"H", 'H', {7, 0}},
        {"I", 'I', {0, 1}},
        {"X", 'X', {7, 2}},
        {"Y", 'Y', {0, 3}},
        {"0", '0', {2, 3}},
        {"5", '5', {7, 3}},
        {"6", '6', {0, 4}},
        {"#", '#', {4, 4}},
        {"b", 'b', {5, 4}},
        {"B", 'B', {1, 0}},
        {"+", '+', {7, 4}},
        {":", ':', {0, 5}},
        {"double quote", '"', {6, 5}},
        {"?", '?', {7, 5}},
        {"=", '=', {0, 6}},
        {"apostrophe", '\'', {7, 6}},
        {"*", '*', {0, 7}},
        {"@", '@', {1, 7}},
        {"comma", ',', {2, 7}},
        {"blank", ' ', {7, 7}},
        {"a", 'a', {-1, -1}},
        {"e", 'e', {-1, -1}},
        {"z", 'z', {-1, -1}},
        {"[", '[', {-1, -1}},
        {"backslash", '\\', {-1, -1}},
        {"]", ']', {-1, -1}},
        {"^", '^', {-1, -1}},
        {"_", '_', {-1, -1}},
        {"`", '`', {-1, -1}},
        {"tab", '\t', {-1, -1}},
        {"NUL is not an empty cell", 0, {-1, -1}},
        {"DEL", 127, {-1, -1}},
        {"e acute", wxUniChar(0xE9), {-1, -1}},
        {"a wide character", wxUniChar(0x4E2D), {-1, -1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetLCDGlyphCell(c.character), c.cell);
    }
}

TEST_F(LCDFont, TextsDrawOneCellPerCharacterInPlace) {
    ASSERT_TRUE(LoadLCDFont(m_resources.WriteFixtureFont("font", 8)));
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> cells;  // the cell drawn at each place, -1 for none
    };
    const Case kCases[] = {
        {"Eb draws E from (4, 0) and the lower-case b from (5, 4)", "Eb", {4, 37}},
        {"eb draws only the b, one cell to the right", "eb", {-1, 37}},
        {"a character without a cell keeps its place", "A_B", {0, -1, 1}},
        {"the blank is cell (7, 7)", "Z 9", {25, 63, 35}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPixelCanvas canvas(60, 12);
        DrawLCDText(canvas.Layer(), c.text, wxPoint(3, 2), 1, kBlack);
        const wxImage pixels = canvas.Pixels();
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(FixtureCellAt(pixels, 3 + 9 * static_cast<int>(i), 2, 8, kWhite), c.cells[i])
                << "place " << i;
    }
}

TEST_F(LCDFont, TextOfNCharactersIsNineNMinusOneWideWithEightPixelGlyphs) {
    ASSERT_TRUE(LoadLCDFont(m_resources.WriteFixtureFont("font", 8)));
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        CPixelCanvas canvas(80, 12);
        DrawLCDText(canvas.Layer(), wxString("ABCDEF").Left(n), wxPoint(5, 1), 1, kBlack);
        const wxImage pixels = canvas.Pixels();
        // Every fixture cell has ink all along its top row, so row 1 shows the text's extent.
        int first = -1, last = -1;
        for (int x = 0; x < 80; ++x) {
            if (PixelColour(pixels, x, 1) == kBlack) {
                if (first < 0) first = x;
                last = x;
            }
        }
        EXPECT_EQ(first, 5);
        EXPECT_EQ(last - first + 1, 9 * n - 1);
        EXPECT_EQ(GetLCDTextWidth(n, 1), 9 * n - 1);
    }
}

TEST_F(LCDFont, RedThenBlackLeavesTheSheetBlackAndItsMaskWhole) {
    ASSERT_TRUE(LoadLCDFont(m_resources.WriteFixtureFont("font", 6)));
    const wxColour grey(200, 200, 200);
    CPixelCanvas canvas(40, 30, grey);
    DrawLCDText(canvas.Layer(), "AB", wxPoint(1, 1), 1, kRed);
    DrawLCDText(canvas.Layer(), "AB", wxPoint(1, 9), 1, kRed);
    DrawLCDText(canvas.Layer(), "AB", wxPoint(1, 17), 1, kBlack);
    const wxImage pixels = canvas.Pixels();
    // Red texts are red and black ones black, and only the glyphs' ink changed the canvas.
    for (int y : {1, 9}) {
        EXPECT_EQ(FixtureCellAt(pixels, 1, y, 6, grey), 0);
        EXPECT_EQ(FixtureCellAt(pixels, 8, y, 6, grey), 1);
        EXPECT_TRUE(OnlyColours(pixels, {1, y, 13, 6}, {kRed, grey}));
        EXPECT_EQ(PixelColour(pixels, 1, y), kRed);
    }
    EXPECT_TRUE(OnlyColours(pixels, {1, 17, 13, 6}, {kBlack, grey}));
    EXPECT_EQ(PixelColour(pixels, 1, 17), kBlack);
    EXPECT_EQ(PixelColour(pixels, 2, 18), grey);  // transparent inside the cell
    EXPECT_TRUE(OnlyColours(pixels, {0, 0, 40, 30}, {kRed, kBlack, grey}));
    // Between calls the sheet is all black again, and its mask still holds the glyph shapes:
    // read back, the transparent pixels carry the mask colour exactly where the fixture is white.
    const wxImage sheet = g_LCDFontSheet->ConvertToImage();
    ASSERT_TRUE(sheet.HasMask());
    const wxColour transparent(sheet.GetMaskRed(), sheet.GetMaskGreen(), sheet.GetMaskBlue());
    const wxImage fixture = FixtureFontSheet(6);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const bool ink = PixelColour(fixture, x, y) == kBlack;
            ASSERT_EQ(PixelColour(sheet, x, y), ink ? kBlack : transparent)
                << "sheet pixel (" << x << ", " << y << ")";
        }
    }
    // So a black text after the red ones needs no recolouring and is black.
    CPixelCanvas again(20, 10, grey);
    DrawLCDText(again.Layer(), "A", wxPoint(0, 0), 1, kBlack);
    EXPECT_TRUE(OnlyColours(again.Pixels(), {0, 0, 20, 10}, {kBlack, grey}));
    EXPECT_EQ(FixtureCellAt(again.Pixels(), 0, 0, 6, grey), 0);
}

TEST_F(LCDFont, TextsMoveWithTheLayersOrigin) {
    ASSERT_TRUE(LoadLCDFont(m_resources.WriteFixtureFont("font", 6)));
    CPixelCanvas canvas(40, 20);
    CLayerImage none;
    canvas.Layer().BeginOffscreen(none, 10, 5);
    DrawLCDText(canvas.Layer(), "D", wxPoint(1, 1), 1, kRed);  // the recolouring keeps its own
    canvas.Layer().EndOffscreen(none, 10, 5);                  // origin
    EXPECT_EQ(FixtureCellAt(canvas.Pixels(), 11, 6, 6, kWhite), 3);
    EXPECT_EQ(PixelColour(canvas.Pixels(), 11, 6), kRed);
}

}  // namespace
