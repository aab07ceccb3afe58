/*
 * Builds plugin maps in memory, writes them to disk and reads them back, checking the node tree,
 * the exact bytes and the values returned. Building depends on a current node that BeginGroup and
 * EndGroup move; reading depends on a selection, since SelectGroup or SelectGroupElement places
 * the cursor that GetNextParam then moves on. The failure cases check that a refused load leaves
 * the document in memory alone and that a failed save leaves the earlier file alone. Small helpers
 * supply temporary files and folders, and text generators supply maps nested up to and beyond the
 * depth limit.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "plugins/VSTXMLFile.h"

namespace {

// A temporary file removed at the end of the test.
struct CTempFile {
    wxFileName name;
    // CreateTempFileName also creates an empty file to reserve the name, so a Save to it replaces
    // an existing file.
    CTempFile() : name(wxFileName::CreateTempFileName("vstxml")) {}
    ~CTempFile() { wxRemoveFile(name.GetFullPath()); }
    void Write(const char* text) {
        // The file closes when f goes out of scope, so the text is on disk by the time a test
        // calls Load. The length comes from strlen, so text with zero bytes in it has to go
        // through WriteText instead.
        wxFFile f(name.GetFullPath(), "wb");
        f.Write(text, strlen(text));
    }
};

// A fresh folder, removed with everything in it.
struct CTempDir {
    wxString path;
    CTempDir() {
        // mkdtemp writes the generated name over the six X characters in place, which is why it
        // gets the buffer of a std::string and not a literal.
        std::string pattern = (wxFileName::GetTempDir() + "/vstxml-XXXXXX").ToStdString();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~CTempDir() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    // Lists the plain names of all entries. A test that compares this with a fixed list also
    // notices a stray temporary file that a save left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(path.fn_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        // readdir promises no order, so the names are sorted to make the comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Returns the bytes unchanged, line ends included. A file that can't be opened gives an empty
// string, so a missing file shows up as a failed comparison and not as an error here.
std::string ReadText(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates an existing file instead of making a new one, so its permissions stay. The unnamed
// stream is destroyed at the end of the statement, which flushes and closes the file before the
// caller goes on.
void WriteText(const wxString& path, const std::string& text) {
    std::ofstream(path.ToStdString(), std::ios::binary) << text;
}

// Collects the names in list order, so that a test can pin the order as well as the set. The order
// matters because loaded params are read by attribute position, not by name.
std::vector<wxString> AttributeNames(const wxXmlNode* node) {
    std::vector<wxString> names;
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        names.push_back(a->GetName());
    return names;
}

}  // namespace

TEST(VSTXMLFile, WritesGroupsAndParamsInOrder) {
    CVSTXMLFile file;
    file.BeginGroup("Encoders");
    file.AddParam(CPluginData::Param("Cutoff", "Cut.", 3));
    // A default Param stands for an unused slot. It must still produce an element, because leaving
    // it out would shift every later param one place forward.
    file.AddParam(CPluginData::Param());
    file.EndGroup();

    const wxXmlNode* root = file.GetDocument().GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "VSTParametersStructure");
    EXPECT_EQ(root->GetAttributes(), nullptr);
    const wxXmlNode* group = root->GetChildren();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetName(), "Group");
    EXPECT_EQ(group->GetAttribute("name"), "Encoders");
    EXPECT_EQ(group->GetNext(), nullptr);
    const wxXmlNode* param = group->GetChildren();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->GetName(), "Param");
    EXPECT_EQ(AttributeNames(param), (std::vector<wxString>{"name", "shortName", "id"}));
    EXPECT_EQ(param->GetAttribute("id"), "3");
    const wxXmlNode* empty = param->GetNext();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetName(), "Param");
    EXPECT_EQ(empty->GetAttributes(), nullptr);
    // EndGroup has to move the current node back up to the root; otherwise the next BeginGroup
    // would nest its group inside this one.
    EXPECT_EQ(file.GetCurrentNode(), root);
}

TEST(VSTXMLFile, NothingIsAddedWhenNoNodeIsOpen) {
    CVSTXMLFile file;
    file.EndGroup();  // closes the root
    EXPECT_EQ(file.GetCurrentNode(), nullptr);
    // With no current node both calls have to do nothing. The root is closed but still belongs to
    // the document, so the check below can look for children that were added by mistake.
    file.AddParam(CPluginData::Param("Cutoff", "Cut.", 3));
    file.BeginGroup("Late");
    EXPECT_EQ(file.GetDocument().GetRoot()->GetChildren(), nullptr);
}

TEST(VSTXMLFile, SavedLoadedAndReadBackGivesTheSamePluginData) {
    CPluginData plugin;
    plugin.m_name = "Synth One";
    plugin.m_vendor = "Vendor & Sons";
    // The names hold characters XML must escape and letters outside ASCII, and the indices include
    // 0, which must not be taken for "no index". The literal with "code" is split in two because a
    // hex escape takes in as many hex digits as follow, and the c would become part of it.
    plugin.m_params = {{"Cutoff", "Cut.", 3},
                       {"Res <Q>", "Res.", 0},
                       {wxString::FromUTF8("\xC3\x9Cn\xC3\xAF"
                                           "code"),
                        wxString::FromUTF8("\xC3\x9Cn"), 127}};

    CVSTXMLFile out;
    out.BeginGroup("Outer");
    // The group lies inside "Outer", so SelectGroup has to search below the top level to find it
    // after loading.
    out.BeginGroup("Encoders");
    for (const auto& p : plugin.m_params) out.AddParam(p);
    out.AddParam(CPluginData::Param());
    out.EndGroup();
    // This Param follows the nested group. A count that skipped over groups would give 1 for
    // "Outer", not the 0 expected at the end.
    out.AddParam(CPluginData::Param("After", "Aft", 9));
    out.EndGroup();
    CTempFile temp;
    ASSERT_TRUE(out.Save(temp.name));

    CVSTXMLFile in;
    ASSERT_TRUE(in.Load(temp.name));
    ASSERT_TRUE(in.SelectGroup("Encoders"));
    // Three named params and the unused slot: an empty element counts like any other.
    ASSERT_EQ(in.CountParams(), 4);
    for (const auto& expected : plugin.m_params) {
        CPluginData::Param p = in.GetNextParam();
        EXPECT_EQ(p.m_name, expected.m_name);
        EXPECT_EQ(p.m_shortName, expected.m_shortName);
        EXPECT_EQ(p.m_index, expected.m_index);
    }
    // The unused slot reads just like the result past the end, with an empty name and index -1.
    // Only CountParams tells a caller which of the two it has.
    CPluginData::Param slot = in.GetNextParam();
    EXPECT_EQ(slot.m_name, "");
    EXPECT_EQ(slot.m_index, -1);
    // Past the end of the group: an empty parameter, again and again.
    EXPECT_EQ(in.GetNextParam().m_index, -1);
    EXPECT_EQ(in.GetNextParam().m_index, -1);

    // A new selection starts again from the whole document, although the cursor of the previous
    // group has run out.
    ASSERT_TRUE(in.SelectGroup("Outer"));
    EXPECT_EQ(in.CountParams(), 0);  // its first child is a group
}

TEST(VSTXMLFile, ReadsAttributesByPosition) {
    CTempFile temp;
    // The text is written by hand because it needs shapes the other tests don't build: missing
    // attributes, foreign attribute names and groups mixed in between params.
    temp.Write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<VSTParametersStructure>\n"
        "  <Param name=\"Encoders\"/>\n"
        "  <Group name=\"Encoders\">\n"
        "    <Param name=\"A\"/>\n"
        "  </Group>\n"
        "  <Group name=\"Knobs\">\n"
        "    <Param name=\"OnlyName\"/>\n"
        "    <Param name=\"Two\" shortName=\"T\"/>\n"
        "    <Param x=\"Pos\" y=\"Short\" z=\"-12abc\"/>\n"
        "    <Param name=\"NoDigits\" shortName=\"N\" id=\"abc\"/>\n"
        "    <Group name=\"Inner\"/>\n"
        "    <Param name=\"Hidden\" shortName=\"H\" id=\"4\"/>\n"
        "  </Group>\n"
        "  <Group name=\"Empty\"/>\n"
        "</VSTParametersStructure>\n");
    CVSTXMLFile file;
    ASSERT_TRUE(file.Load(temp.name));

    // The earlier Param whose first attribute is "Encoders" wins over the group.
    ASSERT_TRUE(file.SelectGroup("Encoders"));
    // The Param that was selected has no children, so the count is 0. The group of the same name
    // would give 1.
    EXPECT_EQ(file.CountParams(), 0);
    // Among Group elements only, the group itself is found.
    ASSERT_TRUE(file.SelectGroupElement("Encoders"));
    EXPECT_EQ(file.CountParams(), 1);
    EXPECT_EQ(file.GetNextParam().m_name, "A");
    EXPECT_FALSE(file.SelectGroupElement("Hidden"));  // only a Param carries that name
    // A failed selection also drops the earlier one: the count was 1 for "Encoders" and must not
    // linger.
    EXPECT_EQ(file.CountParams(), 0);

    ASSERT_TRUE(file.SelectGroup("Knobs"));
    // Counting stops at the first child that isn't a Param. The four before "Inner" count;
    // "Hidden" comes after it and does not.
    EXPECT_EQ(file.CountParams(), 4);
    struct Case {
        const char* name;
        const char* shortName;
        int index;
    };
    // A missing third attribute gives -1, while one that is present is read as a number as far as
    // its digits go: "-12abc" gives -12 and "abc" gives 0. The x, y and z attributes show that
    // names play no part.
    const Case kCases[] = {
        {"OnlyName", "", -1}, {"Two", "T", -1}, {"Pos", "Short", -12}, {"NoDigits", "N", 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kCases[i].name);
        CPluginData::Param p = file.GetNextParam();
        EXPECT_EQ(p.m_name, kCases[i].name);
        EXPECT_EQ(p.m_shortName, kCases[i].shortName);
        EXPECT_EQ(p.m_index, kCases[i].index);
    }
    // The cursor walks on over any sibling; the inner group reads as its name attribute.
    EXPECT_EQ(file.GetNextParam().m_name, "Inner");
    // The sixth read reaches "Hidden", which CountParams left out. A caller that wants only the
    // counted params has to stop after that many reads.
    EXPECT_EQ(file.GetNextParam().m_index, 4);

    ASSERT_TRUE(file.SelectGroup("Empty"));
    EXPECT_EQ(file.CountParams(), 0);
    EXPECT_EQ(file.GetNextParam().m_index, -1);

    EXPECT_FALSE(file.SelectGroup("encoders"));  // case-sensitive
    EXPECT_EQ(file.CountParams(), 0);
}

TEST(VSTXMLFile, BrokenOrMissingFileIsRefusedAndKeepsTheDocument) {
    CVSTXMLFile file;
    file.BeginGroup("Kept");
    file.EndGroup();
    CTempFile temp;
    // Both tags are well formed but never closed, so the parser fails only at the end of the text,
    // with part of a tree already read. That part must not replace the document in memory.
    temp.Write("<VSTParametersStructure><Group name=\"x\">");
    EXPECT_FALSE(file.Load(temp.name));
    EXPECT_FALSE(file.Load(wxFileName("/nonexistent/dir/file.vstxml")));
    EXPECT_TRUE(file.SelectGroup("Kept"));
}

TEST(VSTXMLFile, SaveWritesTheMapAndReplacesTheFile) {
    CVSTXMLFile map;
    map.BeginGroup("Encoders & <Pots>");
    map.AddParam(CPluginData::Param("Cutoff", "Cut.", 3));
    map.AddParam(CPluginData::Param());
    map.EndGroup();
    // Pins the exact bytes: two spaces of indent per level, a newline at the end, escaped markup
    // characters in the name, and the unused slot as a bare element.
    const std::string kText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<VSTParametersStructure>\n"
        "  <Group name=\"Encoders &amp; &lt;Pots&gt;\">\n"
        "    <Param name=\"Cutoff\" shortName=\"Cut.\" id=\"3\"/>\n"
        "    <Param/>\n"
        "  </Group>\n"
        "</VSTParametersStructure>\n";

    CTempDir dir;
    const wxString path = dir.path + "/Synth.vstxml";
    ASSERT_TRUE(map.Save(wxFileName(path)));
    EXPECT_EQ(ReadText(path), kText);

    // An existing file is replaced and keeps its permissions.
    WriteText(path, "old");
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a save that
    // replaces the file without carrying the mode over would be noticed.
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    ASSERT_TRUE(map.Save(wxFileName(path)));
    EXPECT_EQ(ReadText(path), kText);
    struct stat info {};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_FALSE(map.Save(wxFileName(dir.path + "/missing/Synth.vstxml")));

    // The disk fills up part of the way into a bigger map: the previous map stays whole.
    CVSTXMLFile bigger;
    bigger.BeginGroup("Many");
    // Each line takes at least 53 bytes, so the map comes to more than 100,000 bytes and is
    // certain to cross the limit of 4096 set below.
    for (int i = 0; i < 2000; ++i) bigger.AddParam(CPluginData::Param("Parameter", "Par", i));
    bigger.EndGroup();
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
    // error instead, which is what Save has to notice.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are back, so that
    // nothing the test framework writes can run into the limit.
    const bool saved = bigger.Save(wxFileName(path));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(path), kText);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Synth.vstxml"});
}

namespace {

// A map whose elements nest `levels` deep, the root and the innermost Param included: groups
// g1, g2, ... down to the innermost group "Deep", and after them, back at the top, "After".
std::string NestedMap(int levels) {
    std::string text = "<?xml version=\"1.0\"?>\n<VSTParametersStructure>";
    // The root, "Deep" and its Param take three levels, and the g groups fill the rest. With
    // levels = 4 there is one, g1; with 3 there is none.
    for (int i = 1; i <= levels - 3; ++i) text += "<Group name=\"g" + std::to_string(i) + "\">";
    text += "<Group name=\"Deep\"><Param name=\"P\" shortName=\"p\" id=\"7\"/></Group>";
    for (int i = 1; i <= levels - 3; ++i) text += "</Group>";
    text += "<Group name=\"After\"><Param name=\"A\" shortName=\"a\" id=\"8\"/></Group>";
    return text + "</VSTParametersStructure>\n";
}

// Bare elements nested `levels` deep; `closed` false leaves every one open.
std::string Tower(int levels, bool closed) {
    std::string text = "<?xml version=\"1.0\"?>\n";
    // Each level takes 7 characters, 3 to open and 4 to close, and 64 cover the header. A million
    // levels then need one allocation of about 7 MB.
    text.reserve(levels * 7 + 64);
    for (int i = 0; i < levels; ++i) text += "<a>";
    if (closed)
        for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

// The text as UTF-16, little-endian, with its byte-order mark.
std::string Utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    for (char c : ascii) {
        // The low byte comes first and the high byte is zero, so "a" becomes 61 00. This holds for
        // ASCII input only.
        text += c;
        text += '\0';
    }
    return text;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first match only. The searched text has to be present: without a match, find
    // returns npos and replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace

// The XML library builds and frees its tree one call per level, so a file nested a million
// levels deep would end the program; such a file is refused before it is parsed, the document
// kept. The levels counted are those of the parser: tags inside a comment or a CDATA section do
// not count, and every encoding the library reads is read the same way.
TEST(VSTXMLFile, NestingDeeperThanTheLimitIsRefused) {
    const int kLimit = CVSTXMLFile::kMaxDepth;
    // Four times the limit in opening tags. If the depth check counted them inside a comment or
    // CDATA section, the shallow map around them would be refused.
    std::string kDeepTags;
    for (int i = 0; i < 4 * kLimit; ++i) kDeepTags += "<a>";
    const std::string kShallow = NestedMap(4);
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    // Encodings come in pairs, one map exactly at the limit and one a level deeper. A depth check
    // that could not read the encoding would give both the same answer and fail one of them.
    const Case kCases[] = {
        {"at the limit", NestedMap(kLimit), true},
        {"one level more", NestedMap(kLimit + 1), false},
        {"a million levels", Tower(1000000, true), false},
        {"a million levels, never closed", Tower(1000000, false), false},
        {"tags in a comment",
         Replace(kShallow, "<Group name=\"After\">",
                 "<!--" + kDeepTags + "--><Group name=\"After\">"),
         true},
        {"tags in a CDATA section",
         Replace(
             kShallow, "<Group name=\"After\">",
             "<Group name=\"CData\"><![CDATA[" + kDeepTags + "]]></Group><Group name=\"After\">"),
         true},
        {"an encoding the library maps itself",
         Replace(NestedMap(kLimit), "<?xml version=\"1.0\"?>",
                 "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
         true},
        {"an encoding the library maps itself, too deep",
         Replace(NestedMap(kLimit + 1), "<?xml version=\"1.0\"?>",
                 "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
         false},
        {"UTF-16", Utf16(Replace(NestedMap(kLimit), "?>", " encoding=\"UTF-16\"?>")), true},
        {"UTF-16, too deep", Utf16(Replace(NestedMap(kLimit + 1), "?>", " encoding=\"UTF-16\"?>")),
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CVSTXMLFile file;
        file.BeginGroup("Kept");
        file.EndGroup();
        CTempFile temp;
        // WriteText takes the length from the string. CTempFile::Write would stop at the first
        // zero byte of the UTF-16 text.
        WriteText(temp.name.GetFullPath(), c.text);
        EXPECT_EQ(file.Load(temp.name), c.loads);
        if (!c.loads) {
            EXPECT_TRUE(file.SelectGroup("Kept"));
            continue;
        }
        // The innermost group, and the one after the deep branch.
        if (c.text.find("\"Deep\"") != std::string::npos ||
            c.text.find(Utf16("\"Deep\"").substr(2)) != std::string::npos) {
            // The name is searched for in two forms because in UTF-16 a zero byte follows each of
            // its characters. The substr(2) drops the byte-order mark, which stands only at the
            // start of the text.
            ASSERT_TRUE(file.SelectGroup("Deep"));
            EXPECT_EQ(file.CountParams(), 1);
            EXPECT_EQ(file.GetNextParam().m_index, 7);
        }
        ASSERT_TRUE(file.SelectGroupElement("After"));
        EXPECT_EQ(file.GetNextParam().m_index, 8);
        EXPECT_FALSE(file.SelectGroup("Nowhere"));
    }
}

TEST(PluginParam, SortsCaseInsensitivelyByName) {
    std::vector<CPluginData::Param> params = {{"b", "", 0}, {"A", "", 1}, {"c", "", 2}};
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params[0].m_name, "A");
    EXPECT_EQ(params[1].m_name, "b");
    EXPECT_EQ(params[2].m_name, "c");
    // Names that differ only in case are equivalent, and the index doesn't break the tie. Neither
    // may be less than the other, as std::sort needs a strict ordering.
    CPluginData::Param same1("Name", "", 1), same2("NAME", "", 2);
    EXPECT_FALSE(same1 < same2);
    EXPECT_FALSE(same2 < same1);
    CPluginData::Param empty;
    EXPECT_EQ(empty.m_index, -1);
}
