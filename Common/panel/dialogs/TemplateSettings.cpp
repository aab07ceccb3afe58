/*
 * Edits a template's settings in a working copy and hands the finished record to the template as
 * one command on OK. Creating the dialog copies the record, binds the layout's controls, hides
 * those the product does not use and fills them from the copy. Refused text in a number field
 * falls back to the value in the copy. OK settles the number fields first, then starts from the
 * working copy and overwrites just the values whose controls differ from their last filling.
 * Restoring defaults changes the copy alone, so Cancel still leaves the template as it was.
 */
#include "panel/dialogs/TemplateSettings.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "panel/dialogs/ChoiceEntries.h"
#include "panel/dialogs/DialogRun.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/NameValidator.h"
#include "panel/fields/SpinFields.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/EditorTemplate.h"

namespace {

// The lengths the units' records hold.
constexpr int kTemplateNameLength = 16;
constexpr int kMfrNameLength = 13;
// The notebook page of the keyboard settings, which a product without a keyboard loses.
constexpr size_t kKeyboardPage = 2;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTemplateSettings, wxDialog)
    EVT_TEXT(XRCID("Override_Midi_Channel"), CTemplateSettings::OnSpinText)
    EVT_TEXT(XRCID("Number_Of_Group_Pages"), CTemplateSettings::OnSpinText)
    EVT_TEXT(XRCID("Group_Page_Number"), CTemplateSettings::OnSpinText)
    EVT_TEXT(XRCID("Keybaord_Midi_Channel"), CTemplateSettings::OnSpinText)
    EVT_TEXT(XRCID("Velocity_Curve"), CTemplateSettings::OnSpinText)
    EVT_TEXT(XRCID("Octave_Setting"), CTemplateSettings::OnSpinText)
    EVT_SPINCTRL(XRCID("Number_Of_Group_Pages"), CTemplateSettings::OnGroupPagesSpin)
    EVT_BUTTON(XRCID("Restore_Defaults"), CTemplateSettings::OnRestoreDefaults)
    EVT_BUTTON(wxID_OK, CTemplateSettings::OnOK)
    EVT_BUTTON(wxID_CANCEL, CTemplateSettings::OnCancel)
wxEND_EVENT_TABLE()

bool CTemplateSettings::Create(wxWindow* parent, CEditorTemplate* tmpl, wxWindowID id,
                               const wxString& caption, const wxSize& size) {
    CTemplateLocalData* target = tmpl ? tmpl->GetLocalData() : nullptr;
    if (!target) return false;
    if (!LoadXRCDialogAs(this, parent, "ID_TEMPLATEDIALOG", id, caption)) return false;
    // Set only after the record and the layout are both found. OnOK uses both pointers without a
    // test, so the dialog may be run only when Create returned true, and the template must outlive
    // it.
    m_template = tmpl;
    m_target = target;
    m_working = *target;
    // The name fields sit on notebook pages: the dialog's data transfer reaches their
    // validators only recursively.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // Fills the controls from m_working, so the copy has to be made first. The dialog is fitted
    // afterwards, when the unused rows are already hidden.
    CreateControls();
    FitXRCDialog(this, size, wxDefaultPosition);
    return true;
}
// clang-format on

void CTemplateSettings::CreateControls() {
    // These names are the keys into the layout, and those of the spin fields also appear in the
    // event table; a renamed control has to change in both places.
    m_notebook = FindXRCControl<wxNotebook>(this, "Template_Settings");
    m_name = FindXRCControl<wxTextCtrl>(this, "Template_Name");
    m_mfrName = FindXRCControl<wxTextCtrl>(this, "Manufacturer_Name");
    m_overrideChannel = FindXRCControl<wxSpinCtrl>(this, "Override_Midi_Channel");
    m_groupPages = FindXRCControl<wxSpinCtrl>(this, "Number_Of_Group_Pages");
    m_groupPageNumber = FindXRCControl<wxSpinCtrl>(this, "Group_Page_Number");
    m_padXType = FindXRCControl<wxChoice>(this, "Pad_X_Type");
    m_padYType = FindXRCControl<wxChoice>(this, "Pad_Y_Type");
    m_synthByControl = FindXRCControl<wxChoice>(this, "Synth_By_Control");
    m_synthByMIDI = FindXRCControl<wxCheckBox>(this, "Synth_By_MIDI");
    m_autoSnapshot = FindXRCControl<wxCheckBox>(this, "Auto_Snapshot");
    m_synthTemplate = FindXRCControl<wxCheckBox>(this, "Synth_Template");
    m_potPickup = FindXRCControl<wxCheckBox>(this, "Pot_Pickup");
    m_keyboardChannel = FindXRCControl<wxSpinCtrl>(this, "Keybaord_Midi_Channel");
    m_velocityCurve = FindXRCControl<wxSpinCtrl>(this, "Velocity_Curve");
    m_octave = FindXRCControl<wxSpinCtrl>(this, "Octave_Setting");
    m_aftertouch = FindXRCControl<wxCheckBox>(this, "After_Touch");
    m_midiPort1 = FindXRCControl<wxCheckBox>(this, "Enable_Midi_Port_1");
    m_midiPort2 = FindXRCControl<wxCheckBox>(this, "Enable_Midi_Port_2");
    m_usbPort = FindXRCControl<wxCheckBox>(this, "Enable_USB_Port");

    // The window keeps its own clone of the validator, which holds the address of the string, so
    // the string has to be a member that lives as long as the field.
    m_name->SetValidator(CNameValidator(kTemplateNameLength, &m_nameText));
    m_mfrName->SetValidator(CNameValidator(kMfrNameLength, &m_mfrNameText));
    // The entries must exist before UpdateControls looks up the stored modes among them, or no
    // mode would be found and nothing selected.
    FillPadChoice(m_padXType, true);
    FillPadChoice(m_padYType, false);
    HideByAnswers();
    UpdateControls();
}

// Lists the modes in the order 0, 3, 2, 1, leaving out 3 when the product lacks it. Position and
// mode therefore differ: mode 2 sits at index 2 with mode 3 present and at index 1 without it.
// Each entry carries its mode, so code has to go through FindEntry and EntryValue instead of using
// the index.
void CTemplateSettings::FillPadChoice(wxChoice* choice, bool horizontal) {
    std::vector<int> modes = {0};
    if (wxGetApp().HasRightUpSpringMode()) modes.push_back(3);
    modes.push_back(2);
    modes.push_back(1);
    for (int mode : modes) AppendEntry(choice, SpringModeName(mode, horizontal), mode);
}

// Hidden controls still exist: UpdateControls fills them and OnOK asks about them. As the user
// cannot change them they report no edit, and the values stored for them survive.
void CTemplateSettings::HideByAnswers() {
    CEditorApp& app = wxGetApp();
    // The lists name the labels and spacers beside a control too, so that they disappear together
    // with it.
    auto hide = [this](std::initializer_list<const char*> names, bool condition) {
        for (const char* name : names) HideInSizer(FindXRCWindow(this, name), condition);
    };
    const bool groups = app.UsesMIDIGroups();
    hide({"Auto_Snapshot", "ID_SNAPSPACER"}, !app.HasAutoSnapshot());
    hide({"Synth_Template", "ID_SYNTHSPACER"}, !app.HasSynthTemplateOption());
    hide({"After_Touch", "ID_AFTERSPACER"}, !app.HasAftertouchSetting());
    // With port groups the keyboard's channel and ports belong to the port groups dialog.
    hide({"Override_Midi_Channel", "ID_OVERRIDE_TEXT", "Keybaord_Midi_Channel", "ID_KBDCHANTEXT",
          "Enable_Midi_Port_1", "ID_MIDI1SPACER", "Enable_USB_Port", "IUD_USBSPACER"},
         groups);
    hide({"Enable_Midi_Port_2", "ID_MIDI2SPACER"}, groups || !app.HasSecondMIDIPort());
    hide({"Enable_USB_Port_B", "ID_USB2SPACER"}, groups || !app.HasSecondUSBPort());
    hide({"Manufacturer_Name", "ID_MFRNAMELABEL"}, !app.HasManufacturerName());
    hide({"Pot_Pickup", "ID_CATCHUPSPACER"}, !app.HasTemplatePotPickup());
    hide({"Number_Of_Group_Pages", "ID_GROUPPAGECOUNTTEXT", "Group_Page_Number",
          "ID_CURRENTPAGETEXT"},
         !app.HasGroupPages());
    hide({"Pad_X_Type", "Pad_Y_Type", "PADXTYPE_TEXT", "PADYTYPE_TEXT"}, !app.HasPadAxisTypes());
    hide({"Synth_By_Control", "Synth_By_MIDI", "Synth_By_Midi_Text", "Synth_By_Control_Text"},
         !app.HasSynthControlOptions());
    if (!app.HasKeyboard()) {
        hide({"Octave_Setting", "OCTAVE_TEXT", "Velocity_Curve", "ID_VELCURVETEXT"}, true);
        // A removed page stays a shown child of the notebook.
        wxWindow* page = m_notebook->GetPage(kKeyboardPage);
        // RemovePage detaches the page without deleting it, so the pointers to controls on it stay
        // valid for UpdateControls and OnOK. The page is fetched beforehand because the index no
        // longer leads to it afterwards.
        m_notebook->RemovePage(kKeyboardPage);
        page->Hide();
    }
}

// Runs at creation and again after defaults are restored, each time giving m_shown new baselines.
// Some values are shifted for display: a stored channel 0 shows as 1, a stored octave 4 as 0.
// StoredShown repeats these shifts and OnOK reverses them, so all three must change together.
void CTemplateSettings::UpdateControls() {
    // A dialog transfers validator data into its fields when it is initialised, so these strings
    // have to hold the same names as the fields.
    m_nameText = m_working.GetName();
    m_mfrNameText = m_working.GetMfrName();
    m_shown.Show(m_name, m_nameText);
    m_shown.Show(m_mfrName, m_mfrNameText);
    m_shown.Show(m_keyboardChannel, m_working.m_keyboardMIDIChannel + 1);
    m_shown.Show(m_velocityCurve, m_working.m_velocityCurve + 1);
    m_shown.Show(m_octave, m_working.m_octave - 4);
    m_shown.Show(m_midiPort1, m_working.m_keyboardMIDIPort1);
    m_shown.Show(m_midiPort2, m_working.m_keyboardMIDIPort2);
    m_shown.Show(m_usbPort, m_working.m_keyboardUSBPort);
    m_shown.Show(m_aftertouch, m_working.m_aftertouch);
    m_shown.Show(m_potPickup, m_working.m_potPickup);
    m_shown.Show(m_autoSnapshot, m_working.m_autoSnapshot);
    m_shown.Show(m_synthTemplate, m_working.m_synthTemplate);
    m_shown.Show(m_overrideChannel, m_working.m_overrideMIDIChannel);
    // A mode the product offers no entry for selects none.
    m_shown.ShowSelection(m_padXType, FindEntry(m_padXType, m_working.m_padXAxisType));
    m_shown.ShowSelection(m_padYType, FindEntry(m_padYType, m_working.m_padYAxisType));
    m_shown.Show(m_groupPages, m_working.m_groupPages);
    m_shown.Show(m_groupPageNumber, m_working.m_groupPageNumber);
    // Here the stored number is itself the index, so it is checked against the entry count: with
    // three entries, 3 or -1 selects none. OnOK then sees no edit and keeps the number.
    const int synthByControl = m_working.m_synthByControl;
    m_shown.ShowSelection(
        m_synthByControl,
        synthByControl >= 0 && synthByControl < static_cast<int>(m_synthByControl->GetCount())
            ? synthByControl
            : wxNOT_FOUND);
    // Any nonzero value shows as checked. A stored 2 stays 2 unless the box ends up cleared, which
    // stores 0.
    m_shown.Show(m_synthByMIDI, m_working.m_synthByMIDI != 0);
}

// Gives the working copy's value as the field would display it, for use when typed text is
// refused. A field not listed is taken for the page number, so a new spin field needs its own line
// here.
int CTemplateSettings::StoredShown(const wxSpinCtrl* spin) const {
    if (spin == m_keyboardChannel) return m_working.m_keyboardMIDIChannel + 1;
    if (spin == m_velocityCurve) return m_working.m_velocityCurve + 1;
    if (spin == m_octave) return m_working.m_octave - 4;
    if (spin == m_overrideChannel) return m_working.m_overrideMIDIChannel;
    if (spin == m_groupPages) return m_working.m_groupPages;
    // A refused page number puts back the stored page, but never one beyond the count shown.
    return std::min<int>(m_working.m_groupPageNumber, ShownGroupPages());
}

// Reads the text, which may be half typed, and falls back to the stored count when it is no number
// or out of range. In a field of 1 to 4 with 3 stored, "9" gives 3 and "2" gives 2.
int CTemplateSettings::ShownGroupPages() const {
    const std::optional<long long> pages = ParseSpinNumber(m_groupPages->GetTextValue());
    if (!pages || *pages < m_groupPages->GetMin() || *pages > m_groupPages->GetMax())
        return m_working.m_groupPages;
    return static_cast<int>(*pages);
}

// Typing a new page count does not lower the page number here; that waits for the spin event or
// OK. Otherwise the "1" of a typed "12" would pull page 5 down to 1.
void CTemplateSettings::OnSpinText(wxCommandEvent& event) {
    auto* spin = dynamic_cast<wxSpinCtrl*>(event.GetEventObject());
    if (!spin) return;
    // The page number goes no higher than the number of pages the dialog shows.
    HandleSpinText(spin, event, StoredShown(spin),
                   spin == m_groupPageNumber ? ShownGroupPages() : -1);
}

void CTemplateSettings::OnGroupPagesSpin(wxSpinEvent&) { LowerPageNumber(); }

// Moves the page number down only: page 5 with the count cut to 3 becomes 3, and raising the count
// again leaves it there. Text that is no number is left for OnOK to settle.
void CTemplateSettings::LowerPageNumber() {
    const int pages = ShownGroupPages();
    const std::optional<long long> page = ParseSpinNumber(m_groupPageNumber->GetTextValue());
    if (page && *page > pages) SetSpinValue(m_groupPageNumber, pages);
}

// The refill makes the defaults the new baseline, so they count as no edits. They still reach the
// template because OnOK builds its record from m_working.
void CTemplateSettings::OnRestoreDefaults(wxCommandEvent&) {
    m_working.SetDefaults();
    UpdateControls();
}

void CTemplateSettings::OnOK(wxCommandEvent&) {
    // The page number is not in this loop because its upper limit is the page count, which has to
    // be settled first.
    for (wxSpinCtrl* spin :
         {m_overrideChannel, m_groupPages, m_keyboardChannel, m_velocityCurve, m_octave})
        SettleSpinText(spin, StoredShown(spin));
    // Has to come before the page number is judged. With page 5 shown, a count of 3 and page 2
    // stored, this gives 3; judging first would refuse the 5 and put back 2.
    LowerPageNumber();
    SettleSpinText(m_groupPageNumber, StoredShown(m_groupPageNumber), ShownGroupPages());
    // The validators' targets, as every dialog transfers them; the names are the fields' texts,
    // which the validators have kept to the characters and lengths the units hold.
    TransferDataFromWindow();

    // Fields the dialog does not show (the spare bytes), or shows as something else, keep what
    // the working copy holds.
    CTemplateLocalData record = m_working;
    if (auto text = m_shown.Edited(m_name)) record.SetName(*text);
    if (auto text = m_shown.Edited(m_mfrName)) record.SetMfrName(*text);
    // Reverses the display shifts: a shown channel 1 is stored as 0, a shown octave -2 as 2.
    if (auto v = m_shown.Edited(m_keyboardChannel)) record.m_keyboardMIDIChannel = *v - 1;
    if (auto v = m_shown.Edited(m_velocityCurve)) record.m_velocityCurve = *v - 1;
    if (auto v = m_shown.Edited(m_octave)) record.m_octave = *v + 4;
    if (auto v = m_shown.Edited(m_overrideChannel)) record.m_overrideMIDIChannel = *v;
    if (auto v = m_shown.Edited(m_groupPages)) record.m_groupPages = *v;
    if (auto v = m_shown.Edited(m_groupPageNumber)) record.m_groupPageNumber = *v;
    if (auto b = m_shown.Edited(m_midiPort1)) record.m_keyboardMIDIPort1 = *b;
    if (auto b = m_shown.Edited(m_midiPort2)) record.m_keyboardMIDIPort2 = *b;
    if (auto b = m_shown.Edited(m_usbPort)) record.m_keyboardUSBPort = *b;
    if (auto b = m_shown.Edited(m_aftertouch)) record.m_aftertouch = *b;
    if (auto b = m_shown.Edited(m_potPickup)) record.m_potPickup = *b;
    if (auto b = m_shown.Edited(m_autoSnapshot)) record.m_autoSnapshot = *b;
    if (auto b = m_shown.Edited(m_synthTemplate)) record.m_synthTemplate = *b;
    if (auto b = m_shown.Edited(m_synthByMIDI)) record.m_synthByMIDI = *b ? 1 : 0;
    // Turns the entry's position back into the mode it carries, since the list is not in mode
    // order.
    if (auto i = m_shown.EditedSelection(m_padXType))
        record.m_padXAxisType = EntryValue(m_padXType, *i);
    if (auto i = m_shown.EditedSelection(m_padYType))
        record.m_padYAxisType = EntryValue(m_padYType, *i);
    if (auto i = m_shown.EditedSelection(m_synthByControl)) record.m_synthByControl = *i;
    // One undo step for every OK, also when nothing changed.
    m_template->ExecuteCommand(new CSetTemplateLocalsCommand(m_target, record));
    FinishDialog(*this, wxID_OK);
}

// Nothing has to be undone, as edits live in the controls and restored defaults in m_working until
// OK.
void CTemplateSettings::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxID_CANCEL); }

// The result tells whether the dialog opened, not how it ended: Cancel also gives true.
bool EditTemplateSettings(wxWindow* parent, CEditorTemplate* tmpl) {
    CTemplateSettings dialog;
    if (!dialog.Create(parent, tmpl)) return false;
    RunModalDialog(dialog);
    return true;
}
