#pragma once

#include <wx/regex.h>
#include <wx/string.h>

#include <vector>

// One name rule of a plug-in mapping: a regular expression over lower-cased parameter names and
// the controls it hands out, one per matching name, in the order they were added.
class CNameMapping {
public:
    struct CTarget {
        int m_index;
        bool m_used;
    };

    CNameMapping(const wxString& pattern, int index);
    // wxRegEx cannot be copied, so a copy compiles the pattern again; the used flags travel.
    CNameMapping(const CNameMapping& other);
    CNameMapping& operator=(const CNameMapping& other);

    // The expression finds a match anywhere in the lower-cased name.
    bool PatternMatches(const wxString& name) const;
    // The next unused target of a matching name, now used; -1 when none is left or no match.
    int MapName(wxString name);
    // Compares the pattern as registered with the lower-cased argument.
    bool HasName(const wxString& pattern) const;
    // Adds a target unless one with the index is there already.
    void AddTarget(int index);

    const wxString& GetPattern() const { return m_pattern; }
    const std::vector<CTarget>& GetTargets() const { return m_targets; }

private:
    void Compile();

    wxString m_pattern;
    wxRegEx m_expression;
    std::vector<CTarget> m_targets;
};

// An ordered set of name rules; a name goes to the first rule that still has a control for it.
class CMappingTable {
public:
    CMappingTable() = default;

    void RegisterBannedID(int index);
    bool IsBannedID(int index) const;
    // A banned index is ignored; a pattern seen before gets the index as a further target.
    void RegisterMapping(const wxString& pattern, int index);
    int MapName(wxString name);

    const std::vector<CNameMapping>& GetMappings() const { return m_mappings; }

private:
    std::vector<CNameMapping> m_mappings;
    std::vector<int> m_bannedIDs;
};

// The Brisca Dune's rules: synthesizer parameter names onto its pots (0-23), encoders (24-47)
// and sliders (48-71), three pages of eight each, with the further controls banned.
void RegisterBriscaDuneMappings(CMappingTable& table);
