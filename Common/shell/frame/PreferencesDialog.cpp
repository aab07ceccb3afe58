/*
 * Copies the preference globals into the dialog's controls and back again. Create loads the
 * layout, then CreateControls looks up the controls, binds the handlers and ends with
 * FillControls, which reads the globals. The flags and the start-up action stay in the controls
 * until OnOK writes them back. OnOK then applies the buffer sizes, which may reopen a MIDI stream,
 * and saves last, so that the file gets the sizes that remained in force.
 */
#include "shell/frame/PreferencesDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "midi/MIDILayer.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/SpinFields.h"
#include "panel/fields/XRCLookup.h"
#include "panel/host/PanelHost.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/FrameCommands.h"

// Lets wx create the dialog by class name, which goes through the default constructor; the real
// building is therefore left to Create.
wxIMPLEMENT_DYNAMIC_CLASS(CPreferencesDialog, wxDialog);

namespace {

// The entries of "Startup_Action", by eStartupAction.
const char* const kStartupActionNames[CPreferencesDialog::kStartupActionCount] = {
    "Show welcome dialog", "Blank window", "New blank template", "Open last template",
    "File open dialog"};

// The globals are ints that FillControls compares with 1, so a stored 2 shows as unticked and OK
// turns it into 0.
int Flag(const wxCheckBox* box) { return box->GetValue() ? 1 : 0; }

}  // namespace

CPreferencesDialog::CPreferencesDialog(wxWindow* parent, wxWindowID id) { Create(parent, id); }

bool CPreferencesDialog::Create(wxWindow* parent, wxWindowID id) {
    // Cleared before the load, so a Create that returns false leaves null pointers and not those
    // of an earlier attempt.
    m_startupAction = nullptr;
    m_warnOnOldOS = m_sendErrorReports = m_showControlTooltips = m_abbreviateNames = nullptr;
    m_autoCompleteNames = m_useExpandingPages = m_releaseDriver = nullptr;
    m_inBufSize = m_outBufSize = nullptr;
    if (!LoadXRCDialogAs(this, parent, "ID_PREFSDIALOG", id,
                         wxGetApp().GetAppTitle() + " preferences"))
        return false;
    CreateControls();
    // Sized after CreateControls, because hiding controls and filling the choice change the room
    // the layout needs. SetSizeHints then makes the fitted size the smallest one allowed.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CPreferencesDialog::CreateControls() {
    m_startupAction = FindXRCControl<wxChoice>(this, "Startup_Action");
    m_warnOnOldOS = FindXRCControl<wxCheckBox>(this, "Warn_On_Old_OS");
    m_sendErrorReports = FindXRCControl<wxCheckBox>(this, "Send_Error_Reports");
    m_showControlTooltips = FindXRCControl<wxCheckBox>(this, "Show_Control_Tooltips");
    m_abbreviateNames = FindXRCControl<wxCheckBox>(this, "Abbreviate_Names");
    m_autoCompleteNames = FindXRCControl<wxCheckBox>(this, "Auto_Complete_Names");
    m_useExpandingPages = FindXRCControl<wxCheckBox>(this, "Use_Expanding_Pages");
    m_releaseDriver = FindXRCControl<wxCheckBox>(this, "Release_Midi_Driver_In_Background");
    m_inBufSize = FindXRCControl<wxSpinCtrl>(this, "Midi_In_Buffer_Size");
    m_outBufSize = FindXRCControl<wxSpinCtrl>(this, "Midi_Out_Buffer_Size");
    if (auto* ok = FindXRCControl<wxButton>(this, "wxID_OK")) ok->SetDefault();

    // Button events travel up to the dialog, so they are bound here and told apart by the id the
    // layout gave each button.
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnPurgeRecentFiles, this,
         FindXRCControl<wxButton>(this, "Purge_Recent_Files")->GetId());
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnChooseVSTDirectory, this,
         FindXRCControl<wxButton>(this, "Choose_VST_Directory")->GetId());
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnRestoreDefaults, this,
         FindXRCControl<wxButton>(this, "Restore_Defaults")->GetId());
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnCancel, this, wxID_CANCEL);
    // Bound on the spin control itself, so each handler knows its direction without looking at an
    // id.
    m_inBufSize->Bind(wxEVT_TEXT, &CPreferencesDialog::OnInBufSizeText, this);
    m_outBufSize->Bind(wxEVT_TEXT, &CPreferencesDialog::OnOutBufSizeText, this);

    HideInSizer(m_useExpandingPages, !wxGetApp().SupportsExpandingPages());
    // Not offered in this edition, but kept in the layout and carried through OK: the release
    // mode and the completion switch keep their stored values.
    HideInSizer(m_releaseDriver, true);
    HideInSizer(m_autoCompleteNames, true);
    // Last, and for the hidden controls too: OnOK reads them all back, so a hidden box left
    // unfilled would overwrite its stored value with 0.
    FillControls();
}

void CPreferencesDialog::FillControls() {
    m_useExpandingPages->SetValue(g_UseExpandPanes == 1);
    // Drops whatever entries the list already holds, so that an entry's index equals its
    // eStartupAction value; OnOK stores the index as it is.
    m_startupAction->Clear();
    for (const char* name : kStartupActionNames) m_startupAction->Append(name);
    // Any stored value is legal, but the list has five entries (selecting another asserts): an
    // unknown one shows as a blank window, which OK then stores.
    const bool known = g_StartupAction >= 0 && g_StartupAction < kStartupActionCount;
    m_startupAction->SetSelection(known ? g_StartupAction : eStartupBlankWindow);
    m_releaseDriver->SetValue(g_ReleaseDriver == 1);
    m_warnOnOldOS->SetValue(g_ShowOldOSDialog == 1);
    m_showControlTooltips->SetValue(g_ShowCtrlToolTips == 1);
    m_abbreviateNames->SetValue(g_AbbreviateNames == 1);
    m_autoCompleteNames->SetValue(g_ShouldUseAutoComplete == 1);
    // The range first, the one the stored sizes are held to: the layout's range would clamp a
    // larger stored size on display, and OK would then reopen the stream with the clamped size.
    for (wxSpinCtrl* spin : {m_inBufSize, m_outBufSize}) spin->SetRange(kMinBufSize, kMaxBufSize);
    m_inBufSize->SetValue(g_InBufSize);
    // A negative index means no device is selected. ApplyBufferSize looks at this enabled state to
    // decide whether the size counts.
    m_inBufSize->Enable(g_MIDIInputDevice >= 0);
    m_outBufSize->SetValue(g_OutBufSize);
    m_outBufSize->Enable(g_MIDIOutputDevice >= 0);
    m_sendErrorReports->SetValue(g_SendErrorsHome == 1);
}

void CPreferencesDialog::OnPurgeRecentFiles(wxCommandEvent&) {
    ClearRecentFiles();
    GetFrameCommands().UpdateFileMenu();
}

void CPreferencesDialog::OnChooseVSTDirectory(wxCommandEvent&) {
    // The directory dialog works on a copy, so g_VSTDir keeps its value unless the dialog returns
    // true.
    wxString folder = g_VSTDir;
    if (ShowDirDialog(folder, "Select VST plugins directory", this)) g_VSTDir = folder;
}

void CPreferencesDialog::OnInBufSizeText(wxCommandEvent& event) {
    // The upper limit is read from the control, where FillControls has set it to kMaxBufSize.
    HandleSpinText(m_inBufSize, event, g_InBufSize, m_inBufSize->GetMax());
}

void CPreferencesDialog::OnOutBufSizeText(wxCommandEvent& event) {
    HandleSpinText(m_outBufSize, event, g_OutBufSize, m_outBufSize->GetMax());
}

void CPreferencesDialog::OnOK(wxCommandEvent&) {
    g_StartupAction = m_startupAction->GetSelection();
    g_UseExpandPanes = Flag(m_useExpandingPages);
    g_ShowOldOSDialog = Flag(m_warnOnOldOS);
    g_SendErrorsHome = Flag(m_sendErrorReports);
    g_ShowCtrlToolTips = Flag(m_showControlTooltips);
    g_AbbreviateNames = Flag(m_abbreviateNames);
    g_ShouldUseAutoComplete = Flag(m_autoCompleteNames);
    // Compared before the global is overwritten below, or the change could no longer be seen.
    // Since the box is hidden, only the restore button can make the two differ: with 0 stored,
    // restoring the defaults and pressing OK brings up this message.
    if (m_releaseDriver->GetValue() != (g_ReleaseDriver == 1)) {
        wxGetApp().ShowMessage(
            "Please restart the " + wxGetApp().GetAppTitle() + " for your changes to take effect",
            wxOK);
    }
    g_ReleaseDriver = Flag(m_releaseDriver);
    // GTK shows tooltips whatever wx's global switch says: "off" clears the one shown.
    if (!m_showControlTooltips->GetValue()) GetPanelHost().ClearControlToolTip();
    // Done before the save: a size the stream would not open with has been put back by then and is
    // not written to the preferences.
    ApplyBufferSize(m_inBufSize, g_InBufSize, true);
    ApplyBufferSize(m_outBufSize, g_OutBufSize, false);
    SavePreferences();
    FinishDialog(*this, 0);
}

void CPreferencesDialog::ApplyBufferSize(wxSpinCtrl* spin, int& size, bool input) {
    // An unchanged size leaves the running stream alone, so pressing OK without touching the sizes
    // does not interrupt MIDI.
    if (!spin->IsEnabled() || spin->GetValue() == size) return;
    const int oldSize = size;
    // The reference is to the global itself, set before the open because the open functions take
    // no size. Going from 256 to 512, say, the global holds 512 during the first attempt; if that
    // fails it returns to 256 for the second.
    size = spin->GetValue();
    if (input ? OpenMIDIInput() : OpenMIDIOutput()) return;
    // The failed open left the stream closed; without this it would stay closed for the rest
    // of the run.
    size = oldSize;
    if (input)
        OpenMIDIInput();
    else
        OpenMIDIOutput();
    // Told only after the second open, so the stream is not left waiting for the user to dismiss
    // the box.
    wxGetApp().ShowMessage(input ? "Unable to change the input buffer size"
                                 : "Unable to change the output buffer size",
                           wxOK);
}

void CPreferencesDialog::OnCancel(wxCommandEvent&) { FinishDialog(*this, -1); }

// Changes the controls; the flags and the start-up action reach their globals only if OK follows,
// so Cancel still drops them.
void CPreferencesDialog::OnRestoreDefaults(wxCommandEvent&) {
    // The stored default of StartupAction is the welcome dialog; this button picks "Open last
    // template".
    m_startupAction->SetSelection(eStartupOpenLastTemplate);
    for (wxCheckBox* box : {m_warnOnOldOS, m_sendErrorReports, m_releaseDriver,
                            m_showControlTooltips, m_abbreviateNames, m_useExpandingPages})
        box->SetValue(true);
    // A disabled spin is set as well, but ApplyBufferSize skips it, so the stored size for a
    // direction without a device stays as it was.
    m_inBufSize->SetValue(kDefaultBufSize);
    m_outBufSize->SetValue(kDefaultBufSize);
    m_autoCompleteNames->SetValue(true);
}
