/*
 * Pixel routines that work directly on a wxImage's RGB data. Writes end in FillPixels or SetPixel,
 * which clip to the picture, so shapes, patterns and copies may hang over its edges. PixelAt does
 * not clip, so its caller must pass coordinates inside the picture.
 */
#include "Raster.h"

#include <algorithm>

wxImage MakePicture(int width, int height, SRGB colour) {
    // The false skips wxImage's own clearing, as the fill below sets every pixel.
    wxImage picture(width, height, false);
    FillPixels(picture, 0, 0, width, height, colour);
    return picture;
}

void FillPixels(wxImage& picture, int x, int y, int width, int height, SRGB colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // With x = -2 and width = 5, columns 0 to 2 are filled; a zero or negative width leaves the
    // loop empty.
    const int right = std::min(x + width, picture.GetWidth());
    const int bottom = std::min(y + height, picture.GetHeight());
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px)
            picture.SetRGB(px, py, colour.red, colour.green, colour.blue);
    }
}

void StampPattern(wxImage& picture, int x, int y, const char* const* rows, int rowCount, SRGB ink) {
    for (int row = 0; row < rowCount; ++row) {
        // Each row ends at its own terminator, so rows may differ in length.
        for (int column = 0; rows[row][column] != '\0'; ++column) {
            if (rows[row][column] == '#') FillPixels(picture, x + column, y + row, 1, 1, ink);
        }
    }
}

SRGB PixelAt(const wxImage& picture, int x, int y) {
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

void SetPixel(wxImage& picture, int x, int y, SRGB colour) {
    if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) return;
    picture.SetRGB(x, y, colour.red, colour.green, colour.blue);
}

void FrameRectPixels(wxImage& picture, int x, int y, int width, int height, SRGB colour) {
    // Without this, a zero width would still paint columns at x and x - 1.
    if (width <= 0 || height <= 0) return;
    FillPixels(picture, x, y, width, 1, colour);
    FillPixels(picture, x, y + height - 1, width, 1, colour);
    FillPixels(picture, x, y, 1, height, colour);
    FillPixels(picture, x + width - 1, y, 1, height, colour);
}

bool InDisc(int x, int y, int cx2, int cy2, int r2) {
    // For cx2 = cy2 = r2 = 6, pixel (1, 0) gives 9 + 25 = 34, within 36, but (0, 0) gives 50 and
    // stays out.
    const long dx = 2L * x + 1 - cx2;
    const long dy = 2L * y + 1 - cy2;
    return dx * dx + dy * dy <= static_cast<long>(r2) * r2;
}

void FillDisc(wxImage& picture, int cx2, int cy2, int r2, SRGB colour) {
    // The extra pixel on each side covers halves lost in the division, which rounds toward zero;
    // InDisc decides exactly.
    const int left = (cx2 - r2) / 2 - 1;
    const int top = (cy2 - r2) / 2 - 1;
    const int right = (cx2 + r2) / 2 + 1;
    const int bottom = (cy2 + r2) / 2 + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (InDisc(x, y, cx2, cy2, r2)) SetPixel(picture, x, y, colour);
        }
    }
}

void CopyPixels(const wxImage& from, int fromX, int fromY, wxImage& to, int toX, int toY, int width,
                int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = fromX + x;
            const int sy = fromY + y;
            // Source bounds are tested here because PixelAt does not; SetPixel clips the target.
            if (sx < 0 || sy < 0 || sx >= from.GetWidth() || sy >= from.GetHeight()) continue;
            SetPixel(to, toX + x, toY + y, PixelAt(from, sx, sy));
        }
    }
}
