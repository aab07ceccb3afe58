/*
 * Checks which folder GetDefaultVSTDir proposes for plug-ins. The table creates some of the three
 * candidates in a temporary folder and expects the first that exists, or the user's folder if none
 * does. The other tests give a relative home and call the function without arguments, which makes
 * it depend on HOME and on the machine's own folders.
 */
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "../shell/TempFolder.h"
#include "shell/Preferences.h"

namespace {

struct SDirCase {
    const char* name;
    std::vector<const char*> existing;  // of "home/.vst", "local", "system"
    const char* expected;
};

const SDirCase kDirCases[] = {
    {"none: the user's folder", {}, "home/.vst"},
    {"only the user's", {"home/.vst"}, "home/.vst"},
    {"only the local one", {"local"}, "local"},
    {"only the system's", {"system"}, "system"},
    {"local before system", {"local", "system"}, "local"},
    {"the user's before the others", {"home/.vst", "local", "system"}, "home/.vst"},
    {"the user's before the system's", {"home/.vst", "system"}, "home/.vst"},
};

TEST(DefaultVSTDir, FirstExistingFolderAsATable) {
    for (const auto& c : kDirCases) {
        SCOPED_TRACE(c.name);
        CTempFolder root;
        // Made in every case because wxMkdir creates one level only, and "home/.vst" needs its
        // parent.
        ASSERT_TRUE(wxMkdir(root / "home"));
        for (const char* folder : c.existing) ASSERT_TRUE(wxMkdir(root / folder)) << folder;
        EXPECT_EQ(GetDefaultVSTDir(root / "home", root / "local", root / "system"),
                  root / c.expected);
    }
}

// Stored as it stands and never expanded, so the folder is absolute even for a relative home.
TEST(DefaultVSTDir, AlwaysAbsolute) {
    CTempFolder root;
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(root.Path()));
    const wxString folder = GetDefaultVSTDir("home", root / "local", root / "system");
    // Put back before the check and before the temporary folder goes, as the working directory
    // belongs to the whole process.
    wxSetWorkingDirectory(before);
    EXPECT_EQ(folder, root / "home/.vst");
}

// The editor's own choice starts at $HOME.
TEST(DefaultVSTDir, UserFolderUnderHome) {
    CTempFolder home;
    CScopedEnv homeEnv("HOME", home.Path());
    ASSERT_TRUE(wxMkdir(home / ".vst"));
    EXPECT_EQ(GetDefaultVSTDir(), home / ".vst");
    ASSERT_TRUE(wxRmdir(home / ".vst"));
    const wxString folder = GetDefaultVSTDir();
    // With the user's folder gone, the answer depends on what this machine has installed, so any
    // of the three passes.
    EXPECT_TRUE(folder == home / ".vst" || folder == "/usr/local/lib/vst" ||
                folder == "/usr/lib/vst")
        << folder;
    EXPECT_TRUE(wxFileName(folder).IsAbsolute());
}

}  // namespace
