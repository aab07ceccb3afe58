#pragma once

#include <wx/image.h>

#include <string>

// The LCD font sheet: 8 x 8 cells of kLCDGlyphSize pixels, black glyphs on pure white, in the
// order of the font's glyph table.
wxImage DrawFontSheet();

// The sheet's own rules: its size, only pure black and white, ink in every cell of the table
// and none in the blank and the empty cells, every glyph inside its cell's 5 x 6 pixels with the
// cell's last column clear, no two glyphs alike. False with the first broken rule in `fault`.
bool CheckFontSheet(const wxImage& sheet, std::string& fault);

// The pattern of a character's glyph: kLCDGlyphSize rows of five columns, "#" for ink; null
// for a character the font has no glyph for (the blank among them).
const char* const* LCDGlyphRows(char character);
