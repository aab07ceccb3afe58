/*
 * Exercises the preference store through its global variables and through the file it leaves in a
 * temporary home folder. A test loads the store, changes globals or the stored text, saves or
 * closes, and then looks at the file or at the globals after a reload. The globals outlive a test
 * and a loop round, so the store is closed and the recent files are cleared before the next load.
 * The recent-file test needs no store and works on the global list alone.
 */
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TempFolder.h"
#include "shell/Preferences.h"

namespace {

// Reads in binary mode so that line ends are compared exactly as written. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts as a first run: an empty home folder and no store.
class PreferencesTest : public ::testing::Test {
protected:
    // g_Config is non-null only while a store is open, so tests that closed theirs skip the call.
    // Closing writes the globals out, so the list is emptied afterwards; the temporary folder
    // still exists here because members are destroyed after TearDown().
    void TearDown() override {
        if (g_Config) ClosePreferences();
        g_RecentFiles.clear();
    }

    wxString ConfigFile() const { return m_home / ".Harmak Editor"; }

    void WriteConfig(const std::string& text) {
        // Opening truncates the file, so nothing from an earlier round of a loop stays in it.
        std::ofstream out(ConfigFile().ToStdString(), std::ios::binary);
        out << text;
    }

    // Must stay declared before m_homeEnv, which is initialised from its path. Destruction runs
    // the other way round, so the folder outlives the environment setting.
    CTempFolder m_home;
    CScopedEnv m_homeEnv{"HOME", m_home.Path()};
};

TEST_F(PreferencesTest, FirstRunHoldsDefaultsAndSavesEveryKeyInOrder) {
    // The user's own plug-in folder exists, so it is the default whatever the system has.
    ASSERT_TRUE(wxMkdir(m_home / ".vst"));
    const std::string vstDir = (m_home / ".vst").ToStdString();
    ASSERT_TRUE(LoadPreferences("Harmak Editor"));
    EXPECT_EQ(g_StartupAction, eStartupWelcomeDialog);
    EXPECT_EQ(g_ViewType, eViewName);
    EXPECT_EQ(g_InBufSize, 4000);
    EXPECT_EQ(g_OutBufSize, 4000);
    EXPECT_EQ(g_VSTDir, vstDir);
    EXPECT_EQ(g_CreateAsVSTXML, 0);
    EXPECT_EQ(g_PluginsEnumeratedOK, 1);
    // The list is filled up to eight entries even on a first run; the count is still 0 because it
    // ends at the first empty entry.
    ASSERT_EQ(g_RecentFiles.size(), 8u);
    EXPECT_EQ(GetRecentFileCount(), 0);

    SavePreferences();
    // The defaults were recorded as they were read, so the file lists every key in read order.
    EXPECT_EQ(ReadAll(ConfigFile()),
              "StartupAction=0\n"
              "ViewType=1\n"
              "ReleaseDriver=1\n"
              "UseExpandPanes=1\n"
              "ShowOldOSDialog=1\n"
              "SendErrorsHome=1\n"
              "ShowCtrlToolTips=1\n"
              "AbbreviateNames=1\n"
              "InputDevice=\n"
              "OutputDevice=\n"
              "InBufSize=4000\n"
              "OutBufSize=4000\n"
              "RecentFile0=\n"
              "RecentFile1=\n"
              "RecentFile2=\n"
              "RecentFile3=\n"
              "RecentFile4=\n"
              "RecentFile5=\n"
              "RecentFile6=\n"
              "RecentFile7=\n"
              "VSTDir=" +
                  vstDir +
                  "\n"
                  "CreateAsVSTXML=0\n"
                  "LastPluginEnumerated=\n"
                  "PluginsEnumeratedOK=1\n"
                  "ShouldUseAutoComplete=1\n");
}

// There is no SavePreferences() call here on purpose: the values can only come back if
// ClosePreferences() writes them.
TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    ASSERT_TRUE(LoadPreferences("Harmak Editor"));
    g_StartupAction = eStartupOpenLastTemplate;
    g_ViewType = eViewMIDIChannel;
    g_ShowCtrlToolTips = 0;
    g_InputDeviceName = "Harmak MIDI 1";
    g_OutBufSize = 256;
    // The paths hold quotes, an equals sign and text that looks like environment variables, all of
    // which a config file could take for syntax or expand. The second path added becomes entry 0,
    // as new paths go to the front.
    AddRecentFile("/home/user/Lead \"Pad\" = 1.syx");
    AddRecentFile("/home/user/$HOME and %PATH%.syx");
    ClosePreferences();
    EXPECT_EQ(g_Config, nullptr);
    g_RecentFiles.clear();
    // Overwrites the globals with values that differ from the expected ones, so a match after the
    // reload must come from the file.
    g_StartupAction = g_ViewType = g_ShowCtrlToolTips = g_OutBufSize = -1;
    g_InputDeviceName.clear();

    ASSERT_TRUE(LoadPreferences("Harmak Editor"));
    EXPECT_EQ(g_StartupAction, eStartupOpenLastTemplate);
    EXPECT_EQ(g_ViewType, eViewMIDIChannel);
    EXPECT_EQ(g_ShowCtrlToolTips, 0);
    EXPECT_EQ(g_InputDeviceName, "Harmak MIDI 1");
    EXPECT_EQ(g_OutBufSize, 256);
    EXPECT_EQ(GetRecentFileCount(), 2);
    // Stored paths come back as they were written, '$' and '%' included.
    EXPECT_EQ(GetRecentFile(0), "/home/user/$HOME and %PATH%.syx");
    EXPECT_EQ(GetRecentFile(1), "/home/user/Lead \"Pad\" = 1.syx");
}

TEST_F(PreferencesTest, SaveWritesTheFileAtOnce) {
    ASSERT_TRUE(LoadPreferences("Harmak Editor"));
    g_PluginsEnumeratedOK = 0;
    g_LastPluginEnumerated = "/usr/lib/vst/Broken.so";
    SavePreferences();
    // Read by a second store while the first one is still open, as after a crash.
    wxFileConfig other("Harmak Editor", "Corvenna", ConfigFile(), wxEmptyString,
                       wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(other.Read("LastPluginEnumerated", ""), "/usr/lib/vst/Broken.so");
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(other.ReadLong("PluginsEnumeratedOK", -1), 0);
}

// No store was loaded, so g_Config is null; both calls have to accept that and must not create a
// file.
TEST_F(PreferencesTest, SaveWithoutStoreDoesNothing) {
    SavePreferences();
    ClosePreferences();
    EXPECT_FALSE(wxFileExists(ConfigFile()));
}

TEST_F(PreferencesTest, BufferSizesOutsideTheirRangeFallBackToDefault) {
    struct Case {
        const char* name;
        const char* stored;
        int expected;
    };
    // 15 and 16 mark the lower edge of the range and 1048576 is the largest size shown to be kept.
    // A rejected value is replaced by the default of 4000, not moved to the nearest limit: "15"
    // gives 4000, not 16.
    const Case kCases[] = {
        {"kept", "512", 512},
        {"smallest", "16", 16},
        {"largest", "1048576", 1048576},
        {"too small", "15", 4000},
        {"zero", "0", 4000},
        {"negative", "-100", 4000},
        {"huge", "99999999999", 4000},
        {"not a number", "lots", 4000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteConfig(std::string("InBufSize=") + c.stored + "\nOutBufSize=" + c.stored + "\n");
        ASSERT_TRUE(LoadPreferences("Harmak Editor"));
        EXPECT_EQ(g_InBufSize, c.expected);
        EXPECT_EQ(g_OutBufSize, c.expected);
        // Closing also writes the file, so it has to happen before the next round puts its own
        // text there.
        ClosePreferences();
        g_RecentFiles.clear();
    }
}

// A damaged file cannot hand a window a value outside the key's list: flags are 0 or 1, the
// start-up action and the view type one of their values.
TEST_F(PreferencesTest, IntegersOutsideTheirRangeFallBackToDefault) {
    // The pointer is read after each load, so one table serves both for writing the keys and for
    // checking the globals.
    struct Key {
        const char* name;
        const int* global;
        int defaultValue;
        int low;
        int high;
    };
    const Key kKeys[] = {
        {"StartupAction", &g_StartupAction, 0, 0, 4},
        {"ViewType", &g_ViewType, 1, 0, 2},
        {"ReleaseDriver", &g_ReleaseDriver, 1, 0, 1},
        {"UseExpandPanes", &g_UseExpandPanes, 1, 0, 1},
        {"ShowOldOSDialog", &g_ShowOldOSDialog, 1, 0, 1},
        {"SendErrorsHome", &g_SendErrorsHome, 1, 0, 1},
        {"ShowCtrlToolTips", &g_ShowCtrlToolTips, 1, 0, 1},
        {"AbbreviateNames", &g_AbbreviateNames, 1, 0, 1},
        {"CreateAsVSTXML", &g_CreateAsVSTXML, 0, 0, 1},
        {"PluginsEnumeratedOK", &g_PluginsEnumeratedOK, 1, 0, 1},
        {"ShouldUseAutoComplete", &g_ShouldUseAutoComplete, 1, 0, 1},
    };
    // Both functions take the key, so one probe adapts to each key's range. For ViewType, with
    // range 0 to 2 and default 1, "above" stores 3 and expects 1, while "highest" stores and
    // expects 2.
    struct Probe {
        const char* name;
        std::function<std::string(const Key&)> stored;
        std::function<int(const Key&)> expected;
    };
    auto text = [](long value) { return std::to_string(value); };
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, which lies in the range of all
    // these keys, so the range has to be checked before narrowing. The two keys with default 0 are
    // the ones that show the difference.
    const Probe kProbes[] = {
        {"lowest", [&](const Key& k) { return text(k.low); }, [](const Key& k) { return k.low; }},
        {"highest", [&](const Key& k) { return text(k.high); },
         [](const Key& k) { return k.high; }},
        {"below", [&](const Key& k) { return text(k.low - 1); },
         [](const Key& k) { return k.defaultValue; }},
        {"above", [&](const Key& k) { return text(k.high + 1); },
         [](const Key& k) { return k.defaultValue; }},
        {"far above", [](const Key&) { return std::string("4294967297"); },
         [](const Key& k) { return k.defaultValue; }},
        {"not a number", [](const Key&) { return std::string("yes"); },
         [](const Key& k) { return k.defaultValue; }},
    };
    for (const auto& probe : kProbes) {
        SCOPED_TRACE(probe.name);
        std::string config;
        for (const auto& key : kKeys)
            config += std::string(key.name) + "=" + probe.stored(key) + "\n";
        WriteConfig(config);
        ASSERT_TRUE(LoadPreferences("Harmak Editor"));
        for (const auto& key : kKeys) {
            SCOPED_TRACE(key.name);
            EXPECT_EQ(*key.global, probe.expected(key));
        }
        ClosePreferences();
        g_RecentFiles.clear();
    }
}

TEST_F(PreferencesTest, RecentFileList) {
    // Newest first: "h" was added last and "a" is the oldest, so "a" is the one to go when a ninth
    // path arrives.
    const std::vector<wxString> kEight = {"h", "g", "f", "e", "d", "c", "b", "a"};
    struct Case {
        const char* name;
        std::vector<wxString> before;
        // Runs between setting the list and comparing it, and may hold expectations of its own on
        // the return value.
        std::function<void()> change;
        std::vector<wxString> after;
        int count;
    };
    // Each list has eight entries before and after, and comparing whole vectors checks that length
    // too. Removing "e" moves "d" to "a" up by one and puts an empty entry at the end. In the gap
    // case "b" and "c" stay in the list although the count is 0.
    const Case kCases[] = {
        {"add to an empty list",
         {"", "", "", "", "", "", "", ""},
         [] { AddRecentFile("a"); },
         {"a", "", "", "", "", "", "", ""},
         1},
        {"add twice keeps one, at the front",
         {"a", "b", "", "", "", "", "", ""},
         [] { AddRecentFile("b"); },
         {"b", "a", "", "", "", "", "", ""},
         2},
        {"comparison is case-sensitive",
         {"a", "", "", "", "", "", "", ""},
         [] { AddRecentFile("A"); },
         {"A", "a", "", "", "", "", "", ""},
         2},
        {"a ninth path drops the oldest",
         kEight,
         [] { AddRecentFile("i"); },
         {"i", "h", "g", "f", "e", "d", "c", "b"},
         8},
        {"remove from the middle",
         kEight,
         [] { EXPECT_TRUE(RemoveRecentFile("e")); },
         {"h", "g", "f", "d", "c", "b", "a", ""},
         7},
        {"remove a missing path", kEight, [] { EXPECT_FALSE(RemoveRecentFile("z")); }, kEight, 8},
        {"count stops at the first gap",
         {"", "b", "c", "", "", "", "", ""},
         [] {},
         {"", "b", "c", "", "", "", "", ""},
         0},
        {"clear", kEight, [] { ClearRecentFiles(); }, {"", "", "", "", "", "", "", ""}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_RecentFiles = c.before;
        c.change();
        EXPECT_EQ(g_RecentFiles, c.after);
        EXPECT_EQ(GetRecentFileCount(), c.count);
    }
    // Indexes 0 and 7 are the ends of the list; one step beyond either end gives an empty path
    // instead of an invalid access.
    g_RecentFiles = kEight;
    EXPECT_EQ(GetRecentFile(0), "h");
    EXPECT_EQ(GetRecentFile(7), "a");
    EXPECT_EQ(GetRecentFile(8), "");
    EXPECT_EQ(GetRecentFile(-1), "");
}

}  // namespace
