#include <gtest/gtest.h>
#include <signal.h>
#include <wx/button.h>

#include <fstream>

#include "ReportDialogDriver.h"
#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "shell/CrashHandler.h"
#include "shell/ReportMail.h"

namespace {

// The dialog under Xvfb, with the names start-up gives the application and a mail server of
// the test's own on 127.0.0.1.
class ErrorReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->SetAppName("Harmak Editor");
        wxTheApp->SetVendorName("Corvenna");
        m_attachment = m_folder / "HarmakEditorSyxDiff.bin";
        std::ofstream(m_attachment.ToStdString(), std::ios::binary)
            << std::string("\xF0\x00\xF7", 3);
    }
    void TearDown() override {
        wxTheApp->SetAppName(m_appName);
        wxTheApp->SetVendorName(m_vendorName);
        g_CrashApp = nullptr;
    }

    // Runs a report dialog for the attachment; the driver fills it and presses a button.
    int RunDialog(const wxString& text, const wxString& kind, int button, wxString* status,
                  wxString* attachmentAfter) {
        MyDialog dialog;
        EXPECT_TRUE(dialog.Create(nullptr, -1, &wxGetApp(), m_attachment, text, kind));
        CReportDialogDriver driver([&](MyDialog& shown) {
            Type(shown, MyDialog::kDescriptionId, "Received a template.\n.\nThen this.");
            Type(shown, MyDialog::kEmailId, "user@example.org");
            Press(shown, button);
        });
        const int result = dialog.ShowModal();
        EXPECT_TRUE(driver.Acted());
        *status = StatusText(dialog);
        *attachmentAfter = dialog.GetAttachmentPath();
        for (int id : {wxID_OK, wxID_CANCEL})
            EXPECT_EQ(dialog.FindWindow(id)->IsEnabled(), button == wxID_CANCEL) << id;
        return result;
    }

    CLocalMailSettings m_settings;
    CTempFolder m_folder;
    wxString m_attachment;

private:
    wxString m_appName = wxTheApp->GetAppName();
    wxString m_vendorName = wxTheApp->GetVendorName();
};

TEST_F(ErrorReportDialogTest, SendSubmitsTheReportAndDeletesTheAttachment) {
    CSmtpTestServer server([](CSmtpConnection& c, int) { PlayNormalDialogue(c); });
    g_ReportMailPort = server.Port();
    wxString status, attachment;
    EXPECT_EQ(RunDialog("", "Data Error", wxID_OK, &status, &attachment), wxID_YES);
    EXPECT_EQ(status, "Report submitted.");
    EXPECT_EQ(attachment, "");
    EXPECT_FALSE(wxFileExists(m_attachment));

    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    const std::string data = DeliveredData(transcripts[0]);
    EXPECT_EQ(data,
              "Reply-To: <user@example.org>\n" +
                  ComposeReportMail("support@corvenna.example", "Harmak Editor Data Error Report",
                                    "Received a template.\n.\nThen this.",
                                    "HarmakEditorSyxDiff.bin", "8AD3\n")
                      .ToStdString() +
                  "\n");
}

TEST_F(ErrorReportDialogTest, RefusedMailKeepsTheAttachment) {
    CSmtpTestServer server([](CSmtpConnection& c, int) {
        PlayReplies(c, {"220 ready\r\n", "250 ok\r\n", "250 ok\r\n", "550 5.1.1 No such user\r\n"});
    });
    g_ReportMailPort = server.Port();
    wxString status, attachment;
    EXPECT_EQ(RunDialog("", "Crash", wxID_OK, &status, &attachment), wxID_NO);
    EXPECT_EQ(status, "Report submission failed.");
    EXPECT_EQ(attachment, m_attachment);
    EXPECT_TRUE(wxFileExists(m_attachment));
}

TEST_F(ErrorReportDialogTest, DontSendLeavesEverythingAlone) {
    wxString status, attachment;
    EXPECT_EQ(RunDialog("", "Crash", wxID_CANCEL, &status, &attachment), wxID_NO);
    EXPECT_EQ(status, "");
    EXPECT_EQ(attachment, m_attachment);
    EXPECT_TRUE(wxFileExists(m_attachment));
}

TEST_F(ErrorReportDialogTest, TextsNameTheApplicationAndVendor) {
    struct Case {
        const char* name;
        wxString text;
        wxString header;
    };
    const Case kCases[] = {
        {"crash", "",
         "Harmak Editor has encountered a problem and needs to close.\nWe are very sorry for "
         "the inconvenience"},
        {"data error", "AppName received data that AppName cannot reproduce; VendorName knows.",
         "Harmak Editor received data that Harmak Editor cannot reproduce; Corvenna knows."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MyDialog dialog;
        ASSERT_TRUE(dialog.Create(nullptr, -1, &wxGetApp(), m_attachment, c.text, "Crash"));
        EXPECT_EQ(dialog.GetTitle(), "Harmak Editor");
        EXPECT_EQ(dialog.GetName(), "dialogBox");
        const std::vector<wxString> expected = {
            c.header,
            "Please tell Corvenna about this problem.",
            "We have created an error report which will help us to improve Harmak Editor. \nWe "
            "will treat this report as confidential and anonymous. \nNo personal data will be "
            "transmitted other than what you provide us.",
            "What were you doing when the problem happened?",
            "Email address (optional)",
            "",
        };
        EXPECT_EQ(StaticTexts(dialog), expected);
        auto* send = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        auto* dontSend = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
        ASSERT_TRUE(send && dontSend);
        EXPECT_EQ(send->GetLabel(), "&Send");
        EXPECT_EQ(dontSend->GetLabel(), "&Don't send");
        EXPECT_EQ(dialog.GetDefaultItem(), send);
        auto* description = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(MyDialog::kDescriptionId));
        auto* email = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(MyDialog::kEmailId));
        ASSERT_TRUE(description && email);
        EXPECT_TRUE(description->IsMultiLine());
        EXPECT_FALSE(email->IsMultiLine());
        EXPECT_EQ(description->GetValue(), "");
        // The request stands out in bold.
        wxWindow* request = dialog.GetChildren()[1];
        EXPECT_EQ(request->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_TRUE(dialog.GetWindowStyleFlag() & wxSTAY_ON_TOP);
    }
}

TEST_F(ErrorReportDialogTest, OfferedOnlyWhenTheMailHostAnswers) {
    // No application: nothing, not even a connection.
    OfferErrorReport(nullptr, m_attachment, "", "Crash", false, nullptr);

    // Nobody listening: no dialog.
    {
        int port;
        {
            CSmtpTestServer closed([](CSmtpConnection&, int) {}, 0);
            port = closed.Port();
        }
        g_ReportMailPort = port;
        CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_CANCEL); });
        OfferErrorReport(&wxGetApp(), m_attachment, "", "Crash", true, nullptr);
        EXPECT_FALSE(driver.Acted());
    }

    // A server: the probe connection, then the dialog with the given text; Don't send.
    CSmtpTestServer server([](CSmtpConnection& c, int) { PlayReplies(c, {"220 ready\r\n"}); }, 1);
    g_ReportMailPort = server.Port();
    std::vector<wxString> shownTexts;
    CReportDialogDriver driver([&](MyDialog& shown) {
        shownTexts = StaticTexts(shown);
        Press(shown, wxID_CANCEL);
    });
    OfferErrorReport(&wxGetApp(), m_attachment, "The template held a stray byte.", "Data Error",
                     false, nullptr);
    EXPECT_TRUE(driver.Acted());
    ASSERT_FALSE(shownTexts.empty());
    EXPECT_EQ(shownTexts[0], "The template held a stray byte.");
    EXPECT_EQ(server.Finish(), std::vector<std::string>{""});
    EXPECT_TRUE(wxFileExists(m_attachment));
}

TEST_F(ErrorReportDialogTest, DataErrorReportGoesThroughTheApplication) {
    // Before the crash handler is installed nothing is offered.
    wxGetApp().SendErrorReport("text", m_attachment, "Data Error");

    CTempFolder state;
    CScopedEnv env("XDG_STATE_HOME", state.Path());
    CSmtpTestServer server(PlayProbeThenNormalDialogue, 2);
    g_ReportMailPort = server.Port();
    // The handler's signal actions are put back afterwards: a later fault in this test process
    // must not start a report.
    const int kSignals[] = {SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGXFSZ};
    struct sigaction saved[6];
    for (int i = 0; i < 6; ++i) sigaction(kSignals[i], nullptr, &saved[i]);
    InstallCrashHandler(&wxGetApp());
    for (int i = 0; i < 6; ++i) sigaction(kSignals[i], &saved[i], nullptr);
    CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_OK); });
    wxGetApp().SendErrorReport("A data error.", m_attachment, "Data Error");
    EXPECT_TRUE(driver.Acted());
    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 2u);
    EXPECT_NE(transcripts[1].find("Subject: Harmak Editor Data Error Report\n"), std::string::npos);
    EXPECT_FALSE(wxFileExists(m_attachment));
    IEditorApp::SetErrorReportHook(nullptr);
}

}  // namespace
