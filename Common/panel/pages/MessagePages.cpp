/*
 * Connects two settings pages to their layout controls and turns edits into commands on the
 * control shown. On the first page a radio button's array position is the command number less
 * eMMCStop, and both display and commit rely on that. On the second, typed text is parsed on each
 * change, but only the set button commits it; the page remembers which stored message the field
 * reflects, so a refresh reloads the text only when that message has changed.
 */
#include "panel/pages/MessagePages.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "templates/commands/ControlCommands.h"

// MMC page

const std::array<const char*, 13>& CMMCDialog::CommandRadioNames() {
    static const std::array<const char*, 13> names = {
        "ID_STOP",   "ID_PLAY",     "ID_DEFPLAY",  "ID_FORWARD", "ID_REWIND",
        "ID_RECORD", "ID_RECEXIT",  "ID_RECPAUSE", "ID_PAUSE",   "ID_EJECT",
        "ID_CHASE",  "ID_ERRRESET", "ID_MMCRESET"};
    return names;
}

void CMMCDialog::CreateControls() {
    m_device = FindControl<wxSpinCtrl>("MMC_Device_Number");
    for (size_t i = 0; i < m_commands.size(); ++i) {
        m_commands[i] = FindControl<wxRadioButton>(CommandRadioNames()[i]);
        BindHandler(m_commands[i], wxEVT_RADIOBUTTON, &CMMCDialog::OnCommand);
    }
    // It gets no handler: the button only displays a state, and picking it stores nothing.
    m_unknown = FindControl<wxRadioButton>("ID_MMCUNKNOWN");
    AddSpinField(
        m_device, [](const CBaseControlState& s) { return s.GetMIDIChannelOrMMCDeviceNum(); },
        [](const CPlacedControl* control, int value) {
            return new CSetMIDIChannelOrMMCDeviceNumCommand(control, value);
        });
}

void CMMCDialog::DoUpdateControls() {
    const int command = State().GetMMCControlType();
    // With Stop as 1, command 4 selects entry 3, ID_FORWARD, while 0 or 14 falls through to the
    // unknown button.
    if (command >= eMMCStop && command <= eMMCReset)
        SelectRadio(m_commands[command - eMMCStop]);
    else
        SelectRadio(m_unknown);
    SetSpinShown(m_device, State().GetMIDIChannelOrMMCDeviceNum());
}

void CMMCDialog::OnCommand(wxCommandEvent& event) {
    for (size_t i = 0; i < m_commands.size(); ++i) {
        if (event.GetEventObject() != m_commands[i]) continue;
        const auto command = static_cast<eMMCControl>(eMMCStop + static_cast<int>(i));
        // Picking the command already stored would otherwise add a command that changes nothing.
        if (State().GetMMCControlType() != command)
            Commit(new CSetMMCControlTypeCommand(Control(), command));
        return;
    }
}

// SysEx page

void CSysExDialog::CreateControls() {
    m_message = FindControl<wxTextCtrl>("Sys_Ex_Message");
    m_status = FindControl<wxTextCtrl>("Message_Status");
    m_set = FindControl<wxButton>("ID_SETBUTTON");
    if (m_status) m_status->Disable();
    BindHandler(m_message, wxEVT_TEXT, &CSysExDialog::OnMessageText);
    BindHandler(m_set, wxEVT_BUTTON, &CSysExDialog::OnSet);
}

void CSysExDialog::DoUpdateControls() {
    const CSysExControlData stored = State().GetSysExData();
    if (!m_shownData || *m_shownData != stored) {
        m_shownData = stored;
        if (m_message) SetTextIfDifferent(m_message, stored.FormatText());
    }
    CSysExControlData parsed;
    // Checked even when the field was not reloaded, because the status and the set button must
    // match the text standing there now.
    CheckMessage(parsed);
}

bool CSysExDialog::CheckMessage(CSysExControlData& parsed) {
    if (!m_message) return false;
    wxString status;
    const bool ok = parsed.ParseText(m_message->GetValue(), status);
    if (m_status) SetTextIfDifferent(m_status, status);
    EnableIfDifferent(m_set, ok);
    return ok;
}

void CSysExDialog::OnMessageText(wxCommandEvent&) {
    // Typing only checks; the set button stores.
    CSysExControlData parsed;
    CheckMessage(parsed);
}

void CSysExDialog::OnSet(wxCommandEvent&) {
    CSysExControlData parsed;
    if (!CheckMessage(parsed)) return;
    // Recorded before the commit, so a refresh that follows finds the stored message equal and
    // leaves the text as the user typed it.
    m_shownData = parsed;
    Commit(new CSetSysExDataCommand(Control(), parsed));
}
