// The OS update dialogs against the simulated unit. A real OS update is never run: only the
// simulated unit receives these messages.

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "BankFixtures.h"
#include "DialogInput.h"
#include "MidiDialogTestSupport.h"
#include "ModalDriver.h"
#include "OddFiles.h"
#include "RecordingListener.h"
#include "TempFolder.h"
#include "UIActions.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "midi/ui/UpdateOSDialog.h"
#include "shell/Preferences.h"
#include "templates/model/OSUpdateImage.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using midi_ui_test::ButtonOf;
using midi_ui_test::CScriptedChoosers;
using midi_ui_test::Id;
using midi_ui_test::MidiDialogTest;
using OSBytes = std::vector<unsigned char>;

// Starts with a space because the tests put the quoted path in front of it, as in: The file
// "x.syx" is not a valid operating system.
const char* const kNotValid = " is not a valid operating system.";
// Compared as a whole, line breaks included, so a change of wording in the dialog has to be made
// here too.
const char* const kCompleted =
    "OS update completed!\n\nPlease click \"Done\" and exit the program before switching the "
    "hardware back on.";
const char* const kUnknownVersionQuestion =
    "You have not established the current OS version on your unit,\nand it may be a later "
    "version than the one you are about to upload.\n\nDo you wish to upload the selected OS "
    "anyway?";
const char* const kOlderQuestion =
    "The version of the operating system you are about to upload is older than the one "
    "currently installed on the unit.\n\nDo you still want to upload it?";

// Two-byte versions: major and minor packed in the first byte (5 and 3 bits), the build in the
// second.
struct SVersionBytes {
    unsigned char b0, b1;
};
// The first byte is 2 * 8 + 3 = 19 and the second 1, which the dialog shows as "2.3.01". The one
// below packs to 18 and 5 and so counts as older: the major and minor decide before the build
// does.
constexpr SVersionBytes kV2_3_01{(2 << 3) | 3, 1};
constexpr SVersionBytes kV2_2_05{(2 << 3) | 2, 5};

// An OS file of `count` messages of 16 bytes: F0, the maker's id (or another's), three bytes,
// the role in byte 7 (7F first, 7E middle, 7D last), a byte, the version in bytes 9 and 10, the
// message's number, two bytes and F7.
std::vector<OSBytes> OSMessages(int count, SVersionBytes version, bool makersId = true,
                                unsigned char seed = 0) {
    std::vector<OSBytes> messages;
    for (int k = 0; k < count; ++k) {
        // The first message wins over the last: with a count of 1 the only message gets 7F and no
        // 7D ever follows, which makes the incomplete "one message" file.
        const unsigned char role = k == 0 ? 0x7F : k + 1 == count ? 0x7D : 0x7E;
        // Another maker's id: 00 20 29.
        const unsigned char id2 = makersId ? kManufacturerId2 : 0x20;
        const unsigned char id3 = makersId ? kManufacturerId3 : 0x29;
        // The message's number is split into two 7-bit halves because data bytes inside a SysEx
        // message must stay below 80 hex. Message 299 gets 43 and 2, since 2 * 128 + 43 = 299. The
        // seed lands in byte 6, so two files of the same version can still be told apart by their
        // bytes.
        messages.push_back({0xF0, kManufacturerId1, id2, id3, 0x10, 0x20, seed, role, 0x00,
                            version.b0, version.b1, static_cast<unsigned char>(k & 0x7F),
                            static_cast<unsigned char>((k >> 7) & 0x7F), 0x11, 0x22, 0xF7});
    }
    return messages;
}

// Nothing is put between the messages: F0 and F7 alone mark where each one starts and ends in the
// file.
OSBytes Joined(const std::vector<OSBytes>& messages) {
    OSBytes file;
    for (const OSBytes& m : messages) file.insert(file.end(), m.begin(), m.end());
    return file;
}

// A template dump of this edition from a unit running the version.
OSBytes UnitDump(SVersionBytes version, const wxString& name = "Unit") {
    // The version is written over the finished image, in the two header bytes from kVersion on, so
    // the rest of the dump stays the one the fixtures build.
    OSBytes image = bank_fixtures::TemplateImage(name, 0);
    image[CSysExHeader::kVersion] = version.b0;
    image[CSysExHeader::kVersion + 1] = version.b1;
    return image;
}

// Stands in for the main window: its listen resumes through the link as the frame's does, with
// the frame's listeners, and its Listen tick follows the layer.
class CRecordingFrameLink : public IMainFrameLink {
public:
    // Registers itself with the application for as long as it lives. The destructor sets the link
    // to null instead of restoring an earlier one, so two of these must not overlap.
    explicit CRecordingFrameLink(CRecordingListener& frame) : m_frame(frame) {
        GetEditorApp().SetMainFrameLink(this);
    }
    ~CRecordingFrameLink() override { GetEditorApp().SetMainFrameLink(nullptr); }

    // The tick is read back from the layer after the call rather than set to true, so a listen
    // that did not start leaves it off.
    void ResumeListening() override {
        ++m_resumes;
        ListenForSysEx(&m_frame, &m_frame);
        m_tick = IsListeningForSysEx();
    }

    // Counts the handovers, so a test can tell one resume from none and from a second one made by
    // the destructor.
    int m_resumes = 0;
    bool m_tick = false;

private:
    // Not owned: the listener has to be declared before the link, so that it outlives it.
    CRecordingListener& m_frame;
};

// Drives the dialog by its controls, mostly without showing it. The usual order is Make,
// LearnUnitVersion, Load and Send. Send returns with the transfer only begun, and the test then
// polls until IsSending turns false. A test that skips LearnUnitVersion gets the unknown-version
// question from Send, unless the preference is off.
class UpdateOSDialogTest : public MidiDialogTest {
protected:
    // The preference is a global that one of the tests changes, so it is set before each test and
    // their order does not matter.
    void SetUp() override {
        MidiDialogTest::SetUp();
        g_ShowOldOSDialog = 1;
    }

    std::unique_ptr<CUpdateOSDialog> Make() {
        // EXPECT and not ASSERT below, because ASSERT can't be used in a function that returns a
        // value. A null pointer therefore goes back to the caller.
        auto dialog = CreateUpdateOSDialog(nullptr);
        EXPECT_TRUE(dialog) << "the layout did not load";
        return dialog;
    }

    wxString WriteOS(const wxString& name, const std::vector<OSBytes>& messages) {
        const wxString path = m_folder / name;
        bank_fixtures::WriteFile(path, Joined(messages));
        return path;
    }

    // Loads through the load button and its file dialog.
    void Load(CUpdateOSDialog& dialog, const wxString& path) {
        // The path is queued before the press, since the file dialog opens and is answered while
        // the press is being handled.
        CScriptedChoosers choosers;
        choosers.Choose(path);
        Press(dialog, Id("Load_New_OS"));
        // Guards the index on the next line. A failure leaves only this helper, and the calling
        // test runs on.
        ASSERT_EQ(choosers.ShownDialogs().size(), 1u);
        EXPECT_EQ(choosers.ShownDialogs()[0].wildcardOrMessage, "SysEx Dump (*.syx)|*.syx");
    }

    void LearnUnitVersion(CUpdateOSDialog& dialog, SVersionBytes version) {
        // The dump only reaches the dialog while polling. Nothing is checked here: if the version
        // isn't learned, it shows later as an unexpected question in Send.
        unit.Receive(UnitDump(version));
        PollWhile([&] { return !dialog.IsUnitVersionKnown(); }, 100);
    }

    // Presses Send with the answers to its questions; when confirm is set, the confirmation
    // is expected and answered with OK (true) or Cancel. The questions asked are returned.
    std::vector<std::string> Send(CUpdateOSDialog& dialog, std::vector<int> answers,
                                  bool expectConfirm, bool confirm = true) {
        // Lives only until Send returns. Messages shown during the transfer, such as the
        // completion one, come later and need a recorder or hook of the test's own.
        CMessageRecorder recorder;
        for (int a : answers) recorder.Answer(a);
        // Must exist before the press: the confirmation is modal, so the press doesn't return
        // until something has answered it.
        CModalDriver<CConfirmOSUpdateDialog> driver([&](CConfirmOSUpdateDialog& shown) {
            EXPECT_EQ(shown.GetId(), 10041);
            EXPECT_EQ(shown.GetTitle(), "Confirm OS Update");
            EXPECT_EQ(shown.GetParent(), &dialog);
            Press(shown, confirm ? wxID_OK : wxID_CANCEL);
        });
        // Questions and confirmation are all over when this returns. If they were accepted, the
        // transfer has begun and goes on with each poll.
        Press(dialog, Id("Send_OS_To_Device"));
        // Works both ways: a confirmation that is missing fails, and so does one that appears
        // after a question was answered with No.
        EXPECT_EQ(driver.Acted(), expectConfirm);
        return recorder.Texts();
    }

    bool ButtonsEnabled(CUpdateOSDialog& dialog, bool enabled) {
        // True only if all four buttons are in the state asked for. A mixture gives false for
        // either argument, so a false result for "disabled" doesn't mean that they are enabled.
        bool all = true;
        for (const char* name :
             {"Load_New_OS", "Select_MIDI_Devices", "Send_OS_To_Device", "wxID_OK"})
            all = all && ButtonOf(dialog, name)->IsEnabled() == enabled;
        return all;
    }

    CTempFolder m_folder;
};

// The dialog is never shown here. The last check therefore proves that creating it is enough to
// start listening for the unit.
TEST_F(UpdateOSDialogTest, OpensAsTheDeviceMenuOpensItAndTakesTheInput) {
    auto dialog = Make();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetId(), 10020);
    EXPECT_EQ(dialog->GetTitle(), "Update device OS");
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    auto* current = FindXRCControl<wxTextCtrl>(dialog.get(), "Current_OS_Version");
    auto* fresh = FindXRCControl<wxTextCtrl>(dialog.get(), "New_OS_Version");
    EXPECT_EQ(current->GetValue(), "Unknown");
    EXPECT_FALSE(current->IsEnabled());
    EXPECT_FALSE(current->IsEditable());
    EXPECT_EQ(fresh->GetValue(), "Not loaded");
    EXPECT_FALSE(fresh->IsEnabled());
    EXPECT_FALSE(fresh->IsEditable());
    EXPECT_FALSE(ButtonOf(*dialog, "Send_OS_To_Device")->IsEnabled());
    EXPECT_EQ(ButtonOf(*dialog, "Send_OS_To_Device")->GetLabel(), "&Upload OS");
    EXPECT_TRUE(ButtonOf(*dialog, "Load_New_OS")->IsEnabled());
    EXPECT_FALSE(dialog->GetGauge()->IsShown());
    EXPECT_FALSE(FindXRCControl<wxStaticLine>(dialog.get(), "ID_PROGLINE")->IsShown());
    EXPECT_TRUE(IsListeningForSysEx());
}

TEST_F(UpdateOSDialogTest, TheFirstTemplateDumpOfThisEditionTellsTheUnitsVersion) {
    auto dialog = Make();
    auto* current = FindXRCControl<wxTextCtrl>(dialog.get(), "Current_OS_Version");
    // A patch is no template: it is ignored, and the dialog is not listening any more.
    unit.Receive(bank_fixtures::PatchDump(1, "Patch"));
    // Ends as soon as the layer stops listening, which it does after one complete dump, whatever
    // kind it was.
    PollWhile([] { return IsListeningForSysEx(); }, 100);
    EXPECT_FALSE(dialog->IsUnitVersionKnown());
    EXPECT_EQ(current->GetValue(), "Unknown");

    // A second dialog is needed because the first used up its listen on the patch and can't learn
    // the version any more.
    auto second = Make();
    auto* secondCurrent = FindXRCControl<wxTextCtrl>(second.get(), "Current_OS_Version");
    unit.SetEventsPerPoll(512);
    unit.Receive(UnitDump(kV2_3_01));
    // The second dump carries 2.4.00, which is newer. A dialog that kept the latest or the highest
    // version would show that instead of 2.3.01.
    unit.Receive(UnitDump({(2 << 3) | 4, 0}));
    Poll(200);
    EXPECT_TRUE(second->IsUnitVersionKnown());
    // The build is shown with two digits, so a build of 1 reads "01".
    EXPECT_EQ(secondCurrent->GetValue(), "2.3.01");
    EXPECT_TRUE(secondCurrent->IsEnabled());
    // Only the first dump is used.
    EXPECT_EQ(second->GetUnitVersion(), CVersion(kV2_3_01.b0, kV2_3_01.b1));
}

TEST_F(UpdateOSDialogTest, OnlyACompleteUpdateOfThisMakerLoads) {
    auto dialog = Make();
    auto* fresh = FindXRCControl<wxTextCtrl>(dialog.get(), "New_OS_Version");
    const wxString valid = WriteOS("valid.syx", OSMessages(4, kV2_3_01));
    // Loaded first so that each bad file below has something it could wrongly replace.
    Load(*dialog, valid);
    EXPECT_EQ(fresh->GetValue(), "2.3.01");
    EXPECT_TRUE(fresh->IsEnabled());
    EXPECT_TRUE(ButtonOf(*dialog, "Send_OS_To_Device")->IsEnabled());
    EXPECT_EQ(dialog->GetImage().size(), 4u);

    // The bad files carry 2.2.05 and the good one 2.3.01, so one taken by mistake would show in
    // the version field.
    std::vector<OSBytes> roles = OSMessages(4, kV2_2_05);
    // The roles become 7F, 7D, 7E, 7D: the second message claims to be the last while two more
    // follow.
    roles[1][7] = 0x7D;
    // Opening a FIFO for reading normally blocks until a writer comes, so a loader that simply
    // opened the path would hang.
    odd_files::MakeFifo(m_folder / "fifo.syx");
    struct Case {
        const char* name;
        wxString path;
    };
    const Case kCases[] = {
        {"roles out of order", WriteOS("roles.syx", roles)},
        {"one message", WriteOS("one.syx", OSMessages(1, kV2_2_05))},
        {"another maker's messages", WriteOS("other.syx", OSMessages(4, kV2_2_05, false))},
        {"missing", m_folder / "none.syx"},
        {"a FIFO", m_folder / "fifo.syx"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that exactly one message is expected each time.
        CMessageRecorder recorder;
        // The image class is tried alone before the dialog gets the same path. A file counts as
        // good only if it loads and then carries the maker's id; a failed load ends the test at
        // the first operand, and the id is not asked for.
        EXPECT_FALSE(odd_files::ReturnsAtOnce(m_folder / "fifo.syx", [&] {
            COSUpdateImage image;
            return image.LoadFromFile(c.path) && image.CarriesMakerId();
        }));
        Load(*dialog, c.path);
        EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"The file \"" + c.path.ToStdString() +
                                                             "\"" + kNotValid});
        // What was loaded before stays, and is what Send would send.
        EXPECT_EQ(fresh->GetValue(), "2.3.01");
        EXPECT_TRUE(ButtonOf(*dialog, "Send_OS_To_Device")->IsEnabled());
        // Must stop here on a mismatch, because the next check indexes the first message.
        ASSERT_EQ(dialog->GetImage().size(), 4u);
        // Compares bytes and not just the version text. The rejected files differ from this
        // message at least in their version bytes, 9 and 10, where they have one at all.
        EXPECT_EQ(OSBytes(dialog->GetImage()[0].begin(), dialog->GetImage()[0].end()),
                  OSMessages(4, kV2_3_01)[0]);
    }
}

// E2E-3: a valid file is sent message by message, exactly as stored, with the unit's pause after
// each; the gauge is full before the completion message.
TEST_F(UpdateOSDialogTest, AValidFileIsSentExactlyAsStoredWithAPauseAfterEachMessage) {
    auto dialog = Make();
    // The unit and the file have the same version, which keeps Send free of questions.
    LearnUnitVersion(*dialog, kV2_3_01);
    // More than 128 messages, so the high half of the message number is used too and a lost or
    // swapped message can't pass for another.
    const std::vector<OSBytes> messages = OSMessages(300, kV2_3_01);
    Load(*dialog, WriteOS("os.syx", messages));

    // Same version as the unit's: no question, only the confirmation.
    EXPECT_TRUE(Send(*dialog, {}, true).empty());
    ASSERT_TRUE(dialog->IsSending());
    EXPECT_TRUE(ButtonsEnabled(*dialog, false));
    EXPECT_EQ(ButtonOf(*dialog, "Send_OS_To_Device")->GetLabel(), "Please wait...");
    EXPECT_TRUE(dialog->GetGauge()->IsShown());
    EXPECT_EQ(dialog->GetGauge()->GetRange(), 300);
    // Already 1 on return from Send: the first message is counted when the upload starts, not at
    // the first poll.
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 1);

    std::vector<std::string> texts;
    int gaugeAtMessage = -1;
    // The gauge has to be read at the moment the message appears. Once the upload is over it is
    // hidden and back at 0, as the last checks show, so reading it afterwards would prove nothing.
    IEditorApp::SetMessageHook([&](const wxString& text, long, const wxString&) {
        texts.push_back(text.ToStdString());
        gaugeAtMessage = dialog->GetGauge()->GetValue();
        return wxOK;
    });
    PollWhile([&] { return dialog->IsSending(); });
    // The hook above refers to locals of this test, so it is replaced before they go out of scope.
    InstallFailingMessageHook();

    EXPECT_EQ(texts, std::vector<std::string>{kCompleted});
    EXPECT_EQ(gaugeAtMessage, 300);
    ASSERT_EQ(Written().size(), 300u);
    EXPECT_EQ(Written(), messages);
    // That is 300 pauses of 500 each, so the last message is followed by one as well.
    EXPECT_EQ(Pauses(), std::vector<int>(300, 500));
    EXPECT_TRUE(ButtonsEnabled(*dialog, true));
    EXPECT_EQ(ButtonOf(*dialog, "Send_OS_To_Device")->GetLabel(), "&Upload OS");
    EXPECT_FALSE(dialog->GetGauge()->IsShown());
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 0);
}

TEST_F(UpdateOSDialogTest, TheQuestionsBeforeASendGuardIt) {
    // One row of the table. The version question, if any, comes before the confirmation: No ends
    // the send there, so confirmShown is false, while Yes leads on to the confirmation.
    struct Case {
        const char* name;
        bool unitKnown;
        SVersionBytes file;
        // Put into g_ShowOldOSDialog. With 0 the question is left out even though the unit's
        // version is unknown, and only the confirmation remains.
        int showOldOS;
        std::vector<int> answers;
        std::vector<std::string> questions;
        bool confirmShown;
    };
    const Case kCases[] = {
        {"unknown unit, No", false, kV2_3_01, 1, {wxNO}, {kUnknownVersionQuestion}, false},
        {"unknown unit, Yes", false, kV2_3_01, 1, {wxYES}, {kUnknownVersionQuestion}, true},
        {"unknown unit, preference off", false, kV2_2_05, 0, {}, {}, true},
        {"older file, No", true, kV2_2_05, 1, {wxNO}, {kOlderQuestion}, false},
        {"older file, Yes", true, kV2_2_05, 1, {wxYES}, {kOlderQuestion}, true},
        {"the unit's version", true, kV2_3_01, 1, {}, {}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The unit is opened again for each case, before the dialog that is to listen to it is
        // made.
        OpenUnit();
        g_ShowOldOSDialog = c.showOldOS;
        auto dialog = Make();
        if (c.unitKnown) LearnUnitVersion(*dialog, kV2_3_01);
        Load(*dialog, WriteOS("os.syx", OSMessages(5, c.file)));
        // The confirmation is cancelled: nothing is sent.
        EXPECT_EQ(Send(*dialog, c.answers, c.confirmShown, false), c.questions);
        EXPECT_FALSE(dialog->IsSending());
        // Gives a transfer started by mistake the chance to write something before the unit's
        // record is checked.
        Poll(3);
        EXPECT_TRUE(unit.Written().empty());
        EXPECT_TRUE(ButtonsEnabled(*dialog, true));
        EXPECT_FALSE(dialog->GetGauge()->IsShown());
    }
}

TEST_F(UpdateOSDialogTest, AnInvalidFileAfterAValidOneIsNeverSent) {
    auto dialog = Make();
    LearnUnitVersion(*dialog, kV2_3_01);
    // The seeds 1 and 2 tell the two files apart. Their versions are equal, so the field reads
    // "2.3.01" whichever is held, and only the bytes written at the end decide.
    const std::vector<OSBytes> valid = OSMessages(5, kV2_3_01, true, 0x01);
    Load(*dialog, WriteOS("valid.syx", valid));
    std::vector<OSBytes> invalid = OSMessages(5, kV2_3_01, true, 0x02);
    // The last message is marked as a middle one, so the file has a beginning but no end.
    invalid.back()[7] = 0x7E;
    {
        // In a block of its own, so that this recorder is gone before Send sets up another.
        CMessageRecorder recorder;
        Load(*dialog, WriteOS("invalid.syx", invalid));
        EXPECT_EQ(recorder.Texts().size(), 1u);
    }
    EXPECT_EQ(FindXRCControl<wxTextCtrl>(dialog.get(), "New_OS_Version")->GetValue(), "2.3.01");
    Send(*dialog, {}, true);
    // Created after Send has returned, to catch the completion message that comes during the
    // polling.
    CMessageRecorder recorder;
    PollWhile([&] { return dialog->IsSending(); });
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(Written(), valid);
}

TEST_F(UpdateOSDialogTest, AFailedWriteEndsTheUploadAndASendStartsAgainAtTheFirstMessage) {
    auto dialog = Make();
    LearnUnitVersion(*dialog, kV2_3_01);
    const std::vector<OSBytes> messages = OSMessages(20, kV2_3_01);
    Load(*dialog, WriteOS("os.syx", messages));
    Send(*dialog, {}, true);
    {
        CMessageRecorder recorder;
        // Lets six messages through first, so that the failure hits the seventh, in the middle of
        // the upload.
        PollWhile([&] { return unit.Written().size() < 6; });
        unit.FailNextWrite(pmHostError);
        PollWhile([&] { return dialog->IsSending(); });
        EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Error uploading OS"});
    }
    // Still six: the failed write is not recorded, and nothing is sent after it.
    EXPECT_EQ(unit.Written().size(), 6u);
    EXPECT_TRUE(ButtonsEnabled(*dialog, true));
    EXPECT_EQ(ButtonOf(*dialog, "Send_OS_To_Device")->GetLabel(), "&Upload OS");
    EXPECT_FALSE(dialog->GetGauge()->IsShown());

    Send(*dialog, {}, true);
    CMessageRecorder recorder;
    PollWhile([&] { return dialog->IsSending(); });
    const std::vector<std::vector<unsigned char>> written = Written();
    // 6 from the failed upload and 20 from the new one. Going on at the seventh message would have
    // given 6 + 14 = 20.
    ASSERT_EQ(written.size(), 26u);
    EXPECT_EQ(std::vector<OSBytes>(written.begin() + 6, written.end()), messages);
}

// The main window listens while the dialog opens; the unit has sent half a dump when it closes.
// The window listens again, its tick on, and the next dump reaches it whole, nothing of the half
// one before it.
TEST_F(UpdateOSDialogTest, ClosingHandsTheInputBackToTheMainWindowsListening) {
    CRecordingListener frame;
    CRecordingFrameLink link(frame);
    // The window must be listening before the dialog opens. That is what makes the dialog hand the
    // input back on closing; without it no resume takes place, as the next test shows.
    ASSERT_TRUE(ListenForSysEx(&frame, &frame));
    const OSBytes first = UnitDump(kV2_3_01, "First");
    const OSBytes next = UnitDump(kV2_3_01, "Next");
    {
        auto dialog = Make();
        EXPECT_TRUE(IsListeningForSysEx());
        // Cut within the dump, so the message has begun but its F7 has not arrived when the dialog
        // closes.
        unit.Receive(OSBytes(first.begin(), first.begin() + 4000));
        Poll(5);
        EXPECT_FALSE(dialog->IsUnitVersionKnown());
        // A value the dialog wouldn't set itself, so the 0 read after the press must come from the
        // closing.
        dialog->SetReturnCode(-7);
        Press(*dialog, wxID_OK);
        EXPECT_EQ(dialog->GetReturnCode(), 0);
        // Checked inside the block, while the dialog still exists: the handover belongs to the
        // closing and does not wait for the destructor.
        EXPECT_EQ(link.m_resumes, 1);
    }
    // Destroying the closed dialog hands nothing back a second time.
    EXPECT_EQ(link.m_resumes, 1);
    EXPECT_TRUE(link.m_tick);
    EXPECT_TRUE(IsListeningForSysEx());
    frame.Take();

    // The rest of the first dump has no F0 of its own. It must be dropped, neither recorded as a
    // message nor joined to the dump that follows.
    unit.Receive(OSBytes(first.begin() + 4000, first.end()));
    unit.Receive(next);
    // The layer stops listening once it has a complete dump, so this ends when the next dump has
    // arrived.
    PollWhile([] { return IsListeningForSysEx(); }, 200);
    ASSERT_EQ(frame.m_received.size(), 1u);
    EXPECT_EQ(frame.m_received[0], next);
    CHarmakTemplate received;
    int pos = 0;
    EXPECT_TRUE(received.ReadSysEx(frame.m_received[0], pos));
    EXPECT_EQ(received.GetLocalData()->GetName(), "Next");
}

TEST_F(UpdateOSDialogTest, ClosingWithoutAListeningWindowLeavesTheLayerIdle) {
    CRecordingListener frame;
    CRecordingFrameLink link(frame);
    {
        // No button is pressed here: leaving the block destroys the dialog, and the destructor has
        // to release the input by itself.
        auto dialog = Make();
        EXPECT_TRUE(IsListeningForSysEx());
    }
    // A link is installed but the window wasn't listening, so there is nothing to resume.
    EXPECT_EQ(link.m_resumes, 0);
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

TEST_F(UpdateOSDialogTest, ACloseWhileSendingIsRefusedOrStopsTheUpload) {
    auto dialog = Make();
    LearnUnitVersion(*dialog, kV2_3_01);
    Load(*dialog, WriteOS("os.syx", OSMessages(20, kV2_3_01)));
    Send(*dialog, {}, true);
    // Gets the upload under way, so that the close attempts below meet a running transfer.
    Poll(3);
    // Escape presses Done, which is disabled while sending.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog.get());
    dialog->ProcessWindowEvent(key);
    EXPECT_TRUE(dialog->IsSending());
    {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        // A close that may be vetoed, as from the close box: the dialog refuses it and the upload
        // goes on.
        close.SetCanVeto(true);
        close.SetEventObject(dialog.get());
        dialog->ProcessWindowEvent(close);
        EXPECT_TRUE(close.GetVeto());
        EXPECT_TRUE(dialog->IsSending());
    }
    // Counted just before the forced close, so that any later write shows up as a difference.
    const size_t written = unit.Written().size();
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    // A close that can't be vetoed. The dialog has to go, so it stops the upload instead of
    // refusing.
    close.SetCanVeto(false);
    close.SetEventObject(dialog.get());
    dialog->SetReturnCode(-7);
    dialog->ProcessWindowEvent(close);
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_EQ(dialog->GetReturnCode(), 0);
    Poll(3);
    // The queued message was dropped with the transfer.
    EXPECT_EQ(unit.Written().size(), written);
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

TEST_F(UpdateOSDialogTest, TheDeviceButtonOpensTheDeviceDialogOverThisOne) {
    auto dialog = Make();
    int depth = 0;
    wxWindow* parent = nullptr;
    int id = 0;
    wxString caption;
    // The values are copied out while the device dialog is open, because it may be gone by the
    // time the press returns. The checks then run outside the modal loop.
    CModalDriver<CSelectMIDIDevices> driver([&](CSelectMIDIDevices& shown) {
        parent = shown.GetParent();
        id = shown.GetId();
        caption = shown.GetTitle();
        depth = GetEditorApp().GetModalDepth();
        Press(shown, wxID_CANCEL);
    });
    Press(*dialog, Id("Select_MIDI_Devices"));
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(parent, dialog.get());
    EXPECT_EQ(id, 10000);
    EXPECT_EQ(caption, "Select MIDI devices");
    // One level while the device dialog was open and none after it: opening and closing it leave
    // the application's count balanced.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
    // The dialog still listens for the unit's version.
    EXPECT_TRUE(IsListeningForSysEx());
}

TEST_F(UpdateOSDialogTest, TheConfirmationNamesTheProductAndEndsWithOKOrCancel) {
    // The results are wxOK and wxCANCEL, not the button ids wxID_OK and wxID_CANCEL that are
    // pressed to get them.
    struct Case {
        const char* name;
        int button;  // 0: the close box
        int result;
    };
    const Case kCases[] = {
        {"OK", wxID_OK, wxOK}, {"Cancel", wxID_CANCEL, wxCANCEL}, {"close box", 0, wxCANCEL}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CConfirmOSUpdateDialog confirm(nullptr);
        const wxString message = FindXRCControl<wxStaticText>(&confirm, "ID_MESSAGE")->GetLabel();
        // The layout's placeholder must have been replaced by the product's name by the time the
        // constructor returns.
        EXPECT_EQ(message.Find("PRODUCTNAME"), wxNOT_FOUND);
        EXPECT_NE(message.Find("Harmak"), wxNOT_FOUND);
        EXPECT_TRUE(confirm.HasFlag(wxRESIZE_BORDER));
        CModalDriver<CConfirmOSUpdateDialog> driver([&](CConfirmOSUpdateDialog& shown) {
            if (c.button)
                Press(shown, c.button);
            else
                shown.Close();
        });
        int result;
        {
            // ShowModal is called directly here, so the test opens the modal scope itself. The
            // block ends it before the next case begins.
            IEditorApp::CModalScope modal(GetEditorApp());
            result = confirm.ShowModal();
        }
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(UpdateOSDialogTest, TellMeHowShowsTheInstructionsOverTheConfirmation) {
    CConfirmOSUpdateDialog confirm(nullptr);
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    wxWindow* parent = nullptr;
    IEditorApp::SetMessageHook([&](const wxString& text, long style, const wxString& caption) {
        texts.push_back(text.ToStdString());
        captions.push_back(caption.ToStdString());
        EXPECT_TRUE(style & wxOK);
        // Has to be read while the message is up, because the parent is only ours as long as the
        // modal scope lasts.
        parent = GetModalMessageParent();
        return wxOK;
    });
    CModalDriver<CConfirmOSUpdateDialog> driver([&](CConfirmOSUpdateDialog& shown) {
        // Showing the instructions doesn't end the confirmation, so it still needs the Cancel that
        // follows to let ShowModal return.
        Press(shown, Id("Tell_Me_How"));
        Press(shown, wxID_CANCEL);
    });
    {
        IEditorApp::CModalScope modal(GetEditorApp());
        confirm.ShowModal();
    }
    // Takes away the hook that refers to this test's locals.
    InstallFailingMessageHook();
    EXPECT_EQ(texts, std::vector<std::string>{wxGetApp().GetOSUpdateInstructions().ToStdString()});
    EXPECT_EQ(captions, std::vector<std::string>{"OS Update Instructions"});
    EXPECT_EQ(parent, &confirm);
    // Without a modal dialog, a box has no parent of ours.
    EXPECT_EQ(GetModalMessageParent(), nullptr);
}

TEST_F(UpdateOSDialogTest, TheConfirmationOnScreen) {
    CConfirmOSUpdateDialog confirm(nullptr);
    confirm.Move(0, 0);
    CModalDriver<CConfirmOSUpdateDialog> driver([&](CConfirmOSUpdateDialog& shown) {
        // Lets the dialog paint before the screen is captured.
        ProcessEvents(100);
        EXPECT_NE(SaveScreenArtefact("midi_ui", "confirm-os-update", shown.GetScreenRect()), "");
        const wxRect tell = ButtonOf(shown, "Tell_Me_How")->GetRect();
        const wxRect ok = ButtonOf(shown, "wxID_OK")->GetRect();
        // Both rectangles are relative to the dialog's client area, so they can be compared with
        // each other and with one of the client size placed at 0, 0.
        EXPECT_FALSE(tell.Intersects(ok));
        EXPECT_TRUE(wxRect(shown.GetClientSize()).Contains(ok));
        EXPECT_TRUE(wxRect(shown.GetClientSize())
                        .Contains(FindXRCControl<wxStaticText>(&shown, "ID_MESSAGE")->GetRect()));
        Press(shown, wxID_CANCEL);
    });
    IEditorApp::CModalScope modal(GetEditorApp());
    EXPECT_EQ(confirm.ShowModal(), wxCANCEL);
}

TEST_F(UpdateOSDialogTest, SendingOnScreen) {
    auto dialog = Make();
    LearnUnitVersion(*dialog, kV2_3_01);
    Load(*dialog, WriteOS("os.syx", OSMessages(300, kV2_3_01)));
    dialog->Move(0, 0);
    // Shown without a modal loop, so the test itself keeps control of the polling and the events.
    dialog->Show();
    ProcessEvents(100);
    // Nothing but the controls: no empty band under the buttons.
    const wxSize loaded = dialog->GetClientSize();
    EXPECT_EQ(loaded, dialog->GetSizer()->ComputeFittingClientSize(dialog.get()));
    EXPECT_NE(SaveScreenArtefact("midi_ui", "update-os-loaded", dialog->GetScreenRect()), "");
    Send(*dialog, {}, true);
    // Moves the gauge on for the picture; 300 messages keep the upload long enough to be caught
    // halfway.
    Poll(120);
    ProcessEvents(200);
    EXPECT_NE(SaveScreenArtefact("midi_ui", "update-os-sending", dialog->GetScreenRect()), "");
    // "Please wait..." fits the button as it is: the dialog only grows by the progress row.
    EXPECT_EQ(dialog->GetClientSize().x, loaded.x);
    EXPECT_GT(dialog->GetClientSize().y, loaded.y);
    const wxRect gauge = dialog->GetGauge()->GetRect();
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(gauge));
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(ButtonOf(*dialog, "wxID_OK")->GetRect()));
    EXPECT_FALSE(gauge.Intersects(ButtonOf(*dialog, "wxID_OK")->GetRect()));
    // Takes the completion message, which appears as the upload is polled to its end.
    CMessageRecorder recorder;
    PollWhile([&] { return dialog->IsSending(); });
    dialog->Hide();
}

}  // namespace
