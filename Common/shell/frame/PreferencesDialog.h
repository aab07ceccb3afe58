#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

// The window id the Preferences command opens the dialog with. Its title is the application's
// title + " preferences".
constexpr int kPreferencesDialogId = 10011;

// Edits the preference globals (layout "ID_PREFSDIALOG"). OK stores every control into its
// global, reopens a MIDI stream whose buffer size changed and saves the preferences; Cancel
// (and the close box) ends with -1 and stores nothing. Purge_Recent_Files and
// Choose_VST_Directory take effect at once, Cancel or not. The start-up action shows entry 1
// (blank window) for a stored value outside the list; the buffer sizes take the whole range the
// preferences accept, and a size whose direction has no selected device is disabled and never
// applied.
class CPreferencesDialog : public wxDialog {
public:
    CPreferencesDialog() = default;
    explicit CPreferencesDialog(wxWindow* parent, wxWindowID id = kPreferencesDialogId);

    bool Create(wxWindow* parent, wxWindowID id = kPreferencesDialogId);

    void OnPurgeRecentFiles(wxCommandEvent& event);
    void OnChooseVSTDirectory(wxCommandEvent& event);
    void OnInBufSizeText(wxCommandEvent& event);
    void OnOutBufSizeText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);

    // The entries of "Startup_Action", in the order of eStartupAction.
    static constexpr int kStartupActionCount = 5;

private:
    void CreateControls();
    void FillControls();
    // Steps 5 and 6 of OK: reopens the stream with the spin's size when it changed. A reopen that
    // fails puts the old size back and reopens with it, so the stream stays usable, and then
    // tells the user.
    void ApplyBufferSize(wxSpinCtrl* spin, int& size, bool input);

    wxChoice* m_startupAction = nullptr;
    wxCheckBox* m_warnOnOldOS = nullptr;
    wxCheckBox* m_sendErrorReports = nullptr;
    wxCheckBox* m_showControlTooltips = nullptr;
    wxCheckBox* m_abbreviateNames = nullptr;
    wxCheckBox* m_autoCompleteNames = nullptr;
    wxCheckBox* m_useExpandingPages = nullptr;
    wxCheckBox* m_releaseDriver = nullptr;
    wxSpinCtrl* m_inBufSize = nullptr;
    wxSpinCtrl* m_outBufSize = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPreferencesDialog);
};
