// The Device menu's bulk-dump, patch-librarian and OS-update commands as the main window runs
// them: each dialog modal over the hidden settings window, reached from the menu and from the
// welcome dialog's menu commands, and the Listen tick told the truth after each, whatever the
// dialog did with the MIDI input.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogInput.h"
#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "ModalDriver.h"
#include "UIActions.h"
#include "midi/MIDILayer.h"
#include "midi/ui/BulkDumpDialog.h"
#include "midi/ui/UpdateOSDialog.h"
#include "panel/fields/XRCLookup.h"
#include "panel/pages/EditControlDialog.h"
#include "panel/view/PanelView.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A Harmak template as the unit dumps it, from an OS newer than the minimum (no notice).
Bytes UnitDump(const wxString& name) {
    CHarmakTemplate t;
    t.SetName(name);
    const CSysExStream image = t.WriteSysEx();
    Bytes dump(image.begin(), image.end());
    dump[9] = 0x13;  // 2.3.01
    dump[10] = 0x01;
    return dump;
}

bool Ticked(CMainFrame& frame) { return frame.GetMenuBar()->IsChecked(kMenuListen); }

void MenuCommand(CMainFrame& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(event);
}

// Idle passes inside the shown dialog's own modal loop.
void IdlePasses(int passes) {
    for (int pass = 0; pass < passes; ++pass) wxTheApp->ProcessIdle();
}

// What one run of a dialog saw from inside it.
struct SSeen {
    bool acted = false;
    int depth = -1;
    bool settingsShown = true;
    int id = 0;
    std::string title;
};

// Runs the command (from inside nothing), finds its dialog of that class, records what it saw,
// runs the action on it and closes it with the dialog's own close button ("wxID_OK").
template <class Dialog>
SSeen RunDialog(CMainFrame& frame, const std::function<void()>& command,
                const std::function<void(Dialog&)>& action = nullptr) {
    SSeen seen;
    CModalDriver<Dialog> driver([&](Dialog& dialog) {
        seen.depth = wxGetApp().GetModalDepth();
        seen.settingsShown = frame.IsSettingsPanelShown();
        seen.id = dialog.GetId();
        seen.title = dialog.GetTitle().ToStdString();
        if (action) action(dialog);
        Press(dialog, wxID_OK);
    });
    command();
    seen.acted = driver.Acted();
    return seen;
}

class TransferDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.WritePreferences(
            "StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
        ASSERT_TRUE(editor.StartUp());
    }
    CMainFrame& Frame() { return editor.Frame(); }
    CSimulatedMIDIUnit& Unit() { return CSimulatedMIDIUnit::Get(); }

    CEditorFixture editor;
};

}  // namespace

TEST_F(TransferDialogsTest, EachCommandRunsItsDialogModallyOverTheHiddenSettings) {
    CMainFrame& frame = Frame();
    editor.OpenTemplate("Lead");
    struct SCase {
        const char* name;
        std::function<SSeen()> run;
        int id;
        const char* title;
    };
    const SCase kCases[] = {
        {"Bulk dumps from the menu",
         [&] { return RunDialog<CBulkDumpDialog>(frame, [&] { MenuCommand(frame, 34); }); }, 10038,
         "Bulk dump"},
        {"Bulk dumps from the welcome dialog",
         [&] {
             return RunDialog<CBulkDumpDialog>(
                 frame, [&] { GetFrameCommands().SendMenuCommand(kBulkDumpsCommand); });
         },
         10038, "Bulk dump"},
        {"Patch librarian",
         [&] {
             return RunDialog<CBulkDumpDialog>(
                 frame, [&] { MenuCommand(frame, 35); },
                 [](CBulkDumpDialog& dialog) { EXPECT_FALSE(dialog.IsTemplateMode()); });
         },
         10038, "Patch librarian"},
        {"Update OS from the menu",
         [&] { return RunDialog<CUpdateOSDialog>(frame, [&] { MenuCommand(frame, 36); }); }, 10020,
         "Update device OS"},
        {"Update OS from the welcome dialog",
         [&] {
             return RunDialog<CUpdateOSDialog>(
                 frame, [&] { GetFrameCommands().SendMenuCommand(kUpdateOSCommand); });
         },
         10020, "Update device OS"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Mapped before the command hides it (GTK's events processed), so no late map marks the
        // hidden window shown again inside the dialog's loop.
        frame.GetSettingsPanel()->Show();
        ProcessEvents(100);
        const SSeen seen = c.run();
        EXPECT_TRUE(seen.acted);
        EXPECT_EQ(seen.depth, 1);
        EXPECT_FALSE(seen.settingsShown);
        EXPECT_EQ(seen.id, c.id);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
        EXPECT_FALSE(Ticked(frame));
    }
    EXPECT_TRUE(editor.Messages().Texts().empty());
}

TEST_F(TransferDialogsTest, AListenTheBulkDialogTookOverAndEndedLeavesTheTickOff) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    editor.OpenTemplate("Lead");
    frame.ToggleListen();
    ASSERT_TRUE(Ticked(frame));
    bool dialogListened = false;
    const SSeen seen = RunDialog<CBulkDumpDialog>(
        frame, [&] { MenuCommand(frame, kMenuBulkDumps); },
        [&](CBulkDumpDialog& dialog) {
            // The dialog's own listen replaces the frame's; its Cancel ends it at the next pass.
            Press(dialog, FindXRCControl<wxButton>(&dialog, "Listen_For_Dump")->GetId());
            dialogListened = IsListeningForSysEx() && dialog.IsTransferring();
            Press(dialog, wxID_CANCEL);
            IdlePasses(3);
            EXPECT_FALSE(dialog.IsTransferring());
        });
    EXPECT_TRUE(seen.acted);
    EXPECT_TRUE(dialogListened);
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_FALSE(Ticked(frame));
    EXPECT_FALSE(view.GetListenButton().IsOn());
    // A dump now opens nothing: nobody listens.
    Unit().Receive(UnitDump("Unasked"));
    PumpPasses(5);
    EXPECT_EQ(frame.GetTemplates().size(), 1u);
}

TEST_F(TransferDialogsTest, AFrameListenLeftRunningUnderTheBulkDialogStaysTicked) {
    CMainFrame& frame = Frame();
    editor.OpenTemplate("Lead");
    frame.ToggleListen();
    const SSeen seen = RunDialog<CBulkDumpDialog>(frame, [&] { MenuCommand(frame, 34); });
    EXPECT_TRUE(seen.acted);
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_TRUE(Ticked(frame));
    // Still the frame's listen: the next dump is a template.
    Unit().Receive(UnitDump("Still"));
    ASSERT_TRUE(PumpUntil([&] { return frame.GetTemplates().size() == 2; }));
    EXPECT_FALSE(Ticked(frame));
}

TEST_F(TransferDialogsTest, TheOSDialogHandsTheInputBackAndTheNextDumpArrivesWhole) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    editor.OpenTemplate("Lead");
    frame.ToggleListen();
    const Bytes half = UnitDump("Half");
    const SSeen seen = RunDialog<CUpdateOSDialog>(
        frame, [&] { MenuCommand(frame, kMenuUpdateOS); },
        [&](CUpdateOSDialog&) {
            // The unit sends half a dump into the dialog's own listen.
            Unit().Receive(Bytes(half.begin(), half.begin() + 4000));
            IdlePasses(3);
            EXPECT_TRUE(IsListeningForSysEx());
        });
    EXPECT_TRUE(seen.acted);
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_TRUE(Ticked(frame));
    EXPECT_TRUE(view.GetListenButton().IsOn());

    const Bytes whole = UnitDump("Whole");
    Unit().Receive(whole);
    ASSERT_TRUE(PumpUntil([&] { return frame.GetTemplates().size() == 2; }));
    PumpPasses(2);
    EXPECT_EQ(frame.GetTemplates().size(), 2u);
    const CSysExStream written = frame.GetCurrentTemplate()->WriteSysEx();
    EXPECT_EQ(Bytes(written.begin(), written.end()), whole);
    EXPECT_FALSE(Ticked(frame));
    EXPECT_TRUE(editor.Messages().Texts().empty());
}

TEST_F(TransferDialogsTest, TheOSDialogOpenedWithoutAListenLeavesNoneBehind) {
    CMainFrame& frame = Frame();
    const SSeen seen =
        RunDialog<CUpdateOSDialog>(frame, [&] { MenuCommand(frame, kMenuUpdateOS); });
    EXPECT_TRUE(seen.acted);
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_FALSE(Ticked(frame));
}
