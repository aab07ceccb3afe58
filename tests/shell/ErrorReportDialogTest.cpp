/*
 * Operates the error report dialog as a user would and checks the result of ShowModal, the mail
 * that arrives and the attachment on disk. A driver set up before the dialog opens acts on it once
 * it is shown; RunDialog wraps that, typing into both fields before the test's own action runs.
 * The fixture holds the attachment and puts back the global names and settings that the tests
 * change. The last tests go in from further out, through OfferErrorReport and then through the
 * application's SendErrorReport, where a connection to the mail host decides whether a dialog
 * appears.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <wx/button.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "ReportDialogDriver.h"
#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "shell/CrashHandler.h"
#include "shell/ReportMail.h"

namespace {

// What the dialog shows at one moment.
struct SShownDialog {
    wxString status;
    wxString description;
    wxString email;
    bool modal = false;
    bool sendEnabled = false;
    bool dontSendEnabled = false;
};

// Copies the state into plain values, so a test can take it inside the driver's action and check
// it after the dialog is gone.
SShownDialog Shown(MyDialog& dialog) {
    SShownDialog shown;
    shown.status = StatusText(dialog);
    // If the field is missing or of another type, the cast gives null and the text stays empty.
    // The two buttons below are used without such a check, so the dialog must have both.
    if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(MyDialog::kDescriptionId)))
        shown.description = field->GetValue();
    if (auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(MyDialog::kEmailId)))
        shown.email = field->GetValue();
    shown.modal = dialog.IsModal();
    shown.sendEnabled = dialog.FindWindow(wxID_OK)->IsEnabled();
    shown.dontSendEnabled = dialog.FindWindow(wxID_CANCEL)->IsEnabled();
    return shown;
}

// In SMTP a line with a single dot ends the message. The text arrives whole only if that line is
// escaped on its way, so comparing the delivered data covers this too.
const char* const kDescription = "Received a template.\n.\nThen this.";

// The dialog under Xvfb, with the names start-up gives the application and a mail server of
// the test's own on 127.0.0.1.
class ErrorReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->SetAppName("Harmak Editor");
        wxTheApp->SetVendorName("Corvenna");
        // The attachment holds a zero byte, which is why the string is built with an explicit
        // length of 3; without it the text would end after the first byte.
        m_attachment = m_folder / "HarmakEditorSyxDiff.bin";
        std::ofstream(m_attachment.ToStdString(), std::ios::binary)
            << std::string("\xF0\x00\xF7", 3);
        g_ReportClosePauseMs = 50;
    }
    void TearDown() override {
        // Puts back what the fixture's members recorded at construction, so that later tests in
        // the same process don't run with these names or the short pause.
        wxTheApp->SetAppName(m_appName);
        wxTheApp->SetVendorName(m_vendorName);
        g_CrashApp = nullptr;
        g_ReportClosePauseMs = m_closePause;
    }

    // Runs a report dialog for the attachment; the driver fills it in and then acts on it.
    int RunDialog(const wxString& kind, const std::function<void(MyDialog&)>& act) {
        MyDialog dialog;
        EXPECT_TRUE(dialog.Create(nullptr, -1, &wxGetApp(), m_attachment, "", kind));
        // The driver has to exist before ShowModal, because that call doesn't return until the
        // dialog has been closed.
        CReportDialogDriver driver([&](MyDialog& shown) {
            Type(shown, MyDialog::kDescriptionId, kDescription);
            Type(shown, MyDialog::kEmailId, "user@example.org");
            act(shown);
        });
        const int result = dialog.ShowModal();
        EXPECT_TRUE(driver.Acted());
        // Read while the dialog object still exists. The tests expect an empty path after a
        // successful send and the original path otherwise.
        m_attachmentAfter = dialog.GetAttachmentPath();
        return result;
    }

    // The delivered data of a report of kDescription.
    std::string ExpectedData(const wxString& subject) const {
        // The Reply-To line comes from the address RunDialog types. "8AD3" is the base64 form of
        // the attachment's bytes F0 00 F7: their 24 bits split into 60, 0, 3 and 55, which stand
        // for 8, A, D and 3.
        return "Reply-To: <user@example.org>\n" +
               ComposeReportMail("support@corvenna.example", subject, kDescription,
                                 "HarmakEditorSyxDiff.bin", "8AD3\n")
                   .ToStdString() +
               "\n";
    }

    CLocalMailSettings m_settings;
    CTempFolder m_folder;
    wxString m_attachment;
    wxString m_attachmentAfter;

private:
    // These initializers run when the fixture is constructed, before SetUp, so they record the
    // values from before the test.
    wxString m_appName = wxTheApp->GetAppName();
    wxString m_vendorName = wxTheApp->GetVendorName();
    int m_closePause = g_ReportClosePauseMs;
};

// "Report submitted." stays in view for the pause, with both buttons disabled; then the dialog
// closes by itself, or at once when the user closes it.
TEST_F(ErrorReportDialogTest, SendSubmitsTheReportShowsItAndCloses) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "closed with the close box" : "closes after the pause");
        // The first pass sends the report and thereby deletes the attachment, so each pass writes
        // it afresh.
        std::ofstream(m_attachment.ToStdString(), std::ios::binary)
            << std::string("\xF0\x00\xF7", 3);
        // Longer than the 50 ms from SetUp, so that closing by hand can be told apart from waiting
        // out the pause.
        g_ReportClosePauseMs = 400;
        CSmtpTestServer server([](CSmtpConnection& c, int) { PlayNormalDialogue(c); });
        g_ReportMailPort = server.Port();
        SShownDialog afterSend;
        std::chrono::steady_clock::time_point sentAt;
        const int result = RunDialog("Data Error", [&](MyDialog& shown) {
            Press(shown, wxID_OK);
            sentAt = std::chrono::steady_clock::now();
            // Taken right after Press returns, when the report has been sent but the dialog is
            // still open for its pause.
            afterSend = Shown(shown);
            if (closeBox) shown.Close();
        });
        const auto pause = std::chrono::steady_clock::now() - sentAt;
        // The result says that the report was sent, even when the user ends the pause with the
        // close box. The same box gives wxID_NO when nothing has been sent.
        EXPECT_EQ(result, wxID_YES);
        EXPECT_EQ(afterSend.status, "Report submitted.");
        EXPECT_TRUE(afterSend.modal);
        EXPECT_FALSE(afterSend.sendEnabled);
        EXPECT_FALSE(afterSend.dontSendEnabled);
        if (closeBox)
            EXPECT_LT(pause, std::chrono::milliseconds(400));
        else
            EXPECT_GE(pause, std::chrono::milliseconds(400));
        EXPECT_EQ(m_attachmentAfter, "");
        EXPECT_FALSE(wxFileExists(m_attachment));

        const auto transcripts = server.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        EXPECT_EQ(DeliveredData(transcripts[0]), ExpectedData("Harmak Editor Data Error Report"));
    }
}

// A failed send keeps the dialog open with the status and everything the user typed; the user
// can send again or give up.
TEST_F(ErrorReportDialogTest, AFailedSendKeepsTheDialogOpen) {
    // `secondButton` is pressed after the failure. `connections` is the number of mail dialogues
    // the case leads to, and the server is told to expect that many.
    struct Case {
        const char* name;
        int secondButton;
        int result;
        std::size_t connections;
        bool attachmentKept;
    };
    const Case kCases[] = {
        {"then Don't send", wxID_CANCEL, wxID_NO, 1, true},
        {"then sent again", wxID_OK, wxID_YES, 2, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_attachment.ToStdString(), std::ios::binary)
            << std::string("\xF0\x00\xF7", 3);
        // The first connection gets a greeting, two accepted commands and then a 550 refusal for
        // the third. Any later connection gets a normal dialogue, so a second attempt succeeds.
        CSmtpTestServer server(
            [](CSmtpConnection& conn, int index) {
                if (index == 0)
                    PlayReplies(conn, {"220 ready\r\n", "250 ok\r\n", "250 ok\r\n",
                                       "550 5.1.1 No such user\r\n"});
                else
                    PlayNormalDialogue(conn);
            },
            static_cast<int>(c.connections));
        g_ReportMailPort = server.Port();
        SShownDialog afterFailure;
        const int result = RunDialog("Crash", [&](MyDialog& shown) {
            // The first press fails and returns with the dialog still open, which lets the same
            // action look at it and then press the second button.
            Press(shown, wxID_OK);
            afterFailure = Shown(shown);
            Press(shown, c.secondButton);
        });
        EXPECT_EQ(afterFailure.status, "Report submission failed.");
        EXPECT_EQ(afterFailure.description, kDescription);
        EXPECT_EQ(afterFailure.email, "user@example.org");
        EXPECT_TRUE(afterFailure.modal);
        EXPECT_TRUE(afterFailure.sendEnabled);
        EXPECT_TRUE(afterFailure.dontSendEnabled);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(wxFileExists(m_attachment), c.attachmentKept);
        // The path is cleared only when the report has gone out. After giving up, it still names
        // the file so that the caller can find it.
        EXPECT_EQ(m_attachmentAfter, c.attachmentKept ? m_attachment : wxString());
        const auto transcripts = server.Finish();
        // One connection per attempt: RunDialog opens the dialog directly, so there is no probe as
        // there is with OfferErrorReport.
        ASSERT_EQ(transcripts.size(), c.connections);
        if (c.connections == 2) {
            // The second mail must carry the full text and address, which shows that the failed
            // attempt lost nothing of what was typed.
            EXPECT_EQ(DeliveredData(transcripts[1]), ExpectedData("Harmak Editor Crash Report"));
        }
    }
}

TEST_F(ErrorReportDialogTest, DontSendLeavesEverythingAlone) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Don't send");
        SShownDialog before;
        const int result = RunDialog("Crash", [&](MyDialog& shown) {
            // Taken after the fields are filled in but before any button is pressed: the status is
            // still empty and both buttons can be used.
            before = Shown(shown);
            if (closeBox)
                shown.Close();
            else
                Press(shown, wxID_CANCEL);
        });
        // Closing the window counts as declining, so both ways out give the same result and leave
        // the file in place.
        EXPECT_EQ(result, wxID_NO);
        EXPECT_EQ(before.status, "");
        EXPECT_TRUE(before.sendEnabled);
        EXPECT_TRUE(before.dontSendEnabled);
        EXPECT_EQ(m_attachmentAfter, m_attachment);
        EXPECT_TRUE(wxFileExists(m_attachment));
    }
}

TEST_F(ErrorReportDialogTest, TextsNameTheApplicationAndVendor) {
    struct Case {
        const char* name;
        wxString text;
        wxString header;
    };
    // An empty text selects the standard crash wording. In a given text the placeholders AppName
    // and VendorName are replaced, each time they occur: AppName stands there twice.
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
        // The dialog is only created, never shown, so no driver is needed. Both cases pass the
        // kind "Crash", so the different headers come from the text alone.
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
        // The default button is the one Enter triggers, so the keyboard shortcut means Send.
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
    // No application: nothing, not even a connection. A dialog would be answered by the driver.
    {
        CListeningPort port;
        g_ReportMailPort = port.Port();
        CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_CANCEL); });
        // The mail port does listen here, so the missing application is what has to stop the
        // offer, before the probe is made.
        OfferErrorReport(nullptr, m_attachment, "", "Crash", false, nullptr);
        EXPECT_EQ(port.Connections(), 0);
        EXPECT_FALSE(driver.Acted());
        EXPECT_TRUE(wxFileExists(m_attachment));
    }

    // Nobody listening: no dialog, and the report file stays.
    {
        int port;
        {
            CSmtpTestServer closed([](CSmtpConnection&, int) {}, 0);
            // The server is destroyed at the end of this block, which leaves the number of a port
            // that was just free to use and on which it no longer listens.
            port = closed.Port();
        }
        g_ReportMailPort = port;
        CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_CANCEL); });
        OfferErrorReport(&wxGetApp(), m_attachment, "", "Crash", true, nullptr);
        EXPECT_FALSE(driver.Acted());
        EXPECT_TRUE(wxFileExists(m_attachment));
    }

    // A server: the probe connection, then the dialog with the given text; Don't send.
    CSmtpTestServer server([](CSmtpConnection& c, int) { PlayReplies(c, {"220 ready\r\n"}); }, 1);
    g_ReportMailPort = server.Port();
    std::vector<wxString> shownTexts;
    CReportDialogDriver driver([&](MyDialog& shown) {
        // The texts are copied while the dialog is open, since it no longer exists when the checks
        // run.
        shownTexts = StaticTexts(shown);
        Press(shown, wxID_CANCEL);
    });
    OfferErrorReport(&wxGetApp(), m_attachment, "The template held a stray byte.", "Data Error",
                     false, nullptr);
    EXPECT_TRUE(driver.Acted());
    ASSERT_FALSE(shownTexts.empty());
    EXPECT_EQ(shownTexts[0], "The template held a stray byte.");
    // One empty transcript: the probe connected without sending anything, and Don't send caused no
    // second connection.
    EXPECT_EQ(server.Finish(), std::vector<std::string>{""});
    EXPECT_TRUE(wxFileExists(m_attachment));
}

TEST_F(ErrorReportDialogTest, DataErrorReportGoesThroughTheApplication) {
    // Before the crash handler is installed nothing is offered: no connection, no dialog.
    {
        // SendErrorReport reaches the report code through this hook. With no hook set it has to do
        // nothing, even though the port is listening.
        IEditorApp::SetErrorReportHook(nullptr);
        CListeningPort port;
        g_ReportMailPort = port.Port();
        CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_CANCEL); });
        wxGetApp().SendErrorReport("text", m_attachment, "Data Error");
        EXPECT_EQ(port.Connections(), 0);
        EXPECT_FALSE(driver.Acted());
    }

    CTempFolder state;
    // Keeps the handler that is installed below out of the real state folder of the user running
    // the tests.
    CScopedEnv env("XDG_STATE_HOME", state.Path());
    CSmtpTestServer server(PlayProbeThenNormalDialogue, 2);
    g_ReportMailPort = server.Port();
    // The handler's signal actions are put back afterwards: a later fault in this test process
    // must not start a report.
    const int kSignals[] = {SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGXFSZ};
    struct sigaction saved[6];
    // With no new action given, sigaction only reads the current one. The array has one entry for
    // each signal in kSignals, so both have to grow together with the loops.
    for (int i = 0; i < 6; ++i) sigaction(kSignals[i], nullptr, &saved[i]);
    InstallCrashHandler(&wxGetApp());
    // Only the signal actions are undone here. The hook that the installation sets stays, and the
    // SendErrorReport call below depends on it.
    for (int i = 0; i < 6; ++i) sigaction(kSignals[i], &saved[i], nullptr);
    CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_OK); });
    wxGetApp().SendErrorReport("A data error.", m_attachment, "Data Error");
    EXPECT_TRUE(driver.Acted());
    const auto transcripts = server.Finish();
    // Two connections, first the probe and then the mail, so the subject is looked for in the
    // second transcript.
    ASSERT_EQ(transcripts.size(), 2u);
    EXPECT_NE(transcripts[1].find("Subject: Harmak Editor Data Error Report\n"), std::string::npos);
    EXPECT_FALSE(wxFileExists(m_attachment));
    // The hook is shared by the whole process. It is cleared so that a later test doesn't offer a
    // report through it.
    IEditorApp::SetErrorReportHook(nullptr);
}

}  // namespace
