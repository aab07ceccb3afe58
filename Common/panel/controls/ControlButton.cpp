/*
 * Ties a placed control to a rectangle on the panel and to the label that describes it. The
 * constructor derives the label's place and the face from one position, and drawing shifts the
 * stored face by the caller's offset without changing it. Button and label hold the same control
 * pointer, but the button deletes it, so a replacement must reach both.
 */
#include "panel/controls/ControlButton.h"

#include "panel/controls/DrawFrame.h"
#include "panel/draw/LCDFont.h"
#include "panel/host/PanelHost.h"
#include "shell/Preferences.h"
#include "templates/model/ControlDescription.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

namespace {

// Returns a shifted copy, so hit tests keep using the unshifted face: x 40 with offset -15 is
// drawn at 25.
SPanelRect Moved(const SPanelRect& rect, const wxPoint& offset) {
    return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
}

}  // namespace

CControlButton::CControlButton(const wxPoint& position, int kind, CPlacedControl* control,
                               const wxString& name, const wxString& location,
                               const wxPoint& labelOffset, const wxColour& firstColour,
                               bool nameOnly, const wxColour& secondColour, int labelWidth,
                               int abbreviationMode, bool pluginNames, int axisWidth)
    : m_kind(kind),
      m_control(control),
      m_label(control, nameOnly, labelWidth, abbreviationMode, pluginNames),
      m_labelOffset(labelOffset),
      m_name(name),
      m_location(location),
      m_firstColour(firstColour),
      m_secondColour(secondColour) {
    const int glyphWidth = g_LCDGlyphSize.GetWidth();
    const int glyphHeight = g_LCDGlyphSize.GetHeight();
    const SPanelPoint label =
        ControlLabelPosition(kind, position.x, position.y, labelOffset.x, labelOffset.y, glyphWidth,
                             glyphHeight, axisWidth);
    m_label.SetPosition(wxPoint(label.x, label.y));
    m_rect = ControlFaceRect(kind, position.x, position.y, glyphWidth, glyphHeight, axisWidth);
}

CControlButton::~CControlButton() { delete m_control; }

// Null has to be handled by callers; GetDescription, for one, tests for it.
CBaseControlState* CControlButton::GetState() {
    return m_control ? m_control->GetState() : nullptr;
}

int CControlButton::GetID() { return m_control ? m_control->GetID() : -1; }

void CControlButton::DrawSelected(iGUI& gui, const wxPoint& offset) {
    DrawFrame(gui, Moved(m_rect, offset), false, m_firstColour, 2);
}

void CControlButton::DrawHighlight(iGUI& gui, const wxPoint& offset) {
    DrawFrame(gui, Moved(m_rect, offset), true, m_firstColour, 2);
}

void CControlButton::Draw(iGUI& gui, const wxColour& colour, const wxPoint& offset) {
    m_label.Draw(gui, offset, colour);
    // Black stands for "no outline", so a black outline cannot be asked for.
    if (m_secondColour != *wxBLACK) DrawFrame(gui, Moved(m_rect, offset), false, m_secondColour, 1);
}

void CControlButton::DrawGroupFrame(iGUI& gui, const wxColour& colour, const wxPoint& offset) {
    DrawFrame(gui, Moved(m_rect, offset), false, colour, 2);
}

void CControlButton::SetControl(CPlacedControl* control) {
    // Without this test, passing the control already held would delete it and then keep the dead
    // pointer.
    if (control == m_control) return;
    delete m_control;
    m_control = control;
    // The label still points to the deleted control until this line, so nothing may draw it in
    // between. A null control is accepted and leaves the label without text.
    m_label.SetControl(control);
    m_label.MarkDirty();
}

void CControlButton::GetDescription() {
    if (g_ShowCtrlToolTips != 1) return;
    IPanelHost& host = GetPanelHost();
    const CEditorTemplate* current = host.GetCurrentTemplate();
    // Leaves before the clearing below, so on a plug-in map a tooltip already set stays. Having no
    // current template does not count as a plug-in map.
    if (current && current->IsPluginMap()) return;
    host.ClearControlToolTip();
    const CBaseControlState* state = GetState();
    if (state && state->GetType() != eTypeDisabled)
        host.SetControlToolTip(state->GetDescription().GetText());
}

wxString CControlButton::GetInfoLine() const {
    wxString line = m_name;
    if (!m_location.empty()) line += " - " + m_location;
    return line + "\n";
}

wxPoint CControlButton::GetCentre() const {
    // Integer division rounds down: x 10 and width 25 give 22.
    return wxPoint(m_rect.x + m_rect.width / 2, m_rect.y + m_rect.height / 2);
}
