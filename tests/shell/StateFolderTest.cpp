#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>
#include <functional>

#include "TempFolder.h"
#include "files/StateFolder.h"

namespace {

mode_t ModeOf(const wxString& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.fn_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Where the folder lies: an absolute XDG_STATE_HOME, else the home folder's .local/state. Folders
// that are missing are made for the user alone.
TEST(UserStateFolder, FollowsTheStateHomeAndIsMadePrivate) {
    CTempFolder home;
    CScopedEnv homeEnv("HOME", home.Path());
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(home.Path()));
    {
        CTempFolder state;
        CScopedEnv stateEnv("XDG_STATE_HOME", state / "deeper/state");
        EXPECT_EQ(GetUserStateFolder("Harmak Editor"), state / "deeper/state/Harmak Editor");
        EXPECT_EQ(ModeOf(state / "deeper/state/Harmak Editor"), 0700u);
        EXPECT_EQ(ModeOf(state / "deeper"), 0700u);
    }
    // The XDG base directory rules ignore a relative value.
    for (const char* ignored : {"", "relative/state"}) {
        SCOPED_TRACE(ignored);
        CScopedEnv stateEnv("XDG_STATE_HOME", ignored);
        EXPECT_EQ(GetUserStateFolder("Harmak Editor"), home / ".local/state/Harmak Editor");
        EXPECT_EQ(ModeOf(home / ".local/state/Harmak Editor"), 0700u);
        EXPECT_EQ(ModeOf(home / ".local/state"), 0700u);
        EXPECT_FALSE(wxFileName::DirExists(home / "relative"));
    }
    wxSetWorkingDirectory(cwd);
}

// Only a folder of the user's own that neither group nor others may write to is used: nobody
// else can then put a file or a link where the editor writes.
TEST(UserStateFolder, OnlyAPrivateFolderOfTheUsersIsUsed) {
    using Prepare = std::function<void(const wxString& state, const wxString& elsewhere)>;
    auto folderWithMode = [](mode_t mode) -> Prepare {
        return [mode](const wxString& state, const wxString&) {
            ASSERT_TRUE(wxFileName::Mkdir(state + "/Harmak Editor", 0700, wxPATH_MKDIR_FULL));
            ASSERT_EQ(chmod((state + "/Harmak Editor").fn_str(), mode), 0);
        };
    };
    auto linkToFolderWithMode = [](mode_t mode) -> Prepare {
        return [mode](const wxString& state, const wxString& elsewhere) {
            ASSERT_TRUE(wxFileName::Mkdir(elsewhere + "/real", 0700, wxPATH_MKDIR_FULL));
            ASSERT_EQ(chmod((elsewhere + "/real").fn_str(), mode), 0);
            ASSERT_EQ(symlink((elsewhere + "/real").fn_str(), (state + "/Harmak Editor").fn_str()),
                      0);
        };
    };
    struct Case {
        const char* name;
        Prepare prepare;
        bool used;
        bool asRootOnly;
    };
    const Case kCases[] = {
        {"a private folder", folderWithMode(0700), true, false},
        {"a folder only the user may read", folderWithMode(0500), true, false},
        {"a folder its group may write to", folderWithMode(0770), false, false},
        {"a folder others may write to", folderWithMode(0707), false, false},
        {"a folder of another user",
         [](const wxString& state, const wxString&) {
             ASSERT_TRUE(wxFileName::Mkdir(state + "/Harmak Editor", 0700, wxPATH_MKDIR_FULL));
             ASSERT_EQ(chown((state + "/Harmak Editor").fn_str(), 65534, 65534), 0);
         },
         false, true},
        {"a regular file in the folder's place",
         [](const wxString& state, const wxString&) {
             std::ofstream((state + "/Harmak Editor").ToStdString()) << "x";
         },
         false, false},
        {"a link to a private folder", linkToFolderWithMode(0700), true, false},
        {"a link to a folder others may write to", linkToFolderWithMode(0777), false, false},
    };
    for (const Case& c : kCases) {
        if (c.asRootOnly && geteuid() != 0) continue;  // only root can give a folder away
        SCOPED_TRACE(c.name);
        CTempFolder state;
        CTempFolder elsewhere;
        CScopedEnv stateEnv("XDG_STATE_HOME", state.Path());
        c.prepare(state.Path(), elsewhere.Path());
        EXPECT_EQ(GetUserStateFolder("Harmak Editor"),
                  c.used ? state / "Harmak Editor" : wxString());
    }

    // A state home that names a regular file holds no folder.
    CTempFolder state;
    std::ofstream((state / "file").ToStdString()) << "x";
    CScopedEnv stateEnv("XDG_STATE_HOME", state / "file");
    EXPECT_EQ(GetUserStateFolder("Harmak Editor"), wxString());
}

}  // namespace
