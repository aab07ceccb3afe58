/*
 * Checks how control names are turned into control indices by pattern rules. A mapping pairs one
 * pattern with a list of target indices and hands each target out once. A table tries its mappings
 * in registration order and gives -1 when no matching rule has a free target. Results therefore
 * depend on the order of calls, since a successful MapName uses up a target. The last two tests
 * apply this to the rule set that RegisterBriscaDuneMappings fills in.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "templates/names/NameMapping.h"

TEST(NameMapping, MatchesAnywhereInTheLowerCasedNameAndHandsOutTargetsInOrder) {
    CNameMapping mapping("OSC.*Lev", 24);
    mapping.AddTarget(32);
    mapping.AddTarget(24);  // known already
    ASSERT_EQ(mapping.GetTargets().size(), 2u);

    EXPECT_TRUE(mapping.PatternMatches("Main OSC 1 LEVEL"));
    // Both words are present, but the pattern wants osc before lev. The failed MapName below must
    // not use up a target, or the next name would get 32 instead of 24.
    EXPECT_FALSE(mapping.PatternMatches("Level of Osc"));
    EXPECT_EQ(mapping.MapName("Level of Osc"), -1);
    EXPECT_EQ(mapping.MapName("Osc 1 Level"), 24);
    EXPECT_EQ(mapping.MapName("Osc 2 Level"), 32);
    EXPECT_EQ(mapping.MapName("Osc 3 Level"), -1);  // every target used
}

TEST(NameMapping, HasNameComparesTheRegisteredTextWithTheLowerCasedArgument) {
    EXPECT_TRUE(CNameMapping("port", 0).HasName("PORT"));
    EXPECT_FALSE(CNameMapping("port", 0).HasName("por"));
    // The registered text is not lower-cased, so an upper-case pattern never finds itself.
    EXPECT_FALSE(CNameMapping("Port", 0).HasName("Port"));
}

// The original is destroyed at the end of the inner block, so the copies must not lean on anything
// it owned. Target 28 was taken before copying, which leaves 36 as the one free target in each
// copy.
TEST(NameMapping, CopiesCompileAgainAndKeepTheUsedFlags) {
    std::vector<CNameMapping> copies;
    {
        CNameMapping original("lfo.*del", 28);
        original.AddTarget(36);
        EXPECT_EQ(original.MapName("LFO Delay"), 28);
        copies.push_back(original);
        CNameMapping assigned("x", 1);
        assigned = original;
        copies.push_back(assigned);
    }
    // The reference is not const because MapName marks targets as used. Both copies give 36, so
    // taking it from the first does not use it up in the second.
    for (CNameMapping& copy : copies) {
        EXPECT_EQ(copy.GetPattern(), "lfo.*del");
        EXPECT_EQ(copy.MapName("lfo delay"), 36);
        EXPECT_EQ(copy.MapName("lfo delay"), -1);
    }
}

TEST(MappingTable, BannedIndicesAndRepeatedRegistrationsAddNothing) {
    CMappingTable table;
    table.RegisterBannedID(104);
    table.RegisterBannedID(104);
    EXPECT_TRUE(table.IsBannedID(104));
    EXPECT_FALSE(table.IsBannedID(105));

    // A banned index must not leave an empty mapping behind either, so the table is still empty
    // after this call.
    table.RegisterMapping("port", 104);
    EXPECT_TRUE(table.GetMappings().empty());
    table.RegisterMapping("port", 0);
    table.RegisterMapping("PORT", 8);  // same rule: a further target
    table.RegisterMapping("port", 0);  // known target
    table.RegisterMapping("res", 6);
    ASSERT_EQ(table.GetMappings().size(), 2u);
    EXPECT_EQ(table.GetMappings()[0].GetTargets().size(), 2u);

    EXPECT_EQ(table.MapName("Portamento"), 0);
    // The port rule holds targets 0 and 8, and 0 is gone, so this name takes 8. After that the
    // rule still matches but has nothing left, and the search moves on to res and its target 6.
    EXPECT_EQ(table.MapName("Portamento Res"), 8);
    EXPECT_EQ(table.MapName("Portamento Res"), 6);  // falls through to the next matching rule
    EXPECT_EQ(table.MapName("Portamento Res"), -1);
    EXPECT_EQ(table.MapName("Cutoff"), -1);
}

TEST(BriscaDuneMappings, EveryPageControlIsRegisteredOnceAndTheFurtherControlsAreBanned) {
    CMappingTable table;
    RegisterBriscaDuneMappings(table);
    const std::vector<CNameMapping>& mappings = table.GetMappings();
    ASSERT_EQ(mappings.size(), 33u);

    std::multiset<int> indices;
    for (const CNameMapping& m : mappings)
        for (const CNameMapping::CTarget& t : m.GetTargets()) {
            EXPECT_FALSE(t.m_used);
            indices.insert(t.m_index);
        }
    ASSERT_EQ(indices.size(), 72u);
    // With 72 entries in total, finding each of 0 to 71 exactly once also rules out any index
    // outside that range.
    for (int i = 0; i < 72; ++i) EXPECT_EQ(indices.count(i), 1u) << i;

    // Rules 11 and 12 differ by one '*' and stay two mappings.
    EXPECT_EQ(mappings[10].GetPattern(), "(fil)*.*(over)|(od)");
    EXPECT_EQ(mappings[11].GetPattern(), "(fil).*(over)|(od)");
    EXPECT_EQ(mappings[10].GetTargets().size(), 2u);
    EXPECT_EQ(mappings[11].GetTargets().size(), 1u);

    for (int id : {104, 105, 106, 107, 108, 110, 111, 112, 113, 114, 115, 116, 117})
        EXPECT_TRUE(table.IsBannedID(id)) << id;
    // These are the edges of the banned ranges: 103 and 118 lie just outside, and 109 is the gap
    // between 108 and 110.
    for (int id : {0, 71, 103, 109, 118}) EXPECT_FALSE(table.IsBannedID(id)) << id;
}

// What the rules give for names offered one after another to one fresh table.
TEST(BriscaDuneMappings, NamesTakeTheControlsTheTableGives) {
    // Names are offered from left to right, and expected holds the index for the name in the same
    // position. A number inside a name does not pick the page: Osc 2 Semitones comes first in its
    // case and gets 25.
    struct Case {
        const char* name;
        std::vector<const char*> names;
        std::vector<int> expected;
    };
    const Case kCases[] = {
        {"three pages then nothing",
         {"Osc 1 Level", "Osc 2 Level", "Osc 3 Level", "Osc 4 Level"},
         {24, 32, 40, -1}},
        {"portamento", {"Portamento"}, {0}},
        // "Mod Attack" contains "od" and so matches rule 11 before any attack rule.
        {"attack stages", {"Amp Attack", "Filter Attack", "Mod Attack"}, {48, 56, 5}},
        {"od anywhere", {"Drive OD"}, {5}},
        {"overdrive rules 11 then 12",
         {"Filter Over", "Filter Over", "Filter Over", "Filter Over"},
         {5, 13, 21, -1}},
        {"rule 12 needs fil", {"Over", "Over", "Over"}, {5, 13, -1}},
        {"alternation binds loosest", {"LFO Speed", "Spd", "Speed"}, {27, 35, -1}},
        {"decay falls through its stage",
         {"Decay", "Decay", "Decay", "Decay", "Decay", "Decay"},
         {57, 65, 53, 61, 69, -1}},
        {"amp stage first", {"Amp Release", "Release", "Amp Sustain"}, {51, 59, 50}},
        {"oscillator rows",
         {"Osc 2 Semitones", "Osc 1 Wave", "Osc 1 Detune", "Osc 1 Env", "Osc LFO"},
         {25, 26, 1, 2, 3}},
        {"lfo rows", {"LFO Delay", "LFO Wave"}, {28, 4}},
        {"filter rows",
         {"Resonance", "Cutoff", "Frequency", "Key Track", "Filter LFO", "Filter Env"},
         {6, 7, 15, 29, 30, 31}},
        {"no rule", {"Glide", "Volume", ""}, {-1, -1, -1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Used targets stay used for the life of a table, so each case needs a new one or it would
        // inherit what the case before it had taken.
        CMappingTable table;
        RegisterBriscaDuneMappings(table);
        std::vector<int> got;
        for (const char* n : c.names) got.push_back(table.MapName(n));
        EXPECT_EQ(got, c.expected);
    }
}
