// The MIDI device dialog on the simulated unit: what it lists and preselects, what OK selects
// and remembers, a device that fails to open, Cancel, and directions without devices or without
// a chosen item.

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "DialogInput.h"
#include "FakePortMidi.h"
#include "ModalDriver.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "midi/MIDILayer.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "shell/Preferences.h"

namespace {

const char kInputFailed[] =
    "Unable to set the input device.\n\nPerhaps it has been removed since the program was "
    "launched,\nor is already in use by another program.";
const char kOutputFailed[] =
    "Unable to set the output device.\n\nPerhaps it has been removed since the program was "
    "launched,\nor is already in use by another program.";

std::vector<std::string> Items(const wxChoice* choice) {
    std::vector<std::string> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        items.push_back(choice->GetString(i).ToStdString());
    return items;
}

// Two inputs and three outputs, their ids mixed so that an item's index is never its id:
// 0 "Synth Out", 1 "Harmak In", 2 "Harmak Out", 3 "Keys In", 4 "Thru Out". The current devices
// are "Keys In" and "Harmak Out".
class SelectMIDIDevicesTest : public ::testing::Test {
protected:
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    CSavedPreferences saved;
    CScopedLayouts layouts{HARMAK_SOURCE_RESOURCES "/Common.xrc"};

    void AddDevices() {
        unit.AddDevice("Synth Out", false, true);
        unit.AddDevice("Harmak In", true, false);
        unit.AddDevice("Harmak Out", false, true);
        unit.AddDevice("Keys In", true, false);
        unit.AddDevice("Thru Out", false, true);
    }
    void SelectCurrentDevices() {
        ASSERT_TRUE(SelectMIDIInput(3));
        ASSERT_TRUE(SelectMIDIOutput(2));
        g_InputDeviceName = "Keys In";
        g_OutputDeviceName = "Harmak Out";
    }
    void SetUp() override {
        AddDevices();
        ASSERT_TRUE(InitialiseMIDI(false));
        SelectCurrentDevices();
    }
    size_t OpenCalls() const { return unit.OpenCalls().size(); }
};

}  // namespace

TEST_F(SelectMIDIDevicesTest, ListsEachDirectionInIdOrderAndPreselectsTheCurrentDevices) {
    CSelectMIDIDevices dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_EQ(dialog.GetTitle(), "Select MIDI devices");
    ASSERT_NE(dialog.GetInputChoice(), nullptr);
    ASSERT_NE(dialog.GetOutputChoice(), nullptr);
    EXPECT_EQ(Items(dialog.GetInputChoice()), (std::vector<std::string>{"Harmak In", "Keys In"}));
    EXPECT_EQ(Items(dialog.GetOutputChoice()),
              (std::vector<std::string>{"Synth Out", "Harmak Out", "Thru Out"}));
    EXPECT_EQ(dialog.GetInputDevices(), (std::vector<int>{1, 3}));
    EXPECT_EQ(dialog.GetOutputDevices(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(dialog.GetInputChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetOutputChoice()->GetSelection(), 1);
    EXPECT_TRUE(dialog.GetInputChoice()->IsEnabled());
    EXPECT_TRUE(dialog.GetOutputChoice()->IsEnabled());
}

TEST_F(SelectMIDIDevicesTest, OKSelectsAndRemembersBothChosenDevices) {
    CSelectMIDIDevices dialog(nullptr);
    dialog.GetInputChoice()->SetSelection(0);
    dialog.GetOutputChoice()->SetSelection(2);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(g_MIDIInputDevice, 1);
    EXPECT_EQ(g_MIDIOutputDevice, 4);
    EXPECT_EQ(g_InputDeviceName, "Harmak In");
    EXPECT_EQ(g_OutputDeviceName, "Thru Out");
    EXPECT_TRUE(unit.IsOpen(1));
    EXPECT_TRUE(unit.IsOpen(4));
    EXPECT_FALSE(unit.IsOpen(3));
    EXPECT_FALSE(unit.IsOpen(2));
}

// A device that does not open is reported; the other direction is still applied and the dialog
// stays open for another choice, which then closes it.
TEST_F(SelectMIDIDevicesTest, ADeviceThatFailsToOpenIsReportedAndTheDialogStaysOpen) {
    struct Case {
        const char* name;
        int failing;    // the device that fails to open
        int inputItem;  // chosen before the first OK
        int outputItem;
        const char* message;
        int inputAfter;  // the layer's devices after the first OK
        int outputAfter;
        const char* inputName;  // the names remembered after the first OK
        const char* outputName;
        int inputRetry;  // chosen before the second OK
        int outputRetry;
    };
    const Case kCases[] = {
        {"the input fails", 1, 0, 2, kInputFailed, 1, 4, "Keys In", "Thru Out", 1, 2},
        {"the output fails", 0, 0, 0, kOutputFailed, 1, 0, "Harmak In", "Harmak Out", 0, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        unit.Reset();
        ResetMIDIState();
        AddDevices();
        ASSERT_TRUE(InitialiseMIDI(false));
        SelectCurrentDevices();
        unit.FailOpen(c.failing, pmHostError);

        CMessageRecorder recorder;
        CSelectMIDIDevices dialog(nullptr);
        bool openAfterFirstOK = false;
        CModalDriver<CSelectMIDIDevices> driver([&](CSelectMIDIDevices& shown) {
            shown.GetInputChoice()->SetSelection(c.inputItem);
            shown.GetOutputChoice()->SetSelection(c.outputItem);
            Press(shown, wxID_OK);
            openAfterFirstOK = shown.IsModal();
            EXPECT_EQ(recorder.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(g_MIDIInputDevice, c.inputAfter);
            EXPECT_EQ(g_MIDIOutputDevice, c.outputAfter);
            EXPECT_EQ(g_InputDeviceName, c.inputName);
            EXPECT_EQ(g_OutputDeviceName, c.outputName);
            // The layer keeps the failed device selected, without a stream.
            EXPECT_FALSE(unit.IsOpen(c.failing));
            shown.GetInputChoice()->SetSelection(c.inputRetry);
            shown.GetOutputChoice()->SetSelection(c.outputRetry);
            Press(shown, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), 0);
        EXPECT_TRUE(driver.Acted());
        EXPECT_TRUE(openAfterFirstOK);
        EXPECT_EQ(recorder.Messages().size(), 1u);
        EXPECT_TRUE(unit.IsOpen(g_MIDIInputDevice));
        EXPECT_TRUE(unit.IsOpen(g_MIDIOutputDevice));
    }
}

TEST_F(SelectMIDIDevicesTest, CancelAndTheCloseBoxChangeNeitherDevicesNorNames) {
    const size_t opens = OpenCalls();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        CSelectMIDIDevices dialog(nullptr);
        CModalDriver<CSelectMIDIDevices> driver([&](CSelectMIDIDevices& shown) {
            shown.GetInputChoice()->SetSelection(0);
            shown.GetOutputChoice()->SetSelection(2);
            if (closeBox)
                shown.Close();
            else
                Press(shown, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), -1);
        EXPECT_EQ(g_MIDIInputDevice, 3);
        EXPECT_EQ(g_MIDIOutputDevice, 2);
        EXPECT_EQ(g_InputDeviceName, "Keys In");
        EXPECT_EQ(g_OutputDeviceName, "Harmak Out");
        EXPECT_EQ(OpenCalls(), opens);
    }
}

// A direction without devices has its choice disabled, and OK leaves it alone; an enabled
// choice with no chosen item (no current device, nothing picked) leaves its direction as it is.
TEST_F(SelectMIDIDevicesTest, ADirectionWithoutDevicesOrWithoutAChosenItemIsLeftAlone) {
    struct Case {
        const char* name;
        bool inputs;       // the unit has input devices
        bool selectInput;  // one of them is the current input
        bool inputEnabled;
    };
    const Case kCases[] = {
        {"no inputs", false, false, false},
        {"inputs but none current", true, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        unit.Reset();
        ResetMIDIState();
        unit.AddDevice("Synth Out", false, true);
        if (c.inputs) unit.AddDevice("Harmak In", true, false);
        ASSERT_TRUE(InitialiseMIDI(false));
        if (c.selectInput) {
            ASSERT_TRUE(SelectMIDIInput(1));
        }
        g_InputDeviceName = "Gone In";

        CSelectMIDIDevices dialog(nullptr);
        EXPECT_EQ(dialog.GetInputChoice()->IsEnabled(), c.inputEnabled);
        EXPECT_EQ(dialog.GetInputChoice()->GetCount(), c.inputs ? 1u : 0u);
        EXPECT_EQ(dialog.GetInputChoice()->GetSelection(), wxNOT_FOUND);
        dialog.GetOutputChoice()->SetSelection(0);
        Press(dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), 0);
        EXPECT_EQ(g_MIDIInputDevice, -1);
        EXPECT_EQ(g_InputDeviceName, "Gone In");
        for (const auto& call : unit.OpenCalls()) EXPECT_FALSE(call.input);
        EXPECT_EQ(g_MIDIOutputDevice, 0);
        EXPECT_EQ(g_OutputDeviceName, "Synth Out");
    }
}

TEST_F(SelectMIDIDevicesTest, ADeviceWithoutARecordIsNotOffered) {
    unit.Reset();
    ResetMIDIState();
    unit.AddDevice("Harmak In", true, false);
    unit.AddDevice("Lost", false, true);
    unit.AddDevice("Harmak Out", false, true);
    unit.HideDeviceInfo(1);
    ASSERT_TRUE(InitialiseMIDI(false));
    CSelectMIDIDevices dialog(nullptr);
    EXPECT_EQ(Items(dialog.GetOutputChoice()), std::vector<std::string>{"Harmak Out"});
    EXPECT_EQ(dialog.GetOutputDevices(), std::vector<int>{2});
}

TEST_F(SelectMIDIDevicesTest, TheShownDialogOnScreen) {
    CSelectMIDIDevices dialog(nullptr);
    dialog.Show();
    ProcessEvents(100);
    EXPECT_NE(SaveScreenArtefact("midi_ui", "select-midi-devices", dialog.GetScreenRect(), 2), "");
    // Nothing is cut: the choices are as wide as their longest name needs.
    for (wxChoice* choice : {dialog.GetInputChoice(), dialog.GetOutputChoice()})
        EXPECT_GE(choice->GetSize().GetWidth(), choice->GetBestSize().GetWidth());
    dialog.Hide();
}
