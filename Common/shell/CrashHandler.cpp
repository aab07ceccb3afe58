// Crash handling: a fatal-signal handler that writes this program's own crash log (in place of
// the system crash reporter) and starts a fresh copy of the program to offer it as a report.
//
// Inside the handler only async-signal-safe calls are made: it runs on its own stack, formats
// numbers itself, writes with write(), forks with _Fork and execs. Everything it needs (paths,
// argument and environment arrays, the module table) is prepared at installation.

#include "shell/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "files/StateFolder.h"
#include "shell/EditorApp.h"
#include "shell/ErrorReportDialog.h"

extern char** environ;

CEditorApp* g_CrashApp = nullptr;
wxString g_CrashLogPath;

namespace {

// A loaded object, so that a backtrace reads "module+offset" without any folder in it.
struct SModule {
    std::string name;
    std::uintptr_t start;
    std::uintptr_t end;
    std::uintptr_t bias;
};

const int kFatalSignals[] = {SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGXFSZ};
constexpr std::size_t kMaxEnvironment = 4096;
constexpr int kMaxFrames = 64;

std::string s_logPath;
std::string s_logName;  // "<process name>.crash.log"
int s_logFolder = -1;   // the checked folder of the log, open for the whole run
std::string s_appTitle;
std::string s_processName;
std::string s_exePath;
std::string s_logVariable;  // "HARMAK_CRASH_LOG=<path>"
char* s_argv[2];
char* s_environment[kMaxEnvironment + 2];
std::vector<SModule> s_modules;
alignas(16) char s_alternateStack[1 << 16];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGSEGV:
            return "SIGSEGV";
        case SIGSYS:
            return "SIGSYS";
        case SIGXFSZ:
            return "SIGXFSZ";
        default:
            return "signal";
    }
}

// Buffered write() of text and numbers, without allocation.
class CLogWriter {
public:
    explicit CLogWriter(int fd) : m_fd(fd) {}
    ~CLogWriter() { Flush(); }

    CLogWriter& operator<<(const char* text) {
        while (*text) Put(*text++);
        return *this;
    }
    CLogWriter& Decimal(unsigned long long value, int width = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        for (int i = n; i < width; ++i) Put('0');
        while (n) Put(digits[--n]);
        return *this;
    }
    CLogWriter& Hex(std::uintptr_t value) {
        *this << "0x";
        bool started = false;
        for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4) {
            const unsigned digit = (value >> shift) & 0xF;
            if (digit || started || shift == 0) {
                Put("0123456789abcdef"[digit]);
                started = true;
            }
        }
        return *this;
    }

private:
    void Put(char c) {
        if (m_used == sizeof m_buffer) Flush();
        m_buffer[m_used++] = c;
    }
    void Flush() {
        std::size_t done = 0;
        while (done < m_used) {
            const ssize_t n = write(m_fd, m_buffer + done, m_used - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        m_used = 0;
    }

    int m_fd;
    char m_buffer[512];
    std::size_t m_used = 0;
};

// Calendar date of a time in UTC, by arithmetic alone (gmtime is not safe in a handler).
void WriteTime(CLogWriter& log, std::time_t now) {
    const long long seconds = now < 0 ? 0 : static_cast<long long>(now);
    const long long days = seconds / 86400;
    const long long inDay = seconds % 86400;
    const long long z = days + 719468;
    const long long era = z / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    log.Decimal(year, 4) << "-";
    log.Decimal(month, 2) << "-";
    log.Decimal(day, 2) << " ";
    log.Decimal(inDay / 3600, 2) << ":";
    log.Decimal(inDay / 60 % 60, 2) << ":";
    log.Decimal(inDay % 60, 2) << " UTC";
}

// Writes the log into the folder checked at installation; false when there is none or the log
// cannot be created. A link in the log's place is not followed: nothing else is overwritten.
bool WriteCrashLog(int signal, const siginfo_t* info) {
    if (s_logFolder < 0) return false;
    const int fd = openat(s_logFolder, s_logName.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    {
        CLogWriter log(fd);
        log << s_appTitle.c_str() << " crash log\n";
        log << "Process: " << s_processName.c_str() << "\n";
        log << "Signal: ";
        log.Decimal(static_cast<unsigned>(signal)) << " (" << SignalName(signal) << ")\n";
        log << "Code: ";
        if (info && info->si_code < 0) log << "-";
        log.Decimal(info ? static_cast<unsigned>(std::abs(info->si_code)) : 0) << "\n";
        log << "Address: ";
        log.Hex(info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0) << "\n";
        log << "Time: ";
        WriteTime(log, std::time(nullptr));
        log << "\nBacktrace:\n";
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        for (int i = 0; i < count; ++i) {
            const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
            log << "#";
            log.Decimal(static_cast<unsigned>(i)) << " ";
            log.Hex(address);
            for (const auto& module : s_modules) {
                if (address >= module.start && address < module.end) {
                    log << " " << module.name.c_str() << "+";
                    log.Hex(address - module.bias);
                    break;
                }
            }
            log << "\n";
        }
    }
    close(fd);
    return true;
}

// Starts the fresh copy in report mode, with the log path in its environment, and waits.
void RunReporter() {
    const std::size_t prefixLength = std::strlen(kCrashLogVariable) + 1;
    std::size_t n = 0;
    for (char** entry = environ; entry && *entry && n < kMaxEnvironment; ++entry) {
        if (std::strncmp(*entry, s_logVariable.c_str(), prefixLength) != 0)
            s_environment[n++] = *entry;
    }
    s_environment[n++] = s_logVariable.data();
    s_environment[n] = nullptr;

    const pid_t child = _Fork();
    if (child == 0) {
        // The handler runs with every signal blocked; the fresh program must not inherit that.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve("/proc/self/exe", s_argv, s_environment);
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void OnCrashSignal(int signal, siginfo_t* info, void* /*context*/) {
    // Without a log there is nothing to offer.
    if (WriteCrashLog(signal, info)) RunReporter();
    _exit(0);
}

// A folder of this user's that nobody else may write to: no one else can put a link or a file
// of their own where the log goes.
bool IsPrivateFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The log folder, opened and checked; -1 when it cannot be used.
int OpenLogFolder(const wxString& folder) {
    // Its parent, the user's state folder, was checked already; an existing folder is judged
    // below like a new one.
    mkdir(folder.fn_str(), 0700);
    const int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !IsPrivateFolder(info))) {
        close(fd);
        return -1;
    }
    return fd;
}

// A crash log this program may offer: a plain file of this user's in a private folder.
bool IsOwnCrashLog(const wxString& path) {
    struct stat folder;
    struct stat log;
    return stat(wxFileName(path).GetPath().fn_str(), &folder) == 0 && IsPrivateFolder(folder) &&
           lstat(path.fn_str(), &log) == 0 && S_ISREG(log.st_mode) && log.st_uid == geteuid();
}

int CollectModule(dl_phdr_info* info, std::size_t, void*) {
    SModule module{};
    module.bias = info->dlpi_addr;
    module.start = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        module.start = std::min<std::uintptr_t>(module.start, info->dlpi_addr + header.p_vaddr);
        module.end =
            std::max<std::uintptr_t>(module.end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
    }
    const char* name = info->dlpi_name;
    if (!name || !*name) {
        module.name = s_processName;
    } else {
        const char* slash = std::strrchr(name, '/');
        module.name = slash ? slash + 1 : name;
    }
    if (module.start < module.end) s_modules.push_back(module);
    return 0;
}

// The path of this program's executable; "" when the system does not tell.
std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

wxString GetCrashLogPathFor(const wxString& appTitle, const wxString& processName) {
    const wxString state = GetUserStateFolder(appTitle);
    if (state.empty()) return wxString();
    return state + "/CrashReporter/" + processName + ".crash.log";
}

void InstallCrashHandler(CEditorApp* app) {
    g_CrashApp = app;
    if (!app) return;
    IEditorApp::SetErrorReportHook(
        [app](const wxString& text, const wxString& file, const wxString& kind) {
            SendErrorReport(text, file, kind, app->MainFrameLink().Window());
        });

    s_exePath = ExecutablePath();
    if (s_exePath.empty()) return;
    s_processName = BaseName(s_exePath);
    s_appTitle = app->GetAppTitle().utf8_string();
    g_CrashLogPath = GetCrashLogPathFor(app->GetAppTitle(), wxString::FromUTF8(s_processName));
    if (s_logFolder >= 0) close(s_logFolder);
    // Without a state folder of the user's own there is no log, hence no report.
    s_logFolder = g_CrashLogPath.empty() ? -1 : OpenLogFolder(wxFileName(g_CrashLogPath).GetPath());
    s_logName = s_processName + ".crash.log";
    s_logPath = g_CrashLogPath.utf8_string();
    s_logVariable = std::string(kCrashLogVariable) + "=" + s_logPath;
    s_argv[0] = s_exePath.data();
    s_argv[1] = nullptr;
    s_modules.clear();
    dl_iterate_phdr(CollectModule, nullptr);

    // The first backtrace loads the unwinder, which allocates; do it now, not in the handler.
    void* frames[2];
    backtrace(frames, 2);

    stack_t stack{};
    stack.ss_sp = s_alternateStack;
    stack.ss_size = sizeof s_alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigfillset(&action.sa_mask);
    for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

bool RunCrashReportMode(CEditorApp* app) {
    const char* named = std::getenv(kCrashLogVariable);
    if (!named) return false;
    const wxString path = wxString::FromUTF8(named);
    // Not passed on to anything this process starts.
    unsetenv(kCrashLogVariable);
    if (!app) return true;
    // Only this program's own crash log is offered (and deleted once sent), whatever the
    // environment names, and only from where the handler writes it.
    const wxString expected =
        GetCrashLogPathFor(app->GetAppTitle(), wxString::FromUTF8(BaseName(ExecutablePath())));
    if (!expected.empty() && path == expected && IsOwnCrashLog(path))
        OfferErrorReport(app, path, wxEmptyString, "Crash", true, nullptr);
    return true;
}
