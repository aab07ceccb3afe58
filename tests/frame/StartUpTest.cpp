// Start-up, exit and the preferences file as a program run leaves them.

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "PixelCanvas.h"
#include "midi/MIDILayer.h"
#include "panel/draw/LCDFont.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "shell/frame/StartUp.h"

namespace {

// These texts are compared whole, so line breaks and punctuation count.
const char* const kNoDevices =
    "Unable to find any MIDI input and/or output devices!\n\nYou may still edit templates, but "
    "will be unable to transfer them to/from the hardware.";
const char* const kSelectAnother =
    "Please select another device by choosing 'Device->Select MIDI input/output device...'";

// Returns the first device with that name, or -1, which is also what the device globals hold when
// nothing is selected. Names alone cannot tell an input from an output that shares its name.
int DeviceNamed(const char* name) {
    for (int device = 0; device < GetMIDIDeviceCount(); ++device)
        if (GetMIDIDeviceName(device) == name) return device;
    return -1;
}

}  // namespace

// Each case writes a preferences file, starts the editor and compares the messages and the two
// selected devices. A failure at this stage is never fatal: the main window is shown in every
// case.
TEST(StartUp, ChoosesTheDevicesAndSaysWhatFailed) {
    struct SCase {
        const char* name;
        bool devices;
        // Lines added after the start-up action; each has to end with its own line break.
        std::string preferences;
        bool failInput;  // "Harmak In" fails to open
        std::vector<std::string> messages;
        const char* input;  // the device selected afterwards; nullptr: none
        const char* output;
    };
    const std::string inputGone =
        std::string("Unable to open the input device \"Gone In\" which ") +
        "you were using before.\n\n" + kSelectAnother;
    // For a device that is present but does not open; the text above is for a name that is not
    // among the devices.
    const std::string inputBusy =
        std::string(
            "Unable to open the input device \"Harmak In\" which you were using "
            "before.\n\n") +
        "Perhaps it is in use by another application?  Try closing other MIDI applications\nsuch "
        "as sequencers etc. and then restart this program.";
    // Not the input's text with one word changed: this one says "find" instead of "open" and has a
    // single line break before the advice, not a blank line.
    const std::string outputGone =
        std::string(
            "Unable to find the output device \"Gone Out\" which you were using "
            "before.\n") +
        kSelectAnother;
    // Whenever devices exist, both directions end up selected, whatever the stored names were.
    // With both names gone, the output falls back just as the input does, but only the input's
    // message appears.
    const SCase cases[] = {
        {"no devices", false, "", false, {kNoDevices}, nullptr, nullptr},
        {"stored names found",
         true,
         "InputDevice=Harmak In\nOutputDevice=Harmak Out\n",
         false,
         {},
         "Harmak In",
         "Harmak Out"},
        {"stored input absent",
         true,
         "InputDevice=Gone In\nOutputDevice=Harmak Out\n",
         false,
         {inputGone},
         "Harmak In",
         "Harmak Out"},
        {"stored input failing",
         true,
         "InputDevice=Harmak In\nOutputDevice=Harmak Out\n",
         true,
         {inputBusy},
         "Harmak In",
         "Harmak Out"},
        {"both failing: only the input's message",
         true,
         "InputDevice=Gone In\nOutputDevice=Gone Out\n",
         false,
         {inputGone},
         "Harmak In",
         "Harmak Out"},
        {"only the output failing",
         true,
         "InputDevice=Harmak In\nOutputDevice=Gone Out\n",
         false,
         {outputGone},
         "Harmak In",
         "Harmak Out"},
        {"empty names: the first, silently", true, "", false, {}, "Harmak In", "Harmak Out"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the fixture is made, so that no device, failure or selection from the
        // previous case carries over.
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        CEditorFixture::SOptions options;
        options.withDevices = c.devices;
        CEditorFixture editor(options);
        // Has to come after the fixture, which knows the input's number, and before StartUp, which
        // opens the device.
        if (c.failInput) CSimulatedMIDIUnit::Get().FailOpen(editor.InputDevice(), pmHostError);
        // Action 1 asks for a blank window, so no dialog waits for an answer during start-up.
        editor.WritePreferences("StartupAction=1\n" + c.preferences);
        ASSERT_TRUE(editor.StartUp());
        EXPECT_EQ(editor.Messages().Texts(), c.messages);
        EXPECT_EQ(g_MIDIInputDevice, c.input ? DeviceNamed(c.input) : -1);
        EXPECT_EQ(g_MIDIOutputDevice, c.output ? DeviceNamed(c.output) : -1);
        EXPECT_TRUE(editor.Frame().IsShown());
    }
}

// The input and the output added here share one name, so the choice has to respect direction as
// well as name.
TEST(StartUp, TheDefaultDeviceNameComesBeforeTheFirst) {
    CEditorFixture editor;
    CSimulatedMIDIUnit::Get().AddDevice("Brisca", true, false);
    CSimulatedMIDIUnit::Get().AddDevice("Brisca", false, true);
    ASSERT_TRUE(editor.StartUp());
    EXPECT_TRUE(editor.Messages().Texts().empty());
    // Plain numbers, because DeviceNamed would give 2 for both. The fixture's own two devices take
    // 0 and 1, so a fallback to the first device would show here.
    EXPECT_EQ(g_MIDIInputDevice, 2);
    EXPECT_EQ(g_MIDIOutputDevice, 3);
}

TEST(StartUp, WarnsOnceOfAPlugInThatDidNotLoadAndClearsTheMark) {
    CEditorFixture editor;
    // A 0 in PluginsEnumeratedOK together with a name stands for a run that stopped while loading
    // that plug-in.
    editor.WritePreferences(
        "StartupAction=1\nPluginsEnumeratedOK=0\nLastPluginEnumerated=Big Synth\n");
    ASSERT_TRUE(editor.StartUp());
    EXPECT_EQ(editor.Messages().Texts(),
              std::vector<std::string>{
                  "It appears that the plug-in \"Big Synth \" may not have loaded properly last "
                  "time.  Try choosing \"Harmak Editor->Preferences...\" to change the VST "
                  "plugin location, or remove the plug-in and try again."});
    // The file is read only after the shutdown, which writes the preferences back.
    editor.ShutDown();
    const std::string stored = editor.PreferencesText();
    // The line break in the searched text fixes the whole value: 1 and nothing after it, and below
    // it an empty name, so the next start has nothing to warn about.
    EXPECT_NE(stored.find("PluginsEnumeratedOK=1\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LastPluginEnumerated=\n"), std::string::npos) << stored;
}

TEST(StartUp, AnEarlyEndSaysWhyOnStderrAndStopsWhatHadStarted) {
    struct SCase {
        const char* name;
        bool removeFont;
        bool failPortMidi;
        // Only the beginning of the output: the font case goes on with the folder, which differs
        // from run to run.
        const char* said;
    };
    const SCase cases[] = {
        {"no LCD font", true, false,
         "Harmak Editor: cannot start: the LCD font Font.png was not "
         "found in "},
        {"PortMidi failing", false, true,
         "Harmak Editor: cannot start: PortMidi could not be "
         "initialised\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        CEditorFixture editor;
        // The font is taken out of the fixture's resource folder, so this can happen only once the
        // fixture exists.
        if (c.removeFont) {
            ASSERT_TRUE(wxRemoveFile(editor.ResourceFolder() + "/Font.png"));
        }
        if (c.failPortMidi) CSimulatedMIDIUnit::Get().FailInitialize(pmHostError);
        // Wraps StartUp alone. Each capture has to be collected before the next round, as
        // GoogleTest allows only one at a time.
        testing::internal::CaptureStderr();
        const bool started = editor.StartUp();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text. The count below then limits the output to one line.
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Both cases have to end in the same state, however far start-up got: PortMidi not
        // initialised, no font sheet, no main window and no message box.
        EXPECT_FALSE(CSimulatedMIDIUnit::Get().IsInitialised());
        EXPECT_EQ(g_LCDFontSheet, nullptr);
        EXPECT_EQ(wxGetApp().m_mainFrame, nullptr);
        EXPECT_TRUE(editor.Messages().Texts().empty());
    }
}

TEST(StartUp, AStartUpActionThatOpensNothingShowsTheEmptyWindow) {
    // 1 a blank window, 3 the last file of an empty list, and a value outside the list (which
    // the preferences never hand over: they read it as the default) is no action at all.
    for (const char* action : {"1", "3", "7"}) {
        SCOPED_TRACE(action);
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        CEditorFixture editor;
        const bool stored = std::string(action) != "7";
        editor.WritePreferences(std::string("StartupAction=") + (stored ? action : "1") + "\n");
        ASSERT_TRUE(editor.StartUp());
        // Start-up has already run with action 1, so 7 is given straight to the function that
        // carries the actions out.
        if (!stored) wxGetApp().PerformStartupAction(7);
        CMainFrame& frame = editor.Frame();
        EXPECT_TRUE(frame.IsShown());
        EXPECT_EQ(wxTheApp->GetTopWindow(), &frame);
        EXPECT_EQ(frame.GetTitle(), "Harmak Editor - No Template Loaded");
        EXPECT_EQ(frame.GetCurrentTemplate(), nullptr);
        EXPECT_TRUE(editor.Messages().Texts().empty());

        const wxSize size = frame.GetCanvas()->GetClientSize();
        // Starts black, so the grey in the middle can come only from PaintInto.
        CPixelCanvas canvas(size.x, size.y, *wxBLACK);
        frame.PaintInto(canvas.DC());
        EXPECT_EQ(canvas.Pixel(size.x / 2, size.y / 2), wxColour(170, 170, 170));
    }
}

TEST(StartUp, ExitLeavesEveryPreferenceKeyInTheFile) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    editor.ShutDown();
    // The added line break lets the first key be found like the others. Searching for a break, the
    // key and "=" makes sure that the key begins its line and is not the tail of a longer one.
    const std::string stored = "\n" + editor.PreferencesText();
    std::vector<std::string> keys = {"StartupAction",
                                     "ViewType",
                                     "ReleaseDriver",
                                     "UseExpandPanes",
                                     "InputDevice",
                                     "OutputDevice",
                                     "ShowOldOSDialog",
                                     "SendErrorsHome",
                                     "ShowCtrlToolTips",
                                     "AbbreviateNames",
                                     "InBufSize",
                                     "OutBufSize",
                                     "VSTDir",
                                     "CreateAsVSTXML",
                                     "LastPluginEnumerated",
                                     "PluginsEnumeratedOK",
                                     "ShouldUseAutoComplete"};
    // RecentFile0 to RecentFile7 are all expected, although this test opens no file.
    for (int i = 0; i < 8; ++i) keys.push_back("RecentFile" + std::to_string(i));
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_NE(stored.find("\n" + key + "="), std::string::npos) << stored;
    }
}

TEST(StartUp, CommandLinePathsAreMadeAbsoluteAndNeverParsedAsOptions) {
    // Joined to the folder this is /work/here/x/../a.syx, and the ".." then removes x. A path that
    // is already absolute ignores the folder but is tidied in the same way, as the last of these
    // checks shows.
    EXPECT_EQ(AbsoluteCommandLinePath("x/../a.syx", "/work/here"), "/work/here/a.syx");
    EXPECT_EQ(AbsoluteCommandLinePath("./-x.syx", "/w"), "/w/-x.syx");
    EXPECT_EQ(AbsoluteCommandLinePath("-x.syx", "/w"), "/w/-x.syx");
    EXPECT_EQ(AbsoluteCommandLinePath("/abs/./b/../c.syx", "/w"), "/abs/c.syx");

    // A file named like an option starts the editor as any other name does.
    CEditorFixture editor;
    // The test creates no such file; what counts is that start-up succeeds and does not reject the
    // name as an unknown option.
    wxArrayString args;
    args.Add("-x.syx");
    EXPECT_TRUE(editor.StartUp(args));
}

// Unlike a missing font, a missing layout file does not end start-up: the window still appears and
// no message box is shown.
TEST(StartUp, AMissingLayoutFileIsNamedOnStderrAndStartUpGoesOn) {
    for (const char* layout : {"Common.xrc", "HarmakEditor.xrc"}) {
        SCOPED_TRACE(layout);
        CSimulatedMIDIUnit::Get().Reset();
        ResetMIDIState();
        CEditorFixture editor;
        ASSERT_TRUE(wxRemoveFile(editor.ResourceFolder() + "/" + layout));
        testing::internal::CaptureStderr();
        const bool started = editor.StartUp();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started);
        // Compared whole, so this one line has to be all that start-up writes to stderr.
        EXPECT_EQ(said, std::string("Harmak Editor: the layout file ") + layout +
                            " was not found in " + editor.ResourceFolder().ToStdString() + "\n");
        EXPECT_TRUE(editor.Messages().Texts().empty());
        EXPECT_TRUE(editor.Frame().IsShown());
    }
}
