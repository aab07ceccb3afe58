#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "midi/MIDILayer.h"
#include "templates/sysex/Version.h"

class COSUpdateImage;
class wxButton;
class wxGauge;
class wxStaticLine;
class wxTextCtrl;

// The dialog as the Device menu opens it: parent the main frame, this id and caption, default
// position, this size, and a caption, system menu and close box.
constexpr int kUpdateOSDialogId = 10020;
constexpr const char* kUpdateOSCaption = "Update device OS";
constexpr int kUpdateOSDialogWidth = 400;
constexpr int kUpdateOSDialogHeight = 300;
constexpr long kUpdateOSDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// How the OS dialog asks for the confirmation.
constexpr int kConfirmOSUpdateDialogId = 10041;
constexpr const char* kConfirmOSUpdateCaption = "Confirm OS Update";
constexpr long kConfirmOSUpdateDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// Asks the user to confirm that the unit waits for a new operating system. OK ends with wxOK
// (4), Cancel and the close box with wxCANCEL (16); "Tell me how" shows the edition's
// instructions over this dialog.
class CConfirmOSUpdateDialog : public wxDialog {
public:
    CConfirmOSUpdateDialog(wxWindow* parent, wxWindowID id = kConfirmOSUpdateDialogId,
                           const wxString& caption = kConfirmOSUpdateCaption,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = kConfirmOSUpdateDialogStyle);

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTellMeHow(wxCommandEvent& event);
};

// Sends a new operating system to the unit: the user loads an OS file (refused unless it is a
// complete update of this maker), may let the dialog learn the unit's version from the first
// template dump the unit sends while it is open, confirms, and the dialog sends the file's
// messages one by one, exactly as stored, pausing after each. It takes the MIDI input over while
// it is open and hands it back to the main window's listening when it closes, if that was
// listening when it opened.
class CUpdateOSDialog : public wxDialog, public ISysExListener, public IProgressListener {
public:
    CUpdateOSDialog(wxWindow* parent, wxWindowID id = kUpdateOSDialogId,
                    const wxString& caption = kUpdateOSCaption,
                    const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(kUpdateOSDialogWidth, kUpdateOSDialogHeight),
                    long style = kUpdateOSDialogStyle);
    ~CUpdateOSDialog() override;
    CUpdateOSDialog(const CUpdateOSDialog&) = delete;
    CUpdateOSDialog& operator=(const CUpdateOSDialog&) = delete;

    // Loads the OS file at path (what the load button does after its file dialog): a valid
    // update replaces the loaded image; anything else is refused with a message and leaves
    // everything as it was.
    bool LoadOSFile(const wxString& path);

    // ISysExListener: the first template dump of this edition tells the unit's version.
    void OnSysExReceived(const std::vector<unsigned char>& message) override;
    void OnSysExInterrupted() override {}
    // IProgressListener: the upload's pacing.
    void OnTransferProgress() override {}
    void OnTransferIdle() override {}
    void OnTransferComplete() override;
    void OnTransferFailed() override;

    // False when the layout was not found (the layouts are not loaded).
    bool IsBuilt() const { return m_send != nullptr; }
    bool IsSending() const { return m_sending; }
    bool IsUnitVersionKnown() const { return m_unitVersionKnown; }
    const CVersion& GetUnitVersion() const { return m_unitVersion; }
    const CVersion& GetFileVersion() const { return m_fileVersion; }
    const COSUpdateImage& GetImage() const { return *m_image; }
    wxGauge* GetGauge() const { return m_gauge; }

private:
    void CreateControls(const wxString& caption);
    void Relayout();
    void StartUpload();
    void SendNextMessage();
    void EndUpload();
    // The MIDI input goes back to where it was when the dialog opened.
    void HandBackMIDI();
    void EndWith(int result);

    void OnLoad(wxCommandEvent& event);
    void OnSelectDevices(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event);
    void OnDone(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxTextCtrl* m_currentVersion = nullptr;
    wxTextCtrl* m_newVersion = nullptr;
    wxButton* m_load = nullptr;
    wxButton* m_devices = nullptr;
    wxButton* m_send = nullptr;
    wxButton* m_done = nullptr;
    wxStaticLine* m_progressLine = nullptr;
    wxGauge* m_gauge = nullptr;
    std::unique_ptr<COSUpdateImage> m_image;
    CVersion m_unitVersion;
    CVersion m_fileVersion;
    bool m_unitVersionKnown = false;
    bool m_wasListening = false;
    bool m_handedBack = false;
    int m_count = 0;
    bool m_sending = false;
    // The width the dialog was asked for; its height is what its controls need.
    int m_width = kUpdateOSDialogWidth;
};

// The dialog of the Device menu's Update OS command, built unshown over the parent with the
// menu's id, caption, size and style; the caller hides the settings panel, runs it modally and
// destroys it. None when its layout is not loaded.
std::unique_ptr<CUpdateOSDialog> CreateUpdateOSDialog(wxWindow* parent);
