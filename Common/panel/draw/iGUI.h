#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <optional>

class CLayerImage;

// A rectangle of the drawing layer, four ints in the order left, right, top, bottom: left and
// top inclusive, right and bottom exclusive, so (x, x + w, y, y + h) covers w x h pixels.
struct SLayerRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    static constexpr SLayerRect XYWH(int x, int y, int width, int height) {
        return {x, x + width, y, y + height};
    }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
};

// Lines and frames are drawn solid, or dotted 2 pixels on, 2 off (the rubber band).
enum ePenStyle : int { ePenSolid = 0, ePenDotted = 1 };

// The drawing and input layer every panel drawing function takes: it draws into the current
// port (the window's back buffer, or an offscreen picture between BeginOffscreen and
// EndOffscreen), reads the modifier keys, the mouse and the clipboard. Drawing is pixel exact:
// a frame or line of the 1-pixel pen covers exactly the pixels it names (a line includes its end
// pixel), a fill exactly its rectangle. Every destination position is moved by the layer's
// origin offset.
//
// Colours and the pen style belong to the current port: a new port starts with a black fore
// colour, a solid pen, and its own background colour (white for a picture), and they come back
// when the port ends.
class iGUI {
public:
    virtual ~iGUI() = default;

    // ---- Keys and mouse ----
    virtual bool IsOptionKeyDown() = 0;   // Alt
    virtual bool IsShiftKeyDown() = 0;    // Shift
    virtual bool IsCommandKeyDown() = 0;  // Ctrl
    // The left mouse button is still down.
    virtual bool IsMouseButtonDown() = 0;
    // The pointer, in the window's client coordinates when the layer has a window, else on
    // the screen.
    virtual void GetMousePosition(int& x, int& y) = 0;

    // ---- Ports ----
    // When no port is saved, saves the current one and makes the window's port current;
    // EndDrawing ends what BeginDrawing began, and nothing else.
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
    // origin += (dx, dy); when the picture exists and locks, the current port is saved and the
    // picture becomes the current port. EndOffscreen ends the innermost offscreen begun on that
    // picture: the origin returns to what it was before the begin, and the port and lock are
    // given back only when the begin took them. An EndOffscreen that matches no begin does
    // nothing.
    virtual void BeginOffscreen(CLayerImage& image, int dx, int dy) = 0;
    virtual void EndOffscreen(CLayerImage& image, int dx, int dy) = 0;

    // ---- Drawing into the current port ----
    // Copies the picture's pixels to the destination rectangle (moved by the origin), from the
    // source point of the picture, or from (0, 0) without one; the part of the source outside
    // the picture is skipped. DrawImage is a plain copy; DrawImageMasked leaves the pixels under
    // the picture's transparent ones (a picture without mask copies plainly).
    virtual void DrawImage(CLayerImage& image, const SLayerRect& destination,
                           std::optional<wxPoint> source = std::nullopt) = 0;
    virtual void DrawImageMasked(CLayerImage& image, const SLayerRect& destination,
                                 std::optional<wxPoint> source = std::nullopt) = 0;
    // A 1-pixel frame inside the rectangle in the fore colour and the pen style.
    virtual void FrameRect(const SLayerRect& rect) = 0;
    // The rectangle in the port's background colour.
    virtual void EraseRect(const SLayerRect& rect) = 0;
    // The rectangle in the fore colour.
    virtual void FillRect(const SLayerRect& rect) = 0;
    // A 1-pixel line from (x1, y1) to (x2, y2), both ends included, in the fore colour and the
    // pen style.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // The colour of frames, fills and lines, and the background colour of EraseRect, of the
    // current port.
    virtual void SetForeColour(const wxColour& colour) = 0;
    virtual void SetBackColour(const wxColour& colour) = 0;
    virtual void SetPenStyle(ePenStyle style) = 0;

    // ---- Clipboard ----
    // A flavour is a four-character type such as "CTRL"; each has a clipboard format of its
    // own. PutClipboard clears the clipboard, then puts the data under the flavour; false when
    // the clipboard could not be opened.
    virtual bool PutClipboard(const void* data, std::size_t size, const wxString& flavour) = 0;
    // 0 when the clipboard holds no data of the flavour, else its size.
    virtual std::size_t GetClipboardSize(const wxString& flavour) = 0;
    // Copies at most `capacity` bytes of the flavour's data into the buffer and returns the
    // number copied; -1 when the clipboard holds no data of the flavour.
    virtual long GetClipboardData(void* buffer, std::size_t capacity, const wxString& flavour) = 0;

    // ---- Helpers on top of the primitives ----
    // Erase, frame, then both diagonals (left, top)-(right - 1, bottom - 1) and
    // (left, bottom - 1)-(right - 1, top).
    void DrawCrossedBox(const SLayerRect& rect);
    // Erase, frame, then eight framed 10 x 10 squares inside the rectangle: at its corners and
    // at the middles of its sides.
    void DrawSelectionHandles(const SLayerRect& rect);
    void FrameRectXYWH(int x, int y, int width, int height);
    void EraseRectXYWH(int x, int y, int width, int height);
    void FillRectXYWH(int x, int y, int width, int height);
    // The whole picture with its top left at (x, y).
    void DrawImageXY(CLayerImage& image, int x, int y);
    void DrawImageMaskedXY(CLayerImage& image, int x, int y);
};
