/*
 * Checks which paths FindPluginFiles returns for a folder tree, and in what order. Each row of a
 * table lists entries to create and the files the walk should find. The table test has Make build
 * the entries in a temporary folder, prefixes the expected names with that folder and compares the
 * two lists. A second test covers inputs that give an empty list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

#include "../shell/TempFolder.h"
#include "plugins/PluginFolder.h"

namespace {

// One entry to make inside the test folder: 'd' a folder, 'f' a file, 'l' a link to target,
// 'p' a FIFO.
struct SEntry {
    char kind;
    const char* name;
    // Read only for 'l'. The system resolves a relative target from the folder holding the link,
    // so "sub/back" with ".." points at the test folder itself.
    const char* target;
};

struct SWalkCase {
    const char* name;
    std::vector<SEntry> entries;
    std::vector<std::string> expected;  // relative to the test folder, in walk order
};

// Entries are made in the order listed, so a folder must come before whatever it contains. In the
// last row "a b.so" precedes "a.so" because a space (0x20) sorts before a dot (0x2E).
const SWalkCase kWalkCases[] = {
    {"nested and hidden folders before the folder's own files",
     {{'f', "top.so", nullptr},
      {'d', ".hidden", nullptr},
      {'f', ".hidden/h.so", nullptr},
      {'d', "n", nullptr},
      {'d', "n/m", nullptr},
      {'f', "n/m/d.so", nullptr},
      {'f', "n/e.so", nullptr}},
     {".hidden/h.so", "n/m/d.so", "n/e.so", "top.so"}},
    {"a link to a plug-in file is offered under its own name",
     {{'d', "store", nullptr},
      {'f', "store/real.bin", nullptr},
      {'l', "linked.so", "store/real.bin"}},
     {"linked.so"}},
    {"a link to a folder is not followed, so a loop ends",
     {{'d', "sub", nullptr},
      {'f', "sub/a.so", nullptr},
      {'l', "sub/back", ".."},
      {'l', "self.so", "."}},
     {"sub/a.so"}},
    {"a folder named x.so is walked but not offered",
     {{'d', "x.so", nullptr}, {'f', "x.so/inner.so", nullptr}},
     {"x.so/inner.so"}},
    {"a FIFO named x.so is not offered (nor opened)", {{'p', "x.so", nullptr}}, {}},
    {"a dangling link is not offered", {{'l', "gone.so", "nothing here"}}, {}},
    {"only names ending in .so",
     {{'f', "x.so.1", nullptr},
      {'f', "xso", nullptr},
      {'f', "x.SO", nullptr},
      {'f', ".so", nullptr},
      {'f', "x.vst", nullptr}},
     {}},
    {"sorted byte by byte in each folder",
     {{'f', "b.so", nullptr},
      {'f', "B.so", nullptr},
      {'f', "a.so", nullptr},
      {'f', "a b.so", nullptr}},
     {"B.so", "a b.so", "a.so", "b.so"}},
};

// A failed ASSERT leaves only this function, so the caller still goes on to the remaining entries
// and the walk.
void Make(const CTempFolder& folder, const SEntry& entry) {
    const std::string path = (folder / entry.name).ToStdString();
    switch (entry.kind) {
        case 'd':
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
            break;
        case 'f':
            // The file stays empty, and the temporary wxFile closes it at the end of the
            // statement.
            ASSERT_TRUE(wxFile().Create(path, true)) << path;
            break;
        case 'l':
            // symlink succeeds even when the target doesn't exist, which the dangling row relies
            // on.
            ASSERT_EQ(symlink(entry.target, path.c_str()), 0) << path;
            break;
        case 'p':
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
            break;
        default:
            FAIL() << "unknown kind " << entry.kind;
    }
}

TEST(PluginFolder, WalkAsATable) {
    for (const auto& c : kWalkCases) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        for (const auto& entry : c.entries) Make(folder, entry);
        std::vector<wxString> expected;
        for (const auto& name : c.expected) expected.push_back(folder / name);
        // Comparing vectors checks order and count too, so a file offered twice fails.
        EXPECT_EQ(FindPluginFiles(folder.Path()), expected);
        // A trailing separator names the same folder.
        EXPECT_EQ(FindPluginFiles(folder.Path() + "/"), expected);
    }
}

TEST(PluginFolder, MissingOrEmptyFolderGivesNoFiles) {
    CTempFolder folder;
    EXPECT_TRUE(FindPluginFiles(folder / "missing").empty());
    EXPECT_TRUE(FindPluginFiles(folder.Path()).empty());
    EXPECT_TRUE(FindPluginFiles("").empty());
}

}  // namespace
