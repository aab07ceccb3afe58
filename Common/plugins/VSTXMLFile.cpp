#include "plugins/VSTXMLFile.h"

#include <wx/log.h>

#include <climits>
#include <cstdlib>

namespace {
const char* const kRootName = "VSTParametersStructure";
const char* const kGroupName = "Group";
const char* const kParamName = "Param";

// Depth-first in document order: the node, its children, then its following siblings. With an
// element name, only elements of that name can match.
wxXmlNode* FindByFirstAttribute(wxXmlNode* node, const wxString& value,
                                const wxString& element = wxString()) {
    for (; node; node = node->GetNext()) {
        const wxXmlAttribute* first = node->GetAttributes();
        if (first && first->GetValue() == value && (element.empty() || node->GetName() == element))
            return node;
        if (wxXmlNode* found = FindByFirstAttribute(node->GetChildren(), value, element))
            return found;
    }
    return nullptr;
}

// Leading sign and digits give the value, anything else 0; out-of-range values are clamped.
int ParseIndex(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    long value = std::strtol(utf8.data(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

CVSTXMLFile::CVSTXMLFile() : m_document(new wxXmlDocument) {
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, kRootName);
    m_document->SetRoot(root);
    m_openNodes.push_back(root);
}

void CVSTXMLFile::BeginGroup(const wxString& name) {
    if (m_openNodes.empty()) return;
    wxXmlNode* group = new wxXmlNode(wxXML_ELEMENT_NODE, kGroupName);
    group->AddAttribute("name", name);
    m_openNodes.front()->AddChild(group);
    m_openNodes.insert(m_openNodes.begin(), group);
}

void CVSTXMLFile::EndGroup() {
    if (!m_openNodes.empty()) m_openNodes.erase(m_openNodes.begin());
}

void CVSTXMLFile::AddParam(const CPluginData::Param& param) {
    if (m_openNodes.empty()) return;
    wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, kParamName);
    if (param.m_index != -1) {
        node->AddAttribute("name", param.m_name);
        node->AddAttribute("shortName", param.m_shortName);
        node->AddAttribute("id", wxString::Format("%d", param.m_index));
    }
    m_openNodes.front()->AddChild(node);
}

wxXmlNode* CVSTXMLFile::GetCurrentNode() const {
    return m_openNodes.empty() ? nullptr : m_openNodes.front();
}

bool CVSTXMLFile::Save(const wxFileName& file) {
    wxLogNull quiet;
    return m_document->Save(file.GetFullPath());
}

bool CVSTXMLFile::Load(const wxFileName& file) {
    wxLogNull quiet;  // a broken file is reported by the caller, not by a log window
    std::unique_ptr<wxXmlDocument> loaded(new wxXmlDocument);
    if (!file.FileExists() || !loaded->Load(file.GetFullPath(), "UTF-8") || !loaded->GetRoot())
        return false;
    m_document = std::move(loaded);
    m_openNodes.clear();
    m_selectedGroup = nullptr;
    m_paramCursor = nullptr;
    return true;
}

bool CVSTXMLFile::SelectGroup(const wxString& name) {
    wxXmlNode* root = m_document->GetRoot();
    return Select(root ? FindByFirstAttribute(root->GetChildren(), name) : nullptr);
}

bool CVSTXMLFile::SelectGroupElement(const wxString& name) {
    wxXmlNode* root = m_document->GetRoot();
    return Select(root ? FindByFirstAttribute(root->GetChildren(), name, kGroupName) : nullptr);
}

bool CVSTXMLFile::Select(wxXmlNode* group) {
    m_selectedGroup = group;
    m_paramCursor = group ? group->GetChildren() : nullptr;
    return group != nullptr;
}

int CVSTXMLFile::CountParams() const {
    if (!m_selectedGroup) return 0;
    int count = 0;
    for (wxXmlNode* child = m_selectedGroup->GetChildren(); child && child->GetName() == kParamName;
         child = child->GetNext())
        ++count;
    return count;
}

CPluginData::Param CVSTXMLFile::GetNextParam() {
    CPluginData::Param param;
    if (!m_paramCursor) return param;
    if (const wxXmlAttribute* name = m_paramCursor->GetAttributes()) {
        param.m_name = name->GetValue();
        if (const wxXmlAttribute* shortName = name->GetNext()) {
            param.m_shortName = shortName->GetValue();
            if (const wxXmlAttribute* id = shortName->GetNext())
                param.m_index = ParseIndex(id->GetValue());
        }
    }
    m_paramCursor = m_paramCursor->GetNext();
    return param;
}
