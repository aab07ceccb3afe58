/*
 * Gives tests a bitmap to draw on through a GUI layer and compares the resulting pixels with what
 * is expected. A canvas owns the bitmap, the memory context that has it selected and the layer on
 * that context; Pixels() takes a snapshot as a wxImage, and the check functions work on such
 * snapshots only. The checks stop at the first wrong pixel and put its place and colours in the
 * failure message. ShowsLCDText builds its expected picture with a second canvas, and the artefact
 * functions save enlarged pictures for viewing.
 */
#include "PixelCanvas.h"

#include <wx/filename.h>

#include <sstream>

#include "panel/draw/LCDFont.h"
#include "panel/draw/LayerImage.h"

namespace {

wxBitmap FilledBitmap(int width, int height, const wxColour& colour) {
    // The image starts uncleared; SetRGB then fills it completely before it becomes a bitmap.
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

std::string Where(int x, int y) {
    std::ostringstream text;
    text << "(" << x << ", " << y << ")";
    return text.str();
}

// Only red, green and blue are compared; alpha plays no part in the checks.
bool SameColour(const wxImage& pixels, int x, int y, const wxColour& colour) {
    return pixels.GetRed(x, y) == colour.Red() && pixels.GetGreen(x, y) == colour.Green() &&
           pixels.GetBlue(x, y) == colour.Blue();
}

// An area wholly outside the picture comes back empty, so the loops over it compare nothing and
// the check succeeds.
wxRect Clipped(const wxImage& pixels, const wxRect& area) {
    return area.Intersect(wxRect(0, 0, pixels.GetWidth(), pixels.GetHeight()));
}

}  // namespace

// The initialisers follow the declaration order: the bitmap must exist before the context selects
// it. The layer is declared last, so it is destroyed before the context it draws through.
CPixelCanvas::CPixelCanvas(int width, int height, const wxColour& background)
    : m_width(width),
      m_height(height),
      m_background(background),
      m_bitmap(FilledBitmap(width, height, background)),
      m_dc(m_bitmap) {
    SetPixelExact(m_dc);
    // The layer's port takes its background from the context.
    m_dc.SetBackground(wxBrush(background));
    m_layer = std::make_unique<GUI>(m_dc);
}

CPixelCanvas::CPixelCanvas(const wxImage& start)
    : m_width(start.GetWidth()),
      m_height(start.GetHeight()),
      m_background(*wxWHITE),
      m_bitmap(start),
      m_dc(m_bitmap) {
    SetPixelExact(m_dc);
    m_dc.SetBackground(wxBrush(m_background));
    m_layer = std::make_unique<GUI>(m_dc);
}

wxImage CPixelCanvas::Pixels() {
    m_dc.SelectObject(wxNullBitmap);
    wxImage pixels = m_bitmap.ConvertToImage();
    m_dc.SelectObject(m_bitmap);
    // Selecting the bitmap again is followed by the same setting as in the constructor, so drawing
    // after a read stays pixel exact.
    SetPixelExact(m_dc);
    return pixels;
}

// Each call converts the whole bitmap; to look at many pixels, call Pixels() once and use
// PixelColour on the result.
wxColour CPixelCanvas::Pixel(int x, int y) { return PixelColour(Pixels(), x, y); }

wxString CPixelCanvas::SaveArtefact(const wxString& area, const wxString& name, int scale) {
    return SaveTestArtefact(Pixels(), area, name, scale);
}

wxColour PixelColour(const wxImage& pixels, int x, int y) {
    // A point outside gives an invalid colour, which ColourText prints as "(no colour)".
    if (x < 0 || y < 0 || x >= pixels.GetWidth() || y >= pixels.GetHeight()) return wxColour();
    return wxColour(pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y));
}

std::string ColourText(const wxColour& colour) {
    if (!colour.IsOk()) return "(no colour)";
    std::ostringstream text;
    // The casts make the stream print numbers; an unsigned char would be written as a character.
    text << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
         << ")";
    return text.str();
}

::testing::AssertionResult HasFrame(const wxImage& pixels, const wxRect& outer,
                                    const wxColour& colour, int thickness) {
    // Each ring is the outer rectangle shrunk by one more pixel on each side. For a 10 x 6
    // rectangle at (0, 0) and thickness 2, ring 0 checks rows 0 and 5 and columns 0 and 9, ring 1
    // rows 1 and 4 and columns 1 and 8. Nothing is clipped here, so the rectangle has to lie
    // inside the picture.
    for (int ring = 0; ring < thickness; ++ring) {
        const wxRect r = wxRect(outer).Deflate(ring);
        // A frame thicker than half the rectangle has no rings left to check once the middle is
        // reached.
        if (r.width <= 0 || r.height <= 0) break;
        for (int x = r.x; x < r.x + r.width; ++x) {
            for (int y : {r.y, r.y + r.height - 1}) {
                if (!SameColour(pixels, x, y, colour))
                    return ::testing::AssertionFailure() << "frame pixel " << Where(x, y) << " is "
                                                         << ColourText(PixelColour(pixels, x, y))
                                                         << ", not " << ColourText(colour);
            }
        }
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x : {r.x, r.x + r.width - 1}) {
                if (!SameColour(pixels, x, y, colour))
                    return ::testing::AssertionFailure() << "frame pixel " << Where(x, y) << " is "
                                                         << ColourText(PixelColour(pixels, x, y))
                                                         << ", not " << ColourText(colour);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OnlyColours(const wxImage& pixels, const wxRect& area,
                                       const std::vector<wxColour>& colours) {
    const wxRect r = Clipped(pixels, area);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            bool listed = false;
            // With an empty list no pixel can match, so the first one in the area fails.
            for (const wxColour& c : colours) listed = listed || SameColour(pixels, x, y, c);
            if (!listed)
                return ::testing::AssertionFailure()
                       << "pixel " << Where(x, y) << " is " << ColourText(PixelColour(pixels, x, y))
                       << ", not one of the colours";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllColour(const wxImage& pixels, const wxRect& area,
                                     const wxColour& colour) {
    return OnlyColours(pixels, area, {colour});
}

::testing::AssertionResult UnchangedOutside(const wxImage& pixels, const wxImage& before,
                                            const std::vector<wxRect>& changed) {
    // The loops read both pictures at the same coordinates, so their sizes must agree first.
    if (pixels.GetSize() != before.GetSize())
        return ::testing::AssertionFailure() << "the pictures differ in size";
    for (int y = 0; y < pixels.GetHeight(); ++y) {
        for (int x = 0; x < pixels.GetWidth(); ++x) {
            bool inside = false;
            // The rectangles may overlap or reach past the edge; with none given, the whole
            // picture is compared.
            for (const wxRect& r : changed) inside = inside || r.Contains(x, y);
            if (inside) continue;
            if (!SameColour(pixels, x, y, PixelColour(before, x, y)))
                return ::testing::AssertionFailure()
                       << "pixel " << Where(x, y) << " changed from "
                       << ColourText(PixelColour(before, x, y)) << " to "
                       << ColourText(PixelColour(pixels, x, y));
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRegion(const wxImage& pixels, const wxImage& expected,
                                      const wxRect& area) {
    // Clipping to one picture and then the other keeps each coordinate valid in both, even when
    // their sizes differ.
    const wxRect r = Clipped(expected, Clipped(pixels, area));
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (!SameColour(pixels, x, y, PixelColour(expected, x, y)))
                return ::testing::AssertionFailure()
                       << "pixel " << Where(x, y) << " is " << ColourText(PixelColour(pixels, x, y))
                       << ", expected " << ColourText(PixelColour(expected, x, y));
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsLCDText(const wxImage& pixels, const wxImage& before,
                                        const wxString& text, const wxPoint& at,
                                        const wxColour& colour, int margin) {
    // Checked first because the drawing and the measuring below depend on the loaded font.
    if (!g_LCDFontSheet) return ::testing::AssertionFailure() << "no LCD font is loaded";
    CPixelCanvas expected(before);
    DrawLCDText(expected.Layer(), text, at, 1, colour);
    // The margin is added on both sides: for text 12 wide and 6 high at (10, 20) with margin 2,
    // the area is 16 x 10 from (8, 18). The scale of 1 must match the one passed to DrawLCDText.
    // SameRegion clips any margin that leaves the picture.
    const wxRect area(at.x - margin, at.y - margin, GetLCDTextWidth(text.length(), 1) + 2 * margin,
                      g_LCDGlyphSize.GetHeight() + 2 * margin);
    ::testing::AssertionResult same = SameRegion(pixels, expected.Pixels(), area);
    if (!same) same << " (text \"" << text.ToStdString() << "\" at " << Where(at.x, at.y) << ")";
    return same;
}

wxImage EnlargeImage(const wxImage& picture, int scale) {
    // A scale of 1 or less, zero and negative included, returns the picture at its own size.
    if (scale <= 1) return picture;
    // Nearest-neighbour scaling repeats pixels without blending, so no new colours appear.
    return picture.Scale(picture.GetWidth() * scale, picture.GetHeight() * scale,
                         wxIMAGE_QUALITY_NEAREST);
}

wxString SaveTestArtefact(const wxImage& picture, const wxString& area, const wxString& name,
                          int scale) {
    EnsurePNGHandler();
    const wxString folder = wxString(HARMAK_TEST_ARTEFACTS) + "/" + area;
    // The full flag creates missing parent folders and accepts a folder that already exists.
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        ADD_FAILURE() << "cannot create " << folder.ToStdString();
        return wxString();
    }
    const wxString path = folder + "/" + name + ".png";
    if (!EnlargeImage(picture, scale).SaveFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "cannot write " << path.ToStdString();
        return wxString();
    }
    return path;
}
