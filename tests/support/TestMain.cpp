// The main of every test executable: a real application object with the Harmak answers,
// initialised without an event loop (under Xvfb when there is no display).

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdio>

#include "FakePortMidi.h"
#include "TestApp.h"
#include "midi/MIDILayer.h"

namespace {

// Debian's wxWidgets keeps its assertions on; a failed one fails the test instead of opening a
// modal box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion failed in " << func.ToStdString() << ": "
                                          << cond.ToStdString() << " " << msg.ToStdString();
}

class ResetHooks : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        InstallFailingMessageHook();
        // Each test is a program run of its own: a fresh MIDI layer over a unit with no devices.
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        InstallFailingDialogHooks();
    }
};

}  // namespace

int main(int argc, char** argv) {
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetHooks);
    return RUN_ALL_TESTS();
}
