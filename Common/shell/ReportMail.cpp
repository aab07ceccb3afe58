// The error-report mail: a minimal SMTP dialogue over a TCP connection.

#include "shell/ReportMail.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

wxString g_ReportMailHost = HARMAK_REPORT_MAIL_HOST;
wxString g_ReportMailSender = HARMAK_REPORT_MAIL_SENDER;
wxString g_ReportMailRecipient = HARMAK_REPORT_MAIL_RECIPIENT;
int g_ReportMailPort = 25;
int g_SMTPConnectTimeoutMs = 5000;
int g_SMTPReplyTimeoutMs = 30000;

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for events or the deadline passes.
bool WaitReady(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd entry{socket, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

Clock::time_point After(int milliseconds) {
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// Closes the connection however the dialogue ends.
class CSocketCloser {
public:
    explicit CSocketCloser(int socket) : m_socket(socket) {}
    ~CSocketCloser() { close(m_socket); }
    CSocketCloser(const CSocketCloser&) = delete;
    CSocketCloser& operator=(const CSocketCloser&) = delete;

private:
    int m_socket;
};

// SMTP transparency: a line that begins with '.' gets one more in front, so that the text
// cannot end the data early.
std::string StuffDots(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 64 + 1);
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == '.') out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

// SMTP lines end with CR LF. A bare line feed or carriage return in the text becomes CR LF
// before the dots are stuffed: a server that takes only CR LF as a line end would otherwise
// never see the end of the data, and one that takes either could end it early.
std::string ToSMTPLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The user's reply address for the Reply-To header. A line break would start a header of the
// user's choosing; angle brackets, commas and semicolons would let the one header name further
// addresses.
wxString ReplyToAddress(const wxString& replyTo) {
    wxString address;
    for (wxUniChar c : replyTo) {
        if (c != '\r' && c != '\n' && c != '<' && c != '>' && c != ',' && c != ';') address += c;
    }
    return address;
}

}  // namespace

std::string ToLatin1(const wxString& text) {
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text) {
        const auto value = c.GetValue();
        bytes += value < 256 ? static_cast<char>(value) : '?';
    }
    return bytes;
}

int ConnectToMailHost(const wxString& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(g_ReportMailPort);
    if (getaddrinfo(host.utf8_str(), port.c_str(), &hints, &found) != 0 || !found) return -1;
    // The first address of the host, as the resolver orders them.
    const int s = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        freeaddrinfo(found);
        return -1;
    }
    bool connected = connect(s, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!connected && errno == EINPROGRESS &&
        WaitReady(s, POLLOUT, After(g_SMTPConnectTimeoutMs))) {
        int error = 0;
        socklen_t length = sizeof error;
        connected = getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected) {
        close(s);
        return -1;
    }
    return s;
}

bool WaitForSMTPReply(int socket, const char* code, char* buffer) {
    std::memset(buffer, 0, kSMTPReplyBufferSize);
    std::size_t held = 0;
    const auto deadline = After(g_SMTPReplyTimeoutMs);
    for (;;) {
        // Lines of a multi-line reply ("220-...") are dropped; its last line decides.
        while (const void* found = std::memchr(buffer, '\n', held)) {
            const std::size_t lineLength = static_cast<const char*>(found) - buffer + 1;
            if (lineLength < 4 || buffer[3] != '-') return std::strncmp(buffer, code, 3) == 0;
            std::memmove(buffer, buffer + lineLength, held - lineLength);
            held -= lineLength;
            std::memset(buffer + held, 0, kSMTPReplyBufferSize - held);
        }
        // A full buffer without a line end is no reply.
        if (held >= kSMTPReplyBufferSize - 1) return false;
        if (!WaitReady(socket, POLLIN, deadline)) return false;
        const ssize_t got = recv(socket, buffer + held, kSMTPReplyBufferSize - 1 - held, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        held += static_cast<std::size_t>(got);
    }
}

bool SendSMTPText(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!WaitReady(socket, POLLOUT, After(g_SMTPReplyTimeoutMs))) return false;
        // MSG_NOSIGNAL: a server that has gone away gives an error, not a SIGPIPE.
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool SendReportMail(const wxString& replyTo, const wxString& recipient, const wxString& subject,
                    const wxString& message, const wxString& heloName, const wxString& host) {
    (void)subject;  // already in the message's headers
    const int s = ConnectToMailHost(host);
    if (s < 0) return false;
    CSocketCloser closer(s);
    char reply[kSMTPReplyBufferSize];

    const wxString data = "Reply-To: <" + ReplyToAddress(replyTo) + ">\n" + message;
    const std::string steps[][2] = {
        {"", "220"},
        {ToLatin1(wxString::Format("HELO %s\r\n", heloName)), "250"},
        {ToLatin1(wxString::Format("MAIL FROM:<%s>\r\n", g_ReportMailSender)), "250"},
        {ToLatin1(wxString::Format("RCPT TO:<%s>\r\n", recipient)), "250"},
        // Nothing of the message goes out before the server's 354: a server that does not
        // pipeline would take it for commands and refuse the report.
        {"DATA\r\n", "354"},
        {StuffDots(ToSMTPLines(ToLatin1(data))) + "\r\n.\r\n", "250"},
        {"QUIT\r\n", "221"},
    };
    for (const auto& step : steps) {
        if (!step[0].empty() && !SendSMTPText(s, step[0])) return false;
        if (!WaitForSMTPReply(s, step[1].c_str(), reply)) return false;
    }
    return true;
}

wxString ComposeReportMail(const wxString& recipient, const wxString& subject, const wxString& body,
                           const wxString& fileName, const wxString& base64) {
    // Line by line: the headers, the description as plain text, the attachment, the end.
    const wxString kFormat =
        "MIME-Version: 1.0\n"
        "To: %s\n"
        "Subject: %s\n"
        "Content-Type: multipart/mixed; boundary=%s\n"
        "This is a multi-part message in MIME format.\n"
        "--%s\n"
        "Content-Type: text/plain; charset=ISO-8859-1; format=flowed\n"
        "Content-Transfer-Encoding: quoted-printable\n"
        "\n"
        "%s\n"
        "\n"
        "--%s\n"
        "Content-Type: application/octet-stream\n"
        " name=\"%s\"\n"
        "Content-Transfer-Encoding: base64\n"
        "Content-Disposition: attachment;\n"
        " filename=\"%s\"\n"
        "\n"
        "%s\n"
        "\n"
        "--%s--\n"
        "\n"
        "\n";
    const wxString boundary = kReportMailBoundary;
    // The description travels as quoted-printable: its ISO 8859-1 letters are no 7-bit text,
    // the server was greeted with HELO (no 8-bit transport), and a long line must not pass
    // the 998 characters a mail line may hold.
    const std::string encoded = EncodeQuotedPrintable(ToLatin1(body));
    return wxString::Format(kFormat, recipient, subject, boundary, boundary,
                            wxString::FromAscii(encoded.c_str(), encoded.size()), boundary,
                            fileName, fileName, base64, boundary);
}

bool BuildReportMail(const wxString& replyTo, const wxString& recipient, const wxString& subject,
                     const wxString& body, const wxString& attachmentPath) {
    std::vector<unsigned char> bytes;
    wxFile file;
    if (wxFileName::FileExists(attachmentPath) && file.Open(attachmentPath)) {
        const wxFileOffset size = file.Length();
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            const ssize_t got = file.Read(bytes.data(), bytes.size());
            // A file that shrank or cannot be read sends what was read, or nothing.
            bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
    }
    wxString base64;
    base64.reserve(Base64EncodedLength(bytes.size()));
    EncodeBase64(bytes.data(), static_cast<int>(bytes.size()), base64);
    const wxString message = ComposeReportMail(recipient, subject, body,
                                               wxFileName(attachmentPath).GetFullName(), base64);
    return SendReportMail(replyTo, recipient, subject, message, "CrashReporter", g_ReportMailHost);
}

std::size_t Base64EncodedLength(std::size_t size) {
    // Four characters per three bytes (padding only at the very end, as 54 is a multiple of
    // three), plus one line feed per line of 54 bytes.
    return (size + 2) / 3 * 4 + (size + 53) / 54;
}

void EncodeBase64(const unsigned char* bytes, int size, wxString& out) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (size <= 0) return;
    const std::size_t count = static_cast<std::size_t>(size);
    std::string text;
    text.reserve(Base64EncodedLength(count));
    for (std::size_t line = 0; line < count; line += 54) {
        const std::size_t end = std::min(count, line + 54);
        for (std::size_t i = line; i < end; i += 3) {
            const std::size_t left = end - i;
            const unsigned value =
                bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
            text += kAlphabet[value >> 18 & 63];
            text += kAlphabet[value >> 12 & 63];
            text += left > 1 ? kAlphabet[value >> 6 & 63] : '=';
            text += left > 2 ? kAlphabet[value & 63] : '=';
        }
        text += '\n';
    }
    out += wxString::FromAscii(text.c_str(), text.size());
}

std::string EncodeQuotedPrintable(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8 + 2);
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            // CR LF, a lone CR and a lone LF are each one line end.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += '\n';
            lineLength = 0;
            continue;
        }
        const bool lineEnd = i + 1 == bytes.size() || bytes[i + 1] == '\r' || bytes[i + 1] == '\n';
        // Blanks at a line end would be lost by mail on the way, so they are encoded there.
        const bool plain =
            (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd);
        const std::size_t width = plain ? 1 : 3;
        if (lineLength + width > kQuotedPrintableLineLength - 1) {
            out += "=\n";  // a soft line break, taken out again by the reader
            lineLength = 0;
        }
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '=';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        lineLength += width;
    }
    return out;
}
