// The preferences dialog: each control against its global, Restore Defaults, what takes effect
// at once and survives Cancel, a start-up action outside the list, and the MIDI buffer sizes:
// the whole stored range shown, a size without a device never applied, and a reopen that fails.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "DialogInput.h"
#include "FakePortMidi.h"
#include "FrameTestSupport.h"
#include "ModalDriver.h"
#include "RecordingPanelHost.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "midi/MIDILayer.h"
#include "panel/fields/XRCLookup.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/PreferencesDialog.h"

namespace {

// Compared word for word with the recorded messages. The tests expect it only when OK changes
// g_ReleaseDriver.
const char kRestart[] = "Please restart the Harmak Editor for your changes to take effect";

// The name is the control's XRC name in the layout, so a rename there goes unnoticed until the
// tests run.
wxCheckBox* Box(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxCheckBox>(&dialog, name);
}
wxSpinCtrl* Spin(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxSpinCtrl>(&dialog, name);
}
wxChoice* StartupAction(wxWindow& dialog) {
    return FindXRCControl<wxChoice>(&dialog, "Startup_Action");
}

// Members are built in this order and destroyed in reverse, so the saved preferences are taken
// before the layouts, frame commands and panel host exist and outlive them all. The simulated unit
// is one shared instance whose record of opens also holds those made by AddDevices; tests that
// check reopening therefore compare with a count taken just before OK.
class PreferencesDialogTest : public ::testing::Test {
protected:
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    CSavedPreferences saved;
    // The path is joined at compile time, so the macro has to expand to a string literal.
    CScopedLayouts layouts{HARMAK_SOURCE_RESOURCES "/Common.xrc"};
    CRecordingFrameCommands frame;
    CRecordingPanelHost host;
    // Both ids stay -1 until AddDevices runs.
    int inputId = -1;
    int outputId = -1;

    void SetUp() override {
        // A known start for the three values that many tests here compare with. The check box
        // globals are not set, so a test that depends on one sets it itself.
        g_StartupAction = eStartupWelcomeDialog;
        g_InBufSize = kDefaultBufSize;
        g_OutBufSize = kDefaultBufSize;
    }

    // The input, the output, or both, selected and open.
    void AddDevices(bool input = true, bool output = true) {
        // Both devices are added whatever the arguments say; these decide only which one gets
        // selected. With input false there is still an input device in the list, but no selected
        // one.
        inputId = unit.AddDevice("Harmak In", true, false);
        outputId = unit.AddDevice("Harmak Out", false, true);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // devices that are not open.
        ASSERT_TRUE(InitialiseMIDI(false));
        if (input) {
            ASSERT_TRUE(SelectMIDIInput(inputId));
        }
        if (output) {
            ASSERT_TRUE(SelectMIDIOutput(outputId));
        }
    }
};

}  // namespace

TEST_F(PreferencesDialogTest, TheTitleAndWhatTheEditionHides) {
    // The controls are checked straight after construction, with no events in between, so the
    // answer about expanding pages has to be set before the dialog is made.
    for (const bool expanding : {true, false}) {
        SCOPED_TRACE(expanding ? "expanding pages" : "no expanding pages");
        CTestApp::Get().Answers().supportsExpandingPages = expanding;
        CPreferencesDialog dialog(nullptr);
        EXPECT_EQ(dialog.GetId(), 10011);
        EXPECT_EQ(dialog.GetTitle(), "Harmak Editor preferences");
        EXPECT_EQ(Box(dialog, "Use_Expanding_Pages")->IsShown(), expanding);
        // These two are hidden for both answers, yet OK still stores them, as the next test shows.
        EXPECT_FALSE(Box(dialog, "Release_Midi_Driver_In_Background")->IsShown());
        EXPECT_FALSE(Box(dialog, "Auto_Complete_Names")->IsShown());
        EXPECT_TRUE(Box(dialog, "Warn_On_Old_OS")->IsShown());
        ASSERT_EQ(StartupAction(dialog)->GetCount(), 5u);
        // The order matters as much as the words: the index of an entry is the number stored in
        // g_StartupAction, so moving one would change what an existing preferences file means.
        const char* const kEntries[] = {"Show welcome dialog", "Blank window", "New blank template",
                                        "Open last template", "File open dialog"};
        for (unsigned i = 0; i < 5; ++i)
            EXPECT_EQ(StartupAction(dialog)->GetString(i), kEntries[i]);
    }
}

// Each check box shows its global and OK stores it, both ways; the hidden ones too.
TEST_F(PreferencesDialogTest, OKStoresEachCheckBoxIntoItsGlobal) {
    struct Case {
        const char* box;
        int* global;
    };
    const Case kCases[] = {
        {"Use_Expanding_Pages", &g_UseExpandPanes},
        {"Warn_On_Old_OS", &g_ShowOldOSDialog},
        {"Send_Error_Reports", &g_SendErrorsHome},
        {"Show_Control_Tooltips", &g_ShowCtrlToolTips},
        {"Abbreviate_Names", &g_AbbreviateNames},
        {"Auto_Complete_Names", &g_ShouldUseAutoComplete},
        {"Release_Midi_Driver_In_Background", &g_ReleaseDriver},
    };
    for (const Case& c : kCases) {
        // With 0 stored the box starts clear, gets ticked, and OK has to write 1; with 1 stored it
        // goes the other way. Each round thus ends in a change, and a box tied to the wrong global
        // cannot pass.
        for (const int stored : {0, 1}) {
            SCOPED_TRACE(std::string(c.box) + " stored as " + std::to_string(stored));
            *c.global = stored;
            // A new recorder for each round, so that a restart message from one round is not
            // counted in the next.
            CMessageRecorder recorder;
            CPreferencesDialog dialog(nullptr);
            EXPECT_EQ(Box(dialog, c.box)->GetValue(), stored == 1);
            // SetValue sends no check box event, so the new value can reach the global only by OK
            // reading the box.
            Box(dialog, c.box)->SetValue(stored == 0);
            Press(dialog, wxID_OK);
            // The dialog ends with its own codes, 0 for OK and -1 for Cancel, rather than with
            // wxID_OK and wxID_CANCEL.
            EXPECT_EQ(dialog.GetReturnCode(), 0);
            EXPECT_EQ(*c.global, stored == 0 ? 1 : 0);
            // Only a changed release mode asks for a restart.
            const bool release = c.global == &g_ReleaseDriver;
            EXPECT_EQ(recorder.Texts(),
                      release ? std::vector<std::string>{kRestart} : std::vector<std::string>{});
        }
    }
}

TEST_F(PreferencesDialogTest, OKStoresTheStartupActionAndTheBufferSizes) {
    AddDevices();
    for (int action = 0; action < 5; ++action) {
        SCOPED_TRACE(action);
        // Stores a different action from the one about to be chosen, so OK has to change it. The
        // remainder keeps it inside the list: for action 4 the stored value is 0.
        g_StartupAction = (action + 1) % 5;
        CPreferencesDialog dialog(nullptr);
        EXPECT_EQ(StartupAction(dialog)->GetSelection(), (action + 1) % 5);
        StartupAction(dialog)->SetSelection(action);
        Press(dialog, wxID_OK);
        EXPECT_EQ(g_StartupAction, action);
    }

    CPreferencesDialog dialog(nullptr);
    EXPECT_EQ(Spin(dialog, "Midi_In_Buffer_Size")->GetValue(), kDefaultBufSize);
    EXPECT_TRUE(Spin(dialog, "Midi_In_Buffer_Size")->IsEnabled());
    EXPECT_TRUE(Spin(dialog, "Midi_Out_Buffer_Size")->IsEnabled());
    Spin(dialog, "Midi_In_Buffer_Size")->SetValue(5000);
    Spin(dialog, "Midi_Out_Buffer_Size")->SetValue(6000);
    // AddDevices has already opened both streams, so the count before OK marks where the new
    // records begin.
    const size_t opens = unit.OpenCalls().size();
    Press(dialog, wxID_OK);
    EXPECT_EQ(g_InBufSize, 5000);
    EXPECT_EQ(g_OutBufSize, 6000);
    // Each stream reopened with its new size.
    ASSERT_EQ(unit.OpenCalls().size(), opens + 2);
    // The input is reopened before the output. The ASSERT on the count comes first because these
    // indexes would otherwise run past the end of the record.
    EXPECT_TRUE(unit.OpenCalls()[opens].input);
    EXPECT_EQ(unit.OpenCalls()[opens].bufferSize, 5000);
    EXPECT_FALSE(unit.OpenCalls()[opens + 1].input);
    EXPECT_EQ(unit.OpenCalls()[opens + 1].bufferSize, 6000);
    EXPECT_TRUE(unit.IsOpen(inputId));
    EXPECT_TRUE(unit.IsOpen(outputId));
}

TEST_F(PreferencesDialogTest, TooltipsTurnedOffClearTheOneShowing) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        // The host lives as long as the fixture, so calls from the first round have to be dropped
        // before the second is judged.
        host.m_toolTipCalls.clear();
        CPreferencesDialog dialog(nullptr);
        Box(dialog, "Show_Control_Tooltips")->SetValue(on);
        Press(dialog, wxID_OK);
        EXPECT_EQ(host.m_toolTipCalls,
                  on ? std::vector<std::string>{} : std::vector<std::string>{"clear"});
    }
}

// The button picks "Open last template" (not the stored default, the welcome dialog), ticks
// every box and sets both sizes to 4000; OK stores them and asks for a restart when the release
// mode was off.
TEST_F(PreferencesDialogTest, RestoreDefaultsThenOKStoresTheDefaults) {
    // Both streams have to be open, because a size whose direction has no device is not stored.
    AddDevices();
    // Every starting value differs from its default (flags 0 against 1, sizes 100 and 200 against
    // 4000), so none of the later checks can pass on a value that was simply left alone.
    g_StartupAction = eStartupFileOpenDialog;
    for (int* flag : {&g_UseExpandPanes, &g_ShowOldOSDialog, &g_SendErrorsHome, &g_ShowCtrlToolTips,
                      &g_AbbreviateNames, &g_ShouldUseAutoComplete, &g_ReleaseDriver})
        *flag = 0;
    g_InBufSize = 100;
    g_OutBufSize = 200;
    CMessageRecorder recorder;
    CPreferencesDialog dialog(nullptr);
    Press(dialog, XRCID("Restore_Defaults"));
    // Nothing is stored before OK.
    EXPECT_EQ(g_StartupAction, eStartupFileOpenDialog);
    EXPECT_EQ(g_InBufSize, 100);
    Press(dialog, wxID_OK);
    EXPECT_EQ(g_StartupAction, eStartupOpenLastTemplate);
    for (int* flag : {&g_UseExpandPanes, &g_ShowOldOSDialog, &g_SendErrorsHome, &g_ShowCtrlToolTips,
                      &g_AbbreviateNames, &g_ShouldUseAutoComplete, &g_ReleaseDriver})
        EXPECT_EQ(*flag, 1);
    EXPECT_EQ(g_InBufSize, 4000);
    EXPECT_EQ(g_OutBufSize, 4000);
    // The last open is the output's, since OK reopens the input first.
    EXPECT_EQ(unit.OpenCalls().back().bufferSize, 4000);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{kRestart});
}

// Purging the recent files and choosing the plug-in folder take effect at once; Cancel then
// stores nothing else and ends with -1.
TEST_F(PreferencesDialogTest, PurgeAndTheFolderSurviveCancel) {
    // Two entries, so that a purge that removed just one would be noticed.
    g_RecentFiles = {"/home/user/a.syx", "/home/user/b.syx"};
    g_VSTDir = "/home/user/.vst";
    g_ShowOldOSDialog = 1;
    wxString proposed, message;
    wxWindow* parent = nullptr;
    // Answers in place of the folder chooser: the return value says how it was closed and the last
    // argument receives the folder. It captures this test's locals by reference, so it must not be
    // called once the test has ended; the hook set further down captures nothing.
    SetDirDialogHook(
        [&](const wxString& path, const wxString& text, long, wxWindow* owner, wxString& chosen) {
            proposed = path;
            message = text;
            parent = owner;
            chosen = "/home/user/plug ins";
            return static_cast<int>(wxID_OK);
        });

    CPreferencesDialog dialog(nullptr);
    // ShowModal does not return until the dialog closes, so the driver has to be in place
    // beforehand; its function then works the dialog from inside the modal loop.
    CModalDriver<CPreferencesDialog> driver([&](CPreferencesDialog& shown) {
        Press(shown, XRCID("Purge_Recent_Files"));
        Press(shown, XRCID("Choose_VST_Directory"));
        // Changes only the control. After Cancel the global must still be 1, in contrast to the
        // purge and the folder above.
        Box(shown, "Warn_On_Old_OS")->SetValue(false);
        Press(shown, wxID_CANCEL);
    });
    {
        // The block ends the modal scope as soon as the dialog has closed, before the checks and
        // the second dialog below.
        IEditorApp::CModalScope modal(GetEditorApp());
        EXPECT_EQ(dialog.ShowModal(), -1);
    }
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(GetRecentFileCount(), 0);
    // The whole run makes exactly one call on the frame.
    EXPECT_EQ(frame.m_calls, std::vector<std::string>{"file menu"});
    EXPECT_EQ(proposed, "/home/user/.vst");
    EXPECT_EQ(message, "Select VST plugins directory");
    EXPECT_EQ(parent, &dialog);
    EXPECT_EQ(g_VSTDir, "/home/user/plug ins");
    EXPECT_EQ(g_ShowOldOSDialog, 1);

    // A folder chooser closed without OK keeps the folder.
    SetDirDialogHook([](const wxString&, const wxString&, long, wxWindow*, wxString& chosen) {
        // A folder is handed over although the chooser is cancelled, so the dialog has to go by
        // the return code and not by whether a path came back.
        chosen = "/elsewhere";
        return static_cast<int>(wxID_CANCEL);
    });
    CPreferencesDialog again(nullptr);
    Press(again, XRCID("Choose_VST_Directory"));
    EXPECT_EQ(g_VSTDir, "/home/user/plug ins");
}

// Any stored start-up action is legal, but the list has five entries.
TEST_F(PreferencesDialogTest, AStartupActionOutsideTheListShowsBlankWindow) {
    // One value past the last index, 4, and one below the first. As a selection -1 would mean that
    // no entry is chosen, so it too needs replacing.
    for (const int stored : {7, -1}) {
        SCOPED_TRACE(stored);
        g_StartupAction = stored;
        CPreferencesDialog dialog(nullptr);
        EXPECT_EQ(StartupAction(dialog)->GetSelection(), eStartupBlankWindow);
        Press(dialog, wxID_OK);
        // OK stores what the list shows, so a value outside the list is replaced even when the
        // user touches nothing.
        EXPECT_EQ(g_StartupAction, eStartupBlankWindow);
    }
}

// Sizes beyond the layout's own range are shown as stored, so OK without a change reopens
// nothing.
TEST_F(PreferencesDialogTest, TheSpinsTakeEveryStoredSize) {
    // With no stream open nothing could be reopened, and the unchanged count below would prove
    // nothing.
    AddDevices();
    for (const int stored : {kMinBufSize, 100000, kMaxBufSize}) {
        SCOPED_TRACE(stored);
        // Set directly, without reopening the streams. OK leaves a stream alone when its spin
        // equals the global, which is what the count at the end checks.
        g_InBufSize = stored;
        g_OutBufSize = stored;
        const size_t opens = unit.OpenCalls().size();
        CPreferencesDialog dialog(nullptr);
        EXPECT_EQ(Spin(dialog, "Midi_In_Buffer_Size")->GetValue(), stored);
        EXPECT_EQ(Spin(dialog, "Midi_Out_Buffer_Size")->GetValue(), stored);
        // A spin control forces its value into its range, so a range narrower than the stored
        // sizes would alter a size on OK without the user having asked.
        EXPECT_EQ(Spin(dialog, "Midi_In_Buffer_Size")->GetMax(), kMaxBufSize);
        EXPECT_EQ(Spin(dialog, "Midi_Out_Buffer_Size")->GetMin(), kMinBufSize);
        Press(dialog, wxID_OK);
        EXPECT_EQ(g_InBufSize, stored);
        EXPECT_EQ(g_OutBufSize, stored);
        EXPECT_EQ(unit.OpenCalls().size(), opens);
    }
}

TEST_F(PreferencesDialogTest, ASizeWithoutADeviceOfItsDirectionIsDisabledAndNotApplied) {
    struct Case {
        const char* name;
        bool input;
        bool output;
    };
    const Case kCases[] = {{"no input", false, true}, {"no output", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // AddDevices runs again in each round, so both the simulated unit and the MIDI layer's own
        // state have to start afresh.
        unit.Reset();
        ResetMIDIState();
        AddDevices(c.input, c.output);
        // The first case leaves 6000 in g_OutBufSize, which would spoil the second case's check
        // that the output size is kept.
        g_InBufSize = kDefaultBufSize;
        g_OutBufSize = kDefaultBufSize;
        const size_t opens = unit.OpenCalls().size();
        CPreferencesDialog dialog(nullptr);
        EXPECT_EQ(Spin(dialog, "Midi_In_Buffer_Size")->IsEnabled(), c.input);
        EXPECT_EQ(Spin(dialog, "Midi_Out_Buffer_Size")->IsEnabled(), c.output);
        // Disabling a control stops the user, not the program, so both values do change here. It
        // is OK that has to skip the one without a device: with no input, 6000 is stored for the
        // output while the input keeps its default.
        Spin(dialog, "Midi_In_Buffer_Size")->SetValue(5000);
        Spin(dialog, "Midi_Out_Buffer_Size")->SetValue(6000);
        Press(dialog, wxID_OK);
        EXPECT_EQ(g_InBufSize, c.input ? 5000 : kDefaultBufSize);
        EXPECT_EQ(g_OutBufSize, c.output ? 6000 : kDefaultBufSize);
        // Exactly one new open, that of the direction with a device.
        ASSERT_EQ(unit.OpenCalls().size(), opens + 1);
        EXPECT_EQ(unit.OpenCalls().back().input, c.input);
    }
}

// A stream that does not reopen with the new size is reopened with the old one, so it stays
// usable; then the user is told, and the old size stays stored.
TEST_F(PreferencesDialogTest, AReopenThatFailsReopensWithTheOldSize) {
    struct Case {
        const char* name;
        const char* spin;
        bool input;
        const char* message;
    };
    const Case kCases[] = {
        {"input", "Midi_In_Buffer_Size", true, "Unable to change the input buffer size"},
        {"output", "Midi_Out_Buffer_Size", false, "Unable to change the output buffer size"},
    };
    // Added once for both cases: the first failure must leave its stream open again for the second
    // case to start from the same state.
    AddDevices();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both sizes start equal to what their spins will show, so changing one spin makes OK
        // reopen that one stream only.
        g_InBufSize = 3000;
        g_OutBufSize = 3000;
        CMessageRecorder recorder;
        CPreferencesDialog dialog(nullptr);
        Spin(dialog, c.spin)->SetValue(9000);
        const size_t opens = unit.OpenCalls().size();
        // Armed only now, after the devices are open, because it affects a single open. The first
        // attempt, with 9000, uses it up and the second, with 3000, succeeds; these are the
        // records at opens and opens + 1.
        unit.FailNextOpen(pmInsufficientMemory);
        Press(dialog, wxID_OK);
        EXPECT_EQ(recorder.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(c.input ? g_InBufSize : g_OutBufSize, 3000);
        ASSERT_EQ(unit.OpenCalls().size(), opens + 2);
        const auto& failed = unit.OpenCalls()[opens];
        const auto& reopened = unit.OpenCalls()[opens + 1];
        EXPECT_EQ(failed.input, c.input);
        EXPECT_EQ(failed.bufferSize, 9000);
        EXPECT_EQ(failed.result, pmInsufficientMemory);
        EXPECT_EQ(reopened.input, c.input);
        EXPECT_EQ(reopened.bufferSize, 3000);
        EXPECT_EQ(reopened.result, pmNoError);
        EXPECT_TRUE(unit.IsOpen(c.input ? inputId : outputId));
        // A size that could not be applied does not hold the dialog back: OK still closes it with
        // 0.
        EXPECT_EQ(dialog.GetReturnCode(), 0);
    }
}

TEST_F(PreferencesDialogTest, TheShownDialogOnScreen) {
    AddDevices();
    CPreferencesDialog dialog(nullptr);
    // Shown without a modal loop, so the test keeps control; the events processed next let the
    // window appear and paint before the picture is taken.
    dialog.Show();
    ProcessEvents(100);
    EXPECT_NE(SaveScreenArtefact("frame", "preferences", dialog.GetScreenRect(), 2), "");
    for (const char* name : {"Purge_Recent_Files", "Choose_VST_Directory", "Restore_Defaults"}) {
        SCOPED_TRACE(name);
        auto* button = FindXRCControl<wxButton>(&dialog, name);
        // A button narrower than its best size would cut off its label.
        EXPECT_GE(button->GetSize().GetWidth(), button->GetBestSize().GetWidth());
    }
    dialog.Hide();
}

// Typed sizes as the user types them: each key is judged on the field's own text.
TEST_F(PreferencesDialogTest, TypedBufferSizesRealInput) {
    // The spin for the input size is disabled while no input is selected, and a disabled control
    // takes no keys.
    AddDevices();
    g_InBufSize = 3000;
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;  // the field's text afterwards
        int stored;         // g_InBufSize after OK
    };
    // The number that is too large has already given way to 3000 in the field before OK is
    // pressed, so the field itself turns it down and OK merely stores what is there.
    const Case kCases[] = {
        {"a size in range", "2500", "2500", 2500},
        {"beyond the largest size", "9999999", "3000", 3000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_InBufSize = 3000;
        CPreferencesDialog dialog(nullptr);
        dialog.Show();
        wxSpinCtrl* spin = Spin(dialog, "Midi_In_Buffer_Size");
        // Simulated keys go to whichever window has the focus, so without it the text would land
        // elsewhere.
        ASSERT_TRUE(FocusForInput(spin));
        // Typing then replaces the old 3000 instead of being added to its digits.
        SelectAllText();
        TypeText(c.typed);
        // Checks the text itself, since GetValue would give only the number made from it.
        EXPECT_EQ(spin->GetTextValue(), c.shown);
        Press(dialog, wxID_OK);
        EXPECT_EQ(g_InBufSize, c.stored);
    }
}
