#pragma once

#include <wx/string.h>

#include "templates/commands/Command.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/model/SysExControlData.h"

// Commands that change one control of a template.
//
// Ownership: each command keeps its own clone of the placed control it was given (same state
// pointer, same id) and deletes that clone, never the state, which the template owns. The clone
// dies with the command, which the undo history may drop at any time; so whoever keeps a placed
// control handed over by a command (the settings panel it is shown in, the main frame's pending
// edit control) must keep its own clone, never the command's pointer.
class CControlCommand : public ICommand {
public:
    ~CControlCommand() override;
    CControlCommand(const CControlCommand&) = delete;
    CControlCommand& operator=(const CControlCommand&) = delete;

    // Re-shows the control's settings and selects it.
    bool UpdateView(bool undo) override;

protected:
    explicit CControlCommand(const CPlacedControl* control);

    // The template's state of the control, or none for a control without one (nothing to do).
    CBaseControlState* State() const { return m_control->GetState(); }
    CPlacedControl* Control() const { return m_control; }

private:
    CPlacedControl* m_control;
};

// One setting of one control: Do saves the current value and sets the new one, Undo sets the
// saved value back. Each concrete command names the getter and setter of its setting.
template <typename T>
class CControlSettingCommand : public CControlCommand {
public:
    void Do() override {
        if (CBaseControlState* state = State()) {
            m_oldValue = Get(*state);
            Set(*state, m_newValue);
        }
    }
    void Undo() override {
        if (CBaseControlState* state = State()) Set(*state, m_oldValue);
    }

protected:
    CControlSettingCommand(const CPlacedControl* control, const T& newValue)
        : CControlCommand(control), m_newValue(newValue), m_oldValue() {}

    virtual T Get(const CBaseControlState& state) const = 0;
    virtual void Set(CBaseControlState& state, const T& value) = 0;

    T m_newValue;
    T m_oldValue;
};

// The fields that a value or type setter changes besides its own: the value setters recompute
// the reversed flag, the type setter the display format (entering or leaving MMC) and FlagB0,
// and both clamp the snapshot value into the new range. Running the setter with the old value
// does not bring them back: a clamped snapshot would stay clamped, a display format that MMC
// forced would fall back to 0..127, and flags the unit stored would be recomputed.
class CDependentFields {
public:
    // Before Do.
    void Save(const CBaseControlState& state);
    // After Do: whether Do moved the snapshot value.
    void NoteDone(const CBaseControlState& state);

    // Undo: everything Do changed comes back. A snapshot that Do moved is put back first, then
    // the setter restores the setting and still clamps (a snapshot that Do left alone but that
    // was changed since is kept inside the restored range), then the flags are put back.
    template <typename UndoSetting>
    void Restore(CBaseControlState& state, UndoSetting undoSetting) const {
        const int entry = state.GetSnapshotValue();
        if (m_snapshotMoved) state.SetSnapshotValue(m_snapshot);
        const int restored = state.GetSnapshotValue();
        undoSetting();
        Finish(state, entry, restored);
    }

private:
    void Finish(CBaseControlState& state, int entrySnapshot, int restoredSnapshot) const;

    int m_snapshot = 0;
    bool m_snapshotMoved = false;
    bool m_reversed = false;
    eDisplayFormat m_displayFormat = eDisplay0To127;
    bool m_flagB0 = false;
};

// A setting whose setter also changes the dependent fields above; undo restores them all, so
// redo starts from the state the first Do started from and ends where it ended.
template <typename T>
class CClampingSettingCommand : public CControlSettingCommand<T> {
public:
    void Do() override {
        CBaseControlState* state = this->State();
        if (!state) return;
        m_dependents.Save(*state);
        CControlSettingCommand<T>::Do();
        m_dependents.NoteDone(*state);
    }
    void Undo() override {
        CBaseControlState* state = this->State();
        if (!state) return;
        m_dependents.Restore(*state, [this] { CControlSettingCommand<T>::Undo(); });
    }

protected:
    using CControlSettingCommand<T>::CControlSettingCommand;

private:
    CDependentFields m_dependents;
};

class CSetDisplayFormatCommand final : public CControlSettingCommand<eDisplayFormat> {
public:
    CSetDisplayFormatCommand(const CPlacedControl* control, eDisplayFormat format)
        : CControlSettingCommand(control, format) {}
    wxString GetDescription() const override;

private:
    eDisplayFormat Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eDisplayFormat& value) override;
};

class CSetPotCatchupCommand final : public CControlSettingCommand<eCatchupType> {
public:
    CSetPotCatchupCommand(const CPlacedControl* control, eCatchupType catchup)
        : CControlSettingCommand(control, catchup) {}
    wxString GetDescription() const override;

private:
    eCatchupType Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eCatchupType& value) override;
};

class CSetOffValueCommand final : public CClampingSettingCommand<int> {
public:
    CSetOffValueCommand(const CPlacedControl* control, int value)
        : CClampingSettingCommand(control, value) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

class CSetOnValueCommand final : public CClampingSettingCommand<int> {
public:
    CSetOnValueCommand(const CPlacedControl* control, int value)
        : CClampingSettingCommand(control, value) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

class CSetMIDIControlLSBNumCommand final : public CControlSettingCommand<unsigned char> {
public:
    CSetMIDIControlLSBNumCommand(const CPlacedControl* control, int number)
        : CControlSettingCommand(control, static_cast<unsigned char>(number)) {}
    wxString GetDescription() const override;

private:
    unsigned char Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const unsigned char& value) override;
};

class CSetMIDIControlMSBNumCommand final : public CControlSettingCommand<unsigned char> {
public:
    CSetMIDIControlMSBNumCommand(const CPlacedControl* control, int number)
        : CControlSettingCommand(control, static_cast<unsigned char>(number)) {}
    wxString GetDescription() const override;

private:
    unsigned char Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const unsigned char& value) override;
};

// The name fields rename on every keystroke and pass true: after an undo or a redo the settings
// are shown again, so the field shows the name restored. Showing the control the panel already
// shows only rebinds its pages and writes a field only when its text differs, so the caret of the
// field being typed in stays. False leaves the settings panel alone.
class CSetNameCommand final : public CControlSettingCommand<wxString> {
public:
    CSetNameCommand(const CPlacedControl* control, const wxString& name, bool showSettings)
        : CControlSettingCommand(control, name), m_showSettings(showSettings) {}
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;

private:
    wxString Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const wxString& value) override;

    bool m_showSettings;
};

class CSetSysExDataCommand final : public CControlSettingCommand<CSysExControlData> {
public:
    CSetSysExDataCommand(const CPlacedControl* control, CSysExControlData data)
        : CControlSettingCommand(control, data) {}
    wxString GetDescription() const override;

private:
    CSysExControlData Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const CSysExControlData& value) override;
};

class CSetMIDIPortGroupCommand final : public CControlSettingCommand<eMIDIGroup> {
public:
    CSetMIDIPortGroupCommand(const CPlacedControl* control, eMIDIGroup group)
        : CControlSettingCommand(control, group) {}
    wxString GetDescription() const override;

private:
    eMIDIGroup Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eMIDIGroup& value) override;
};

// The four port switches describe themselves by the direction of the change.
class CEnablePortCommand : public CControlSettingCommand<bool> {
public:
    wxString GetDescription() const override;

protected:
    CEnablePortCommand(const CPlacedControl* control, bool enable, const char* suffix)
        : CControlSettingCommand(control, enable), m_suffix(suffix) {}

private:
    const char* m_suffix;
};

class CEnableMIDIPort1Command final : public CEnablePortCommand {
public:
    CEnableMIDIPort1Command(const CPlacedControl* control, bool enable)
        : CEnablePortCommand(control, enable, " Control MIDI Port 1") {}

private:
    bool Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const bool& value) override;
};

class CEnableMIDIPort2Command final : public CEnablePortCommand {
public:
    CEnableMIDIPort2Command(const CPlacedControl* control, bool enable)
        : CEnablePortCommand(control, enable, " Control MIDI Port 2") {}

private:
    bool Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const bool& value) override;
};

class CEnableMIDIPortUSBCommand final : public CEnablePortCommand {
public:
    CEnableMIDIPortUSBCommand(const CPlacedControl* control, bool enable)
        : CEnablePortCommand(control, enable, " Control MIDI Port USB") {}

private:
    bool Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const bool& value) override;
};

class CEnableMIDIPortUSB2Command final : public CEnablePortCommand {
public:
    CEnableMIDIPortUSB2Command(const CPlacedControl* control, bool enable)
        : CEnablePortCommand(control, enable, " Control MIDI Port USB 2") {}

private:
    bool Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const bool& value) override;
};

// A type change may need other pages; with rebuildSettings the settings panel is rebuilt for
// the new type at the next idle pass, after Do and after Undo alike.
class CSetControlTypeCommand final : public CClampingSettingCommand<eMIDIControlType> {
public:
    CSetControlTypeCommand(const CPlacedControl* control, eMIDIControlType type,
                           bool rebuildSettings)
        : CClampingSettingCommand(control, type), m_rebuildSettings(rebuildSettings) {}
    void Do() override;
    void Undo() override;
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;

private:
    eMIDIControlType Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eMIDIControlType& value) override;

    bool m_rebuildSettings;
};

class CSetSnapshotValueCommand final : public CControlSettingCommand<int> {
public:
    CSetSnapshotValueCommand(const CPlacedControl* control, int value)
        : CControlSettingCommand(control, value) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

class CSetMIDIChanGroupCommand final : public CControlSettingCommand<eMIDIGroup> {
public:
    CSetMIDIChanGroupCommand(const CPlacedControl* control, eMIDIGroup group)
        : CControlSettingCommand(control, group) {}
    wxString GetDescription() const override;

private:
    eMIDIGroup Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eMIDIGroup& value) override;
};

class CSetMIDIChannelOrMMCDeviceNumCommand final : public CControlSettingCommand<int> {
public:
    CSetMIDIChannelOrMMCDeviceNumCommand(const CPlacedControl* control, int number)
        : CControlSettingCommand(control, number) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

class CSetMMCControlTypeCommand final : public CControlSettingCommand<eMMCControl> {
public:
    CSetMMCControlTypeCommand(const CPlacedControl* control, eMMCControl command)
        : CControlSettingCommand(control, command) {}
    wxString GetDescription() const override;

private:
    eMMCControl Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eMMCControl& value) override;
};

class CSetMultiStepCommand final : public CControlSettingCommand<unsigned char> {
public:
    CSetMultiStepCommand(const CPlacedControl* control, unsigned char step)
        : CControlSettingCommand(control, step) {}
    wxString GetDescription() const override;

private:
    unsigned char Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const unsigned char& value) override;
};

class CSetActionCommand final : public CControlSettingCommand<eButtonAction> {
public:
    CSetActionCommand(const CPlacedControl* control, eButtonAction action)
        : CControlSettingCommand(control, action) {}
    wxString GetDescription() const override;

private:
    eButtonAction Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const eButtonAction& value) override;
};

class CSetDrumOffSyncCommand final : public CControlSettingCommand<int> {
public:
    CSetDrumOffSyncCommand(const CPlacedControl* control, int choice)
        : CControlSettingCommand(control, choice) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

class CSetDrumAutoOffTimeCommand final : public CControlSettingCommand<int> {
public:
    CSetDrumAutoOffTimeCommand(const CPlacedControl* control, int choice)
        : CControlSettingCommand(control, choice) {}
    wxString GetDescription() const override;

private:
    int Get(const CBaseControlState& state) const override;
    void Set(CBaseControlState& state, const int& value) override;
};

// Whole-state commands. Both restore or set a state through CPlacedControl::SetState, so the
// continuous flag is recomputed for the control's id and the snapshot value clamped.

// Resets a control to a new control's defaults.
class CClearCommand final : public CControlCommand {
public:
    explicit CClearCommand(const CPlacedControl* control);
    void Do() override;
    void Undo() override;
    // Reselects the control after undo and deselects it after redo.
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;

private:
    CBaseControlState m_saved;
};

// Puts a copy of another control's state onto a control.
class CPasteCommand final : public CControlCommand {
public:
    CPasteCommand(const CPlacedControl* control, const CBaseControlState& newState);
    void Do() override;
    void Undo() override;
    // Selects the control after redo and deselects it after undo.
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;

private:
    CBaseControlState m_new;
    CBaseControlState m_old;
};
