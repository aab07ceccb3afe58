#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>

#include "plugins/VSTXMLFile.h"

namespace {

// A temporary file removed at the end of the test.
struct CTempFile {
    wxFileName name;
    CTempFile() : name(wxFileName::CreateTempFileName("vstxml")) {}
    ~CTempFile() { wxRemoveFile(name.GetFullPath()); }
    void Write(const char* text) {
        wxFFile f(name.GetFullPath(), "wb");
        f.Write(text, strlen(text));
    }
};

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
    EXPECT_EQ(file.GetCurrentNode(), root);
}

TEST(VSTXMLFile, NothingIsAddedWhenNoNodeIsOpen) {
    CVSTXMLFile file;
    file.EndGroup();  // closes the root
    EXPECT_EQ(file.GetCurrentNode(), nullptr);
    file.AddParam(CPluginData::Param("Cutoff", "Cut.", 3));
    file.BeginGroup("Late");
    EXPECT_EQ(file.GetDocument().GetRoot()->GetChildren(), nullptr);
}

TEST(VSTXMLFile, SavedLoadedAndReadBackGivesTheSamePluginData) {
    CPluginData plugin;
    plugin.m_name = "Synth One";
    plugin.m_vendor = "Vendor & Sons";
    plugin.m_params = {{"Cutoff", "Cut.", 3},
                       {"Res <Q>", "Res.", 0},
                       {wxString::FromUTF8("\xC3\x9Cn\xC3\xAF"
                                           "code"),
                        wxString::FromUTF8("\xC3\x9Cn"), 127}};

    CVSTXMLFile out;
    out.BeginGroup("Outer");
    out.BeginGroup("Encoders");
    for (const auto& p : plugin.m_params) out.AddParam(p);
    out.AddParam(CPluginData::Param());
    out.EndGroup();
    out.AddParam(CPluginData::Param("After", "Aft", 9));
    out.EndGroup();
    CTempFile temp;
    ASSERT_TRUE(out.Save(temp.name));

    CVSTXMLFile in;
    ASSERT_TRUE(in.Load(temp.name));
    ASSERT_TRUE(in.SelectGroup("Encoders"));
    ASSERT_EQ(in.CountParams(), 4);
    for (const auto& expected : plugin.m_params) {
        CPluginData::Param p = in.GetNextParam();
        EXPECT_EQ(p.m_name, expected.m_name);
        EXPECT_EQ(p.m_shortName, expected.m_shortName);
        EXPECT_EQ(p.m_index, expected.m_index);
    }
    CPluginData::Param slot = in.GetNextParam();
    EXPECT_EQ(slot.m_name, "");
    EXPECT_EQ(slot.m_index, -1);
    // Past the end of the group: an empty parameter, again and again.
    EXPECT_EQ(in.GetNextParam().m_index, -1);
    EXPECT_EQ(in.GetNextParam().m_index, -1);

    ASSERT_TRUE(in.SelectGroup("Outer"));
    EXPECT_EQ(in.CountParams(), 0);  // its first child is a group
}

TEST(VSTXMLFile, ReadsAttributesByPosition) {
    CTempFile temp;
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
    EXPECT_EQ(file.CountParams(), 0);
    // Among Group elements only, the group itself is found.
    ASSERT_TRUE(file.SelectGroupElement("Encoders"));
    EXPECT_EQ(file.CountParams(), 1);
    EXPECT_EQ(file.GetNextParam().m_name, "A");
    EXPECT_FALSE(file.SelectGroupElement("Hidden"));  // only a Param carries that name
    EXPECT_EQ(file.CountParams(), 0);

    ASSERT_TRUE(file.SelectGroup("Knobs"));
    EXPECT_EQ(file.CountParams(), 4);
    struct Case {
        const char* name;
        const char* shortName;
        int index;
    };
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
    temp.Write("<VSTParametersStructure><Group name=\"x\">");
    EXPECT_FALSE(file.Load(temp.name));
    EXPECT_FALSE(file.Load(wxFileName("/nonexistent/dir/file.vstxml")));
    EXPECT_TRUE(file.SelectGroup("Kept"));
}

TEST(PluginParam, SortsCaseInsensitivelyByName) {
    std::vector<CPluginData::Param> params = {{"b", "", 0}, {"A", "", 1}, {"c", "", 2}};
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params[0].m_name, "A");
    EXPECT_EQ(params[1].m_name, "b");
    EXPECT_EQ(params[2].m_name, "c");
    CPluginData::Param same1("Name", "", 1), same2("NAME", "", 2);
    EXPECT_FALSE(same1 < same2);
    EXPECT_FALSE(same2 < same1);
    CPluginData::Param empty;
    EXPECT_EQ(empty.m_index, -1);
}
