#include "plugins/VSTXMLFile.h"

#include <expat.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "files/FileBytes.h"

namespace {
const char* const kRootName = "VSTParametersStructure";
const char* const kGroupName = "Group";
const char* const kParamName = "Param";

// Depth-first in document order: the node, its children, then its following siblings and those
// of its parents, up to the level of the first node. With an element name, only elements of that
// name can match. Walked along the parent links, so a deep file costs no stack.
wxXmlNode* FindByFirstAttribute(wxXmlNode* first, const wxString& value,
                                const wxString& element = wxString()) {
    const wxXmlNode* top = first ? first->GetParent() : nullptr;
    for (wxXmlNode* node = first; node;) {
        const wxXmlAttribute* attribute = node->GetAttributes();
        if (attribute && attribute->GetValue() == value &&
            (element.empty() || node->GetName() == element))
            return node;
        if (node->GetChildren()) {
            node = node->GetChildren();
            continue;
        }
        while (!node->GetNext()) {
            node = node->GetParent();
            if (!node || node == top) return nullptr;
        }
        node = node->GetNext();
    }
    return nullptr;
}

// The nesting check runs expat, the parser under wxXmlDocument, set up as wxXmlDocument sets it
// up, so that both see the same elements in the bytes: entity references are not expanded (a
// default handler is set), and an encoding expat does not know is mapped byte by byte with wx's
// own converter.
struct SNesting {
    XML_Parser parser = nullptr;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL OnElementStart(void* data, const XML_Char*, const XML_Char**) {
    auto* nesting = static_cast<SNesting*>(data);
    if (++nesting->depth > CVSTXMLFile::kMaxDepth) {
        nesting->tooDeep = true;
        XML_StopParser(nesting->parser, XML_FALSE);
    }
}

void XMLCALL OnElementEnd(void* data, const XML_Char*) { --static_cast<SNesting*>(data)->depth; }

void XMLCALL OnOtherText(void*, const XML_Char*, int) {}

int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    wxCSConv converter(wxString(name, wxConvLibc));
    info->map[0] = 0;
    for (int i = 1; i < 256; ++i) {
        const char bytes[2] = {static_cast<char>(i), 0};
        wchar_t wide[4] = {0, 0, 0, 0};
        // A byte the converter cannot take stays invalid here: a file holding it is refused.
        info->map[i] =
            converter.MB2WC(wide, bytes, 2) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// True when the bytes are well-formed XML whose elements nest no deeper than kMaxDepth.
// wxXmlDocument builds and frees its tree recursively, one call per level: a file nested a
// million levels deep would run the program out of stack, whether it loaded or failed half-way.
bool IsWellNested(const std::vector<unsigned char>& bytes) {
    SNesting nesting;
    nesting.parser = XML_ParserCreate(nullptr);
    if (!nesting.parser) return false;
    XML_SetUserData(nesting.parser, &nesting);
    XML_SetElementHandler(nesting.parser, OnElementStart, OnElementEnd);
    XML_SetDefaultHandler(nesting.parser, OnOtherText);
    XML_SetUnknownEncodingHandler(nesting.parser, OnUnknownEncoding, nullptr);
    bool parsed = true;
    // Fed in pieces, as the size expat takes at once is an int.
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; parsed;) {
        const std::size_t size = std::min(kPiece, bytes.size() - at);
        const bool last = at + size == bytes.size();
        parsed = XML_Parse(nesting.parser, reinterpret_cast<const char*>(bytes.data()) + at,
                           static_cast<int>(size), last) == XML_STATUS_OK;
        at += size;
        if (last) break;
    }
    XML_ParserFree(nesting.parser);
    return parsed && !nesting.tooDeep;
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
    wxMemoryOutputStream text;
    if (!m_document->Save(text)) return false;
    std::vector<unsigned char> bytes(text.GetLength());
    if (!bytes.empty()) text.CopyTo(bytes.data(), bytes.size());
    // Through a temporary, so a save that fails half-way (a full disk) keeps the previous map.
    return WriteFileReplacing(file.GetFullPath(), bytes);
}

bool CVSTXMLFile::Load(const wxFileName& file) {
    wxLogNull quiet;  // a broken file is reported by the caller, not by a log window
    // Read once: the bytes that were checked are the bytes that are parsed.
    std::vector<unsigned char> bytes;
    if (!file.FileExists() || !ReadFileBytes(file.GetFullPath(), bytes, kMaxPluginMapFileSize) || !IsWellNested(bytes))
        return false;
    wxMemoryInputStream text(bytes.data(), bytes.size());
    std::unique_ptr<wxXmlDocument> loaded(new wxXmlDocument);
    if (!loaded->Load(text, "UTF-8") || !loaded->GetRoot()) return false;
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
