// The File menu's commands through the real window: opening (and refusing) template files,
// reverting, importing controls, saving, the recent files, the close paths that save, dropped
// files and the files and actions of start-up.

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "ModalDriver.h"
#include "OddFiles.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/SyxFileDropTarget.h"
#include "templates/commands/ControlCommands.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/PlacedControl.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the stream into a plain byte vector, so that images can be compared with == and with what
// ReadBytes returns.
Bytes Of(const CSysExStream& stream) { return Bytes(stream.begin(), stream.end()); }

// Replaces the whole content, which lets a test damage a file and later put the good bytes back.
// The stream closes on return, so the bytes are on their way to the file before the editor opens
// it.
void WriteBytes(const wxString& path, const Bytes& bytes) {
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, so a non-empty result also proves that the
// file exists.
Bytes ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image of a filled template in which just the name varies. Two images made with different
// names therefore differ, while the same name can be used to make an expected image.
Bytes HarmakImage(const wxString& name) {
    CHarmakTemplate t;
    CTestPanelView::FillTemplate(t);
    t.SetName(name);
    return Of(t.WriteSysEx());
}

// A Brisca template with one control the Harmak can take: its CC "Cutoff".
Bytes BriscaImage() {
    CBriscaTemplate brisca;
    brisca.SetName("Brisca Lead");
    brisca.GetControlState(0)->SetType(eTypeCC, true);
    brisca.GetControlState(0)->SetName("Cutoff");
    return Of(brisca.WriteSysEx());
}

// The change goes through ExecuteCommand instead of being set on the control state, because the
// tests need its side effects: the template counts as modified and has something to undo.
void Rename(CEditorTemplate& t, int id, const wxString& name) {
    CPlacedControl control(id, t.GetControlState(id));
    t.ExecuteCommand(new CSetNameCommand(&control, name, false));
}

// The file dialog answers with these paths in turn (then cancels), recording what it proposed.
struct SFileDialogScript {
    // Used up from the front, one path for each dialog. When it is empty the dialog is cancelled,
    // so a test gets a cancelled dialog by setting nothing.
    std::vector<wxString> m_choices;
    std::vector<wxString> m_proposed;
    std::vector<wxString> m_wildcards;
    // The hook keeps a pointer to this object, so the script must stay alive and in place for as
    // long as a file dialog may be asked for.
    void Install() {
        SetFileDialogHook([this](const wxString& folder, const wxString& fileName,
                                 const wxString& wildcard, long, wxString& chosen) {
            // Recorded before the answer is chosen, so cancelled dialogs are counted too. Without
            // a folder the bare file name is recorded, with no leading slash.
            m_proposed.push_back(folder.empty() ? fileName : folder + "/" + fileName);
            m_wildcards.push_back(wildcard);
            if (m_choices.empty()) return static_cast<int>(wxID_CANCEL);
            chosen = m_choices.front();
            m_choices.erase(m_choices.begin());
            return static_cast<int>(wxID_OK);
        });
    }
};

// The list in its own order, newest first: after adding first.syx and then second.syx it reads
// second, first.
std::vector<wxString> RecentFiles() {
    std::vector<wxString> files;
    for (int i = 0; i < GetRecentFileCount(); ++i) files.push_back(GetRecentFile(i));
    return files;
}

class FileCommandsTest : public ::testing::Test {
protected:
    // The recent files are reached through free functions and not through the fixture, so they are
    // emptied before the window starts. If the start fails, the fatal assertion ends SetUp and the
    // test body is not run.
    void SetUp() override {
        ClearRecentFiles();
        ASSERT_TRUE(m_editor.StartUp());
        m_dialogs.Install();
    }
    CMainFrame& Frame() { return m_editor.Frame(); }
    wxString Status() { return Frame().GetStatusBar()->GetStatusText(0); }
    void Menu(int id) { Frame().SendMenuCommand(id); }
    std::vector<std::string> Texts() { return m_editor.Messages().Texts(); }
    // Puts the bytes into the test's temporary folder and returns the full path, which is the form
    // the titles and messages are compared with.
    wxString File(const wxString& name, const Bytes& bytes) {
        const wxString path = m_files / name;
        WriteBytes(path, bytes);
        return path;
    }

    CEditorFixture m_editor;
    CTempFolder m_files;
    SFileDialogScript m_dialogs;
};

// The one sentence expected both in the message box and in the status bar when a file is there but
// cannot be read as a template.
std::string Unable(const wxString& path) {
    return ("Unable to open template: " + path + " - the file is not a valid template file")
        .ToStdString();
}

}  // namespace

TEST_F(FileCommandsTest, FilesThatAreNoTemplateAreRefusedAndOnlyAMissingOneLeavesTheRecentList) {
    struct SCase {
        const char* name;
        // Called inside the loop, so each odd file is made just before it is opened and a failure
        // while making it is reported under its case's trace.
        std::function<wxString()> make;
        // Selects the expected outcome: a missing file has its own message and drops out of the
        // recent list, the others share one message and stay listed.
        bool missing;
    };
    const SCase cases[] = {
        {"missing", [&] { return m_files / "gone.syx"; }, true},
        {"a folder",
         [&] {
             wxMkdir(m_files / "folder.syx");
             return m_files / "folder.syx";
         },
         false},
        {"a FIFO named x.syx",
         [&] {
             // A blocking open of a FIFO that has no writer does not return, so the refusal has to
             // come before the file is opened that way.
             odd_files::MakeFifo(m_files / "x.syx");
             return m_files / "x.syx";
         },
         false},
        {"a 2 GiB sparse file",
         [&] {
             // 2 << 30 is 2,147,483,648, one more than a 32-bit int can hold, so the shift is done
             // in off_t.
             odd_files::MakeSparseFile(m_files / "huge.syx", HarmakImage("Big"), off_t{2} << 30);
             return m_files / "huge.syx";
         },
         false},
        {"a device", [] { return wxString("/dev/zero"); }, false},
        {"garbage", [&] { return File("garbage.syx", Bytes(300, 0x41)); }, false},
        {"12 bytes",
         [&] {
             Bytes image = HarmakImage("Short");
             // Cut to 11 bytes and then closed with 0xF7, the byte that ends a SysEx message. The
             // result is 12 bytes that start and end like a dump but lack the content.
             image.resize(11);
             image.push_back(0xF7);
             return File("short.syx", image);
         },
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the texts compared below are those of this case alone.
        CMessageRecorder messages;
        const wxString path = c.make();
        // The path is listed before the attempt, so the checks below can tell an entry that was
        // removed from one that was never there.
        AddRecentFile(path);
        Frame().UpdateFileMenu();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Frame().OpenTemplateFile(path, true));
        // Guards against reading to the end before deciding: the huge file would take long and
        // /dev/zero has no end at all.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(Frame().GetTemplates().empty());
        EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - No Template Loaded");
        if (c.missing) {
            EXPECT_EQ(messages.Texts(),
                      std::vector<std::string>{
                          ("Cannot find file: " + path + "\n\nIt may have been moved or deleted.")
                              .ToStdString()});
            EXPECT_TRUE(RecentFiles().empty());
            // The File menu was rebuilt: nothing left to list.
            EXPECT_FALSE(Frame().GetMenuBar()->IsEnabled(kMenuRecentFiles));
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{Unable(path)});
            EXPECT_EQ(Status(), Unable(path));
            EXPECT_EQ(RecentFiles(), std::vector<wxString>{path});
        }
        // The refused files stay listed, so the list is emptied to let the next case expect its
        // own path alone.
        ClearRecentFiles();
    }
}

TEST_F(FileCommandsTest, AnOwnImageOpensUnmodifiedFirstAndCurrentUnderOneAbsoluteName) {
    const Bytes image = HarmakImage("Lead");
    const wxString path = File("x.syx", image);
    // The folder must exist, or the system could not resolve "sub/.." in the path opened below.
    wxMkdir(m_files / "sub");
    // With another template already open, index 0 below shows that an opened file goes to the
    // front and not to the end.
    m_editor.OpenTemplate("Other");

    ASSERT_TRUE(Frame().OpenTemplateFile(m_files / "sub/../x.syx", true));
    ASSERT_EQ(Frame().GetTemplates().size(), 2u);
    CEditorTemplate* t = Frame().GetCurrentTemplate();
    EXPECT_EQ(Frame().GetCurrentIndex(), 0);
    EXPECT_TRUE(t->IsUnmodified());
    EXPECT_TRUE(t->HasFile());
    // The name kept is the plain absolute path, without the "sub/.." it was opened by. Recognising
    // an open file by another spelling depends on this.
    EXPECT_EQ(t->GetFileName(), path);
    EXPECT_FALSE(t->CanUndo());
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + path);
    EXPECT_EQ(Status(), "Opened template: " + path);
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{path});
    // Writing the template gives back the very bytes that were read, so opening and saving an own
    // file loses nothing.
    EXPECT_EQ(Of(t->WriteSysEx()), image);
    EXPECT_TRUE(Texts().empty());

    // The same file by a relative name is the open one: it is only shown.
    const wxString cwd = wxGetCwd();
    // The working directory belongs to the whole process, so it is changed just for this call and
    // put back right after.
    ASSERT_TRUE(wxSetWorkingDirectory(m_files.Path()));
    // Moves to "Other", now at index 1, so that the return to the opened template can be seen.
    Frame().SelectTemplate(1);
    EXPECT_TRUE(Frame().OpenTemplateFile("./x.syx", true));
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(Frame().GetTemplates().size(), 2u);
    EXPECT_EQ(Frame().GetCurrentTemplate(), t);
    EXPECT_TRUE(Texts().empty());

    // An extension in capitals is no plug-in map: the file is read as SysEx.
    const wxString capitals = File("y.VSTXML", image);
    EXPECT_TRUE(Frame().OpenTemplateFile(capitals, true));
    EXPECT_EQ(Frame().GetCurrentTemplate()->GetFileName(), capitals);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FileCommandsTest, AnotherProductsTemplateIsConvertedCountsAsModifiedAndKeepsItsControls) {
    struct SCase {
        const char* name;
        Bytes image;
        const char* product;
    };
    const SCase cases[] = {
        {"Brisca", BriscaImage(), "Brisca"},
        {"Brisca Dune", Of(CBriscaDuneTemplate().WriteSysEx()), "Brisca Dune"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The import notice is expected once for each product, so each case records its own
        // messages.
        CMessageRecorder messages;
        const wxString path = File(wxString(c.name) + ".syx", c.image);
        ASSERT_TRUE(Frame().OpenTemplateFile(path, true));
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{
                      std::string("This template has been imported from a template originally "
                                  "for the ") +
                      c.product +
                      ".\n\nIf you save this template, it will be saved as a Harmak template, "
                      "which may result in loss of data.  To avoid this, choose \"Save As...\" "
                      "from the File menu.\n\nYou can find all of the controls from the original "
                      "template by right-clicking on a control and choosing \"Imported "
                      "Controls\"."});
        CEditorTemplate* t = Frame().GetCurrentTemplate();
        // The conversion counts as a change, yet it is no command: there is a "*" in the title but
        // nothing to undo.
        EXPECT_FALSE(t->IsUnmodified());
        EXPECT_FALSE(t->CanUndo());
        EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + path + "*");
        EXPECT_EQ(Status(), "Opened template: " + path);
    }
    // The Brisca's CC is offered in the context menu.
    Frame().SelectTemplate(1);
    Frame().SelectControl(CTestPanelView::kCutoff, true);
    // The caller owns the menu that is built, so the pointer deletes it, submenu included, when
    // the test ends.
    std::unique_ptr<wxMenu> menu(Frame().BuildContextMenu());
    ASSERT_TRUE(menu);
    // The submenu is expected as the last entry, whatever number of entries comes before it.
    wxMenuItem* imported = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
    ASSERT_TRUE(imported->IsSubMenu());
    EXPECT_EQ(imported->GetItemLabel(), "Imported Controls");
    EXPECT_EQ(imported->GetSubMenu()->FindItemByPosition(0)->GetItemLabel(), "Cutoff  (CC)");
}

TEST_F(FileCommandsTest, ReopeningAModifiedFileAsksAndAFailedRevertKeepsTheEdits) {
    const wxString other = File("other.syx", HarmakImage("Other"));
    const wxString path = File("x.syx", HarmakImage("Lead"));
    ASSERT_TRUE(Frame().OpenTemplateFile(path, true));
    ASSERT_TRUE(Frame().OpenTemplateFile(other, true));
    // The file opened last is at the front, so x.syx is at 1. The checks for index 1 below show
    // that neither a question nor a revert moves it.
    Frame().SelectTemplate(1);
    Rename(*Frame().GetCurrentTemplate(), CTestPanelView::kCutoff, "Edited");
    const std::string question =
        "This template is already loaded.  Do you want to revert to the version on disk?";
    // Looks up the current template on every call instead of keeping a pointer, so it also holds
    // after a revert.
    auto name = [&] {
        CEditorTemplate* t = Frame().GetCurrentTemplate();
        return t->GetControlState(CTestPanelView::kCutoff)->GetName();
    };
    // The other template is shown before reopening, so that the switch back to x.syx is visible.
    Frame().SelectTemplate(0);

    // No: shown, unchanged.
    m_editor.Messages().Answer(wxNO);
    // Answering No returns false even though the template is brought to the front, because nothing
    // was read.
    EXPECT_FALSE(Frame().OpenTemplateFile(path, true));
    EXPECT_EQ(Frame().GetCurrentIndex(), 1);
    EXPECT_EQ(name(), "Edited");
    EXPECT_FALSE(Frame().GetCurrentTemplate()->IsUnmodified());

    // The file damaged since: the template keeps its edits, its "*" and its name, in its place.
    const Bytes good = ReadBytes(path);
    WriteBytes(path, Bytes(40, 0x41));
    m_editor.Messages().Answer(wxYES);
    EXPECT_FALSE(Frame().OpenTemplateFile(path, true));
    // The recorder still holds the question answered with No. The second question is the one
    // answered with Yes, followed by the refusal of the damaged file.
    EXPECT_EQ(Texts(), (std::vector<std::string>{question, question, Unable(path)}));
    EXPECT_EQ(Frame().GetCurrentIndex(), 1);
    EXPECT_EQ(name(), "Edited");
    EXPECT_EQ(Frame().GetCurrentTemplate()->GetFileName(), path);
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + path + "*");

    // Yes: read again in its place, history cleared, no "*".
    WriteBytes(path, good);
    m_editor.Messages().Answer(wxYES);
    EXPECT_TRUE(Frame().OpenTemplateFile(path, true));
    EXPECT_EQ(Frame().GetTemplates().size(), 2u);
    EXPECT_EQ(Frame().GetCurrentIndex(), 1);
    EXPECT_NE(name(), "Edited");
    EXPECT_FALSE(Frame().GetCurrentTemplate()->CanUndo());
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + path);

    // Closing a template whose revert failed still asks.
    Rename(*Frame().GetCurrentTemplate(), CTestPanelView::kCutoff, "Edited again");
    WriteBytes(path, Bytes(40, 0x41));
    // Starts an empty record for this part. The first answer accepts the revert, the second one
    // declines to save on closing.
    CMessageRecorder messages;
    messages.Answer(wxYES);
    EXPECT_FALSE(Frame().OpenTemplateFile(path, true));
    messages.Answer(wxNO);
    Frame().CloseCurrentTemplate();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    question, Unable(path),
                                    ("Save changes to template \"" + path + "\"?").ToStdString()}));
    // With No the edited template is closed unsaved, which leaves other.syx.
    EXPECT_EQ(Frame().GetTemplates().size(), 1u);
}

namespace {

// A Harmak template that reads every image as a Pathbind standard template.
class CStandardHarmak : public CHarmakTemplate {
public:
    // The real parse runs first and the mark is set afterwards, so whatever the parse stored there
    // is replaced. Its result is passed on unchanged, so an unreadable image still fails.
    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override {
        const bool read = CHarmakTemplate::ParseImage(data, pos);
        GetLocalData()->m_standardTemplate = 1;
        return read;
    }
};

}  // namespace

TEST_F(FileCommandsTest, AStandardTemplateRefusedAddsNothingAndLeavesTheStatusBar) {
    // The window gets its template objects from this factory, so the file itself can be an
    // ordinary Harmak image.
    CTestApp::Get().m_createTemplate = [] { return new CStandardHarmak; };
    const wxString path = File("x.syx", HarmakImage("Standard"));
    // A known text, so that a refused open which wrote to the status bar would be noticed.
    Frame().SetStatusText("before");
    m_editor.Messages().Answer(wxNO);
    EXPECT_FALSE(Frame().OpenTemplateFile(path, true));
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "This template is an Pathbind standard template.\nEditing it may cause "
                           "unexpected behaviour if you load it back onto your unit.\n\nDo you "
                           "still want to edit this template?"});
    EXPECT_TRUE(Frame().GetTemplates().empty());
    EXPECT_EQ(Status(), "before");

    m_editor.Messages().Answer(wxYES);
    EXPECT_TRUE(Frame().OpenTemplateFile(path, true));
    EXPECT_EQ(Frame().GetTemplates().size(), 1u);
}

TEST_F(FileCommandsTest, ImportControlsAddsOnlyImportedControlsAndLeavesTheHistory) {
    const wxString brisca = File("brisca.syx", BriscaImage());
    const wxString harmak = File("harmak.syx", HarmakImage("Own"));
    CHarmakTemplate* t = m_editor.OpenTemplate("Current");
    // Gives the template an undo step and the modified mark, so the checks below can show that an
    // import leaves both alone.
    Rename(*t, CTestPanelView::kResonance, "Mine");
    const Bytes before = Of(t->WriteSysEx());

    // One path for each of the next two imports. The third import finds the list empty and is
    // cancelled.
    m_dialogs.m_choices = {brisca, harmak};
    Menu(kMenuImportControls);
    EXPECT_EQ(m_dialogs.m_wildcards.front(), "SysEx Dump (*.syx)|*.syx");
    ASSERT_EQ(t->GetImportedControls().size(), 1u);
    EXPECT_EQ(t->GetImportedControls()[0].GetParameterName(), "Cutoff");
    // The imported controls are kept beside the template's own: the bytes it would save are the
    // same as before.
    EXPECT_EQ(Of(t->WriteSysEx()), before);
    EXPECT_TRUE(t->CanUndo());
    EXPECT_FALSE(t->IsUnmodified());
    EXPECT_TRUE(Frame().GetMenuBar()->IsEnabled(kMenuUndo));
    EXPECT_EQ(Frame().GetTemplates().size(), 1u);
    EXPECT_TRUE(Texts().empty());

    // An own image brings no imported controls.
    Menu(kMenuImportControls);
    EXPECT_EQ(t->GetImportedControls().size(), 1u);
    EXPECT_EQ(Frame().GetTemplates().size(), 1u);

    // Cancelled.
    Menu(kMenuImportControls);
    EXPECT_EQ(Status(), "Import cancelled");

    // The file of an open template: shown, nothing imported.
    ASSERT_TRUE(Frame().OpenTemplateFile(brisca, true));
    CEditorTemplate* open = Frame().GetCurrentTemplate();
    // A converted template counts as modified, so importing its file raises the question about
    // reverting. No leaves it as it is.
    m_editor.Messages().Answer(wxNO);  // modified: converted
    Frame().SelectTemplate(1);
    m_dialogs.m_choices = {brisca};
    Menu(kMenuImportControls);
    EXPECT_EQ(Frame().GetCurrentTemplate(), open);
    EXPECT_EQ(t->GetImportedControls().size(), 1u);
    // This one comes from its own conversion on opening, so the count shows that the import added
    // no second copy.
    EXPECT_EQ(open->GetImportedControls().size(), 1u);
}

TEST_F(FileCommandsTest, SaveAsksForANameOnceWritesWhatReadsBackAndReportsFailures) {
    CHarmakTemplate* t = m_editor.OpenTemplate("Fresh");
    Rename(*t, CTestPanelView::kCutoff, "Saved");
    const wxString path = m_files / "fresh.syx";

    // Cancelled.
    Menu(kMenuSave);
    EXPECT_EQ(Status(), "Save canceled");
    // The template has no file yet, so the proposal is made from its name and comes without a
    // folder.
    EXPECT_EQ(m_dialogs.m_proposed, std::vector<wxString>{"Unknown - Fresh.syx"});
    EXPECT_FALSE(t->IsUnmodified());

    m_dialogs.m_choices = {path};
    Menu(kMenuSave);
    EXPECT_EQ(Status(), "Saved template to: " + path);
    EXPECT_TRUE(t->IsUnmodified());
    EXPECT_TRUE(t->HasFile());
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + path);
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{path});
    const Bytes written = ReadBytes(path);
    EXPECT_EQ(written, Of(t->WriteSysEx()));
    // Read into a separate template, so the name found below can come from nothing but the written
    // bytes.
    CHarmakTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(written, pos));
    EXPECT_EQ(back.GetControlState(CTestPanelView::kCutoff)->GetName(), "Saved");

    // With a file, Save writes at once.
    Rename(*t, CTestPanelView::kCutoff, "Again");
    Menu(kMenuSave);
    // Still the two dialogs from before, the cancelled one and the successful one: this Save asked
    // for no name.
    EXPECT_EQ(m_dialogs.m_proposed.size(), 2u);
    EXPECT_TRUE(t->IsUnmodified());

    // Save As into a folder that is a regular file: refused, the old file intact, the new name
    // kept and the template still modified.
    File("plain", Bytes{1, 2, 3});
    const wxString refused = m_files / "plain/x.syx";
    Rename(*t, CTestPanelView::kCutoff, "Lost?");
    // Taken after the rename, so it is the last saved state, without "Lost?".
    const Bytes old = ReadBytes(path);
    m_dialogs.m_choices = {refused};
    Menu(kMenuSaveAs);
    const std::string failure =
        ("Unable to save template to: " + refused + "\n\nEnsure the file is not read-only.")
            .ToStdString();
    EXPECT_EQ(Texts(), std::vector<std::string>{failure});
    EXPECT_EQ(Status(), failure);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(t->GetFileName(), refused);
    EXPECT_FALSE(t->IsUnmodified());
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - " + refused + "*");

    // Save As cancelled shows nothing.
    Frame().SetStatusText("before");
    Menu(kMenuSaveAs);
    EXPECT_EQ(Status(), "before");
}

TEST_F(FileCommandsTest, ANewTemplateCannotBeSavedUnderTheNameOfAnotherOpenOne) {
    const wxString taken = File("taken.syx", HarmakImage("Taken"));
    ASSERT_TRUE(Frame().OpenTemplateFile(taken, true));
    CHarmakTemplate* t = m_editor.OpenTemplate("New");
    // The dialog answers with the path of the other open template. That choice is refused and the
    // save ends as if cancelled, without asking again.
    m_dialogs.m_choices = {taken};
    Menu(kMenuSave);
    EXPECT_EQ(Texts(), std::vector<std::string>{"A template with the same filename is already "
                                                "loaded.\nPlease choose a different filename."});
    EXPECT_EQ(Status(), "Save canceled");
    EXPECT_FALSE(t->HasFile());
}

TEST_F(FileCommandsTest, TheClosePathsThatSaveKeepWhatACancelledDialogDidNotSave) {
    CHarmakTemplate* t = m_editor.OpenTemplate("Unsaved");
    Rename(*t, CTestPanelView::kCutoff, "Dark");
    // Yes to saving leads to the file dialog, which has no path to give and cancels. The close
    // must then be given up, or the edits would be lost.
    m_editor.Messages().Answer(wxYES);
    Menu(kMenuClose);
    EXPECT_EQ(Frame().GetCurrentTemplate(), t);

    m_editor.Messages().Answer(wxYES);
    // Without force the window may refuse to close, and false reports that it did. The closing
    // mark must be taken back as well, since the window goes on being used.
    EXPECT_FALSE(Frame().Close(false));
    EXPECT_FALSE(Frame().IsClosing());

    // Yes with a name: saved, then closed.
    m_editor.Messages().Answer(wxYES);
    m_dialogs.m_choices = {m_files / "kept.syx"};
    Menu(kMenuClose);
    EXPECT_TRUE(Frame().GetTemplates().empty());
    // Shows that the file was written before the template was closed.
    EXPECT_FALSE(ReadBytes(m_files / "kept.syx").empty());
}

TEST_F(FileCommandsTest, ARecentFileOpensByItsPlaceInTheListNotByItsLabel) {
    // In a menu label wxWidgets takes "&" as the mark of a mnemonic and a tab as the start of the
    // shortcut, so this path could not be read back from its label.
    const wxString path = File("a&b\tc.syx", HarmakImage("Odd"));
    AddRecentFile(m_files / "other.syx");
    // Added last and therefore first in the list, at the place the command below stands for. The
    // other entry names a file that was not made, so opening the wrong place would show a message.
    AddRecentFile(path);
    Frame().UpdateFileMenu();
    Menu(kMenuRecentFile0);
    ASSERT_NE(Frame().GetCurrentTemplate(), nullptr);
    EXPECT_EQ(Frame().GetCurrentTemplate()->GetFileName(), path);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FileCommandsTest, DroppedFilesOpenAfterTheDropReturnedAndOddListsAreRefusedWhole) {
    auto* target = dynamic_cast<CSyxFileDropTarget*>(m_editor.Canvas().GetDropTarget());
    ASSERT_NE(target, nullptr);
    const wxString a = File("a.syx", HarmakImage("A"));
    const wxString b = File("b.syx", HarmakImage("B"));
    wxArrayString both;
    both.Add(a);
    both.Add(b);
    EXPECT_TRUE(target->OnDropFiles(5, 5, both));
    // Accepting the drop just schedules the opening. The files appear once events are processed.
    EXPECT_TRUE(Frame().GetTemplates().empty());
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetTemplates().size() == 2; }));
    // They are opened in the order dropped, so b.syx comes last and is the current one.
    EXPECT_EQ(Frame().GetCurrentTemplate()->GetFileName(), b);

    wxMkdir(m_files / "folder");
    odd_files::MakeFifo(m_files / "x.syx");
    const wxString capitals = File("c.SYX", HarmakImage("C"));
    struct SCase {
        const char* name;
        std::vector<wxString> files;
    };
    const SCase refused[] = {
        {"nothing", {}},
        {"a .syx and a folder", {a, m_files / "folder"}},
        {"a .SYX", {capitals}},
        {"a FIFO named x.syx", {m_files / "x.syx"}},
        {"a missing .syx", {m_files / "gone.syx"}},
    };
    for (const SCase& c : refused) {
        SCOPED_TRACE(c.name);
        wxArrayString files;
        for (const wxString& f : c.files) files.Add(f);
        // One unfit entry refuses the whole list, even beside a valid file such as a.syx. The
        // answer given while dragging and the one given on the drop must agree.
        EXPECT_FALSE(target->AcceptsFiles(files));
        EXPECT_FALSE(target->OnDropFiles(5, 5, files));
    }
    // Opening is deferred, so a few event passes are needed before the unchanged count proves that
    // nothing was scheduled.
    PumpPasses(3);
    EXPECT_EQ(Frame().GetTemplates().size(), 2u);
    EXPECT_TRUE(Texts().empty());
}

// Uses no fixture class, because the preferences and arguments must be in place before the window
// starts. Each block has its own editor and shuts it down before the next one begins.
TEST(FileCommandsStartUp, FileArgumentsOpenInOrderAndTheActionsRunTheirCommands) {
    CTempFolder files;
    const wxString first = files / "first.syx";
    const wxString second = files / "second.syx";
    WriteBytes(first, HarmakImage("First"));
    WriteBytes(second, HarmakImage("Second"));
    {
        SCOPED_TRACE("two files, one relative, and action 0 (no welcome dialog)");
        CEditorFixture editor;
        editor.WritePreferences("StartupAction=0\n");
        const wxString cwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(files.Path()));
        wxArrayString args;
        args.Add(first);
        args.Add("./second.syx");
        // The result is stored and checked after the working directory is restored, so a failed
        // start does not leave the process in the temporary folder.
        const bool started = editor.StartUp(args);
        wxSetWorkingDirectory(cwd);
        ASSERT_TRUE(started);
        ASSERT_EQ(editor.Frame().GetTemplates().size(), 2u);
        EXPECT_EQ(editor.Frame().GetCurrentTemplate()->GetFileName(), second);
        EXPECT_EQ(RecentFiles(), (std::vector<wxString>{second, first}));
        editor.ShutDown();
    }
    {
        SCOPED_TRACE("action 3: the most recent file");
        CEditorFixture editor;
        // Entry 0 of the stored list is the most recent file, the one this action opens.
        editor.WritePreferences("StartupAction=3\nRecentFile0=" + first.ToStdString() + "\n");
        ASSERT_TRUE(editor.StartUp());
        ASSERT_EQ(editor.Frame().GetTemplates().size(), 1u);
        EXPECT_EQ(editor.Frame().GetCurrentTemplate()->GetFileName(), first);
        editor.ShutDown();
    }
    {
        SCOPED_TRACE("action 2: New and its settings dialog");
        CEditorFixture editor;
        editor.WritePreferences("StartupAction=2\n");
        // The dialog runs modally inside StartUp, so the driver that cancels it must exist before
        // that call.
        CModalDriver<CTemplateSettings> driver([](CTemplateSettings& dialog) {
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            dialog.OnCancel(cancel);
        });
        ASSERT_TRUE(editor.StartUp());
        EXPECT_TRUE(driver.Acted());
        // Cancelling the settings keeps the new template and does not withdraw it.
        EXPECT_EQ(editor.Frame().GetTemplates().size(), 1u);
        editor.ShutDown();
    }
    {
        SCOPED_TRACE("action 4: the open dialog");
        CEditorFixture editor;
        editor.WritePreferences("StartupAction=4\n");
        SFileDialogScript dialogs;
        // Installed before the start because the open dialog appears during it. With no choices it
        // is cancelled, which still counts as a successful start.
        dialogs.Install();
        ASSERT_TRUE(editor.StartUp());
        EXPECT_EQ(dialogs.m_wildcards, std::vector<wxString>{"SysEx Dump (*.syx)|*.syx"});
        EXPECT_EQ(editor.Frame().GetStatusBar()->GetStatusText(0), "Open cancelled");
        editor.ShutDown();
    }
}

TEST_F(FileCommandsTest, ExportToSysExChangesOnlyTheExtensionAndLeavesTheMapAsItWas) {
    CTestApp::Get().Answers().supportsPluginMaps = true;
    CHarmakTemplate* t = m_editor.OpenTemplate("Map");
    t->SetPluginMap(true);
    // A folder whose name holds "vstxml" keeps it.
    const wxString map = m_files / "vstxml maps/Map.vstxml";
    t->SetFileName(map);
    Rename(*t, CTestPanelView::kCutoff, "Mapped");
    wxCommandEvent event(wxEVT_MENU, kMenuExportSysEx);

    Frame().OnExportSysEx(event);
    EXPECT_EQ(m_dialogs.m_proposed, std::vector<wxString>{m_files / "vstxml maps/Map.syx"});
    EXPECT_EQ(Status(), "Save canceled");

    const wxString out = m_files / "out.syx";
    m_dialogs.m_choices = {out};
    Frame().OnExportSysEx(event);
    EXPECT_EQ(Status(), "Saved template to: " + out);
    EXPECT_EQ(ReadBytes(out), Of(t->WriteSysEx()));
    // The exported file joins the recent files, but the template keeps the name of its map and
    // stays modified: an export is not a save.
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{out});
    EXPECT_EQ(t->GetFileName(), map);
    EXPECT_FALSE(t->HasFile());
    EXPECT_FALSE(t->IsUnmodified());
}

TEST_F(FileCommandsTest, NewFromSelectionCopiesTheSelectedControlsIntoAModifiedTemplate) {
    CHarmakTemplate* source = m_editor.OpenTemplate("Source");
    Rename(*source, CTestPanelView::kCutoff, "Kept");
    Rename(*source, CTestPanelView::kResonance, "Also");
    Frame().SelectControl(CTestPanelView::kCutoff, true);
    Frame().SelectControl(CTestPanelView::kResonance, true);
    Menu(kMenuNewFromSelection);
    ASSERT_EQ(Frame().GetTemplates().size(), 2u);
    CEditorTemplate* t = Frame().GetCurrentTemplate();
    EXPECT_NE(t, source);
    EXPECT_EQ(t->GetControlState(CTestPanelView::kCutoff)->GetName(), "Kept");
    EXPECT_EQ(t->GetControlState(CTestPanelView::kResonance)->GetName(), "Also");
    // The envelope control was not selected, so its name must differ from the source. This rules
    // out a copy of the whole template.
    EXPECT_NE(t->GetControlState(CTestPanelView::kEnvelope)->GetName(),
              source->GetControlState(CTestPanelView::kEnvelope)->GetName());
    EXPECT_FALSE(t->CanUndo());
    EXPECT_FALSE(t->IsUnmodified());
    EXPECT_FALSE(t->HasFile());
    // The controls travel through the clipboard, which holds the two selected ones afterwards.
    EXPECT_EQ(g_ClipboardControls.GetCount(), 2);
    // The clipboard is global and outlives the fixture, so it is emptied for the tests that
    // follow.
    ClearClipboard();
}
