#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>

#include "panel/draw/PanelGeometry.h"

class iGUI;

// A clickable on/off rectangle of the panel drawn as a frame (the zones button, the edition's
// settings button). A click completes only when it was pressed inside and is released inside
// with no departure in between, so a press elsewhere (a control being dragged) released over the
// button does nothing.
class CToggleButton {
public:
    // Off, not armed, not hovered.
    explicit CToggleButton(const SPanelRect& rect = {}, const wxColour& colour = *wxWHITE);
    virtual ~CToggleButton() = default;

    // A press inside arms the button (false); a release inside an armed button inverts the on
    // state and reports the completed click (true). Any release disarms the button; a release
    // inside an unarmed one, and anything outside, report false.
    bool HitClick(const wxPoint& point, bool released);
    // Hovered := the point is inside; leaving disarms. True when the hover state changed.
    bool HitHover(const wxPoint& point);

    // Hovered: a white button frames itself 2 pixels in the hover colour, any other colour
    // frames 2 pixels in its colour with a 1-pixel hover frame inset by 1. Not hovered: 2 pixels
    // in its colour; a white button draws nothing.
    virtual void Draw(iGUI& gui);

    void SetRect(const SPanelRect& rect) { m_rect = rect; }
    const SPanelRect& GetRect() const { return m_rect; }
    bool Contains(const wxPoint& point) const { return m_rect.Contains(point.x, point.y); }
    bool IsOn() const { return m_on; }
    void SetOn(bool on) { m_on = on; }
    bool IsArmed() const { return m_armed; }
    void SetArmed(bool armed) { m_armed = armed; }
    bool IsHovered() const { return m_hovered; }
    const wxColour& GetColour() const { return m_colour; }

protected:
    SPanelRect m_rect;
    bool m_on = false;
    bool m_armed = false;
    bool m_hovered = false;
    wxColour m_colour;
};

// A toggle button whose frame pulses while it is on (the listen and send buttons): the phase
// steps 0, 1, 2, 3, 4, 4, 3, ... 0, 0, 1, ... once per period, whether the button is on or off.
class CAnimatedButton : public CToggleButton {
public:
    // A white toggle button; phase 0, rising. period: milliseconds per step.
    explicit CAnimatedButton(const SPanelRect& rect = {}, int period = 100);

    // Counts the time since the last step; once it exceeds the period, one step and the count
    // starts again. Only the time since the last step is kept, so ticks may arrive for as long
    // as the program runs. True when it stepped while on (a lit button asks for a redraw).
    bool Step(int elapsedMs);

    // On: a 2-pixel frame in the phase's colour, from the selection colour at phase 0 to
    // (253, 143, 183) at 4. Off and hovered: a 2-pixel frame in the hover colour. Otherwise
    // nothing.
    void Draw(iGUI& gui) override;

    int GetPhase() const { return m_phase; }
    bool IsRising() const { return m_rising; }
    int GetPeriod() const { return m_period; }

private:
    int m_phase = 0;
    int m_period;
    // Milliseconds since the last step; one tick of any int size added to at most one period
    // cannot overflow it.
    std::int64_t m_sinceStep = 0;
    bool m_rising = true;
};
