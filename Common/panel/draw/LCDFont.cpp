/*
 * Keeps one glyph sheet in global state and draws text from it, one masked cell copy per
 * character. LoadLCDFont checks a picture, locks it and makes it the current sheet; that lock is
 * held until FreeLCDFont, which keeps g_LCDFontDC valid in between. DrawLCDText repaints the
 * shared sheet for another colour and paints it back afterwards, so direct DrawLCDGlyph calls find
 * the default colour.
 */
#include "panel/draw/LCDFont.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>

#include "panel/draw/GUI.h"
#include "panel/draw/LayerImage.h"

CLayerImage* g_LCDFontSheet = nullptr;
wxMemoryDC* g_LCDFontDC = nullptr;
wxSize g_LCDGlyphSize(0, 0);
const wxColour g_LCDFontColour(0, 0, 0);

namespace {

// Gives every pixel of the sheet the colour; the mask keeps the glyph shapes.
void ColourSheet(CLayerImage& sheet, const wxColour& colour) {
    // The layer has no window port, so it draws only into the sheet. Its lock nests inside the one
    // held since loading.
    GUI layer;
    layer.BeginOffscreen(sheet, 0, 0);
    layer.SetBackColour(colour);
    layer.EraseRect(SLayerRect::XYWH(0, 0, sheet.GetWidth(), sheet.GetHeight()));
    layer.EndOffscreen(sheet, 0, 0);
}

}  // namespace

bool LoadLCDFont(const wxString& path) {
    EnsurePNGHandler();
    wxImage image;
    {
        wxLogNull quiet;
        if (path.empty() || !image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return false;
    }
    const int side = image.GetWidth();
    // The side must divide evenly into cells: 48 pixels give glyphs of 6 x 6.
    if (side <= 0 || side != image.GetHeight() || side % kLCDSheetCells != 0) return false;
    image.SetMaskColour(255, 255, 255);
    image.SetMask(true);
    auto sheet = std::make_unique<CLayerImage>(image);
    if (!sheet->HasOffscreen() || !sheet->HasMask() || !sheet->Lock()) return false;

    // Only a sheet that loaded replaces the one in use.
    FreeLCDFont();
    g_LCDFontSheet = sheet.release();
    g_LCDFontDC = g_LCDFontSheet->GetDC();
    g_LCDGlyphSize = wxSize(side / kLCDSheetCells, side / kLCDSheetCells);
    ColourSheet(*g_LCDFontSheet, g_LCDFontColour);
    return true;
}

void FreeLCDFont() {
    if (g_LCDFontSheet) {
        // Gives back the lock taken by LoadLCDFont.
        g_LCDFontSheet->Unlock();
        delete g_LCDFontSheet;
    }
    g_LCDFontSheet = nullptr;
    g_LCDFontDC = nullptr;
    g_LCDGlyphSize = wxSize(0, 0);
}

wxPoint GetLCDGlyphCell(wxUniChar character) {
    const SLCDGlyphCell cell = LCDGlyphCellOf(static_cast<char32_t>(character.GetValue()));
    return wxPoint(cell.column, cell.row);
}

bool DrawLCDGlyph(iGUI& gui, wxUniChar character, const wxPoint& point) {
    if (!g_LCDFontSheet) return false;
    const wxPoint cell = GetLCDGlyphCell(character);
    if (cell.x < 0 || cell.y < 0) return false;
    const int w = g_LCDGlyphSize.GetWidth();
    const int h = g_LCDGlyphSize.GetHeight();
    // The cell index becomes a pixel offset: "J" is in column 1, row 1, so with 6 pixel glyphs its
    // source is (6, 6).
    gui.DrawImageMasked(*g_LCDFontSheet, SLayerRect::XYWH(point.x, point.y, w, h),
                        wxPoint(cell.x * w, cell.y * h));
    return true;
}

void DrawLCDText(iGUI& gui, const wxString& text, const wxPoint& point, int spacing,
                 const wxColour& colour) {
    if (!g_LCDFontSheet) return;
    const bool recolour = colour != g_LCDFontColour;
    // The sheet is painted once for the whole text, not per character.
    if (recolour) ColourSheet(*g_LCDFontSheet, colour);
    const int step = g_LCDGlyphSize.GetWidth() + spacing;
    int i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i)
        DrawLCDGlyph(gui, *it, wxPoint(point.x + i * step, point.y));
    if (recolour) ColourSheet(*g_LCDFontSheet, g_LCDFontColour);
}

int GetLCDTextWidth(int characters, int spacing) {
    if (characters <= 0) return 0;
    // The last character has no spacing after it: 5 characters of width 6 with spacing 1 take 5 *
    // 7 - 1 = 34.
    return characters * (g_LCDGlyphSize.GetWidth() + spacing) - spacing;
}
