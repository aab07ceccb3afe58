/*
 * Turns parameter names into control indexes by trying regular expression rules in the order they
 * were registered. The first rule that matches and still has an unused target gives that target
 * away, so a result depends on the names mapped before it. A used target is not released again
 * here; mapping a second plug-in from the start needs a freshly filled table.
 */
#include "templates/names/NameMapping.h"

#include <algorithm>

CNameMapping::CNameMapping(const wxString& pattern, int index) : m_pattern(pattern) {
    Compile();
    m_targets.push_back({index, false});
}

CNameMapping::CNameMapping(const CNameMapping& other)
    : m_pattern(other.m_pattern), m_targets(other.m_targets) {
    Compile();
}

CNameMapping& CNameMapping::operator=(const CNameMapping& other) {
    if (this != &other) {
        m_pattern = other.m_pattern;
        m_targets = other.m_targets;
        Compile();
    }
    return *this;
}

void CNameMapping::Compile() {
    // POSIX extended syntax, case folded by lower-casing both sides rather than by a flag.
    m_expression.Compile(m_pattern.Lower(), 0);
}

// An expression that failed to compile matches nothing, so a bad pattern just drops out of the
// search.
bool CNameMapping::PatternMatches(const wxString& name) const {
    return m_expression.IsValid() && m_expression.Matches(name.Lower());
}

// Uses up one target for each matching name. With "osc.*lev" and its targets 24, 32 and 40, "Osc 1
// Level" gets 24, the next matching name 32, the third 40, and a fourth gets -1.
int CNameMapping::MapName(wxString name) {
    if (!PatternMatches(name)) return -1;
    for (CTarget& target : m_targets) {
        if (!target.m_used) {
            target.m_used = true;
            return target.m_index;
        }
    }
    return -1;
}

bool CNameMapping::HasName(const wxString& pattern) const { return m_pattern == pattern.Lower(); }

// The check covers this rule only; the same index may still stand in another rule. Adding a known
// index again leaves its used flag as it is.
void CNameMapping::AddTarget(int index) {
    const bool known = std::any_of(m_targets.begin(), m_targets.end(),
                                   [index](const CTarget& t) { return t.m_index == index; });
    if (!known) m_targets.push_back({index, false});
}

// A ban acts on later RegisterMapping calls only; targets registered before it stay in their
// rules.
void CMappingTable::RegisterBannedID(int index) {
    if (!IsBannedID(index)) m_bannedIDs.push_back(index);
}

bool CMappingTable::IsBannedID(int index) const {
    return std::find(m_bannedIDs.begin(), m_bannedIDs.end(), index) != m_bannedIDs.end();
}

void CMappingTable::RegisterMapping(const wxString& pattern, int index) {
    if (IsBannedID(index)) return;
    for (CNameMapping& mapping : m_mappings) {
        if (mapping.HasName(pattern)) {
            mapping.AddTarget(index);
            return;
        }
    }
    // The vector may grow here and copy its rules, which compiles their patterns again, so hold no
    // reference into m_mappings across this call.
    m_mappings.emplace_back(pattern, index);
}

// A rule's -1 means no match or no target left, and both pass the name on. A first "Amp Attack"
// takes 48 from "(amp)+.*attack"; a second one falls through to "(mod)*.*attack" and takes 56.
int CMappingTable::MapName(wxString name) {
    for (CNameMapping& mapping : m_mappings) {
        const int index = mapping.MapName(name);
        if (index != -1) return index;
    }
    return -1;
}

namespace {

// The rule table, in the order the names are tried. Earlier rules win, so the specific stage
// names ("amp", "mod") come before the catch-alls, and a rule's targets are its pages 1, 2, 3.
// "(fil)*" and "(mod)*" also match nothing; alternation binds loosest.
struct SMappingRule {
    const char* pattern;
    int targets[3];  // -1 ends a shorter list
};

const SMappingRule kBriscaDuneRules[] = {
    {"osc.*lev", {24, 32, 40}},
    {"osc.*semi", {25, 33, 41}},
    {"osc.*wav", {26, 34, 42}},
    {"port", {0, 8, 16}},
    {"osc.*det", {1, 9, 17}},
    {"osc.*env", {2, 10, 18}},
    {"osc.*lfo", {3, 11, 19}},
    {"lfo.*(spe)|(spd)", {27, 35, 43}},
    {"lfo.*del", {28, 36, 44}},
    {"lfo.*wav", {4, 12, 20}},
    {"(fil)*.*(over)|(od)", {5, 13, -1}},
    {"(fil).*(over)|(od)", {21, -1, -1}},
    {"(fil)*.*res", {6, 14, 22}},
    {"(fil)*.*(cut)|(freq)", {7, 15, 23}},
    {"(fil)*.*(tra)|(trk)", {29, 37, 45}},
    {"(fil)*.*lfo", {30, 38, 46}},
    {"(fil)*.*env", {31, 39, 47}},
    {"(amp)+.*attack", {48, -1, -1}},
    {"(mod)*.*attack", {56, -1, -1}},
    {".*attack", {64, -1, -1}},
    {"(amp)+.*decay", {49, -1, -1}},
    {"(mod)*.*decay", {57, -1, -1}},
    {".*decay", {65, -1, -1}},
    {"(amp)+.*sus", {50, -1, -1}},
    {"(mod)*.*sus", {58, -1, -1}},
    {".*sus", {66, -1, -1}},
    {"(amp)+.*rel", {51, -1, -1}},
    {"(mod)*.*rel", {59, -1, -1}},
    {".*rel", {67, -1, -1}},
    {"(fil)*.*attack", {52, 60, 68}},
    {"(fil)*.*decay", {53, 61, 69}},
    {"(fil)*.*sus", {54, 62, 70}},
    {"(fil)*.*rel", {55, 63, 71}},
};

// The further button and continuous controls never take a parameter by name; 109 may.
const int kBriscaDuneBannedIDs[] = {104, 105, 106, 107, 108, 110, 111,
                                    112, 113, 114, 115, 116, 117};

}  // namespace

void RegisterBriscaDuneMappings(CMappingTable& table) {
    // The bans have to come first, since RegisterMapping checks them only at the moment a target
    // is added.
    for (int id : kBriscaDuneBannedIDs) table.RegisterBannedID(id);
    for (const SMappingRule& rule : kBriscaDuneRules)
        for (int index : rule.targets)
            if (index != -1) table.RegisterMapping(rule.pattern, index);
}
