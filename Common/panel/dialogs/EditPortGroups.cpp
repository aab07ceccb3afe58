/*
 * Shows the common and keyboard port groups of a template and collects the edits in m_working.
 * Create checks for the group record, loads the layout, then copies the record and fills the
 * controls. Clicks are stored by their handlers at once, while typed channels are judged later
 * through a queued SettleChannel. Handlers that redraw from the copy after reading controls settle
 * the channels first, since UpdateControls overwrites both channel fields. OK settles once more
 * and sends the copy to the template as one command.
 */
#include "panel/dialogs/EditPortGroups.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "panel/dialogs/DialogRun.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/SpinFields.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/EditorTemplate.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CEditPortGroups, wxDialog)
    EVT_TEXT(XRCID("Common_Channel"), CEditPortGroups::OnChannelText)
    EVT_TEXT(XRCID("Midi_Channel"), CEditPortGroups::OnChannelText)
    EVT_CHECKBOX(XRCID("Common_Midi_Port_1"), CEditPortGroups::OnCommonPort)
    EVT_CHECKBOX(XRCID("Common_Midi_Port_2"), CEditPortGroups::OnCommonPort)
    EVT_CHECKBOX(XRCID("Common_USB_Port"), CEditPortGroups::OnCommonUSBPort)
    EVT_CHECKBOX(XRCID("Common_USB_Port_B"), CEditPortGroups::OnCommonUSBPortB)
    EVT_CHECKBOX(XRCID("Midi_Port_1"), CEditPortGroups::OnKeyboardPort)
    EVT_CHECKBOX(XRCID("Midi_Port_2"), CEditPortGroups::OnKeyboardPort)
    EVT_CHECKBOX(XRCID("USB_Port"), CEditPortGroups::OnKeyboardUSBPort)
    EVT_CHECKBOX(XRCID("USB_Port_2"), CEditPortGroups::OnKeyboardUSBPort2)
    EVT_CHECKBOX(XRCID("As_Common_Channel"), CEditPortGroups::OnFollowCommon)
    EVT_CHECKBOX(XRCID("As_Common_Ports"), CEditPortGroups::OnFollowCommon)
    EVT_BUTTON(XRCID("Restore_Defaults"), CEditPortGroups::OnRestoreDefaults)
    EVT_BUTTON(wxID_OK, CEditPortGroups::OnOK)
    EVT_BUTTON(wxID_CANCEL, CEditPortGroups::OnCancel)
wxEND_EVENT_TABLE()

bool CEditPortGroups::Create(wxWindow* parent, CEditorTemplate* tmpl, wxWindowID id,
                             const wxString& caption, const wxSize& size) {
    // A null template and one without a group record both end here, before a window has been
    // built.
    CTemplateGroupData* target = tmpl ? tmpl->GetGroupData() : nullptr;
    if (!target) return false;
    if (!LoadXRCDialogAs(this, parent, "ID_DIALOG", id, caption)) return false;
    m_template = tmpl;
    // Has to be set before CreateControls, which copies the record through this pointer.
    m_target = target;
    CreateControls();
    FitXRCDialog(this, size, wxDefaultPosition);
    return true;
}
// clang-format on

void CEditPortGroups::CreateControls() {
    m_commonChannel = FindXRCControl<wxSpinCtrl>(this, "Common_Channel");
    m_commonMIDIPort1 = FindXRCControl<wxCheckBox>(this, "Common_Midi_Port_1");
    m_commonMIDIPort2 = FindXRCControl<wxCheckBox>(this, "Common_Midi_Port_2");
    m_commonUSBPort = FindXRCControl<wxCheckBox>(this, "Common_USB_Port");
    m_commonUSBPortB = FindXRCControl<wxCheckBox>(this, "Common_USB_Port_B");
    m_keyboardChannelText = FindXRCControl<wxStaticText>(this, "ID_KBDCHANTEXT");
    m_keyboardChannel = FindXRCControl<wxSpinCtrl>(this, "Midi_Channel");
    m_channelAsCommon = FindXRCControl<wxCheckBox>(this, "As_Common_Channel");
    m_keyboardMIDIPort1 = FindXRCControl<wxCheckBox>(this, "Midi_Port_1");
    m_keyboardMIDIPort2 = FindXRCControl<wxCheckBox>(this, "Midi_Port_2");
    m_keyboardUSBPort = FindXRCControl<wxCheckBox>(this, "USB_Port");
    m_keyboardUSBPort2 = FindXRCControl<wxCheckBox>(this, "USB_Port_2");
    m_portsAsCommon = FindXRCControl<wxCheckBox>(this, "As_Common_Ports");
    // The sizer's name is its box's.
    FindXRCControl<wxStaticBox>(this, "KEYBOARD_GROUP")
        ->SetLabel(wxGetApp().HasKeyboard() ? "Keyboard" : "Program");

    // From here on the controls are filled from this copy, and m_target is used again only by OK.
    m_working = *m_target;
    UpdateControls();
}

void CEditPortGroups::UpdateControls() {
    // Reads only the working copy, so an edit that has not reached it yet is lost from the screen
    // when this runs.
    const CTemplateGroupData& groups = m_working;
    SetSpinValueIfDifferent(m_commonChannel, groups.m_commonChannel);
    m_commonMIDIPort1->SetValue(groups.m_commonMIDIPort1 != 0);
    m_commonMIDIPort2->SetValue(groups.m_commonMIDIPort2 != 0);
    m_commonUSBPort->SetValue(groups.m_commonUSBPort != 0);
    m_commonUSBPortB->SetValue(groups.m_commonUSBPort2 != 0);
    // The keyboard shows what it really uses: the common values while it follows them.
    SetSpinValueIfDifferent(m_keyboardChannel, groups.GetKeyboardChannel());
    m_keyboardMIDIPort1->SetValue(groups.GetKeyboardMIDIPort1() != 0);
    m_keyboardMIDIPort2->SetValue(groups.GetKeyboardMIDIPort2() != 0);
    m_keyboardUSBPort->SetValue(groups.GetKeyboardUSBPort() != 0);
    m_keyboardUSBPort2->SetValue(groups.GetKeyboardUSBPort2() != 0);
    const bool channelFollows = groups.m_keyboardChannelAsCommon != 0;
    m_channelAsCommon->SetValue(channelFollows);
    // A following channel is greyed because the field then shows the common value; typing there
    // would have no visible owner.
    m_keyboardChannel->Enable(!channelFollows);
    m_keyboardChannelText->Enable(!channelFollows);
    const bool portsFollow = groups.m_keyboardPortsAsCommon != 0;
    m_portsAsCommon->SetValue(portsFollow);
    for (wxCheckBox* box :
         {m_keyboardUSBPort, m_keyboardUSBPort2, m_keyboardMIDIPort1, m_keyboardMIDIPort2})
        box->Enable(!portsFollow);
}

unsigned char& CEditPortGroups::ChannelOf(const wxSpinCtrl* field) {
    // Gives a reference into the working copy, so SettleChannel can both read the fallback channel
    // and store the new one through it. A field other than the common one counts as the
    // keyboard's.
    return field == m_commonChannel ? m_working.m_commonChannel : m_working.m_keyboardChannel;
}

void CEditPortGroups::OnChannelText(wxCommandEvent& event) {
    auto* field = event.GetEventObject() == m_commonChannel ? m_commonChannel : m_keyboardChannel;
    bool& typed = field == m_commonChannel ? m_commonChannelTyped : m_keyboardChannelTyped;
    // The flag also says that a judgement is already queued, so further text events before it runs
    // add no second one.
    if (typed) return;
    typed = true;
    // Once per key press: a replaced selection first arrives as an empty text.
    CallAfter([this, field] { SettleChannel(field); });
}

void CEditPortGroups::SettleChannel(wxSpinCtrl* field) {
    bool& typed = field == m_commonChannel ? m_commonChannelTyped : m_keyboardChannelTyped;
    // A click or OK may have settled the field before the queued call arrives; the flag is then
    // down and that call does nothing.
    if (!typed) return;
    typed = false;
    unsigned char& channel = ChannelOf(field);
    // Within the field's range, as every field of the dialog is read.
    const SSpinJudgement judgement =
        JudgeSpinText(field->GetTextValue(), field->GetMin(), field->GetMax(), channel);
    if (judgement.rewrite) {
        SetSpinValue(field, judgement.value);
        if (judgement.select) field->SetSelection(-1, -1);
    }
    // Refused text leaves the stored channel as it was, even when the field has just been
    // rewritten above.
    if (!judgement.accepted) return;
    channel = static_cast<unsigned char>(judgement.value);
    // A keyboard channel that follows the common one shows it, greyed, as it changes.
    if (field == m_commonChannel && m_working.m_keyboardChannelAsCommon)
        SetSpinValueIfDifferent(m_keyboardChannel, m_working.GetKeyboardChannel());
}

void CEditPortGroups::SettleChannels() {
    SettleChannel(m_commonChannel);
    SettleChannel(m_keyboardChannel);
}

void CEditPortGroups::OnCommonPort(wxCommandEvent&) {
    // Settling comes first because UpdateControls below writes the channel fields from the copy
    // and would otherwise wipe out a channel still being typed.
    SettleChannels();
    m_working.m_commonMIDIPort1 = m_commonMIDIPort1->GetValue();
    m_working.m_commonMIDIPort2 = m_commonMIDIPort2->GetValue();
    // Refreshes the keyboard boxes too, which mirror the common ports while they follow them.
    UpdateControls();
}

void CEditPortGroups::OnCommonUSBPort(wxCommandEvent&) {
    SettleChannels();
    // The two USB ports exclude each other: ticking one clears the other, while unticking leaves
    // both off. Both values are then stored, since one click may have changed both.
    if (m_commonUSBPort->GetValue()) m_commonUSBPortB->SetValue(false);
    m_working.m_commonUSBPort = m_commonUSBPort->GetValue();
    m_working.m_commonUSBPort2 = m_commonUSBPortB->GetValue();
    UpdateControls();
}

void CEditPortGroups::OnCommonUSBPortB(wxCommandEvent&) {
    SettleChannels();
    // The same exclusion the other way round: with the first port ticked, ticking B leaves only B
    // on.
    if (m_commonUSBPortB->GetValue()) m_commonUSBPort->SetValue(false);
    m_working.m_commonUSBPort = m_commonUSBPort->GetValue();
    m_working.m_commonUSBPort2 = m_commonUSBPortB->GetValue();
    UpdateControls();
}

void CEditPortGroups::OnKeyboardPort(wxCommandEvent&) {
    // The boxes are enabled only while the keyboard does not follow the common ports, so what is
    // read here is the keyboard's own setting. Nothing else on the dialog depends on it, so no
    // redraw is needed.
    m_working.m_keyboardMIDIPort1 = m_keyboardMIDIPort1->GetValue();
    m_working.m_keyboardMIDIPort2 = m_keyboardMIDIPort2->GetValue();
}

void CEditPortGroups::OnKeyboardUSBPort(wxCommandEvent&) {
    // Exclusion as in the common group, but on the keyboard's own pair.
    if (m_keyboardUSBPort->GetValue()) m_keyboardUSBPort2->SetValue(false);
    m_working.m_keyboardUSBPort = m_keyboardUSBPort->GetValue();
    m_working.m_keyboardUSBPort2 = m_keyboardUSBPort2->GetValue();
}

void CEditPortGroups::OnKeyboardUSBPort2(wxCommandEvent&) {
    if (m_keyboardUSBPort2->GetValue()) m_keyboardUSBPort->SetValue(false);
    m_working.m_keyboardUSBPort = m_keyboardUSBPort->GetValue();
    m_working.m_keyboardUSBPort2 = m_keyboardUSBPort2->GetValue();
}

void CEditPortGroups::OnFollowCommon(wxCommandEvent&) {
    // A keyboard channel just typed must be stored before the field is overwritten with the common
    // one. Only the two flags change below: with common channel 1 and own channel 5, ticking shows
    // 1 and unticking shows 5 again.
    SettleChannels();
    m_working.m_keyboardChannelAsCommon = m_channelAsCommon->GetValue();
    m_working.m_keyboardPortsAsCommon = m_portsAsCommon->GetValue();
    UpdateControls();
}

void CEditPortGroups::OnRestoreDefaults(wxCommandEvent&) {
    // Resets the working copy only, the follow flags included; the template keeps its values until
    // OK, and Cancel still discards the reset.
    m_working = CTemplateGroupData();
    UpdateControls();
}

void CEditPortGroups::OnOK(wxCommandEvent&) {
    // Every edit is already in the working copy; reading the controls back would replace a
    // stored value that a field cannot show (a channel outside 1..16) and the keyboard's own
    // settings while it follows the common group.
    SettleChannels();
    // Sent on every OK, without comparing the copy with the stored record first.
    m_template->ExecuteCommand(new CSetTemplateGroupsCommand(m_target, m_working));
    FinishDialog(*this, wxID_OK);
}

void CEditPortGroups::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxID_CANCEL); }

// The result says whether the dialog opened, not whether the user pressed OK. The dialog is a
// local object, so its working copy goes away with it on return.
bool EditPortGroups(wxWindow* parent, CEditorTemplate* tmpl) {
    CEditPortGroups dialog;
    if (!dialog.Create(parent, tmpl)) return false;
    RunModalDialog(dialog);
    return true;
}
