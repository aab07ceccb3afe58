// Journeys of whole banks, operating systems and bad input through the real start-up: the Device
// menu's dialogs run modally over the Harmak front panel, the unit's dumps arrive through the
// simulated unit, files come from the scripted file dialogs, and what the window shows, what the
// files hold and what reaches the wire is checked against bytes written out from the formats.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BankFixtures.h"
#include "DialogFixtures.h"
#include "DialogInput.h"
#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "ModalDriver.h"
#include "OddFiles.h"
#include "TempFolder.h"
#include "midi/MIDILayer.h"
#include "midi/ui/BulkDumpDialog.h"
#include "midi/ui/BulkEntryRenameDialog.h"
#include "midi/ui/UpdateOSDialog.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/SyxFileDropTarget.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using bank_fixtures::Bytes;
using bank_fixtures::Of;
using bank_fixtures::WriteFile;

// A file's bytes in one read (the inputs run to megabytes).
Bytes ReadFile(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary | std::ios::ate);
    Bytes bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// ---- The formats, as this journey writes its expectations ----

// Every image of a template or patch bank: header byte 7 is the use-location flag, byte 12 the
// memory location.
constexpr size_t kUseLocation = 7;
constexpr size_t kLocation = 12;
// A Harmak template image: 8208 bytes, its name in bytes 13-28 (16 characters, blank-padded).
constexpr size_t kTemplateSize = 8208;
constexpr size_t kTemplateName = 13;
// A Harmak patch: 270 bytes, its name in bytes 164-179 (16 characters, blank-padded).
constexpr size_t kPatchSize = 270;
constexpr size_t kPatchName = 164;
constexpr size_t kNameLength = 16;

Bytes WithName(Bytes image, size_t at, const std::string& name) {
    for (size_t i = 0; i < kNameLength; ++i)
        image[at + i] = static_cast<unsigned char>(i < name.size() ? name[i] : ' ');
    return image;
}

Bytes WithByte(Bytes image, size_t at, unsigned char value) {
    image[at] = value;
    return image;
}

Bytes Joined(const std::vector<Bytes>& images) {
    Bytes file;
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
    return file;
}

// The unit's memories as it dumps them: each image addressed to its own location.
std::vector<Bytes> UnitTemplates() {
    std::vector<Bytes> images;
    for (int k = 0; k < 40; ++k)
        images.push_back(bank_fixtures::TemplateImage(wxString::Format("Unit %02d", k), k));
    return images;
}

std::vector<Bytes> UnitPatches() {
    std::vector<Bytes> images;
    for (int k = 0; k < 100; ++k)
        images.push_back(bank_fixtures::PatchDump(k, "Patch " + std::to_string(k), 1, k));
    return images;
}

// An OS file of count messages of 16 bytes: F0, the maker's id, three bytes, the role in byte 7
// (7F first, 7E middle, 7D last), a byte, the version 2.3.01 in bytes 9-10, the message's number
// and F7.
std::vector<Bytes> OSMessages(int count) {
    std::vector<Bytes> messages;
    for (int k = 0; k < count; ++k) {
        const unsigned char role = k == 0 ? 0x7F : k + 1 == count ? 0x7D : 0x7E;
        messages.push_back({0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x10, 0x20,
                            0x00, role, 0x00, 0x13, 0x01, static_cast<unsigned char>(k & 0x7F),
                            static_cast<unsigned char>(k >> 7), 0x11, 0x22, 0xF7});
    }
    return messages;
}

// ---- The editor's texts ----

const char kReceiveError[] = "Error receiving bulk dump";
const char kSendError[] = "Error sending bulk dump";
const char kFailed[] =
    "Template dump failed!  Perhaps the USB connection to the Harmak was lost, or the driver is "
    "in use by another application.\n\nClose all other MIDI applications and try again.";
const char kInterrupted[] = "The dump was interrupted - please try sending it again";
const char kUnknownUnitQuestion[] =
    "You have not established the current OS version on your unit,\nand it may be a later "
    "version than the one you are about to upload.\n\nDo you wish to upload the selected OS "
    "anyway?";
const char kOSCompleted[] =
    "OS update completed!\n\nPlease click \"Done\" and exit the program before switching the "
    "hardware back on.";

std::string NotATemplate(const wxString& path) {
    return ("Unable to open template: " + path + " - the file is not a valid template file")
        .ToStdString();
}
// A map that does not load is said twice: as no map, then as no template.
std::string NotAMap(const wxString& path) {
    return ("Unable to open VSTXML file: " + path + " - the file is not a valid VSTXML file.")
        .ToStdString();
}
std::string NotABank(const wxString& path) {
    return ("Unable to load dump from file: " + path).ToStdString();
}
std::string NotAnOS(const wxString& path) {
    return ("The file \"" + path + "\" is not a valid operating system.").ToStdString();
}

// ---- Driving the dialogs from inside their loops ----

int Id(const char* name) { return wxXmlResource::GetXRCID(name); }

// Idle passes of the real application inside the shown dialog's loop (the MIDI layer moves one
// step a pass) until the condition holds.
bool IdleUntil(const std::function<bool()>& condition, int limit = 20000) {
    for (int pass = 0; pass < limit; ++pass) {
        if (condition()) return true;
        wxTheApp->ProcessIdle();
    }
    ADD_FAILURE() << "still waiting after " << limit << " idle passes";
    return false;
}

void IdlePasses(int passes) {
    for (int pass = 0; pass < passes; ++pass) wxTheApp->ProcessIdle();
}

wxString Cell(CBulkDumpDialog& dialog, int row, int column) {
    return dialog.GetList()->GetItemText(row, column);
}

// The rows as the list shows them: "<index>|<name>".
std::vector<std::string> Rows(CBulkDumpDialog& dialog) {
    std::vector<std::string> rows;
    for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
        rows.push_back((Cell(dialog, row, 0) + "|" + Cell(dialog, row, 1)).ToStdString());
    return rows;
}

void SelectRow(CBulkDumpDialog& dialog, int row) {
    dialog.GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_EQ(dialog.GetSelection(), row);
}

// A right click on the row, and the item of its context menu with this label chosen.
void ChooseFromRowMenu(CBulkDumpDialog& dialog, int row, const wxString& label) {
    bool chosen = false;
    dialog.SetContextMenuRunner([&](wxWindow& window, wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (item->GetItemLabel() != label) continue;
            chosen = true;
            wxCommandEvent choice(wxEVT_MENU, item->GetId());
            window.ProcessWindowEvent(choice);
        }
    });
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, dialog.GetList()->GetId());
    click.m_itemIndex = row;
    click.SetEventObject(dialog.GetList());
    dialog.GetList()->ProcessWindowEvent(click);
    dialog.SetContextMenuRunner(nullptr);
    EXPECT_TRUE(chosen) << "no item " << label << " in the row's menu";
}

// Runs the Device menu's command, acts on its dialog from inside the dialog's loop and closes it
// with its own close button.
template <class Dialog>
void RunFromMenu(CMainFrame& frame, int command, const std::function<void(Dialog&)>& action) {
    CModalDriver<Dialog> driver([&](Dialog& dialog) {
        action(dialog);
        Press(dialog, wxID_OK);
    });
    frame.SendMenuCommand(command);
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
}

// Frees whatever blocks on opening the FIFO at path (a read waiting for a writer, a write waiting
// for a reader) when the guard has not gone within two seconds, and fails the test then: a fault
// cannot hang the run. The editor's own calls stay on this thread.
class CFifoGuard {
public:
    explicit CFifoGuard(const wxString& path)
        : m_path(path.fn_str()), m_thread([this] { Watch(); }) {}
    ~CFifoGuard() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_woken.notify_all();
        m_thread.join();
        EXPECT_FALSE(m_freed) << "the editor waited for the other end of the FIFO";
    }
    CFifoGuard(const CFifoGuard&) = delete;
    CFifoGuard& operator=(const CFifoGuard&) = delete;

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_woken.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; })) return;
        m_freed = true;
        // A reader frees a waiting writer, and then a writer can open to free a waiting reader.
        // The reader stays and drains what the editor writes until the guard goes, so the
        // editor's write neither fills the pipe nor finds its reader gone.
        const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        char sink[4096];
        while (reader >= 0 &&
               !m_woken.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done; })) {
            while (::read(reader, sink, sizeof sink) > 0) {
            }
        }
        if (reader >= 0) ::close(reader);
    }

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_done = false;
    bool m_freed = false;
    std::thread m_thread;
};

// The least time the simulated clock moved between one message reaching the wire and the next,
// from message first on (a pause the editor took after each message shows here).
long LeastGapSince(size_t first) {
    const auto& all = CSimulatedMIDIUnit::Get().Written();
    long least = -1;
    for (size_t i = first + 1; i < all.size(); ++i) {
        const long gap = all[i].virtualTime - all[i - 1].virtualTime;
        if (least < 0 || gap < least) least = gap;
    }
    return least;
}

std::vector<Bytes> WrittenSince(size_t first) {
    std::vector<Bytes> written;
    const auto& all = CSimulatedMIDIUnit::Get().Written();
    for (size_t i = first; i < all.size(); ++i) written.push_back(all[i].bytes);
    return written;
}

class TransferJourneysTest : public ::testing::Test {
protected:
    static CEditorFixture::SOptions Options() {
        CEditorFixture::SOptions options;
        options.harmakPanel = true;
        return options;
    }

    void SetUp() override {
        ClearRecentFiles();
        m_editor.WritePreferences(
            "StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
        ASSERT_TRUE(m_editor.StartUp());
    }

    CMainFrame& Frame() { return m_editor.Frame(); }
    CSimulatedMIDIUnit& Unit() { return CSimulatedMIDIUnit::Get(); }
    std::vector<std::string> Texts() { return m_editor.Messages().Texts(); }

    // The unit dumps these images, a few hundred events a poll as a real port delivers them.
    void UnitSends(const std::vector<Bytes>& images) {
        Unit().SetEventsPerPoll(512);
        for (const Bytes& image : images) Unit().Receive(image);
    }

    // Listens in the dialog for a whole bank from the unit.
    void ReceiveBank(CBulkDumpDialog& dialog, const std::vector<Bytes>& images) {
        Press(dialog, Id("Listen_For_Dump"));
        ASSERT_TRUE(dialog.IsTransferring());
        UnitSends(images);
        IdleUntil([&] { return !dialog.IsTransferring(); });
        EXPECT_TRUE(dialog.GetBank().IsLoaded());
    }

    void OpenBank(CBulkDumpDialog& dialog, const wxString& path) {
        m_choosers.Choose(path);
        Press(dialog, Id("Open_Dump"));
        EXPECT_TRUE(dialog.GetBank().IsLoaded());
    }

    void SaveBank(CBulkDumpDialog& dialog, const wxString& path) {
        m_choosers.Choose(path);
        Press(dialog, Id("Save_Dump"));
        EXPECT_FALSE(dialog.GetBank().IsModified());
    }

    // Uploads the open bank; what reached the wire.
    std::vector<Bytes> Upload(CBulkDumpDialog& dialog) {
        const size_t before = Unit().Written().size();
        Press(dialog, Id("Upload_Dump"));
        EXPECT_TRUE(dialog.IsSending());
        IdleUntil([&] { return !dialog.IsTransferring(); });
        return WrittenSince(before);
    }

    CEditorFixture m_editor{Options()};
    CTempFolder m_files;
    CScriptedChoosers m_choosers;
};

}  // namespace

// The unit's 40 templates are received and saved; entry 3 goes out as a file, is renamed in the
// editor's template settings and saved there, and comes back into the bank; entries 5 and 6 swap
// places; the bank is saved, opened again and uploaded. Entries are named by the list's Index
// column (from 1).
TEST_F(TransferJourneysTest, FortyTemplatesReceivedEditedSavedReopenedAndUploaded) {
    CMainFrame& frame = Frame();
    const std::vector<Bytes> unit = UnitTemplates();
    const wxString received = m_files / "received.blk";
    const wxString entry3 = m_files / "entry 3.syx";
    const wxString edited = m_files / "edited.blk";

    RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Bulk dump");
        ReceiveBank(dialog, unit);
        std::vector<std::string> rows;
        for (int k = 0; k < 40; ++k)
            rows.push_back(wxString::Format("%d|Unknown - Unit %02d", k + 1, k).ToStdString());
        EXPECT_EQ(Rows(dialog), rows);
        m_choosers.Choose(entry3);
        ChooseFromRowMenu(dialog, 2, "&Save as...");
        SaveBank(dialog, received);
    });
    // The bank file is the unit's images as they came, one after another.
    EXPECT_EQ(ReadFile(received), Joined(unit));
    // A single entry's file is addressed to the unit's edit buffer.
    EXPECT_EQ(ReadFile(entry3), WithByte(unit[2], kUseLocation, 0));

    // Renamed in the editor, through the template settings of the opened file.
    m_choosers.Choose(entry3);
    frame.SendMenuCommand(kMenuOpen);
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    EXPECT_EQ(frame.GetCurrentTemplate()->GetName(), "Unknown - Unit 02");
    const wxString title = "Harmak Editor - " + entry3;
    EXPECT_EQ(frame.GetTitle(), title);
    CModalDriver<CTemplateSettings> settings([&](CTemplateSettings& dialog) {
        Type(dialog, Id("Template_Name"), "Renamed Three");
        Press(dialog, wxID_OK);
    });
    frame.SendMenuCommand(kMenuTemplateSettings);
    EXPECT_TRUE(settings.Acted());
    EXPECT_EQ(frame.GetCurrentTemplate()->GetName(), "Unknown - Renamed Three");
    EXPECT_EQ(frame.GetTitle(), title + "*");
    frame.SendMenuCommand(kMenuSave);
    EXPECT_EQ(frame.GetTitle(), title);
    const Bytes renamed = WithName(unit[2], kTemplateName, "Renamed Three");
    EXPECT_EQ(ReadFile(entry3), WithByte(renamed, kUseLocation, 0));

    RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
        OpenBank(dialog, received);
        m_choosers.Choose(entry3);
        ChooseFromRowMenu(dialog, 2, "&Replace with...");
        EXPECT_EQ(Cell(dialog, 2, 1), "Unknown - Renamed Three");
        SelectRow(dialog, 4);
        Press(dialog, Id("Move_Item_Down"));
        EXPECT_EQ(dialog.GetSelection(), 5);
        EXPECT_EQ(Cell(dialog, 4, 0), "5");
        EXPECT_EQ(Cell(dialog, 4, 1), "Unknown - Unit 05");
        EXPECT_EQ(Cell(dialog, 5, 0), "6");
        EXPECT_EQ(Cell(dialog, 5, 1), "Unknown - Unit 04");
        EXPECT_TRUE(dialog.GetBank().IsModified());
        SaveBank(dialog, edited);
    });
    // Entry 3 is the renamed template, stored to memory 2 again; entries 5 and 6 have swapped
    // and each is addressed to its new memory.
    std::vector<Bytes> expected = unit;
    expected[2] = renamed;
    expected[4] = WithByte(unit[5], kLocation, 4);
    expected[5] = WithByte(unit[4], kLocation, 5);
    EXPECT_EQ(ReadFile(edited), Joined(expected));
    EXPECT_EQ(ReadFile(received), Joined(unit));

    std::vector<Bytes> wire;
    RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
        OpenBank(dialog, edited);
        EXPECT_EQ(Cell(dialog, 2, 1), "Unknown - Renamed Three");
        wire = Upload(dialog);
    });
    ASSERT_EQ(wire.size(), 40u);
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(wire[k].size(), kTemplateSize);
        EXPECT_EQ(wire[k][kUseLocation], 1);
        EXPECT_EQ(wire[k][kLocation], k);
        EXPECT_EQ(wire[k], expected[k]);
    }
    // The unit is given 6 s to store each template; nothing else paused the editor.
    EXPECT_EQ(PausesAtLeast(21), std::vector<int>(40, 6000));
    EXPECT_GE(LeastGapSince(0), 6000);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_FALSE(IsListeningForSysEx());
}

// The same for the librarian's 100 patches, renamed in its own rename dialog. Patches are
// numbered from 0.
TEST_F(TransferJourneysTest, AHundredPatchesReceivedRenamedSwappedSavedReopenedAndUploaded) {
    CMainFrame& frame = Frame();
    const std::vector<Bytes> unit = UnitPatches();
    const wxString bank = m_files / "patches.syx";

    RunFromMenu<CBulkDumpDialog>(frame, kMenuPatchLibrarian, [&](CBulkDumpDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Patch librarian");
        ReceiveBank(dialog, unit);
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 100);
        EXPECT_EQ(Cell(dialog, 0, 0), "0");
        EXPECT_EQ(Cell(dialog, 99, 0), "99");
        EXPECT_EQ(Cell(dialog, 3, 1).Strip(wxString::trailing), "Patch 3");

        CModalDriver<CBulkEntryRenameDialog> rename([](CBulkEntryRenameDialog& shown) {
            Type(shown, shown.GetNameField()->GetId(), "Warm Pad");
            Press(shown, wxID_OK);
        });
        ChooseFromRowMenu(dialog, 3, "&Rename...");
        EXPECT_TRUE(rename.Acted());
        EXPECT_EQ(Cell(dialog, 3, 1).Strip(wxString::trailing), "Warm Pad");
        SelectRow(dialog, 6);
        Press(dialog, Id("Move_Item_Up"));
        EXPECT_EQ(dialog.GetSelection(), 5);
        EXPECT_EQ(Cell(dialog, 5, 1).Strip(wxString::trailing), "Patch 6");
        EXPECT_EQ(Cell(dialog, 6, 1).Strip(wxString::trailing), "Patch 5");
        SaveBank(dialog, bank);
    });
    std::vector<Bytes> expected = unit;
    expected[3] = WithName(unit[3], kPatchName, "Warm Pad");
    expected[5] = WithByte(unit[6], kLocation, 5);
    expected[6] = WithByte(unit[5], kLocation, 6);
    EXPECT_EQ(ReadFile(bank), Joined(expected));

    std::vector<Bytes> wire;
    RunFromMenu<CBulkDumpDialog>(frame, kMenuPatchLibrarian, [&](CBulkDumpDialog& dialog) {
        OpenBank(dialog, bank);
        EXPECT_EQ(Cell(dialog, 3, 1).Strip(wxString::trailing), "Warm Pad");
        wire = Upload(dialog);
    });
    ASSERT_EQ(wire.size(), 100u);
    for (int k = 0; k < 100; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(wire[k].size(), kPatchSize);
        EXPECT_EQ(wire[k][kLocation], k);
        EXPECT_EQ(wire[k], expected[k]);
    }
    EXPECT_EQ(PausesAtLeast(21), std::vector<int>(100, 300));
    EXPECT_GE(LeastGapSince(0), 300);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
}

// The unit tells its version through a template dump, a valid OS file goes out message by message
// as stored; then an invalid file, in the same dialog and in a fresh one, changes nothing and
// sends nothing.
TEST_F(TransferJourneysTest, AnOSUpdateFromAValidFileThenAnInvalidFileChangesAndSendsNothing) {
    CMainFrame& frame = Frame();
    const std::vector<Bytes> messages = OSMessages(24);
    const wxString valid = m_files / "os.syx";
    WriteFile(valid, Joined(messages));
    // The same update with its last message gone.
    const wxString invalid = m_files / "short os.syx";
    const Bytes shortFile = Joined(std::vector<Bytes>(messages.begin(), messages.end() - 1));
    WriteFile(invalid, shortFile);
    Bytes dump = bank_fixtures::TemplateImage("Unit", 0);
    dump[9] = 0x13;  // 2.3.01, the file's version: no question before the send
    dump[10] = 0x01;

    auto field = [](CUpdateOSDialog& dialog, const char* name) {
        return FindXRCControl<wxTextCtrl>(&dialog, name)->GetValue();
    };
    RunFromMenu<CUpdateOSDialog>(frame, kMenuUpdateOS, [&](CUpdateOSDialog& dialog) {
        Unit().Receive(dump);
        IdleUntil([&] { return dialog.IsUnitVersionKnown(); }, 200);
        EXPECT_EQ(field(dialog, "Current_OS_Version"), "2.3.01");
        m_choosers.Choose(valid);
        Press(dialog, Id("Load_New_OS"));
        EXPECT_EQ(field(dialog, "New_OS_Version"), "2.3.01");
        CModalDriver<CConfirmOSUpdateDialog> confirm(
            [](CConfirmOSUpdateDialog& shown) { Press(shown, wxID_OK); });
        Press(dialog, Id("Send_OS_To_Device"));
        EXPECT_TRUE(confirm.Acted());
        IdleUntil([&] { return !dialog.IsSending(); });
        EXPECT_EQ(Texts(), std::vector<std::string>{kOSCompleted});
        EXPECT_EQ(WrittenSince(0), messages);

        m_choosers.Choose(invalid);
        Press(dialog, Id("Load_New_OS"));
        EXPECT_EQ(Texts().back(), NotAnOS(invalid));
        EXPECT_EQ(field(dialog, "New_OS_Version"), "2.3.01");
        IdlePasses(5);
    });
    EXPECT_EQ(PausesAtLeast(21), std::vector<int>(24, 500));
    EXPECT_GE(LeastGapSince(0), 500);

    RunFromMenu<CUpdateOSDialog>(frame, kMenuUpdateOS, [&](CUpdateOSDialog& dialog) {
        m_choosers.Choose(invalid);
        Press(dialog, Id("Load_New_OS"));
        EXPECT_EQ(Texts().back(), NotAnOS(invalid));
        EXPECT_EQ(field(dialog, "New_OS_Version"), "Not loaded");
        EXPECT_FALSE(FindXRCControl<wxButton>(&dialog, "Send_OS_To_Device")->IsEnabled());
        Press(dialog, Id("Send_OS_To_Device"));
        IdlePasses(5);
        EXPECT_FALSE(dialog.IsSending());
    });
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_EQ(WrittenSince(0), messages);
    EXPECT_EQ(ReadFile(invalid), shortFile);
    EXPECT_EQ(ReadFile(valid), Joined(messages));
    EXPECT_TRUE(frame.GetTemplates().empty());
}

// Bad input at every door a user can hand the editor a file or a dump through. Each case ends
// within seconds with its message; the open template, its file and the input are as they were;
// the one editor goes on through every case and afterwards opens and receives good ones.
TEST_F(TransferJourneysTest, BadInputAtEveryDoorIsRefusedWithItsMessageAndChangesNothing) {
    CMainFrame& frame = Frame();
    const std::vector<Bytes> unit = UnitTemplates();

    // The template the user has open, from its file.
    const wxString keptPath = m_files / "kept.syx";
    const Bytes keptFile = bank_fixtures::TemplateImage("Kept", 7);
    WriteFile(keptPath, keptFile);
    m_choosers.Choose(keptPath);
    frame.SendMenuCommand(kMenuOpen);
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    const wxString keptTitle = frame.GetTitle();

    // ---- The inputs ----
    auto file = [&](const wxString& name, const Bytes& bytes) {
        WriteFile(m_files / name, bytes);
        return m_files / name;
    };
    auto folder = [&](const wxString& name) {
        EXPECT_EQ(::mkdir((m_files / name).fn_str(), 0700), 0);
        return m_files / name;
    };
    const wxString empty = file("empty.syx", {});
    const wxString emptyBank = file("empty.blk", {});
    const wxString truncated =
        file("truncated.syx", Bytes(unit[0].begin(), unit[0].begin() + 4000));
    Bytes shortBank = Joined(std::vector<Bytes>(unit.begin(), unit.end() - 1));
    shortBank.insert(shortBank.end(), unit[39].begin(), unit[39].begin() + 4000);
    const wxString truncatedBank = file("truncated.blk", shortBank);
    Bytes shortOS = Joined(OSMessages(10));
    shortOS.resize(shortOS.size() - 8);
    const wxString truncatedOS = file("truncated os.syx", shortOS);
    const wxString huge = m_files / "huge.syx";
    odd_files::MakeSparseFile(huge, unit[0], off_t{2} << 30);
    const wxString hugeBank = m_files / "huge.blk";
    odd_files::MakeSparseFile(hugeBank, Joined(unit), off_t{2} << 30);
    const wxString fifo = m_files / "x.syx";
    odd_files::MakeFifo(fifo);
    const wxString fifoBank = m_files / "x.blk";
    odd_files::MakeFifo(fifoBank);
    const wxString dir = folder("folder.syx");
    const wxString dirBank = folder("folder.blk");
    std::string deepText = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < 1000000; ++i) deepText += "<g>";
    for (int i = 0; i < 1000000; ++i) deepText += "</g>";
    const wxString deep = file("deep.vstxml", Bytes(deepText.begin(), deepText.end()));
    std::vector<Bytes> damaged = unit;
    damaged[17].erase(damaged[17].begin() + 100, damaged[17].begin() + 200);
    const wxString damagedBank = file("damaged.blk", Joined(damaged));
    const wxString goodBank = file("good.blk", Joined(unit));
    const wxString goodOS = file("good os.syx", Joined(OSMessages(10)));

    // ---- The doors ----
    auto open = [&](const wxString& path) {
        m_choosers.Choose(path);
        frame.SendMenuCommand(kMenuOpen);
    };
    auto importControls = [&](const wxString& path) {
        m_choosers.Choose(path);
        frame.SendMenuCommand(kMenuImportControls);
    };
    auto recent = [&](const wxString& path) {
        AddRecentFile(path);
        frame.UpdateFileMenu();
        frame.SendMenuCommand(kMenuRecentFile0);
    };
    auto* target = dynamic_cast<CSyxFileDropTarget*>(m_editor.Canvas().GetDropTarget());
    ASSERT_NE(target, nullptr);
    auto drop = [&](const wxString& path, bool accepted) {
        wxArrayString files;
        files.push_back(path);
        EXPECT_EQ(target->OnDropFiles(5, 5, files), accepted);
        // The dropped files open at the next event pass.
        PumpPasses(3);
    };
    auto bulkOpen = [&](int command, const wxString& path) {
        RunFromMenu<CBulkDumpDialog>(frame, command, [&](CBulkDumpDialog& dialog) {
            m_choosers.Choose(path);
            Press(dialog, Id("Open_Dump"));
            EXPECT_FALSE(dialog.GetBank().IsLoaded());
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
            EXPECT_FALSE(FindXRCControl<wxButton>(&dialog, "Upload_Dump")->IsEnabled());
        });
    };
    auto osLoad = [&](const wxString& path) {
        RunFromMenu<CUpdateOSDialog>(frame, kMenuUpdateOS, [&](CUpdateOSDialog& dialog) {
            m_choosers.Choose(path);
            Press(dialog, Id("Load_New_OS"));
            EXPECT_EQ(FindXRCControl<wxTextCtrl>(&dialog, "New_OS_Version")->GetValue(),
                      "Not loaded");
            EXPECT_FALSE(FindXRCControl<wxButton>(&dialog, "Send_OS_To_Device")->IsEnabled());
        });
    };
    // The main window's Listen, with the unit sending what the step sends.
    auto listen = [&](const std::function<void()>& send) {
        frame.SendMenuCommand(kMenuListen);
        ASSERT_TRUE(IsListeningForSysEx());
        send();
        PumpUntil([] { return !IsListeningForSysEx(); }, 2000);
    };
    auto bulkListen = [&](const std::function<void(CBulkDumpDialog&)>& send) {
        RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
            Press(dialog, Id("Listen_For_Dump"));
            send(dialog);
            IdleUntil([&] { return !dialog.IsTransferring(); });
            EXPECT_FALSE(dialog.GetBank().IsLoaded());
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
            EXPECT_FALSE(IsListeningForSysEx());
        });
    };
    // Half a dump, then the unit is gone: the port's next poll fails.
    auto vanishMidDump = [&] {
        Unit().SetEventsPerPoll(64);
        Unit().Receive(Bytes(unit[0].begin(), unit[0].begin() + 4000));
        PumpPasses(3);
        Unit().FailNextPoll(pmHostError);
    };
    auto statusByteMidDump = [&] {
        Unit().SetEventsPerPoll(512);
        Unit().Receive(WithByte(unit[0], 3000, 0x90));
    };

    struct SCase {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> messages;
        wxString input;  // a file whose bytes must stay as they are
    };
    const SCase kCases[] = {
        {"File > Open, an empty file", [&] { open(empty); }, {NotATemplate(empty)}, empty},
        {"File > Open, a truncated image",
         [&] { open(truncated); },
         {NotATemplate(truncated)},
         truncated},
        {"File > Open, a 2 GiB sparse file", [&] { open(huge); }, {NotATemplate(huge)}, ""},
        {"File > Open, a FIFO named x.syx",
         [&] {
             CFifoGuard guard(fifo);
             open(fifo);
         },
         {NotATemplate(fifo)},
         ""},
        {"File > Open, a folder", [&] { open(dir); }, {NotATemplate(dir)}, ""},
        {"File > Open, a .vstxml nested a million deep",
         [&] { open(deep); },
         {NotAMap(deep), NotATemplate(deep)},
         deep},
        {"File > Import Controls, a truncated image",
         [&] { importControls(truncated); },
         {NotATemplate(truncated)},
         truncated},
        {"File > Import Controls, a FIFO named x.syx",
         [&] {
             CFifoGuard guard(fifo);
             importControls(fifo);
         },
         {NotATemplate(fifo)},
         ""},
        {"File > Import Controls, a .vstxml nested a million deep",
         [&] { importControls(deep); },
         {NotAMap(deep), NotATemplate(deep)},
         deep},
        {"recent files, an empty file", [&] { recent(empty); }, {NotATemplate(empty)}, empty},
        {"recent files, a truncated image",
         [&] { recent(truncated); },
         {NotATemplate(truncated)},
         truncated},
        {"recent files, a 2 GiB sparse file", [&] { recent(huge); }, {NotATemplate(huge)}, ""},
        {"recent files, a FIFO named x.syx",
         [&] {
             CFifoGuard guard(fifo);
             recent(fifo);
         },
         {NotATemplate(fifo)},
         ""},
        {"recent files, a folder", [&] { recent(dir); }, {NotATemplate(dir)}, ""},
        {"recent files, a .vstxml nested a million deep",
         [&] { recent(deep); },
         {NotAMap(deep), NotATemplate(deep)},
         deep},
        {"a dropped empty file", [&] { drop(empty, true); }, {NotATemplate(empty)}, empty},
        {"a dropped truncated image",
         [&] { drop(truncated, true); },
         {NotATemplate(truncated)},
         truncated},
        {"a dropped 2 GiB sparse file", [&] { drop(huge, true); }, {NotATemplate(huge)}, ""},
        // The drop itself is refused (the pointer shows it): no box.
        {"a dropped FIFO named x.syx",
         [&] {
             CFifoGuard guard(fifo);
             drop(fifo, false);
         },
         {},
         ""},
        {"a dropped folder", [&] { drop(dir, false); }, {}, ""},
        // This edition takes no plug-in maps by drop.
        {"a dropped .vstxml nested a million deep", [&] { drop(deep, false); }, {}, deep},
        {"the bulk dialog's open, an empty file",
         [&] { bulkOpen(kMenuBulkDumps, emptyBank); },
         {NotABank(emptyBank)},
         emptyBank},
        {"the bulk dialog's open, a truncated bank",
         [&] { bulkOpen(kMenuBulkDumps, truncatedBank); },
         {NotABank(truncatedBank)},
         truncatedBank},
        {"the bulk dialog's open, a 2 GiB sparse bank",
         [&] { bulkOpen(kMenuBulkDumps, hugeBank); },
         {NotABank(hugeBank)},
         ""},
        {"the bulk dialog's open, a FIFO named x.blk",
         [&] {
             CFifoGuard guard(fifoBank);
             bulkOpen(kMenuBulkDumps, fifoBank);
         },
         {NotABank(fifoBank)},
         ""},
        {"the bulk dialog's open, a folder",
         [&] { bulkOpen(kMenuBulkDumps, dirBank); },
         {NotABank(dirBank)},
         ""},
        {"the bulk dialog's open, a bank with one damaged entry",
         [&] { bulkOpen(kMenuBulkDumps, damagedBank); },
         {NotABank(damagedBank)},
         damagedBank},
        {"the librarian's open, an empty file",
         [&] { bulkOpen(kMenuPatchLibrarian, empty); },
         {NotABank(empty)},
         empty},
        {"the librarian's open, a bank of templates",
         [&] { bulkOpen(kMenuPatchLibrarian, goodBank); },
         {NotABank(goodBank)},
         goodBank},
        {"the OS update's file, an empty file", [&] { osLoad(empty); }, {NotAnOS(empty)}, empty},
        {"the OS update's file, a truncated image",
         [&] { osLoad(truncatedOS); },
         {NotAnOS(truncatedOS)},
         truncatedOS},
        {"the OS update's file, a 2 GiB sparse file", [&] { osLoad(huge); }, {NotAnOS(huge)}, ""},
        {"the OS update's file, a FIFO named x.syx",
         [&] {
             CFifoGuard guard(fifo);
             osLoad(fifo);
         },
         {NotAnOS(fifo)},
         ""},
        {"the OS update's file, a folder", [&] { osLoad(dir); }, {NotAnOS(dir)}, ""},
        {"the OS update's file, a template",
         [&] { osLoad(keptPath); },
         {NotAnOS(keptPath)},
         keptPath},
        {"Listen, a dump interrupted by a status byte",
         [&] { listen(statusByteMidDump); },
         {kFailed, kInterrupted},
         ""},
        {"Listen, the unit vanishes mid-dump",
         [&] { listen(vanishMidDump); },
         {kFailed, kInterrupted},
         ""},
        {"bulk receive, an entry interrupted by a status byte",
         [&] {
             bulkListen([&](CBulkDumpDialog& dialog) {
                 UnitSends(std::vector<Bytes>(unit.begin(), unit.begin() + 3));
                 IdleUntil([&] { return dialog.GetGauge()->GetValue() >= 3; });
                 statusByteMidDump();
             });
         },
         {kReceiveError},
         ""},
        {"bulk receive, the unit vanishes mid-transfer",
         [&] {
             bulkListen([&](CBulkDumpDialog& dialog) {
                 UnitSends(std::vector<Bytes>(unit.begin(), unit.begin() + 3));
                 IdleUntil([&] { return dialog.GetGauge()->GetValue() >= 3; });
                 vanishMidDump();
             });
         },
         {kReceiveError},
         ""},
        {"bulk upload, the unit vanishes mid-transfer",
         [&] {
             RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
                 OpenBank(dialog, goodBank);
                 const size_t before = Unit().Written().size();
                 Press(dialog, Id("Upload_Dump"));
                 IdleUntil([&] { return Unit().Written().size() >= before + 4; });
                 Unit().FailNextWrite(pmHostError);
                 IdleUntil([&] { return !dialog.IsTransferring(); });
                 EXPECT_EQ(Unit().Written().size(), before + 4);
                 EXPECT_TRUE(FindXRCControl<wxButton>(&dialog, "Upload_Dump")->IsEnabled());
             });
         },
         {kSendError},
         goodBank},
        {"OS update, the unit vanishes mid-update",
         [&] {
             RunFromMenu<CUpdateOSDialog>(frame, kMenuUpdateOS, [&](CUpdateOSDialog& dialog) {
                 m_choosers.Choose(goodOS);
                 Press(dialog, Id("Load_New_OS"));
                 const size_t before = Unit().Written().size();
                 // The unit's version is not known: the question is answered Yes.
                 m_editor.Messages().Answer(wxYES);
                 CModalDriver<CConfirmOSUpdateDialog> confirm(
                     [](CConfirmOSUpdateDialog& shown) { Press(shown, wxID_OK); });
                 Press(dialog, Id("Send_OS_To_Device"));
                 EXPECT_TRUE(confirm.Acted());
                 IdleUntil([&] { return Unit().Written().size() >= before + 3; });
                 Unit().FailNextWrite(pmHostError);
                 IdleUntil([&] { return !dialog.IsSending(); });
                 EXPECT_EQ(Unit().Written().size(), before + 3);
                 EXPECT_TRUE(FindXRCControl<wxButton>(&dialog, "Send_OS_To_Device")->IsEnabled());
             });
         },
         {kUnknownUnitQuestion, "Error uploading OS"},
         goodOS},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const size_t before = Texts().size();
        const Bytes input = c.input.empty() ? Bytes() : ReadFile(c.input);
        const auto start = std::chrono::steady_clock::now();
        c.run();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()), c.messages);
        // The open template, its file and the input are untouched; nothing is left running.
        ASSERT_EQ(frame.GetTemplates().size(), 1u);
        EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), keptFile);
        EXPECT_EQ(frame.GetTitle(), keptTitle);
        EXPECT_EQ(ReadFile(keptPath), keptFile);
        if (!c.input.empty()) {
            EXPECT_EQ(ReadFile(c.input), input);
        }
        EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
        EXPECT_FALSE(IsListeningForSysEx());
        EXPECT_FALSE(frame.GetMenuBar()->IsChecked(kMenuListen));
        // What a broken-off dump left on the port is read off by the idle passes.
        Unit().SetEventsPerPoll(0);
        PumpPasses(3);
    }

    // The editor goes on: a good file opens, a good dump arrives, a good bank is received.
    const size_t before = Texts().size();
    const wxString good = file("good.syx", unit[5]);
    open(good);
    ASSERT_EQ(frame.GetTemplates().size(), 2u);
    EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), unit[5]);
    // From an OS newer than the minimum: no notice.
    Bytes dump = unit[6];
    dump[9] = 0x13;
    dump[10] = 0x01;
    listen([&] { UnitSends({dump}); });
    ASSERT_EQ(frame.GetTemplates().size(), 3u);
    EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), dump);
    RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
        ReceiveBank(dialog, unit);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 40);
        // Closed without keeping it.
        m_editor.Messages().Answer(wxNO);
    });
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()),
              std::vector<std::string>{"Do you want to save your changes to the dump?"});
}

// A FIFO named like the file a save would write, with nobody reading at its other end: every
// save door refuses it with its message at once, and the template's own file stays as it was.
TEST_F(TransferJourneysTest, ASaveOntoAFifoNamedLikeItsFileIsRefusedAtOnce) {
    CMainFrame& frame = Frame();
    const std::vector<Bytes> unit = UnitTemplates();
    const wxString keptPath = m_files / "kept.syx";
    WriteFile(keptPath, unit[7]);
    const wxString bank = m_files / "bank.blk";
    WriteFile(bank, Joined(unit));
    m_choosers.Choose(keptPath);
    frame.SendMenuCommand(kMenuOpen);
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    const wxString fifo = m_files / "x.syx";
    odd_files::MakeFifo(fifo);
    const wxString fifoBank = m_files / "x.blk";
    odd_files::MakeFifo(fifoBank);

    auto bulk = [&](const std::function<void(CBulkDumpDialog&)>& action) {
        RunFromMenu<CBulkDumpDialog>(frame, kMenuBulkDumps, [&](CBulkDumpDialog& dialog) {
            OpenBank(dialog, bank);
            action(dialog);
        });
    };
    const std::string notSavedTemplate =
        ("Unable to save template to: " + fifo + "\n\nEnsure the file is not read-only.")
            .ToStdString();
    struct SCase {
        const char* name;
        wxString fifo;
        std::function<void()> run;
        std::string message;
    };
    const SCase kCases[] = {
        {"File > Export to SysEx", fifo,
         [&] {
             m_choosers.Choose(fifo);
             frame.SendMenuCommand(kMenuExportSysEx);
         },
         notSavedTemplate},
        {"the bulk dialog's save", fifoBank,
         [&] {
             bulk([&](CBulkDumpDialog& dialog) {
                 m_choosers.Choose(fifoBank);
                 Press(dialog, Id("Save_Dump"));
             });
         },
         ("Unable to save file: " + fifoBank + "\nCheck the file is not read only.").ToStdString()},
        {"the bulk dialog's save of one entry", fifo,
         [&] {
             bulk([&](CBulkDumpDialog& dialog) {
                 m_choosers.Choose(fifo);
                 ChooseFromRowMenu(dialog, 0, "&Save as...");
             });
         },
         ("Unable to save \"" + fifo + "\" - Check the file is not read only.").ToStdString()},
        // Last: the template takes the name it was saved as, even when the write fails.
        {"File > Save As", fifo,
         [&] {
             m_choosers.Choose(fifo);
             frame.SendMenuCommand(kMenuSaveAs);
         },
         notSavedTemplate},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const size_t before = Texts().size();
        const auto start = std::chrono::steady_clock::now();
        {
            CFifoGuard guard(c.fifo);
            c.run();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()),
                  std::vector<std::string>{c.message});
        struct stat info {};
        EXPECT_EQ(::stat(c.fifo.fn_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        EXPECT_EQ(ReadFile(keptPath), unit[7]);
        EXPECT_EQ(ReadFile(bank), Joined(unit));
        ASSERT_EQ(frame.GetTemplates().size(), 1u);
        EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), unit[7]);
    }
}
