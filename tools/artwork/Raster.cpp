#include "Raster.h"

#include <algorithm>

wxImage MakePicture(int width, int height, SRGB colour) {
    wxImage picture(width, height, false);
    FillPixels(picture, 0, 0, width, height, colour);
    return picture;
}

void FillPixels(wxImage& picture, int x, int y, int width, int height, SRGB colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, picture.GetWidth());
    const int bottom = std::min(y + height, picture.GetHeight());
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px)
            picture.SetRGB(px, py, colour.red, colour.green, colour.blue);
    }
}

void StampPattern(wxImage& picture, int x, int y, const char* const* rows, int rowCount, SRGB ink) {
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; rows[row][column] != '\0'; ++column) {
            if (rows[row][column] == '#') FillPixels(picture, x + column, y + row, 1, 1, ink);
        }
    }
}

SRGB PixelAt(const wxImage& picture, int x, int y) {
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}
