#pragma once

#include <wx/string.h>

#include "plugins/PluginData.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/model/SysExControlData.h"

// Display names of message types and MMC commands; a value outside the tables (read from a
// file) gives "Unknown!".
wxString ControlTypeName(eMIDIControlType type);
wxString MMCCommandName(eMMCControl command);

// The MIDI settings of one physical control. Every product's image codec reads and writes it
// through the virtual getters and setters; the template owns it.
class CControlDescription;

class CBaseControlState {
public:
    enum { kDeviceBytes = 4 };

    CBaseControlState();
    CBaseControlState(const CBaseControlState&) = default;
    CBaseControlState& operator=(const CBaseControlState&) = default;
    virtual ~CBaseControlState() = default;

    // Compares what the unit stores and the binding; not the parameter name, snapshot value,
    // FlagB6, drum settings, the parameter's short name, spare bytes 2-4 or the continuous flag.
    bool operator==(const CBaseControlState& other) const;
    bool operator!=(const CBaseControlState& other) const { return !(*this == other); }

    // The texts that summarise the control (defined with CControlDescription).
    virtual CControlDescription GetDescription() const;
    virtual wxString GetDisplayName() const;
    virtual bool HasValueRange() const;
    virtual eMIDIControlType GetType() const { return m_type; }
    virtual const wxString& GetName() const { return m_name; }
    virtual wxString GetParameterName() const;
    virtual int GetSnapshotValue() const { return m_snapshotValue; }
    virtual bool GetFlagA0() const { return m_flagA0; }
    virtual bool GetFlagA1() const { return m_flagA1; }
    virtual bool GetFlagB6() const { return m_flagB6; }
    virtual bool IsMIDIPort1Enabled() const { return m_midiPort1; }
    virtual bool IsMIDIPort2Enabled() const { return m_midiPort2; }
    virtual bool IsUSBPortEnabled() const { return m_usbPort; }
    virtual bool IsUSBPort2Enabled() const { return m_usbPort2; }
    virtual eMIDIGroup GetMIDIPortGroup() const { return m_portGroup; }
    virtual eMIDIGroup GetMIDIChanGroup() const { return m_chanGroup; }
    virtual bool GetFlagB0() const { return m_flagB0; }
    virtual bool GetFlagB1() const { return m_flagB1; }
    virtual bool IsReversed() const { return m_reversed; }
    virtual bool GetFlagB2() const { return m_flagB2; }
    virtual eCatchupType GetPotCatchup() const { return m_catchup; }
    virtual unsigned char GetMIDIControlLSBNum() const { return m_lsbNum; }
    virtual unsigned char GetMIDIControlMSBNum() const { return m_msbNum; }
    virtual int GetMIDIChannelOrMMCDeviceNum() const { return m_channelOrDevice; }
    virtual eMMCControl GetMMCControlType() const { return m_mmcCommand; }
    virtual int GetOffValue() const { return m_offValue; }
    virtual int GetOnValue() const { return m_onValue; }
    virtual int GetDrumAutoOffTime() const { return m_drumAutoOffTime; }
    virtual int GetDrumOffSync() const { return m_drumOffSync; }
    virtual unsigned char GetChannelHighBits() const { return m_channelHighBits; }
    virtual eDisplayFormat GetDisplayFormat() const { return m_displayFormat; }
    virtual bool GetFormatFlag() const { return m_formatFlag; }
    virtual CSysExControlData GetSysExData() const { return m_sysExData; }

    // Every field to its default; FlagB6 and the continuous flag keep their values.
    virtual void Reset();
    // Stores the type; entering MMC forces the MMC display format and leaving it undoes that;
    // FlagB0 is set for every type but NRPN and RPN. With apply the snapshot is clamped.
    virtual void SetType(eMIDIControlType type, bool apply);
    // Also renames the bound plug-in parameter's short name.
    virtual void SetName(const wxString& name);
    virtual void SetParameterName(const wxString& name) { m_parameterName = name; }
    virtual void SetSnapshotValue(int value) { m_snapshotValue = value; }
    virtual void SetFlagA0(bool flag) { m_flagA0 = flag; }
    virtual void SetFlagA1(bool flag) { m_flagA1 = flag; }
    virtual void SetFlagB6(bool flag) { m_flagB6 = flag; }
    virtual void EnableMIDIPort1(bool enable) { m_midiPort1 = enable; }
    virtual void EnableMIDIPort2(bool enable) { m_midiPort2 = enable; }
    virtual void EnableUSBPort(bool enable) { m_usbPort = enable; }
    virtual void EnableUSBPort2(bool enable) { m_usbPort2 = enable; }
    virtual void SetMIDIPortGroup(eMIDIGroup group) { m_portGroup = group; }
    virtual void SetMIDIChanGroup(eMIDIGroup group) { m_chanGroup = group; }
    virtual void SetFlagB0(bool flag) { m_flagB0 = flag; }
    virtual void SetFlagB1(bool flag) { m_flagB1 = flag; }
    virtual void SetReversed(bool reversed) { m_reversed = reversed; }
    virtual void SetFlagB2(bool flag) { m_flagB2 = flag; }
    virtual void SetPotCatchup(eCatchupType catchup) { m_catchup = catchup; }
    virtual void SetMIDIControlLSBNum(unsigned char number) { m_lsbNum = number; }
    virtual void SetMIDIControlMSBNum(unsigned char number) { m_msbNum = number; }
    virtual void SetMIDIChannelOrMMCDeviceNum(int number) { m_channelOrDevice = number; }
    virtual void SetMMCControlType(eMMCControl command) { m_mmcCommand = command; }
    // Stores the action and lets the open panels refresh.
    virtual void SetAction(eButtonAction action);
    virtual void SetMultiStep(unsigned char step) { m_multiStep = step; }
    virtual void SetDisplayFormat(eDisplayFormat format) { m_displayFormat = format; }
    virtual void SetFormatFlag(bool flag) { m_formatFlag = flag; }
    virtual void SetChannelHighBits(unsigned char bits) { m_channelHighBits = bits; }
    virtual void SetSysExData(const CSysExControlData& data) { m_sysExData = data; }
    // The value setters keep the reversed flag; with apply the snapshot is clamped.
    virtual void SetOnValue(int value, bool apply);
    virtual void SetOffValue(int value, bool apply);
    virtual void SetDrumAutoOffTime(int choice) { m_drumAutoOffTime = choice; }
    virtual void SetDrumOffSync(int choice) { m_drumOffSync = choice; }

    // Keeps the snapshot value consistent with the range and the button action; true when it
    // changed the value (the snapshot observer is told).
    bool ClampSnapshotValue();
    // Binds the control to a plug-in parameter, or unbinds it (index -1).
    void SetPluginParam(const CPluginData::Param& param);
    const CPluginData::Param& GetPluginParam() const { return m_pluginParam; }

    // Fields without a virtual getter.
    eButtonAction GetAction() const { return m_action; }
    unsigned char GetMultiStep() const { return m_multiStep; }
    // Bytes of a product record the model does not interpret (index 0..3; others read 0).
    unsigned char GetDeviceByte(int index) const;
    void SetDeviceByte(int index, unsigned char value);
    // Whether the control at this id is a continuous control; set by CPlacedControl::SetState.
    bool IsContinuous() const { return m_continuous; }
    void SetContinuous(bool continuous) { m_continuous = continuous; }

private:
    // Defaults are set by Reset; only FlagB6 and the continuous flag outlive it.
    unsigned char m_deviceBytes[kDeviceBytes];
    wxString m_name;
    wxString m_parameterName;
    eMIDIControlType m_type;
    int m_snapshotValue;
    bool m_flagA0;
    bool m_flagA1;
    bool m_midiPort1;
    bool m_midiPort2;
    bool m_usbPort;
    bool m_usbPort2;
    eMIDIGroup m_portGroup;
    eMIDIGroup m_chanGroup;
    bool m_flagB0;
    bool m_flagB1;
    bool m_reversed;
    bool m_flagB2;
    eCatchupType m_catchup;
    bool m_flagB6 = false;
    unsigned char m_lsbNum;
    unsigned char m_msbNum;
    int m_channelOrDevice;
    eMMCControl m_mmcCommand;
    eDisplayFormat m_displayFormat;
    bool m_formatFlag;
    unsigned char m_channelHighBits;
    int m_offValue;
    int m_onValue;
    unsigned char m_multiStep;
    eButtonAction m_action;
    int m_drumAutoOffTime;
    int m_drumOffSync;
    CSysExControlData m_sysExData;
    CPluginData::Param m_pluginParam;
    // Never left unset: a state that no placed control has set up yet counts as a button.
    bool m_continuous = false;
};
