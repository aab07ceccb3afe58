/*
 * Gives the nearest-control search a direction test to filter candidates and a distance to rank
 * them, which needs no square root.
 */
#include "panel/panes/PaneNavigation.h"

#include <cstdlib>

long long SquaredDistance(const wxPoint& a, const wxPoint& b) {
    // Widening one operand first makes the subtraction itself 64-bit.
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    return dx * dx + dy * dy;
}

bool IsInDirection(const wxPoint& from, const wxPoint& to, int direction, bool strict) {
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    switch (direction) {
        case eNavigateUp:
            // An exact diagonal fails strict: (0, 0) to (30, -30) is neither up nor right until
            // MoveSelection retries without it.
            return to.y < from.y && (!strict || dx < dy);
        case eNavigateDown:
            return to.y > from.y && (!strict || dx < dy);
        case eNavigateLeft:
            return to.x < from.x && (!strict || dy < dx);
        case eNavigateRight:
            return to.x > from.x && (!strict || dy < dx);
        default:
            return false;
    }
}
