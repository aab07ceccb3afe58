#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Where error reports go. Build settings; tests point them at a server of their own.
extern wxString g_ReportMailHost;
extern wxString g_ReportMailSender;
extern wxString g_ReportMailRecipient;
extern int g_ReportMailPort;  // 25

// Time-outs of the mail transport, in milliseconds, so that a dead server cannot freeze the
// editor: the connection attempt, and each reply (and each send) of the dialogue.
extern int g_SMTPConnectTimeoutMs;  // 5000
extern int g_SMTPReplyTimeoutMs;    // 30000

constexpr int kSMTPReplyBufferSize = 1024;
constexpr const char* kReportMailBoundary = "Crash-Reporter-040006060503080100010509";

// A connected TCP socket to host on g_ReportMailPort, or -1.
int ConnectToMailHost(const wxString& host);

// Reads one reply (to its final line, when it spans several) into buffer, which holds
// kSMTPReplyBufferSize bytes; true when it carries the three-digit code.
bool WaitForSMTPReply(int socket, const char* code, char* buffer);

// Sends all of the bytes; false on a send error or time-out.
bool SendSMTPText(int socket, const std::string& bytes);

// The SMTP dialogue that hands message to host; true when the server accepted it and the
// connection ended normally. The data, sent once the server answered DATA with 354, opens with
// a Reply-To header of replyTo, less line breaks, angle brackets, commas and semicolons.
bool SendReportMail(const wxString& replyTo, const wxString& recipient, const wxString& subject,
                    const wxString& message, const wxString& heloName, const wxString& host);

// The message text: the description as quoted-printable text and the attachment, already in
// Base64.
wxString ComposeReportMail(const wxString& recipient, const wxString& subject, const wxString& body,
                           const wxString& fileName, const wxString& base64);

// Reads the attachment, composes the message and sends it to g_ReportMailHost.
bool BuildReportMail(const wxString& replyTo, const wxString& recipient, const wxString& subject,
                     const wxString& body, const wxString& attachmentPath);

// Appends the Base64 form of the bytes to out: lines of 72 characters (54 bytes), each ended
// by a line feed.
void EncodeBase64(const unsigned char* bytes, int size, wxString& out);

// The number of characters EncodeBase64 appends for size bytes.
std::size_t Base64EncodedLength(std::size_t size);

// The longest line of quoted-printable text, its soft line break included.
constexpr std::size_t kQuotedPrintableLineLength = 76;

// The bytes as quoted-printable text: line ends (CR LF, CR or LF) become line feeds; '=', bytes
// outside printable ASCII and blanks at a line end become "=XX"; lines longer than
// kQuotedPrintableLineLength are broken with a soft line break ("=" and a line feed).
std::string EncodeQuotedPrintable(const std::string& bytes);

// The text as ISO 8859-1 bytes; a character that it cannot hold becomes '?'.
std::string ToLatin1(const wxString& text);
