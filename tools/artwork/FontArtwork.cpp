/*
 * Draws the LCD font sheet from glyph patterns kept as text, and checks a sheet picture cell by
 * cell. Drawing and checking both ask LCDGlyphAt which character belongs in a cell, so the two
 * agree on the layout. The check does not compare a sheet with the patterns here: it takes any
 * shapes that keep its rules on size, colour, ink, spacing and distinctness. Single glyphs can
 * also be fetched as text rows without drawing a sheet.
 */
#include "FontArtwork.h"

#include <set>
#include <string>

#include "Raster.h"
#include "panel/draw/LCDGlyphTable.h"
#include "panel/draw/PanelGeometry.h"

namespace {

constexpr SRGB kInk{0, 0, 0};
constexpr SRGB kPaper{255, 255, 255};
constexpr int kGlyphRows = 6;
constexpr int kGlyphColumns = 5;
// With six rows and five columns this holds only for a cell size of 6, so index kGlyphColumns is
// exactly the cell's last column. CheckFontSheet relies on that when it looks for ink there.
static_assert(kGlyphRows == kLCDGlyphSize && kGlyphColumns < kLCDGlyphSize,
              "a glyph fills the cell's height and leaves its last column clear");

// The glyphs, 5 x 6 pixels each, drawn for the unit's small displays: capitals, digits and the
// signs of the labels and the zone table. "0" is slashed against "O", "b" is lower case against
// "B", "1" has a foot against "I".
struct SGlyph {
    char character;
    // Top row first, "#" for ink. No null pointer ends the array, so a reader has to count to
    // kGlyphRows.
    const char* rows[kGlyphRows];
};

// A drawing reaches the sheet only if LCDGlyphAt gives its character a cell, and its shape must
// differ from the others on the sheet or CheckFontSheet rejects it.
const SGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#..##", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "###..", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#..#.", "#...#"}},
    {'S', {".####", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "####."}},
    {'6', {".###.", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#.."}},
    {'8', {".###.", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", ".###."}},
    {'#', {".#.#.", "#####", ".#.#.", ".#.#.", "#####", ".#.#."}},
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "####."}},
    {'-', {".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {"..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'/', {"....#", "...#.", "..#..", "..#..", ".#...", "#...."}},
    {'(', {"...#.", "..#..", "..#..", "..#..", "..#..", "...#."}},
    {')', {".#...", "..#..", "..#..", "..#..", "..#..", ".#..."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", "....."}},
    {'?', {".###.", "#...#", "...#.", "..#..", ".....", "..#.."}},
    {'=', {".....", "#####", ".....", "#####", ".....", "....."}},
    {'<', {"...#.", "..#..", ".#...", "..#..", "...#.", "....."}},
    {'>', {".#...", "..#..", "...#.", "..#..", ".#...", "....."}},
    {';', {".##..", ".##..", ".....", ".##..", ".##..", ".#..."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#.##", "#..##"}},
    {'&', {".##..", "#..#.", ".##..", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", "....."}},
    {'*', {"..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'@', {".###.", "#...#", "#.###", "#.###", "#....", ".####"}},
    {',', {".....", ".....", ".....", ".##..", ".##..", ".#..."}},
};

// The match is exact, so 'b' and 'B' find different drawings and 'a' finds none. Space and NUL
// have no entry either and give null.
const SGlyph* FindGlyph(char character) {
    for (const SGlyph& glyph : kGlyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

// The cell's pixels as text, row after row, "#" for ink.
std::string CellPattern(const wxImage& sheet, int column, int row) {
    std::string pattern;
    for (int y = 0; y < kLCDGlyphSize; ++y) {
        for (int x = 0; x < kLCDGlyphSize; ++x) {
            // Cells lie edge to edge: with 6-pixel cells, column 2, row 1 starts at pixel (12, 6).
            const SRGB p = PixelAt(sheet, column * kLCDGlyphSize + x, row * kLCDGlyphSize + y);
            pattern += p == kInk ? '#' : '.';
        }
        // The line end makes each row kLCDGlyphSize + 1 characters long, which code that indexes
        // into the pattern has to count.
        pattern += '\n';
    }
    return pattern;
}

std::string CellName(int column, int row) {
    return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

}  // namespace

// The rows belong to the static table, so the caller must not free them. A character without a
// drawing gives null.
const char* const* LCDGlyphRows(char character) {
    const SGlyph* glyph = FindGlyph(character);
    return glyph ? glyph->rows : nullptr;
}

wxImage DrawFontSheet() {
    const int side = kLCDSheetCells * kLCDGlyphSize;
    // Starting from paper leaves cells without a glyph empty and keeps the column beside each
    // glyph clear.
    wxImage sheet = MakePicture(side, side, kPaper);
    for (int row = 0; row < kLCDSheetCells; ++row) {
        for (int column = 0; column < kLCDSheetCells; ++column) {
            const SGlyph* glyph = FindGlyph(LCDGlyphAt(column, row));
            // A character with no drawing is passed over silently here. Unless it is a space or
            // NUL, its blank cell shows up later in CheckFontSheet as having no ink.
            if (glyph)
                StampPattern(sheet, column * kLCDGlyphSize, row * kLCDGlyphSize, glyph->rows,
                             kGlyphRows, kInk);
        }
    }
    return sheet;
}

// Stops at the first fault and describes it; on success the fault string is left as it was. The
// order matters, since each step relies on what the earlier ones have established.
bool CheckFontSheet(const wxImage& sheet, std::string& fault) {
    const int side = kLCDSheetCells * kLCDGlyphSize;
    // IsOk comes first because an invalid image has no size to ask for. The exact size then keeps
    // the pixel reads below inside the picture.
    if (!sheet.IsOk() || sheet.GetWidth() != side || sheet.GetHeight() != side) {
        fault = "the sheet is not " + std::to_string(side) + " x " + std::to_string(side);
        return false;
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const SRGB p = PixelAt(sheet, x, y);
            // The match is exact, so even a grey of 254 fails, as smoothed edges would. This must
            // run before the cells are read, because CellPattern turns whatever is not ink into
            // "." and would hide a stray colour.
            if (!(p == kInk) && !(p == kPaper)) {
                fault = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") is neither pure black nor pure white";
                return false;
            }
        }
    }
    // Patterns of the inked cells passed so far.
    std::set<std::string> seen;
    for (int row = 0; row < kLCDSheetCells; ++row) {
        for (int column = 0; column < kLCDSheetCells; ++column) {
            const char character = LCDGlyphAt(column, row);
            const std::string pattern = CellPattern(sheet, column, row);
            const bool hasInk = pattern.find('#') != std::string::npos;
            // NUL and space are the two values whose cells must stay empty.
            const bool wantsInk = character != '\0' && character != ' ';
            if (hasInk != wantsInk) {
                fault = CellName(column, row) + (wantsInk ? " has no ink" : " is not empty");
                return false;
            }
            // Blank cells all share one pattern, so without this skip the second one would be
            // reported as a duplicate.
            if (!hasInk) continue;
            // The last column and nothing below row 6 (there is none): a glyph keeps to 5 x 6,
            // so neighbouring characters never touch.
            for (int y = 0; y < kLCDGlyphSize; ++y) {
                // A pattern row is 7 characters with its line end, so the last column of row 2 is
                // at 2 * 7 + 5 = 19.
                if (pattern[y * (kLCDGlyphSize + 1) + kGlyphColumns] == '#') {
                    fault = CellName(column, row) + " has ink in its last column";
                    return false;
                }
            }
            // The insert reports false when the same pattern is already in the set. The fault
            // names the later of the two cells, and one character placed in two cells would fail
            // here as well.
            if (!seen.insert(pattern).second) {
                fault = CellName(column, row) + " looks like another glyph";
                return false;
            }
        }
    }
    return true;
}
