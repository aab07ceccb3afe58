/*
 * Hands the child window's paint, mouse, key and context-menu events to the main frame, which
 * draws the panel and acts on the input. The frame is both the parent window and the target of the
 * handlers.
 */
#include "shell/frame/PanelCanvas.h"

#include <wx/dcclient.h>

#include "shell/frame/MainFrame.h"

// wxWANTS_CHARS makes Tab, Enter and the arrow keys arrive here as key events, which the frame's
// OnKeyDown relies on.
CPanelCanvas::CPanelCanvas(CMainFrame* frame)
    : wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
               wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_frame(frame) {
    // The whole picture is painted from the back buffer: no background erase, no flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { m_frame->OnPaint(event); });
    // Focus is taken first, so that keys pressed after a click come to the canvas.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        SetFocus();
        m_frame->OnLeftDown(event);
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { m_frame->OnLeftUp(event); });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) { m_frame->OnLeftDClick(event); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { m_frame->OnRightDown(event); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { m_frame->OnMotion(event); });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { m_frame->OnMouseWheel(event); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { m_frame->OnKeyDown(event); });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) { m_frame->OnKeyUp(event); });
    // Characters go on to the menu bar's accelerators.
    Bind(wxEVT_CHAR, [](wxKeyEvent& event) { event.Skip(); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { m_frame->OnContextMenu(event); });
}
