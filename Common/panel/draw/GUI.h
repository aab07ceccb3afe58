#pragma once

#include <wx/colour.h>

#include <cstddef>
#include <vector>

#include "panel/draw/iGUI.h"

class wxDC;
class wxWindow;

// The layer on wxWidgets. The window port is the context the layer is given (the window's back
// buffer, or a bitmap's memory context in tests); a layer without one draws nothing outside an
// offscreen picture (the main frame's idle update reads only the mouse through it). Keys:
// Command is Ctrl, Option is Alt. The clipboard keeps each flavour under the format
// "application/x-harmak-editor-<flavour>".
//
// Anti-aliasing is off on every context the layer draws into: the window port from the start,
// a picture's context from its lock. Fills are a transparent pen with a brush, so every
// rectangle covers exactly its pixels on every backend.
class GUI : public iGUI {
public:
    // A layer drawing into the window port, which becomes current. The window, when given, is
    // the one pointer positions are read relative to.
    explicit GUI(wxDC& windowPort, wxWindow* window = nullptr);
    // A layer without a window port.
    explicit GUI(wxWindow* window = nullptr);
    // Ends every offscreen still begun, giving back the ports and locks it took.
    ~GUI() override;
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    bool IsOptionKeyDown() override;
    bool IsShiftKeyDown() override;
    bool IsCommandKeyDown() override;
    bool IsMouseButtonDown() override;
    void GetMousePosition(int& x, int& y) override;

    void BeginDrawing() override;
    void EndDrawing() override;
    void BeginOffscreen(CLayerImage& image, int dx, int dy) override;
    void EndOffscreen(CLayerImage& image, int dx, int dy) override;

    void DrawImage(CLayerImage& image, const SLayerRect& destination,
                   std::optional<wxPoint> source = std::nullopt) override;
    void DrawImageMasked(CLayerImage& image, const SLayerRect& destination,
                         std::optional<wxPoint> source = std::nullopt) override;
    void FrameRect(const SLayerRect& rect) override;
    void EraseRect(const SLayerRect& rect) override;
    void FillRect(const SLayerRect& rect) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void SetForeColour(const wxColour& colour) override;
    void SetBackColour(const wxColour& colour) override;
    void SetPenStyle(ePenStyle style) override;

    bool PutClipboard(const void* data, std::size_t size, const wxString& flavour) override;
    std::size_t GetClipboardSize(const wxString& flavour) override;
    long GetClipboardData(void* buffer, std::size_t capacity, const wxString& flavour) override;

    // Pushes the current port (with its colours and pen) on the saved ports.
    void SavePort();
    // Pops the last saved port and makes it current; nothing when none is saved.
    void RestorePort();
    // Makes the window port current, with a black fore colour and a solid pen.
    void SetWindowPort();

    // What the layer is drawing into now (null for none), how many ports are saved, and the
    // origin offset.
    wxDC* GetCurrentPort() const { return m_port.dc; }
    std::size_t GetSavedPortCount() const { return m_savedPorts.size(); }
    wxPoint GetOrigin() const { return wxPoint(m_originX, m_originY); }

private:
    struct SPort {
        wxDC* dc = nullptr;
        wxColour fore;
        wxColour back;
        ePenStyle pen = ePenSolid;
    };
    enum eFrameKind { eDrawingFrame, eOffscreenFrame };
    // What a BeginDrawing or BeginOffscreen did, so the matching end undoes exactly that.
    struct SFrame {
        eFrameKind kind;
        CLayerImage* image;
        int originX;
        int originY;
        bool tookPort;
    };

    static SPort PortOn(wxDC* dc);
    // Fills in device pixels (the origin already added).
    void FillDevice(int x, int y, int width, int height, const wxColour& colour);
    // A run of `count` pixels from (x, y) in steps of (dx, dy) with the pen; `phase` is the
    // position of the first pixel in the dotted pattern.
    void PenRun(int x, int y, int dx, int dy, int count, int phase);
    void Copy(CLayerImage& image, const SLayerRect& destination, std::optional<wxPoint> source,
              bool masked);
    void EndFrame();

    wxDC* m_windowPort = nullptr;
    wxWindow* m_window = nullptr;
    int m_originX = 0;
    int m_originY = 0;
    SPort m_port;
    std::vector<SPort> m_savedPorts;
    std::vector<SFrame> m_frames;
};
