#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>

class CPanelView;

// Drives a panel view the way the main frame's event handlers do, without a frame: each mouse
// and key gesture becomes the calls, with the arguments, that the frame's table makes, in the
// order GTK delivers the events. A call that returns true is a refresh the frame would ask for;
// the driver counts them.
class CGestureDriver {
public:
    explicit CGestureDriver(CPanelView& view) : m_view(view) {}

    // Left button down / up: (point, command, false, true, released, false).
    bool Press(const wxPoint& point, bool command = false);
    bool Release(const wxPoint& point, bool command = false);
    // Down, up.
    bool Click(const wxPoint& point, bool command = false);
    // As GTK delivers it: down, up, double click (released, doubleClick), up.
    bool DoubleClick(const wxPoint& point, bool command = false);
    // Right button down: forwarded (select, secondary) only while at most one control is
    // selected and the position is not (-1, -1), as the frame does before its context menu.
    // True when it was forwarded.
    bool RightPress(const wxPoint& point, bool command = false);
    bool Move(const wxPoint& point);
    // The frame's idle pass: the button went up while the pointer was outside the window after
    // a press inside: a move there, then the release row (no Command, no double click).
    bool ReleaseOutside(const wxPoint& point);
    // Press at `from`, moves in `steps` equal steps to `to`, release there.
    bool Drag(const wxPoint& from, const wxPoint& to, bool command = false, int steps = 4);
    // A wheel event: rotation / delta steps, then a move to the point.
    bool Wheel(int rotation, int delta, const wxPoint& point);

    // Keys, as the frame maps them (while the settings panel is hidden): Tab (Shift-Tab),
    // Return or Space, Page Up and Down, the arrows by their wx key codes.
    void Key(int keyCode, bool shift = false);

    int Refreshes() const { return m_refreshes; }

private:
    bool Count(bool redraw) {
        if (redraw) ++m_refreshes;
        return redraw;
    }

    CPanelView& m_view;
    int m_refreshes = 0;
};
