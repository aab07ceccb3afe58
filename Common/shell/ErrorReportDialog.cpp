/*
 * Asks the user to describe a problem and mails the answer with a report file. OfferErrorReport
 * first tries the mail host, then builds MyDialog on the stack and runs it modally;
 * SendErrorReport is the same path with the crash handler's application. OnSend mails on the GUI
 * thread and either starts a one-shot timer or enables the buttons for another try. Send, cancel,
 * close and the timer share the buttons' enabled state and m_sentPause, whose running state means
 * that the report has gone.
 */
#include "shell/ErrorReportDialog.h"

#include <unistd.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "shell/CrashHandler.h"
#include "shell/EditorApp.h"
#include "shell/ReportMail.h"

// wx's dynamic creation uses the default constructor, so the window itself is only made by Create.
wxIMPLEMENT_DYNAMIC_CLASS(MyDialog, wxDialog);

// OnSend raises values below 1 to 1 ms, so 0 closes the dialog almost at once.
int g_ReportClosePauseMs = 1500;

// clang-format off
wxBEGIN_EVENT_TABLE(MyDialog, wxDialog)
    EVT_BUTTON(wxID_OK, MyDialog::OnSend)
    EVT_BUTTON(wxID_CANCEL, MyDialog::OnCancel)
    EVT_CLOSE(MyDialog::OnClose)
    EVT_TIMER(wxID_ANY, MyDialog::OnSentPauseEnd)
wxEND_EVENT_TABLE()

MyDialog::MyDialog() { m_sentPause.SetOwner(this); }
// clang-format on

bool MyDialog::Create(wxWindow* parent, int id, CEditorApp* app, const wxString& file,
                      const wxString& text, const wxString& kind) {
    m_app = app;
    m_attachmentPath = file;
    m_kind = kind;
    const wxString appName = m_app ? m_app->GetAppName() : wxTheApp->GetAppName();
    const wxString vendorName = m_app ? m_app->GetVendorName() : wxTheApp->GetVendorName();
    if (!wxDialog::Create(parent, id, appName, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox"))
        return false;

    // The crash path passes no text and gets this default; a data-error report brings its own
    // heading.
    m_headerText = !text.empty() ? text
                                 : wxString(
                                       "AppName has encountered a problem and needs to "
                                       "close.\nWe are very sorry for the inconvenience");
    m_requestText = "Please tell VendorName about this problem.";
    m_privacyText =
        "We have created an error report which will help us to improve AppName. \nWe will "
        "treat this report as confidential and anonymous. \nNo personal data will be "
        "transmitted other than what you provide us.";
    // The placeholders are replaced in a caller's heading too. With the application name "Foo" the
    // default begins "Foo has encountered a problem".
    for (wxString* t : {&m_headerText, &m_requestText, &m_privacyText}) {
        t->Replace("AppName", appName);
        t->Replace("VendorName", vendorName);
    }

    CreateControls();
    // Fit needs the finished controls, and Centre needs the final size.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
    SetStaysOnTop(true);
    return true;
}

void MyDialog::CreateControls() {
    // One column with as many rows as are added; the growable column lets the wxEXPAND rows fill
    // the width.
    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    SetSizer(column);

    column->Add(new wxStaticText(this, wxID_STATIC, m_headerText), 0, wxALL, 15);
    auto* request = new wxStaticText(this, wxID_STATIC, m_requestText);
    request->SetFont(request->GetFont().Bold());
    column->Add(request, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, m_privacyText), 0, wxALL, 15);
    column->Add(
        new wxStaticText(this, wxID_STATIC, _("What were you doing when the problem happened?")), 0,
        wxALL, 5);
    m_description = new wxTextCtrl(this, kDescriptionId, wxEmptyString, wxDefaultPosition,
                                   wxSize(-1, 100), wxTE_MULTILINE);
    column->Add(m_description, 0, wxEXPAND | wxALL, 5);

    auto* emailRow = new wxBoxSizer(wxHORIZONTAL);
    emailRow->Add(new wxStaticText(this, wxID_STATIC, _("Email address (optional)")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_email = new wxTextCtrl(this, kEmailId, wxEmptyString);
    emailRow->Add(m_email, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(emailRow, 0, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_status = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                0, "status");
    buttonRow->Add(m_status, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The event table binds OnSend and OnCancel by the ids wxID_OK and wxID_CANCEL, so ids and
    // table must change together.
    m_send = new wxButton(this, wxID_OK, _("&Send"));
    m_send->SetDefault();
    buttonRow->Add(m_send, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_dontSend = new wxButton(this, wxID_CANCEL, _("&Don't send"));
    buttonRow->Add(m_dontSend, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
}

void MyDialog::SetStaysOnTop(bool onTop) {
    const long style = GetWindowStyleFlag();
    SetWindowStyleFlag(onTop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
}

void MyDialog::SetStatus(const wxString& text) {
    m_status->SetLabel(text);
    Layout();
    // The mail is sent on this thread; the status must be drawn before it blocks.
    Update();
}

// Stopping the timer first keeps a pending shot from ending the dialog twice. EndModal is only
// valid in a modal loop, hence the test.
void MyDialog::Finish(int result) {
    m_sentPause.Stop();
    SetStaysOnTop(false);
    if (IsModal()) EndModal(result);
}

void MyDialog::OnCancel(wxCommandEvent&) { Finish(wxID_NO); }

// Skipping the event leaves it to wx, which presses the wxID_CANCEL button and so reaches OnCancel
// and wxID_NO.
void MyDialog::OnClose(wxCloseEvent& event) {
    // Closed while "Report submitted." is shown: the report is sent all the same.
    if (m_sentPause.IsRunning())
        Finish(wxID_YES);
    else
        event.Skip();  // as Don't send, while that button is enabled
}

void MyDialog::OnSentPauseEnd(wxTimerEvent&) { Finish(wxID_YES); }

void MyDialog::OnSend(wxCommandEvent&) {
    // Both buttons stay disabled after a successful send, so the report cannot go twice and only
    // the timer or the close box ends the dialog.
    m_send->Disable();
    m_dontSend->Disable();
    SetStatus("Sending report...");

    const wxString appName = m_app ? m_app->GetAppName() : wxTheApp->GetAppName();
    // For a crash of "Foo" the subject is "Foo Crash Report".
    const wxString subject = appName + " " + m_kind + " Report";
    const bool sent = BuildReportMail(m_email->GetValue(), g_ReportMailRecipient, subject,
                                      m_description->GetValue(), m_attachmentPath);
    if (sent) {
        SetStatus("Report submitted.");
        // A sent report deletes the file the caller named, whatever its kind; a failed one keeps
        // it for the next try.
        if (wxFileExists(m_attachmentPath)) wxRemoveFile(m_attachmentPath);
        m_attachmentPath.clear();
        // The user sees that the report went before the dialog goes.
        m_sentPause.StartOnce(std::max(1, g_ReportClosePauseMs));
    } else {
        // The dialog stays, with the user's text, to send again or to copy.
        SetStatus("Report submission failed.");
        m_send->Enable();
        m_dontSend->Enable();
    }
}

void OfferErrorReport(CEditorApp* app, const wxString& file, const wxString& text,
                      const wxString& kind, bool /*exitAfter*/, wxWindow* parent) {
    if (!app) return;
    // Only offered when the mail host answers: a report that cannot be sent is not asked for.
    const int probe = ConnectToMailHost(g_ReportMailHost);
    if (probe < 0) return;
    // The connection was only a test and is not held open while the user types.
    close(probe);
    MyDialog dialog;
    if (dialog.Create(parent, -1, app, file, text, kind)) dialog.ShowModal();
}

// Text comes before file here, but after it in OfferErrorReport; both are wxString, so the
// compiler would not notice a swap.
void SendErrorReport(const wxString& text, const wxString& file, const wxString& kind,
                     wxWindow* parent) {
    OfferErrorReport(g_CrashApp, file, text, kind, false, parent);
}
