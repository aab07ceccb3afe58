#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "panel/draw/LCDGlyphTable.h"

class CLayerImage;
class iGUI;
class wxMemoryDC;

// The LCD-style bitmap font of the front panel's texts: one square sheet of 8 x 8 glyph cells,
// white transparent. Text takes a single colour by recolouring the whole sheet (its mask keeps
// the glyph shapes) and copying one cell per character through the mask, so the background
// shows between the strokes. One font per program, loaded at start-up.

// The sheet, null before loading; it stays locked (selected into its context) while loaded.
extern CLayerImage* g_LCDFontSheet;
// The sheet's memory context while the font is loaded, null otherwise.
extern wxMemoryDC* g_LCDFontDC;
// The size of one cell (the sheet's side / 8); 0 x 0 before loading.
extern wxSize g_LCDGlyphSize;
// The colour the sheet's pixels have between drawing calls.
extern const wxColour g_LCDFontColour;

// Loads the sheet from a picture of any supported type. False for an unreadable picture and for
// one that is not a square with a side that is a multiple of 8; the font loaded before, if any,
// then stays in use. A successful load replaces and frees the previous font.
bool LoadLCDFont(const wxString& path);
// Frees the sheet; the glyph size returns to 0 x 0.
void FreeLCDFont();

// The cell of a character: column and row, or (-1, -1) when the sheet has none for it.
wxPoint GetLCDGlyphCell(wxUniChar character);

// Copies the character's cell through the mask to the point. False, drawing nothing, for a
// character without a cell and while no font is loaded.
bool DrawLCDGlyph(iGUI& gui, wxUniChar character, const wxPoint& point);

// Draws the text with its top left at the point, character i at x + i * (glyph width +
// spacing); a character without a cell leaves its place empty. Every panel caller passes
// spacing 1. Nothing is drawn while no font is loaded.
void DrawLCDText(iGUI& gui, const wxString& text, const wxPoint& point, int spacing,
                 const wxColour& colour);

// The width a text of that many characters takes: n x (glyph width + spacing) - spacing, 0 for
// none.
int GetLCDTextWidth(int characters, int spacing);
