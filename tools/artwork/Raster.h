#pragma once

#include <wx/image.h>

// The generator's own raster routines on a wxImage: no fonts, no device contexts, nothing that
// needs a display.

struct SRGB {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

constexpr bool operator==(const SRGB& a, const SRGB& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A picture of that size, all in the colour.
wxImage MakePicture(int width, int height, SRGB colour);

// Fills the rectangle, clipped to the picture.
void FillPixels(wxImage& picture, int x, int y, int width, int height, SRGB colour);

// Sets the pixels of a pattern: rows of text where '#' is ink, any other character is left
// alone; (x, y) is the pattern's top left.
void StampPattern(wxImage& picture, int x, int y, const char* const* rows, int rowCount, SRGB ink);

SRGB PixelAt(const wxImage& picture, int x, int y);
