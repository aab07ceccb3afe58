/*
 * Holds the behaviour of one control's settings: defaults, comparison, display names, and setters
 * that keep dependent fields in step. Changing the type adjusts the display format, and changing
 * the on or off value updates the reversed flag. Setters with an apply argument then pull the
 * snapshot value back into what the settings permit, which tells the main frame's observer if it
 * moved. Reset writes the fields directly and so notifies nobody.
 */
#include "templates/model/ControlState.h"

#include <algorithm>

#include "templates/model/EditorAppInterface.h"

wxString ControlTypeName(eMIDIControlType type) {
    // Indexed by the enum value, so the order must follow eMIDIControlType; a new type needs its
    // name at the same position. Values outside 0 to 12 give "Unknown!".
    static const char* const kNames[] = {
        "Disabled",   "CC",          "NRPN",        "RPN",         "SysEx",
        "MMC",        "Note On/Off", "Note On/Off", "Bank Select", "Program Change",
        "Pitch Bend", "Drum Note",   "Aftertouch",
    };
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "Unknown!";
    return kNames[index];
}

wxString MMCCommandName(eMMCControl command) {
    static const char* const kNames[] = {
        "Stop",         "Play",  "Def. Play", "Forward", "Rewind",     "Record",    "Record Exit",
        "Record Pause", "Pause", "Eject",     "Chase",   "Err. Reset", "MMC Reset",
    };
    // The table starts at eMMCStop, so the command one above it has index 1 and reads "Play".
    const int index = static_cast<int>(command) - eMMCStop;
    if (index < 0 || index >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "Unknown!";
    return kNames[index];
}

CBaseControlState::CBaseControlState() {
    // Set here because Reset leaves this flag alone: resetting an existing state keeps its value.
    m_flagB6 = false;
    Reset();
}

void CBaseControlState::Reset() {
    std::fill(m_deviceBytes, m_deviceBytes + kDeviceBytes, 0);
    m_name.clear();
    m_parameterName.clear();
    m_type = eTypeDisabled;
    m_snapshotValue = 0;
    m_flagA0 = false;
    m_flagA1 = false;
    m_midiPort1 = true;
    m_midiPort2 = false;
    m_usbPort = true;
    m_usbPort2 = false;
    m_portGroup = eGroupAsBelow;
    m_chanGroup = eGroupAsBelow;
    m_flagB0 = false;
    m_flagB1 = false;
    m_reversed = false;
    m_flagB2 = true;
    m_catchup = static_cast<eCatchupType>(2);
    m_lsbNum = 0;
    m_msbNum = 0;
    m_channelOrDevice = 1;
    m_mmcCommand = eMMCStop;
    m_displayFormat = eDisplay0To127;
    m_formatFlag = true;
    m_channelHighBits = 0;
    // Off 0 and on 127 agree with the cleared reversed flag and with the snapshot value of 0;
    // change these defaults together.
    m_offValue = 0;
    m_onValue = 127;
    m_multiStep = 1;
    m_action = eActionNormal;
    m_drumAutoOffTime = 0;
    m_drumOffSync = 0;
    m_sysExData = CSysExControlData();
    m_pluginParam = CPluginData::Param();
}

// The snapshot value takes no part, so two states with the same settings are equal even when their
// current values differ.
bool CBaseControlState::operator==(const CBaseControlState& o) const {
    return m_name == o.m_name && m_type == o.m_type && m_flagA0 == o.m_flagA0 &&
           m_flagA1 == o.m_flagA1 && m_midiPort1 == o.m_midiPort1 && m_midiPort2 == o.m_midiPort2 &&
           m_usbPort == o.m_usbPort && m_usbPort2 == o.m_usbPort2 && m_portGroup == o.m_portGroup &&
           m_chanGroup == o.m_chanGroup && m_flagB0 == o.m_flagB0 && m_flagB1 == o.m_flagB1 &&
           m_reversed == o.m_reversed && m_flagB2 == o.m_flagB2 && m_catchup == o.m_catchup &&
           m_lsbNum == o.m_lsbNum && m_msbNum == o.m_msbNum &&
           m_channelOrDevice == o.m_channelOrDevice && m_mmcCommand == o.m_mmcCommand &&
           m_displayFormat == o.m_displayFormat && m_formatFlag == o.m_formatFlag &&
           m_offValue == o.m_offValue && m_onValue == o.m_onValue && m_action == o.m_action &&
           m_multiStep == o.m_multiStep && m_channelHighBits == o.m_channelHighBits &&
           m_sysExData == o.m_sysExData && m_pluginParam.m_name == o.m_pluginParam.m_name &&
           m_pluginParam.m_index == o.m_pluginParam.m_index &&
           m_deviceBytes[0] == o.m_deviceBytes[0];
}

wxString CBaseControlState::GetDisplayName() const {
    if (m_type == eTypeMMC) return MMCCommandName(m_mmcCommand);
    const wxString parameter = GetParameterName();
    // An empty parameter name falls back to the name, so brackets appear only for a different one:
    // "Filter" with parameter "Cutoff" gives "Filter (Cutoff)".
    if (parameter != m_name) return m_name + " (" + parameter + ")";
    return m_name;
}

bool CBaseControlState::HasValueRange() const {
    switch (m_type) {
        case eTypeMMC:
        case eTypeNoteOnOff:
        case eTypeNoteOnOffAlt:
        case eTypeProgramChange:
            return false;
        default:
            return true;
    }
}

wxString CBaseControlState::GetParameterName() const {
    return m_parameterName.empty() ? m_name : m_parameterName;
}

void CBaseControlState::SetType(eMIDIControlType type, bool apply) {
    m_type = type;
    // Keeps the MMC format tied to the MMC type: entering MMC selects it and leaving MMC returns
    // to 0 to 127. A change between other types keeps the chosen format.
    if (type == eTypeMMC || m_displayFormat == eDisplayMMC)
        m_displayFormat = type == eTypeMMC ? eDisplayMMC : eDisplay0To127;
    m_flagB0 = type != eTypeNRPN && type != eTypeRPN;
    if (apply) ClampSnapshotValue();
}

void CBaseControlState::SetName(const wxString& name) {
    m_name = name;
    // The plug-in parameter's short name follows the control's name, so renaming changes both.
    m_pluginParam.m_shortName = name;
}

void CBaseControlState::SetAction(eButtonAction action) {
    m_action = action;
    GetEditorApp().MainFrameLink().NotifyActionObservers();
}

void CBaseControlState::SetOnValue(int value, bool apply) {
    m_onValue = value;
    // Equal values do not count as reversed; on 0 with off 127 does. SetOffValue applies the same
    // test from the other side.
    SetReversed(value < m_offValue);
    if (apply) ClampSnapshotValue();
}

void CBaseControlState::SetOffValue(int value, bool apply) {
    m_offValue = value;
    SetReversed(m_onValue < value);
    if (apply) ClampSnapshotValue();
}

// Returns true only if the snapshot value had to change; an unchanged value causes no
// notification.
bool CBaseControlState::ClampSnapshotValue() {
    const int current = m_snapshotValue;
    int clamped = current;
    if (m_action == eActionNormal && !m_continuous) {
        // A normal button rests at its off value.
        clamped = m_offValue;
    } else if (m_type == eTypeNoteOnOff) {
        clamped = 0;
    } else {
        // The inner min and max order the two ends, since a reversed control has on below off.
        // With on 20 and off 100, a value of 110 becomes 100 and 5 becomes 20.
        clamped = std::max(std::min(clamped, std::max(m_onValue, m_offValue)),
                           std::min(m_onValue, m_offValue));
    }
    if (clamped == current) return false;
    SetSnapshotValue(clamped);
    GetEditorApp().MainFrameLink().NotifySnapshotObserver();
    return true;
}

// An index of -1 means no parameter: names are emptied and the control is disabled. Any other
// index makes it a CC with number 0, replacing its former type and number.
void CBaseControlState::SetPluginParam(const CPluginData::Param& param) {
    m_pluginParam = param;
    const bool unbound = param.m_index == -1;
    // Must follow the assignment above, because SetName also writes the stored parameter's short
    // name; an unbound parameter thus ends with an empty one.
    SetName(unbound ? wxString() : param.m_shortName);
    SetParameterName(unbound ? wxString() : param.m_name);
    SetType(unbound ? eTypeDisabled : eTypeCC, true);
    SetMIDIControlLSBNum(0);
}

// An index outside the array reads as 0, and the setter ignores it, so callers need no range
// check.
unsigned char CBaseControlState::GetDeviceByte(int index) const {
    return (index >= 0 && index < kDeviceBytes) ? m_deviceBytes[index] : 0;
}

void CBaseControlState::SetDeviceByte(int index, unsigned char value) {
    if (index >= 0 && index < kDeviceBytes) m_deviceBytes[index] = value;
}
