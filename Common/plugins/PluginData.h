#pragma once

#include <wx/string.h>

#include <vector>

// One examined VST plug-in: where its bundle is, what it calls itself and its named parameters.
class CPluginData {
public:
    // One plug-in parameter; index -1 stands for an empty slot (a control without a parameter).
    class Param {
    public:
        Param() = default;
        Param(const wxString& name, const wxString& shortName, int index)
            : m_name(name), m_shortName(shortName), m_index(index) {}

        // Case-insensitive by name only, so a sorted list reads alphabetically.
        bool operator<(const Param& other) const { return m_name.Lower() < other.m_name.Lower(); }

        wxString m_name;
        wxString m_shortName;
        int m_index = -1;
    };

    wxString m_fileName;  // bundle name without ".vst"
    wxString m_folder;    // folder that holds the bundle
    wxString m_name;      // effect name, or the file name when the plug-in reports none
    wxString m_vendor;
    std::vector<Param> m_params;  // in index order; unnamed parameters left out
};
