// The Device menu's transfers on the simulated unit: listening for one dump and making it a new
// template (own, old, converted, refused, broken off), uploading, the short messages shown
// while idle, and dumps that arrive while a question is open.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BankFixtures.h"
#include "DialogInput.h"
#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "ModalDriver.h"
#include "midi/MIDILayer.h"
#include "midi/ReceivedTemplate.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "panel/fields/XRCLookup.h"
#include "panel/view/PanelView.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/OldOSDialog.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The frame's box texts are compared with these letter for letter, so a change of wording there
// has to be repeated here.
const char kInvalidTemplate[] =
    "The dump received was not a valid template.\n\nEither the dump came from another device, "
    "was corrupted, or you started listening in the middle of the dump.";
// Both directions share this text: a dump broken off while it is being received and an upload
// whose write fails.
const char kFailed[] =
    "Template dump failed!  Perhaps the USB connection to the Harmak was lost, or the driver is "
    "in use by another application.\n\nClose all other MIDI applications and try again.";
// Follows kFailed when a dump being received breaks off; a failed upload shows kFailed alone.
const char kInterrupted[] = "The dump was interrupted - please try sending it again";
const char kInputLost[] =
    "The input MIDI device is no longer accessible!\n\nPlease ensure the device is turned on and "
    "plugged in correctly, then restart the editor";

// Builds the notice for a dump converted from another product. The product's name goes in twice,
// so Converted("Brisca") names the Brisca as the sender and as the unit that can no longer load
// the result.
std::string Converted(const std::string& from) {
    return "This template has been recieved from a " + from +
           ".\n\nIt has been converted to a Harmak template, which will not load back onto the " +
           from +
           ".\n\nYou can find all of the controls from the original template by right-clicking on "
           "a control and choosing \"Imported Controls\".";
}

// Copies the message into a plain vector, which a test can index, patch and compare with ==
// without touching the template's own message.
Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

// Header bytes 9-10: major and minor packed in the first, the build in the second.
constexpr unsigned char kOS2301[] = {0x13, 0x01};  // 2.3.01, newer than the minimum 2.2.02
constexpr unsigned char kOS2105[] = {0x11, 0x05};  // 2.1.05, older
// No notice is expected at exactly this version, so the frame's comparison has to be "older than"
// and not "older than or equal".
constexpr unsigned char kOS2202[] = {0x12, 0x02};  // 2.2.02, the minimum itself

// A Harmak template as the unit dumps it: named, from an OS of the given version, addressed to
// memory 5.
Bytes UnitDump(const wxString& name, const unsigned char* version = kOS2301) {
    CHarmakTemplate t;
    t.SetName(name);
    Bytes image = Of(t.WriteSysEx());
    // Byte 7 says where the dump is addressed: 0x01 here, with the memory's number in byte 12,
    // against the 0x00 that an upload to the edit buffer carries. The tests that upload rely on
    // that difference.
    image[7] = 0x01;
    image[9] = version[0];
    image[10] = version[1];
    image[12] = 0x05;
    return image;
}

// The Harmak header (the first 13 bytes of an image) on a message of size bytes.
Bytes HarmakHeaderOn(size_t size) {
    // Gives exactly size bytes, F7 included. For 8000 the 13 header bytes are followed by 7986
    // zeros and the F7; for 12 the resize to 11 cuts the last two header bytes off instead. The
    // size must be at least 1, because size - 1 is unsigned and would wrap at 0.
    const Bytes harmak = UnitDump("x");
    Bytes message(harmak.begin(), harmak.begin() + 13);
    message.resize(size - 1, 0x00);
    message.push_back(0xF7);
    return message;
}

// One message of an OS update file: the maker's id, role 7F (the first), version, data.
Bytes OSMessage() {
    Bytes m = {0xF0,
               kManufacturerId1,
               kManufacturerId2,
               kManufacturerId3,
               0x02,
               0x00,
               0x00,
               0x7F,
               0x00,
               0x13,
               0x01};
    // The filler has its top bit clear, as data inside a SysEx message must. With the 11 bytes
    // before it and the F7 after it the message is 292 bytes long.
    m.insert(m.end(), 280, 0x33);
    m.push_back(0xF7);
    return m;
}

// A file that cannot be opened gives an empty vector, so a comparison with the expected bytes
// fails cleanly instead of stopping the test run.
Bytes FileBytes(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks at the directory entry itself: lstat does not follow a symbolic link, so a link whose
// target is gone still counts as existing.
bool Exists(const wxString& path) {
    struct stat info {};
    return lstat(path.fn_str(), &info) == 0;
}

// Field 0 carries the sentences about transfers; fields 1 to 4 carry the type, channel and two
// data values of a short MIDI message.
std::string Status(CMainFrame& frame, int field = 0) {
    return frame.GetStatusBar()->GetStatusText(field).ToStdString();
}

// Reads the menu's tick and not the MIDI layer's state. The two are held separately and can
// disagree, which is why many tests check this next to IsListeningForSysEx.
bool Ticked(CMainFrame& frame) { return frame.GetMenuBar()->IsChecked(kMenuListen); }

// The Harmak's Device menu as the user sees it, written out.
std::vector<SMenuItem> ExpectedDeviceMenu(bool upload, bool listening) {
    // The ids stand here as plain numbers and not as the kMenu constants, so renumbering a
    // constant makes the comparison fail. In each entry the last two values are whether the item
    // is enabled and whether it is ticked; the two parameters fill them for Upload and Listen.
    const SMenuItem separator{"Device", 0, "", 's', true, false};
    return {{"Device", 33, "&Select MIDI input/output device...", 'n', true, false},
            separator,
            {"Device", 31, "&Listen for template dump\tCtrl+L", 'c', true, listening},
            {"Device", 32, "&Upload template\tCtrl+U", 'n', upload, false},
            separator,
            {"Device", 34, "&Bulk dumps...\tCtrl+B", 'n', true, false},
            {"Device", 35, "&Patch Librarian...", 'n', true, false},
            separator,
            {"Device", 36, "Update &OS...", 'n', true, false}};
}

std::vector<SMenuItem> DeviceMenu(wxFrame& frame) {
    std::vector<SMenuItem> device;
    // Keeps the order of the menu, separators included, so an item that has moved fails the
    // comparison just as a missing one does.
    for (const SMenuItem& item : ReadMenus(frame))
        if (item.menu == "Device") device.push_back(item);
    return device;
}

const std::vector<CSimulatedMIDIUnit::WrittenMessage>& Written() {
    return CSimulatedMIDIUnit::Get().Written();
}

// The frame's status bar, recording every text field 0 takes, in order.
class CRecordingStatusBar : public wxStatusBar {
public:
    explicit CRecordingStatusBar(wxFrame* frame)
        : wxStatusBar(frame, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP) {
        // Gives the frame a field for its sentence and four for the parts of a MIDI message, so
        // its writes to fields 0 to 4 find their place on this bar too.
        SetFieldsCount(5);
    }
    // Holds texts that a later one has already replaced, such as a transfer's status overwritten
    // within the same idle pass; GetStatusText would give just the last one.
    std::vector<std::string> m_texts;

protected:
    // Each SetStatusText ends here.
    void DoUpdateStatusText(int number) override {
        // The bar has stored the new text by the time this is called, so GetStatusText(0) returns
        // the text being set and not the one before it.
        if (number == 0) m_texts.push_back(GetStatusText(0).ToStdString());
        wxStatusBar::DoUpdateStatusText(number);
    }
};

// Texts set before this call are not in the recording, so the moment of installing it decides what
// a test sees. The frame owns the new bar as its child window; the reference is good for as long
// as the frame keeps that bar.
CRecordingStatusBar& InstallRecordingStatusBar(CMainFrame& frame) {
    wxStatusBar* old = frame.GetStatusBar();
    auto* bar = new CRecordingStatusBar(&frame);
    frame.SetStatusBar(bar);
    // Destroyed after the new bar is in place, so the frame is not left pointing at a bar that is
    // going away.
    if (old) old->Destroy();
    return *bar;
}

// The editor started with "Harmak In" and "Harmak Out" chosen, the data-error reports recorded.
class DeviceCommandsTest : public ::testing::Test {
protected:
    // What is kept of each data-error report; the hook's first argument is dropped.
    struct SReport {
        std::string file, kind;
    };

    DeviceCommandsTest() {
        // Has to be in place before SetUp starts the editor, since the devices to open are chosen
        // from these lines.
        editor.WritePreferences(
            "StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
        // The hook is static and captures this, so it outlives the fixture unless the destructor
        // takes it back.
        IEditorApp::SetErrorReportHook(
            [this](const wxString&, const wxString& file, const wxString& kind) {
                reports.push_back({file.ToStdString(), kind.ToStdString()});
            });
    }
    // Runs before the members are destroyed, and reports goes before editor because it is declared
    // after it. A report made while the editor shuts down would otherwise be pushed into a vector
    // that no longer exists.
    ~DeviceCommandsTest() override { IEditorApp::SetErrorReportHook(nullptr); }

    // A fatal failure here makes GoogleTest skip the test's body, so the bodies can use the frame
    // without checking that it exists.
    void SetUp() override { ASSERT_TRUE(editor.StartUp()); }

    CMainFrame& Frame() { return editor.Frame(); }
    CSimulatedMIDIUnit& Unit() { return CSimulatedMIDIUnit::Get(); }
    std::vector<std::string> Messages() { return editor.Messages().Texts(); }
    // The recorder collects messages for the whole test, so a loop over cases notes the count
    // before a case and asks for what came after it. The argument must not exceed the present
    // count.
    std::vector<std::string> MessagesSince(size_t first) {
        const std::vector<std::string> all = Messages();
        return std::vector<std::string>(all.begin() + static_cast<long>(first), all.end());
    }
    // Where the editor writes the mask of bits that its model failed to reproduce; it lies under
    // the fixture's own home.
    wxString DataErrorPath() const {
        return editor.Home() + "/state/Harmak Editor/Harmak EditorSyxDiff.bin";
    }

    // Listen, the unit sends the bytes, idle passes until the frame has handled what came.
    void ListenAndReceive(const Bytes& bytes) {
        // Must be called while nothing is listening, because the toggle would otherwise stop the
        // listen and the assertion below would fail.
        Frame().ToggleListen();
        ASSERT_TRUE(IsListeningForSysEx());
        Unit().Receive(bytes);
        // The listen ends when the dump has come in, which is before the frame has dealt with it.
        // The two passes that follow run the calls it put off, such as adding the template or
        // showing a box.
        PumpUntil([] { return !IsListeningForSysEx(); });
        PumpPasses(2);
    }

    CEditorFixture editor;
    std::vector<SReport> reports;
};

}  // namespace

TEST_F(DeviceCommandsTest, ListenReceiveRenameAndUploadThroughTheRealStartUp) {
    CMainFrame& frame = Frame();
    wxMenuBar& bar = *frame.GetMenuBar();
    // 1. The empty window.
    EXPECT_EQ(frame.GetTitle(), "Harmak Editor - No Template Loaded");
    // Upload is greyed while there is no template to send; listening needs none.
    EXPECT_EQ(DeviceMenu(frame), ExpectedDeviceMenu(false, false));
    EXPECT_FALSE(bar.IsEnabled(kMenuClose));
    EXPECT_FALSE(bar.IsEnabled(kMenuSave));
    EXPECT_EQ(bar.FindItem(kMenuNoTemplates)->GetItemLabelText(), "No templates loaded");

    // 2. Listen.
    frame.ToggleListen();
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_EQ(Status(frame), "Listening for template dump from device: Harmak In");
    EXPECT_EQ(DeviceMenu(frame), ExpectedDeviceMenu(false, true));

    // 3. The unit sends a template with one bit the model does not keep (the reserved area).
    constexpr size_t kReservedByte = 259;
    Bytes dump = UnitDump("Lead 1");
    dump[kReservedByte] |= 0x04;
    Unit().Receive(dump);
    // Asserted, because the steps below use the current template and would otherwise work on a
    // null pointer.
    ASSERT_TRUE(PumpUntil([&] { return frame.GetTemplates().size() == 1; }));
    EXPECT_EQ(frame.GetCurrentIndex(), 0);
    EXPECT_EQ(frame.GetTitle(), "Harmak Editor - Unknown - Lead 1.syx*");
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_EQ(DeviceMenu(frame), ExpectedDeviceMenu(true, false));
    EXPECT_TRUE(Messages().empty());
    // The file is as long as the image, with a bit set wherever the received and the rebuilt image
    // differ. Just bit 0x04 of byte 259 is set: the destination and version bytes that UnitDump
    // patched (7, 9, 10 and 12) stay zero in the mask.
    Bytes mask(8208, 0x00);
    mask[kReservedByte] = 0x04;
    EXPECT_EQ(FileBytes(DataErrorPath()), mask);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, "Data Error");

    // 4. Control 0 renamed, then uploaded.
    CEditorTemplate* t = frame.GetCurrentTemplate();
    CPlacedControl control(0, t->GetControlState(0));
    t->ExecuteCommand(new CSetNameCommand(&control, "Cutoff", false));
    frame.SendTemplate();
    // Both halves are needed: a written message shows that the upload has begun, and the idle
    // state that it has ended.
    ASSERT_TRUE(PumpUntil([&] { return !Written().empty() && GetMIDIState() == eMIDIIdle; }));
    PumpPasses(2);
    ASSERT_EQ(Written().size(), 1u);
    // Control 0's record is the image's first, at byte 405; its name is the first 16 bytes,
    // blank-padded.
    Bytes expected = dump;
    // The expected upload is the received dump with byte 7 turned to the edit buffer and the new
    // name put in. The rest goes back as it came, including version bytes 0x13 0x01, the 0x05 in
    // byte 12 and the reserved bit that the model does not keep.
    expected[7] = 0x00;
    const char name[] = "Cutoff          ";
    // Covers bytes 405 to 420. The loop stops at 16, so the literal's terminating zero is not
    // copied over the byte after the name.
    for (size_t i = 0; i < 16; ++i) expected[405 + i] = static_cast<unsigned char>(name[i]);
    EXPECT_EQ(Written()[0].bytes, expected);
    // Already implied by the comparison above; on its own it makes a lost reserved bit stand out
    // from the other differences.
    EXPECT_EQ(Written()[0].bytes[kReservedByte] & 0x04, 0x04);

    // 5. Done; the template is still modified.
    EXPECT_EQ(Status(frame), "Template dump completed");
    EXPECT_EQ(frame.GetTitle(), "Harmak Editor - Unknown - Lead 1.syx*");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DeviceCommandsTest, EachReceivedDumpBecomesATemplateOrIsRefused) {
    CBriscaTemplate brisca;
    brisca.SetName("Brisca Lead");
    // This one control with a type and a name accounts for the single imported control expected
    // below; the Brisca Dune template sets none up and yields an empty list.
    brisca.GetControlState(0)->SetType(eTypeCC, true);
    brisca.GetControlState(0)->SetName("Cutoff");
    CBriscaDuneTemplate duneTemplate;
    duneTemplate.SetName("Dune Pad");
    Bytes dune = Of(duneTemplate.WriteSysEx());
    // Sets bits in byte 199. They must cause no data-error report, because the check for lost bits
    // is made on the Harmak's own images and not on converted ones.
    dune[179 + 20] |= 0x23;  // reserved area: the Brisca Dune's model does not rebuild it
    Bytes brokenOff = UnitDump("Broken");
    // 0x90 has its top bit set, which no data byte may have, so the SysEx message ends there, well
    // short of its 8208 bytes.
    brokenOff[3000] = 0x90;  // a status byte inside the dump

    // The transfer and the judgement of its content are separate: a dump that reaches its F7
    // counts as completed even when it is then refused as a template. Only the broken-off case
    // below gets the failed status.
    const char kCompleted[] = "Template dump completed";
    const char kFailedStatus[] = "Template dump failed!";
    struct SCase {
        const char* name;
        Bytes dump;
        const char* transferStatus;
        // The boxes in the order they appear; an empty list means that the dump must be taken
        // without a word.
        std::vector<std::string> messages;
        std::string title;  // empty: no template was added
        // Compared only when a template was added; in the refused cases the zero is a filler.
        size_t importedControls;
    };
    const SCase kCases[] = {
        {"own product, current OS",
         UnitDump("Lead 1"),
         kCompleted,
         {},
         "Harmak Editor - Unknown - Lead 1.syx*",
         0},
        {"a Brisca template of 2832 bytes",
         Of(brisca.WriteSysEx()),
         kCompleted,
         {Converted("Brisca")},
         "Harmak Editor - Unknown - Brisca Lead.syx*",
         1},
        {"a Brisca Dune template with bits its model drops",
         dune,
         kCompleted,
         {Converted("Brisca Dune")},
         "Harmak Editor - Unknown - Dune Pad.syx*",
         0},
        {"a patch of 270 bytes",
         bank_fixtures::PatchDump(1, "Pad"),
         kCompleted,
         {kInvalidTemplate},
         "",
         0},
        {"an OS message", OSMessage(), kCompleted, {kInvalidTemplate}, "", 0},
        {"12 bytes", HarmakHeaderOn(12), kCompleted, {kInvalidTemplate}, "", 0},
        {"a Harmak header on 8000 bytes",
         HarmakHeaderOn(8000),
         kCompleted,
         {kInvalidTemplate},
         "",
         0},
        {"a status byte inside the dump", brokenOff, kFailedStatus, {kFailed, kInterrupted}, "", 0},
    };
    CMainFrame& frame = Frame();
    CRecordingStatusBar& statuses = InstallRecordingStatusBar(frame);
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the empty window, so the size and title checks below speak of this
        // case's dump alone.
        frame.CloseAllTemplates();
        frame.SelectTemplate(-1);
        const size_t before = Messages().size();
        statuses.m_texts.clear();
        ListenAndReceive(c.dump);
        EXPECT_EQ(MessagesSince(before), c.messages);
        // Searches the whole recording and not the text now showing, since a later text may have
        // replaced the transfer's status by the time the helper returns.
        EXPECT_NE(std::find(statuses.m_texts.begin(), statuses.m_texts.end(), c.transferStatus),
                  statuses.m_texts.end())
            << testing::PrintToString(statuses.m_texts);
        EXPECT_FALSE(IsListeningForSysEx());
        EXPECT_FALSE(Ticked(frame));
        if (c.title.empty()) {
            EXPECT_TRUE(frame.GetTemplates().empty());
            EXPECT_EQ(frame.GetTitle(), "Harmak Editor - No Template Loaded");
            // The checks that follow need a current template, and a refused dump leaves none.
            continue;
        }
        ASSERT_EQ(frame.GetTemplates().size(), 1u);
        EXPECT_EQ(frame.GetTitle(), c.title);
        // The title shows a file name ending in .syx, but that is a suggestion: the received
        // template exists in memory alone until it is saved.
        EXPECT_FALSE(frame.GetCurrentTemplate()->HasFile());
        EXPECT_EQ(frame.GetCurrentTemplate()->GetImportedControls().size(), c.importedControls);
    }
    // Only own images are checked for data errors, and none of these held one the model drops.
    EXPECT_FALSE(Exists(DataErrorPath()));
    EXPECT_TRUE(reports.empty());
}

TEST_F(DeviceCommandsTest, TheOldOSNoticeOnlyForAnOwnOldDumpWithTheNoticeOnAndTheEditionAsking) {
    // A Brisca dump carries its version in the same two header bytes, so patching them gives a
    // dump that is old and also needs converting.
    Bytes oldBrisca = Of(CBriscaTemplate().WriteSysEx());
    oldBrisca[9] = kOS2105[0];
    oldBrisca[10] = kOS2105[1];
    struct SCase {
        const char* name;
        Bytes dump;
        int noticeSetting;
        // Stands for the edition's own answer to whether it compares versions at all.
        bool editionChecks;
        bool tickDontShow;  // in the notice, when it shows
        bool shown;
        // Goes from 1 to 0 when the tick box was set as the notice closed; in the other cases it
        // must come out as it went in.
        int noticeSettingAfter;
    };
    // The notice needs four things at once: a version below 2.2.02, the setting on, an edition
    // that checks, and a dump that was not converted. The first two cases have all four and differ
    // in the tick box; each of the last four takes one away.
    const SCase kCases[] = {
        {"old OS, notice on, don't show ticked", UnitDump("Old", kOS2105), 1, true, true, true, 0},
        {"old OS, notice on, OK alone", UnitDump("Old", kOS2105), 1, true, false, true, 1},
        {"old OS, notice off", UnitDump("Old", kOS2105), 0, true, false, false, 0},
        {"old OS, an edition that checks no versions", UnitDump("Old", kOS2105), 1, false, false,
         false, 1},
        {"the minimum itself, 2.2.02", UnitDump("Old", kOS2202), 1, true, false, false, 1},
        {"a converted dump from an old OS", oldBrisca, 1, true, false, false, 1},
    };
    CMainFrame& frame = Frame();
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        frame.CloseAllTemplates();
        frame.SelectTemplate(-1);
        // Set afresh for each case, because the first one leaves this global at 0.
        g_ShowOldOSDialog = c.noticeSetting;
        CTestApp::Get().Answers().checksOSVersion = c.editionChecks;
        // Neither -1 nor 99 can come from a notice that was really shown, so the checks below fail
        // if the driver did not run when it should have.
        int depth = -1;
        size_t templatesWhileShown = 99;
        // Has to exist before the dump is sent: the notice is modal and holds ListenAndReceive up
        // until the driver presses OK from inside it.
        CModalDriver<COldOSDialog> driver([&](COldOSDialog& notice) {
            depth = wxGetApp().GetModalDepth();
            templatesWhileShown = frame.GetTemplates().size();
            EXPECT_EQ(notice.GetId(), kOldOSDialogId);
            EXPECT_EQ(notice.GetTitle(), "Old operating system detected");
            FindXRCControl<wxCheckBox>(&notice, "Dont_Show_This_Message_Again")
                ->SetValue(c.tickDontShow);
            Press(notice, wxID_OK);
        });
        ListenAndReceive(c.dump);
        EXPECT_EQ(driver.Acted(), c.shown);
        if (c.shown) {
            EXPECT_EQ(depth, 1);
            // The notice comes before the template is added.
            EXPECT_EQ(templatesWhileShown, 0u);
        }
        EXPECT_EQ(g_ShowOldOSDialog, c.noticeSettingAfter);
        // One template in every case, shown or not: the notice informs the user and does not turn
        // the dump away.
        EXPECT_EQ(frame.GetTemplates().size(), 1u);
        EXPECT_FALSE(Ticked(frame));
    }
}

TEST_F(DeviceCommandsTest, ListeningStartsStopsAndSaysSo) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    // The Listen button belongs to the panel view, so a template is opened to have one to look at.
    // From here on the layer, the menu's tick and the button have to agree.
    editor.OpenTemplate("Lead");
    frame.ToggleListen();
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_TRUE(Ticked(frame));
    EXPECT_TRUE(view.GetListenButton().IsOn());

    // Listen again: stopped.
    frame.ToggleListen();
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_EQ(Status(frame), "Stopped listening for template dumps");
    EXPECT_FALSE(Ticked(frame));
    EXPECT_FALSE(view.GetListenButton().IsOn());

    // A dump while nobody listens is dropped: nothing opens.
    Unit().Receive(UnitDump("Unasked"));
    PumpPasses(5);
    EXPECT_EQ(frame.GetTemplates().size(), 1u);
    EXPECT_TRUE(Messages().empty());

    // Bytes arriving: progress in the status bar, still listening; the dump then ends it.
    Unit().SetEventsPerPoll(64);
    frame.ToggleListen();
    Unit().Receive(UnitDump("Slow"));
    PumpPasses(3);
    EXPECT_EQ(Status(frame), "Template dump in progress...");
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_TRUE(Ticked(frame));
    PumpUntil([&] { return frame.GetTemplates().size() == 2; }, 400);
    EXPECT_EQ(Status(frame), "Template dump completed");
    EXPECT_FALSE(Ticked(frame));
    EXPECT_FALSE(view.GetListenButton().IsOn());
    // One dump a Listen: a second one is dropped.
    Unit().Receive(UnitDump("Second"));
    // More passes than the 33 polls a whole dump takes at this rate, so a second template would
    // have had time to appear.
    PumpPasses(60);
    EXPECT_EQ(frame.GetTemplates().size(), 2u);
    // Only the 20 ms idle pauses.
    EXPECT_TRUE(PausesAtLeast(21).empty());
}

TEST(DeviceCommands, ListeningWithoutAnInputStreamSaysSoAndReportsTheLossOnce) {
    CEditorFixture editor;
    editor.WritePreferences("StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    // The input's stream is gone (a device unplugged: its reopen fails).
    CSimulatedMIDIUnit::Get().FailNextOpen(pmInvalidDeviceId);
    OpenMIDIInput();
    // The second attempt has to give the same status text as the first without a second box; the
    // check after the loop counts the boxes of the reopening and both attempts together.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        frame.ToggleListen();
        EXPECT_FALSE(IsListeningForSysEx());
        EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0), "Invalid input device");
        EXPECT_FALSE(frame.GetMenuBar()->IsChecked(kMenuListen));
    }
    EXPECT_EQ(editor.Messages().Texts(), std::vector<std::string>{kInputLost});
}

TEST_F(DeviceCommandsTest, UploadStopsAListenSilentlyAndSendsTheEditBufferDump) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    CHarmakTemplate* t = editor.OpenTemplate("Lead");
    t->SetLocation(7);
    // A memory is set as the template's target so that the upload has something to ignore; without
    // it the 0x00 in byte 7 would prove nothing.
    t->SetUseLocation(true);
    frame.ToggleListen();
    ASSERT_TRUE(IsListeningForSysEx());

    // Installed after the listen has begun, so its text is not recorded. A "Stopped listening"
    // text caused by the upload would be, and would break the exact list compared below.
    CRecordingStatusBar& statuses = InstallRecordingStatusBar(frame);
    frame.SendTemplate();
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_FALSE(Ticked(frame));
    EXPECT_TRUE(view.GetSendButton().IsOn());
    PumpUntil([&] { return !Written().empty() && GetMIDIState() == eMIDIIdle; });
    PumpPasses(2);
    EXPECT_EQ(statuses.m_texts, (std::vector<std::string>{"Sending template to device: Harmak Out",
                                                          "Template dump in progress...",
                                                          "Template dump completed"}));
    ASSERT_EQ(Written().size(), 1u);
    const Bytes& sent = Written()[0].bytes;
    ASSERT_EQ(sent.size(), 8208u);
    EXPECT_EQ(sent.back(), 0xF7);
    EXPECT_EQ(sent[7], 0x00);  // to the edit buffer, not to memory 7
    // WriteSysEx gives the edit-buffer form even with a location set and in use, so its result can
    // be compared with the sent bytes unpatched.
    Bytes withoutAddress = Of(t->WriteSysEx());
    EXPECT_EQ(sent, withoutAddress);
    EXPECT_FALSE(view.GetSendButton().IsOn());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(PausesAtLeast(21).empty());
}

TEST_F(DeviceCommandsTest, AFailedUploadSaysSoInABoxAndTheStatusBar) {
    CMainFrame& frame = Frame();
    editor.OpenTemplate("Lead");
    Unit().FailNextWrite(pmHostError);
    frame.SendTemplate();
    // Waits for the box and not for a written message, which a failing write may not leave behind.
    PumpUntil([&] { return !Messages().empty(); });
    PumpPasses(2);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
    EXPECT_EQ(Status(frame), "Template dump failed!");
    EXPECT_FALSE(editor.View().GetSendButton().IsOn());
    // The layer must return to idle after a failure as well, or no later transfer could start.
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

TEST_F(DeviceCommandsTest, ShortMessagesWhileIdleShowInTheStatusBarAndReachTheKeyboard) {
    CMainFrame& frame = Frame();
    editor.OpenTemplate("Lead");
    // The notes are shown on the keyboard zones, so a repaint request can be expected only while
    // these are visible.
    ASSERT_TRUE(editor.View().AreZonesShown());
    struct SCase {
        const char* name;
        Bytes message;
        // Whether the message must ask for a repaint. The low half of the status byte is the
        // channel less one: 0x90 is channel 1 and does, 0x91 is channel 2 and does not, and
        // neither does the control change.
        bool refresh;
    };
    const SCase kCases[] = {
        {"note on, channel 1", {0x90, 60, 100}, true},
        {"note on, channel 2", {0x91, 62, 90}, false},
        {"control change, channel 1", {0xB0, 7, 64}, false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PumpPasses(2);
        // Makes sure the request left by the case before has been used up, so that a pending one
        // can be put down to this message.
        ASSERT_FALSE(frame.IsRefreshPending());
        Unit().Receive(c.message);
        // The poll alone, so the idle pass's repaint does not take the request away.
        PollMIDI();
        EXPECT_EQ(Status(frame), "Received MIDI message");
        // The expected texts come from the function that describes messages, so this checks which
        // part lands in which field and not how the parts are worded.
        const CMIDIMessageString texts =
            DescribeMIDIMessage(c.message[0], c.message[1], c.message[2]);
        EXPECT_EQ(Status(frame, 1), texts.m_Type.ToStdString());
        EXPECT_EQ(Status(frame, 2), texts.m_Channel.ToStdString());
        EXPECT_EQ(Status(frame, 3), texts.m_Data1.ToStdString());
        EXPECT_EQ(Status(frame, 4), texts.m_Data2.ToStdString());
        EXPECT_EQ(frame.IsRefreshPending(), c.refresh);
    }
}

// The fixed field widths came from a smaller system font: every text a MIDI message field can
// get, at its widest, shows whole (the bar would cut it with an ellipsis), and before the first
// message the fields say what they are for.
TEST_F(DeviceCommandsTest, EveryMIDIMessageTextFitsItsStatusField) {
    CMainFrame& frame = Frame();
    wxStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // An assertion that fails in here leaves the lambda and not the test; the remaining messages
    // are still tried.
    auto expectAllFit = [&] {
        for (int field = 1; field <= 4; ++field) {
            const wxString text = bar->GetStatusText(field);
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(field, rect));
            // The text needs the border on both its left and its right side, so a field as wide as
            // the text alone would still be too narrow.
            EXPECT_LE(bar->GetTextExtent(text).x + 2 * bar->GetBorderX(), rect.width)
                << "field " << field << ": " << text;
        }
    };
    for (int field = 1; field <= 4; ++field) EXPECT_NE(Status(frame, field), "") << field;
    expectAllFit();
    // The low half F means channel 16 and the data values are 127, the highest a data byte can
    // hold, so the numbers are at their longest.
    const struct {
        const char* name;
        Bytes message;
    } kCases[] = {
        {"note on, channel 16, velocity 127", {0x9F, 127, 127}},
        {"control change", {0xBF, 127, 127}},
        {"aftertouch", {0xDF, 127, 0}},
        {"pitch bend", {0xEF, 127, 127}},
        {"polyphonic pressure (any other status)", {0xAF, 127, 127}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Unit().Receive(c.message);
        PollMIDI();
        EXPECT_EQ(Status(frame), "Received MIDI message");
        expectAllFit();
    }
}

TEST_F(DeviceCommandsTest, ADumpArrivingUnderTheCloseQuestionWaitsForTheAnswer) {
    CMainFrame& frame = Frame();
    CHarmakTemplate* asked = editor.OpenTemplate("Asked");
    CPlacedControl control(0, asked->GetControlState(0));
    // The edit makes the template modified, and that is what makes the close ask.
    asked->ExecuteCommand(new CSetNameCommand(&control, "Edited", false));
    frame.ToggleListen();
    CMessageRecorder& messages = editor.Messages();
    messages.Answer(wxNO);
    // Both flags start at the opposite of what is expected, so the test fails if the code run
    // under the question is not reached.
    bool listeningAfterTheDump = true;
    bool tickedAfterTheDump = true;
    messages.WhileShown([&] {
        Unit().Receive(UnitDump("Arrived"));
        // The question's own idle passes: the dump comes in, and waits.
        for (int pass = 0; pass < 20; ++pass) wxTheApp->ProcessIdle();
        EXPECT_EQ(frame.GetTemplates().size(), 1u);
        // The arrived dump waits as one deferred call. Adding the template right away would change
        // the list while the close is still waiting to remove an entry from it.
        EXPECT_EQ(frame.DeferredCallCount(), 1u);
        listeningAfterTheDump = IsListeningForSysEx();
        tickedAfterTheDump = Ticked(frame);
    });
    wxCommandEvent close(wxEVT_MENU, kMenuClose);
    frame.GetEventHandler()->ProcessEvent(close);
    // One Listen, one dump: the listen ended when the dump came, not when it was handled.
    EXPECT_FALSE(listeningAfterTheDump);
    EXPECT_FALSE(tickedAfterTheDump);
    // The close removed the template it asked about; the dump is handled at the next pass.
    EXPECT_TRUE(frame.GetTemplates().empty());
    PumpPasses(1);
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    EXPECT_EQ(frame.GetCurrentTemplate()->GetName(), "Unknown - Arrived");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Save changes to template \"Unknown - Asked\"?"});
}

TEST_F(DeviceCommandsTest, ABrokenOffDumpUnderAQuestionShowsItsTwoBoxesAfterItInOrder) {
    CMainFrame& frame = Frame();
    Bytes broken = UnitDump("Broken");
    // 0x80 is the lowest status byte, so the dump breaks off here just as it does at a 0x90.
    broken[5000] = 0x80;
    frame.ToggleListen();
    CMessageRecorder& messages = editor.Messages();
    messages.WhileShown([&] {
        Unit().Receive(broken);
        for (int pass = 0; pass < 20; ++pass) wxTheApp->ProcessIdle();
        // One deferred call for each of the two boxes; they have to run in the order they were
        // queued.
        EXPECT_EQ(frame.DeferredCallCount(), 2u);
    });
    // Any box will do as the question: the recorder runs the code above while it counts as shown,
    // and the waiting calls must hold until it is gone.
    wxGetApp().ShowMessage("A question", wxOK);
    PumpPasses(1);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"A question", kFailed, kInterrupted}));
    EXPECT_FALSE(Ticked(frame));
    EXPECT_FALSE(IsListeningForSysEx());
}

TEST_F(DeviceCommandsTest, TheDeviceDialogEndsAListenAndTheTickFollowsTheLayer) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    editor.OpenTemplate("Lead");
    struct SCase {
        const char* name;
        bool listenInside;  // something inside the dialog starts a listen of its own
    };
    for (const SCase& c : {SCase{"cancelled", false}, SCase{"a listen left running", true}}) {
        SCOPED_TRACE(c.name);
        frame.ToggleListen();
        ASSERT_TRUE(Ticked(frame));
        bool listeningInside = true;
        bool tickedInside = true;
        int depth = -1;
        // Reads the state from inside the modal dialog, which shows that the frame gave up its
        // listen before opening it and not on its closing.
        CModalDriver<CSelectMIDIDevices> driver([&](CSelectMIDIDevices& dialog) {
            listeningInside = IsListeningForSysEx();
            tickedInside = Ticked(frame);
            depth = wxGetApp().GetModalDepth();
            EXPECT_EQ(dialog.GetId(), 10000);
            EXPECT_EQ(dialog.GetTitle(), "Select MIDI devices");
            // Starts a listen behind the frame's back. The frame cannot know of it from its own
            // calls, so after the dialog it has to take the tick from the layer's state.
            if (c.listenInside) ListenForSysEx(&frame, &frame);
            Press(dialog, wxID_CANCEL);
        });
        wxCommandEvent devices(wxEVT_MENU, kMenuMIDIDevices);
        frame.GetEventHandler()->ProcessEvent(devices);
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(depth, 1);
        EXPECT_FALSE(listeningInside);
        EXPECT_FALSE(tickedInside);
        EXPECT_EQ(Ticked(frame), c.listenInside);
        EXPECT_EQ(IsListeningForSysEx(), c.listenInside);
        if (!c.listenInside) {
            EXPECT_FALSE(view.GetListenButton().IsOn());
        }
        // Ends the listen that the second case leaves running, so that it does not last beyond the
        // test.
        StopSysEx();
    }
}

TEST_F(DeviceCommandsTest, ADialogHandingTheInputBackMakesTheFrameListenAgain) {
    CMainFrame& frame = Frame();
    CRecordingTestView& view = editor.View();
    editor.OpenTemplate("Lead");
    // The dialog's own listen had replaced the frame's.
    frame.ResumeListening();
    EXPECT_TRUE(IsListeningForSysEx());
    EXPECT_TRUE(Ticked(frame));
    EXPECT_TRUE(view.GetListenButton().IsOn());
    Unit().Receive(UnitDump("Whole"));
    ASSERT_TRUE(PumpUntil([&] { return frame.GetTemplates().size() == 2; }));
    EXPECT_EQ(frame.GetCurrentTemplate()->GetName(), "Unknown - Whole");
    EXPECT_FALSE(Ticked(frame));

    // Without an input stream nothing listens, the tick stays off, and nothing is said: the
    // dialog, not the user, asked.
    Unit().FailNextOpen(pmInvalidDeviceId);
    OpenMIDIInput();
    // Unlike ToggleListen, which tells the user about a missing input, this must fail quietly and
    // leave tick and button off.
    frame.ResumeListening();
    EXPECT_FALSE(IsListeningForSysEx());
    EXPECT_FALSE(Ticked(frame));
    EXPECT_FALSE(view.GetListenButton().IsOn());
    EXPECT_TRUE(Messages().empty());
}
