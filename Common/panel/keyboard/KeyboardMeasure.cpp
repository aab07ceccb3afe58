#include "panel/keyboard/KeyboardMeasure.h"

#include <wx/image.h>

namespace {

bool IsBright(const wxImage& picture, int x, int y) {
    return picture.GetRed(x, y) > kKeyboardRedThreshold;
}
bool IsDark(const wxImage& picture, int x, int y) {
    return picture.GetRed(x, y) < kKeyboardRedThreshold;
}

// The length of the run of pixels passing the test from (x, y) in steps of (dx, dy), stopping
// at the picture's edge.
template <typename Test>
int RunLength(const wxImage& picture, int x, int y, int dx, int dy, Test test) {
    int length = 0;
    while (x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight() &&
           test(picture, x, y)) {
        ++length;
        x += dx;
        y += dy;
    }
    return length;
}

}  // namespace

SKeyboardMeasures MeasureKeyboard(const wxImage& picture) {
    SKeyboardMeasures m;
    if (!picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return m;
    m.c = RunLength(picture, 0, 0, 1, 0, IsBright);
    m.k = RunLength(picture, m.c, 0, 1, 0, IsDark);
    m.d = RunLength(picture, m.c + m.k, 0, 1, 0, IsBright);
    m.blackHeight = RunLength(picture, m.d + m.k, 0, 0, 1, IsDark);
    m.pitch = RunLength(picture, 0, m.blackHeight, 1, 0, IsBright) + 1;
    m.ok = m.c > 0 && m.k > 0 && m.d > 0 && m.blackHeight > 0 && m.pitch > 1;
    return m;
}
