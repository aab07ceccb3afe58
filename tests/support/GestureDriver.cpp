/*
 * Turns gestures into calls on the panel view and counts the refreshes they ask for. Mouse
 * gestures are built from Press, Move and Release, whose results pass through Count. A compound
 * gesture can therefore add several refreshes while returning a single flag. Keys go straight to
 * the view, and some count a refresh whatever happens.
 */
#include "GestureDriver.h"

#include "panel/panes/PaneNavigation.h"
#include "panel/view/PanelView.h"

bool CGestureDriver::Press(const wxPoint& point, bool command) {
    return Count(m_view.OnMouseButton(point, command, false, true, false, false));
}

bool CGestureDriver::Release(const wxPoint& point, bool command) {
    return Count(m_view.OnMouseButton(point, command, false, true, true, false));
}

bool CGestureDriver::Click(const wxPoint& point, bool command) {
    // Both results are stored first; joining the calls directly with || would skip the release
    // whenever the press asked for a redraw.
    const bool pressed = Press(point, command);
    const bool released = Release(point, command);
    return pressed || released;
}

bool CGestureDriver::DoubleClick(const wxPoint& point, bool command) {
    bool redraw = Click(point, command);
    if (Count(m_view.OnMouseButton(point, command, true, true, true, false))) redraw = true;
    if (Release(point, command)) redraw = true;
    return redraw;
}

bool CGestureDriver::RightPress(const wxPoint& point, bool command) {
    if (m_view.GetSelection().GetCount() > 1 || point == wxPoint(-1, -1)) return false;
    // The redraw is counted but not returned, because the result only says that the press was
    // forwarded.
    Count(m_view.OnMouseButton(point, command, false, true, false, true));
    return true;
}

bool CGestureDriver::Move(const wxPoint& point) { return Count(m_view.OnMouseMove(point)); }

bool CGestureDriver::ReleaseOutside(const wxPoint& point) {
    const bool moved = Move(point);
    const bool released = Count(m_view.OnMouseButton(point, false, false, true, true, false));
    return moved || released;
}

bool CGestureDriver::Drag(const wxPoint& from, const wxPoint& to, bool command, int steps) {
    bool redraw = Press(from, command);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: 0 to 10 in 4
        // steps visits 2, 5, 7 and 10.
        const wxPoint at(from.x + (to.x - from.x) * i / steps,
                         from.y + (to.y - from.y) * i / steps);
        if (Move(at)) redraw = true;
    }
    if (Release(to, command)) redraw = true;
    return redraw;
}

bool CGestureDriver::Wheel(int rotation, int delta, const wxPoint& point) {
    // Truncates toward zero: 180 / 120 gives 1 and -60 / 120 gives 0. A zero delta also gives 0,
    // and the view is called even then.
    const int steps = delta != 0 ? static_cast<int>(static_cast<double>(rotation) / delta) : 0;
    const bool wheel = Count(m_view.OnMouseWheel(steps));
    // Move stands first so that it runs even when the wheel already asked for a redraw.
    return Move(point) || wheel;
}

void CGestureDriver::Key(int keyCode, bool shift) {
    switch (keyCode) {
        case WXK_TAB:
            m_view.SelectNextControl(!shift);
            ++m_refreshes;
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
            m_view.EditSelection();
            return;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            Count(m_view.OnPageUp());
            return;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            Count(m_view.OnPageDown());
            return;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            m_view.MoveSelection(eNavigateLeft);
            break;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            m_view.MoveSelection(eNavigateUp);
            break;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            m_view.MoveSelection(eNavigateRight);
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            m_view.MoveSelection(eNavigateDown);
            break;
        default:
            return;
    }
    // Reached only by the arrow keys, which count a refresh even if the selection did not move.
    ++m_refreshes;
}
