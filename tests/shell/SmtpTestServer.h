#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/ReportMail.h"

// One accepted connection as the server script sees it. Every read gives up after a few
// seconds, so a client that stops talking cannot hang the test.
class CSmtpConnection {
public:
    explicit CSmtpConnection(int socket) : m_socket(socket) {}
    ~CSmtpConnection() { Close(); }
    CSmtpConnection(const CSmtpConnection&) = delete;
    CSmtpConnection& operator=(const CSmtpConnection&) = delete;

    void Send(const std::string& text) {
        if (m_socket >= 0) send(m_socket, text.data(), text.size(), MSG_NOSIGNAL);
    }

    // The next line, CR LF included; "" when the client closed or went quiet.
    std::string ReadLine() { return ReadUntil("\r\n"); }

    // Everything up to and including the end-of-data line.
    std::string ReadData() { return ReadUntil("\r\n.\r\n"); }

    // Reads some bytes (at most `limit`) and returns how many arrived.
    std::size_t ReadSome(std::size_t limit) {
        while (m_pending.size() < limit && Fill()) {
        }
        const std::size_t got = std::min(limit, m_pending.size());
        m_received += m_pending.substr(0, got);
        m_pending.erase(0, got);
        return got;
    }

    // True when the client sends nothing more within the time (what it sent is kept for the
    // next read).
    bool QuietFor(int milliseconds) {
        if (!m_pending.empty()) return false;
        if (m_socket < 0) return true;
        pollfd entry{m_socket, POLLIN, 0};
        return poll(&entry, 1, milliseconds) == 0;
    }

    // True when the client closes the connection within the wait.
    bool WaitForClose() {
        while (Fill()) {
        }
        return m_closedByPeer;
    }

    void Close() {
        if (m_socket >= 0) close(m_socket);
        m_socket = -1;
    }

    // Every byte the client sent that the script read.
    const std::string& Received() const { return m_received; }

private:
    std::string ReadUntil(const std::string& end) {
        for (;;) {
            const auto at = m_pending.find(end);
            if (at != std::string::npos) {
                std::string piece = m_pending.substr(0, at + end.size());
                m_pending.erase(0, at + end.size());
                m_received += piece;
                return piece;
            }
            if (!Fill()) return "";
        }
    }

    bool Fill() {
        if (m_socket < 0) return false;
        pollfd entry{m_socket, POLLIN, 0};
        if (poll(&entry, 1, 5000) <= 0) return false;
        char chunk[65536];
        const ssize_t got = recv(m_socket, chunk, sizeof chunk, 0);
        if (got <= 0) {
            m_closedByPeer = got == 0;
            return false;
        }
        m_pending.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int m_socket;
    std::string m_pending;
    std::string m_received;
    bool m_closedByPeer = false;
};

// A mail server on 127.0.0.1 at a port the system chooses, never any other address. It
// accepts up to `connections` clients, one after the other, and plays the script with each.
class CSmtpTestServer {
public:
    using Script = std::function<void(CSmtpConnection&, int index)>;

    explicit CSmtpTestServer(Script script, int connections = 1)
        : m_script(std::move(script)), m_connections(connections) {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }

    ~CSmtpTestServer() {
        if (m_thread.joinable()) m_thread.join();
        close(m_listener);
    }
    CSmtpTestServer(const CSmtpTestServer&) = delete;
    CSmtpTestServer& operator=(const CSmtpTestServer&) = delete;

    int Port() const { return m_port; }

    // Waits for the scripts to end and returns what each connection received, in order.
    std::vector<std::string> Finish() {
        if (m_thread.joinable()) m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_transcripts;
    }

private:
    // The transcript with its CR LF line ends as line feeds, so tests read like the mail. A
    // bare line feed or carriage return on the wire fails the test.
    static std::string FromWire(const std::string& wire) {
        std::string text;
        for (std::size_t i = 0; i < wire.size(); ++i) {
            if (wire[i] == '\r' && i + 1 < wire.size() && wire[i + 1] == '\n') {
                text += '\n';
                ++i;
            } else if (wire[i] == '\n' || (wire[i] == '\r' && i + 1 < wire.size())) {
                ADD_FAILURE() << "bare line end on the wire at byte " << i;
                text += wire[i];
            } else {
                text += wire[i];
            }
        }
        return text;
    }

    void Run() {
        for (int i = 0; i < m_connections; ++i) {
            pollfd entry{m_listener, POLLIN, 0};
            if (poll(&entry, 1, 20000) <= 0) return;
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            CSmtpConnection connection(client);
            m_script(connection, i);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_transcripts.push_back(FromWire(connection.Received()));
        }
    }

    Script m_script;
    int m_connections;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_transcripts;
};

// Plays a dialogue from its replies: the first is the greeting, each further one answers the
// client's next command (after a 354 reply, the whole data). A '|' in a reply splits it into
// two packets 100 ms apart; an empty reply closes the connection at once, without reading what
// the client sends. After the last reply the server waits for the client to close.
inline void PlayReplies(CSmtpConnection& c, const std::vector<std::string>& replies) {
    bool dataNext = false;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const std::string& reply = replies[i];
        if (reply.empty()) {
            c.Close();
            return;
        }
        if (i > 0 && (dataNext ? c.ReadData() : c.ReadLine()).empty()) return;
        std::size_t start = 0;
        for (std::size_t bar; (bar = reply.find('|', start)) != std::string::npos;
             start = bar + 1) {
            c.Send(reply.substr(start, bar - start));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        c.Send(reply.substr(start));
        dataNext = reply.rfind("354", 0) == 0;
    }
    c.WaitForClose();
}

// A server that accepts everything.
inline void PlayNormalDialogue(CSmtpConnection& c) {
    PlayReplies(c, {"220 mail.test ESMTP ready\r\n", "250 mail.test\r\n", "250 2.1.0 Ok\r\n",
                    "250 2.1.5 Ok\r\n", "354 End data with <CR><LF>.<CR><LF>\r\n",
                    "250 2.0.0 Ok: queued\r\n", "221 2.0.0 Bye\r\n"});
}

// The report offer: connection 0 is the probe that only checks the host answers, connection 1
// the report itself.
inline void PlayProbeThenNormalDialogue(CSmtpConnection& c, int index) {
    if (index == 0)
        PlayReplies(c, {"220 ready\r\n"});
    else
        PlayNormalDialogue(c);
}

// The mail settings of a test: the host is 127.0.0.1 and the reply time-out short; what was
// there before is put back.
class CLocalMailSettings {
public:
    CLocalMailSettings() {
        g_ReportMailHost = "127.0.0.1";
        g_SMTPReplyTimeoutMs = 2000;
    }
    ~CLocalMailSettings() {
        g_ReportMailHost = m_host;
        g_ReportMailPort = m_port;
        g_SMTPReplyTimeoutMs = m_replyTimeout;
    }
    CLocalMailSettings(const CLocalMailSettings&) = delete;
    CLocalMailSettings& operator=(const CLocalMailSettings&) = delete;

private:
    wxString m_host = g_ReportMailHost;
    int m_port = g_ReportMailPort;
    int m_replyTimeout = g_SMTPReplyTimeoutMs;
};

// The data of a transcript with the transparency dots taken out again, from the line after
// DATA to the end-of-data line (not included).
inline std::string DeliveredData(const std::string& transcript) {
    const auto start = transcript.find("DATA\n");
    const auto end = transcript.find("\n.\n", start);
    if (start == std::string::npos || end == std::string::npos) return "";
    std::string data = transcript.substr(start + 5, end - start - 5 + 1);
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (lineStart && data[i] == '.') ++i;
        if (i < data.size()) {
            out += data[i];
            lineStart = data[i] == '\n';
        }
    }
    return out;
}

// Decodes Base64 text, skipping line feeds.
inline std::string DecodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        bits = bits << 6 | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return out;
}

// Decodes quoted-printable text: "=XX" is the byte XX, "=" at a line end joins the line to the
// next one.
inline std::string DecodeQuotedPrintable(const std::string& text) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        } else if (i + 2 < text.size()) {
            out += static_cast<char>(digit(text[i + 1]) << 4 | digit(text[i + 2]));
            i += 2;
        }
    }
    return out;
}

// A port on 127.0.0.1 that listens and never answers: tells whether anybody connected.
class CListeningPort {
public:
    CListeningPort() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~CListeningPort() { close(m_listener); }
    CListeningPort(const CListeningPort&) = delete;
    CListeningPort& operator=(const CListeningPort&) = delete;

    int Port() const { return m_port; }

    // The connections made so far (the system completes them without the server's accept).
    int Connections() {
        for (int client; (client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            close(client);
            ++m_connections;
        }
        return m_connections;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    int m_connections = 0;
};
