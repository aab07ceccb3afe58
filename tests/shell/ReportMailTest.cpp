/*
 * Checks the crash report mail from its text encoders up to the whole SMTP dialogue. The first
 * tests compare Base64, quoted-printable, Latin-1 and the composed message with literal text. The
 * fixture's tests then send mails through BuildReportMail() to a scripted local server and judge
 * the transcript of what the client sent. Such a test must set g_ReportMailPort after the server
 * has started and before it sends, and calls Finish() before it reads the transcripts. The last
 * test leaves the server out and writes to a socket whose peer is closed.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>

#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "shell/ReportMail.h"

namespace {

// The length is passed separately, so zero bytes and bytes above 0x7F go through unharmed.
// EncodeBase64() appends, hence the fresh string.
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
    // A line end follows each line, also a short last one, but empty input gives no line at all.
    // 108 bytes are exactly two full lines, and no empty third line may follow.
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
    // Guards the expected text itself: 18 groups of 4 characters plus the line end.
    EXPECT_EQ(fullLine.size(), 73u);
}

TEST(Base64, AppendsAndRoundTripsEveryByteValue) {
    std::string bytes;
    // Three runs of 256 values put each byte value at each of the three positions in a Base64
    // group, because 256 leaves a remainder of 1 when divided by 3. Value 0, for instance, stands
    // at offsets 0, 256 and 512, which are positions 0, 1 and 2.
    for (int i = 0; i < 256 * 3; ++i) bytes += static_cast<char>(i & 0xFF);
    wxString out = "kept:";
    EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<int>(bytes.size()), out);
    ASSERT_TRUE(out.StartsWith("kept:"));
    // Skips the five characters of "kept:". The 768 bytes fill more than one line, so the decoder
    // also has to pass over line ends.
    EXPECT_EQ(DecodeBase64(out.Mid(5).ToStdString()), bytes);
}

TEST(Base64, EncodedLengthIsExact) {
    // The sizes lie around the edges of a group and of a 54-byte line. For 55 bytes the length is
    // 73 for the full line, 4 for the padded group and 1 for its line end, 78 in all.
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
    "Content-Transfer-Encoding: quoted-printable\n"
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
    // The attachment is handed over already encoded, with its line end. The two empty lines after
    // "TQ==" in the golden text are added by the composer.
    const wxString mail =
        ComposeReportMail("support@corvenna.example", "Harmak Editor Crash Report",
                          "I pressed Save.\nThen it closed.", "HarmakEditor.crash.log", "TQ==\n");
    EXPECT_EQ(mail.ToStdString(), kGoldenMail);
}

TEST(ReportMailText, QuotedPrintable) {
    const std::string x72(72, 'x'), x74(74, 'x'), x75(75, 'x');
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because one case contains a zero byte and is built
        // with an explicit length.
        std::string bytes;
        std::string expected;
    };
    // A line holds at most 75 characters before a soft break, whose "=" is the 76th. An escape
    // takes three: after 72 characters it ends at 75 and fits, after 74 it would end at 77, so the
    // break comes before it. Blanks are escaped only at the end of a line, where mail transport
    // could strip them, and CR LF, CR and LF all become one LF.
    const Case kCases[] = {
        {"empty", "", ""},
        {"plain text", "I pressed Save.", "I pressed Save."},
        {"equals sign", "a=b", "a=3Db"},
        {"ISO 8859-1 letters", "caf\xE9 \xFC", "caf=E9 =FC"},
        {"control bytes", std::string("\x01\x7F\0", 3), "=01=7F=00"},
        {"blanks inside a line", "two  words\tand", "two  words\tand"},
        {"blanks at line ends", "end \nnext\t\nlast ", "end=20\nnext=09\nlast=20"},
        {"every kind of line end", "a\r\nb\rc\nd\n", "a\nb\nc\nd\n"},
        {"an empty line", "a\n\nb", "a\n\nb"},
        {"75 characters fit", x75, x75},
        {"76 characters are broken", x75 + "y", x75 + "=\ny"},
        {"160 characters", std::string(160, 'x'), x75 + "=\n" + x75 + "=\n" + "xxxxxxxxxx"},
        {"an escape that fits", x72 + "\xE9", x72 + "=E9"},
        {"an escape is not split", x74 + "\xE9", x74 + "=\n=E9"},
        {"each line is counted on its own", x75 + "\n" + x75, x75 + "\n" + x75},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeQuotedPrintable(c.bytes), c.expected);
    }
}

TEST(ReportMailText, Latin1KeepsWhatItCanHold) {
    // The euro sign and the dash have no place in ISO 8859-1, and each becomes a single "?". The
    // expected literal is split after \xDF because the "e" that follows would otherwise be read as
    // part of the hex escape.
    EXPECT_EQ(ToLatin1(wxString::FromUTF8("Grüße, 5 € – ok")),
              "Gr\xFC\xDF"
              "e, 5 ? ? ok");
    EXPECT_EQ(ToLatin1("plain"), "plain");
}

// Every mail test talks to a server of its own on 127.0.0.1, with short time-outs.
class ReportMailTest : public ::testing::Test {
protected:
    // Recipient and subject are the ones in kGoldenMail, so its text can be reused here. The
    // attachment is given as a path, not as content.
    bool Send(const wxString& replyTo, const wxString& body, const wxString& attachment) {
        return BuildReportMail(replyTo, "support@corvenna.example", "Harmak Editor Crash Report",
                               body, attachment);
    }

    // The file name shows up in the mail headers and must match the expected texts. The temporary
    // stream is closed at the end of its statement, so the bytes are in the file before the path
    // is returned.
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
    // Only the client's side is recorded, with line ends shown as a plain LF. Reply-To is not part
    // of the composed text; it goes out ahead of it, right after DATA.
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
    // The fixed seed gives the same bytes on each run. Base64 makes about 1.4 MB of them, so there
    // is plenty left to send when the server closes during the data.
    const std::string kMegabyte = [] {
        std::mt19937 random(7);
        std::string bytes(1 << 20, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        return bytes;
    }();
    struct Case {
        const char* name;
        // One entry for each turn of the server. In the cases below a "|" marks where a reply is
        // cut into separate packets, and an empty entry closes the connection.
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
        // Bounds the failing cases as well: a silent server must end in the 500 ms reply time-out
        // and not in a hang.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        const auto transcripts = server.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        // The last command line the client got to send.
        std::string last;
        // Walks the transcript line by line; text after the last line end is ignored. Headers and
        // message lines do not start with one of the commands, so when the connection breaks
        // during the data the result is still "DATA\n".
        for (std::size_t at = 0, next; (next = transcripts[0].find('\n', at)) != std::string::npos;
             at = next + 1) {
            const std::string line = transcripts[0].substr(at, next - at + 1);
            for (const char* command : {"HELO ", "MAIL FROM:", "RCPT TO:", "DATA\n", "QUIT\n"}) {
                // Searching backwards from position 0 can only match at the start, which makes
                // this a prefix test.
                if (line.rfind(command, 0) == 0) last = line;
            }
        }
        EXPECT_EQ(last, c.lastCommand);
    }
}

TEST_F(ReportMailTest, NobodyListening) {
    int port;
    {
        // Serves only to obtain a port number. Once the block ends the server is gone and nothing
        // listens there, so connecting has to fail.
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
    // The reply address has to stay one header line with one pair of angle brackets. CR and LF are
    // dropped, so "Bcc:" ends up inside the address instead of starting a header, and angle
    // brackets, commas and semicolons are dropped, so no second address can be separated off.
    const Case kCases[] = {
        {"dot lines", "user@example.org", ".\n..two\n.\nend.", "Reply-To: <user@example.org>\n"},
        {"empty reply address", "", "text", "Reply-To: <>\n"},
        {"reply address with CR LF", "user@example.org\r\nBcc: victim@example.org", "text",
         "Reply-To: <user@example.orgBcc: victim@example.org>\n"},
        {"reply address naming further addresses",
         "user@example.org>, <victim@example.org; other@example.org,", "text",
         "Reply-To: <user@example.org victim@example.org other@example.org>\n"},
        {"characters outside ISO 8859-1", wxString::FromUTF8("jos\u00e9@example.org"),
         wxString::FromUTF8("5 € ✓"), "Reply-To: <jos\xE9@example.org>\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CSmtpTestServer server([](CSmtpConnection& conn, int) { PlayNormalDialogue(conn); });
        g_ReportMailPort = server.Port();
        // Starts with a dot on purpose. Base64 has no dot in its alphabet, so the attachment
        // cannot produce a line that needs stuffing.
        const wxString attachment = WriteAttachment(".hidden\n");
        EXPECT_TRUE(Send(c.replyTo, c.body, attachment));
        const auto transcripts = server.Finish();
        ASSERT_EQ(transcripts.size(), 1u);
        const std::string data = DeliveredData(transcripts[0]);
        // Built from the text before dot stuffing, so a match shows that each doubled dot was
        // undone on arrival and that no line was lost.
        const std::string expected =
            std::string(c.replyToLine) +
            ToLatin1(ComposeReportMail("support@corvenna.example", "Harmak Editor Crash Report",
                                       c.body, "HarmakEditor.crash.log", "LmhpZGRlbgo=\n")) +
            "\n";
        EXPECT_EQ(data, expected);
    }
}

// Nothing after DATA goes out before the server's 354: this server refuses a client that sends
// early, and a reply other than 354 ends the dialogue with nothing of the message sent.
TEST_F(ReportMailTest, TheMessageWaitsForThe354Reply) {
    struct Case {
        const char* name;
        const char* dataReply;
        bool sent;
    };
    const Case kCases[] = {
        {"354", "354 End data with <CR><LF>.<CR><LF>\r\n", true},
        {"554", "554 5.5.1 No valid recipients\r\n", false},
        {"451", "451 4.3.0 Try again later\r\n", false},
        {"250 is no go-ahead", "250 ok\r\n", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bool early = false;
        CSmtpTestServer server([&](CSmtpConnection& conn, int) {
            conn.Send("220 ready\r\n");
            // Answers HELO, MAIL FROM and RCPT TO. An empty line from ReadLine() means that the
            // client is gone, and the script stops.
            for (int i = 0; i < 3; ++i) {
                if (conn.ReadLine().empty()) return;
                conn.Send("250 ok\r\n");
            }
            if (conn.ReadLine() != "DATA\r\n") return;
            // Holds the 354 back for a while; anything that arrives in that time was sent without
            // waiting for the go-ahead.
            early = !conn.QuietFor(300);
            if (early) {
                conn.Send("503 5.5.0 Data before the 354 reply\r\n");
                return;
            }
            conn.Send(c.dataReply);
            if (std::string(c.dataReply).rfind("354", 0) == 0) {
                if (conn.ReadData().empty()) return;
                conn.Send("250 queued\r\n");
                if (conn.ReadLine().empty()) return;
                conn.Send("221 bye\r\n");
            }
            conn.WaitForClose();
        });
        g_ReportMailPort = server.Port();
        EXPECT_EQ(Send("user@example.org", "It crashed.", WriteAttachment("log")), c.sent);
        const auto transcripts = server.Finish();
        // The server's handler sets this flag, so it is read only after Finish().
        EXPECT_FALSE(early);
        ASSERT_EQ(transcripts.size(), 1u);
        const std::string& transcript = transcripts[0];
        const auto data = transcript.find("DATA\n");
        ASSERT_NE(data, std::string::npos);
        if (c.sent) {
            const std::string kDataStart = "DATA\nReply-To: <user@example.org>\n";
            EXPECT_EQ(transcript.compare(data, kDataStart.size(), kDataStart), 0);
            // Eight characters: the end of the last message line, the lone dot with its line end,
            // and QUIT with its own.
            EXPECT_EQ(transcript.substr(transcript.size() - 8), "\n.\nQUIT\n");
        } else {
            // Compares up to the end of the transcript, so neither message text nor QUIT may
            // follow a refused DATA.
            EXPECT_EQ(transcript.substr(data), "DATA\n");
        }
    }
}

// A description of any length reaches the server in lines a mail may hold, 7-bit clean, and
// decodes to what the user typed.
TEST_F(ReportMailTest, TheDescriptionTravelsInShortLinesAndComesBackWhole) {
    wxString longLine;
    // Nine characters, 300 times, give one line of 2700 with letters to escape, equals signs and
    // tabs. The body adds blanks at a line end, an empty line, 5000 characters without a blank and
    // a lone dot.
    for (int i = 0; i < 300; ++i) longLine += wxString::FromUTF8("caf\u00e9 = \u00fc\t");
    const wxString body = longLine + "\nshort line  \n\n" + wxString(5000, 'x') + "\n.\nend";
    CSmtpTestServer server([](CSmtpConnection& conn, int) { PlayNormalDialogue(conn); });
    g_ReportMailPort = server.Port();
    EXPECT_TRUE(Send("user@example.org", body, WriteAttachment("log")));
    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 1u);
    const std::string data = DeliveredData(transcripts[0]);

    // Counts without the line end and sees only lines that have one.
    auto longestLine = [](const std::string& text) {
        std::size_t longest = 0;
        for (std::size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos;
             at = next + 1)
            longest = std::max(longest, next - at);
        return longest;
    };
    // 998 characters, not counting CR LF, is the limit of the Internet message format for a line.
    EXPECT_LE(longestLine(data), 998u);
    EXPECT_EQ(std::count_if(data.begin(), data.end(), [](char c) { return c & 0x80; }), 0);

    const std::string kStart = "Content-Transfer-Encoding: quoted-printable\n\n";
    const std::string kEnd = "\n\n--" + std::string(kReportMailBoundary) + "\n";
    const auto start = data.find(kStart);
    ASSERT_NE(start, std::string::npos);
    const auto end = data.find(kEnd, start);
    ASSERT_NE(end, std::string::npos);
    // The extra 1 keeps the first line end of kEnd. Without it longestLine() would miss the last
    // line, and the decoded text would lack the final "\n" expected below.
    const std::string text = data.substr(start + kStart.size(), end - start - kStart.size() + 1);
    EXPECT_LE(longestLine(text), kQuotedPrintableLineLength);
    EXPECT_EQ(DecodeQuotedPrintable(text), ToLatin1(body) + "\n");
}

// Lines travel with CR LF whatever line ends the user's text has; a dot after a bare CR is a
// line start too, so it is stuffed and cannot end the data early.
TEST_F(ReportMailTest, LineEndsOfTheTextBecomeCRLFBeforeDotsAreStuffed) {
    CSmtpTestServer server([](CSmtpConnection& conn, int) { PlayNormalDialogue(conn); });
    g_ReportMailPort = server.Port();
    const wxString attachment = WriteAttachment("log\n");
    // The first dot stands between two bare CRs, the second between CR LF pairs. Both must arrive
    // as lines of their own, with "three" after them to show that the data did not end there.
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
    // The disposition belongs to the whole process, so the previous one is kept and put back at
    // the end for the tests that follow.
    sigaction(SIGPIPE, &fatal, &saved);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    close(ends[1]);
    // With the default action in force, a SIGPIPE would end the test program here instead of
    // failing this one check.
    EXPECT_FALSE(SendSMTPText(ends[0], "QUIT\n"));
    close(ends[0]);
    sigaction(SIGPIPE, &saved, nullptr);
}

}  // namespace
