// The parent side of a plug-in examination: runs the child, reads its lines under the limits,
// and always reaps it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "plugins/PluginExamination.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The child inherits everything else of the environment (the sanitizer settings of a test run,
// the locale); without a display a plug-in cannot open windows.
bool IsDisplayVariable(const char* entry) {
    return std::strncmp(entry, "DISPLAY=", 8) == 0 ||
           std::strncmp(entry, "WAYLAND_DISPLAY=", 16) == 0;
}

// A file descriptor closed when it goes.
class CFd {
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd() { Reset(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd = -1) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

SExaminedPlugin Failed(const wxString& reason) {
    SExaminedPlugin result;
    result.outcome = ePluginFailed;
    result.reason = reason;
    return result;
}

void WaitFor(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The child's exit as the plug-in examination reads it.
SExaminedPlugin Interpret(int status, const std::string& output) {
    if (WIFSIGNALED(status))
        return Failed(wxString::Format("ended by signal %d (%s)", WTERMSIG(status),
                                       strsignal(WTERMSIG(status))));
    if (!WIFEXITED(status)) return Failed("ended in an unknown way");
    const int code = WEXITSTATUS(status);
    if (code == kExamineExitSkipped) {
        SExaminedPlugin result;
        result.outcome = ePluginSkipped;
        return result;
    }
    if (code != kExamineExitInstrument) return Failed(wxString::Format("exit code %d", code));
    SExaminedPlugin result;
    if (!ParseExamineOutput(output, result)) return Failed("bad output: " + result.reason);
    result.outcome = ePluginInstrument;
    return result;
}

// Reads what is there without blocking. False at the end of the output.
bool ReadAvailable(int fd, std::string& output) {
    char chunk[16384];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            output.append(chunk, static_cast<size_t>(got));
            if (output.size() > kMaxExamineOutputBytes) return true;
            continue;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

bool ParseIndex(const std::string& text, int& index) {
    if (text.empty() || text.size() > 4) return false;
    index = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return true;
}

bool Unescape(const std::string& text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case 't':
                bytes += '\t';
                break;
            case 'n':
                bytes += '\n';
                break;
            case '\\':
                bytes += '\\';
                break;
            default:
                return false;
        }
    }
    return bytes.size() <= static_cast<size_t>(kMaxPluginTextBytes);
}

// Well-formed UTF-8 as Unicode defines it. wxString::FromUTF8 also takes overlong forms,
// surrogates and code points past U+10FFFF: a Latin-1 name would then read as other characters,
// or as a text that no longer converts back to UTF-8.
bool IsWellFormedUTF8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            return false;
        }
        if (bytes.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

wxString DecodePluginText(const std::string& bytes) {
    if (bytes.empty()) return wxString();
    if (IsWellFormedUTF8(bytes)) {
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        if (!text.empty()) return text;
    }
    // A C-locale conversion would give "" for any byte above 127; Latin-1 maps every byte.
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

bool ParseExamineOutput(const std::string& output, SExaminedPlugin& result) {
    result.vendor.clear();
    result.name.clear();
    result.params.clear();
    auto fail = [&result](const wxString& reason) {
        result.reason = reason;
        return false;
    };
    if (!output.empty() && output.back() != '\n') return fail("an unfinished line");
    int lineNumber = 0;
    int lastIndex = -1;
    for (size_t start = 0; start < output.size(); ++lineNumber) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return fail("a line without a tab");
        const std::string kind = line.substr(0, tab);
        std::string rest = line.substr(tab + 1);
        std::string bytes;
        if (lineNumber == 0 || lineNumber == 1) {
            const char* expected = lineNumber == 0 ? "vendor" : "name";
            if (kind != expected) return fail(wxString::Format("no %s line", expected));
            if (!Unescape(rest, bytes)) return fail(wxString::Format("a bad %s text", expected));
            (lineNumber == 0 ? result.vendor : result.name) = DecodePluginText(bytes);
            continue;
        }
        if (kind != "param") return fail("an unknown line");
        const size_t second = rest.find('\t');
        int index = 0;
        if (second == std::string::npos || !ParseIndex(rest.substr(0, second), index) ||
            index <= lastIndex || index >= kMaxPluginParams)
            return fail("a bad parameter index");
        if (!Unescape(rest.substr(second + 1), bytes)) return fail("a bad parameter name");
        lastIndex = index;
        result.params.push_back({index, DecodePluginText(bytes)});
    }
    if (lineNumber < 2) return fail("no vendor and name lines");
    return true;
}

SExaminedPlugin ExaminePluginInChild(const wxString& path, const SExamineOptions& options) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Failed("no pipe");
    CFd readEnd(pipeEnds[0]);
    CFd writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Signals as a fresh program has them, whatever the editor blocks or ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> environment;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!IsDisplayVariable(*entry)) environment.push_back(*entry);
    environment.push_back(nullptr);
    const wxCharBuffer pathBytes = path.fn_str();
    char program[] = "/proc/self/exe";
    std::string examineSwitch = kExaminePluginSwitch;
    std::string pathArgument = pathBytes.data() ? pathBytes.data() : "";
    char* arguments[] = {program, examineSwitch.data(), pathArgument.data(), nullptr};

    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program, &actions, &attributes, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    writeEnd.Reset();
    if (spawned != 0) return Failed(wxString::Format("cannot start: %s", strerror(spawned)));

    fcntl(readEnd.Get(), F_SETFL, fcntl(readEnd.Get(), F_GETFL) | O_NONBLOCK);
    // The child's end is seen at once through a process descriptor; where the kernel has none,
    // the exit is polled once a slice.
    CFd exitEnd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));

    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(options.timeLimitMs);
    std::string output;
    bool outputOpen = true;
    bool reaped = false;
    wxString stopReason;
    int status = 0;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            stopReason = wxString::Format("no answer within %d ms", options.timeLimitMs);
            break;
        }
        pollfd watched[2];
        nfds_t count = 0;
        if (outputOpen) watched[count++] = {readEnd.Get(), POLLIN, 0};
        if (exitEnd.Get() >= 0) watched[count++] = {exitEnd.Get(), POLLIN, 0};
        poll(watched, count, static_cast<int>(std::min<long long>(left, kExamineSliceMs)));
        if (outputOpen) outputOpen = ReadAvailable(readEnd.Get(), output);
        if (output.size() > kMaxExamineOutputBytes) {
            stopReason = "too much output";
            break;
        }
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == ECHILD) {
            // Reaped by someone else: its pid may already be another process's, so it is
            // never signalled.
            reaped = true;
            stopReason = "its exit was collected elsewhere";
            break;
        }
        if (ended == pid) {
            reaped = true;
            // What the child wrote before it ended is in the pipe; a process it started may hold
            // the pipe open, so this reads what is there and does not wait for the end.
            if (outputOpen) ReadAvailable(readEnd.Get(), output);
            if (output.size() > kMaxExamineOutputBytes) stopReason = "too much output";
            break;
        }
        if (options.onSlice) options.onSlice();
    }
    if (!reaped) {
        kill(pid, SIGKILL);
        WaitFor(pid, status);
    }
    if (!stopReason.empty()) return Failed(stopReason);
    return Interpret(status, output);
}
