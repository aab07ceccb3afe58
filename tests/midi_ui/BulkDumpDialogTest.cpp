// The bulk-dump and patch-librarian dialog against the simulated unit: built unshown, its
// buttons pressed by events, the layer polled as the idle pass does.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "AssertCapture.h"
#include "BankFixtures.h"
#include "DialogInput.h"
#include "EditorFixture.h"
#include "MidiDialogTestSupport.h"
#include "ModalDriver.h"
#include "OddFiles.h"
#include "TempFolder.h"
#include "UIActions.h"
#include "midi/BankFile.h"
#include "midi/ui/BulkDumpDialog.h"
#include "midi/ui/BulkEntryRenameDialog.h"
#include "templates/products/harmak/HarmakBanks.h"
#include "templates/products/harmak/HarmakPatch.h"

namespace {

using namespace midi_ui_test;
using bank_fixtures::Of;
using bank_fixtures::PatchDump;
using bank_fixtures::ReadFile;
using bank_fixtures::ReadPatch;
using bank_fixtures::TemplateImage;
using bank_fixtures::WriteFile;

// Entry counts of the two kinds of bank. Gauge ranges, row counts and the number of written
// messages are all compared with them.
constexpr int kTemplates = 40;
constexpr int kPatches = 100;

const char* const kReceiveError = "Error receiving bulk dump";
const char* const kSendError = "Error sending bulk dump";

// The number is padded to two digits, so entry 5 of "Unit" is "Unit 05".
wxString TemplateName(const char* prefix, int k) { return wxString::Format("%s %02d", prefix, k); }

// A template's name as lists show it: its maker's name (none was set), then its own.
wxString ShownName(const char* prefix, int k) { return "Unknown - " + TemplateName(prefix, k); }

// A template as the unit sends it in a bulk dump: addressed to its memory location.
Bytes UnitTemplate(const char* prefix, int k) { return TemplateImage(TemplateName(prefix, k), k); }

// Unlike a template's, the number in a patch's name is not padded: entry 5 is "Patch 5".
Bytes UnitPatch(int k) { return PatchDump(k, "Patch " + std::to_string(k), 1, k); }

// Serialises the whole bank in slot order. The result holds its own bytes, so a snapshot taken
// before an action can be compared with the bank after it, addresses included.
std::vector<Bytes> Images(IBulkBank& bank) {
    std::vector<Bytes> images;
    for (int k = 0; k < bank.GetCount(); ++k) images.push_back(Of(bank.GetEntry(k)->WriteSysEx()));
    return images;
}

// A dump file is the entries' messages back to back, with no header and nothing between them, so
// this is what a saved bank must equal.
Bytes Concatenated(const std::vector<Bytes>& images) {
    Bytes file;
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Column 0 holds the index as shown, column 1 the name.
wxString Cell(wxListCtrl* list, int row, int column) { return list->GetItemText(row, column); }

// Shared steps for the dialog tests: make a dialog, give it a complete bank, send it a dump and
// poll until a given point. Nothing happens between polls, so a test can stop a transfer at a
// chosen entry and look at the buttons, the bank and the layer there.
class BulkDumpDialogTest : public MidiDialogTest {
protected:
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. A null dialog is therefore still handed back to the caller.
    std::unique_ptr<CBulkDumpDialog> Make(bool templateMode) {
        auto dialog = CreateBulkDumpDialog(nullptr, templateMode);
        EXPECT_TRUE(dialog) << "the layout did not load";
        return dialog;
    }

    // A complete bank as read from a file: loaded, unmodified, its rows shown.
    static void Fill(CBulkDumpDialog& dialog, const char* prefix = "Old") {
        IBulkBank& bank = dialog.GetBank();
        for (int k = 0; k < bank.GetCount(); ++k) {
            const Bytes image = dialog.IsTemplateMode() ? UnitTemplate(prefix, k) : UnitPatch(k);
            std::unique_ptr<IBulkEntry> entry = EditionEntryFactory(dialog.IsTemplateMode())();
            int pos = 0;
            // A failure here leaves Fill but not the calling test, and it does so before the bank
            // is marked as loaded.
            ASSERT_TRUE(entry->ReadSysEx(image, pos));
            bank.SetEntry(*entry, k);
        }
        // The flags come after the entries, so the bank ends unmodified whatever SetEntry did to
        // them, and before RefreshList, because a bank that is not loaded shows no rows.
        bank.SetLoaded(true);
        bank.SetModified(false);
        dialog.RefreshList();
    }

    static bool Enabled(wxWindow& dialog, const char* name) {
        return ButtonOf(dialog, name)->IsEnabled();
    }

    // The whole dump as the unit sends it, released a few events per poll as a real port does.
    void SendTemplates(int count, const char* prefix = "Unit") {
        // A template of 8208 bytes is 2052 events of four bytes. At 512 events a poll it takes a
        // little over four polls, and a poll stays well under the input buffer of 4000 events.
        unit.SetEventsPerPoll(512);
        for (int k = 0; k < count; ++k) unit.Receive(UnitTemplate(prefix, k));
    }

    // Waits for the dialog to leave the transfer, whether it completed, failed or was cancelled.
    // After a cancelled upload the layer may still hold one queued entry, so tests that care poll
    // a few times more.
    void PollUntilEnd(CBulkDumpDialog& dialog) {
        PollWhile([&] { return dialog.IsTransferring(); });
    }

    // Polls until the dialog has received count entries (the reception still running).
    void PollUntilReceived(CBulkDumpDialog& dialog, int count) {
        // The gauge's value is the number of entries received. Testing IsTransferring as well ends
        // the wait when a reception breaks off early. With a count of 0 the condition is false
        // from the start.
        PollWhile([&] { return dialog.IsTransferring() && dialog.GetGauge()->GetValue() < count; });
    }
};

// Upload is offered in both modes but not for a single-stream dump; the factory button belongs to
// template mode alone and is hidden for a single stream too.
TEST_F(BulkDumpDialogTest, EachModeOpensAsTheDeviceMenuOpensIt) {
    struct Case {
        const char* name;
        bool templateMode;
        bool singleStream;
        const char* caption;
        bool uploadShown;
        bool factoryShown;
    };
    const Case kCases[] = {
        {"bulk dump", true, false, "Bulk dump", true, true},
        {"patch librarian", false, false, "Patch librarian", true, false},
        {"single-stream bulk dump", true, true, "Bulk dump", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made, because it decides which buttons the new dialog shows.
        CTestApp::Get().Answers().isBulkDumpSingleStream = c.singleStream;
        auto dialog = Make(c.templateMode);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetId(), 10038);
        EXPECT_EQ(dialog->GetTitle(), c.caption);
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
        EXPECT_GE(dialog->GetSize().x, 400);
        EXPECT_GE(dialog->GetSize().y, 300);

        wxListCtrl* list = dialog->GetList();
        ASSERT_EQ(list->GetColumnCount(), 2);
        wxListItem column;
        // The mask names the fields wanted from GetColumn, here the text and the width.
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
        list->GetColumn(0, column);
        EXPECT_EQ(column.GetText(), "Index");
        // 30 pixels, or what the header's text needs in this font.
        EXPECT_GE(column.GetWidth(), 30);
        // Strictly wider than the bare text, since the header needs some room around it.
        EXPECT_GT(column.GetWidth(), list->GetTextExtent("Index").x);
        list->GetColumn(1, column);
        EXPECT_EQ(column.GetText(), "Name");
        EXPECT_EQ(column.GetWidth(), 160);
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(FindXRCControl<wxStaticText>(dialog.get(), "wxID_STATIC")->GetLabel(),
                  "Ctrl+click to modify contents");

        // With no bank loaded there is nothing to save, upload or move, and with no transfer there
        // is nothing to cancel.
        for (const char* off : {"Save_Dump", "Save_All", "Upload_Dump", "Move_Item_Up",
                                "Move_Item_Down", "wxID_CANCEL"}) {
            SCOPED_TRACE(off);
            EXPECT_FALSE(Enabled(*dialog, off));
        }
        // Listening needs a selected input, which the fixture has opened; opening a file and
        // closing the dialog need no device at all.
        for (const char* on : {"Listen_For_Dump", "Open_Dump", "wxID_OK"}) {
            SCOPED_TRACE(on);
            EXPECT_TRUE(Enabled(*dialog, on));
        }
        // The test looks at IsShown and not at the enabled state: a button can be shown and still
        // be disabled, as Upload_Dump is here until a bank is loaded.
        EXPECT_EQ(ButtonOf(*dialog, "Upload_Dump")->IsShown(), c.uploadShown);
        EXPECT_EQ(ButtonOf(*dialog, "Upload_Factory_Settings")->IsShown(), c.factoryShown);
        EXPECT_FALSE(ButtonOf(*dialog, "wxID_CANCEL")->IsShown());
        EXPECT_FALSE(dialog->GetGauge()->IsShown());
        EXPECT_FALSE(dialog->GetProgressText()->IsShown());
        EXPECT_FALSE(FindXRCControl<wxStaticLine>(dialog.get(), "ID_PROGLINE")->IsShown());
    }
}

TEST_F(BulkDumpDialogTest, ListenNeedsAnInputDevice) {
    // The unit's ports are there, none is selected.
    unit.Reset();
    // Both the unit and the layer are cleared, so the selection made by the fixture does not carry
    // over to the ports added below.
    ResetMIDIState();
    unit.AddDevice("Harmak Port 1", true, false);
    unit.AddDevice("Harmak Port 1", false, true);
    ASSERT_TRUE(InitialiseMIDI(false));
    auto dialog = Make(true);
    // The ports exist, yet both buttons are off: a device has to be selected, not merely present.
    EXPECT_FALSE(Enabled(*dialog, "Listen_For_Dump"));
    EXPECT_FALSE(Enabled(*dialog, "Upload_Factory_Settings"));
}

// E2E-2: the unit sends 40 templates; they fill rows 1 to 40.
TEST_F(BulkDumpDialogTest, FortyTemplatesFromTheUnitFillRowsOneToForty) {
    auto dialog = Make(true);
    // The dialog has to be listening before the unit starts to send, so the button is pressed
    // first.
    Press(*dialog, Id("Listen_For_Dump"));
    ASSERT_TRUE(dialog->IsTransferring());
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_EQ(dialog->GetProgressText()->GetLabel(), "Awaiting dump...");
    EXPECT_EQ(dialog->GetGauge()->GetRange(), kTemplates);
    EXPECT_TRUE(Enabled(*dialog, "wxID_CANCEL"));
    // During a reception the buttons that would replace the bank, start another transfer or close
    // the dialog are off, and Cancel is the way out.
    for (const char* off : {"Listen_For_Dump", "Open_Dump", "wxID_OK", "Upload_Factory_Settings"})
        EXPECT_FALSE(Enabled(*dialog, off)) << off;

    SendTemplates(kTemplates);
    PollUntilReceived(*dialog, 1);
    // The label names the entry being waited for, one more than the gauge: with 1 received it says
    // "Receiving 2...".
    EXPECT_EQ(dialog->GetProgressText()->GetLabel(), "Receiving 2...");
    PollUntilEnd(*dialog);

    IBulkBank& bank = dialog->GetBank();
    // The bank counts as loaded once all 40 entries are in, and as modified because no file holds
    // it yet.
    EXPECT_TRUE(bank.IsLoaded());
    EXPECT_TRUE(bank.IsModified());
    EXPECT_FALSE(IsListeningForSysEx());
    wxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), kTemplates);
    for (int k = 0; k < kTemplates; ++k) {
        SCOPED_TRACE(k);
        // Template rows are numbered from 1, so entry 0 shows "1" and entry 39 shows "40".
        EXPECT_EQ(Cell(list, k, 0), wxString::Format("%d", k + 1));
        EXPECT_EQ(Cell(list, k, 1), bank.GetEntryConst(k)->GetName());
        EXPECT_EQ(bank.GetEntryConst(k)->GetName(), ShownName("Unit", k));
    }
    for (const char* on : {"Save_Dump", "Upload_Dump", "Save_All", "Listen_For_Dump", "wxID_OK"})
        EXPECT_TRUE(Enabled(*dialog, on)) << on;
    EXPECT_FALSE(Enabled(*dialog, "wxID_CANCEL"));
    EXPECT_FALSE(dialog->GetGauge()->IsShown());
    // No pause while receiving.
    EXPECT_TRUE(Pauses().empty());
}

// A cancel, whether the poll that sees it brought bytes or none, leaves the bank not loaded: its
// first entries are already replaced.
TEST_F(BulkDumpDialogTest, ACancelledReceptionNeverLeavesTheBankLoaded) {
    struct Case {
        const char* name;
        bool bytesAfterCancel;  // the poll that sees the cancel brings bytes (progress path)
        bool overALoadedBank;
    };
    const Case kCases[] = {
        {"progress path", true, false},
        {"idle path", false, false},
        {"idle path over a loaded bank", false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts again with a freshly opened unit, so the bytes and the layer's state of
        // the case before play no part.
        OpenUnit();
        auto dialog = Make(true);
        if (c.overALoadedBank) Fill(*dialog);
        // Created after Fill, so it covers the reception and the cancel, which must not trip an
        // assertion on either path.
        CAssertCapture asserts;
        Press(*dialog, Id("Listen_For_Dump"));
        // One template short of a full bank: the reception is still waiting for the last entry
        // when Cancel is pressed.
        SendTemplates(39);
        PollUntilReceived(*dialog, 39);
        ASSERT_TRUE(dialog->IsTransferring());
        // The press alone does not end the transfer; the dialog acts on it in the poll below.
        Press(*dialog, Id("wxID_CANCEL"));
        const Bytes next = UnitTemplate("Unit", 39);
        // The first 100 of 8208 bytes are enough for the poll to report progress but do not
        // complete entry 39.
        if (c.bytesAfterCancel) unit.Receive(Bytes(next.begin(), next.begin() + 100));
        PollMIDI();
        EXPECT_FALSE(dialog->IsTransferring());
        // This holds over a bank that was loaded before as well: 39 of its 40 entries have been
        // replaced, so it is a mixture of two banks.
        EXPECT_FALSE(dialog->GetBank().IsLoaded());
        EXPECT_FALSE(IsListeningForSysEx());
        // Entries 0 to 38 are the unit's now: no row of what was there before stays.
        EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
        for (const char* off : {"Save_Dump", "Upload_Dump", "Save_All"})
            EXPECT_FALSE(Enabled(*dialog, off)) << off;
        // Listen comes back at once, so the user can try the dump again.
        EXPECT_TRUE(Enabled(*dialog, "Listen_For_Dump"));
        EXPECT_TRUE(CAssertCapture::Messages().empty());
    }
}

TEST_F(BulkDumpDialogTest, AForeignMessageOrLostInputEndsTheReceptionWithItsMessage) {
    struct Case {
        const char* name;
        // The unit is passed in as an argument, so the lambdas in the table capture nothing and
        // each case decides for itself how the bytes are released.
        std::function<void(CSimulatedMIDIUnit&)> send;
        const char* message;
    };
    const Case kCases[] = {
        {"a patch as entry 17",
         [](CSimulatedMIDIUnit& u) {
             // Templates 0 to 15 are accepted as entries 1 to 16; the patch then arrives where the
             // seventeenth template is due and cannot be read as one.
             u.SetEventsPerPoll(512);
             for (int k = 0; k < 16; ++k) u.Receive(UnitTemplate("Unit", k));
             u.Receive(UnitPatch(16));
         },
         kUnableToReadDumpMessage},
        // 40 x 8208 bytes are about 82,000 events: the input buffer of 4000 overflows.
        {"every event released at once",
         [](CSimulatedMIDIUnit& u) {
             // Here 0 sets no limit, so a single poll meets the whole dump instead of 512 events
             // of it.
             u.SetEventsPerPoll(0);
             for (int k = 0; k < kTemplates; ++k) u.Receive(UnitTemplate("Unit", k));
         },
         kReceiveError},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenUnit();
        auto dialog = Make(true);
        CMessageRecorder recorder;
        Press(*dialog, Id("Listen_For_Dump"));
        c.send(unit);
        PollUntilEnd(*dialog);
        // The whole list is compared, so a second message for the same failure would fail the test
        // as well.
        EXPECT_EQ(recorder.Texts(), std::vector<std::string>{c.message});
        // In the first case sixteen good entries had already arrived; they do not make the bank
        // usable.
        EXPECT_FALSE(dialog->GetBank().IsLoaded());
        EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
        EXPECT_FALSE(IsListeningForSysEx());
        EXPECT_TRUE(Enabled(*dialog, "Listen_For_Dump"));
        EXPECT_FALSE(Enabled(*dialog, "wxID_CANCEL"));
    }
}

TEST_F(BulkDumpDialogTest, AnInputThatWillNotListenIsReportedOnce) {
    // Made while the stream is still open, so the button can be pressed and the failure shows when
    // listening starts.
    auto dialog = Make(true);
    // The stream is gone while the device stays selected.
    CloseMIDIDevices();
    CMessageRecorder recorder;
    Press(*dialog, Id("Listen_For_Dump"));
    // The transfer must not begin: a dialog waiting for a stream that is gone would receive
    // nothing to end it.
    EXPECT_FALSE(dialog->IsTransferring());
    // The button goes off after the failure, unlike after a cancelled or unreadable dump, where
    // the user may listen again.
    EXPECT_FALSE(Enabled(*dialog, "Listen_For_Dump"));
    EXPECT_FALSE(Enabled(*dialog, "Upload_Dump"));
    // ASSERT guards the index below; the exact count also proves that the loss is reported once
    // and not again by a second check.
    ASSERT_EQ(recorder.Texts().size(), 1u);
    EXPECT_EQ(recorder.Texts()[0],
              "The input MIDI device is no longer accessible!\n\nPlease ensure the device is "
              "turned on and plugged in correctly, then restart the editor");
    EXPECT_TRUE(wxGetApp().m_deviceLossReported);
}

TEST_F(BulkDumpDialogTest, ASingleStreamDumpIsReadAsOneMessage) {
    // This edition's bank is no single-stream bank, so the stream is refused as unreadable.
    CTestApp::Get().Answers().isBulkDumpSingleStream = true;
    auto dialog = Make(true);
    CMessageRecorder recorder;
    Press(*dialog, Id("Listen_For_Dump"));
    unit.SetEventsPerPoll(512);
    unit.Receive(UnitTemplate("Unit", 0));
    // A count of 0 is reached already, so this returns without waiting and the single poll below
    // brings the first bytes.
    PollUntilReceived(*dialog, 0);
    PollMIDI();
    // A single stream has no entries to count, so the label carries no number.
    EXPECT_EQ(dialog->GetProgressText()->GetLabel(), "Receiving dump...");
    PollUntilEnd(*dialog);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{kUnableToReadDumpMessage});
    EXPECT_FALSE(dialog->GetBank().IsLoaded());
    // The flag marks a single-stream reception and has to be cleared when the dump is refused too,
    // not just after a good one.
    EXPECT_FALSE(wxGetApp().m_readingSingleStreamDump);
}

// E2E-2, upload: each entry to its own memory slot, a pause after each for the unit to store it.
TEST_F(BulkDumpDialogTest, UploadWritesEveryEntryToItsSlotWithThePauseOfItsMode) {
    struct Case {
        const char* name;
        bool templateMode;
        int count;
        int pause;
    };
    // One pause follows each entry, the last included: 40 of 6000 ms make 240 s, and 100 of 300 ms
    // make 30 s.
    const Case kCases[] = {{"templates", true, kTemplates, 6000},
                           {"patches", false, kPatches, 300}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenUnit();
        auto dialog = Make(c.templateMode);
        Fill(*dialog);
        // Templates are numbered from 1, patches from 0.
        const int first = c.templateMode ? 1 : 0;
        // The first and the last row show the numbering: templates run from 1 to 40, patches from
        // 0 to 99.
        EXPECT_EQ(Cell(dialog->GetList(), 0, 0), wxString::Format("%d", first));
        EXPECT_EQ(Cell(dialog->GetList(), c.count - 1, 0),
                  wxString::Format("%d", c.count - 1 + first));
        // Taken before the upload, so the test compares what was sent with what the bank held at
        // the start.
        const std::vector<Bytes> images = Images(dialog->GetBank());
        Press(*dialog, Id("Upload_Dump"));
        ASSERT_TRUE(dialog->IsTransferring());
        // Pressing the button queues the first entry at once; the label says so before any poll
        // has written it.
        EXPECT_EQ(dialog->GetProgressText()->GetLabel(), "Writing 1...");
        EXPECT_EQ(dialog->GetGauge()->GetRange(), c.count);
        PollUntilEnd(*dialog);

        const std::vector<Bytes> written = Written();
        ASSERT_EQ(written.size(), static_cast<size_t>(c.count));
        for (int k = 0; k < c.count; ++k) {
            SCOPED_TRACE(k);
            // Byte 7 is 1 for a message addressed to a memory slot and byte 12 is the slot. The
            // full comparison below covers both, but these two checks show a wrong address
            // plainly.
            EXPECT_EQ(written[k][7], 1);
            EXPECT_EQ(written[k][12], k);
            EXPECT_EQ(written[k], images[k]);
        }
        // A vector of count equal values checks the number of pauses and the length of each in one
        // comparison.
        EXPECT_EQ(Pauses(), std::vector<int>(c.count, c.pause));
        EXPECT_TRUE(Enabled(*dialog, "Upload_Dump"));
        EXPECT_FALSE(Enabled(*dialog, "wxID_CANCEL"));
    }
}

TEST_F(BulkDumpDialogTest, CancelledUploadStillWritesTheQueuedEntry) {
    auto dialog = Make(true);
    Fill(*dialog);
    Press(*dialog, Id("Upload_Dump"));
    // Stops after the second write: its completion has paused and queued entry 3, which is what
    // the label below shows.
    PollWhile([&] { return unit.Written().size() < 2; });
    ASSERT_EQ(dialog->GetProgressText()->GetLabel(), "Writing 3...");
    Press(*dialog, Id("wxID_CANCEL"));
    PollWhile([&] { return dialog->IsTransferring(); });
    // The dialog has left the transfer but the layer still holds entry 4; these polls write it.
    Poll(3);
    // Entries 1 to 3, and the one queued when the cancel was seen.
    EXPECT_EQ(unit.Written().size(), 4u);
    // Entries 1 to 3 were each followed by a pause. Entry 4 is written after the dialog has ended
    // its upload, so no pause follows it.
    EXPECT_EQ(Pauses(), std::vector<int>(3, 6000));
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(Enabled(*dialog, "Upload_Dump"));
    EXPECT_TRUE(Enabled(*dialog, "wxID_OK"));
}

// Close is enabled again as soon as a cancel ends the upload, while the layer still writes the
// queued entry for the dialog; the dialog that goes takes it back.
TEST_F(BulkDumpDialogTest, ADialogClosedWithACancelledEntryStillQueuedLeavesTheLayerIdle) {
    auto dialog = Make(true);
    Fill(*dialog);
    Press(*dialog, Id("Upload_Dump"));
    // Cancelled before the first poll, while entry 1 is still queued.
    Press(*dialog, Id("wxID_CANCEL"));
    // Entry 1 is written, the pause, then entry 2 is queued and the cancel is seen.
    PollWhile([&] { return unit.Written().size() < 1; });
    ASSERT_FALSE(dialog->IsTransferring());
    // The dialog's state and the layer's differ here: the upload is over for the dialog, while
    // entry 2 is still waiting to be written.
    ASSERT_EQ(GetMIDIState(), eMIDISending);
    ASSERT_TRUE(Enabled(*dialog, "wxID_OK"));
    Press(*dialog, wxID_OK);
    // Destroying the dialog has to take entry 2 back. If it did not, the layer would go on to
    // write for a listener that no longer exists.
    dialog.reset();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    // Entry 2 would be written by the first of these polls if it were still queued; the count
    // stays at 1.
    Poll(5);
    EXPECT_EQ(unit.Written().size(), 1u);
}

TEST_F(BulkDumpDialogTest, AFailedWriteEndsTheUploadWithItsMessage) {
    auto dialog = Make(true);
    Fill(*dialog);
    CMessageRecorder recorder;
    Press(*dialog, Id("Upload_Dump"));
    // Four entries are written and the fifth is queued, so the failure set below strikes entry 5.
    PollWhile([&] { return unit.Written().size() < 4; });
    unit.FailNextWrite(pmHostError);
    PollUntilEnd(*dialog);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{kSendError});
    // The failed write is not recorded, and the upload stops there instead of going on to entry 6.
    EXPECT_EQ(unit.Written().size(), 4u);
    EXPECT_FALSE(dialog->IsSending());
    // The upload did not change the bank, so everything a loaded bank allows is available again,
    // another upload included.
    for (const char* on : {"Upload_Dump", "Listen_For_Dump", "Open_Dump", "Save_Dump", "wxID_OK"})
        EXPECT_TRUE(Enabled(*dialog, on)) << on;
    EXPECT_FALSE(Enabled(*dialog, "wxID_CANCEL"));
    EXPECT_FALSE(dialog->GetGauge()->IsShown());
}

TEST_F(BulkDumpDialogTest, ConfirmDiscardGoesOnOnlyWhenNothingIsLost) {
    CTempFolder folder;
    // An ordinary file called "file": a path such as file/bank.blk treats it as a folder, so
    // nothing can be written there.
    WriteFile(folder / "file", Bytes{1});
    struct Case {
        const char* name;
        int answer;
        wxString savePath;  // empty: the save dialog is cancelled; none asked without Yes
        bool proceeds;
        bool modifiedAfter;
        size_t messages;
    };
    // After No the dialog goes on but the bank stays modified; only the successful save clears the
    // flag. The failed save gives two messages, the question and then the error.
    const Case kCases[] = {
        {"Yes, save dialog cancelled", wxYES, "", false, true, 1},
        {"Yes, save fails", wxYES, folder / "file/bank.blk", false, true, 2},
        {"Yes, saved", wxYES, folder / "bank.blk", true, false, 1},
        {"No", wxNO, "", true, true, 1},
        {"Cancel", wxCANCEL, "", false, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto dialog = Make(true);
        Fill(*dialog);
        dialog->GetBank().SetModified(true);
        CMessageRecorder recorder;
        recorder.Answer(c.answer);
        CScriptedChoosers choosers;
        // A path is scripted only for Yes, since the other answers open no save dialog.
        if (c.answer == wxYES) choosers.Choose(c.savePath);
        EXPECT_EQ(dialog->ConfirmDiscard(), c.proceeds);
        EXPECT_EQ(dialog->GetBank().IsModified(), c.modifiedAfter);
        // ASSERT, because the lines below index the recorded messages.
        ASSERT_EQ(recorder.Texts().size(), c.messages);
        EXPECT_EQ(recorder.Texts()[0], "Do you want to save your changes to the dump?");
        // Masking leaves the button flags alone, so the icon or other style bits do not matter;
        // Yes, No and Cancel must all be there.
        EXPECT_EQ(recorder.Messages()[0].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        if (c.messages > 1) {
            EXPECT_EQ(recorder.Texts()[1], "Unable to save file: " + c.savePath.ToStdString() +
                                               "\nCheck the file is not read only.");
        }
    }
    // Nothing is asked of an unmodified bank, nor of an incomplete one, which cannot be saved.
    auto dialog = Make(true);
    // Three states pass without a question: an empty bank, a loaded but unmodified one, and a
    // modified one that is not loaded.
    EXPECT_TRUE(dialog->ConfirmDiscard());
    Fill(*dialog);
    EXPECT_TRUE(dialog->ConfirmDiscard());
    dialog->GetBank().SetModified(true);
    dialog->GetBank().SetLoaded(false);
    EXPECT_TRUE(dialog->ConfirmDiscard());
}

// Outside a transfer Escape presses the close button (Cancel is hidden and disabled), so it asks
// to keep changes like any close; during one it presses Cancel.
TEST_F(BulkDumpDialogTest, EscapeClosesThroughConfirmDiscardOrCancelsTheTransfer) {
    auto dialog = Make(true);
    Fill(*dialog);
    dialog->GetBank().SetModified(true);
    // The dialog has no keyboard focus while it is not shown, so the key is sent to it as a
    // hand-made char-hook event.
    auto escape = [&] {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(dialog.get());
        dialog->ProcessWindowEvent(key);
    };
    {
        CMessageRecorder recorder;
        recorder.Answer(wxCANCEL);
        // A marker value that closing does not use: closing sets 0, so -7 afterwards proves that
        // the dialog stayed open.
        dialog->SetReturnCode(-7);
        escape();
        EXPECT_EQ(recorder.Texts(),
                  std::vector<std::string>{"Do you want to save your changes to the dump?"});
        EXPECT_EQ(dialog->GetReturnCode(), -7);
    }
    {
        CMessageRecorder recorder;
        // With No the changes are given up, so the same key now closes the dialog and the return
        // code becomes 0.
        recorder.Answer(wxNO);
        escape();
        EXPECT_EQ(recorder.Texts().size(), 1u);
        EXPECT_EQ(dialog->GetReturnCode(), 0);
    }
    // No recorder is in place from here on, so the bank is left with nothing to ask about.
    dialog->GetBank().SetModified(false);
    Press(*dialog, Id("Listen_For_Dump"));
    ASSERT_TRUE(dialog->IsTransferring());
    // The same key now means Cancel, and as with the button the transfer ends at the next poll.
    escape();
    PollMIDI();
    EXPECT_FALSE(dialog->IsTransferring());
    // The bank was loaded before; a cancelled reception leaves it not loaded even though no byte
    // arrived.
    EXPECT_FALSE(dialog->GetBank().IsLoaded());
}

TEST_F(BulkDumpDialogTest, ACloseDuringATransferIsRefusedOrStopsIt) {
    auto dialog = Make(true);
    Press(*dialog, Id("Listen_For_Dump"));
    SendTemplates(3);
    // Two of three templates are in, so the close comes in the middle of a running reception.
    PollUntilReceived(*dialog, 2);
    {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        // A close that may be refused is refused: the event is vetoed and the reception goes on
        // untouched.
        close.SetCanVeto(true);
        close.SetEventObject(dialog.get());
        dialog->ProcessWindowEvent(close);
        EXPECT_TRUE(close.GetVeto());
        EXPECT_TRUE(dialog->IsTransferring());
        EXPECT_TRUE(IsListeningForSysEx());
    }
    // Marks the return code, so the 0 checked at the end must come from the second close.
    dialog->SetReturnCode(-7);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    // A close that cannot be refused, as when the application goes down, has to stop the transfer
    // before the dialog ends.
    close.SetCanVeto(false);
    close.SetEventObject(dialog.get());
    dialog->ProcessWindowEvent(close);
    EXPECT_FALSE(dialog->IsTransferring());
    EXPECT_FALSE(IsListeningForSysEx());
    // Nothing may stay registered with the layer, because the dialog is about to be destroyed.
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    EXPECT_EQ(dialog->GetReturnCode(), 0);
}

// The factory bank is read into a bank of its own and uploaded from there.
TEST_F(BulkDumpDialogTest, FactoryUploadLeavesTheUsersBankAndRowsAlone) {
    CTempFolder resources;
    // Built with its own prefix, so its entries can be told from the user's by name as well as by
    // bytes.
    CHarmakTemplateBank factory;
    for (int k = 0; k < kTemplates; ++k) {
        CHarmakTemplate t;
        int pos = 0;
        ASSERT_TRUE(t.ReadSysEx(UnitTemplate("Factory", k), pos));
        factory.SetEntry(t, k);
    }
    ASSERT_TRUE(SaveDumpFile(factory, resources / "FactorySettings.blk", false));
    const Bytes factoryFile = ReadFile(resources / "FactorySettings.blk");
    // Points the resource folder at the temporary one. It has to be in place before the button is
    // pressed and stay for the rest of the test.
    CScopedEnv folder(kResourceFolderVariable, resources.Path());

    auto dialog = Make(true);
    Fill(*dialog, "User");
    dialog->GetBank().SetModified(true);
    // The snapshot, taken after the bank is filled and marked as modified, proves at the end that
    // the upload left it alone.
    const std::vector<Bytes> users = Images(dialog->GetBank());
    Press(*dialog, Id("Upload_Factory_Settings"));
    // ASSERT, because without a running upload the checks of the written bytes below would say
    // nothing.
    ASSERT_TRUE(dialog->IsSending());
    PollUntilEnd(*dialog);

    // Joined together, the messages must equal the file: the same entries, in the same order, with
    // nothing added.
    ASSERT_EQ(Concatenated(Written()), factoryFile);
    ASSERT_EQ(Written().size(), static_cast<size_t>(kTemplates));
    for (int k = 0; k < kTemplates; ++k) {
        EXPECT_EQ(Written()[k][7], 1);
        EXPECT_EQ(Written()[k][12], k);
    }
    EXPECT_EQ(Pauses(), std::vector<int>(kTemplates, 6000));
    // Bytes, modified flag and visible rows are checked separately, since an upload could spoil
    // one and leave the others.
    EXPECT_EQ(Images(dialog->GetBank()), users);
    EXPECT_TRUE(dialog->GetBank().IsModified());
    ASSERT_EQ(dialog->GetList()->GetItemCount(), kTemplates);
    for (int k = 0; k < kTemplates; ++k)
        EXPECT_EQ(Cell(dialog->GetList(), k, 1), ShownName("User", k));
    EXPECT_TRUE(Enabled(*dialog, "Upload_Factory_Settings"));
}

// The bank the build writes: a placeholder of 40 default templates, each addressed to its own
// memory, uploaded by the button as it stands in the file.
TEST_F(BulkDumpDialogTest, TheBuiltFactoryBankIsFortyDefaultTemplatesForTheirOwnMemories) {
    const wxString built = HARMAK_BUILD_RESOURCES;
    const Bytes file = ReadFile(built + "/FactorySettings.blk");
    // The size of one template message. Forty of them make a file of 328320 bytes.
    constexpr size_t kImage = 8208;
    // ASSERT, because the slices below would run past the end of a shorter file.
    ASSERT_EQ(file.size(), kTemplates * kImage);
    for (int k = 0; k < kTemplates; ++k) {
        SCOPED_TRACE(k);
        // Entry k starts at k times 8208: entry 1 covers bytes 8208 to 16415.
        const Bytes image(file.begin() + k * kImage, file.begin() + (k + 1) * kImage);
        EXPECT_EQ(image.front(), 0xF0);
        EXPECT_EQ(image.back(), 0xF7);
        EXPECT_EQ(image[7], 1);
        EXPECT_EQ(image[12], k);
        CHarmakTemplate fresh;
        // The location alone gives the slot in byte 12; SetUseLocation addresses the message to
        // that memory, which byte 7 shows as 1.
        fresh.SetLocation(k);
        fresh.SetUseLocation(true);
        EXPECT_EQ(image, Of(fresh.WriteSysEx()));
    }

    CScopedEnv folder(kResourceFolderVariable, built);
    auto dialog = Make(true);
    Press(*dialog, Id("Upload_Factory_Settings"));
    ASSERT_TRUE(dialog->IsSending());
    PollUntilEnd(*dialog);
    EXPECT_EQ(Concatenated(Written()), file);
    // The dialog's own bank was never filled here, and uploading the factory bank must not make it
    // count as loaded.
    EXPECT_FALSE(dialog->GetBank().IsLoaded());
}

TEST_F(BulkDumpDialogTest, AMissingFactoryBankIsSaidAndTheButtonComesBack) {
    CTempFolder resources;
    // The folder is empty, so the file is missing where the dialog looks for it.
    CScopedEnv folder(kResourceFolderVariable, resources.Path());
    auto dialog = Make(true);
    CMessageRecorder recorder;
    Press(*dialog, Id("Upload_Factory_Settings"));
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Unable to read the factory settings"});
    EXPECT_FALSE(dialog->IsTransferring());
    EXPECT_TRUE(Enabled(*dialog, "Upload_Factory_Settings"));
    // Had anything been queued before the failure, these polls would write it.
    Poll(3);
    EXPECT_TRUE(unit.Written().empty());
    EXPECT_FALSE(dialog->GetBank().IsLoaded());
}

TEST_F(BulkDumpDialogTest, SaveThenOpenGivesTheSameEntriesByteForByte) {
    CTempFolder folder;
    auto saved = Make(true);
    Fill(*saved, "Saved");
    // Set so that the cleared flag after the save is the save's doing and not left over from Fill.
    saved->GetBank().SetModified(true);
    const std::vector<Bytes> images = Images(saved->GetBank());
    CScriptedChoosers choosers;
    // The name's last extension is not ".blk", so ".blk" is appended.
    choosers.Choose(folder / "bank.blk.old");
    Press(*saved, Id("Save_Dump"));
    ASSERT_EQ(choosers.ShownDialogs().size(), 1u);
    EXPECT_EQ(choosers.ShownDialogs()[0].wildcardOrMessage, "Bulk Dumps(*.blk)|*.blk");
    EXPECT_TRUE(choosers.ShownDialogs()[0].save);
    EXPECT_FALSE(wxFileExists(folder / "bank.blk.old"));
    EXPECT_EQ(ReadFile(folder / "bank.blk.old.blk"), Concatenated(images));
    EXPECT_FALSE(saved->GetBank().IsModified());

    auto opened = Make(true);
    // Opening uses the path as it is chosen, so the full name with the appended extension is
    // given.
    choosers.Choose(folder / "bank.blk.old.blk");
    Press(*opened, Id("Open_Dump"));
    // Equal bytes cover names, contents and slot addresses after the way through the file.
    EXPECT_EQ(Images(opened->GetBank()), images);
    EXPECT_TRUE(opened->GetBank().IsLoaded());
    EXPECT_FALSE(opened->GetBank().IsModified());
    ASSERT_EQ(opened->GetList()->GetItemCount(), kTemplates);
    // The last row shows that the list was rebuilt from the file up to its end.
    EXPECT_EQ(Cell(opened->GetList(), 39, 1), ShownName("Saved", 39));
    EXPECT_TRUE(Enabled(*opened, "Save_All"));

    // The librarian's files are .syx.
    auto patches = Make(false);
    Fill(*patches);
    // No extension is typed, so the one of this mode is added: "patches" becomes "patches.syx".
    choosers.Choose(folder / "patches");
    Press(*patches, Id("Save_Dump"));
    EXPECT_EQ(choosers.ShownDialogs().back().wildcardOrMessage, "SysEx Dump (*.syx)|*.syx");
    EXPECT_EQ(ReadFile(folder / "patches.syx"), Concatenated(Images(patches->GetBank())));
}

TEST_F(BulkDumpDialogTest, AFailedOpenRefreshesTheList) {
    CTempFolder folder;
    // Twenty templates and half of the next: the read fails after replacing twenty entries.
    Bytes file;
    for (int k = 0; k < 20; ++k) {
        const Bytes image = UnitTemplate("File", k);
        file.insert(file.end(), image.begin(), image.end());
    }
    const Bytes next = UnitTemplate("File", 20);
    // Adds 4000 of 8208 bytes, so the file is 20 x 8208 + 4000 = 168160 bytes long and stops
    // inside entry 20.
    file.insert(file.end(), next.begin(), next.begin() + 4000);
    WriteFile(folder / "short.blk", file);

    auto dialog = Make(true);
    // The bank is complete beforehand, so the test shows that a failed read takes the loaded state
    // away.
    Fill(*dialog);
    CScriptedChoosers choosers;
    choosers.Choose(folder / "short.blk");
    CMessageRecorder recorder;
    Press(*dialog, Id("Open_Dump"));
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Unable to load dump from file: " +
                                                         (folder / "short.blk").ToStdString()});
    EXPECT_FALSE(dialog->GetBank().IsLoaded());
    // Twenty entries are the file's now: the bank is no longer what it was.
    EXPECT_TRUE(dialog->GetBank().IsModified());
    // Entries 20 to 39 are still the old ones; rows of such a mixture are not shown.
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
    for (const char* off : {"Save_Dump", "Upload_Dump", "Save_All"})
        EXPECT_FALSE(Enabled(*dialog, off)) << off;
}

TEST_F(BulkDumpDialogTest, SaveAllWritesEveryEntryAsItsOwnFileAndGoesOnAfterAFailure) {
    CTempFolder folder;
    auto dialog = Make(false);
    Fill(*dialog);
    // A folder where entry 5's file would go: that one file cannot be written.
    ASSERT_EQ(::mkdir((folder / "05 - Patch 5.syx").fn_str(), 0700), 0);
    CScriptedChoosers choosers;
    // The chooser returns a folder here, and the names of the files inside it are made by the
    // dialog.
    choosers.Choose(folder.Path());
    CMessageRecorder recorder;
    Press(*dialog, Id("Save_All"));
    ASSERT_EQ(choosers.ShownDialogs().size(), 1u);
    EXPECT_EQ(choosers.ShownDialogs()[0].wildcardOrMessage,
              "Select a location to extract the contents of the patch bank to:");
    // A single message for a hundred entries: the failure is reported, and entries 6 to 99 are
    // written all the same.
    EXPECT_EQ(
        recorder.Texts(),
        std::vector<std::string>{"Unable to save \"" + (folder / "05 - Patch 5.syx").ToStdString() +
                                 "\" - Check the file is not read only."});
    for (int k = 0; k < kPatches; ++k) {
        SCOPED_TRACE(k);
        // The index is padded to two digits and the name is not: entry 7 is "07 - Patch 7.syx".
        const wxString path = folder / wxString::Format("%2.2d - Patch %d.syx", k, k);
        // This path is the folder made above, so there is no file to read.
        if (k == 5) continue;
        const Bytes bytes = ReadFile(path);
        ASSERT_EQ(bytes.size(), 270u);
        // Addressed to the unit's current patch, not to a memory slot.
        EXPECT_EQ(bytes[7], 0);
        // The slot number stays in the message even though byte 7 no longer addresses a memory
        // slot.
        EXPECT_EQ(bytes[12], k);
    }
    // The entries are addressed to their slots again, the failed one too.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(5)->WriteSysEx())[7], 1);
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(6)->WriteSysEx())[7], 1);
}

TEST_F(BulkDumpDialogTest, SaveAllNamesEndInSyx) {
    CTempFolder folder;
    auto dialog = Make(false);
    Fill(*dialog);
    // A name with ".syx" in its middle still gets it at its end.
    dialog->GetBank().GetEntry(0)->SetName("a.syx b");
    dialog->GetBank().GetEntry(0)->SetFileName("");
    CScriptedChoosers choosers;
    choosers.Choose(folder.Path());
    Press(*dialog, Id("Save_All"));
    EXPECT_TRUE(wxFileExists(folder / "00 - a.syx b.syx"));
    EXPECT_FALSE(wxFileExists(folder / "00 - a.syx b"));
    // One chooser for the folder serves all files; the dialog does not ask for each name.
    EXPECT_EQ(choosers.ShownDialogs().size(), 1u);

    auto templates = Make(true);
    Fill(*templates);
    // The folder is created on the next line, before the press that makes the dialog use it.
    choosers.Choose(folder / "bulk");
    ASSERT_EQ(::mkdir((folder / "bulk").fn_str(), 0700), 0);
    Press(*templates, Id("Save_All"));
    EXPECT_EQ(choosers.ShownDialogs().back().wildcardOrMessage,
              "Select a location to extract the contents of the bulk dump to:");
    // The name is the padded index followed by the name as the list shows it, with the maker's
    // name in front.
    EXPECT_EQ(ReadFile(folder / "bulk/39 - Unknown - Old 39.syx").size(), 8208u);
}

TEST_F(BulkDumpDialogTest, MovingAnEntrySwapsTheNamesAndTheSelectionFollows) {
    auto dialog = Make(true);
    Fill(*dialog);
    wxListCtrl* list = dialog->GetList();
    // The first argument is the row; the last is the mask naming the state bits to change. Row 1
    // is the second row.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_EQ(dialog->GetSelection(), 1);
    EXPECT_TRUE(Enabled(*dialog, "Move_Item_Up"));
    Press(*dialog, Id("Move_Item_Up"));
    // The index column belongs to the rows and stays as it was; the names below it have changed
    // places.
    EXPECT_EQ(Cell(list, 0, 0), "1");
    EXPECT_EQ(Cell(list, 1, 0), "2");
    EXPECT_EQ(Cell(list, 0, 1), ShownName("Old", 1));
    EXPECT_EQ(Cell(list, 1, 1), ShownName("Old", 0));
    EXPECT_EQ(dialog->GetSelection(), 0);
    // The list's own selection must agree with the dialog's, or the next move would act on another
    // row than the one highlighted.
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    // Each entry is addressed to its new slot.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(0)->WriteSysEx())[12], 0);
    // The swap has to address both entries anew. If they kept their old slots, an upload would put
    // them back in the former order.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(1)->WriteSysEx())[12], 1);
    EXPECT_TRUE(dialog->GetBank().IsModified());

    struct Case {
        const char* name;
        int row;
        bool up;
        bool down;
    };
    // A row can move up unless it is the first and down unless it is the last.
    const Case kCases[] = {
        {"first row", 0, false, true},
        {"a middle row", 20, true, true},
        {"last row", 39, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        list->SetItemState(c.row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(Enabled(*dialog, "Move_Item_Up"), c.up);
        EXPECT_EQ(Enabled(*dialog, "Move_Item_Down"), c.down);
    }
    // The loop left row 39 selected. Up takes it to 38 and Down takes it back, so "Old 39" is in
    // the last row again.
    Press(*dialog, Id("Move_Item_Up"));
    EXPECT_EQ(dialog->GetSelection(), 38);
    Press(*dialog, Id("Move_Item_Down"));
    EXPECT_EQ(dialog->GetSelection(), 39);
    EXPECT_EQ(Cell(list, 39, 1), ShownName("Old", 39));
    // A value of 0 under the selected mask clears the selection, and without one neither move
    // button may work.
    list->SetItemState(39, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(dialog->GetSelection(), -1);
    EXPECT_FALSE(Enabled(*dialog, "Move_Item_Up"));
    EXPECT_FALSE(Enabled(*dialog, "Move_Item_Down"));
}

TEST_F(BulkDumpDialogTest, TheContextMenuOffersWhatItsModeCanDo) {
    struct Case {
        const char* name;
        bool templateMode;
        std::vector<wxString> items;
    };
    const Case kCases[] = {
        {"bulk dump", true, {"&Save as...", "&Replace with...", "", "&Clear"}},
        {"patch librarian", false, {"&Save as...", "&Replace with...", "", "&Rename..."}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto dialog = Make(c.templateMode);
        // The menu is built without being shown, so its items can be read without a popup.
        std::unique_ptr<wxMenu> menu = dialog->BuildContextMenu();
        std::vector<wxString> items;
        // A separator is stored as an empty string, which is how the table above writes it.
        for (wxMenuItem* item : menu->GetMenuItems())
            items.push_back(item->IsSeparator() ? wxString() : item->GetItemLabel());
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 0);
        EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 1);
        // Position 2 is the separator, so the last item is at 3. Its id depends on the mode: 2 for
        // Clear, 3 for Rename.
        EXPECT_EQ(menu->FindItemByPosition(3)->GetId(), c.templateMode ? 2 : 3);
    }
}

// A right click selects the row and shows the menu; Clear gives the row a default entry.
TEST_F(BulkDumpDialogTest, ARightClickedRowIsClearedFromItsMenu) {
    auto dialog = Make(true);
    Fill(*dialog);
    std::vector<wxString> shown;
    // Stands in for the popup, which would wait for the user: it notes the items and picks Clear
    // by sending the window the command that a chosen item would send.
    dialog->SetContextMenuRunner([&](wxWindow& window, wxMenu& menu) {
        // The menu counts as modal while it is open, so code that asks for the modal depth sees it
        // as it would a dialog.
        EXPECT_GT(wxGetApp().GetModalDepth(), 0);
        for (wxMenuItem* item : menu.GetMenuItems()) shown.push_back(item->GetItemLabel());
        wxCommandEvent choice(wxEVT_MENU, kClearEntryId);
        window.ProcessWindowEvent(choice);
    });
    // The event is made by hand for row 3 and sent through the list, as the control itself would
    // report a right click.
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, dialog->GetList()->GetId());
    click.m_itemIndex = 3;
    click.SetEventObject(dialog->GetList());
    dialog->GetList()->ProcessWindowEvent(click);
    // Three commands and the separator.
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(dialog->GetSelection(), 3);
    // The expected entry is a default template addressed to the cleared row's slot, so Clear must
    // renew the address as well as the contents.
    CHarmakTemplate fresh;
    fresh.SetLocation(3);
    fresh.SetUseLocation(true);
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(3)->WriteSysEx()), Of(fresh.WriteSysEx()));
    EXPECT_EQ(Cell(dialog->GetList(), 3, 1), fresh.GetName());
    // The neighbouring row shows that nothing but the clicked entry was replaced.
    EXPECT_EQ(Cell(dialog->GetList(), 4, 1), ShownName("Old", 4));
    EXPECT_TRUE(dialog->GetBank().IsModified());
}

// The text above the list offers Ctrl+click: on GTK it opens the same menu as a right click, on
// the row under the pointer; a plain click only selects.
TEST_F(BulkDumpDialogTest, ACtrlClickOnARowOpensItsMenu) {
    auto dialog = Make(true);
    Fill(*dialog);
    // Unlike most tests here, this one needs the dialog on screen, because the rows must have real
    // positions to be clicked.
    dialog->Show();
    PumpUntil([&] { return dialog->GetList()->GetItemCount() == 40; });
    wxListCtrl* list = dialog->GetList();
    int menus = 0;
    dialog->SetContextMenuRunner([&](wxWindow&, wxMenu& menu) {
        // Counts the menus and returns without choosing, so the clicks leave the entries alone.
        ++menus;
        EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    });
    ASSERT_FALSE(list->GetChildren().empty());
    // The rows are drawn by a child window of the list, and that child is what receives the mouse.
    wxWindow* rows = list->GetChildren().front();
    for (const long row : {0L, 3L}) {
        SCOPED_TRACE(row);
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        // The row's rectangle is in the list's coordinates, while the event needs the child's.
        // Going through screen coordinates takes out the child's offset; without that the click
        // would land too low by the height of the header.
        const wxPoint at = rows->ScreenToClient(
            list->ClientToScreen(wxPoint(rect.x + 10, rect.y + rect.height / 2)));
        // The count is compared with its value before the click, so each row must open exactly one
        // menu.
        const int before = menus;
        SendMouse(*rows, wxEVT_LEFT_DOWN, at, wxMOD_CONTROL);
        EXPECT_EQ(menus, before + 1);
        EXPECT_EQ(dialog->GetSelection(), row);
    }
    // Without Ctrl, no menu.
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(5, rect));
    SendMouse(*rows, wxEVT_LEFT_DOWN,
              rows->ScreenToClient(list->ClientToScreen(rect.GetPosition() + wxPoint(10, 3))));
    // The two Ctrl+clicks above make 2; the plain click adds none.
    EXPECT_EQ(menus, 2);
}

TEST_F(BulkDumpDialogTest, RenamingAPatchTakesSixteenCharactersAtMost) {
    auto dialog = Make(false);
    Fill(*dialog);
    // The rename command acts on the selected row, so row 17 is selected before it is sent.
    dialog->GetList()->SetItemState(17, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    struct Case {
        const char* name;
        bool ok;
        wxString typed;
        wxString expected;
    };
    // Cancel comes first and changes nothing, so the second case still starts from "Patch 17".
    // "Seventeen chars!!" has 17 characters, and the last one is cut.
    const Case kCases[] = {
        {"Cancel", false, "Dropped", "Patch 17"},
        {"OK with 17 characters", true, "Seventeen chars!!", "Seventeen chars!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the flag shows whether this rename changed the bank.
        dialog->GetBank().SetModified(false);
        wxString label;
        wxString field;
        int id = 0;
        wxString title;
        // Must exist before the command is sent: ProcessWindowEvent does not return until the
        // rename dialog closes, and the driver acts inside that time. What it reads is kept in the
        // variables above and checked afterwards.
        CModalDriver<CBulkEntryRenameDialog> driver([&](CBulkEntryRenameDialog& rename) {
            label = FindXRCControl<wxStaticText>(&rename, "ID_TEXT")->GetLabel();
            id = rename.GetId();
            title = rename.GetTitle();
            field = rename.GetNameField()->GetValue();
            Type(rename, rename.GetNameField()->GetId(), c.typed);
            Press(rename, c.ok ? wxID_OK : wxID_CANCEL);
        });
        wxCommandEvent choice(wxEVT_MENU, kRenameEntryId);
        dialog->ProcessWindowEvent(choice);
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(label, "Patch name:");
        EXPECT_EQ(id, 10099);
        EXPECT_EQ(title, "Rename");
        // Trailing blanks are stripped here and below, so padding after the name does not affect
        // the comparison.
        EXPECT_EQ(field.Strip(wxString::trailing), "Patch 17");
        EXPECT_EQ(dialog->GetBank().GetEntry(17)->GetName().Strip(wxString::trailing), c.expected);
        EXPECT_EQ(Cell(dialog->GetList(), 17, 1).Strip(wxString::trailing), c.expected);
        EXPECT_EQ(dialog->GetBank().IsModified(), c.ok);
    }
    // The new name is the entry's file name too.
    EXPECT_EQ(dialog->GetBank().GetEntry(17)->GetDefaultFileName(), "Seventeen chars_.syx");
}

TEST_F(BulkDumpDialogTest, ASingleEntryIsSavedForTheEditBufferAndReplacedFromAFile) {
    CTempFolder folder;
    WriteFile(folder / "file", Bytes{1});
    WriteFile(folder / "other.syx", UnitTemplate("Other", 9));
    WriteFile(folder / "patch.syx", UnitPatch(3));
    auto dialog = Make(true);
    Fill(*dialog);
    dialog->GetList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Sends the command of a menu item straight to the dialog, which applies it to the selected
    // row 2.
    auto choose = [&](int id) {
        wxCommandEvent choice(wxEVT_MENU, id);
        dialog->ProcessWindowEvent(choice);
    };
    CScriptedChoosers choosers;
    CMessageRecorder recorder;

    choosers.Choose(folder / "entry.syx");
    choose(kSaveEntryAsId);
    EXPECT_EQ(choosers.ShownDialogs().back().proposed, "Unknown - Old 02.syx");
    EXPECT_EQ(choosers.ShownDialogs().back().wildcardOrMessage, "SysEx Dump (*.syx)|*.syx");
    Bytes saved = ReadFile(folder / "entry.syx");
    ASSERT_EQ(saved.size(), 8208u);
    // The file's message is not addressed to a memory slot, so sending it does not overwrite one.
    EXPECT_EQ(saved[7], 0);
    // The entry in the bank keeps its slot address; a later upload depends on it.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(2)->WriteSysEx())[7], 1);
    // "file" is an ordinary file, so the save below it fails.
    choosers.Choose(folder / "file/entry.syx");
    choose(kSaveEntryAsId);
    EXPECT_EQ(recorder.Texts().back(), "Unable to save \"" +
                                           (folder / "file/entry.syx").ToStdString() +
                                           "\" - Check the file is not read only.");
    // The address is back after a failed save too, not just after a good one.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(2)->WriteSysEx())[7], 1);

    struct Case {
        const char* name;
        wxString path;
        std::string message;  // empty: replaced
        wxString rowName;
    };
    // The failing cases come first, so the row still shows the old entry after each; the last case
    // replaces it.
    const Case kCases[] = {
        {"missing", folder / "none.syx",
         "Unable to load \"" + (folder / "none.syx").ToStdString() +
             "\" - The file may have been moved or deleted.",
         ShownName("Old", 2)},
        {"a patch", folder / "patch.syx",
         "The file \"" + (folder / "patch.syx").ToStdString() + "\" is not a valid template file.",
         ShownName("Old", 2)},
        {"a template", folder / "other.syx", "", ShownName("Other", 9)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The recorder goes on collecting over all cases, so a successful replacement is
        // recognised by an unchanged count.
        const size_t before = recorder.Texts().size();
        choosers.Choose(c.path);
        choose(kReplaceEntryId);
        if (c.message.empty())
            EXPECT_EQ(recorder.Texts().size(), before);
        else
            EXPECT_EQ(recorder.Texts().back(), c.message);
        EXPECT_EQ(Cell(dialog->GetList(), 2, 1), c.rowName);
    }
    // The replacement is addressed to the row's slot.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(2)->WriteSysEx())[12], 2);
    // The replaced row also has the focus, so keyboard input goes on from there.
    EXPECT_TRUE(dialog->GetList()->GetItemState(2, wxLIST_STATE_FOCUSED) & wxLIST_STATE_FOCUSED);
}

// Drops go to the window the target is installed on: the list control, or the part of it that
// shows the rows.
class DropTest : public BulkDumpDialogTest {
protected:
    // Finds the window that carries the drop target and gives its position inside the list through
    // offset, which the caller needs to convert a row's position.
    wxDropTarget* TargetOf(wxListCtrl* list, wxPoint* offset) {
        // The generic list control keeps its rows in a child window, and gives it the target.
        for (wxWindow* child : list->GetChildren()) {
            // The first child with a target wins, and its position becomes the offset.
            if (child->GetDropTarget()) {
                *offset = child->GetPosition();
                return child->GetDropTarget();
            }
        }
        *offset = wxPoint(0, 0);
        // With the target on the list itself no conversion is needed, hence the zero offset.
        return list->GetDropTarget();
    }

    // Drops the files on the middle of the row (-1: below every row).
    bool Drop(CBulkDumpDialog& dialog, int row, const std::vector<wxString>& files) {
        wxListCtrl* list = dialog.GetList();
        wxPoint offset;
        auto* target = dynamic_cast<CEntryFileDropTarget*>(TargetOf(list, &offset));
        EXPECT_NE(target, nullptr);
        // The function returns a value, so ASSERT cannot be used; a missing target is recorded
        // above and ends the drop here.
        if (!target) return false;
        // Far enough down to lie below the rows; kept as it is for a negative row.
        wxPoint point(5, 2000);
        if (row >= 0) {
            // A row such as 38 may be scrolled out of sight. It is brought into view first, and
            // the events are processed before its position is read.
            list->EnsureVisible(row);
            ProcessEvents(20);
            wxRect rect;
            EXPECT_TRUE(list->GetItemRect(row, rect));
            // Five pixels in and half a row down. The rectangle is in the list's coordinates, so
            // the offset is taken off to get those of the window with the target.
            point = rect.GetPosition() + wxPoint(5, rect.height / 2) - offset;
        }
        wxArrayString names;
        for (const wxString& f : files) names.push_back(f);
        // The target is called directly, as the toolkit would at the end of a drag.
        const bool accepted = target->OnDropFiles(point.x, point.y, names);
        // Lets events queued by the drop run before the caller looks at the rows.
        ProcessEvents(20);
        return accepted;
    }
};

TEST_F(DropTest, ThreeFilesOnTheSecondToLastRowReplaceTheLastTwo) {
    CTempFolder folder;
    for (int k = 0; k < 3; ++k)
        WriteFile(folder / wxString::Format("d%d.syx", k), UnitTemplate("Dropped", k));
    auto dialog = Make(true);
    Fill(*dialog);
    // The files go to consecutive rows: d0 to row 38, d1 to row 39. There is no row 40, so d2 is
    // left out and the drop still counts as accepted.
    ASSERT_TRUE(Drop(*dialog, 38, {folder / "d0.syx", folder / "d1.syx", folder / "d2.syx"}));
    EXPECT_EQ(Cell(dialog->GetList(), 37, 1), ShownName("Old", 37));
    EXPECT_EQ(Cell(dialog->GetList(), 38, 1), ShownName("Dropped", 0));
    EXPECT_EQ(Cell(dialog->GetList(), 39, 1), ShownName("Dropped", 1));
    EXPECT_EQ(dialog->GetBank().GetEntryConst(38)->GetName(), ShownName("Dropped", 0));
    // The file addressed d1 to slot 1; in the bank it must be addressed to the row it landed on.
    EXPECT_EQ(Of(dialog->GetBank().GetEntry(39)->WriteSysEx())[12], 39);

    // Below every row the files start at row 0.
    ASSERT_TRUE(Drop(*dialog, -1, {folder / "d2.syx"}));
    // The same bank is used again, so row 0 changes from its old entry to d2.
    EXPECT_EQ(Cell(dialog->GetList(), 0, 1), ShownName("Dropped", 2));
}

TEST_F(DropTest, WhatIsNoSyxFileOrComesAtTheWrongTimeIsRefused) {
    CTempFolder folder;
    WriteFile(folder / "d.syx", UnitTemplate("Dropped", 0));
    // The two names differ only in case, so the file system has to keep them apart.
    WriteFile(folder / "D.SYX", UnitTemplate("Dropped", 1));
    ASSERT_EQ(::mkdir((folder / "folder.syx").fn_str(), 0700), 0);
    auto dialog = Make(true);
    CAssertCapture asserts;
    // An unloaded bank has no rows to drop on.
    EXPECT_FALSE(Drop(*dialog, -1, {folder / "d.syx"}));
    EXPECT_FALSE(dialog->GetBank().IsModified());
    Fill(*dialog);
    // One snapshot for all refusals below; a single replaced entry would show in the comparison at
    // the end.
    const std::vector<Bytes> before = Images(dialog->GetBank());
    struct Case {
        const char* name;
        std::vector<wxString> files;
    };
    // A drop is taken or refused as a whole: one bad file among good ones must leave even the good
    // one out. The folder has the right extension and is refused for being a folder.
    const Case kCases[] = {
        {"a folder", {folder / "folder.syx"}},
        {"upper-case extension", {folder / "D.SYX"}},
        {"one bad among good ones", {folder / "d.syx", folder / "D.SYX"}},
        {"nothing", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Drop(*dialog, 3, c.files));
    }
    // A drop during a reception would mix with the incoming entries, so it is refused while the
    // transfer runs.
    Press(*dialog, Id("Listen_For_Dump"));
    EXPECT_FALSE(Drop(*dialog, 3, {folder / "d.syx"}));
    Press(*dialog, Id("wxID_CANCEL"));
    // The poll in which the dialog sees the cancel.
    PollMIDI();
    // The cancelled reception brought no bytes, so the entries must still be those of the
    // snapshot.
    EXPECT_EQ(Images(dialog->GetBank()), before);
    EXPECT_TRUE(CAssertCapture::Messages().empty());
}

TEST_F(DropTest, AFifoNamedLikeAnEntryIsRefusedAtOnce) {
    CTempFolder folder;
    // Opening a FIFO to read waits until somebody opens it to write, so code that treats it as a
    // plain file would hang.
    odd_files::MakeFifo(folder / "x.syx");
    auto dialog = Make(true);
    Fill(*dialog);
    wxPoint offset;
    auto* target = dynamic_cast<CEntryFileDropTarget*>(TargetOf(dialog->GetList(), &offset));
    ASSERT_NE(target, nullptr);
    wxArrayString names;
    names.push_back(folder / "x.syx");
    // The target has to find out what the path is without opening it for reading; the refusal must
    // also come without delay.
    EXPECT_FALSE(odd_files::ReturnsAtOnce(folder / "x.syx",
                                          [&] { return target->OnDropFiles(5, 5, names); }));
    // Reached some other way, the entry's bounded read refuses it as well.
    CMessageRecorder recorder;
    EXPECT_FALSE(odd_files::ReturnsAtOnce(folder / "x.syx", [&] {
        // The same path is given to the reading code directly, without the check made by the drop
        // target.
        CSysExStream message;
        return message.ReadFromFile(folder / "x.syx", 0);
    }));
    // The dialog's own way to the reader: one message, and row 0 keeps its entry.
    dialog->ReplaceEntryFromFile(folder / "x.syx", 0);
    EXPECT_EQ(recorder.Texts().size(), 1u);
    EXPECT_EQ(Cell(dialog->GetList(), 0, 1), ShownName("Old", 0));
}

// One modal round trip, as the Device menu runs it: the buttons work inside the dialog's loop,
// and closing a received (modified) bank asks first.
TEST_F(BulkDumpDialogTest, AModalRunReceivesADumpAndClosesThroughTheQuestion) {
    auto dialog = CreateBulkDumpDialog(nullptr, true);
    ASSERT_TRUE(dialog);
    int rows = 0;
    CMessageRecorder recorder;
    // No gives up the received bank, so the dialog closes without a save dialog.
    recorder.Answer(wxNO);
    // ShowModal blocks until the dialog closes, so the driver is set up first and does its work
    // from inside the modal loop.
    CModalDriver<CBulkDumpDialog> driver([&](CBulkDumpDialog& shown) {
        Press(shown, Id("Listen_For_Dump"));
        SendTemplates(kTemplates);
        PollWhile([&] { return shown.IsTransferring(); });
        rows = shown.GetList()->GetItemCount();
        // The received bank is modified, so this press leads to the question and, after No, ends
        // the loop.
        Press(shown, wxID_OK);
    });
    int result;
    {
        // The scope covers ShowModal and ends with the block, so the application counts as modal
        // exactly as long as the dialog runs.
        IEditorApp::CModalScope modal(wxGetApp());
        result = dialog->ShowModal();
    }
    EXPECT_TRUE(driver.Acted());
    // Closing gives 0, the same code as in the tests that do not show the dialog.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rows, kTemplates);
    EXPECT_EQ(recorder.Texts(),
              std::vector<std::string>{"Do you want to save your changes to the dump?"});
}

TEST_F(BulkDumpDialogTest, TheRenameDialogOnScreen) {
    CHarmakPatch patch;
    patch.SetName("Warm Pad");
    CBulkEntryRenameDialog rename(nullptr, &patch);
    rename.Move(0, 0);
    CModalDriver<CBulkEntryRenameDialog> driver([&](CBulkEntryRenameDialog& shown) {
        // Time for the window to be laid out and painted before the picture is taken and the
        // positions are read.
        ProcessEvents(100);
        EXPECT_NE(SaveScreenArtefact("midi_ui", "bulk-entry-rename", shown.GetScreenRect()), "");
        // Made from a size alone, the rectangle starts at 0,0, which is the origin the children's
        // rectangles use too.
        const wxRect client(shown.GetClientSize());
        const wxRect label = FindXRCControl<wxStaticText>(&shown, "ID_TEXT")->GetRect();
        const wxRect field = shown.GetNameField()->GetRect();
        const wxRect ok = ButtonOf(shown, "wxID_OK")->GetRect();
        const wxRect cancel = ButtonOf(shown, "wxID_CANCEL")->GetRect();
        // Every part must lie inside the client area. The three checks below then go from top to
        // bottom and left to right for overlaps between neighbours.
        for (const wxRect& part : {label, field, ok, cancel}) EXPECT_TRUE(client.Contains(part));
        EXPECT_FALSE(label.Intersects(field));
        EXPECT_FALSE(field.Intersects(ok));
        EXPECT_FALSE(ok.Intersects(cancel));
        // The whole label shows: its text is not cut.
        EXPECT_GE(
            label.width,
            shown.GetTextExtent(FindXRCControl<wxStaticText>(&shown, "ID_TEXT")->GetLabel()).x);
        Press(shown, wxID_CANCEL);
    });
    IEditorApp::CModalScope modal(GetEditorApp());
    // Cancel returns -1, and the patch given to the dialog keeps its name.
    EXPECT_EQ(rename.ShowModal(), -1);
    EXPECT_EQ(patch.GetName(), "Warm Pad");
}

TEST_F(BulkDumpDialogTest, FortyRowsOnScreen) {
    auto dialog = Make(true);
    // The dump is received before the dialog is shown, so the picture has all 40 rows.
    Press(*dialog, Id("Listen_For_Dump"));
    SendTemplates(kTemplates);
    PollUntilEnd(*dialog);
    dialog->Move(0, 0);
    dialog->Show();
    ProcessEvents(200);
    EXPECT_NE(SaveScreenArtefact("midi_ui", "bulk-dump-40-rows", dialog->GetScreenRect()), "");
    // Each part of the layout inside the dialog, none over another.
    const wxRect list = dialog->GetList()->GetRect();
    const wxRect close = ButtonOf(*dialog, "wxID_OK")->GetRect();
    const wxRect saveAll = ButtonOf(*dialog, "Save_All")->GetRect();
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(list));
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(close));
    EXPECT_FALSE(list.Intersects(saveAll));
    EXPECT_FALSE(list.Intersects(close));

    // During a transfer the progress row shows under the list.
    dialog->GetBank().SetModified(false);
    // The progress row is hidden outside a transfer, so an upload is started to have it laid out.
    Press(*dialog, Id("Upload_Dump"));
    ProcessEvents(200);
    EXPECT_NE(SaveScreenArtefact("midi_ui", "bulk-dump-uploading", dialog->GetScreenRect()), "");
    const wxRect gauge = dialog->GetGauge()->GetRect();
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(gauge));
    // The list's rectangle was read before the upload: the gauge has to lie below where the list
    // ended then.
    EXPECT_GT(gauge.y, list.GetBottom());
    Press(*dialog, Id("wxID_CANCEL"));
    PollUntilEnd(*dialog);
    // Writes the entry left queued by the cancel, so the layer has finished with the dialog before
    // it is hidden and destroyed.
    Poll(2);
    dialog->Hide();
}

}  // namespace
