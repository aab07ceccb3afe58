/*
 * Sets up one wxWidgets application for the whole fuzzing process and turns broken properties into
 * an abort. Messages shown by the editor gather in one list, which the checks empty as they read
 * it, so a message left by one step is charged to the next check. Failed assertions and failed
 * checks end in FuzzFail. Input for file readers goes through one scratch file, overwritten on
 * each call.
 */
#include "FuzzSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

// Debian's wxWidgets keeps its assertions on: a failed one is a fault of the code under test.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    FuzzFail("wx assertion failed at " + file.ToStdString() + ":" + std::to_string(line) + " in " +
             func.ToStdString() + ": " + cond.ToStdString() + " " + msg.ToStdString());
}

std::string& ScratchPath() {
    static std::string path;
    return path;
}

void RemoveScratch() {
    if (!ScratchPath().empty()) std::remove(ScratchPath().c_str());
}

}  // namespace

// libFuzzer calls this once before the first input. wxWidgets sees only the program name, not
// the fuzzer's options.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int wxArgc = 1;
    static char* wxArgv[] = {(*argc > 0) ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    // Must come before the initialiser, which works with the application object already set.
    wxApp::SetInstance(new CFuzzApp);
    static wxInitializer* init = new wxInitializer(wxArgc, wxArgv);
    if (!init->IsOk()) {
        std::fprintf(stderr,
                     "cannot initialise wxWidgets (is there a display? run under xvfb-run)\n");
        std::exit(1);
    }
    wxSetAssertHandler(FailOnAssert);
    IEditorApp::SetMessageHook([](const wxString& text, long style, const wxString&) {
        Messages().push_back(text.ToStdString());
        // Cancel is tested first, so a box with wxYES_NO and wxCANCEL gets wxCANCEL, and one with
        // wxYES_NO alone gets wxNO.
        return (style & wxCANCEL) ? wxCANCEL : (style & wxYES_NO) ? wxNO : wxOK;
    });
    return 0;
}

std::vector<std::string> TakeFuzzMessages() {
    std::vector<std::string> taken;
    taken.swap(Messages());
    return taken;
}

void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "\n==== property failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void ExpectNoSimulatorFailures(const char* where) {
    // The simulated MIDI unit reports misuse of PortMidi (a call on a closed stream) as a test
    // failure; outside a test those land in the ad-hoc result.
    if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
        FuzzFail(std::string(where) + " misused PortMidi (see the failure above)");
}

void ExpectNoFuzzMessages(const char* where) {
    std::vector<std::string> shown = TakeFuzzMessages();
    if (!shown.empty()) FuzzFail(std::string(where) + " showed a message: " + shown.front());
}

std::string WriteFuzzFile(const uint8_t* data, size_t size) {
    if (ScratchPath().empty()) {
        const char* dir = std::getenv("TMPDIR");
        // The process id keeps fuzzers running side by side off each other's file.
        ScratchPath() = std::string(dir && *dir ? dir : "/tmp") + "/harmak-fuzz-" +
                        std::to_string(getpid()) + ".bin";
        // Registered once, after the path's static string exists, so at exit the handler runs
        // before that string is destroyed.
        std::atexit(RemoveScratch);
    }
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after the close, so a failure to open or to flush the buffered bytes is caught too.
    if (!out) FuzzFail("cannot write the scratch file " + ScratchPath());
    return ScratchPath();
}

std::string DescribeDifference(const std::vector<unsigned char>& expected,
                               const std::vector<unsigned char>& actual) {
    // Stops at the shorter length when one is a prefix of the other: F0 01 against F0 01 02 gives
    // byte 2, with 00 printed for the missing byte.
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    char text[160];
    std::snprintf(text, sizeof text,
                  "sizes %zu and %zu, first difference at byte %zu (%02X vs %02X)", expected.size(),
                  actual.size(), i, i < expected.size() ? expected[i] : 0u,
                  i < actual.size() ? actual[i] : 0u);
    return text;
}
