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

// One pixel, clipped to the picture.
void SetPixel(wxImage& picture, int x, int y, SRGB colour);

// The one-pixel border of the rectangle, clipped.
void FrameRectPixels(wxImage& picture, int x, int y, int width, int height, SRGB colour);

// A disc in doubled coordinates, so centres and radii may fall on half pixels: the pixel (x, y)
// belongs to it when the distance from its centre (x + 0.5, y + 0.5) to (cx2 / 2, cy2 / 2) is at
// most r2 / 2. Integer arithmetic only, so every run draws the same pixels.
bool InDisc(int x, int y, int cx2, int cy2, int r2);
void FillDisc(wxImage& picture, int cx2, int cy2, int r2, SRGB colour);

// Copies a region of one picture into another, clipped to both.
void CopyPixels(const wxImage& from, int fromX, int fromY, wxImage& to, int toX, int toY, int width,
                int height);
