/*
 * Draws for the panel through one current port, which is a context together with its fore colour,
 * back colour and pen; it also reads the keys and mouse and moves custom data through the
 * clipboard. Frames, lines and fills all end in FillDevice, which paints plain rectangles, while
 * pictures go through Copy. The begin and end calls form a stack: each begin records the origin
 * and whether it switched ports, and EndFrame undoes the newest one. Drawing coordinates are
 * shifted by the current origin before they reach the context.
 */
#include "panel/draw/GUI.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "panel/draw/LayerImage.h"

namespace {

wxDataFormat ClipboardFormat(const wxString& flavour) {
    return wxDataFormat("application/x-harmak-editor-" + flavour);
}

// The dotted pen: 2 pixels on, 2 off.
bool IsPenOn(ePenStyle style, int position) { return style != ePenDotted || position % 4 < 2; }

}  // namespace

GUI::GUI(wxDC& windowPort, wxWindow* window)
    : m_windowPort(&windowPort), m_window(window), m_port(PortOn(&windowPort)) {
    SetPixelExact(windowPort);
}

GUI::GUI(wxWindow* window) : m_window(window), m_port(PortOn(nullptr)) {}

// Open frames are undone from the newest back, so a picture locked by BeginOffscreen must still
// exist here to receive its unlock.
GUI::~GUI() {
    while (!m_frames.empty()) EndFrame();
}

GUI::SPort GUI::PortOn(wxDC* dc) {
    SPort port;
    port.dc = dc;
    port.fore = *wxBLACK;
    // The back colour follows the context's own background brush, so EraseRect paints in that
    // colour; without a context or a valid brush it is white.
    const wxBrush& background = dc ? dc->GetBackground() : wxNullBrush;
    port.back = background.IsOk() ? background.GetColour() : *wxWHITE;
    port.pen = ePenSolid;
    return port;
}

// ---- Keys and mouse ----

bool GUI::IsOptionKeyDown() { return wxGetKeyState(WXK_ALT); }

bool GUI::IsShiftKeyDown() { return wxGetKeyState(WXK_SHIFT); }

bool GUI::IsCommandKeyDown() { return wxGetKeyState(WXK_CONTROL); }

bool GUI::IsMouseButtonDown() { return wxGetMouseState().LeftIsDown(); }

void GUI::GetMousePosition(int& x, int& y) {
    wxPoint p = wxGetMousePosition();
    // Without a window the position stays in screen coordinates.
    if (m_window) p = m_window->ScreenToClient(p);
    x = p.x;
    y = p.y;
}

// ---- Ports ----

void GUI::SavePort() { m_savedPorts.push_back(m_port); }

void GUI::RestorePort() {
    if (m_savedPorts.empty()) return;
    m_port = m_savedPorts.back();
    m_savedPorts.pop_back();
}

void GUI::SetWindowPort() { m_port = PortOn(m_windowPort); }

void GUI::BeginDrawing() {
    // The window port is taken only while no port is saved. Inside a picture's frame or an outer
    // BeginDrawing the current port and its colours stay, and the frame is pushed just to pair
    // with its end.
    const bool take = m_savedPorts.empty();
    if (take) {
        SavePort();
        SetWindowPort();
    }
    m_frames.push_back({eDrawingFrame, nullptr, m_originX, m_originY, take});
}

void GUI::EndDrawing() {
    if (!m_frames.empty() && m_frames.back().kind == eDrawingFrame) EndFrame();
}

void GUI::BeginOffscreen(CLayerImage& image, int dx, int dy) {
    SFrame frame{eOffscreenFrame, &image, m_originX, m_originY, false};
    m_originX += dx;
    m_originY += dy;
    // The origin has moved by now whether or not the lock works. When it fails, the port stays as
    // it was and tookPort stays false, so the end puts back the origin but restores and unlocks
    // nothing.
    if (image.HasOffscreen() && image.Lock()) {
        SavePort();
        m_port = PortOn(image.GetDC());
        frame.tookPort = true;
    }
    m_frames.push_back(frame);
}

void GUI::EndOffscreen(CLayerImage& image, int /*dx*/, int /*dy*/) {
    // The origin goes back to what the begin found, whatever offset the end names.
    if (!m_frames.empty() && m_frames.back().kind == eOffscreenFrame &&
        m_frames.back().image == &image)
        EndFrame();
}

void GUI::EndFrame() {
    const SFrame frame = m_frames.back();
    m_frames.pop_back();
    m_originX = frame.originX;
    m_originY = frame.originY;
    if (!frame.tookPort) return;
    // The port goes back first, so the layer no longer points at the picture's context when the
    // unlock takes the bitmap out of it.
    RestorePort();
    if (frame.kind == eOffscreenFrame) frame.image->Unlock();
}

// ---- Drawing ----

void GUI::FillDevice(int x, int y, int width, int height, const wxColour& colour) {
    if (!m_port.dc || width <= 0 || height <= 0) return;
    m_port.dc->SetPen(*wxTRANSPARENT_PEN);
    m_port.dc->SetBrush(wxBrush(colour));
    m_port.dc->DrawRectangle(x, y, width, height);
}

void GUI::PenRun(int x, int y, int dx, int dy, int count, int phase) {
    // A solid run becomes one rectangle, and taking the smaller end allows backward steps: from x
    // = 10 with dx = -1 and count 4, endX is 7, so the fill starts at 7 and is 4 wide. A dotted
    // run is painted pixel by pixel.
    if (m_port.pen == ePenSolid) {
        if (count <= 0) return;
        const int endX = x + dx * (count - 1);
        const int endY = y + dy * (count - 1);
        FillDevice(std::min(x, endX), std::min(y, endY), std::abs(endX - x) + 1,
                   std::abs(endY - y) + 1, m_port.fore);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (IsPenOn(m_port.pen, phase + i)) FillDevice(x + dx * i, y + dy * i, 1, 1, m_port.fore);
    }
}

void GUI::FrameRect(const SLayerRect& r) {
    if (r.IsEmpty()) return;
    const int x = r.left + m_originX;
    const int y = r.top + m_originY;
    const int w = r.Width();
    const int h = r.Height();
    // Each pixel's place in the dotted pattern is its distance from the top left corner, so the
    // pattern is the same on every side.
    PenRun(x, y, 1, 0, w, 0);
    if (h > 1) PenRun(x, y + h - 1, 1, 0, w, h - 1);
    // The sides leave out the corner rows, which are already drawn. The right side begins w - 1
    // across and 1 down, hence its phase of w.
    if (h > 2) {
        PenRun(x, y + 1, 0, 1, h - 2, 1);
        if (w > 1) PenRun(x + w - 1, y + 1, 0, 1, h - 2, w);
    }
}

void GUI::EraseRect(const SLayerRect& r) {
    if (r.IsEmpty()) return;
    FillDevice(r.left + m_originX, r.top + m_originY, r.Width(), r.Height(), m_port.back);
}

void GUI::FillRect(const SLayerRect& r) {
    if (r.IsEmpty()) return;
    FillDevice(r.left + m_originX, r.top + m_originY, r.Width(), r.Height(), m_port.fore);
}

void GUI::DrawLine(int x1, int y1, int x2, int y2) {
    x1 += m_originX;
    x2 += m_originX;
    y1 += m_originY;
    y2 += m_originY;
    if (y1 == y2) {
        // Ordering the ends starts the dotted pattern at the left, whichever way the line was
        // given; the vertical case below does the same from the top.
        if (x2 < x1) std::swap(x1, x2);
        PenRun(x1, y1, 1, 0, x2 - x1 + 1, 0);
        return;
    }
    if (x1 == x2) {
        if (y2 < y1) std::swap(y1, y2);
        PenRun(x1, y1, 0, 1, y2 - y1 + 1, 0);
        return;
    }
    // Bresenham, end pixel included; the pixels of one step along the major axis are filled as
    // one run where the pen is solid.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    const bool alongX = dx >= dy;
    // Starting from half the major length spreads the minor steps evenly. From (0, 0) to (5, 2)
    // the error starts at 2 and falls below zero after the second and fourth pixels, giving runs
    // of two pixels at (0, 0), (2, 1) and (4, 2).
    int error = (alongX ? dx : dy) / 2;
    int x = x1;
    int y = y1;
    int runX = x;
    int runY = y;
    int runLength = 0;
    int position = 0;
    const int steps = alongX ? dx : dy;
    for (int i = 0; i <= steps; ++i) {
        ++runLength;
        if (i == steps) break;
        bool minorStep = false;
        error -= alongX ? dy : dx;
        if (error < 0) {
            error += alongX ? dx : dy;
            minorStep = true;
        }
        if (alongX)
            x += sx;
        else
            y += sy;
        if (minorStep) {
            // The finished run is drawn before the minor coordinate moves. Adding its length to
            // position lets the dotted pattern continue across runs instead of restarting at each
            // step.
            PenRun(runX, runY, alongX ? sx : 0, alongX ? 0 : sy, runLength, position);
            position += runLength;
            runLength = 0;
            if (alongX)
                y += sy;
            else
                x += sx;
            runX = x;
            runY = y;
        }
    }
    // The loop breaks at the end pixel without drawing, so the last run is still pending here.
    PenRun(runX, runY, alongX ? sx : 0, alongX ? 0 : sy, runLength, position);
}

// Colours and pen belong to the current port, so changes made inside a frame that switched ports
// end with that frame.
void GUI::SetForeColour(const wxColour& colour) { m_port.fore = colour; }

void GUI::SetBackColour(const wxColour& colour) { m_port.back = colour; }

void GUI::SetPenStyle(ePenStyle style) { m_port.pen = style; }

void GUI::Copy(CLayerImage& image, const SLayerRect& destination, std::optional<wxPoint> source,
               bool masked) {
    // Lock comes last in this test, so an early return never leaves a lock to give back.
    if (!m_port.dc || destination.IsEmpty() || !image.Lock()) return;
    int sx = source ? source->x : 0;
    int sy = source ? source->y : 0;
    int dx = destination.left + m_originX;
    int dy = destination.top + m_originY;
    int w = destination.Width();
    int h = destination.Height();
    // Only the part of the source inside the picture is copied.
    if (sx < 0) {
        // A negative sx moves the destination right and shortens the copy: with sx = -3 and w =
        // 10, the copy starts 3 pixels further right and is 7 wide.
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // A source point beyond the picture makes the size zero or negative; the copy is then skipped,
    // but the unlock below still runs.
    w = std::min(w, image.GetWidth() - sx);
    h = std::min(h, image.GetHeight() - sy);
    if (w > 0 && h > 0)
        m_port.dc->Blit(dx, dy, w, h, image.GetDC(), sx, sy, wxCOPY, masked && image.HasMask());
    image.Unlock();
}

void GUI::DrawImage(CLayerImage& image, const SLayerRect& destination,
                    std::optional<wxPoint> source) {
    Copy(image, destination, source, false);
}

void GUI::DrawImageMasked(CLayerImage& image, const SLayerRect& destination,
                          std::optional<wxPoint> source) {
    Copy(image, destination, source, true);
}

// ---- Clipboard ----

bool GUI::PutClipboard(const void* data, std::size_t size, const wxString& flavour) {
    if (!wxTheClipboard->Open()) return false;
    wxTheClipboard->Clear();
    auto* object = new wxCustomDataObject(ClipboardFormat(flavour));
    // The object takes its own copy of the bytes, so the caller's buffer need not outlive the
    // call.
    object->SetData(size, data);
    const bool put = wxTheClipboard->SetData(object);  // the clipboard owns the object
    wxTheClipboard->Close();
    return put;
}

namespace {

// The flavour's data, when the clipboard holds it.
bool ReadClipboard(wxCustomDataObject& object) {
    if (!wxTheClipboard->Open()) return false;
    // The result is held until after Close, so the clipboard is released even when the flavour is
    // absent.
    const bool read =
        wxTheClipboard->IsSupported(object.GetFormat()) && wxTheClipboard->GetData(object);
    wxTheClipboard->Close();
    return read;
}

}  // namespace

std::size_t GUI::GetClipboardSize(const wxString& flavour) {
    wxCustomDataObject object(ClipboardFormat(flavour));
    // Reads the whole data to learn its size; 0 means either no such data or empty data.
    return ReadClipboard(object) ? object.GetSize() : 0;
}

long GUI::GetClipboardData(void* buffer, std::size_t capacity, const wxString& flavour) {
    wxCustomDataObject object(ClipboardFormat(flavour));
    // Here -1 marks data that could not be read, which keeps it apart from an empty block. A short
    // buffer receives only the first capacity bytes, and the result counts the bytes copied, not
    // those available.
    if (!ReadClipboard(object)) return -1;
    const std::size_t copied = std::min(capacity, object.GetSize());
    if (copied > 0) std::memcpy(buffer, object.GetData(), copied);
    return static_cast<long>(copied);
}
