/*
 * Tests the crash path by letting a second process really crash. RunCrashingChild starts this same
 * test binary with an environment that selects the disabled ChildRole test; that installs the
 * handler and faults, and the report-mode copy enters the same test again, this time with the
 * crash log variable set, to answer the dialog. Meanwhile the parent acts as the mail server or
 * counts connections, and afterwards it checks the exit status, the mail and the log on disk. The
 * remaining tests call the path lookup and the report mode directly in this process, under a
 * temporary state folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ReportDialogDriver.h"
#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "shell/CrashHandler.h"
#include "shell/ReportMail.h"

// POSIX leaves it to the program to declare this variable. RunCrashingChild copies the child's
// environment from it.
extern char** environ;

namespace {

// These variables are how the parent talks to the child. The report-mode copy reads the port and
// the answer from them too, so they have to survive into its environment.
constexpr const char* kChildVariable = "HARMAK_TEST_CRASH_CHILD";
constexpr const char* kPortVariable = "HARMAK_TEST_SMTP_PORT";
constexpr const char* kKindVariable = "HARMAK_TEST_CRASH_KIND";
constexpr const char* kAnswerVariable = "HARMAK_TEST_CRASH_ANSWER";

// Runs out of stack: the handler must then work on its own stack.
__attribute__((noinline)) int Recurse(int depth) {
    // Each call takes more than 4 KiB of stack, so a stack of 8 MiB is used up after about 2000
    // calls. volatile keeps the compiler from dropping the array.
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    // This gives the recursion an end the compiler can see. The stack runs out long before a depth
    // of 2^30.
    if (depth > 1 << 30) return frame[0];
    // The addition after the call keeps this from being a tail call, which could be turned into a
    // loop that uses no more stack.
    return Recurse(depth + 1) + frame[0];
}

// The log lies in the user's state folder (GetUserStateFolder, whose own tests cover where that
// is and when it is refused); without a usable one there is no log.
TEST(CrashLogPath, FollowsTheStateFolder) {
    CTempFolder home;
    CScopedEnv homeEnv("HOME", home.Path());
    {
        CTempFolder state;
        CScopedEnv stateEnv("XDG_STATE_HOME", state / "var/state/user");
        // The path is expected although nothing in this test creates the var/state/user folder.
        EXPECT_EQ(GetCrashLogPathFor("Harmak Editor", "HarmakEditor"),
                  state / "var/state/user/Harmak Editor/CrashReporter/HarmakEditor.crash.log");
    }
    // The XDG rules treat an empty value as unset and tell programs to ignore a relative one, so
    // both fall back to .local/state under HOME.
    for (const char* ignored : {"", "relative/state"}) {
        SCOPED_TRACE(ignored);
        CScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(GetCrashLogPathFor("Harmak Editor", "HarmakEditor"),
                  home.Path() + "/.local/state/Harmak Editor/CrashReporter/HarmakEditor.crash.log");
    }
    CTempFolder shared;
    ASSERT_TRUE(wxFileName::Mkdir(shared / "Harmak Editor", 0700, wxPATH_MKDIR_FULL));
    // Mkdir's mode is cut down by the umask; chmod sets 0777 exactly. A folder open to everyone is
    // not usable, and the empty path returned below is the answer for "no log".
    ASSERT_EQ(chmod((shared / "Harmak Editor").fn_str(), 0777), 0);
    CScopedEnv state("XDG_STATE_HOME", shared.Path());
    EXPECT_EQ(GetCrashLogPathFor("Harmak Editor", "HarmakEditor"), wxString());
}

TEST(CrashReportMode, NormalStartIsNotReportMode) {
    // The variable could have been inherited from whatever started the tests. The result false
    // tells the caller to go on with a normal start.
    unsetenv(kCrashLogVariable);
    EXPECT_FALSE(RunCrashReportMode(&wxGetApp()));
}

TEST(CrashReportMode, OnlyTheProgramsOwnLogIsOffered) {
    // A report mode that names any other file offers nothing and deletes nothing.
    CTempFolder folder;
    CScopedEnv state("XDG_STATE_HOME", folder.Path());
    const wxString other = folder / "precious.txt";
    std::ofstream(other.ToStdString()) << "keep me";
    CLocalMailSettings settings;
    CSmtpTestServer server([](CSmtpConnection&, int) {}, 0);
    g_ReportMailPort = server.Port();
    // The driver would press Send if a dialog came up. A sent log is deleted, so an offer made by
    // mistake would show in both checks at the end.
    CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_OK); });
    {
        CScopedEnv log(kCrashLogVariable, other);
        // The result is true even though nothing is offered: the process was started for reporting
        // and must not go on as the normal program. The variable is removed as well, so that
        // processes started later don't inherit it.
        EXPECT_TRUE(RunCrashReportMode(&wxGetApp()));
        EXPECT_EQ(std::getenv(kCrashLogVariable), nullptr);
    }
    EXPECT_FALSE(driver.Acted());
    EXPECT_TRUE(wxFileExists(other));
}

// Both roles of the child process started by CrashHandler.ChildReportsItsCrash, selected by the
// environment: the crashing program, and the fresh copy its handler starts in report mode.
TEST(CrashHandler, DISABLED_ChildRole) {
    // Stops the test at once when somebody runs the disabled tests by hand; otherwise it would
    // bring down the whole test run.
    ASSERT_NE(std::getenv(kChildVariable), nullptr);
    // The application name is part of the log folder and of the mail subject that the parent
    // checks, so it has to be set before either role starts its work.
    wxTheApp->SetAppName("Harmak Editor");
    wxTheApp->SetVendorName("Corvenna");
    g_ReportMailHost = "127.0.0.1";
    g_ReportMailPort = std::atoi(std::getenv(kPortVariable));
    // This check has to come before the crash below: the report-mode copy runs the same test, and
    // without the early return it would crash in its turn.
    if (std::getenv(kCrashLogVariable)) {
        const char* answer = std::getenv(kAnswerVariable);
        const bool send = !answer || std::string(answer) == "send";
        g_ReportClosePauseMs = 50;
        CReportDialogDriver driver([send](MyDialog& shown) {
            Type(shown, MyDialog::kDescriptionId, "It crashed while I waited.");
            Press(shown, send ? wxID_OK : wxID_CANCEL);
        });
        EXPECT_TRUE(RunCrashReportMode(&wxGetApp()));
        EXPECT_TRUE(driver.Acted());
        return;
    }
    InstallCrashHandler(&wxGetApp());
    const char* kind = std::getenv(kKindVariable);
    if (kind && std::string(kind) == "stack overflow")
        Recurse(1);
    else
        raise(SIGSEGV);
    // Reached only if the handler returns and the program carries on after the signal.
    ADD_FAILURE() << "still running after SIGSEGV";
}

// Returns the text between the first `from` and the next `to` after it, or an empty string if
// either is missing. With "a[b]c", "[" and "]" the result is "b".
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    if (start == std::string::npos) return "";
    const auto end = text.find(to, start + from.size());
    return end == std::string::npos ? ""
                                    : text.substr(start + from.size(), end - start - from.size());
}

// Starts the test binary as a child that crashes in the given way, with the state folder and the
// mail port given, and the report-mode copy giving the answer ("send" or "dont-send") when the
// report is offered. Waits for the child; false when it had to be killed.
bool RunCrashingChild(const char* kind, const wxString& state, int port, const char* answer,
                      int& status) {
    // The child's environment is built as a separate list, so the parent's own variables stay as
    // they are.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string e = *entry;
        // rfind with position 0 matches only at the start, so this tests for a prefix. Inherited
        // GTEST_ settings could contradict the filter set below, and an inherited crash log
        // variable would put the child into report mode at once.
        if (e.rfind("GTEST_", 0) != 0 && e.rfind("XDG_STATE_HOME=", 0) != 0 &&
            e.rfind(kCrashLogVariable, 0) != 0)
            environment.push_back(e);
    }
    environment.push_back("GTEST_FILTER=CrashHandler.DISABLED_ChildRole");
    environment.push_back("GTEST_ALSO_RUN_DISABLED_TESTS=1");
    environment.push_back(std::string(kChildVariable) + "=1");
    environment.push_back(std::string(kKindVariable) + "=" + kind);
    environment.push_back(std::string(kPortVariable) + "=" + std::to_string(port));
    environment.push_back(std::string(kAnswerVariable) + "=" + answer);
    environment.push_back("XDG_STATE_HOME=" + state.ToStdString());
    std::vector<char*> envp;
    // envp points into the strings of `environment`, so it may be filled only after the last
    // push_back: a vector that grows moves its strings and would leave the pointers dangling.
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = wxStandardPaths::Get().GetExecutablePath().ToStdString();
    char* argv[] = {exe.data(), nullptr};

    pid_t child = -1;
    status = -1;
    if (posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid returns 0 as long as the child runs. The loop polls every 20 ms so
    // that it can also watch the deadline of 60 seconds.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie until the
            // test process ends.
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ProcessName() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetFullName().ToStdString();
}

// Starts a child that crashes in the given way, and checks the one report mail that its
// report-mode copy delivers.
void CheckCrashReport(const char* kind) {
    CTempFolder state;
    // The probe of the report offer, then the report itself.
    CSmtpTestServer server(PlayProbeThenNormalDialogue, 2);
    int status = -1;
    ASSERT_TRUE(RunCrashingChild(kind, state.Path(), server.Port(), "send", status))
        << "the crashed child did not end";
    // Although it crashed, the child is expected to end by a normal exit with status 0 once the
    // report has been dealt with, not by the signal itself.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 2u);
    // The probe sends nothing; it only finds out whether the mail host answers. Its transcript is
    // therefore empty and the report is the second one.
    EXPECT_EQ(transcripts[0], "");
    const std::string data = DeliveredData(transcripts[1]);
    EXPECT_NE(data.find("Subject: Harmak Editor Crash Report\n"), std::string::npos);
    EXPECT_NE(data.find("\n\nIt crashed while I waited.\n\n"), std::string::npos);
    const std::string processName = ProcessName();
    // The attachment's base64 text starts after the blank line that ends its part header, and runs
    // to the blank line before the next MIME boundary, which begins with two dashes.
    const std::string log =
        DecodeBase64(Between(data, " filename=\"" + processName + ".crash.log\"\n\n", "\n\n--"));
    SCOPED_TRACE(log);
    EXPECT_EQ(
        log.rfind("Harmak Editor crash log\nProcess: " + processName + "\nSignal: 11 (SIGSEGV)\n",
                  0),
        0u);
    EXPECT_NE(log.find("\nAddress: 0x"), std::string::npos);
    // Matches any year from 2000 to 2099.
    EXPECT_NE(log.find("\nTime: 20"), std::string::npos);
    EXPECT_NE(log.find("\nBacktrace:\n#0 0x"), std::string::npos);
    EXPECT_NE(log.find(" " + processName + "+0x"), std::string::npos);
    // Nothing of the user's folders: module names only.
    EXPECT_EQ(log.find(state.Path().ToStdString()), std::string::npos);
    // No slash at all may occur, which rules out the full paths of system libraries as well as
    // that of the test binary.
    EXPECT_EQ(log.find('/'), std::string::npos);
    // Sent, so deleted.
    EXPECT_FALSE(
        wxFileExists(state / ("Harmak Editor/CrashReporter/" + processName + ".crash.log")));
    EXPECT_TRUE(wxFileName::DirExists(state / "Harmak Editor/CrashReporter"));
}

// The handler writes its log only into a folder of the user's own that nobody else may write
// to, and never through a link in the log's place; without a log no report is offered (the
// report-mode copy would connect to the mail port to offer it).
TEST(CrashHandler, TheLogIsWrittenOnlyIntoAPrivateFolder) {
    using Prepare =
        std::function<void(const wxString& folder, const wxString& log, const wxString& elsewhere)>;
    auto makeFolder = [](const wxString& folder, mode_t mode) {
        // Creates missing parents too, but the chmod below applies its mode to the last folder
        // only.
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        ASSERT_EQ(chmod(folder.fn_str(), mode), 0);
    };
    struct Case {
        const char* name;
        Prepare prepare;
        bool written;
        bool asRootOnly;
    };
    const Case kCases[] = {
        {"a private folder with an old log",
         [&](const wxString& folder, const wxString& log, const wxString&) {
             makeFolder(folder, 0700);
             std::ofstream(log.ToStdString())
                 << "an old log that is much longer than the new one " << std::string(100000, 'x');
         },
         true, false},
        {"a folder others may write to",
         [&](const wxString& folder, const wxString&, const wxString&) {
             makeFolder(folder, 0777);
         },
         false, false},
        {"a state folder others may write to",
         [&](const wxString& folder, const wxString&, const wxString&) {
             // Prepares only the parent, "Harmak Editor", and doesn't create CrashReporter. What
             // is tested is that loose rights one level up are enough to refuse the log.
             makeFolder(wxFileName(folder).GetPath(), 0777);
         },
         false, false},
        {"a folder of another user",
         [&](const wxString& folder, const wxString&, const wxString&) {
             makeFolder(folder, 0700);
             // The case runs only as root, so this id is certain to differ from that of the user
             // running the test.
             ASSERT_EQ(chown(folder.fn_str(), 65534, 65534), 0);
         },
         false, true},
        {"a link in the log's place",
         [&](const wxString& folder, const wxString& log, const wxString& elsewhere) {
             makeFolder(folder, 0700);
             std::ofstream((elsewhere + "/precious.txt").ToStdString()) << "keep me";
             ASSERT_EQ(symlink((elsewhere + "/precious.txt").fn_str(), log.fn_str()), 0);
         },
         false, false},
        {"a link to a private folder",
         [&](const wxString& folder, const wxString&, const wxString& elsewhere) {
             makeFolder(elsewhere + "/logs", 0700);
             makeFolder(wxFileName(folder).GetPath(), 0700);
             // The link takes the place of the folder, so only its parent is made beforehand.
             // Unlike a link in the log's own place this one is accepted, because the folder it
             // leads to is private.
             ASSERT_EQ(symlink((elsewhere + "/logs").fn_str(), folder.fn_str()), 0);
         },
         true, false},
    };
    for (const auto& c : kCases) {
        if (c.asRootOnly && geteuid() != 0) continue;  // only root can give a folder away
        SCOPED_TRACE(c.name);
        CTempFolder state;
        CTempFolder elsewhere;
        const wxString folder = state / "Harmak Editor/CrashReporter";
        const wxString log = folder + "/" + ProcessName() + ".crash.log";
        c.prepare(folder, log, elsewhere.Path());
        CListeningPort port;
        int status = -1;
        // The answer is "dont-send" because sending would delete the log, which is examined below.
        ASSERT_TRUE(
            RunCrashingChild("raised signal", state.Path(), port.Port(), "dont-send", status))
            << "the crashed child did not end";
        ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // A log that was written leads to one connection, the probe made before the dialog.
        // Without a log there must be none.
        EXPECT_EQ(port.Connections(), c.written ? 1 : 0);

        struct stat info {};
        if (c.written) {
            ASSERT_EQ(stat(log.fn_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            std::ifstream in(log.ToStdString());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str().rfind("Harmak Editor crash log\n", 0), 0u);
            EXPECT_EQ(text.str().find("an old log"), std::string::npos);
        } else if (lstat(log.fn_str(), &info) == 0) {
            // lstat looks at the entry itself and doesn't follow it, so the link is told apart
            // from a regular file. Where nothing exists the branch is skipped; where something
            // does, it may only be the link the case put there, with its target unchanged.
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << "a log was written";
            std::ifstream in((elsewhere.Path() + "/precious.txt").ToStdString());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), "keep me");
        }
    }
}

// Report mode offers the log only from where the handler writes it: a plain file of the user's
// in a private folder.
TEST(CrashReportMode, OnlyALogInAPrivateFolderIsOffered) {
    struct Case {
        const char* name;
        mode_t folderMode;
        bool link;
        bool offered;
    };
    const Case kCases[] = {
        {"a private folder", 0700, false, true},
        {"a folder others may write to", 0777, false, false},
        {"a folder its group may write to", 0770, false, false},
        {"a link in the log's place", 0700, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTempFolder state;
        CScopedEnv stateEnv("XDG_STATE_HOME", state.Path());
        // The path is looked up before the folder gets its mode, so the mode under test has no
        // influence on it.
        const wxString log =
            GetCrashLogPathFor(wxGetApp().GetAppTitle(), wxString::FromUTF8(ProcessName()));
        const wxString folder = wxFileName(log).GetPath();
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        ASSERT_EQ(chmod(folder.fn_str(), c.folderMode), 0);
        const wxString target = state / "precious.txt";
        // In the link case the text goes into the target, and the link is then put where the log
        // would be. In the other cases the log itself is written.
        std::ofstream((c.link ? target : log).ToStdString()) << "a log";
        if (c.link) {
            ASSERT_EQ(symlink(target.fn_str(), log.fn_str()), 0);
        }

        CLocalMailSettings settings;
        CListeningPort port;
        g_ReportMailPort = port.Port();
        // Don't send leaves the log alone, so the file must still exist at the end of every case,
        // offered or not.
        CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_CANCEL); });
        {
            CScopedEnv logEnv(kCrashLogVariable, log);
            EXPECT_TRUE(RunCrashReportMode(&wxGetApp()));
        }
        EXPECT_EQ(driver.Acted(), c.offered);
        EXPECT_EQ(port.Connections(), c.offered ? 1 : 0);
        EXPECT_TRUE(wxFileExists(c.link ? target : log));
    }
}

TEST(CrashHandler, ChildReportsItsCrash) {
    // "stack overflow" has to match the text that ChildRole compares with; any other kind raises
    // the signal directly. Each kind runs a complete crash with its own state folder and mail
    // server.
    for (const char* kind : {"raised signal", "stack overflow"}) {
        SCOPED_TRACE(kind);
        CheckCrashReport(kind);
    }
}

}  // namespace
