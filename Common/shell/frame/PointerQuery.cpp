/*
 * Reads the pointer's place and left button with one XQueryPointer, so both belong to the same
 * instant; a GTK display that is not X11, a null connection or a false answer falls through to the
 * toolkit's own mouse state.
 */
#include "shell/frame/PointerQuery.h"

#include <wx/utils.h>

#if defined(__WXGTK__)
#include <X11/Xlib.h>
#endif

SPointerState QueryPointer() {
#if defined(__WXGTK__)
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11 && display.dpy) {
        auto* x = static_cast<Display*>(display.dpy);
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        // False: the pointer is on another screen of the display, which gives no place on ours.
        if (XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rootX, &rootY, &windowX,
                          &windowY, &mask))
            return {wxPoint(rootX, rootY), (mask & Button1Mask) != 0};
    }
#endif
    const wxMouseState mouse = wxGetMouseState();
    return {mouse.GetPosition(), mouse.LeftIsDown()};
}
