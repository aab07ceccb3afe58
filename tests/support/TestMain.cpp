// The main of every test executable: a real application object with the Harmak answers,
// initialised without an event loop (under Xvfb when there is no display).

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

#include "FakePortMidi.h"
#include "TestApp.h"
#include "midi/MIDILayer.h"
#include "plugins/PluginExamination.h"

namespace {

// Debian's wxWidgets keeps its assertions on; a failed one fails the test instead of opening a
// modal box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion failed in " << func.ToStdString() << ": "
                                          << cond.ToStdString() << " " << msg.ToStdString();
}

// wx's log goes to stderr, never to a log window that an idle pass would open; an error or a
// warning logged by any code under test fails the test (expected ones run under wxLogNull).
class CTestLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
        if (level <= wxLOG_Warning)
            ADD_FAILURE() << "wx logged " << (level == wxLOG_Warning ? "a warning" : "an error")
                          << ": " << text.ToStdString();
        else
            std::fprintf(stderr, "wx: %s\n", text.utf8_str().data());
    }
};

class ResetHooks : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        InstallFailingMessageHook();
        // Each test is a program run of its own: a fresh MIDI layer over a unit with no devices.
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        InstallFailingDialogHooks();
        CTestApp::Get().ResetAnswers();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The plug-in examiner's children run the test executable itself, so they run the real code.
    RunExaminePluginSwitch(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new CTestApp);
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr,
                     "cannot initialise wxWidgets (is there a display? run under xvfb-run)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new CTestLog);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetHooks);
    return RUN_ALL_TESTS();
}
