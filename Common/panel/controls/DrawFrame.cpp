/*
 * Draws panel frames as one or two nested one-pixel rectangles and converts panel colours to
 * wxWidgets ones.
 */
#include "panel/controls/DrawFrame.h"

#include "panel/draw/iGUI.h"

wxColour PanelColour(const SPanelRGB& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

void DrawFrame(iGUI& gui, const SPanelRect& rect, bool highlighted, const wxColour& colour,
               int thickness) {
    gui.SetForeColour(highlighted ? PanelColour(kSelectionRGB) : colour);
    gui.SetPenStyle(ePenSolid);
    gui.FrameRectXYWH(rect.x, rect.y, rect.width, rect.height);
    // A 10 by 10 frame at 0,0 gets its second ring at 1,1, sized 8 by 8.
    if (thickness > 1) gui.FrameRectXYWH(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
}
