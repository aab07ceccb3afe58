#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ReportDialogDriver.h"
#include "SmtpTestServer.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "shell/CrashHandler.h"
#include "shell/ReportMail.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "HARMAK_TEST_CRASH_CHILD";
constexpr const char* kPortVariable = "HARMAK_TEST_SMTP_PORT";
constexpr const char* kKindVariable = "HARMAK_TEST_CRASH_KIND";

// Runs out of stack: the handler must then work on its own stack.
__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth > 1 << 30) return frame[0];
    return Recurse(depth + 1) + frame[0];
}

TEST(CrashLogPath, FollowsTheStateFolder) {
    CTempFolder home;
    CScopedEnv homeEnv("HOME", home.Path());
    {
        CScopedEnv state("XDG_STATE_HOME", "/var/state/user");
        EXPECT_EQ(GetCrashLogPathFor("Harmak Editor", "HarmakEditor"),
                  "/var/state/user/Harmak Editor/CrashReporter/HarmakEditor.crash.log");
    }
    for (const char* ignored : {"", "relative/state"}) {
        SCOPED_TRACE(ignored);
        CScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(GetCrashLogPathFor("Harmak Editor", "HarmakEditor"),
                  home.Path() + "/.local/state/Harmak Editor/CrashReporter/HarmakEditor.crash.log");
    }
}

TEST(CrashReportMode, NormalStartIsNotReportMode) {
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
    CReportDialogDriver driver([](MyDialog& shown) { Press(shown, wxID_OK); });
    {
        CScopedEnv log(kCrashLogVariable, other);
        EXPECT_TRUE(RunCrashReportMode(&wxGetApp()));
        EXPECT_EQ(std::getenv(kCrashLogVariable), nullptr);
    }
    EXPECT_FALSE(driver.Acted());
    EXPECT_TRUE(wxFileExists(other));
}

// Both roles of the child process started by CrashHandler.ChildReportsItsCrash, selected by the
// environment: the crashing program, and the fresh copy its handler starts in report mode.
TEST(CrashHandler, DISABLED_ChildRole) {
    ASSERT_NE(std::getenv(kChildVariable), nullptr);
    wxTheApp->SetAppName("Harmak Editor");
    wxTheApp->SetVendorName("Corvenna");
    g_ReportMailHost = "127.0.0.1";
    g_ReportMailPort = std::atoi(std::getenv(kPortVariable));
    if (std::getenv(kCrashLogVariable)) {
        CReportDialogDriver driver([](MyDialog& shown) {
            Type(shown, MyDialog::kDescriptionId, "It crashed while I waited.");
            Press(shown, wxID_OK);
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
    ADD_FAILURE() << "still running after SIGSEGV";
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    if (start == std::string::npos) return "";
    const auto end = text.find(to, start + from.size());
    return end == std::string::npos ? ""
                                    : text.substr(start + from.size(), end - start - from.size());
}

// Starts the test binary as a child that crashes in the given way, and checks the one report
// mail that its report-mode copy delivers.
void CheckCrashReport(const char* kind) {
    CTempFolder state;
    // The probe of the report offer, then the report itself.
    CSmtpTestServer server(PlayProbeThenNormalDialogue, 2);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string e = *entry;
        if (e.rfind("GTEST_", 0) != 0 && e.rfind("XDG_STATE_HOME=", 0) != 0 &&
            e.rfind(kCrashLogVariable, 0) != 0)
            environment.push_back(e);
    }
    environment.push_back("GTEST_FILTER=CrashHandler.DISABLED_ChildRole");
    environment.push_back("GTEST_ALSO_RUN_DISABLED_TESTS=1");
    environment.push_back(std::string(kChildVariable) + "=1");
    environment.push_back(std::string(kKindVariable) + "=" + kind);
    environment.push_back(std::string(kPortVariable) + "=" + std::to_string(server.Port()));
    environment.push_back("XDG_STATE_HOME=" + state.Path().ToStdString());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = wxStandardPaths::Get().GetExecutablePath().ToStdString();
    char* argv[] = {exe.data(), nullptr};

    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the crashed child did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto transcripts = server.Finish();
    ASSERT_EQ(transcripts.size(), 2u);
    EXPECT_EQ(transcripts[0], "");
    const std::string data = DeliveredData(transcripts[1]);
    EXPECT_NE(data.find("Subject: Harmak Editor Crash Report\n"), std::string::npos);
    EXPECT_NE(data.find("\n\nIt crashed while I waited.\n\n"), std::string::npos);
    const std::string processName = wxFileName(exe).GetFullName().ToStdString();
    const std::string log =
        DecodeBase64(Between(data, " filename=\"" + processName + ".crash.log\"\n\n", "\n\n--"));
    SCOPED_TRACE(log);
    EXPECT_EQ(
        log.rfind("Harmak Editor crash log\nProcess: " + processName + "\nSignal: 11 (SIGSEGV)\n",
                  0),
        0u);
    EXPECT_NE(log.find("\nAddress: 0x"), std::string::npos);
    EXPECT_NE(log.find("\nTime: 20"), std::string::npos);
    EXPECT_NE(log.find("\nBacktrace:\n#0 0x"), std::string::npos);
    EXPECT_NE(log.find(" " + processName + "+0x"), std::string::npos);
    // Nothing of the user's folders: module names only.
    EXPECT_EQ(log.find(state.Path().ToStdString()), std::string::npos);
    EXPECT_EQ(log.find('/'), std::string::npos);
    // Sent, so deleted.
    EXPECT_FALSE(
        wxFileExists(state / ("Harmak Editor/CrashReporter/" + processName + ".crash.log")));
    EXPECT_TRUE(wxFileName::DirExists(state / "Harmak Editor/CrashReporter"));
}

TEST(CrashHandler, ChildReportsItsCrash) {
    for (const char* kind : {"raised signal", "stack overflow"}) {
        SCOPED_TRACE(kind);
        CheckCrashReport(kind);
    }
}

}  // namespace
