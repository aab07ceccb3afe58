/*
 * Runs the plug-in examiner on fake plug-ins, each in a child process of its own, and checks what
 * is listed, what the host is told and what reaches stderr. The fakes log their dispatcher calls
 * to a file, so the tests can check the exact calls although they happen in another process.
 * Further tests cover crashes, hangs, huge counts and the child's surroundings. The last group
 * reads the preferences file during an examination, because that is what a start-up after a crash
 * would find.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakePlugins.h"
#include "plugins/ui/VSTPluginExaminer.h"
#include "shell/Preferences.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/EditorTemplate.h"

namespace {

using Clock = std::chrono::steady_clock;

// The examining children of these tests get one second, a tenth of the editor's limit.
constexpr int kTestTimeLimitMs = 1000;

// The index is the plug-in's own number, not the position in the list: the Instrument case lists 0
// and 2.
struct SParamRow {
    int index;
    std::string name;
    std::string shortName;
};

// The texts are UTF-8, and the vendor, name and parameters are compared only when "listed" is
// true.
struct SFakeCase {
    const char* name;
    const char* variant;
    bool listed;
    // When listed:
    std::string vendor;
    std::string pluginName;
    std::vector<SParamRow> params;
    // The whole dispatcher log, when not null.
    const char* log;
    // Whether the examiner reports the plug-in as failed (crashed, hung, bad output) on stderr.
    bool failed;
};

std::string Repeat(char c, size_t count) { return std::string(count, c); }

// After the opening calls come three groups of 8, 6 and 7, one for each parameter. The unnamed one
// is asked too, although it is not listed. The table keeps a pointer into this string, so it has
// to be defined first.
const std::string kInstrumentLog =
    "58:0:0:0;0:0:0:0;12:0:0:0;43:0:512:44100;32:0:1:0;32:1:1:0;47:0:0:0;45:0:0:0;"
    "8:0:0:0;6:0:0:0;7:0:0:0;8:1:0:0;6:1:0:0;7:1:0:0;8:2:0:0;6:2:0:0;7:2:0:0;1:0:0:0;";

const SFakeCase kFakeCases[] = {
    {"instrument: the unnamed parameter is left out",
     "Instrument",
     true,
     "Fake Instruments",
     "Fake Instrument",
     {{0, "Cutoff", "Cutoff"}, {2, "Resonance", "Resonance"}},
     kInstrumentLog.c_str(),
     false},
    {"empty effect name: listed under the file name",
     "EmptyName",
     true,
     "Fake Instruments",
     "EmptyName",
     {{0, "Level", "Level"}},
     nullptr,
     false},
    {"effect: asked for its version, closed, not listed",
     "Effect",
     false,
     "",
     "",
     {},
     "58:0:0:0;1:0:0:0;",
     false},
    {"interface version 1", "Version1", false, "", "", {}, "58:0:0:0;1:0:0:0;", false},
    {"wrong magic: never dispatched to", "WrongMagic", false, "", "", {}, "", false},
    {"null record", "NullRecord", false, "", "", {}, "", false},
    {"no entry point", "NoEntry", false, "", "", {}, "", false},
    {"entry under the older name",
     "MainEntry",
     true,
     "Fake Instruments",
     "Fake MainEntry",
     {{0, "Level", "Level"}},
     nullptr,
     false},
    {"host asked with a null effect from inside the entry",
     "HostInEntry",
     true,
     "Fake Instruments",
     "Fake HostInEntry",
     {{0, "Level", "Level"}},
     "58:0:0:0;0:0:0:0;12:0:0:0;43:0:512:44100;32:0:1:0;47:0:0:0;45:0:0:0;8:0:0:0;6:0:0:0;"
     "7:0:0:0;1:0:0:0;",
     false},
    // Answered once each for its own record; the request from inside the answer and the one for
    // another record reach no dispatcher.
    {"host asked when opened, re-entrantly and for a foreign record",
     "AsksHost",
     true,
     "Fake Instruments",
     "Host 2300",
     {{0, "Level", "Level"}},
     "58:0:0:0;0:0:0:0;10:0:0:44100;11:0:512:0;12:0:0:0;43:0:512:44100;32:0:1:0;47:0:0:0;"
     "45:0:0:0;8:0:0:0;6:0:0:0;7:0:0:0;1:0:0:0;",
     false},
    {"300-byte texts without a 0: 255 bytes kept",
     "LongTexts",
     true,
     Repeat('V', 255),
     Repeat('N', 255),
     {{0, Repeat('P', 255), "Pppppppppppppppp"}},
     nullptr,
     false},
    {"Latin-1 and UTF-8 names decoded",
     "Latin1",
     true,
     "Fake Instruments",
     "Fake Latin1",
     {{0, "Fr\xC3\xA9quence", "Fr\xC3\xA9quence"}, {1, "R\xC3\xA9sonance", "R\xC3\xA9sonance"}},
     nullptr,
     false},
    {"raise(SIGSEGV) when opened", "Crash", false, "", "", {}, "58:0:0:0;0:0:0:0;", true},
    {"exit(0) when opened", "ExitInOpen", false, "", "", {}, "58:0:0:0;0:0:0:0;", true},
    {"10 MB on its standard output", "Flood", false, "", "", {}, "58:0:0:0;0:0:0:0;", true},
};

// Decodes as UTF-8 whatever the locale. A plain conversion from std::string would depend on the
// locale and could lose the accented names.
wxString FromUTF8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// The two lists differ on purpose: every plug-in file tried goes into "examined", but only those
// that end up in the results go into "found".
class CRecordingHost : public IPluginHost {
public:
    std::vector<wxString> examined;
    std::vector<wxString> found;
    int slices = 0;
    void OnExaminePlugin(const wxString& path) override { examined.push_back(path); }
    void OnPluginExamined(const CPluginData& data) override { found.push_back(data.m_name); }
    void OnExaminationSlice() override { ++slices; }
};

TEST(PluginExaminer, FakePluginsAsATable) {
    for (const auto& c : kFakeCases) {
        SCOPED_TRACE(c.name);
        // A new folder with one plug-in and its own log, so the log holds the calls of this case
        // alone.
        CFakePluginFolder folder({c.variant});
        CVSTPluginExaminer examiner;
        examiner.SetTimeLimit(kTestTimeLimitMs);
        CRecordingHost host;
        ::testing::internal::CaptureStderr();
        const auto start = Clock::now();
        examiner.Examine(folder.Path(), &host);
        const auto elapsed = Clock::now() - start;
        const std::string errors = ::testing::internal::GetCapturedStderr();

        // Crashes and floods have to end within the limit too: the examiner may not wait out the
        // time for a child that is already finished.
        EXPECT_LT(elapsed, std::chrono::milliseconds(kTestTimeLimitMs));
        ASSERT_EQ(host.examined.size(), 1u);
        EXPECT_EQ(host.examined[0], folder / (wxString(c.variant) + ".so"));
        if (c.failed) {
            const std::string line =
                "Plug-in skipped: " + (folder / c.variant).ToStdString() + ".so: ";
            // rfind with position 0 matches only at the very start, so nothing may come before
            // this message.
            EXPECT_EQ(errors.rfind(line, 0), 0u) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
        // A null pointer means the calls are not checked, while an empty string demands that there
        // were none.
        if (c.log) {
            EXPECT_EQ(folder.Log(), c.log);
        }

        const auto& results = examiner.GetResults();
        if (!c.listed) {
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(host.found.empty());
            continue;
        }
        ASSERT_EQ(results.size(), 1u);
        const CPluginData& data = results[0];
        // The file name is kept without its ".so".
        EXPECT_EQ(data.m_fileName, c.variant);
        EXPECT_EQ(data.m_folder, folder.Path());
        EXPECT_EQ(data.m_vendor, FromUTF8(c.vendor));
        EXPECT_EQ(data.m_name, FromUTF8(c.pluginName));
        ASSERT_EQ(data.m_params.size(), c.params.size());
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(data.m_params[i].m_index, c.params[i].index);
            EXPECT_EQ(data.m_params[i].m_name, FromUTF8(c.params[i].name));
            EXPECT_EQ(data.m_params[i].m_shortName, FromUTF8(c.params[i].shortName));
        }
        // The host has to be told exactly once, with the same name that stands in the results.
        EXPECT_EQ(host.found, std::vector<wxString>{data.m_name});
    }
}

// Counts the entries that begin with the opcode and a colon. In "58:0:0:0;8:0:0:0;" the opcode "8"
// counts once: the scan compares at 0, jumps past the semicolon to 9, matches there and ends at
// 17. Every entry has to end in a semicolon, as the jump relies on finding one.
int CountEntries(const std::string& log, const std::string& opcode) {
    int count = 0;
    for (size_t at = 0; at < log.size();) {
        if (log.compare(at, opcode.size() + 1, opcode + ":") == 0) ++count;
        at = log.find(';', at) + 1;
    }
    return count;
}

// A broken record's counts cannot make the examination run for a billion calls.
TEST(PluginExaminer, HugeCountsAreClampedWithinTheTimeLimit) {
    CFakePluginFolder folder({"HugeCounts"});
    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    examiner.Examine(folder.Path(), nullptr);

    ASSERT_EQ(examiner.GetResults().size(), 1u);
    const auto& params = examiner.GetResults()[0].m_params;
    // 4096 parameters, numbered 0 to 4095, which is also the highest index the output parser
    // accepts.
    ASSERT_EQ(params.size(), 4096u);
    EXPECT_EQ(params.front().m_name, "P0");
    EXPECT_EQ(params.back().m_index, 4095);
    EXPECT_EQ(params.back().m_name, "P4095");
    const std::string log = folder.Log();
    // The log shows that the calls themselves are limited, not just the results.
    EXPECT_EQ(CountEntries(log, "32"), 64);
    EXPECT_EQ(CountEntries(log, "8"), 4096);
    EXPECT_EQ(CountEntries(log, "6"), 4096);
    EXPECT_EQ(CountEntries(log, "7"), 4096);
}

// The child sees no display, reads nothing, writes no errors anywhere and inherits no
// descriptor of the editor (such as an open template file or a MIDI device).
TEST(PluginExaminer, ChildHasNoDisplayAndNoInheritedDescriptors) {
    CFakePluginFolder folder({"Environment"});
    // Without a display in the parent, a child that reports none would prove nothing.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the tests run under a display";
    // A descriptor of the test process that a careless spawn would pass on.
    const int open = ::open("/dev/zero", O_RDONLY);
    // Opened without O_CLOEXEC, so it would survive into a new program unless something closes it.
    ASSERT_GE(open, 0);
    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    examiner.Examine(folder.Path(), nullptr);
    // Closed only now, as it has to be open while the child is started.
    close(open);

    ASSERT_EQ(examiner.GetResults().size(), 1u);
    const CPluginData& data = examiner.GetResults()[0];
    // The fake plug-in reports what it finds around it through its vendor, name and parameter
    // texts.
    EXPECT_EQ(data.m_vendor, "no display");
    EXPECT_EQ(data.m_name, "fds");
    ASSERT_EQ(data.m_params.size(), 2u);
    EXPECT_EQ(data.m_params[0].m_name, "stdin /dev/null");
    EXPECT_EQ(data.m_params[1].m_name, "stderr /dev/null");
}

// A link to a plug-in file is examined under the link's name.
TEST(PluginExaminer, LinkToAPluginFileIsExamined) {
    CFakePluginFolder folder;
    CTempFolder elsewhere;
    ASSERT_TRUE(
        wxCopyFile(wxString(HARMAK_FAKEVST_DIR) + "/Instrument.so", elsewhere / "real.bin"));
    // The target is outside the folder and does not end in ".so", so only the link can lead the
    // examiner to it.
    ASSERT_EQ(symlink((elsewhere / "real.bin").utf8_str(), (folder / "Linked.so").utf8_str()), 0);
    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    examiner.Examine(folder.Path(), nullptr);

    ASSERT_EQ(examiner.GetResults().size(), 1u);
    EXPECT_EQ(examiner.GetResults()[0].m_fileName, "Linked");
    EXPECT_EQ(examiner.GetResults()[0].m_name, "Fake Instrument");
}

// A crash inside a plug-in ends only its child: the editor's unsaved template is as it was and
// the examination goes on with the next plug-in.
TEST(PluginExaminer, CrashingPluginLeavesTheEditorAndItsTemplateAlone) {
    CFakePluginFolder folder({"Crash", "Instrument"});
    std::unique_ptr<CEditorTemplate> edited(GetEditorApp().CreateTemplate());
    const bool zones = edited->GetZonesEnabled();
    // The opposite of the current setting, so that the command really changes the template.
    edited->ExecuteCommand(new CEnableZonesCommand(edited.get(), !zones));
    // Taken after the edit, so the comparison at the end covers the unsaved change as well.
    const CSysExStream before = edited->BuildImage();

    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    CRecordingHost host;
    ::testing::internal::CaptureStderr();
    examiner.Examine(folder.Path(), &host);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    // The crashing plug-in comes first. Otherwise the test would not show that the examination
    // goes on after it.
    EXPECT_EQ(host.examined,
              (std::vector<wxString>{folder / "Crash.so", folder / "Instrument.so"}));
    ASSERT_EQ(examiner.GetResults().size(), 1u);
    EXPECT_EQ(examiner.GetResults()[0].m_name, "Fake Instrument");
    EXPECT_NE(errors.find("Crash.so"), std::string::npos);
    EXPECT_EQ(edited->GetZonesEnabled(), !zones);
    EXPECT_TRUE(edited->CanUndo());
    EXPECT_FALSE(edited->IsUnmodified());
    EXPECT_TRUE(edited->BuildImage() == before);
}

// A child that never answers is killed at the time limit; nothing else is signalled, and no
// child is left unreaped.
TEST(PluginExaminer, HangingPluginIsKilledAtTheTimeLimitAndReaped) {
    CFakePluginFolder folder({"Hang"});
    // Another process of the test, in the same process group as the examining child.
    pid_t bystander = -1;
    // posix_spawn takes its arguments as pointers to writable characters, so string literals will
    // not do.
    char sleepProgram[] = "/bin/sleep";
    char seconds[] = "30";
    char* arguments[] = {sleepProgram, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&bystander, sleepProgram, nullptr, nullptr, arguments, environ), 0);

    // Counted to prove that the caller gets regular turns during the wait. The check below accepts
    // two fewer than the limit divided by the slice length.
    int slices = 0;
    SExamineOptions options;
    options.timeLimitMs = kTestTimeLimitMs;
    options.onSlice = [&slices] { ++slices; };
    const auto start = Clock::now();
    const SExaminedPlugin result = ExaminePluginInChild(folder / "Hang.so", options);
    const auto elapsed = Clock::now() - start;

    EXPECT_EQ(result.outcome, ePluginFailed);
    EXPECT_EQ(result.reason, "no answer within 1000 ms");
    // The lower bound shows that the child had its full time, and the upper one allows a second
    // for killing and reaping it.
    EXPECT_GE(elapsed, std::chrono::milliseconds(kTestTimeLimitMs));
    EXPECT_LT(elapsed, std::chrono::milliseconds(kTestTimeLimitMs + 1000));
    // The window repaints between slices of at most 50 ms.
    EXPECT_GE(slices, kTestTimeLimitMs / kExamineSliceMs - 2);
    int status = 0;
    // The bystander still runs, and it is the only child left: the examining one was reaped.
    EXPECT_EQ(waitpid(bystander, &status, WNOHANG), 0);
    // For any child, 0 means that some are left and none has ended. An unreaped child would give
    // its process id here instead.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), 0);
    // Killed and reaped at once, so that it does not outlive the test or turn up in a later wait.
    kill(bystander, SIGKILL);
    waitpid(bystander, &status, 0);
}

// The stored preferences name the plug-in while it is examined, and say the examination has not
// finished; afterwards that it has. Each is on disk, where a start-up after a crash finds it.
class PluginTraceTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so HOME already points to the temporary
    // folder when the preferences are loaded.
    void SetUp() override { ASSERT_TRUE(LoadPreferences("Harmak Editor")); }
    // The preferences and the recent files are globals, so they are put away here to keep them
    // from reaching the next test.
    void TearDown() override {
        if (g_Config) ClosePreferences();
        g_RecentFiles.clear();
    }
    // Reads the file anew on each call, so it shows what has been written out and not what is only
    // in memory.
    std::string Stored() const { return ReadTextFile(m_home / ".Harmak Editor"); }

    // Has to be declared before m_homeEnv, which takes its path from it.
    CTempFolder m_home;
    CScopedEnv m_homeEnv{"HOME", m_home.Path()};
};

class CTracingHost : public IPluginHost {
public:
    explicit CTracingHost(std::function<std::string()> stored) : m_stored(std::move(stored)) {}
    std::vector<std::pair<wxString, std::string>> seen;
    // The text is copied during the call, since the entry is replaced when the next plug-in's turn
    // comes.
    void OnExaminePlugin(const wxString& path) override { seen.emplace_back(path, m_stored()); }
    void OnPluginExamined(const CPluginData&) override {}

private:
    std::function<std::string()> m_stored;
};

// The line feeds on both sides demand a whole line, so "PluginsEnumeratedOK=1" would not match a
// line ending in 10. A line at the very start of the file is not found.
bool Holds(const std::string& stored, const std::string& line) {
    return stored.find("\n" + line + "\n") != std::string::npos;
}

TEST_F(PluginTraceTest, PreferencesOnDiskNameThePluginWhileItIsExamined) {
    CFakePluginFolder folder({"Effect", "Instrument"});
    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    CTracingHost host([this] { return Stored(); });
    examiner.Examine(folder.Path(), &host);

    ASSERT_EQ(host.seen.size(), 2u);
    for (const auto& [path, stored] : host.seen) {
        SCOPED_TRACE(path.ToStdString());
        EXPECT_TRUE(Holds(stored, "PluginsEnumeratedOK=0")) << stored;
        EXPECT_TRUE(Holds(stored, "LastPluginEnumerated=" + path.ToStdString())) << stored;
    }
    // The examiner goes through the files in name order, and each path has to match the snapshot
    // taken with it.
    EXPECT_EQ(host.seen[0].first, folder / "Effect.so");
    EXPECT_EQ(host.seen[1].first, folder / "Instrument.so");
    EXPECT_TRUE(Holds(Stored(), "PluginsEnumeratedOK=1"));
    // The global has to agree with the file.
    EXPECT_EQ(g_PluginsEnumeratedOK, 1);
}

TEST_F(PluginTraceTest, MissingFolderGivesNoResultsAndFinishes) {
    CVSTPluginExaminer examiner;
    CRecordingHost host;
    // No plug-in is tried, yet the examination must still be recorded as finished. Otherwise the
    // next start-up would take it for one that broke off.
    examiner.Examine(m_home / "no such folder", &host);
    EXPECT_TRUE(examiner.GetResults().empty());
    EXPECT_TRUE(host.examined.empty());
    EXPECT_TRUE(Holds(Stored(), "PluginsEnumeratedOK=1"));
}

// A second examination replaces the results of the first.
TEST(PluginExaminer, EachExaminationReplacesTheResults) {
    CFakePluginFolder first({"Instrument"});
    CFakePluginFolder second({"EmptyName"});
    CVSTPluginExaminer examiner;
    examiner.SetTimeLimit(kTestTimeLimitMs);
    examiner.Examine(first.Path(), nullptr);
    examiner.Examine(second.Path(), nullptr);
    // A single result under the second folder's name shows that the first folder's entry was
    // dropped, not added to.
    ASSERT_EQ(examiner.GetResults().size(), 1u);
    EXPECT_EQ(examiner.GetResults()[0].m_name, "EmptyName");
}

}  // namespace
