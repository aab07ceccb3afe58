/*
 * Builds a short readable summary of a control's message in two steps. The constructor reads the
 * state and fills only the texts that its type uses; GetText then joins the non-empty ones in a
 * fixed order. The same state field can mean different things by type, so the switch decides both
 * the label and the source of each number.
 */
#include "templates/model/ControlDescription.h"

#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"

CControlDescription::CControlDescription(const CBaseControlState& state) {
    const int type = state.GetType();
    m_title = state.GetName();
    m_typeText = ControlTypeName(state.GetType());
    switch (type) {
        case eTypeCC:
            m_param1Text = wxString::Format("CC#: %d", state.GetMIDIControlLSBNum());
            break;
        case eTypeNRPN:
        case eTypeRPN:
            m_param1Text = wxString::Format("LSB: %d", state.GetMIDIControlLSBNum());
            m_param2Text = wxString::Format("MSB: %d", state.GetMIDIControlMSBNum());
            break;
        case eTypeSysEx: {
            // The message's own bytes; every 7F stands for the value, as the unit sends it.
            const CSysExControlData sysex = state.GetSysExData();
            // Bytes 41 7F 05 become "41 DV 05 ", with a space after the last one too.
            for (int i = 0; i < sysex.GetMessageLength(); ++i) {
                const unsigned char b = sysex.GetByte(CSysExControlData::kMessage + i);
                m_param1Text += b == 0x7F ? wxString("DV ") : wxString::Format("%2.2X ", b);
            }
            break;
        }
        case eTypeMMC:
            // Replaces the name set above: an MMC control is titled by its command, whatever name
            // is stored.
            m_title = MMCCommandName(state.GetMMCControlType());
            m_param1Text = wxString::Format("Device: %d", state.GetMIDIChannelOrMMCDeviceNum());
            m_param2Text = "Command: " + MMCCommandName(state.GetMMCControlType());
            break;
        case eTypeNoteOnOff:
        case eTypeNoteOnOffAlt:
            m_param1Text = "Note: " + GetNoteName(state.GetMIDIControlLSBNum());
            // For notes the off value holds the velocity; the note number sits in the LSB field.
            m_param2Text = wxString::Format("Velocity: %d", state.GetOffValue());
            break;
        case eTypeProgramChange:
            m_param1Text = wxString::Format("PG: %d", state.GetOffValue());
            break;
        case eTypeDrumNote:
            // A drum note keeps its note number in the off value, unlike the note types above.
            m_param1Text = "Note: " + GetNoteName(state.GetOffValue());
            break;
        case eTypeBankSelect:
        case eTypePitchBend:
            m_highText = wxString::Format("High: %d", state.GetOnValue());
            m_lowText = wxString::Format("Low: %d", state.GetOffValue());
            break;
        default:
            break;
    }
    // MMC is left out because the same field is its device number, already shown as "Device".
    if (type != eTypeDisabled && type != eTypeSysEx && type != eTypeMMC)
        m_channelText = wxString::Format("Channel: %d", state.GetMIDIChannelOrMMCDeviceNum());
}

CControlDescription CBaseControlState::GetDescription() const { return CControlDescription(*this); }

// A CC named "Cutoff" on channel 1 with number 74 gives the title, dashes, "CC", "Channel: 1" and
// "CC#: 74", one per line.
wxString CControlDescription::GetText() const {
    wxString text = (m_title.empty() ? wxString("Unnamed") : m_title) + "\n";
    text += "-------------------------\n";
    text += m_typeText + "\n";
    for (const wxString* line :
         {&m_channelText, &m_param1Text, &m_param2Text, &m_highText, &m_lowText})
        if (!line->empty()) text += *line + "\n";
    // Drops the final line break; the text is never empty here, as the title line is always
    // present.
    text.RemoveLast();
    return text;
}
