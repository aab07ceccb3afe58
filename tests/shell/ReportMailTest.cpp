#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>

#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "shell/ReportMail.h"

namespace {

std::string Encode(const std::string& bytes) {
    wxString out;
    EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<int>(bytes.size()), out);
    return out.ToStdString();
}

TEST(Base64, Lines) {
    // "xxx" encodes as "eHh4"; 54 bytes make one full line of 72 characters.
    std::string fullLine;
    for (int i = 0; i < 18; ++i) fullLine += "eHh4";
    fullLine += "\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case kCases[] = {
        {"empty", "", ""},
        {"one byte", "M", "TQ==\n"},
        {"two bytes", "Ma", "TWE=\n"},
        {"three bytes", "Man", "TWFu\n"},
        {"54 bytes", std::string(54, 'x'), fullLine},
        {"55 bytes", std::string(55, 'x'), fullLine + "eA==\n"},
        {"56 bytes", std::string(56, 'x'), fullLine + "eHg=\n"},
        {"108 bytes", std::string(108, 'x'), fullLine + fullLine},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encode(c.bytes), c.expected);
    }
    EXPECT_EQ(fullLine.size(), 73u);
}

TEST(Base64, AppendsAndRoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256 * 3; ++i) bytes += static_cast<char>(i & 0xFF);
    wxString out = "kept:";
    EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<int>(bytes.size()), out);
    ASSERT_TRUE(out.StartsWith("kept:"));
    EXPECT_EQ(DecodeBase64(out.Mid(5).ToStdString()), bytes);
}

TEST(Base64, EncodedLengthIsExact) {
    for (std::size_t size : {0, 1, 2, 3, 4, 53, 54, 55, 107, 108, 109, 1000, 1048576}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Encode(std::string(size, 'a')).size(), Base64EncodedLength(size));
    }
}

// The report mail of a description of two lines and an attachment of one byte ("M").
const char* const kGoldenMail =
    "MIME-Version: 1.0\n"
    "To: support@corvenna.example\n"
    "Subject: Harmak Editor Crash Report\n"
    "Content-Type: multipart/mixed; boundary=Crash-Reporter-040006060503080100010509\n"
    "This is a multi-part message in MIME format.\n"
    "--Crash-Reporter-040006060503080100010509\n"
    "Content-Type: text/plain; charset=ISO-8859-1; format=flowed\n"
    "Content-Transfer-Encoding: 7bit\n"
    "\n"
    "I pressed Save.\n"
    "Then it closed.\n"
    "\n"
    "--Crash-Reporter-040006060503080100010509\n"
    "Content-Type: application/octet-stream\n"
    " name=\"HarmakEditor.crash.log\"\n"
    "Content-Transfer-Encoding: base64\n"
    "Content-Disposition: attachment;\n"
    " filename=\"HarmakEditor.crash.log\"\n"
    "\n"
    "TQ==\n"
    "\n"
    "\n"
    "--Crash-Reporter-040006060503080100010509--\n"
    "\n"
    "\n";

TEST(ReportMailText, ComposedMailMatchesGolden) {
    const wxString mail =
        ComposeReportMail("support@corvenna.example", "Harmak Editor Crash Report",
                          "I pressed Save.\nThen it closed.", "HarmakEditor.crash.log", "TQ==\n");
    EXPECT_EQ(mail.ToStdString(), kGoldenMail);
}

TEST(ReportMailText, Latin1KeepsWhatItCanHold) {
    EXPECT_EQ(ToLatin1(wxString::FromUTF8("Grüße, 5 € – ok")),
              "Gr\xFC\xDF"
              "e, 5 ? ? ok");
    EXPECT_EQ(ToLatin1("plain"), "plain");
}

// Every mail test talks to a server of its own on 127.0.0.1, with short time-outs.
class ReportMailTest : public ::testing::Test {
protected:
    bool Send(const wxString& replyTo, const wxString& body, const wxString& attachment) {
        return BuildReportMail(replyTo, "support@corvenna.example", "Harmak Editor Crash Report",
                               body, attachment);
    }

    wxString WriteAttachment(const std::string& bytes) {
        const wxString path = m_folder / "HarmakEditor.crash.log";
        std::ofstream(path.ToStdString(), std::ios::binary) << bytes;
        return path;
    }

    CLocalMailSettings m_settings;
    CTempFolder m_folder;
};

TEST_F(ReportMailTest, NormalDialogueTranscript) {
    CSmtpTestServer server([](CSmtpConnection& c, int) { PlayNormalDialogue(c); });
    g_ReportMailPort = server.Port();
    EXPECT_TRUE(Send("user@example.org", "I pressed Save.\nThen it closed.", WriteAttachment("M")));
    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_EQ(transcripts[0], std::string("HELO CrashReporter\n"
                                          "MAIL FROM:<crashreporter@corvenna.example>\n"
                                          "RCPT TO:<support@corvenna.example>\n"
                                          "DATA\n"
                                          "Reply-To: <user@example.org>\n") +
                                  kGoldenMail +
                                  "\n"
                                  ".\n"
                                  "QUIT\n");
}

TEST_F(ReportMailTest, ServerScenarios) {
    const std::string kMegabyte = [] {
        std::mt19937 random(7);
        std::string bytes(1 << 20, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        return bytes;
    }();
    struct Case {
        const char* name;
        std::vector<std::string> replies;
        std::string attachment;
        bool sent;
        const char* lastCommand;  // the last line the client sent, "" for none
    };
    const std::string kOk = "250 ok\r\n";
    const Case kCases[] = {
        {"close after the greeting", {"220 ready\r\n", ""}, "log", false, ""},
        {"reply split over two packets",
         {"220 ready\r\n", "25|0 hello\r\n", kOk, kOk, "354 go\r\n", "250 queued\r\n",
          "221 bye\r\n"},
         "log",
         true,
         "QUIT\n"},
        {"multi-line replies in pieces",
         {"220-mail.test welcomes you\r\n220-|second line\r\n|220 ready\r\n",
          "250-mail.test\r\n250 HELP\r\n", kOk, kOk, "354 go\r\n", "250 queued\r\n", "221 bye\r\n"},
         "log",
         true,
         "QUIT\n"},
        {"550 on RCPT",
         {"220 ready\r\n", kOk, kOk, "550 5.1.1 No such user\r\n"},
         "log",
         false,
         "RCPT TO:<support@corvenna.example>\n"},
        {"a continuation line with a failing code",
         {"554-no service\r\n554 go away\r\n"},
         "log",
         false,
         ""},
        {"silent server", {}, "log", false, ""},
        {"a full buffer without a line end", {"220 " + std::string(1100, 'x')}, "log", false, ""},
        {"close during the data of a 1 MB attachment",
         {"220 ready\r\n", kOk, kOk, kOk, "354 go\r\n", ""},
         kMegabyte,
         false,
         "DATA\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_SMTPReplyTimeoutMs = 500;
        CSmtpTestServer server([&](CSmtpConnection& conn, int) { PlayReplies(conn, c.replies); });
        g_ReportMailPort = server.Port();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Send("user@example.org", "It crashed.", WriteAttachment(c.attachment)), c.sent);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        const auto transcripts = server.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        // The last command line the client got to send.
        std::string last;
        for (std::size_t at = 0, next; (next = transcripts[0].find('\n', at)) != std::string::npos;
             at = next + 1) {
            const std::string line = transcripts[0].substr(at, next - at + 1);
            for (const char* command : {"HELO ", "MAIL FROM:", "RCPT TO:", "DATA\n", "QUIT\n"}) {
                if (line.rfind(command, 0) == 0) last = line;
            }
        }
        EXPECT_EQ(last, c.lastCommand);
    }
}

TEST_F(ReportMailTest, NobodyListening) {
    int port;
    {
        CSmtpTestServer server([](CSmtpConnection&, int) {}, 0);
        port = server.Port();
    }
    g_ReportMailPort = port;
    EXPECT_EQ(ConnectToMailHost("127.0.0.1"), -1);
    EXPECT_FALSE(Send("user@example.org", "It crashed.", WriteAttachment("log")));
}

TEST_F(ReportMailTest, DeliveredTextIsWhole) {
    struct Case {
        const char* name;
        wxString replyTo;
        wxString body;
        const char* replyToLine;
    };
    const Case kCases[] = {
        {"dot lines", "user@example.org", ".\n..two\n.\nend.", "Reply-To: <user@example.org>\n"},
        {"empty reply address", "", "text", "Reply-To: <>\n"},
        {"reply address with CR LF", "user@example.org\r\nBcc: victim@example.org", "text",
         "Reply-To: <user@example.orgBcc: victim@example.org>\n"},
        {"characters outside ISO 8859-1", wxString::FromUTF8("jos\u00e9@example.org"),
         wxString::FromUTF8("5 € ✓"), "Reply-To: <jos\xE9@example.org>\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CSmtpTestServer server([](CSmtpConnection& conn, int) { PlayNormalDialogue(conn); });
        g_ReportMailPort = server.Port();
        const wxString attachment = WriteAttachment(".hidden\n");
        EXPECT_TRUE(Send(c.replyTo, c.body, attachment));
        const auto transcripts = server.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        const std::string data = DeliveredData(transcripts[0]);
        const std::string expected =
            std::string(c.replyToLine) +
            ToLatin1(ComposeReportMail("support@corvenna.example", "Harmak Editor Crash Report",
                                       c.body, "HarmakEditor.crash.log", "LmhpZGRlbgo=\n")) +
            "\n";
        EXPECT_EQ(data, expected);
    }
}

// Lines travel with CR LF whatever line ends the user's text has; a dot after a bare CR is a
// line start too, so it is stuffed and cannot end the data early.
TEST_F(ReportMailTest, LineEndsOfTheTextBecomeCRLFBeforeDotsAreStuffed) {
    CSmtpTestServer server([](CSmtpConnection& conn, int) { PlayNormalDialogue(conn); });
    g_ReportMailPort = server.Port();
    const wxString attachment = WriteAttachment("log\n");
    EXPECT_TRUE(Send("user@example.org", "one\r.\rtwo\r\n.\r\nthree", attachment));
    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    EXPECT_NE(DeliveredData(transcripts[0]).find("one\n.\ntwo\n.\nthree\n"), std::string::npos);
    EXPECT_NE(transcripts[0].find("QUIT\n"), std::string::npos);
}

}  // namespace

namespace {

// Writing to a connection whose other end is gone fails with an error; without MSG_NOSIGNAL the
// SIGPIPE would end the whole editor.
TEST(ReportMailSocket, SendToAClosedPeerFailsWithoutSignal) {
    // The default action, whatever the libraries below the test set.
    struct sigaction saved {};
    struct sigaction fatal {};
    fatal.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &fatal, &saved);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    close(ends[1]);
    EXPECT_FALSE(SendSMTPText(ends[0], "QUIT\n"));
    close(ends[0]);
    sigaction(SIGPIPE, &saved, nullptr);
}

}  // namespace
