#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The screen's pixels in the rectangle (screen coordinates), read from the X server; not OK
// when there is no display. GTK3's wxScreenDC gives the first picture it took again on every
// later copy, so it cannot show a second state.
wxImage GrabScreen(const wxRect& screen);
