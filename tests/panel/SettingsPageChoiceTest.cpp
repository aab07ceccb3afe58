// Which pages the settings panel stacks for a control, and which types its "Type" choice
// offers, on the Harmak's answers and with answers switched.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestApp.h"
#include "panel/pages/PageChoice.h"
#include "shell/EditorApp.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using Pages = std::vector<eSettingsPage>;

// There is no default case, so a page not listed here ends up as "?". No expected text contains
// that, and the comparison fails visibly.
const char* PageName(eSettingsPage page) {
    switch (page) {
        case eGenericPage:
            return "type";
        case eNamePage:
            return "name";
        case ePotPage:
            return "pot";
        case eButtonPage:
            return "button";
        case eSnapValuePage:
            return "snapshot";
        case eMIDIChannelPage:
            return "channel";
        case eCCPage:
            return "CC";
        case eNRPNPage:
            return "NRPN";
        case eNoteOnPage:
            return "note";
        case eDrumnotePage:
            return "drum";
        case eMMCPage:
            return "MMC";
        case eSysExPage:
            return "SysEx";
        case eSeparatorLine:
            return "line";
        case eBlankStrip:
            return "strip";
    }
    return "?";
}

// Turns a stack into one line, so that a failure shows both stacks in words. The order is kept:
// the type page followed by the MMC page gives "type, MMC". An empty stack becomes "none", which
// the tables use for a type the family does not have.
std::string Describe(const Pages& pages) {
    std::string text;
    // The text is still empty at the first page, which is how the comma is left out there.
    for (eSettingsPage page : pages) text += std::string(text.empty() ? "" : ", ") + PageName(page);
    return text.empty() ? "none" : text;
}

// The stacks, top to bottom, by family and type.
const std::map<int, std::string> kButtonSets = {
    {0, "type"},
    {1, "type, channel, CC, snapshot, button"},
    {2, "type, channel, NRPN, snapshot, button"},
    {3, "type, channel, NRPN, snapshot, button"},
    {4, "type, SysEx, snapshot, button"},
    {5, "type, MMC"},
    {6, "type, channel, note"},
    {7, "type, channel, note"},
    {8, "none"},
    {9, "type, channel, line, snapshot, button"},
    {10, "none"},
    {11, "type, channel, drum"},
    {12, "none"},
};
// Both tables need an entry for every type from 0 to 12, because the test looks each of them up.
// Types 10 and 12 have pages just for pots, types 5, 6, 7, 9 and 11 just for buttons, and type 8
// for neither.
const std::map<int, std::string> kPotSets = {
    {0, "type"},
    {1, "type, channel, CC, snapshot, pot"},
    {2, "type, channel, NRPN, snapshot, pot"},
    {3, "type, channel, NRPN, snapshot, pot"},
    {4, "type, SysEx, snapshot, pot"},
    {5, "none"},
    {6, "none"},
    {7, "none"},
    {8, "none"},
    {9, "none"},
    {10, "type, channel, pot"},
    {11, "none"},
    {12, "type, channel, strip"},
};

}  // namespace

// Five ids with thirteen types each give 65 combinations, each asked once outside and once inside
// a plug-in map. The ids lie at the edges of the families, where a wrong limit would show first.
TEST(SettingsPageChoice, EachControlGetsTheSetOfItsFamilyAndType) {
    CHarmakTemplate harmak;
    struct Id {
        int id;
        // Refers to one of the tables above without copying it; they live as long as the program,
        // so the reference stays valid.
        const std::map<int, std::string>& sets;
    };
    // A pot, the two joystick axes, the first and the last button.
    const Id kIds[] = {
        {0, kPotSets}, {87, kPotSets}, {88, kPotSets}, {93, kButtonSets}, {148, kButtonSets}};
    for (const Id& c : kIds) {
        for (int type = 0; type <= 12; ++type) {
            SCOPED_TRACE("id " + std::to_string(c.id) + " type " + std::to_string(type));
            CBaseControlState* state = harmak.GetControlState(c.id);
            ASSERT_NE(state, nullptr);
            // The template is shared by all the turns, so the type is set again each time and
            // replaces the one from the turn before.
            state->SetType(static_cast<eMIDIControlType>(type), true);
            CPlacedControl control(c.id, state);
            // The lookup with at() throws for a type missing from the table, so a gap cannot pass
            // as an empty text.
            EXPECT_EQ(Describe(ChooseSettingsPagesFor(&control, false)), c.sets.at(type));
            // In a plug-in map every control shows the name page alone.
            EXPECT_EQ(Describe(ChooseSettingsPagesFor(&control, true)), "name");
        }
    }
}

// The first part passes the answers in directly and needs no template. The second goes through a
// control, to show that its id is what the snapshot question is asked with.
TEST(SettingsPageChoice, TheAnswersThatChangeASet) {
    struct Case {
        const char* name;
        bool pluginMap;
        eControlFamily family;
        // A plain int, so that numbers outside the known types, such as 40 and -1, can be passed.
        // They must give an empty stack.
        int type;
        // Among these cases a false answer removes the snapshot page from the CC pot alone. Pots
        // of the other types, and the CC button, keep the page.
        bool snapshot;
        const char* expected;
    };
    const Case kCases[] = {
        {"a control of neither family", false, eNeitherFamily, eTypeCC, true, "none"},
        {"neither family in a plug-in map", true, eNeitherFamily, eTypeCC, true, "name"},
        {"a CC pot without a snapshot value", false, eContinuousFamily, eTypeCC, false,
         "type, channel, CC, pot"},
        {"an NRPN pot keeps it", false, eContinuousFamily, eTypeNRPN, false,
         "type, channel, NRPN, snapshot, pot"},
        {"an RPN pot keeps it", false, eContinuousFamily, eTypeRPN, false,
         "type, channel, NRPN, snapshot, pot"},
        {"a SysEx pot keeps it", false, eContinuousFamily, eTypeSysEx, false,
         "type, SysEx, snapshot, pot"},
        {"a CC button keeps it", false, eButtonFamily, eTypeCC, false,
         "type, channel, CC, snapshot, button"},
        {"a type read from a file beyond the list", false, eButtonFamily, 40, true, "none"},
        {"a negative type", false, eContinuousFamily, -1, true, "none"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(ChooseSettingsPages(c.pluginMap, c.family, c.type, c.snapshot)),
                  c.expected);
    }
    // The panel asks the id's own answer.
    CTestApp::Get().Answers().supportsSnapshotValue = [](int id) { return id != 5; };
    CHarmakTemplate harmak;
    // Both pots are of type CC and differ just in the answer for their id. Pot 4 gets type,
    // channel, CC, snapshot and pot, five pages; pot 5 loses the snapshot page and has four.
    for (int id : {4, 5}) {
        harmak.GetControlState(id)->SetType(eTypeCC, true);
        CPlacedControl pot(id, harmak.GetControlState(id));
        EXPECT_EQ(ChooseSettingsPagesFor(&pot, false).size(), id == 5 ? 4u : 5u) << id;
    }
    // An id past the buttons is of neither family.
    CPlacedControl outside(200, harmak.GetControlState(0));
    // The control carries the state of pot 0, so the family must have been decided by the id and
    // not by the state.
    EXPECT_EQ(ControlFamilyOf(&outside), eNeitherFamily);
    EXPECT_TRUE(ChooseSettingsPagesFor(&outside, false).empty());
}

TEST(SettingsPageChoice, TypeEntriesPerFamilyAndId) {
    CHarmakTemplate harmak;
    struct Case {
        const char* name;
        int id;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> kPotBase = {"Disabled", "CC", "NRPN", "RPN", "SysEx"};
    const std::vector<std::string> kButtons = {
        "Disabled", "CC", "NRPN", "RPN", "SysEx", "Program Change", "MMC", "Note On/Off"};
    // Takes the list by value, so the base lists stay as they are and calls can be nested to add
    // two entries.
    auto with = [](std::vector<std::string> base, const char* more) {
        base.push_back(more);
        return base;
    };
    // Asks for the answers anew at each call, so a switch made between two calls shows in the next
    // list. The names keep the order in which the types are offered, and the comparisons check
    // that order too.
    auto entries = [&harmak](int id) {
        CPlacedControl control(id, harmak.GetControlState(id));
        std::vector<std::string> names;
        for (eMIDIControlType type :
             OfferedControlTypes(ControlFamilyOf(&control), OfferedTypeAnswersFor(id)))
            names.push_back(ControlTypeName(type).ToStdString());
        return names;
    };
    {
        SCOPED_TRACE("the Harmak's answers");
        const Case kCases[] = {
            {"pot 0", 0, kPotBase},
            {"pot 87 (pitch bend axis)", 87, with(kPotBase, "Pitch Bend")},
            {"pad 89 (touch-pad axis)", 89, with(kPotBase, "Pitch Bend")},
            {"a button", 93, kButtons},
        };
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(entries(c.id), c.expected);
        }
    }
    {
        SCOPED_TRACE("aftertouch and drum notes on");
        // The answer is yes for every id, yet the pots gain just Aftertouch and the buttons just
        // Drum Note. The family still decides which of the two can appear.
        CTestApp::Get().Answers().supportsAftertouch = [](int) { return true; };
        CTestApp::Get().Answers().supportsDrumNote = [](int) { return true; };
        EXPECT_EQ(entries(0), with(kPotBase, "Aftertouch"));
        // With both extra entries, Pitch Bend comes before Aftertouch.
        EXPECT_EQ(entries(87), with(with(kPotBase, "Pitch Bend"), "Aftertouch"));
        EXPECT_EQ(entries(93), with(kButtons, "Drum Note"));
    }
    {
        SCOPED_TRACE("no SysEx controls");
        // The blocks limit the trace text, not the answers. Aftertouch and drum notes are still
        // switched on from the block above, which is why they appear in these lists. SysEx drops
        // out of the middle and the rest keep their order.
        CTestApp::Get().Answers().supportsSysExControls = false;
        EXPECT_EQ(entries(0),
                  (std::vector<std::string>{"Disabled", "CC", "NRPN", "RPN", "Aftertouch"}));
        EXPECT_EQ(entries(148),
                  (std::vector<std::string>{"Disabled", "CC", "NRPN", "RPN", "Program Change",
                                            "MMC", "Note On/Off", "Drum Note"}));
    }
    // A control of neither family offers nothing.
    EXPECT_TRUE(OfferedControlTypes(eNeitherFamily, SOfferedTypeAnswers()).empty());
}
