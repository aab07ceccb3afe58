/*
 * Turns mouse presses, releases and moves into on/off clicks, and draws the resulting state as a
 * frame. A press arms the button, a move outside disarms it, and a release inside flips it, so the
 * owner has to pass moves to HitHover as well as clicks to HitClick. The animated variant shares
 * that click path and adds a phase, advanced by Step and turned into a colour by Draw.
 */
#include "panel/controls/ToggleButton.h"

#include "panel/controls/DrawFrame.h"

namespace {

constexpr int kLastPhase = 4;

bool IsWhite(const wxColour& colour) {
    return colour.Red() == 255 && colour.Green() == 255 && colour.Blue() == 255;
}

}  // namespace

CToggleButton::CToggleButton(const SPanelRect& rect, const wxColour& colour)
    : m_rect(rect), m_colour(colour) {}

bool CToggleButton::HitClick(const wxPoint& point, bool released) {
    const bool inside = Contains(point);
    if (!released) {
        if (inside) m_armed = true;
        return false;
    }
    // The release ends the gesture wherever it lands.
    const bool completed = inside && m_armed;
    m_armed = false;
    if (completed) m_on = !m_on;
    return completed;
}

bool CToggleButton::HitHover(const wxPoint& point) {
    const bool hovered = Contains(point);
    // A drag that leaves and comes back stays disarmed, so its release is no click.
    if (!hovered) m_armed = false;
    const bool changed = hovered != m_hovered;
    m_hovered = hovered;
    return changed;
}

void CToggleButton::Draw(iGUI& gui) {
    const wxColour hover = PanelColour(kHoverRGB);
    if (m_hovered) {
        if (IsWhite(m_colour)) {
            DrawFrame(gui, m_rect, false, hover, 2);
            return;
        }
        DrawFrame(gui, m_rect, false, m_colour, 2);
        DrawFrame(gui, {m_rect.x + 1, m_rect.y + 1, m_rect.width - 2, m_rect.height - 2}, false,
                  hover, 1);
        return;
    }
    if (!IsWhite(m_colour)) DrawFrame(gui, m_rect, false, m_colour, 2);
}

CAnimatedButton::CAnimatedButton(const SPanelRect& rect, int period)
    : CToggleButton(rect, *wxWHITE), m_period(period) {}

bool CAnimatedButton::Step(int elapsedMs) {
    m_sinceStep += elapsedMs;
    if (m_sinceStep <= m_period) return false;
    // At either end a step only turns the direction round, so phases 0 and 4 last two periods.
    if (m_rising) {
        if (m_phase + 1 > kLastPhase)
            m_rising = false;
        else
            ++m_phase;
    } else {
        if (m_phase - 1 < 0)
            m_rising = true;
        else
            --m_phase;
    }
    // Time beyond the period is dropped: with period 100, two ticks of 60 give one step and the
    // count restarts at 0, not 20.
    m_sinceStep = 0;
    return m_on;
}

void CAnimatedButton::Draw(iGUI& gui) {
    if (m_on) {
        DrawFrame(gui, m_rect, false, PanelColour(AnimatedButtonRGB(m_phase)), 2);
        return;
    }
    if (m_hovered) DrawFrame(gui, m_rect, false, PanelColour(kHoverRGB), 2);
}
