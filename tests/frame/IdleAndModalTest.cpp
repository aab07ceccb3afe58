// The idle pass (activation, the MIDI poll, the window's steps, the pause), the modal depth of
// everything modal the window starts, and calls deferred while something modal is open.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "ModalDriver.h"
#include "midi/MIDILayer.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"

namespace {

// The idle tests change something outside the window, such as the application's activation or the
// state of the simulated MIDI unit, then run idle passes and look at what the unit, the view or
// the message recorder noted. Such a change takes effect in the passes, not in the call that makes
// it, so the order is change, pump, check. The modal tests read the depth from inside a running
// dialog or hook and again after it has ended. Texts of lost devices are compared whole, so a
// changed wording has to be changed here too.
const char* const kInputLost =
    "The input MIDI device is no longer accessible!\n\nPlease ensure the device is turned on and "
    "plugged in correctly, then restart the editor";
const char* const kOutputLost =
    "The output MIDI device is no longer accessible!\n\nPlease ensure the device is turned on "
    "and plugged in correctly, then restart the editor";

}  // namespace

TEST(Idle, EachPassPausesTwentyMillisecondsAndAsksForMore) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    for (int pass = 0; pass < 3; ++pass) {
        // The count is compared with the one just before the pass, so pauses recorded during
        // start-up do not matter.
        const size_t before = CSimulatedMIDIUnit::Get().Sleeps().size();
        // In wxWidgets a true result asks for another idle pass. Without it the passes would stop
        // until the next event, and the MIDI poll with them.
        EXPECT_TRUE(wxTheApp->ProcessIdle());
        ASSERT_EQ(CSimulatedMIDIUnit::Get().Sleeps().size(), before + 1);
        EXPECT_EQ(CSimulatedMIDIUnit::Get().Sleeps().back(), 20);
    }
    EXPECT_TRUE(PausesAtLeast(21).empty());
}

TEST(Idle, ActivationChangesReleaseAndReopenTheDevices) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    // The layer in its release mode (start-up never switches it on): what the requests do is
    // seen on the unit.
    TerminateMIDI();
    // The layer was just shut down, so after this call both devices have to be selected again
    // before anything can be released or reopened.
    ASSERT_TRUE(InitialiseMIDI(true));
    ASSERT_TRUE(SelectMIDIInput(editor.InputDevice()));
    ASSERT_TRUE(SelectMIDIOutput(editor.OutputDevice()));
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    // One full round of losing and regaining activation comes first, so the counts below start
    // from an active application with open devices.
    wxTheApp->SetActive(false, nullptr);
    PumpPasses(2);
    wxTheApp->SetActive(true, nullptr);
    PumpPasses(2);
    ASSERT_TRUE(IsMIDIOpen());

    wxTheApp->SetActive(false, nullptr);
    // The count is taken after the activation change but before the passes, so only a close made
    // by the idle pass satisfies the check.
    const int closes = unit.CloseCalls();
    PumpPasses(2);
    EXPECT_GT(unit.CloseCalls(), closes);
    EXPECT_FALSE(IsMIDIOpen());

    const size_t opens = unit.OpenCalls().size();
    wxTheApp->SetActive(true, nullptr);
    PumpPasses(2);
    EXPECT_GT(unit.OpenCalls().size(), opens);
    EXPECT_TRUE(IsMIDIOpen());
}

TEST(Idle, LosingTheFocusDuringADragGivesOneReleaseOnlyWithATemplate) {
    // Each round builds a new editor. The second one shows that without a template nothing is sent
    // to the view.
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "a template" : "no template");
        CEditorFixture editor;
        ASSERT_TRUE(editor.StartUp());
        if (withTemplate) editor.OpenTemplate("Lead");
        CRecordingTestView& view = editor.View();
        wxTheApp->SetActive(true, nullptr);
        PumpPasses(1);
        if (withTemplate) {
            SendMouse(editor.Canvas(), wxEVT_LEFT_DOWN, view.At(CTestPanelView::kCutoff));
            SendMouse(editor.Canvas(), wxEVT_MOTION, view.At(CTestPanelView::kResonance));
        }
        // The press that began the drag was recorded too; clearing it leaves only what the loss of
        // activation causes.
        view.Clear();
        wxTheApp->SetActive(false, nullptr);
        PumpPasses(5);
        // No mouse event supplies a position here, so the expected one is the real pointer's,
        // converted to the window's client coordinates.
        const wxPoint pointer = editor.Frame().ScreenToClient(wxGetMousePosition());
        if (withTemplate) {
            ASSERT_EQ(view.m_buttons.size(), 1u);
            // The flags are the same as those InputTest.cpp expects for a plain left button
            // release. Five passes ran, yet only one release may arrive.
            EXPECT_TRUE(view.m_buttons[0] ==
                        (CRecordingTestView::SButton{pointer, false, false, true, true, false}));
            EXPECT_EQ(view.GetDraggedControls(), nullptr);
        } else {
            EXPECT_TRUE(view.m_buttons.empty());
        }
        wxTheApp->SetActive(true, nullptr);
    }
}

TEST(Idle, ALostDeviceIsReportedOnceARun) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CSimulatedMIDIUnit::Get().SetHostError(true);
    // The layer looks at the input's health every couple of hundred polls.
    PumpUntil([&] { return !editor.Messages().Texts().empty(); }, 500);
    // With a look every couple of hundred polls, 450 further passes leave room for about two more,
    // and neither may add a message.
    PumpPasses(450);
    EXPECT_EQ(editor.Messages().Texts(), std::vector<std::string>{kInputLost});
    // The flag is shared: the output's loss is not reported afterwards.
    wxGetApp().ReportOutputDeviceLost();
    EXPECT_EQ(editor.Messages().Texts().size(), 1u);
}

TEST(Idle, TheOutputsLossIsReportedWhenItComesFirst) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    // The reports are called directly, output first. The second call finds the shared flag already
    // set and stays silent, the mirror image of the test above.
    wxGetApp().ReportOutputDeviceLost();
    wxGetApp().ReportInputDeviceLost();
    EXPECT_EQ(editor.Messages().Texts(), std::vector<std::string>{kOutputLost});
}

TEST(Idle, NothingReachesTheWindowOnceItIsGone) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    editor.OpenTemplate("Lead");
    // The pointer is good only until the idle pass below deletes the window, and it is not used
    // after that.
    CMainFrame* frame = &editor.Frame();
    frame->Close(true);
    // Closed, not deleted yet: the idle pass leaves it alone, a message finds no listener.
    EXPECT_TRUE(frame->IsClosing());
    CSimulatedMIDIUnit::Get().ReceiveEvent(Pm_Message(0x90, 60, 100));
    EXPECT_TRUE(wxTheApp->ProcessIdle());  // its own idle processing deletes the window
    EXPECT_EQ(wxGetApp().m_mainFrame, nullptr);
    EXPECT_EQ(wxGetApp().MainFrameLink().Window(), nullptr);
    // By now the window is deleted, so a listener left registered would be called through a
    // dangling pointer. The activation changes that follow try the same for the idle pass.
    CSimulatedMIDIUnit::Get().ReceiveEvent(Pm_Message(0x90, 61, 100));
    wxTheApp->SetActive(false, nullptr);
    PumpPasses(5);
    wxTheApp->SetActive(true, nullptr);
    PumpPasses(2);
    EXPECT_TRUE(editor.Messages().Texts().empty());
}

TEST(Modal, EveryModalThingTheWindowStartsRaisesTheDepthAndPutsItBack) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    IEditorApp& app = wxGetApp();
    ASSERT_EQ(app.GetModalDepth(), 0);
    struct SCase {
        const char* name;
        // Each case writes the depth it saw while its modal thing was open into seen.
        std::function<void(int& seen)> run;
    };
    const SCase cases[] = {
        {"a message box",
         [&](int& seen) {
             // The hook is called in place of the real box, so the depth it reads is the one that
             // holds while a message is up.
             IEditorApp::SetMessageHook([&](const wxString&, long, const wxString&) {
                 seen = app.GetModalDepth();
                 return wxOK;
             });
             app.ShowMessage("Hello", wxOK);
             // The hook above refers to seen, which belongs to one turn of the loop, so it is
             // replaced before the case ends.
             InstallFailingMessageHook();
         }},
        {"an own dialog",
         [&](int& seen) {
             wxDialog dialog(&frame, wxID_ANY, "Test");
             // The driver has to exist before RunModal, which does not return until something ends
             // the dialog.
             CModalDriver<wxDialog> driver([&](wxDialog& shown) {
                 seen = app.GetModalDepth();
                 shown.EndModal(wxID_OK);
             });
             EXPECT_EQ(frame.RunModal(dialog), wxID_OK);
         }},
        {"a file dialog",
         [&](int& seen) {
             SetFileDialogHook(
                 [&](const wxString&, const wxString&, const wxString&, long, wxString&) {
                     seen = app.GetModalDepth();
                     return wxID_CANCEL;
                 });
             wxString path = "/tmp/x.syx";
             EXPECT_FALSE(ShowOpenFileDialog(path, "*.syx"));
             InstallFailingDialogHooks();
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A depth is not negative, so -1 left unchanged means that the hook or driver never ran.
        int seen = -1;
        c.run(seen);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(app.GetModalDepth(), 0);
    }
}

TEST(Modal, ACallDeferredUnderAModalDialogWaitsForItsEndAndKeepsItsOrder) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    std::vector<int> ran;
    // At depth 0 a call runs at once.
    frame.DeferWhileModal([&] { ran.push_back(0); });
    EXPECT_EQ(ran, std::vector<int>{0});

    wxDialog dialog(&frame, wxID_ANY, "Question");
    CModalDriver<wxDialog> driver([&](wxDialog& shown) {
        frame.DeferWhileModal([&] { ran.push_back(1); });
        frame.DeferWhileModal([&] { ran.push_back(2); });
        // The loop's own idle passes.
        for (int pass = 0; pass < 20; ++pass) wxTheApp->ProcessIdle();
        EXPECT_EQ(ran, std::vector<int>{0});
        EXPECT_EQ(frame.DeferredCallCount(), 2u);
        shown.EndModal(wxID_OK);
    });
    frame.RunModal(dialog);
    EXPECT_TRUE(driver.Acted());
    // The end of the dialog does not run the calls by itself. They wait for the next idle pass,
    // when the depth is 0 again.
    EXPECT_EQ(ran, std::vector<int>{0});
    PumpPasses(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frame.DeferredCallCount(), 0u);
}
