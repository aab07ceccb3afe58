/*
 * Shows and edits a control's name, type and ports, and the name alone on the page for plug-in
 * maps. Both pages share the name field handling of CNamePage, which commits the name while it is
 * typed. Entries of the choices carry their enum value as client data, so code looks them up by
 * value and not by position. Handlers compare or combine what the user picked, build a command and
 * pass it to Commit, after which the controls are written again from the state. On products with
 * MIDI groups the port boxes may show a group's switches instead of the control's own.
 */
#include "panel/pages/TypePages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

#include "panel/autocomplete/AutoCompleteMenu.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/NameValidator.h"
#include "shell/EditorApp.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/TemplateLocals.h"

namespace {

// The number itself is stored in the pointer, so there is no object to free when a choice is
// cleared. Read it back only with ClientValueOf.
void* ClientValue(int value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }

// The item must be a valid index, so handlers rule out wxNOT_FOUND before they call this.
int ClientValueOf(wxChoice* choice, int item) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(choice->GetClientData(item)));
}

// The entry of the choice whose client data is value, or wxNOT_FOUND.
int EntryOf(wxChoice* choice, int value) {
    // Positions shift with the product: Program Change is entry 4 for a button without SysEx and
    // entry 5 with it, which is why the value is searched for.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (ClientValueOf(choice, static_cast<int>(i)) == value) return static_cast<int>(i);
    return wxNOT_FOUND;
}

void FillGroupChoice(wxChoice* choice, const wxString& commonLabel, const wxString& keyboardLabel,
                     const wxString& programLabel) {
    choice->Clear();
    choice->Append("As below:", ClientValue(eGroupAsBelow));
    choice->Append(commonLabel, ClientValue(eGroupCommon));
    // Only the label depends on the product; the third entry stands for eGroupKeyboard either way.
    choice->Append(wxGetApp().HasKeyboard() ? keyboardLabel : programLabel,
                   ClientValue(eGroupKeyboard));
}

// Only MMC controls can lose their name field, and only on products that do not allow them names.
bool NameFieldAllowed(const CBaseControlState& state) {
    return state.GetType() != eTypeMMC || wxGetApp().AllowsMMCControlNames();
}

}  // namespace

void CNamePage::SetUpNameField(wxTextCtrl* field) {
    m_nameField = field;
    // Without the field there is no validator, completion or handler, and the other name functions
    // test m_nameField for the same reason.
    if (!field) return;
    const int maxLength = wxGetApp().GetMaxControlNameLength();
    field->SetValidator(CNameValidator(maxLength));
    m_completion = new CAutoCompleteMenu(this, field, maxLength, &PreferenceAutoCompleteGate());
    BindHandler(field, wxEVT_TEXT, &CNamePage::OnNameText);
}

// The bound test comes first because State() needs the clone. An unbound page answers false.
bool CNamePage::IsNameModified() const {
    return IsBound() && m_nameField && m_nameField->GetValue() != State().GetName();
}

void CNamePage::UpdateNameField() {
    if (!m_nameField) return;
    EnableIfDifferent(m_nameField, NameFieldAllowed(State()));
    SetTextIfDifferent(m_nameField, State().GetName());
}

void CNamePage::OnNameText(wxCommandEvent&) {
    // Only what the user can edit is committed (a read-only or greyed field holds the stored
    // name). The validator has filtered the text by now: it sees the change first.
    if (!m_nameField->IsEnabled() || !m_nameField->IsEditable()) return;
    const wxString name = m_nameField->GetValue();
    // A text event that arrives with the stored name commits nothing, so showing a name cannot
    // create a command.
    if (name != State().GetName()) Commit(new CSetNameCommand(Control(), name, true));
}

void CGenericDialog::CreateControls() {
    m_name = FindControl<wxTextCtrl>("Name");
    m_parameterLabel = FindControl<wxStaticText>("ID_PARAMNAMETEXT");
    m_parameterName = FindControl<wxTextCtrl>("Parameter_Name");
    m_type = FindControl<wxChoice>("Type");
    m_portGroupLabel = FindControl<wxStaticText>("ID_MIDIGROUPTEXT");
    m_portGroup = FindControl<wxChoice>("Midi_Port_Group");
    m_usbPort = FindControl<wxCheckBox>("Enable_USB_Port");
    m_usbPort2 = FindControl<wxCheckBox>("Enable_USB_Port_B");
    m_midiPort1 = FindControl<wxCheckBox>("Enable_Midi_Port_1");
    m_midiPort2 = FindControl<wxCheckBox>("Enable_Midi_Port_2");
    m_separator = FindControl<wxStaticLine>("ID_SEPARATOR");

    SetUpNameField(m_name);
    if (m_portGroup)
        FillGroupChoice(m_portGroup, "Common ports", "Keyboard ports", "Program ports");

    CEditorApp& app = wxGetApp();
    // The second argument of HideInSizer is true to hide. These answers hold for the whole product
    // or template, so they are applied once here and not on each update.
    HideInSizer(m_midiPort2, !app.HasSecondMIDIPort());
    HideInSizer(m_usbPort2, !app.HasSecondUSBPort());
    HideInSizer(m_portGroup, !app.UsesMIDIGroups());
    HideInSizer(m_portGroupLabel, !app.UsesMIDIGroups());
    CEditorTemplate* pagesTemplate = Owner() ? Owner()->GetPagesTemplate() : nullptr;
    // Without an owner or template the page counts as not being in a plug-in map, and the
    // parameter fields are hidden.
    const bool pluginMap = pagesTemplate && pagesTemplate->IsPluginMap();
    HideInSizer(m_parameterName, !pluginMap);
    HideInSizer(m_parameterLabel, !pluginMap);

    BindHandler(m_type, wxEVT_CHOICE, &CGenericDialog::OnType);
    BindHandler(m_portGroup, wxEVT_CHOICE, &CGenericDialog::OnPortGroup);
    BindHandler(m_midiPort1, wxEVT_CHECKBOX, &CGenericDialog::OnMIDIPort1);
    BindHandler(m_midiPort2, wxEVT_CHECKBOX, &CGenericDialog::OnMIDIPort2);
    BindHandler(m_usbPort, wxEVT_CHECKBOX, &CGenericDialog::OnUSBPort);
    BindHandler(m_usbPort2, wxEVT_CHECKBOX, &CGenericDialog::OnUSBPort2);
}

void CGenericDialog::SetTypeEntries(const std::vector<eMIDIControlType>& types) {
    if (!m_type) return;
    m_type->Clear();
    for (eMIDIControlType type : types) m_type->Append(ControlTypeName(type), ClientValue(type));
    // Clear has dropped the selection, so it is restored from the state. On an unbound page this
    // does nothing and SetControl selects the entry later.
    UpdateControls();
}

void CGenericDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    UpdateNameField();
    if (m_parameterName) SetTextIfDifferent(m_parameterName, state.GetPluginParam().m_name);
    // A type missing from the entries, such as eTypeNoteOnOffAlt, leaves the choice without a
    // selection and the stored type untouched.
    if (m_type) SelectIfDifferent(m_type, EntryOf(m_type, state.GetType()));
    UpdatePortControls();
    if (state.GetType() == eTypeDisabled) {
        // A new type always gets new pages, so nothing shows these again.
        HideInSizer(m_separator, true);
        // UpdatePortControls has greyed the four boxes already; the group choice is greyed only
        // here.
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_midiPort1, m_midiPort2, m_usbPort,
                                                            m_usbPort2, m_portGroup})
            EnableIfDifferent(w, false);
    }
}

void CGenericDialog::UpdatePortControls() {
    // Handlers call this after Commit, which may have unbound the page.
    if (!IsBound()) return;
    const CBaseControlState& state = State();
    bool midi1 = state.IsMIDIPort1Enabled(), midi2 = state.IsMIDIPort2Enabled();
    bool usb = state.IsUSBPortEnabled(), usb2 = state.IsUSBPort2Enabled();
    bool own = true;
    if (wxGetApp().UsesMIDIGroups() && m_portGroup) {
        const int group = state.GetMIDIPortGroup();
        SelectIfDifferent(m_portGroup, EntryOf(m_portGroup, group));
        // Another group decides the ports: they show greyed. A group the page does not know, or
        // a template without group data, leaves the control's own switches to show.
        own = group == eGroupAsBelow;
        // Missing group data does not make the boxes editable: own depends on the group alone.
        // With eGroupCommon and m_commonUSBPort true, the USB box shows ticked and greyed even if
        // the control's own switch is off.
        CEditorTemplate* pagesTemplate = Owner() ? Owner()->GetPagesTemplate() : nullptr;
        const CTemplateGroupData* groups = pagesTemplate ? pagesTemplate->GetGroupData() : nullptr;
        if (groups && group == eGroupCommon) {
            midi1 = groups->m_commonMIDIPort1;
            midi2 = groups->m_commonMIDIPort2;
            usb = groups->m_commonUSBPort;
            usb2 = groups->m_commonUSBPort2;
        } else if (groups && group == eGroupKeyboard) {
            midi1 = groups->GetKeyboardMIDIPort1();
            midi2 = groups->GetKeyboardMIDIPort2();
            usb = groups->GetKeyboardUSBPort();
            usb2 = groups->GetKeyboardUSBPort2();
        }
    }
    SetCheckIfDifferent(m_midiPort1, midi1);
    SetCheckIfDifferent(m_midiPort2, midi2);
    SetCheckIfDifferent(m_usbPort, usb);
    SetCheckIfDifferent(m_usbPort2, usb2);
    const bool enabled = own && state.GetType() != eTypeDisabled;
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{m_midiPort1, m_midiPort2, m_usbPort, m_usbPort2})
        EnableIfDifferent(w, enabled);
}

void CGenericDialog::OnType(wxCommandEvent&) {
    const int entry = m_type->GetSelection();
    if (entry == wxNOT_FOUND) return;
    // Read before Commit, as the page may be unbound afterwards.
    const int type = ClientValueOf(m_type, entry);
    // The command forgets this page's control and has the pages rebuilt at the next idle pass.
    if (type != State().GetType())
        Commit(new CSetControlTypeCommand(Control(), static_cast<eMIDIControlType>(type), true));
}

void CGenericDialog::OnPortGroup(wxCommandEvent&) {
    const int entry = m_portGroup->GetSelection();
    if (entry != wxNOT_FOUND) {
        const int group = ClientValueOf(m_portGroup, entry);
        if (group != State().GetMIDIPortGroup())
            Commit(new CSetMIDIPortGroupCommand(Control(), static_cast<eMIDIGroup>(group)));
    }
    // Runs even if nothing was committed, so the boxes match the stored group when the same entry
    // is picked again.
    UpdatePortControls();
}

// The port switches commit on every click, also when the stored value is already the box's.
void CGenericDialog::OnMIDIPort1(wxCommandEvent&) {
    // The box has already toggled when its event arrives, so GetValue is the new state.
    Commit(new CEnableMIDIPort1Command(Control(), m_midiPort1->GetValue()));
}

void CGenericDialog::OnMIDIPort2(wxCommandEvent&) {
    Commit(new CEnableMIDIPort2Command(Control(), m_midiPort2->GetValue()));
}

// At most one of the two USB ports is on: switching one on while the other is on switches the
// other off in the same step.
void CGenericDialog::OnUSBPort(wxCommandEvent&) {
    const bool on = m_usbPort->GetValue();
    // A hidden second box belongs to a product with one USB port, so its tick is ignored and the
    // plain command below is used.
    if (on && m_usbPort2 && m_usbPort2->IsShown() && m_usbPort2->GetValue()) {
        // With port 2 ticked, ticking port 1 gives a command for port 1 on and one for port 2 off,
        // run as a single command.
        auto* both = new CMetaCommand("Enable Control USB Port 1");
        both->Add(new CEnableMIDIPortUSBCommand(Control(), true));
        both->Add(new CEnableMIDIPortUSB2Command(Control(), false));
        Commit(both);
        UpdatePortControls();
        return;
    }
    // Switching off needs no partner command: both USB ports may be off.
    Commit(new CEnableMIDIPortUSBCommand(Control(), on));
}

void CGenericDialog::OnUSBPort2(wxCommandEvent&) {
    const bool on = m_usbPort2->GetValue();
    // CreateControls never hides the first USB box, so its tick counts without an IsShown test.
    if (on && m_usbPort->GetValue()) {
        auto* both = new CMetaCommand("Enable Control USB Port 2");
        both->Add(new CEnableMIDIPortUSBCommand(Control(), false));
        both->Add(new CEnableMIDIPortUSB2Command(Control(), true));
        Commit(both);
        UpdatePortControls();
        return;
    }
    Commit(new CEnableMIDIPortUSB2Command(Control(), on));
}

void CNameDialog::CreateControls() {
    m_name = FindControl<wxTextCtrl>("Control_Name");
    m_parameterLabel = FindControl<wxStaticText>("ID_PARAMNAMETEXT");
    m_parameterName = FindControl<wxTextCtrl>("Parameter_Name");
    // Called after the lookup, as it needs the field. The parameter name gets no handler and is
    // only displayed.
    SetUpNameField(m_name);
}

void CNameDialog::DoUpdateControls() {
    // A fixed control keeps its name.
    const bool editable = !wxGetApp().IsFixedControl(Control()->GetID());
    // Read-only is separate from the greying in UpdateNameField. OnNameText checks both, so either
    // one keeps the name from being committed.
    if (m_name && m_name->IsEditable() != editable) m_name->SetEditable(editable);
    UpdateNameField();
    if (m_parameterName) SetTextIfDifferent(m_parameterName, State().GetPluginParam().m_name);
}
