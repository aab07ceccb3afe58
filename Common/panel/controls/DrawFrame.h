#pragma once

#include <wx/colour.h>

#include "panel/draw/PanelGeometry.h"

class iGUI;

// The frame every control, toggle button and pane LED is drawn with: a 1-pixel solid frame on
// the rectangle and, for a thickness above 1, a second one inset by 1 on every side. Thicker
// values draw no further rings. A highlighted frame takes the selection colour instead of the
// one given.
void DrawFrame(iGUI& gui, const SPanelRect& rect, bool highlighted, const wxColour& colour,
               int thickness);

// A panel colour as a wxColour.
wxColour PanelColour(const SPanelRGB& rgb);
