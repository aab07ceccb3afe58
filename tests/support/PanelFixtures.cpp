/*
 * Paints test pictures in memory with plain rectangle fills and saves them as PNG files in a
 * temporary folder that an environment variable points at. The picture writers build an image with
 * a free function and hand it to WritePNG, which turns a failed save into a test failure. The font
 * sheet and FixtureCellAt are two halves of one code: both take their bit positions from
 * FixtureBit, so a test can tell which cell was drawn at a point. CScopedLCDFont ties the loaded
 * LCD font to a scope.
 */
#include "PanelFixtures.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include "panel/draw/LCDFont.h"
#include "panel/draw/LayerImage.h"
#include "panel/keyboard/KeyboardMeasure.h"
#include "shell/Resources.h"

namespace {

// 8 x 8 cells give the indices 0 to 63, which just fit the six bits that FixtureFontSheet writes
// and FixtureCellAt reads.
constexpr int kFixtureCells = 8;

void Fill(wxImage& picture, const wxRect& area, const wxColour& colour) {
    const wxRect r = area.Intersect(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    // SetRGB takes a default, empty rectangle to mean the whole image, so an area that misses the
    // picture has to stop here.
    if (r.IsEmpty()) return;
    picture.SetRGB(r, colour.Red(), colour.Green(), colour.Blue());
}

bool IsInk(const wxImage& pixels, int x, int y, const wxColour& background) {
    // A point outside the picture counts as background, so a cell cut off by the edge is not
    // recognised.
    if (x < 0 || y < 0 || x >= pixels.GetWidth() || y >= pixels.GetHeight()) return false;
    return pixels.GetRed(x, y) != background.Red() || pixels.GetGreen(x, y) != background.Green() ||
           pixels.GetBlue(x, y) != background.Blue();
}

// Where bit b of a fixture cell's index sits, relative to the cell.
wxPoint FixtureBit(int bit) { return wxPoint(1 + bit % 3 * 2, 2 + bit / 3); }

}  // namespace

wxImage SolidPicture(int width, int height, const wxColour& colour) {
    // The new image's memory is left uncleared because the fill covers each pixel.
    wxImage picture(width, height, false);
    Fill(picture, wxRect(0, 0, width, height), colour);
    return picture;
}

wxImage TwoColourPicture(int width, int height, const wxColour& background, const wxColour& colour,
                         const wxRect& area) {
    wxImage picture = SolidPicture(width, height, background);
    Fill(picture, area, colour);
    return picture;
}

wxImage KeyboardPicture(const SKeyboardFixture& kb) {
    const int width = kb.whiteKeys * kb.pitch;
    wxImage picture = SolidPicture(width, kb.height, wxColour(255, 255, 255));
    const wxColour dark(0, 0, 0);
    // The separator is the last column of its key: with a pitch of 10, key 0 gets column 9 and key
    // 1 column 19.
    for (int key = 0; key < kb.whiteKeys; ++key)
        Fill(picture, wxRect(key * kb.pitch + kb.pitch - 1, 0, 1, kb.height), dark);
    const auto b = KeyboardSemitoneBoundaries(kb.c, kb.k, kb.d);
    const int octave = KeyboardOctaveWidth(kb.pitch);
    // The last octave may be incomplete: 75 white keys are ten octaves and five keys, and Fill
    // clips what would fall past the right edge.
    for (int start = 0; start < width; start += octave) {
        // These are the black semitones counted from C; each spans from the boundary that ends the
        // semitone before it up to its own.
        for (int semitone : {1, 3, 6, 8, 10})
            Fill(picture,
                 wxRect(start + b[semitone - 1], 0, b[semitone] - b[semitone - 1], kb.blackHeight),
                 dark);
    }
    return picture;
}

wxImage FixtureFontSheet(int cellSize) {
    const wxColour ink(0, 0, 0);
    wxImage sheet = SolidPicture(cellSize * kFixtureCells, cellSize * kFixtureCells, *wxWHITE);
    for (int index = 0; index < kFixtureCells * kFixtureCells; ++index) {
        const int x = index % kFixtureCells * cellSize;
        const int y = index / kFixtureCells * cellSize;
        Fill(sheet, wxRect(x, y, cellSize, 1), ink);
        Fill(sheet, wxRect(x, y, 1, cellSize), ink);
        // Index 10 is binary 1010, so bits 1 and 3 are inked, at (3, 2) and (1, 3) in the cell.
        // The rightmost bit column is 5, hence the minimum cell size of 6.
        for (int bit = 0; bit < 6; ++bit) {
            if (index & (1 << bit)) {
                const wxPoint p = FixtureBit(bit);
                Fill(sheet, wxRect(x + p.x, y + p.y, 1, 1), ink);
            }
        }
    }
    return sheet;
}

int FixtureCellAt(const wxImage& pixels, int x, int y, int cellSize, const wxColour& background) {
    // The top row and left column are inked in each cell, even in cell 0, which has no bits set;
    // this tells a drawn cell 0 from bare background.
    for (int i = 0; i < cellSize; ++i) {
        if (!IsInk(pixels, x + i, y, background) || !IsInk(pixels, x, y + i, background)) return -1;
    }
    int index = 0;
    for (int bit = 0; bit < 6; ++bit) {
        const wxPoint p = FixtureBit(bit);
        if (IsInk(pixels, x + p.x, y + p.y, background)) index |= 1 << bit;
    }
    return index;
}

// m_folder is declared before m_variable, so its path exists when the variable is set, and the
// variable is destroyed before the folder.
CTempResourceFolder::CTempResourceFolder() : m_variable(kResourceFolderVariable, m_folder.Path()) {
    EnsurePNGHandler();
}

wxString CTempResourceFolder::WritePNG(const wxString& name, const wxImage& picture) {
    const wxString path = m_folder / (name + ".png");
    if (!picture.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        // ADD_FAILURE does not end the test, so the caller goes on with an empty path.
        ADD_FAILURE() << "cannot write " << path.ToStdString();
        return wxString();
    }
    return path;
}

wxString CTempResourceFolder::WriteSolidPNG(const wxString& name, int width, int height,
                                            const wxColour& colour) {
    return WritePNG(name, SolidPicture(width, height, colour));
}

wxString CTempResourceFolder::WriteTwoColourPNG(const wxString& name, int width, int height,
                                                const wxColour& background, const wxColour& colour,
                                                const wxRect& area) {
    return WritePNG(name, TwoColourPicture(width, height, background, colour, area));
}

wxString CTempResourceFolder::WriteKeyboard(const wxString& name,
                                            const SKeyboardFixture& keyboard) {
    return WritePNG(name, KeyboardPicture(keyboard));
}

wxString CTempResourceFolder::WriteFixtureFont(const wxString& name, int cellSize) {
    return WritePNG(name, FixtureFontSheet(cellSize));
}

// The name is used as given, with its extension, whereas WritePNG appends ".png".
wxString CTempResourceFolder::WriteJunk(const wxString& fileName) {
    const wxString path = m_folder / fileName;
    wxFFile file(path, "wb");
    if (!file.IsOpened() || !file.Write(wxString("not a picture"))) {
        ADD_FAILURE() << "cannot write " << path.ToStdString();
        return wxString();
    }
    return path;
}

wxString GeneratedArtworkPath(const wxString& name) {
    return wxString(HARMAK_BUILD_RESOURCES) + "/" + name + ".png";
}

CScopedLCDFont::CScopedLCDFont(const wxString& path) {
    // A failed load does not stop the test here, and the destructor still calls FreeLCDFont.
    EXPECT_TRUE(LoadLCDFont(path)) << "cannot load the LCD font " << path.ToStdString();
}

CScopedLCDFont::CScopedLCDFont() : CScopedLCDFont(GeneratedArtworkPath(kLCDFontResource)) {}

CScopedLCDFont::~CScopedLCDFont() { FreeLCDFont(); }
