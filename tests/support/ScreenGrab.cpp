/*
 * Copies a rectangle of the root window into a wxImage over a display connection that is opened
 * and closed within the call. If the display cannot be opened or the X server returns no image,
 * the wxImage is never created and so stays not OK.
 */
#include "ScreenGrab.h"

// Kept apart: the X headers define macros (None, Status, Bool) that clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage GrabScreen(const wxRect& screen) {
    wxImage image;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return image;
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), screen.x, screen.y,
                               screen.width, screen.height, AllPlanes, ZPixmap);
    if (pixels) {
        // The mask's trailing zeros give the shift and what remains is the top value, so a channel
        // of another width still scales to 0..255: mask 0xF800 gives shift 11 and top 31, and a
        // field of 16 becomes 16 * 255 / 31 = 131. A zero mask must leave early, as the search for
        // its lowest set bit would not end.
        auto channel = [](unsigned long pixel, unsigned long mask) {
            if (!mask) return static_cast<unsigned char>(0);
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            const unsigned long top = mask >> shift;
            return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
        };
        image.Create(screen.width, screen.height);
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const unsigned long pixel = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, channel(pixel, pixels->red_mask),
                             channel(pixel, pixels->green_mask), channel(pixel, pixels->blue_mask));
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}
