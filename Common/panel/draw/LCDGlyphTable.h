#pragma once

// Where each character sits on the LCD font's sheet: 8 columns by 8 rows of glyph cells, counted
// from 0 at the top left. Pure, so the font and the artwork generator share it.

// The bundle image that holds the sheet (type "png").
constexpr const char* kLCDFontResource = "Font";

// Columns and rows of the sheet.
constexpr int kLCDSheetCells = 8;

struct SLCDGlyphCell {
    int column = -1;
    int row = -1;

    constexpr bool IsValid() const { return column >= 0 && row >= 0; }
};

// The sheet in reading order, one character per cell. The four cells marked '\0' hold no
// glyph; the last cell is the blank, drawn for a space. The "b" is the only lower-case letter.
constexpr char kLCDGlyphOrder[kLCDSheetCells * kLCDSheetCells + 1] =
    "ABCDEFGH"
    "IJKLMNOP"
    "QRSTUVWX"
    "YZ012345"
    "6789#b-+"
    ":.!/()\"?"
    "=<>;$%&'"
    "*@,\0\0\0\0 ";

// The cell of a character; (-1, -1) for one the sheet has no cell for (every lower-case letter
// but "b", "[", "\", "]", "^", "_", "`" and anything outside the printable range).
constexpr SLCDGlyphCell LCDGlyphCellOf(char32_t character) {
    if (character == 0) return {};
    for (int i = 0; i < kLCDSheetCells * kLCDSheetCells; ++i) {
        if (static_cast<char32_t>(static_cast<unsigned char>(kLCDGlyphOrder[i])) == character)
            return {i % kLCDSheetCells, i / kLCDSheetCells};
    }
    return {};
}

// The character drawn from a cell: '\0' for the cells without a glyph, ' ' for the blank.
constexpr char LCDGlyphAt(int column, int row) {
    if (column < 0 || row < 0 || column >= kLCDSheetCells || row >= kLCDSheetCells) return '\0';
    return kLCDGlyphOrder[row * kLCDSheetCells + column];
}
