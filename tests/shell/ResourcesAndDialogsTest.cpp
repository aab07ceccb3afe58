/*
 * Exercises resource lookup, the file name character check, and the helpers that show file and
 * folder dialogs or open URLs. The lookup tests build real files in temporary folders and point an
 * environment variable at them. The dialog and URL tests install a hook in place of the real
 * window or launcher, call the helper, then compare what the hook received and what the caller got
 * back. Hooks, the main frame link, the environment and the working directory belong to the whole
 * process, so the order of setting and restoring them matters.
 */
#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include <cstring>
#include <fstream>
#include <set>

#include "TempFolder.h"
#include "TestApp.h"
#include "shell/Resources.h"

namespace {

// The temporary stream is destroyed at the end of the statement, so the file is written and closed
// before any lookup runs.
void Touch(const wxString& path) { std::ofstream(path.ToStdString()) << "x"; }

TEST(ResourceLookup, SpellingsAreTriedInOrder) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* askName;
        const char* askType;
        const char* found;  // "" for a miss
    };
    // For "Font" and "png" the spellings tried are Font.png, Font.PNG, then font.PNG; font.png is
    // expected to miss. The cases need a file system that tells upper from lower case, since
    // otherwise font.png would answer to Font.png.
    const Case kCases[] = {
        {"name and lower-case type", {"Font.png"}, "Font", "png", "Font.png"},
        {"type asked in upper case", {"Font.png"}, "Font", "PNG", "Font.png"},
        {"upper-case type", {"Font.PNG"}, "Font", "png", "Font.PNG"},
        {"lower-case name, upper-case type", {"font.PNG"}, "Font", "png", "font.PNG"},
        {"first spelling wins", {"Font.png", "Font.PNG", "font.PNG"}, "Font", "png", "Font.png"},
        {"second before third", {"Font.PNG", "font.PNG"}, "Font", "png", "Font.PNG"},
        {"both lower case is not a spelling", {"font.png"}, "Font", "png", ""},
        {"other name", {"Fonts.png", "Font.xrc"}, "Font", "png", ""},
        {"miss", {}, "FactorySettings", "blk", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        CScopedEnv env(kResourceFolderVariable, folder.Path());
        for (const char* file : c.files) Touch(folder / file);
        // A miss must give an empty string, not the bare folder path, so the folder is joined only
        // when a file name is expected.
        const wxString expected = *c.found ? folder / c.found : wxString();
        EXPECT_EQ(GetResourcePath(c.askName, c.askType), expected);
        EXPECT_EQ(GetResourceFile(c.askName, c.askType), expected);
    }
}

TEST(ResourceLookup, AFolderIsNotAResource) {
    CTempFolder folder;
    CScopedEnv env(kResourceFolderVariable, folder.Path());
    // The folder bears the exact name of the first spelling, so a lookup that merely checked for
    // existence would return it.
    ASSERT_TRUE(wxFileName::Mkdir(folder / "help.html"));
    EXPECT_EQ(GetResourcePath("help", "html"), "");
}

TEST(ResourceLookup, NamedFolderThenExecutableFolder) {
    const wxString exeResources =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/resources";
    // The test ends by deleting this folder with all its contents, so it must not start when the
    // folder was there before.
    if (wxFileName::DirExists(exeResources)) GTEST_SKIP() << exeResources << " exists already";
    ASSERT_TRUE(wxFileName::Mkdir(exeResources));
    // The same file name exists in both places, so the returned path shows which folder won.
    Touch(exeResources + "/Common.xrc");

    CTempFolder named;
    Touch(named / "Common.xrc");
    {
        CScopedEnv env(kResourceFolderVariable, named.Path());
        EXPECT_EQ(GetResourceFolder(), named.Path());
        EXPECT_EQ(GetResourcePath("Common", "xrc"), named / "Common.xrc");
    }
    {
        // This subfolder is never created: a variable naming a folder that does not exist must
        // fall back to the one beside the executable.
        CScopedEnv env(kResourceFolderVariable, named / "missing");
        EXPECT_EQ(GetResourceFolder(), exeResources);
        EXPECT_EQ(GetResourcePath("Common", "xrc"), exeResources + "/Common.xrc");
    }
    // The checks above use EXPECT, which carries on after a failure, so this clean-up is still
    // reached. A folder left behind would make the next run skip the test.
    wxFileName::Rmdir(exeResources, wxPATH_RMDIR_RECURSIVE);
}

TEST(FileNameChar, EveryByte) {
    const char* allowed = " -._0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int value = 0; value < 256; ++value) {
        const char c = static_cast<char>(value);
        // strchr also finds the terminating zero of the list, so byte 0 has to be ruled out
        // separately.
        const bool expected = value != 0 && std::strchr(allowed, c) != nullptr;
        EXPECT_EQ(IsFileNameChar(c), expected) << "byte " << value;
    }
}

// A main window with some templates open under the given file names.
class COpenTemplates : public IMainFrameLink {
public:
    // Registers itself with the application, so the object must outlive every save that may ask
    // about names in use.
    explicit COpenTemplates(std::set<wxString> others) : m_others(std::move(others)) {
        wxGetApp().SetMainFrameLink(this);
    }
    // Clears the link instead of restoring an earlier one, so two of these objects must not
    // overlap.
    ~COpenTemplates() override { wxGetApp().SetMainFrameLink(nullptr); }
    bool IsFileNameInUse(const wxString& path) override { return m_others.count(path) != 0; }

private:
    std::set<wxString> m_others;
};

// Records what the file dialog was asked to show and answers as scripted.
struct CDialogScript {
    int result = wxID_OK;
    wxString chosen;
    wxString folder, fileName, wildcard;
    long style = 0;
    int shown = 0;
    // The starting value -1 tells a dialog that never opened from one opened at depth 0.
    int depth = -1;  // the modal depth while the dialog was open

    CDialogScript() {
        // The hook keeps a pointer to this object, which therefore has to stay in place while
        // dialogs are shown. Each showing overwrites the recorded values, so a test must check
        // them before the next call.
        SetFileDialogHook(
            [this](const wxString& f, const wxString& n, const wxString& w, long s, wxString& out) {
                ++shown;
                depth = wxGetApp().GetModalDepth();
                folder = f;
                fileName = n;
                wildcard = w;
                style = s;
                // Filled in even when the scripted result is a cancel, which lets a test see
                // whether the caller ignores it.
                out = chosen;
                return result;
            });
    }
};

TEST(FileDialog, ProposedPathIsSplitAtTheLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* fileName;
    };
    // The folder is the text before the last slash, without the slash. "/Lead.syx" has its slash
    // at position 0, so its folder is empty; "/home/user/" has nothing after it, so its file name
    // is empty.
    const Case kCases[] = {
        {"/home/user/Lead.syx", "/home/user", "Lead.syx"},
        {"Lead.syx", "", "Lead.syx"},
        {"", "", ""},
        {"/Lead.syx", "", "Lead.syx"},
        {"/home/user/", "/home/user", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        CDialogScript script;
        // With a cancel the script hands back an empty choice, so an unchanged path shows that the
        // choice was dropped.
        script.result = wxID_CANCEL;
        wxString path = c.path;
        EXPECT_FALSE(ShowOpenFileDialog(path, "SysEx Dump (*.syx)|*.syx"));
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(script.folder, c.folder);
        EXPECT_EQ(script.fileName, c.fileName);
        EXPECT_EQ(script.wildcard, "SysEx Dump (*.syx)|*.syx");
    }
}

TEST(FileDialog, StylesAndChosenPath) {
    CDialogScript script;
    script.chosen = "/data/Chosen.syx";
    wxString path = "/data/Proposed.syx";
    EXPECT_TRUE(ShowSaveFileDialog(path, "*.syx"));
    EXPECT_EQ(path, "/data/Chosen.syx");
    // Compared as a whole, so an extra flag fails as well as a missing one.
    EXPECT_EQ(script.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);

    path = "/data/Proposed.syx";
    EXPECT_TRUE(ShowOpenFileDialog(path, "*.syx"));
    EXPECT_EQ(path, "/data/Chosen.syx");
    EXPECT_EQ(script.style, wxFD_OPEN);
    // Idle passes inside the dialog see a modal window open.
    EXPECT_EQ(script.depth, 1);
    // The depth must drop back once the dialog closes, or the application would go on believing a
    // modal window is open.
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
}

TEST(FileDialog, SaveRefusesAFileNameAnotherTemplateUses) {
    COpenTemplates open({"/data/Other.syx"});
    CDialogScript script;
    {
        CMessageRecorder messages;
        script.chosen = "/data/Other.syx";
        wxString path = "/data/Mine.syx";
        EXPECT_FALSE(ShowSaveFileDialog(path, "*.syx"));
        // The path takes the chosen name even though the save is refused, so callers must go by
        // the return value, not by a changed path.
        EXPECT_EQ(path, "/data/Other.syx");
        // ASSERT stops here when nothing was recorded, as the next lines index the first message.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  "A template with the same filename is already loaded.\nPlease choose a "
                  "different filename.");
        EXPECT_EQ(messages.Messages()[0].style, wxOK | wxCENTRE);
    }
    // The current template's own name, and opening a file in use, are accepted silently.
    script.chosen = "/data/Mine.syx";
    wxString path = "/data/Mine.syx";
    EXPECT_TRUE(ShowSaveFileDialog(path, "*.syx"));
    script.chosen = "/data/Other.syx";
    EXPECT_TRUE(ShowOpenFileDialog(path, "*.syx"));
    EXPECT_EQ(path, "/data/Other.syx");
}

TEST(URLLaunching, LocalFilesBecomeFileURLs) {
    std::vector<wxString> opened;
    // The hook refers to the local list, so it has to be replaced before this test returns.
    SetURLHook([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    CTempFolder home;
    CScopedEnv env("HOME", home.Path());
    const wxString cwd = wxGetCwd();
    // The relative case is resolved against the working directory, which is moved into the
    // temporary home to make its result predictable.
    ASSERT_TRUE(wxSetWorkingDirectory(home.Path()));

    EXPECT_TRUE(OpenURL("https://www.corvenna.example/support"));
    // Nothing to open is no success.
    EXPECT_FALSE(OpenURL(""));
    EXPECT_FALSE(OpenLocalFile(""));
    // Comparing the whole list also proves that neither empty call reached the launcher.
    EXPECT_EQ(opened, std::vector<wxString>{"https://www.corvenna.example/support"});

    struct Case {
        const char* name;
        wxString path;
        wxString url;
    };
    // "~/docs/../help.html" first gets the home folder in place of "~", then "docs/.." cancels
    // out. Slashes stay, while other special characters become "%" and two lower-case hex digits
    // of each UTF-8 byte. The home path is put into the expected URLs unescaped, so it must hold
    // no character that needs escaping.
    const Case kCases[] = {
        {"home folder and dots", "~/docs/../help.html", "file://" + home.Path() + "/help.html"},
        {"relative", "docs/./help.html", "file://" + home.Path() + "/docs/help.html"},
        {"a backslash is part of the name", "/opt/a\\b/help.html", "file:///opt/a%5cb/help.html"},
        {"space, hash and percent", "/tmp/my file #1 100%.html",
         "file:///tmp/my%20file%20%231%20100%25.html"},
        {"query characters", "/tmp/a?b=c&d.html", "file:///tmp/a%3fb%3dc%26d.html"},
        {"letters outside ASCII, as UTF-8", wxString::FromUTF8("/tmp/caf\u00e9.html"),
         "file:///tmp/caf%c3%a9.html"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        EXPECT_TRUE(OpenLocalFile(c.path));
        EXPECT_EQ(opened, std::vector<wxString>{c.url});
    }
    // Leaves the temporary home before its object is destroyed at the end of the test.
    wxSetWorkingDirectory(cwd);
    // Back to the test program's own hooks: no later test opens a URL unscripted.
    InstallFailingDialogHooks();
}

// What the launcher reports is what the caller gets, so a failed launch can be shown.
TEST(URLLaunching, AFailedLaunchIsReported) {
    for (bool launched : {true, false}) {
        SCOPED_TRACE(launched);
        int calls = 0;
        // Installed anew in each round, because the hook refers to that round's counter and
        // result.
        SetURLHook([&](const wxString&) {
            ++calls;
            return launched;
        });
        EXPECT_EQ(OpenURL("https://www.corvenna.example/"), launched);
        EXPECT_EQ(OpenLocalFile("/opt/harmak/help.html"), launched);
        // One launch per helper: a failure is passed on without a second attempt.
        EXPECT_EQ(calls, 2);
    }
    InstallFailingDialogHooks();
}

TEST(DirDialog, ProposesTheFolderAndReturnsTheChosenOne) {
    struct Case {
        const char* name;
        int result;
        const char* chosen;
        bool ok;
        const char* pathAfter;
    };
    // The cancelled case still offers a different folder, so the unchanged path shows that a
    // cancel discards it.
    const Case kCases[] = {
        {"OK", wxID_OK, "/data/new folder", true, "/data/new folder"},
        {"cancelled", wxID_CANCEL, "/data/elsewhere", false, "/data/patches"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int shown = 0;
        wxString proposed, message;
        long style = -1;
        wxWindow* parent = nullptr;
        int depth = -1;
        // The hook writes to locals of this round, so every round installs its own.
        SetDirDialogHook(
            [&](const wxString& p, const wxString& m, long s, wxWindow* w, wxString& out) {
                ++shown;
                depth = wxGetApp().GetModalDepth();
                proposed = p;
                message = m;
                style = s;
                parent = w;
                out = c.chosen;
                return c.result;
            });
        wxString path = "/data/patches";
        EXPECT_EQ(ShowDirDialog(path, "Choose a folder for the patches", nullptr), c.ok);
        EXPECT_EQ(path, c.pathAfter);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(proposed, "/data/patches");
        EXPECT_EQ(message, "Choose a folder for the patches");
        // A folder that does not exist yet may be chosen, and made from the dialog.
        EXPECT_EQ(style & wxDD_DIR_MUST_EXIST, 0);
        EXPECT_EQ(style, wxDD_DEFAULT_STYLE);
        // Without a main window there is no parent.
        EXPECT_EQ(parent, nullptr);
        // Idle passes inside the chooser see a modal window open.
        EXPECT_EQ(depth, 1);
        EXPECT_EQ(wxGetApp().GetModalDepth(), 0);

        // A parent given is the dialog's parent.
        wxFrame owner(nullptr, wxID_ANY, "owner");
        // Repeats the call just to record the parent; in the OK case the proposed path is by now
        // the folder chosen before.
        ShowDirDialog(path, "Choose a folder for the patches", &owner);
        EXPECT_EQ(parent, &owner);
    }
    InstallFailingDialogHooks();
}

}  // namespace
