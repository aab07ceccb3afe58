#pragma once

#include <wx/window.h>

class CMainFrame;

// The one child of the main window that the panel is drawn into. Keys never reach a frame on
// GTK, so the panel needs a focusable window of its own; it sits at (0, 0) and fills the client
// area, so its coordinates are the frame's client coordinates. It forwards paint, mouse, wheel,
// key and context-menu events to the frame's handlers and lets characters go on, so the menu
// accelerators (Ctrl+A, Del) still fire while it has the focus.
class CPanelCanvas : public wxWindow {
public:
    explicit CPanelCanvas(CMainFrame* frame);

private:
    CMainFrame* m_frame;
};
