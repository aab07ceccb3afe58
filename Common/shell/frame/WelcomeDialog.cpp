/*
 * Offers a few first steps when the editor starts and carries out the one chosen. CreateControls
 * fits the layout to the edition and to the MIDI devices present, hiding choices that cannot work.
 * OnOK only records the choice in m_chosen. ShowWelcomeDialog calls RunChoice after the modal loop
 * has ended, and RunChoice hands the work to the main window's commands.
 */
#include "shell/frame/WelcomeDialog.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "midi/MIDILayer.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/FrameCommands.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWelcomeDialog, wxDialog);

namespace {

// The layout names of the choices, by eWelcomeChoice.
const char* const kChoiceNames[] = {
    "Nothing",       "Create_A_New_Template", "Listen_For_A_Template",
    "Update_The_OS", "Send_Bulk_Dumps",       "Read_The_Help_File"};

}  // namespace

CWelcomeDialog::CWelcomeDialog(wxWindow* parent, wxWindowID id, const wxString& caption) {
    Create(parent, id, caption);
}

bool CWelcomeDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption) {
    m_text = nullptr;
    for (wxRadioButton*& radio : m_radios) radio = nullptr;
    m_dontShowAgain = nullptr;
    // Reset here so that a dialog closed without OK leaves RunChoice nothing to do.
    m_chosen = eWelcomeChoice::Nothing;
    if (!LoadXRCDialogAs(this, parent, "ID_WELCOMEDIALOG", id, caption)) return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

wxRadioButton* CWelcomeDialog::Radio(eWelcomeChoice choice) const {
    return m_radios[static_cast<int>(choice)];
}

void CWelcomeDialog::CreateControls() {
    m_text = FindXRCControl<wxStaticText>(this, "wxID_STATIC");
    // The names, m_radios and eWelcomeChoice share one index: 2 is "Listen_For_A_Template" and
    // Listen. A new choice must take the same place in all three, and the count of 6 must grow
    // here and in GetSelectedChoice.
    for (int i = 0; i < 6; ++i) m_radios[i] = FindXRCControl<wxRadioButton>(this, kChoiceNames[i]);
    m_dontShowAgain = FindXRCControl<wxCheckBox>(this, "Dont_Show_Again");
    Bind(wxEVT_BUTTON, &CWelcomeDialog::OnOK, this, wxID_OK);

    CEditorApp& app = wxGetApp();
    const wxString product = app.GetProductName();
    // Replaced before Create fits the window, since the product's name can make a label wider than
    // its placeholder.
    ReplaceInLabel(m_text, "$PRODUCT$", product);
    for (wxRadioButton* radio : m_radios) ReplaceInLabel(radio, "$PRODUCT$", product);
    ReplaceInLabel(m_dontShowAgain, "$PRODUCT$", product);

    // A count below 0 is a layer that never initialised: no device either.
    const bool hasDevice = GetMIDIDeviceCount() > 0;
    HideChoice(eWelcomeChoice::Listen, !hasDevice);
    HideChoice(eWelcomeChoice::UpdateOS, !(app.HasOSUpdate() && hasDevice));
    HideChoice(eWelcomeChoice::BulkDumps,
               !(app.HasBulkDumps() && !app.IsBulkDumpSingleStream() && hasDevice));
}

void CWelcomeDialog::HideChoice(eWelcomeChoice choice, bool hide) {
    wxRadioButton* radio = Radio(choice);
    // A choice the layout does not contain has nothing to hide.
    if (!hide || !radio) return;
    // The user cannot see, or change, a hidden choice; OK must not act on it.
    if (radio->GetValue() && Radio(eWelcomeChoice::Nothing))
        Radio(eWelcomeChoice::Nothing)->SetValue(true);
    HideInSizer(radio, true);
}

eWelcomeChoice CWelcomeDialog::GetSelectedChoice() const {
    // Scans in enum order, so if the layout has more than one selected button the lowest index
    // wins; with none selected the result is Nothing.
    for (int i = 0; i < 6; ++i) {
        if (m_radios[i] && m_radios[i]->GetValue()) return static_cast<eWelcomeChoice>(i);
    }
    return eWelcomeChoice::Nothing;
}

void CWelcomeDialog::OnOK(wxCommandEvent&) {
    m_chosen = GetSelectedChoice();
    // Replacing the welcome action is what keeps the dialog away. Only New carries over as an
    // action: choosing Help with the box ticked stores the blank window.
    if (m_dontShowAgain->GetValue()) {
        g_StartupAction =
            m_chosen == eWelcomeChoice::NewTemplate ? eStartupNewTemplate : eStartupBlankWindow;
    }
    FinishDialog(*this, 0);
}

void CWelcomeDialog::RunChoice() {
    IFrameCommands& frame = GetFrameCommands();
    // Uses the choice OnOK recorded, not the radio buttons, so a selection made before Cancel has
    // no effect.
    switch (m_chosen) {
        case eWelcomeChoice::Nothing:
            break;
        case eWelcomeChoice::NewTemplate:
            frame.NewTemplate();
            break;
        case eWelcomeChoice::Listen:
            // Comes before the listen command, so that the user is sent to choose an input before
            // listening is switched on.
            AskForMIDIDevice(true);
            frame.ToggleListen();
            break;
        case eWelcomeChoice::UpdateOS:
            AskForMIDIDevice(false);
            frame.SendMenuCommand(kUpdateOSCommand);
            break;
        case eWelcomeChoice::BulkDumps:
            AskForMIDIDevice(false);
            frame.SendMenuCommand(kBulkDumpsCommand);
            break;
        case eWelcomeChoice::Help:
            frame.ViewHelp();
            break;
    }
}

void AskForMIDIDevice(bool input) {
    wxGetApp().ShowMessage(wxString("You will need to select a MIDI ") +
                               (input ? "input " : "output ") +
                               "device - please do so now before continuing.",
                           wxOK);
    GetFrameCommands().SelectMIDIDevices();
}

void CEditorApp::ShowWelcomeDialog() {
    CWelcomeDialog dialog(MainFrameLink().Window(), kWelcomeDialogId,
                          wxGetTranslation(kWelcomeDialogCaption));
    {
        // The inner block ends the modal scope before RunChoice, so the windows a choice opens are
        // not counted inside it. The dialog object itself lives on until RunChoice has read
        // m_chosen.
        CModalScope modal(*this);
        dialog.ShowModal();
    }
    dialog.RunChoice();
}
