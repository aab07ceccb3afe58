#pragma once

#include <wx/gdicmn.h>

// Arrow-key navigation between controls: the directions of the arrow keys and the tests the
// panes and the panel view choose the nearest control with.
enum eNavigationDirection : int {
    eNavigateUp = 0,
    eNavigateDown = 1,
    eNavigateLeft = 2,
    eNavigateRight = 3
};

// The squared distance between two points. In 64 bits: panel coordinates are small, but a
// point far outside (a missing picture's (0, 0) against a remote control) cannot overflow.
long long SquaredDistance(const wxPoint& a, const wxPoint& b);

// Whether `to` lies in the direction from `from`: up needs a smaller y, down a larger one, left
// a smaller x, right a larger one; strict also needs the movement along the direction to be
// the larger one. Any other direction is never met.
bool IsInDirection(const wxPoint& from, const wxPoint& to, int direction, bool strict);

// The distance that stands for "nothing found yet" in the nearest-control searches.
constexpr long long kNoNearestDistance = 10000000;
