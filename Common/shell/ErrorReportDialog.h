#pragma once

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

class CEditorApp;
class wxButton;
class wxStaticText;
class wxTextCtrl;

// How long the dialog shows "Report submitted." before it closes, in milliseconds.
extern int g_ReportClosePauseMs;  // 1500

// The error-report dialog: the user's description and e-mail address, mailed with the report
// file. Ends with wxID_YES when the report was sent, wxID_NO otherwise. A failed send keeps the
// dialog open with its status and the user's text, to send again or to copy.
class MyDialog : public wxDialog {
public:
    // The ids of the two text fields.
    static constexpr int kDescriptionId = 10001;
    static constexpr int kEmailId = 10002;

    MyDialog();

    bool Create(wxWindow* parent, int id, CEditorApp* app, const wxString& file,
                const wxString& text, const wxString& kind);

    void OnCancel(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // The report file; emptied once the report was sent and the file deleted.
    const wxString& GetAttachmentPath() const { return m_attachmentPath; }

private:
    void CreateControls();
    // Above the program's other windows while the dialog waits for the user.
    void SetStaysOnTop(bool onTop);
    void SetStatus(const wxString& text);
    void OnSentPauseEnd(wxTimerEvent& event);
    void Finish(int result);

    wxString m_headerText;
    wxString m_requestText;
    wxString m_privacyText;
    wxString m_kind;
    CEditorApp* m_app = nullptr;
    wxString m_attachmentPath;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_email = nullptr;
    wxStaticText* m_status = nullptr;
    wxButton* m_send = nullptr;
    wxButton* m_dontSend = nullptr;
    // Runs while "Report submitted." is shown; the dialog then closes.
    wxTimer m_sentPause;

    wxDECLARE_DYNAMIC_CLASS(MyDialog);
    wxDECLARE_EVENT_TABLE();
};

// Offers a report when app is set and the mail host answers: shows MyDialog modally. The exit
// flag marks the crash path, whose caller ends the process afterwards.
void OfferErrorReport(CEditorApp* app, const wxString& file, const wxString& text,
                      const wxString& kind, bool exitAfter, wxWindow* parent);

// The data-error report: OfferErrorReport with the crash handler's application, no exit.
void SendErrorReport(const wxString& text, const wxString& file, const wxString& kind,
                     wxWindow* parent);
