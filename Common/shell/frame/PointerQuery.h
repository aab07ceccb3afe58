#pragma once

#include <wx/gdicmn.h>

// The pointer as one look at it sees it: its place on the screen and whether its left button is
// down. The idle pass asks 50 times a second, and every question is a round trip to the display
// server; on X11 this is one request (the GUI library's own calls make three or four), elsewhere
// the GUI library's mouse state.
struct SPointerState {
    wxPoint screen;
    bool leftDown = false;
};

SPointerState QueryPointer();
