/*
 * Turns the state of a placed control into the short texts of its label and draws them in the LCD
 * font. Draw asks GetMode which lines to show, gets each text from its own method and aligns it
 * with GetTextOffset. The state is fetched anew through the control on each call, so a label
 * follows changes without being told. A missing control or state yields empty text, and the view
 * and abbreviation preferences are read at each use.
 */
#include "panel/controls/ControlSpinner.h"

#include "panel/draw/LCDFont.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/host/PanelHost.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"

namespace {

// The three-line view; the view types 0 to 2 show one line each.
constexpr int kAllLines = 3;

const CBaseControlState* StateOf(const CPlacedControl* control) {
    return control ? control->GetState() : nullptr;
}

bool IsMMC(const CBaseControlState& state) { return state.GetType() == eTypeMMC; }

// An MMC control shows its command in place of its name on units that show no MMC names.
bool ShowsMMCTextAsName(const CBaseControlState& state) {
    return IsMMC(state) && !wxGetApp().AllowsMMCControlNames();
}

}  // namespace

CControlSpinner::CControlSpinner(CPlacedControl* control, bool nameOnly, int labelWidth,
                                 int abbreviationMode, bool pluginNames)
    : m_control(control),
      m_nameOnly(nameOnly),
      m_labelWidth(labelWidth),
      m_abbreviationMode(abbreviationMode),
      m_pluginNames(pluginNames) {}

// The character count and size are measured with the glyph size and display name length of this
// moment, so both must be set before the call, and a change to either needs another call.
void CControlSpinner::SetPosition(const wxPoint& position) {
    m_position = position;
    m_characters = LabelCharacters(m_labelWidth, wxGetApp().GetDisplayNameLength());
    const SPanelSize size =
        LabelSize(m_characters, g_LCDGlyphSize.GetWidth(), g_LCDGlyphSize.GetHeight());
    m_size = wxSize(size.width, size.height);
}

// The order of the steps decides. The preference is brought into range first, a unit with plug-in
// maps then forces all three lines unless the current template is such a map, and a name-only
// label has the last word. It only reduces the three-line view, so a name-only label can still
// show the type or channel when the preference asks for that line.
int CControlSpinner::GetMode() const {
    int mode = g_ViewType;
    // A damaged preference shows the default view rather than no text.
    if (mode < eViewInfo || mode > kAllLines) mode = eViewName;
    if (wxGetApp().SupportsPluginMaps()) {
        const CEditorTemplate* current = GetPanelHost().GetCurrentTemplate();
        if (!current || !current->IsPluginMap()) mode = kAllLines;
    }
    if (m_nameOnly && mode == kAllLines) mode = eViewName;
    return mode;
}

void CControlSpinner::Draw(iGUI& gui, const wxPoint& offset, const wxColour& colour) const {
    const CBaseControlState* state = StateOf(m_control);
    // A disabled control draws no label at all, so the blank that GetTypeText returns for it never
    // gets this far.
    if (!state || state->GetType() == eTypeDisabled) return;
    if (g_LCDGlyphSize.GetHeight() <= 0) return;
    const int mode = GetMode();
    const wxPoint at = m_position + offset;
    auto drawLine = [&](const wxString& text, int y) {
        DrawLCDText(gui, text, wxPoint(at.x + GetTextOffset(text), y), 1, colour);
    };
    if (mode == kAllLines) {
        const int pitch = LabelLinePitch(g_LCDGlyphSize.GetHeight());
        int y = at.y;
        // The name line would repeat the MMC command of the type line.
        if (!ShowsMMCTextAsName(*state)) {
            drawLine(GetNameText(), y);
            y += pitch;
        }
        drawLine(GetTypeText(), y);
        y += pitch;
        drawLine(GetChannelText(), y);
        return;
    }
    const wxString text = mode == eViewInfo          ? GetTypeText()
                          : mode == eViewMIDIChannel ? GetChannelText()
                                                     : GetNameText();
    drawLine(text, at.y);
}

wxString CControlSpinner::GetNameText() const {
    const CBaseControlState* state = StateOf(m_control);
    if (!state) return wxString();
    // Returns early, so a command is neither abbreviated nor cut.
    if (ShowsMMCTextAsName(*state)) return GetMMCText();
    CEditorApp& app = wxGetApp();
    wxString name = state->GetName();
    // Index -1 marks a control without a plug-in parameter, which keeps its own name.
    if (m_pluginNames && state->GetPluginParam().m_index != -1)
        name = state->GetPluginParam().m_name;
    if (g_AbbreviateNames == 1) {
        // A label width of 1 or more sets the length for abbreviating; the plain cut below ignores
        // it and uses the unit's display length.
        const int length = m_labelWidth >= 1 ? m_labelWidth : app.GetDisplayNameLength();
        name = app.m_abbreviator.Abbreviate(name, length,
                                            static_cast<eAbbreviationMode>(m_abbreviationMode));
    } else {
        // The blanks go after the cut because the cut can expose one: "Cut off Env" at length 8
        // becomes "Cut off " and then "CUT OFF".
        name = name.Left(app.GetDisplayNameLength());
        while (name.EndsWith(" ")) name.RemoveLast();
    }
    // Upper case comes last, so the abbreviator sees the name in its original case.
    return name.Upper();
}

wxString CControlSpinner::GetTypeText() const {
    const CBaseControlState* state = StateOf(m_control);
    if (!state) return wxString();
    switch (state->GetType()) {
        case eTypeDisabled:
            return " ";
        case eTypeCC:
            // Padded to three digits: number 7 shows as "CC007".
            return wxString::Format("CC%3.3d", static_cast<int>(state->GetMIDIControlLSBNum()));
        case eTypeNRPN:
            return "NRPN";
        case eTypeRPN:
            return "RPN";
        case eTypeSysEx:
            return "SYSEX";
        case eTypeMMC:
            return GetMMCText();
        case eTypeNoteOnOff:
        case eTypeNoteOnOffAlt:
            // For notes, the field that holds a CC number holds the note number.
            return GetNoteName(static_cast<int>(state->GetMIDIControlLSBNum()));
        case eTypeProgramChange:
            return wxString::Format("PC%3.3d", state->GetOffValue());
        case eTypePitchBend:
            return "PITCH";
        case eTypeDrumNote:
            return "DRUM";
        case eTypeAftertouch:
            return "A.TCH";
        default:  // Bank Select, and any type read from outside the table
            return "AARGH";
    }
}

wxString CControlSpinner::GetMMCText() const {
    const CBaseControlState* state = StateOf(m_control);
    if (!state) return wxString();
    static const char* const kCommands[] = {"STOP",  "PLAY",  "DPLAY", "FFW",   "REW",
                                            "REC",   "REC-X", "REC-P", "PAUSE", "EJECT",
                                            "CHASE", "E-RST", "RESET"};
    const int command = state->GetMMCControlType();
    // Commands count from 1: 1 is "STOP" and 13 is "RESET", while 0 or 14 gives an empty text
    // instead of reading outside the table.
    if (command < 1 || command > static_cast<int>(sizeof kCommands / sizeof kCommands[0]))
        return wxString();
    return kCommands[command - 1];
}

wxString CControlSpinner::GetChannelText() const {
    const CBaseControlState* state = StateOf(m_control);
    if (!state) return wxString();
    // One field serves both uses: 5 shows as "MM005" for an MMC device and as "CH:05" for a
    // channel.
    const int number = state->GetMIDIChannelOrMMCDeviceNum();
    return IsMMC(*state) ? wxString::Format("MM%3.3d", number)
                         : wxString::Format("CH:%2.2d", number);
}

// Computed from the text's own length, so lines of different lengths in one label can start at
// different places. A final full stop is reported separately.
int CControlSpinner::GetTextOffset(const wxString& text) const {
    return LabelTextOffset(static_cast<int>(text.length()), g_LCDGlyphSize.GetWidth(),
                           text.EndsWith("."), m_nameOnly);
}
