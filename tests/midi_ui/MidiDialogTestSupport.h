#pragma once

// What the tests of the dialogs over the MIDI layer share: one simulated unit opened as input and
// output, the editor's layouts loaded, scripted file and folder dialogs, polling the layer as the
// idle pass does, and the unit's pauses without the idle pass's own.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "FakePortMidi.h"
#include "TestApp.h"
#include "midi/MIDILayer.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Resources.h"

namespace midi_ui_test {

using Bytes = std::vector<unsigned char>;

inline wxString CommonLayouts() { return wxString(HARMAK_SOURCE_RESOURCES) + "/Common.xrc"; }

// The id of a layout name, for pressing buttons found by name.
inline int Id(const char* name) { return wxXmlResource::GetXRCID(name); }

inline wxButton* ButtonOf(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxButton>(&dialog, name);
}

// The scripted file and folder dialogs (DialogFixtures.h), under this area's name.
using ::CScriptedChoosers;

// A unit "Harmak Port 1" opened as input and output, the editor's layouts, and the preference
// globals put back afterwards.
class MidiDialogTest : public ::testing::Test {
protected:
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    CSavedPreferences saved;
    CScopedLayouts layouts{CommonLayouts()};

    void SetUp() override { OpenUnit(); }

    // A fresh unit and layer, both devices selected and open, nothing recorded: for each case
    // of a table.
    void OpenUnit() {
        unit.Reset();
        ResetMIDIState();
        const int input = unit.AddDevice("Harmak Port 1", true, false);
        const int output = unit.AddDevice("Harmak Port 1", false, true);
        ASSERT_TRUE(InitialiseMIDI(false));
        ASSERT_TRUE(SelectMIDIInput(input));
        ASSERT_TRUE(SelectMIDIOutput(output));
        wxGetApp().m_deviceLossReported = false;
    }
    void TearDown() override { wxGetApp().m_deviceLossReported = false; }

    // Polls the layer as the idle pass does, while the condition holds, at most limit times;
    // the number of polls.
    static int PollWhile(const std::function<bool()>& condition, int limit = 20000) {
        int polls = 0;
        while (condition() && polls < limit) {
            PollMIDI();
            ++polls;
        }
        EXPECT_LT(polls, limit) << "the transfer did not end";
        return polls;
    }
    static void Poll(int times) {
        for (int i = 0; i < times; ++i) PollMIDI();
    }

    // The pauses the program asked for, without the idle pass's own 20 ms.
    std::vector<int> Pauses() const {
        std::vector<int> pauses;
        for (int ms : unit.Sleeps())
            if (ms != 20) pauses.push_back(ms);
        return pauses;
    }

    std::vector<Bytes> Written() const {
        std::vector<Bytes> written;
        for (const auto& message : unit.Written()) written.push_back(message.bytes);
        return written;
    }
};

}  // namespace midi_ui_test
