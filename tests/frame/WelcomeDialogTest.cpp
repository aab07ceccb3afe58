// The welcome dialog of start-up: what each choice runs and what it does to the start-up
// action, which choices an edition and a machine without devices see, and a hidden choice that
// never decides.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "DialogInput.h"
#include "FakePortMidi.h"
#include "FrameTestSupport.h"
#include "ModalDriver.h"
#include "RecordingListener.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "midi/MIDILayer.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/WelcomeDialog.h"

namespace {

// Compared as a whole string with what the message recorder collected, so any change to the
// wording of the prompt has to be made here as well.
const char kAskInput[] =
    "You will need to select a MIDI input device - please do so now before continuing.";
const char kAskOutput[] =
    "You will need to select a MIDI output device - please do so now before continuing.";

const char* const kDeviceChoices[] = {"Listen_For_A_Template", "Update_The_OS", "Send_Bulk_Dumps"};
// The order matters as well as the names: ShownChoices reports in this order and is compared with
// ordered lists, and the on-screen test reads the vertical positions in the same order to measure
// the gaps.
const char* const kAllChoices[] = {"Create_A_New_Template", "Listen_For_A_Template",
                                   "Update_The_OS",         "Send_Bulk_Dumps",
                                   "Read_The_Help_File",    "Nothing"};

// The callers dereference the result without a check, so the names must match those in the layout.
wxRadioButton* Radio(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxRadioButton>(&dialog, name);
}

// The names of the choices the dialog shows, in the layout's order.
std::vector<std::string> ShownChoices(wxWindow& dialog) {
    std::vector<std::string> shown;
    // IsShown reports the control's own flag and not whether its parents are visible, so this also
    // works on a dialog that was built but not shown.
    for (const char* name : kAllChoices)
        if (Radio(dialog, name)->IsShown()) shown.push_back(name);
    return shown;
}

// Members are constructed before SetUp and destroyed after TearDown, in reverse order of
// declaration. So the saved preferences exist before a test first writes g_StartupAction, and they
// are destroyed last of the members. The simulated unit is a reference to a shared object, so
// tests that change its devices in a loop reset it themselves.
class WelcomeDialogTest : public ::testing::Test {
protected:
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    CSavedPreferences saved;
    CScopedLayouts layouts{HARMAK_SOURCE_RESOURCES "/Common.xrc"};
    CRecordingFrameCommands frame;
    CRecordingListener listener;
    // The device dialog's result each time the frame's device command ran it.
    std::vector<int> deviceDialogResults;

    // The start-up action is a global. Beginning from the welcome value lets a test tell a choice
    // that changed it from one that left it alone.
    void SetUp() override { g_StartupAction = eStartupWelcomeDialog; }
    // A listen holds pointers to the listener member, so it is ended here, while that member still
    // exists.
    void TearDown() override { StopSysEx(); }

    // One input and one output, both current.
    void AddDevices() {
        // Inputs and outputs share one numbering in the order they are added: the input becomes
        // device 0 and the output device 1, the indexes selected below. An ASSERT that fails here
        // leaves this helper but not the test that called it.
        unit.AddDevice("Harmak In", true, false);
        unit.AddDevice("Harmak Out", false, true);
        ASSERT_TRUE(InitialiseMIDI(false));
        ASSERT_TRUE(SelectMIDIInput(0));
        ASSERT_TRUE(SelectMIDIOutput(1));
    }

    // The frame's device command shows the real device dialog, which the user closes with OK;
    // its listen command starts a real listen.
    void RunDevicesAndListenForReal() {
        // The handler stays in the frame after this method returns. It may keep this, because the
        // frame is a member of the same fixture.
        frame.m_onSelectMIDIDevices = [this] {
            CSelectMIDIDevices dialog(nullptr);
            // The driver has to exist before ShowModal, which does not return until the dialog has
            // ended.
            CModalDriver<CSelectMIDIDevices> driver(
                [](CSelectMIDIDevices& shown) { Press(shown, wxID_OK); });
            IEditorApp::CModalScope modal(GetEditorApp());
            deviceDialogResults.push_back(dialog.ShowModal());
        };
        // The one listener object fills both roles that the listen call asks for.
        frame.m_onToggleListen = [this] { EXPECT_TRUE(ListenForSysEx(&listener, &listener)); };
    }
};

}  // namespace

// Start-up shows the dialog modally under its id and caption, with the modal depth raised; each
// choice, with "Dont_Show_Again" ticked or not, runs what it names once the dialog has closed.
TEST_F(WelcomeDialogTest, EachChoiceRunsItsCommandAndSetsTheStartupAction) {
    // One row is one run of the dialog: the choice and the tick are the input, the remaining
    // fields are what must be true once it has closed.
    struct Case {
        const char* choice;
        bool dontShowAgain;
        std::vector<std::string> messages;
        std::vector<std::string> calls;
        int startupAction;
        bool listening;
    };
    // Each of the six choices appears twice, without and with the tick. Without it the start-up
    // action stays on the welcome dialog. With it the action becomes the blank window, except for
    // the new template choice, which becomes the start-up action itself.
    const std::vector<Case> kCases = {
        {"Nothing", false, {}, {}, eStartupWelcomeDialog, false},
        {"Nothing", true, {}, {}, eStartupBlankWindow, false},
        {"Create_A_New_Template", false, {}, {"new"}, eStartupWelcomeDialog, false},
        {"Create_A_New_Template", true, {}, {"new"}, eStartupNewTemplate, false},
        {"Listen_For_A_Template",
         false,
         {kAskInput},
         {"devices", "listen"},
         eStartupWelcomeDialog,
         true},
        {"Listen_For_A_Template",
         true,
         {kAskInput},
         {"devices", "listen"},
         eStartupBlankWindow,
         true},
        {"Update_The_OS",
         false,
         {kAskOutput},
         {"devices", "menu 36"},
         eStartupWelcomeDialog,
         false},
        {"Update_The_OS", true, {kAskOutput}, {"devices", "menu 36"}, eStartupBlankWindow, false},
        {"Send_Bulk_Dumps",
         false,
         {kAskOutput},
         {"devices", "menu 34"},
         eStartupWelcomeDialog,
         false},
        {"Send_Bulk_Dumps", true, {kAskOutput}, {"devices", "menu 34"}, eStartupBlankWindow, false},
        {"Read_The_Help_File", false, {}, {"help"}, eStartupWelcomeDialog, false},
        {"Read_The_Help_File", true, {}, {"help"}, eStartupBlankWindow, false},
    };
    AddDevices();
    RunDevicesAndListenForReal();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.choice) + (c.dontShowAgain ? ", don't show again" : ""));
        // The rows share the global action, the frame and the results. The ticked "Nothing" row,
        // for example, leaves the blank window action behind, and the next row, which expects the
        // welcome action, would fail without this reset.
        g_StartupAction = eStartupWelcomeDialog;
        frame.m_calls.clear();
        deviceDialogResults.clear();
        // The rows for the listen choice end while still listening, and the row after them expects
        // no listen.
        StopSysEx();

        CMessageRecorder recorder;
        // Starts at a value other than the expected 1, so a driver that did not run cannot pass
        // the depth check.
        int depthInside = -1;
        CModalDriver<CWelcomeDialog> driver([&](CWelcomeDialog& shown) {
            depthInside = GetEditorApp().GetModalDepth();
            EXPECT_EQ(shown.GetId(), 10052);
            EXPECT_EQ(shown.GetTitle(), "Welcome");
            // Nothing runs while the dialog is open.
            EXPECT_TRUE(frame.m_calls.empty());
            // SetValue sends no event in wxWidgets, so the dialog can learn the choice only from
            // the state of the control.
            Radio(shown, c.choice)->SetValue(true);
            FindXRCControl<wxCheckBox>(&shown, "Dont_Show_Again")->SetValue(c.dontShowAgain);
            Press(shown, wxID_OK);
        });
        // Returns after the dialog has closed and its command has run, nested device dialog
        // included, so the results can be checked at once.
        wxGetApp().ShowWelcomeDialog();
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(depthInside, 1);
        EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
        EXPECT_EQ(recorder.Texts(), c.messages);
        EXPECT_EQ(frame.m_calls, c.calls);
        // Every choice that needs a device showed the device dialog, closed with OK.
        const bool asked = !c.messages.empty();
        // Exactly one entry is expected when a prompt was shown. The device dialog ends with 0 on
        // OK, not with wxID_OK.
        EXPECT_EQ(deviceDialogResults, asked ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(g_StartupAction, c.startupAction);
        EXPECT_EQ(IsListeningForSysEx(), c.listening);
    }
}

// Checks two things: the product's name appears where it is expected, and the raw placeholder is
// gone from the text, the check box and the six choices.
TEST_F(WelcomeDialogTest, ThePlaceholderIsTheProductsNameInEveryLabel) {
    AddDevices();
    CWelcomeDialog dialog(nullptr);
    const wxString text = FindXRCControl<wxStaticText>(&dialog, "wxID_STATIC")->GetLabel();
    EXPECT_NE(text.Find("Harmak"), wxNOT_FOUND) << text;
    std::vector<wxWindow*> labelled = {FindXRCControl<wxStaticText>(&dialog, "wxID_STATIC"),
                                       FindXRCControl<wxCheckBox>(&dialog, "Dont_Show_Again")};
    for (const char* name : kAllChoices) labelled.push_back(Radio(dialog, name));
    for (wxWindow* window : labelled) {
        SCOPED_TRACE(window->GetName().ToStdString());
        EXPECT_EQ(window->GetLabel().Find("$PRODUCT$"), wxNOT_FOUND) << window->GetLabel();
    }
    // A missing placeholder alone would also pass if it had been replaced with nothing, so one
    // choice is checked for the name itself.
    EXPECT_NE(Radio(dialog, "Update_The_OS")->GetLabel().Find("Harmak"), wxNOT_FOUND);
}

// Which choices a machine and an edition show; the layout's selected choice stays selected.
TEST_F(WelcomeDialogTest, TheDeviceChoicesShowOnlyWithADeviceAndWhatTheEditionOffers) {
    struct Case {
        const char* name;
        bool devices;
        bool hasOSUpdate;
        bool hasBulkDumps;
        bool singleStream;
        std::vector<std::string> shown;
    };
    // Every row after the first changes one input of the first row, so a difference in the shown
    // choices comes from that input. The row without a device still has an edition that offers
    // everything, yet loses all three device choices.
    const std::vector<Case> kCases = {
        {"a device, the Harmak's answers",
         true,
         true,
         true,
         false,
         {"Create_A_New_Template", "Listen_For_A_Template", "Update_The_OS", "Send_Bulk_Dumps",
          "Read_The_Help_File", "Nothing"}},
        {"no device",
         false,
         true,
         true,
         false,
         {"Create_A_New_Template", "Read_The_Help_File", "Nothing"}},
        {"single-stream bulk dumps",
         true,
         true,
         true,
         true,
         {"Create_A_New_Template", "Listen_For_A_Template", "Update_The_OS", "Read_The_Help_File",
          "Nothing"}},
        {"no bulk dumps",
         true,
         true,
         false,
         false,
         {"Create_A_New_Template", "Listen_For_A_Template", "Update_The_OS", "Read_The_Help_File",
          "Nothing"}},
        {"no OS update",
         true,
         false,
         true,
         false,
         {"Create_A_New_Template", "Listen_For_A_Template", "Send_Bulk_Dumps", "Read_The_Help_File",
          "Nothing"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A row without devices may follow one that added them, so both the unit and the MIDI
        // state go back to the start before the row's own devices are added.
        unit.Reset();
        ResetMIDIState();
        if (c.devices) AddDevices();
        // Must be a reference, since a copy would leave the application's answers unchanged. All
        // three answers are set in each row, before the dialog is built, so none carries over from
        // the previous row.
        auto& answers = CTestApp::Get().Answers();
        answers.hasOSUpdate = c.hasOSUpdate;
        answers.hasBulkDumps = c.hasBulkDumps;
        answers.isBulkDumpSingleStream = c.singleStream;
        CWelcomeDialog dialog(nullptr);
        EXPECT_EQ(ShownChoices(dialog), c.shown);
        // The new template choice is visible in every row, so its selection has no reason to move.
        EXPECT_EQ(dialog.GetSelectedChoice(), eWelcomeChoice::NewTemplate);
    }
}

// A layout whose selected choice needs a device: without one that choice is hidden, and
// "Nothing" takes its selection, so OK never acts on what the user could not see.
TEST_F(WelcomeDialogTest, AHiddenSelectedChoiceHandsItsSelectionToNothing) {
    wxString layout;
    // The replacements below depend on the exact text and indentation of this layout. Each must
    // match once, so a reformatted layout stops the test here instead of running it on an unedited
    // dialog.
    ASSERT_TRUE(wxFFile(HARMAK_SOURCE_RESOURCES "/Common.xrc").ReadAll(&layout));
    // The first choice of the group loses its tick to the listen choice.
    ASSERT_EQ(layout.Replace("<style>wxRB_GROUP</style>\n              <value>1</value>",
                             "<style>wxRB_GROUP</style>"),
              1u);
    ASSERT_EQ(layout.Replace("<object class=\"wxRadioButton\" name=\"Listen_For_A_Template\">",
                             "<object class=\"wxRadioButton\" name=\"Listen_For_A_Template\">"
                             "<value>1</value>"),
              1u);
    // Declared before the layouts loaded from it, so the folder is destroyed after them.
    CTempFolder folder;
    const wxString path = folder / "Common.xrc";
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the layout is loaded.
    ASSERT_TRUE(wxFFile(path, "w").Write(layout));
    // Both layouts define the same dialog. The original is unloaded first so that the lookup finds
    // the edited one.
    wxXmlResource::Get()->Unload(HARMAK_SOURCE_RESOURCES "/Common.xrc");
    CScopedLayouts listenSelected(path);

    // The pass with a device proves that the edited layout really selects the listen choice,
    // without which the second pass would show nothing.
    for (const bool devices : {true, false}) {
        SCOPED_TRACE(devices ? "a device" : "no device");
        unit.Reset();
        ResetMIDIState();
        if (devices) AddDevices();
        g_StartupAction = eStartupWelcomeDialog;
        frame.m_calls.clear();
        CMessageRecorder recorder;
        CWelcomeDialog dialog(nullptr);
        EXPECT_EQ(Radio(dialog, "Listen_For_A_Template")->IsShown(), devices);
        EXPECT_EQ(Radio(dialog, "Listen_For_A_Template")->GetValue(), devices);
        EXPECT_EQ(Radio(dialog, "Nothing")->GetValue(), !devices);
        FindXRCControl<wxCheckBox>(&dialog, "Dont_Show_Again")->SetValue(true);
        Press(dialog, wxID_OK);
        // The dialog is not run modally here, so the test makes the two steps itself: OK first,
        // then the command. No device or listen handlers are installed, so the frame just records
        // the calls.
        dialog.RunChoice();
        EXPECT_EQ(dialog.GetReturnCode(), 0);
        if (devices) {
            EXPECT_EQ(frame.m_calls, (std::vector<std::string>{"devices", "listen"}));
            EXPECT_EQ(recorder.Texts(), std::vector<std::string>{kAskInput});
        } else {
            EXPECT_TRUE(frame.m_calls.empty());
            EXPECT_TRUE(recorder.Texts().empty());
        }
        EXPECT_EQ(g_StartupAction, eStartupBlankWindow);
    }
}

// The controls are set as for a real choice, but OK is not pressed. RunChoice must then leave both
// the commands and the start-up action alone.
TEST_F(WelcomeDialogTest, ADialogClosedWithoutOKRunsNothing) {
    AddDevices();
    CWelcomeDialog dialog(nullptr);
    Radio(dialog, "Listen_For_A_Template")->SetValue(true);
    FindXRCControl<wxCheckBox>(&dialog, "Dont_Show_Again")->SetValue(true);
    dialog.RunChoice();
    EXPECT_TRUE(frame.m_calls.empty());
    EXPECT_EQ(g_StartupAction, eStartupWelcomeDialog);
}

// With and without a device: every shown label whole, and the choices that remain evenly spaced
// (a hidden choice leaves no gap where it was).
TEST_F(WelcomeDialogTest, TheShownDialogOnScreen) {
    for (const bool devices : {true, false}) {
        SCOPED_TRACE(devices ? "a device" : "no device");
        unit.Reset();
        ResetMIDIState();
        if (devices) AddDevices();
        CWelcomeDialog dialog(nullptr);
        dialog.Show();
        // Lets the window be laid out and painted before the screen is captured.
        ProcessEvents(100);
        EXPECT_NE(SaveScreenArtefact("frame", devices ? "welcome" : "welcome-no-device",
                                     dialog.GetScreenRect(), 2),
                  "");
        std::vector<int> tops;
        for (const char* name : kAllChoices) {
            wxRadioButton* radio = Radio(dialog, name);
            if (!radio->IsShown()) continue;
            SCOPED_TRACE(name);
            // A control narrower than its best size would cut off its label.
            EXPECT_GE(radio->GetSize().GetWidth(), radio->GetBestSize().GetWidth());
            tops.push_back(radio->GetPosition().y);
        }
        // Has to stop the test on a mismatch, because the loop below reads the first two entries.
        ASSERT_EQ(tops.size(), devices ? 6u : 3u);
        // The first gap is the standard for the others, so the loop starts at the third choice.
        // With tops of 10, 40 and 70, both gaps are 30 and the check passes; a hidden choice that
        // kept its place would give 60.
        for (size_t i = 2; i < tops.size(); ++i)
            EXPECT_EQ(tops[i] - tops[i - 1], tops[1] - tops[0]) << "after choice " << i;
        dialog.Hide();
    }
}
