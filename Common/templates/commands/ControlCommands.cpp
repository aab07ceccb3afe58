/*
 * Changes one control's state through its setters and puts the earlier values back on undo. For a
 * single setting, the templates in the header drive the work: Do calls Get to fill m_oldValue and
 * then Set with m_newValue, and Undo calls Set with m_oldValue, so each Get and Set pair must name
 * the same setting. Value and type changes add CDependentFields around that path, in the order
 * Save, setter, NoteDone. Clear and paste instead save the whole state before replacing it.
 * UpdateView runs separately from Do and Undo and touches only the display.
 */
#include "templates/commands/ControlCommands.h"

#include "templates/model/EditorAppInterface.h"

CControlCommand::CControlCommand(const CPlacedControl* control) : m_control(control->Clone()) {}

CControlCommand::~CControlCommand() { delete m_control; }

// The direction does not matter, because the state already holds the value to show. Returning true
// keeps the settings panel open.
bool CControlCommand::UpdateView(bool /*undo*/) {
    m_control->ShowSettings(false);
    return true;
}

// Has to run before the setter, which may overwrite all four fields. A redo calls it again, so the
// saved values are those from just before the latest Do.
void CDependentFields::Save(const CBaseControlState& state) {
    m_snapshot = state.GetSnapshotValue();
    m_reversed = state.IsReversed();
    m_displayFormat = state.GetDisplayFormat();
    m_flagB0 = state.GetFlagB0();
}

// Compares with the value from Save, so it must follow both Save and the setter. If the snapshot
// was 100 and a new high value of 64 clamps it to 64, the flag becomes true and undo brings 100
// back. If it was 50 and stayed 50, the flag is false, and undo does not overwrite a snapshot
// value set later.
void CDependentFields::NoteDone(const CBaseControlState& state) {
    m_snapshotMoved = state.GetSnapshotValue() != m_snapshot;
}

// Ends an undo, after the setter has run. entrySnapshot is the value when Undo began and
// restoredSnapshot the one just before the setter ran. With 64 on entry and 100 restored, the
// observer is notified here if the snapshot is still 100. When Do had not moved the snapshot, both
// arguments are equal and no notification is sent from here.
void CDependentFields::Finish(CBaseControlState& state, int entrySnapshot,
                              int restoredSnapshot) const {
    // The setter recomputed these from the restored setting; the values before Do may differ
    // (a reversed flag or FlagB0 as the unit stored it, a format that MMC had replaced).
    state.SetReversed(m_reversed);
    state.SetDisplayFormat(m_displayFormat);
    state.SetFlagB0(m_flagB0);
    // A restored snapshot is shown like a clamped one; when the setter's clamp moved it again,
    // the clamp has told the observer already.
    if (restoredSnapshot != entrySnapshot && state.GetSnapshotValue() == restoredSnapshot)
        GetEditorApp().MainFrameLink().NotifySnapshotObserver();
}

wxString CSetDisplayFormatCommand::GetDescription() const { return "Set Control Display Format"; }
eDisplayFormat CSetDisplayFormatCommand::Get(const CBaseControlState& state) const {
    return state.GetDisplayFormat();
}
void CSetDisplayFormatCommand::Set(CBaseControlState& state, const eDisplayFormat& value) {
    state.SetDisplayFormat(value);
}

wxString CSetPotCatchupCommand::GetDescription() const { return "Edit Control Pot Strategy"; }
eCatchupType CSetPotCatchupCommand::Get(const CBaseControlState& state) const {
    return state.GetPotCatchup();
}
void CSetPotCatchupCommand::Set(CBaseControlState& state, const eCatchupType& value) {
    state.SetPotCatchup(value);
}

wxString CSetOffValueCommand::GetDescription() const { return "Set Low Value"; }
int CSetOffValueCommand::Get(const CBaseControlState& state) const { return state.GetOffValue(); }
// Undo sends the old value through this same call, which can clamp the snapshot and recompute the
// reversed flag. That is why the low and high values use the clamping base and not the plain one.
void CSetOffValueCommand::Set(CBaseControlState& state, const int& value) {
    state.SetOffValue(value, true);
}

wxString CSetOnValueCommand::GetDescription() const { return "Set High Value"; }
int CSetOnValueCommand::Get(const CBaseControlState& state) const { return state.GetOnValue(); }
void CSetOnValueCommand::Set(CBaseControlState& state, const int& value) {
    state.SetOnValue(value, true);
}

wxString CSetMIDIControlLSBNumCommand::GetDescription() const { return "Set Control LSB"; }
unsigned char CSetMIDIControlLSBNumCommand::Get(const CBaseControlState& state) const {
    return state.GetMIDIControlLSBNum();
}
// The constructor takes an int and narrows it to a byte, so 256 would arrive here as 0. The caller
// must pass a number that fits.
void CSetMIDIControlLSBNumCommand::Set(CBaseControlState& state, const unsigned char& value) {
    state.SetMIDIControlLSBNum(value);
}

wxString CSetMIDIControlMSBNumCommand::GetDescription() const { return "Set Control MSB"; }
unsigned char CSetMIDIControlMSBNumCommand::Get(const CBaseControlState& state) const {
    return state.GetMIDIControlMSBNum();
}
void CSetMIDIControlMSBNumCommand::Set(CBaseControlState& state, const unsigned char& value) {
    state.SetMIDIControlMSBNum(value);
}

// Returns true even when the panel is left alone, since false would ask the history to hide it.
bool CSetNameCommand::UpdateView(bool undo) {
    if (m_showSettings) CControlCommand::UpdateView(undo);
    return true;
}
wxString CSetNameCommand::GetDescription() const { return "Set Control Name"; }
wxString CSetNameCommand::Get(const CBaseControlState& state) const { return state.GetName(); }
void CSetNameCommand::Set(CBaseControlState& state, const wxString& value) { state.SetName(value); }

wxString CSetSysExDataCommand::GetDescription() const { return "Set Control SysEx Data"; }
CSysExControlData CSetSysExDataCommand::Get(const CBaseControlState& state) const {
    return state.GetSysExData();
}
void CSetSysExDataCommand::Set(CBaseControlState& state, const CSysExControlData& value) {
    state.SetSysExData(value);
}

wxString CSetMIDIPortGroupCommand::GetDescription() const { return "Set Control MIDI Port Group"; }
eMIDIGroup CSetMIDIPortGroupCommand::Get(const CBaseControlState& state) const {
    return state.GetMIDIPortGroup();
}
void CSetMIDIPortGroupCommand::Set(CBaseControlState& state, const eMIDIGroup& value) {
    state.SetMIDIPortGroup(value);
}

// The word comes from m_newValue and not from the current state, so an enabling command reads
// "Enable" in both the undo and the redo text. Each suffix brings its own leading space. The
// pointer is stored without copying the text, so a suffix must outlive the command, as string
// literals do.
wxString CEnablePortCommand::GetDescription() const {
    return wxString(m_newValue ? "Enable" : "Disable") + m_suffix;
}

bool CEnableMIDIPort1Command::Get(const CBaseControlState& state) const {
    return state.IsMIDIPort1Enabled();
}
void CEnableMIDIPort1Command::Set(CBaseControlState& state, const bool& value) {
    state.EnableMIDIPort1(value);
}

bool CEnableMIDIPort2Command::Get(const CBaseControlState& state) const {
    return state.IsMIDIPort2Enabled();
}
void CEnableMIDIPort2Command::Set(CBaseControlState& state, const bool& value) {
    state.EnableMIDIPort2(value);
}

bool CEnableMIDIPortUSBCommand::Get(const CBaseControlState& state) const {
    return state.IsUSBPortEnabled();
}
void CEnableMIDIPortUSBCommand::Set(CBaseControlState& state, const bool& value) {
    state.EnableUSBPort(value);
}

bool CEnableMIDIPortUSB2Command::Get(const CBaseControlState& state) const {
    return state.IsUSBPort2Enabled();
}
void CEnableMIDIPortUSB2Command::Set(CBaseControlState& state, const bool& value) {
    state.EnableUSBPort2(value);
}

// The base runs first, so the rebuild is requested with the new type already in the state. For a
// control without a state the base changes nothing, but the request is still made when
// m_rebuildSettings is set.
void CSetControlTypeCommand::Do() {
    CClampingSettingCommand::Do();
    if (m_rebuildSettings) Control()->ShowSettings(true);
}
// By the time the rebuild is requested, the base has restored the type, the display format and the
// flags, so the pages are built from the final values.
void CSetControlTypeCommand::Undo() {
    CClampingSettingCommand::Undo();
    if (m_rebuildSettings) Control()->ShowSettings(true);
}
// Do and Undo have already scheduled what the view needs.
bool CSetControlTypeCommand::UpdateView(bool /*undo*/) { return true; }
wxString CSetControlTypeCommand::GetDescription() const { return "Set Control Type"; }
eMIDIControlType CSetControlTypeCommand::Get(const CBaseControlState& state) const {
    return state.GetType();
}
void CSetControlTypeCommand::Set(CBaseControlState& state, const eMIDIControlType& value) {
    state.SetType(value, true);
}

wxString CSetSnapshotValueCommand::GetDescription() const { return "Set Snapshot Value"; }
int CSetSnapshotValueCommand::Get(const CBaseControlState& state) const {
    return state.GetSnapshotValue();
}
// The snapshot has no dependent fields to save, so this is a plain setting and undo writes back
// just the old number.
void CSetSnapshotValueCommand::Set(CBaseControlState& state, const int& value) {
    state.SetSnapshotValue(value);
}

wxString CSetMIDIChanGroupCommand::GetDescription() const {
    return "Set Control MIDI Channel Group";
}
eMIDIGroup CSetMIDIChanGroupCommand::Get(const CBaseControlState& state) const {
    return state.GetMIDIChanGroup();
}
// The port group has the same eMIDIGroup type, so the compiler would not notice if the two
// settings were mixed up here.
void CSetMIDIChanGroupCommand::Set(CBaseControlState& state, const eMIDIGroup& value) {
    state.SetMIDIChanGroup(value);
}

wxString CSetMIDIChannelOrMMCDeviceNumCommand::GetDescription() const {
    return "Set Control MIDIChannel / MMC Device";
}
int CSetMIDIChannelOrMMCDeviceNumCommand::Get(const CBaseControlState& state) const {
    return state.GetMIDIChannelOrMMCDeviceNum();
}
void CSetMIDIChannelOrMMCDeviceNumCommand::Set(CBaseControlState& state, const int& value) {
    state.SetMIDIChannelOrMMCDeviceNum(value);
}

wxString CSetMMCControlTypeCommand::GetDescription() const { return "Set Control MMC Command"; }
eMMCControl CSetMMCControlTypeCommand::Get(const CBaseControlState& state) const {
    return state.GetMMCControlType();
}
void CSetMMCControlTypeCommand::Set(CBaseControlState& state, const eMMCControl& value) {
    state.SetMMCControlType(value);
}

wxString CSetMultiStepCommand::GetDescription() const { return "Set Button Step Size"; }
unsigned char CSetMultiStepCommand::Get(const CBaseControlState& state) const {
    return state.GetMultiStep();
}
void CSetMultiStepCommand::Set(CBaseControlState& state, const unsigned char& value) {
    state.SetMultiStep(value);
}

wxString CSetActionCommand::GetDescription() const { return "Set Button Action"; }
eButtonAction CSetActionCommand::Get(const CBaseControlState& state) const {
    return state.GetAction();
}
void CSetActionCommand::Set(CBaseControlState& state, const eButtonAction& value) {
    state.SetAction(value);
}

// Both drum settings share the high-value text.
wxString CSetDrumOffSyncCommand::GetDescription() const { return "Set High Value"; }
int CSetDrumOffSyncCommand::Get(const CBaseControlState& state) const {
    return state.GetDrumOffSync();
}
void CSetDrumOffSyncCommand::Set(CBaseControlState& state, const int& value) {
    state.SetDrumOffSync(value);
}

wxString CSetDrumAutoOffTimeCommand::GetDescription() const { return "Set High Value"; }
int CSetDrumAutoOffTimeCommand::Get(const CBaseControlState& state) const {
    return state.GetDrumAutoOffTime();
}
void CSetDrumAutoOffTimeCommand::Set(CBaseControlState& state, const int& value) {
    state.SetDrumAutoOffTime(value);
}

CClearCommand::CClearCommand(const CPlacedControl* control) : CControlCommand(control) {}

// The state is reset in place, so the pointer shared by the template and the clones of this
// control stays valid. The copy has to be taken before Reset, as it is the sole source for Undo.
void CClearCommand::Do() {
    if (CBaseControlState* state = State()) {
        m_saved = *state;
        state->Reset();
    }
}

// Without a state, Do saved nothing and m_saved is still default-built, hence the check before
// applying it.
void CClearCommand::Undo() {
    if (State()) Control()->SetState(m_saved);
}

// False in both directions asks for the settings panel to be hidden, so an undone clear selects
// the control without showing its settings.
bool CClearCommand::UpdateView(bool undo) {
    Control()->Select(undo);
    return false;
}

wxString CClearCommand::GetDescription() const { return "Delete Control"; }

// The new state is copied now, so a redo does not depend on the caller's object still existing.
CPasteCommand::CPasteCommand(const CPlacedControl* control, const CBaseControlState& newState)
    : CControlCommand(control), m_new(newState) {}

// The old state is saved before SetState replaces it, and a redo saves it afresh.
void CPasteCommand::Do() {
    if (CBaseControlState* state = State()) {
        m_old = *state;
        Control()->SetState(m_new);
    }
}

void CPasteCommand::Undo() {
    if (State()) Control()->SetState(m_old);
}

// The selection is the opposite of the one in CClearCommand, which lets the two work in one group.
// With a clear added before a paste, undo selects the cleared control and then deselects the
// pasted one, while redo, asked in reverse, selects the pasted one and then deselects the cleared
// one.
bool CPasteCommand::UpdateView(bool undo) {
    Control()->Select(!undo);
    return false;
}

wxString CPasteCommand::GetDescription() const { return "Paste Control"; }
