/*
 * Shows the numbers in a control's state on five settings pages and turns edits into commands.
 * Each page finds its controls by name in CreateControls, pairs its spin fields with a getter and
 * a command, and copies the state back to the screen in DoUpdateControls. The radio button and
 * choice handlers commit only a value that differs from the state. One stored number can mean
 * different things: the LSB number is the controller on one page, half of a parameter number on
 * another and the note on a third.
 */
#include "panel/pages/NumberPages.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cstdint>

#include "panel/fields/FieldHelpers.h"
#include "shell/EditorApp.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/TemplateLocals.h"

// Channel page

void CMIDIChannelDialog::CreateControls() {
    m_groupLabel = FindControl<wxStaticText>("ID_MIDICHANGROUPTEXT");
    m_group = FindControl<wxChoice>("Midi_Chanel_Group");
    m_spacer1 = FindControl<wxPanel>("ID_TEXTSPACER1");
    m_channel = FindControl<wxSpinCtrl>("Midi_Channel");
    m_spacer2 = FindControl<wxPanel>("ID_TEXTSPACER2");

    if (m_group) {
        m_group->Clear();
        m_group->Append("As below:");
        m_group->Append("Common");
        // The label varies but the position does not: OnGroup casts the entry's index straight to
        // eMIDIGroup, so the order of these entries must match that enumeration.
        m_group->Append(wxGetApp().HasKeyboard() ? "Keyboard" : "Program");
    }
    if (m_spacer1) m_spacer1->Hide();
    if (m_spacer2) m_spacer2->Hide();
    const bool groups = wxGetApp().UsesMIDIGroups();
    HideInSizer(m_group, !groups);
    HideInSizer(m_groupLabel, !groups);
    HideInSizer(m_spacer1, !groups);

    AddSpinField(
        m_channel, [](const CBaseControlState& s) { return s.GetMIDIChannelOrMMCDeviceNum(); },
        [this](const CPlacedControl* control, int value) -> ICommand* {
            // The field then holds the group's channel, not the control's own. A command made from
            // it would overwrite the control's stored channel with the group's.
            if (m_showsGroupChannel) return nullptr;
            return new CSetMIDIChannelOrMMCDeviceNumCommand(control, value);
        });
    BindHandler(m_group, wxEVT_CHOICE, &CMIDIChannelDialog::OnGroup);
}

void CMIDIChannelDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    int channel = state.GetMIDIChannelOrMMCDeviceNum();
    m_showsGroupChannel = false;
    if (wxGetApp().UsesMIDIGroups() && m_group) {
        const int group = state.GetMIDIChanGroup();
        // Entry index = group; a group the page does not know selects none.
        SelectIfDifferent(m_group, group);
        // Taken from the panel, so the group channels come from the template these pages were
        // built for.
        CEditorTemplate* pagesTemplate = Owner() ? Owner()->GetPagesTemplate() : nullptr;
        const CTemplateGroupData* groups = pagesTemplate ? pagesTemplate->GetGroupData() : nullptr;
        // For example, a control with its own channel 3 in the common group, whose channel is 10,
        // shows 10 in a greyed field while 3 stays stored. Without group data the control's own
        // channel is shown, still greyed.
        if (groups && group == eGroupCommon) channel = groups->m_commonChannel;
        if (groups && group == eGroupKeyboard) channel = groups->GetKeyboardChannel();
        // Greyed unless the control's own channel counts.
        m_showsGroupChannel = group != eGroupAsBelow;
        EnableIfDifferent(m_channel, group == eGroupAsBelow);
    }
    SetSpinShown(m_channel, channel);
}

void CMIDIChannelDialog::OnGroup(wxCommandEvent&) {
    const int group = m_group->GetSelection();
    if (group != wxNOT_FOUND && group != State().GetMIDIChanGroup())
        Commit(new CSetMIDIChanGroupCommand(Control(), static_cast<eMIDIGroup>(group)));
    // Runs even when nothing was committed, so the channel shown and its greying agree with the
    // stored group again.
    UpdateControls();
}

// CC page

void CCCDialog::CreateControls() {
    m_number = FindControl<wxSpinCtrl>("CC_Number");
    AddSpinField(
        m_number, [](const CBaseControlState& s) { return s.GetMIDIControlLSBNum(); },
        CommandFor<CSetMIDIControlLSBNumCommand>());
}

void CCCDialog::DoUpdateControls() { SetSpinShown(m_number, State().GetMIDIControlLSBNum()); }

// NRPN page

void CNRPNDialog::CreateControls() {
    m_msb = FindControl<wxSpinCtrl>("Most_Significant_Bit");
    m_lsb = FindControl<wxSpinCtrl>("Least_Significant_Bit");
    // The two halves are edited and stored separately, each with its own command. In MIDI they
    // form one parameter number, MSB * 128 + LSB, so 1 and 8 address parameter 136.
    AddSpinField(
        m_msb, [](const CBaseControlState& s) { return s.GetMIDIControlMSBNum(); },
        CommandFor<CSetMIDIControlMSBNumCommand>());
    AddSpinField(
        m_lsb, [](const CBaseControlState& s) { return s.GetMIDIControlLSBNum(); },
        CommandFor<CSetMIDIControlLSBNumCommand>());
}

void CNRPNDialog::DoUpdateControls() {
    SetSpinShown(m_msb, State().GetMIDIControlMSBNum());
    SetSpinShown(m_lsb, State().GetMIDIControlLSBNum());
}

// Note page

void CNoteOnDialog::CreateControls() {
    m_note = FindControl<wxSpinCtrl>("Note_Number");
    m_noteName = FindControl<wxStaticText>("ID_NOTENAME");
    m_velocity = FindControl<wxSpinCtrl>("Note_Velocity");
    m_normal = FindControl<wxRadioButton>("Normal_Button");
    m_momentary = FindControl<wxRadioButton>("Momentary_Button");
    m_toggle = FindControl<wxRadioButton>("Toggle_Button");
    m_otherAction = FindControl<wxRadioButton>("ID_ACTIONOTHER");
    AddSpinField(
        m_note, [](const CBaseControlState& s) { return s.GetMIDIControlLSBNum(); },
        CommandFor<CSetMIDIControlLSBNumCommand>());
    // The velocity is kept in the state's off value, the same field in which the drum note page
    // keeps its note.
    AddSpinField(
        m_velocity, [](const CBaseControlState& s) { return s.GetOffValue(); },
        CommandFor<CSetOffValueCommand>());
    // m_otherAction is left out: it only displays an action that the other three do not cover, and
    // picking it commits nothing.
    for (wxRadioButton* radio : {m_normal, m_momentary, m_toggle})
        BindHandler(radio, wxEVT_RADIOBUTTON, &CNoteOnDialog::OnAction);
}

void CNoteOnDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    SetSpinShown(m_note, state.GetMIDIControlLSBNum());
    SetLabelIfDifferent(m_noteName, GetNoteName(state.GetMIDIControlLSBNum()));
    SetSpinShown(m_velocity, state.GetOffValue());
    // Showing a control never changes it: an action notes do not offer stays as stored until
    // the user picks one.
    switch (state.GetAction()) {
        case eActionNormal:
            SelectRadio(m_normal);
            break;
        case eActionMomentary:
            SelectRadio(m_momentary);
            break;
        case eActionToggle:
            SelectRadio(m_toggle);
            break;
        default:
            SelectRadio(m_otherAction);
            break;
    }
}

void CNoteOnDialog::OnAction(wxCommandEvent& event) {
    // The handler is bound to three buttons, so a sender that is neither momentary nor toggle is
    // the normal one.
    eButtonAction action = eActionNormal;
    if (event.GetEventObject() == m_momentary)
        action = eActionMomentary;
    else if (event.GetEventObject() == m_toggle)
        action = eActionToggle;
    if (State().GetAction() != action) Commit(new CSetActionCommand(Control(), action));
}

// Drum note page

void CDrumnoteDialog::CreateControls() {
    m_note = FindControl<wxSpinCtrl>("Note_Number");
    m_noteName = FindControl<wxStaticText>("ID_NOTENAME");
    m_velocityCurve = FindControl<wxSpinCtrl>("Velocity_Curve");
    m_autoOff = FindControl<wxSpinCtrl>("Auto_Off");
    m_offSync = FindControl<wxChoice>("Off_Sync");
    // The note comes from the off value here and not from the LSB number as on the note page. An
    // off value of 38 is thus note 38 on this page but velocity 38 on that one.
    AddSpinField(
        m_note, [](const CBaseControlState& s) { return s.GetOffValue(); },
        CommandFor<CSetOffValueCommand>());
    AddSpinField(
        m_velocityCurve, [](const CBaseControlState& s) { return s.GetOnValue(); },
        CommandFor<CSetOnValueCommand>());
    AddSpinField(
        m_autoOff, [](const CBaseControlState& s) { return s.GetDrumAutoOffTime(); },
        CommandFor<CSetDrumAutoOffTimeCommand>());
    BindHandler(m_offSync, wxEVT_CHOICE, &CDrumnoteDialog::OnOffSync);
}

void CDrumnoteDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    SetSpinShown(m_note, state.GetOffValue());
    // The name is derived from the same number as the spin field, so the two must be refreshed
    // together.
    SetLabelIfDifferent(m_noteName, GetNoteName(state.GetOffValue()));
    SetSpinShown(m_velocityCurve, state.GetOnValue());
    SetSpinShown(m_autoOff, state.GetDrumAutoOffTime());
    // A value beyond the entries selects none, not the entry shown before.
    SelectIfDifferent(m_offSync, state.GetDrumOffSync());
}

void CDrumnoteDialog::OnOffSync(wxCommandEvent&) {
    const int entry = m_offSync->GetSelection();
    // The entry's index is itself the stored value, so reordering the layout's entries would
    // change what existing controls mean. With no entry selected there is no value to store.
    if (entry != wxNOT_FOUND && entry != State().GetDrumOffSync())
        Commit(new CSetDrumOffSyncCommand(Control(), entry));
}
