// CVSTXMLFile::Load of a .vstxml file, then the group and parameter reads a template makes.
// Properties: a refused file leaves the document as it was; the first node below the root (in
// document order) whose first attribute holds a name is the group that name selects (the first
// Group element with it, when only groups are asked for); its
// leading Param children are counted; the cursor reads every child by attribute position and
// then only empty parameters; an accepted file nests no deeper than CVSTXMLFile::kMaxDepth.

#include <wx/mstream.h>

#include <algorithm>

#include "FuzzSupport.h"
#include "plugins/VSTXMLFile.h"

namespace {

std::string Serialize(const CVSTXMLFile& file) {
    wxMemoryOutputStream out;
    file.GetDocument().Save(out);
    std::string text(out.GetLength(), '\0');
    if (!text.empty()) out.CopyTo(&text[0], text.size());
    return text;
}

// The nodes below the root that have attributes, in document order, at most `limit`.
void CollectNamed(const wxXmlNode* node, std::vector<const wxXmlNode*>& nodes, size_t limit) {
    for (; node && nodes.size() < limit; node = node->GetNext()) {
        if (node->GetAttributes()) nodes.push_back(node);
        CollectNamed(node->GetChildren(), nodes, limit);
    }
}

// The deepest element level at or below node, node being at `level`.
int Depth(const wxXmlNode* node, int level) {
    int deepest = level;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
        if (c->GetType() == wxXML_ELEMENT_NODE) deepest = std::max(deepest, Depth(c, level + 1));
    }
    return deepest;
}

bool SameParam(const CPluginData::Param& p, const wxXmlNode* node) {
    CPluginData::Param expected;
    if (const wxXmlAttribute* a = node->GetAttributes()) {
        expected.m_name = a->GetValue();
        if ((a = a->GetNext())) {
            expected.m_shortName = a->GetValue();
            if ((a = a->GetNext())) {
                long value = 0;
                a->GetValue().ToLong(&value);  // only compared when the text is plain digits
                if (!a->GetValue().IsNumber() || a->GetValue().length() > 9)
                    expected.m_index = p.m_index;
                else
                    expected.m_index = static_cast<int>(value);
            }
        }
    }
    return p.m_name == expected.m_name && p.m_shortName == expected.m_shortName &&
           p.m_index == expected.m_index;
}

// The selected group's leading Param children are counted; the cursor reads every child by
// attribute position, then only empty parameters.
void CheckGroupReads(CVSTXMLFile& file, const wxXmlNode* group) {
    int leading = 0;
    for (const wxXmlNode* c = group->GetChildren(); c && c->GetName() == "Param"; c = c->GetNext())
        ++leading;
    FUZZ_CHECK(file.CountParams() == leading, "wrong count of leading Param children");
    for (const wxXmlNode* c = group->GetChildren(); c; c = c->GetNext())
        FUZZ_CHECK(SameParam(file.GetNextParam(), c), "a child read other than it holds");
    const CPluginData::Param past = file.GetNextParam();
    FUZZ_CHECK(past.m_name.empty() && past.m_shortName.empty() && past.m_index == -1,
               "a read past the group's end gave a parameter");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxFileName path(WriteFuzzFile(data, size));

    CVSTXMLFile file;
    file.BeginGroup("Kept");
    file.AddParam(CPluginData::Param("Cutoff", "Cut", 3));
    file.EndGroup();
    const std::string before = Serialize(file);

    if (!file.Load(path)) {
        FUZZ_CHECK(Serialize(file) == before, "a refused file changed the document");
        FUZZ_CHECK(file.SelectGroup("Kept") && file.CountParams() == 1,
                   "a refused file lost the group");
        ExpectNoFuzzMessages("CVSTXMLFile::Load");
        return 0;
    }

    const wxXmlNode* root = file.GetDocument().GetRoot();
    FUZZ_CHECK(root, "an accepted file has no root");
    FUZZ_CHECK(Depth(root, 1) <= CVSTXMLFile::kMaxDepth, "an accepted file nests too deep");
    std::vector<const wxXmlNode*> named;
    CollectNamed(root->GetChildren(), named, 32);
    // SelectGroup takes the first node with that first-attribute value, SelectGroupElement the
    // first Group element with it.
    for (bool groupsOnly : {false, true}) {
        for (size_t i = 0; i < named.size(); ++i) {
            if (groupsOnly && named[i]->GetName() != "Group") continue;
            const wxString name = named[i]->GetAttributes()->GetValue();
            bool earlier = false;
            for (size_t j = 0; j < i && !earlier; ++j)
                earlier = named[j]->GetAttributes()->GetValue() == name &&
                          (!groupsOnly || named[j]->GetName() == "Group");
            if (earlier) continue;  // the earlier node was checked already
            const wxXmlNode* group = named[i];
            FUZZ_CHECK(groupsOnly ? file.SelectGroupElement(name) : file.SelectGroup(name),
                       "a first-attribute value selects no group");
            CheckGroupReads(file, group);
        }
    }
    FUZZ_CHECK(!file.SelectGroup(wxString("\x01no group\x02")) && file.CountParams() == 0,
               "a name that occurs nowhere selected a group");
    ExpectNoFuzzMessages("CVSTXMLFile reads");
    return 0;
}
