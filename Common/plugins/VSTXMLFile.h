#pragma once

#include <wx/filename.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

#include "plugins/PluginData.h"

// A plug-in map file (.vstxml): a plug-in's parameters in nested named groups. Written through a
// stack of open groups; read by selecting a group and walking its parameters. Readers take the
// attributes by position, so the order name, shortName, id is part of the format.
class CVSTXMLFile {
public:
    // The deepest nesting of elements a loaded file may have (the root is level 1); far more
    // than any plug-in's groups need, far less than would exhaust the stack.
    static constexpr int kMaxDepth = 256;

    CVSTXMLFile();
    CVSTXMLFile(const CVSTXMLFile&) = delete;
    CVSTXMLFile& operator=(const CVSTXMLFile&) = delete;

    void BeginGroup(const wxString& name);
    void EndGroup();
    void AddParam(const CPluginData::Param& param);
    wxXmlNode* GetCurrentNode() const;

    // Replaces the file through a temporary, so a failed save leaves the previous one whole.
    bool Save(const wxFileName& file);
    // False, keeping the document as it was, when the file cannot be read, is no well-formed XML
    // or nests its elements deeper than kMaxDepth.
    bool Load(const wxFileName& file);

    // Any element whose first attribute has the value, in document order.
    bool SelectGroup(const wxString& name);
    // The same, among Group elements only: a parameter that happens to carry a group's name
    // cannot hide the group.
    bool SelectGroupElement(const wxString& name);
    int CountParams() const;
    CPluginData::Param GetNextParam();

    const wxXmlDocument& GetDocument() const { return *m_document; }

private:
    bool Select(wxXmlNode* group);

    wxXmlNode* m_selectedGroup = nullptr;
    wxXmlNode* m_paramCursor = nullptr;
    std::unique_ptr<wxXmlDocument> m_document;
    // The write stack; the first element is the innermost open node.
    std::vector<wxXmlNode*> m_openNodes;
};
