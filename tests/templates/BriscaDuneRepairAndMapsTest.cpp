/*
 * Exercises CBriscaDuneTemplate in three areas: putting fixed settings right in ValidateTemplate,
 * exporting and importing parameter maps as XML, and binding plug-in parameters to controls by
 * name. Repair tests alter bytes of a default image, read it, validate, and compare the recorded
 * messages and resulting settings. Map tests build XML by hand or export it, import it through a
 * temporary file, and compare the bindings of the page controls and the imported list. Mapping
 * tests feed made-up plug-in data to BuildFromPluginData, whose result depends on the plug-in map
 * flag.
 */
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ProductImageHelpers.h"
#include "TestApp.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"

using namespace product_images;

namespace {

// Image offsets of the fixed settings the repair looks at.
enum {
    kNUMCMNAt = 68,
    kPGCNSIZEAt = 69,
    kRowSelectDataAt = 81,  // 16 bytes
    kRowSelectSettingsAt = 97,
    kLocalsOptionsAt = 107,  // bit 1 auto snapshot
};
// The repair compares all sixteen bytes: the tests below change the fourth and the last one, and
// both are noticed.
const Bytes kRowSelectData = {0x00, 0x19, 0x00, 0x01, 0x00, 0x21, 0x00, 0x09,
                              0x00, 0x39, 0x00, 0x11, 0x00, 0x29, 0x00, 0x31};

const char* const kNUMCMNText = "Fixing broken template NUMCMN";
const char* const kPGCNSIZEText = "Fixing broken template PGCNSIZE";
const char* const kRowDataText = "This template has corrupted row select default data - fixing it.";
const char* const kAutoSnapshotText = "Removing incorrect Auto Snapshot setting.";
const char* const kRowSettingsText =
    "This template has non-default row select settings.\n\nWould you like to reset them to "
    "their default settings (Pots, Sliders)?";
const char* const kClampedText =
    "This template contained controls with settings outside their range.  These settings have "
    "been clamped inside the range of the control.";

// The page groups of a map: written name, other name, first control.
struct SGroup {
    const char* written;
    const char* other;
    int first;
};
// Each group covers eight consecutive controls from its first, so the nine groups together fill
// ids 0 to 71. The order matters: an export writes the groups in it, and an import reads them in
// it, which decides what is already bound when a later group is refused.
const SGroup kGroups[] = {
    {"Page 1 Encoders", "Encoders1", 24}, {"Page 1 Pots", "Pots1", 0},
    {"Page 1 Sliders", "Sliders1", 48},   {"Page 2 Encoders", "Encoders2", 32},
    {"Page 2 Pots", "Pots2", 8},          {"Page 2 Sliders", "Sliders2", 56},
    {"Page 3 Encoders", "Encoders3", 40}, {"Page 3 Pots", "Pots3", 16},
    {"Page 3 Sliders", "Sliders3", 64},
};

Bytes DefaultImage() { return Of(CBriscaDuneTemplate().BuildImage()); }

// A temporary .vstxml file removed at the end of the test.
struct CTempMap {
    wxFileName name;
    CTempMap() : name(wxFileName::CreateTempFileName("dunemap")) {}
    // The destructor also runs when an ASSERT returns early from the test, so no file is left
    // behind.
    ~CTempMap() { wxRemoveFile(name.GetFullPath()); }
    void Write(const std::string& text) {
        // Binary mode keeps line ends exactly as given on each platform.
        wxFFile f(name.GetFullPath(), "wb");
        f.Write(text.data(), text.size());
    }
};

// Names go into the attributes unescaped, so callers must not pass quotes, ampersands or angle
// brackets.
std::string ParamXml(const std::string& name, const std::string& shortName, int id) {
    return "<Param name=\"" + name + "\" shortName=\"" + shortName + "\" id=\"" +
           std::to_string(id) + "\"/>";
}

// A hand-made map: page group g holds parameters "G<g>K<k>" with id 8g + k, the list group the
// parameters "L<j>" with id 1000 + j. With other names the groups stand at the top level in
// reverse order; with written names they sit inside "Brisca Dune" as an export writes them.
struct SMapSpec {
    bool otherNames = false;
    int listCount = 5;
    int oddGroup = -1;  // a page group with oddCount elements
    int oddCount = 8;
    bool withList = true;
};

std::string MapXml(const SMapSpec& spec) {
    std::string pages;
    for (int g = 0; g < 9; ++g) {
        // Any count other than eight makes the group invalid for the import, which is how the
        // refusal tests get their input.
        const int count = g == spec.oddGroup ? spec.oddCount : 8;
        std::string group = std::string("<Group name=\"") +
                            (spec.otherNames ? kGroups[g].other : kGroups[g].written) + "\">";
        for (int k = 0; k < count; ++k) {
            const std::string name = "G" + std::to_string(g) + "K" + std::to_string(k);
            // Ids follow from the position: group 2, element 3 is "G2K3" with id 19. A binding
            // thus shows which group and element it came from.
            group += ParamXml(name, "g" + std::to_string(g) + "k" + std::to_string(k), 8 * g + k);
        }
        group += "</Group>\n";
        // Putting each new group in front reverses the order, so an import that relied on position
        // and not on names would bind the wrong controls.
        pages = spec.otherNames ? group + pages : pages + group;
    }
    // The wrapper encloses the page groups only; the list group follows it as a sibling.
    if (!spec.otherNames) pages = "<Group name=\"Brisca Dune\">\n" + pages + "</Group>\n";
    std::string list;
    if (spec.withList) {
        list = std::string("<Group name=\"") +
               (spec.otherNames ? "Unmapped" : "Not used by Brisca Dune") + "\">";
        for (int j = 0; j < spec.listCount; ++j)
            list += ParamXml("L" + std::to_string(j), "l" + std::to_string(j), 1000 + j);
        list += "</Group>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VSTParametersStructure>\n" + pages + list +
           "</VSTParametersStructure>\n";
}

bool ImportText(CBriscaDuneTemplate& tpl, const std::string& xml) {
    CTempMap temp;
    temp.Write(xml);
    CVSTXMLFile file;
    // A load failure is reported as a failure of its own, because the refusal tests expect false
    // and would otherwise pass on malformed XML.
    if (!file.Load(temp.name)) {
        ADD_FAILURE() << "fixture is not well-formed";
        return false;
    }
    return tpl.ImportVSTXML(file);
}

// Joins name, short name and index into one comparable text. Unbound controls are described too,
// with index -1, so a missing or surplus binding shows up as a difference.
std::string Describe(const CPluginData::Param& p) {
    return std::string(p.m_name.utf8_str()) + "|" + std::string(p.m_shortName.utf8_str()) + "|" +
           std::to_string(p.m_index);
}

// Bindings of the 72 page controls, then of the imported list.
std::vector<std::string> Bindings(CBriscaDuneTemplate& tpl) {
    std::vector<std::string> out;
    for (int id = 0; id < 72; ++id)
        out.push_back(Describe(tpl.GetControlState(id)->GetPluginParam()));
    out.push_back("list");
    for (const CBaseControlState& s : tpl.GetImportedControls())
        out.push_back(Describe(s.GetPluginParam()));
    return out;
}

// The plug-in index equals the position in the list, and the short name is "s" plus that index.
// Tests use this to tell where a binding came from even after sorting or when names are equal.
CPluginData PluginOf(const std::vector<std::string>& names) {
    CPluginData plugin;
    plugin.m_name = "Synth";
    plugin.m_vendor = "Maker";
    for (size_t i = 0; i < names.size(); ++i)
        plugin.m_params.emplace_back(names[i], "s" + std::to_string(i), static_cast<int>(i));
    return plugin;
}

// "Param 0", "Param 1" and so on match none of the naming rules, so under the plug-in map flag
// they reach only the imported list.
CPluginData NumberedPlugin(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Param " + std::to_string(i));
    return PluginOf(names);
}

}  // namespace

// ---- repair ---------------------------------------------------------------------------------

TEST(BriscaDuneRepair, FiveRepairsInOrderAndTheRepairedValuesAreWritten) {
    for (int answer : {wxYES, wxNO}) {
        SCOPED_TRACE(answer == wxYES ? "Yes" : "No");
        Bytes image = DefaultImage();
        image[kNUMCMNAt] = 89;
        image[kPGCNSIZEAt] = 40;
        image[kRowSelectDataAt + 3] = 0x02;
        // Only bit 1 is set; the other options in this byte keep their default values.
        image[kLocalsOptionsAt] |= 0x02;
        image[kRowSelectSettingsAt] = 5;
        image[kRowSelectSettingsAt + 1] = 3;
        CBriscaDuneTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        tpl.SetSavedMark(true);

        CMessageRecorder messages;
        // The four notices come first and use up these answers, so the Yes or No reaches the fifth
        // message, the only one that asks a question.
        for (int i = 0; i < 4; ++i) messages.Answer(wxOK);
        messages.Answer(answer);
        tpl.ValidateTemplate();

        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{kNUMCMNText, kPGCNSIZEText, kRowDataText,
                                            kAutoSnapshotText, kRowSettingsText}));
        ASSERT_EQ(messages.Messages().size(), 5u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(messages.Messages()[i].style & wxYES_NO, 0) << i;
        EXPECT_EQ(messages.Messages()[4].style & wxYES_NO, wxYES_NO);
        // The repairs themselves do not mark the template modified.
        EXPECT_TRUE(tpl.IsUnmodified());

        // Writing the template proves that the corrected values reach the output and not just the
        // settings in memory.
        const Bytes written = Of(tpl.WriteSysEx());
        EXPECT_EQ(written[kNUMCMNAt], 90);
        EXPECT_EQ(written[kPGCNSIZEAt], 41);
        EXPECT_EQ(
            Bytes(written.begin() + kRowSelectDataAt, written.begin() + kRowSelectDataAt + 16),
            kRowSelectData);
        EXPECT_EQ(written[kLocalsOptionsAt] & 0x02, 0);
        const Bytes settings(written.begin() + kRowSelectSettingsAt,
                             written.begin() + kRowSelectSettingsAt + 2);
        // Yes restores 3, 5; No keeps the 5, 3 from the image. The other four settings are
        // corrected under either answer.
        EXPECT_EQ(settings, answer == wxYES ? (Bytes{3, 5}) : (Bytes{5, 3}));
    }
}

TEST(BriscaDuneRepair, EachFaultAloneShowsOnlyItsMessage) {
    struct Case {
        const char* name;
        int at;
        unsigned char value;
        std::vector<std::string> expected;
    };
    const Case kCases[] = {
        {"NUMCMN 89", kNUMCMNAt, 89, {kNUMCMNText}},
        {"PGCNSIZE 42", kPGCNSIZEAt, 42, {kPGCNSIZEText}},
        {"last row-select byte", kRowSelectDataAt + 15, 0x30, {kRowDataText}},
        {"auto snapshot", kLocalsOptionsAt, 0xFF, {kAutoSnapshotText}},
        {"second row-select setting", kRowSelectSettingsAt + 1, 6, {kRowSettingsText}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes image = DefaultImage();
        // For the options byte the table's value is not used: bit 1 is added to what is there, so
        // no other option changes along with it.
        image[c.at] = c.at == kLocalsOptionsAt ? (image[c.at] | 0x02) : c.value;
        CBriscaDuneTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        CMessageRecorder messages;
        // Only this case raises a question. No is enough here, as just the message is compared and
        // the settings themselves are not.
        if (c.at == kRowSelectSettingsAt + 1) messages.Answer(wxNO);
        tpl.ValidateTemplate();
        EXPECT_EQ(messages.Texts(), c.expected);

        // All four fixed settings are checked in each case, so correcting one must leave the
        // others at their defaults.
        CBriscaDuneLocals& locals = tpl.GetLocals();
        EXPECT_EQ(locals.m_NUMCMN, 90);
        EXPECT_EQ(locals.m_PGCNSIZE, 41);
        EXPECT_EQ(Bytes(locals.m_rowSelectData, locals.m_rowSelectData + 16), kRowSelectData);
        EXPECT_FALSE(locals.m_autoSnapshot);
    }
}

TEST(BriscaDuneRepair, DefaultTemplatePassesSilently) {
    // Any message box outside a recorder fails the test.
    CBriscaDuneTemplate fresh;
    fresh.ValidateTemplate();
    CBriscaDuneTemplate read;
    ASSERT_TRUE(Read(read, DefaultImage()));
    read.ValidateTemplate();
    EXPECT_TRUE(read.IsUnmodified());
}

TEST(BriscaDuneRepair, ClampingOfTheBaseComesFirst) {
    CBriscaDuneTemplate tpl;
    // One setting for the repair and one control value for the base are wrong together, so the
    // order of the two messages can be seen.
    tpl.GetLocals().m_NUMCMN = 0;
    CBaseControlState* pot = tpl.GetControlState(0);
    pot->SetType(eTypeCC, false);
    // A snapshot of 1000 lies outside the range of this control and triggers the clamping message.
    pot->SetSnapshotValue(1000);
    CMessageRecorder messages;
    tpl.ValidateTemplate();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kClampedText, kNUMCMNText}));
    EXPECT_FALSE(tpl.IsUnmodified());
}

// ---- maps -----------------------------------------------------------------------------------

TEST(BriscaDuneMaps, ExportOfADefaultTemplate) {
    CBriscaDuneTemplate tpl;
    tpl.GetImportedControls().resize(3);
    const std::unique_ptr<CVSTXMLFile> file = tpl.ExportVSTXML();
    const wxXmlNode* root = file->GetDocument().GetRoot();
    ASSERT_TRUE(root);
    const wxXmlNode* dune = root->GetChildren();
    ASSERT_TRUE(dune);
    EXPECT_EQ(dune->GetName(), "Group");
    EXPECT_EQ(dune->GetAttribute("name"), "Brisca Dune");
    const wxXmlNode* group = dune->GetChildren();
    // Walks the siblings in step with the table, so both the names and their order are checked.
    for (const SGroup& g : kGroups) {
        SCOPED_TRACE(g.written);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->GetName(), "Group");
        EXPECT_EQ(group->GetAttribute("name"), g.written);
        int count = 0;
        for (const wxXmlNode* p = group->GetChildren(); p; p = p->GetNext(), ++count) {
            EXPECT_EQ(p->GetName(), "Param");
            // Unbound controls are still written, as elements without attributes. Leaving them out
            // would shift later elements and break the count of eight that the import requires.
            EXPECT_EQ(p->GetAttributes(), nullptr);
        }
        EXPECT_EQ(count, 8);
        group = group->GetNext();
    }
    // Nothing may follow the ninth group inside the wrapper.
    EXPECT_EQ(group, nullptr);
    const wxXmlNode* list = dune->GetNext();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetAttribute("name"), "Not used by Brisca Dune");
    int count = 0;
    for (const wxXmlNode* p = list->GetChildren(); p; p = p->GetNext()) ++count;
    // An export writes the list at its current size; filling up to 128 entries happens on import
    // and when building under the plug-in map flag.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list->GetNext(), nullptr);
}

// Export, save, load into a new template and import give the same bindings, including
// parameters named like the groups the import looks for.
TEST(BriscaDuneMaps, ExportSaveLoadImportKeepsEveryBinding) {
    // The counts cover a list filled up to 128 entries (3 and 40), one that is already a multiple
    // of eight (200), and one that is rounded up (201 to 208).
    for (int count : {3, 40, 200, 201}) {
        SCOPED_TRACE(count);
        CPluginData plugin = NumberedPlugin(count);
        // These names equal those of the list group, so a search that looked at parameters as well
        // as groups would stop at the wrong element.
        plugin.m_params[0].m_name = "Unmapped";
        plugin.m_params[1].m_name = "Not used by Brisca Dune";
        if (count > 3) {
            plugin.m_params[2].m_name = "Osc 1 Level";
            plugin.m_params[3].m_name = "Osc 2 Level";
            plugin.m_params[4].m_name = "Filter Attack";
            plugin.m_params[5].m_name = "Cutoff";
        }
        CBriscaDuneTemplate source;
        source.SetPluginMap(true);
        source.BuildFromPluginData(plugin);
        // First elements of their groups, named like the other group names.
        source.GetControlState(24)->SetPluginParam({"Encoders1", "Enc1", 900});
        source.GetControlState(0)->SetPluginParam({"Pots1", "Pots1", 901});
        // Control 71 is the last of the eight that start at 64, so a group name also appears on a
        // closing element.
        source.GetControlState(71)->SetPluginParam({"Page 3 Sliders", "P3S", 902});

        CTempMap temp;
        ASSERT_TRUE(source.ExportVSTXML()->Save(temp.name));
        CVSTXMLFile loaded;
        ASSERT_TRUE(loaded.Load(temp.name));
        CBriscaDuneTemplate target;
        ASSERT_TRUE(target.ImportVSTXML(loaded));

        EXPECT_EQ(Bindings(target), Bindings(source));
        // At least 128 entries, otherwise rounded up to a multiple of eight: (201 + 7) / 8 * 8 =
        // 208 in integer arithmetic.
        EXPECT_EQ(target.GetImportedControls().size(),
                  count <= 127 ? 128u : (count + 7u) / 8u * 8u);
        // The target never had the flag set, so the import itself turns it on.
        EXPECT_TRUE(target.IsPluginMap());
        EXPECT_TRUE(target.IsUnmodified());  // written by this editor
        const CBaseControlState* bound = target.GetControlState(24);
        // A bound control becomes a CC control named after the parameter's short name, while an
        // unbound one such as control 1 ends up disabled.
        EXPECT_EQ(bound->GetType(), eTypeCC);
        EXPECT_EQ(bound->GetName(), "Enc1");
        EXPECT_EQ(target.GetControlState(1)->GetType(), eTypeDisabled);
    }
}

TEST(BriscaDuneMaps, OtherAndWrittenNamesBindTheSameControls) {
    SMapSpec other;
    other.otherNames = true;
    CBriscaDuneTemplate fromOther, fromWritten;
    ASSERT_TRUE(ImportText(fromOther, MapXml(other)));
    ASSERT_TRUE(ImportText(fromWritten, MapXml(SMapSpec())));

    EXPECT_EQ(Bindings(fromOther), Bindings(fromWritten));
    // The comparison above would also hold if both imports were wrong in the same way, so each
    // control is checked against its expected group and element.
    for (int g = 0; g < 9; ++g)
        for (int k = 0; k < 8; ++k) {
            const CPluginData::Param& p =
                fromOther.GetControlState(kGroups[g].first + k)->GetPluginParam();
            EXPECT_EQ(p.m_name, "G" + std::to_string(g) + "K" + std::to_string(k));
            EXPECT_EQ(p.m_index, 8 * g + k);
        }
    // A map with the other names counts as modified.
    EXPECT_FALSE(fromOther.IsUnmodified());
    EXPECT_TRUE(fromWritten.IsUnmodified());
}

TEST(BriscaDuneMaps, OtherNameIsTriedFirst) {
    SMapSpec written;
    std::string xml = MapXml(written);
    // A second "Page 1 Pots" group under its other name, with parameters of its own.
    std::string extra = "<Group name=\"Pots1\">";
    for (int k = 0; k < 8; ++k) extra += ParamXml("P" + std::to_string(k), "p", 500 + k);
    extra += "</Group>\n";
    // The extra group goes in at the end, after the written one, so being first in the file cannot
    // be why it is chosen.
    xml.insert(xml.find("</VSTParametersStructure>"), extra);
    CBriscaDuneTemplate tpl;
    ASSERT_TRUE(ImportText(tpl, xml));
    // Control 0 gets 500 from "Pots1" and not 8 from "Page 1 Pots". Control 24 has no group under
    // its other name, falls back to the written one and gets 0.
    EXPECT_EQ(tpl.GetControlState(0)->GetPluginParam().m_index, 500);
    EXPECT_EQ(tpl.GetControlState(24)->GetPluginParam().m_index, 0);
}

TEST(BriscaDuneMaps, ImportedListSizes) {
    const struct {
        int params;
        size_t size;
    } kCases[] = {{0, 128}, {5, 128}, {127, 128}, {128, 128}, {130, 136}, {136, 136}, {137, 144}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.params);
        SMapSpec spec;
        spec.listCount = c.params;
        CBriscaDuneTemplate tpl;
        ASSERT_TRUE(ImportText(tpl, MapXml(spec)));
        const std::vector<CBaseControlState>& list = tpl.GetImportedControls();
        ASSERT_EQ(list.size(), c.size);
        for (size_t j = 0; j < list.size(); ++j) {
            const bool bound = static_cast<int>(j) < c.params;
            // Entries past the last parameter exist but are unbound, with index -1.
            EXPECT_EQ(list[j].GetPluginParam().m_index, bound ? 1000 + static_cast<int>(j) : -1);
        }
        // The entries are reached through the ids from 126 on.
        if (c.params > 0) {
            // The pointer leads straight into the vector, so resizing the imported list can leave
            // pointers obtained earlier dangling.
            EXPECT_EQ(tpl.GetControlState(126), &list[0]);
        }
    }
}

// An import is not undone when it fails: groups are bound one after another, and those before the
// faulty one stay bound.
TEST(BriscaDuneMaps, RefusedMapsKeepWhatWasReadBefore) {
    struct Case {
        const char* name;
        SMapSpec spec;
        int boundGroups;  // page groups read before the refusal
    };
    std::vector<Case> cases;
    {
        // Group 2 has seven elements, so only groups 0 and 1 are bound. The same pattern gives 5
        // for the nine-element group, and 9 when just the list is absent.
        Case seven{"seven elements", {}, 2};
        seven.spec.oddGroup = 2;
        seven.spec.oddCount = 7;
        cases.push_back(seven);
        Case nine{"nine elements", {}, 5};
        nine.spec.oddGroup = 5;
        nine.spec.oddCount = 9;
        cases.push_back(nine);
        Case none{"no list group", {}, 9};
        none.spec.withList = false;
        cases.push_back(none);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBriscaDuneTemplate tpl;
        EXPECT_FALSE(ImportText(tpl, MapXml(c.spec)));
        // The plug-in map flag is set even by a refused import, while the list stays empty.
        EXPECT_TRUE(tpl.IsPluginMap());
        EXPECT_TRUE(tpl.GetImportedControls().empty());
        for (int g = 0; g < 9; ++g)
            EXPECT_EQ(tpl.GetControlState(kGroups[g].first)->GetPluginParam().m_index,
                      g < c.boundGroups ? 8 * g : -1)
                << g;
    }

    CBriscaDuneTemplate missing;
    std::string xml = MapXml(SMapSpec());
    const size_t at = xml.find("Page 3 Pots");
    // The replacement has the same eleven characters in length. With neither name of group 7
    // present the import stops there, after group 6 has bound its first control to 8 * 6 = 48.
    xml.replace(at, 11, "Page 3 Knob");
    EXPECT_FALSE(ImportText(missing, xml));
    EXPECT_EQ(missing.GetControlState(kGroups[6].first)->GetPluginParam().m_index, 48);
    EXPECT_EQ(missing.GetControlState(kGroups[7].first)->GetPluginParam().m_index, -1);
}

// ---- mapping by name ------------------------------------------------------------------------

TEST(BriscaDuneMapping, ParameterNamesTakeTheControlsOfTheTable) {
    struct Case {
        const char* name;
        std::vector<std::string> params;  // in plug-in order; the plug-in index is the position
        std::map<int, int> bound;         // control -> plug-in index
    };
    // Parameters are handled in sorted order, ignoring case, and each takes the next free target
    // of its rule. "Osc 1 Level", "Osc 2 Level" and "Osc 3 Level" take 24, 32 and 40, one per
    // page, and the fourth finds no target left. In the envelope case "Amp Release" sorts first
    // and takes 51, then the three "Release" parameters take 59, 67 and 55 in plug-in order.
    const Case kCases[] = {
        {"three pages, then only the list",
         {"Osc 3 Level", "Osc 1 Level", "Osc 4 Level", "Osc 2 Level"},
         {{24, 1}, {32, 3}, {40, 0}}},
        {"portamento", {"Portamento"}, {{0, 0}}},
        // The table holds: "mod attack" contains "od" and takes rule 11's control.
        {"attack stages",
         {"Mod Attack", "Filter Attack", "Amp Attack"},
         {{48, 2}, {56, 1}, {5, 0}}},
        {"od anywhere", {"Drive OD"}, {{5, 0}}},
        {"equal names keep their plug-in order",
         {"CUTOFF", "cutoff", "Cutoff"},
         {{7, 0}, {15, 1}, {23, 2}}},
        {"envelope falls through its stage",
         {"Release", "Release", "Release", "Amp Release"},
         {{51, 3}, {59, 0}, {67, 1}, {55, 2}}},
        {"oscillator and lfo rows",
         {"Osc 1 Semi", "Osc 1 Wave", "Osc 1 Detune", "Osc 1 Env", "Osc 1 LFO", "LFO Speed",
          "LFO Delay", "LFO Wave"},
         {{25, 0}, {26, 1}, {1, 2}, {2, 3}, {3, 4}, {27, 5}, {28, 6}, {4, 7}}},
        {"filter rows",
         {"Filter Res", "Filter Tracking", "Filter LFO", "Filter Env", "Drive"},
         {{6, 0}, {29, 1}, {30, 2}, {31, 3}}},
        {"no rule", {"Glide", "Volume"}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names(c.params.begin(), c.params.end());
        const CPluginData plugin = PluginOf(names);
        CBriscaDuneTemplate tpl;
        tpl.SetPluginMap(true);
        tpl.BuildFromPluginData(plugin);

        std::map<int, int> bound;
        for (int id = 0; id <= CBriscaDuneTemplate::kMaxControlIndex; ++id) {
            // Ids from here on belong to the imported list, which is checked separately below.
            if (id >= CBriscaDuneTemplate::kFirstImportedId) break;
            const int index = tpl.GetControlState(id)->GetPluginParam().m_index;
            if (index != -1) bound[id] = index;
        }
        // Comparing whole maps also catches bindings on controls that the case does not name.
        EXPECT_EQ(bound, c.bound);
        for (const auto& [id, index] : c.bound) {
            const CBaseControlState* s = tpl.GetControlState(id);
            EXPECT_EQ(s->GetType(), eTypeCC);
            EXPECT_EQ(s->GetMIDIControlLSBNum(), 0);
            EXPECT_EQ(s->GetName(), "s" + std::to_string(index));
        }

        // Every parameter is in the list, in sorted order, then unbound entries up to 128.
        std::vector<CPluginData::Param> sorted = plugin.m_params;
        // The sort must be stable, or parameters with equal names could lose their plug-in order
        // and the expected list would be wrong.
        std::stable_sort(sorted.begin(), sorted.end());
        const std::vector<CBaseControlState>& list = tpl.GetImportedControls();
        ASSERT_EQ(list.size(), 128u);
        for (size_t j = 0; j < list.size(); ++j)
            EXPECT_EQ(list[j].GetPluginParam().m_index, j < sorted.size() ? sorted[j].m_index : -1)
                << j;
    }
}

TEST(BriscaDuneMapping, ListSizesAndNoMessageForMoreParametersThanControls) {
    const struct {
        int params;
        size_t size;
    } kCases[] = {{3, 128}, {127, 128}, {128, 128}, {200, 200}, {201, 208}, {300, 304}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.params);
        CBriscaDuneTemplate tpl;
        tpl.SetPluginMap(true);
        tpl.BuildFromPluginData(NumberedPlugin(c.params));  // any message fails the test
        const std::vector<CBaseControlState>& list = tpl.GetImportedControls();
        ASSERT_EQ(list.size(), c.size);
        int boundEntries = 0;
        // Adds one for each bound entry, as the comparison converts to 0 or 1; the filling must
        // not count as parameters.
        for (const CBaseControlState& s : list) boundEntries += s.GetPluginParam().m_index != -1;
        EXPECT_EQ(boundEntries, c.params);
        EXPECT_EQ(tpl.GetLocals().GetName(), "Synth");
        EXPECT_EQ(tpl.GetLocals().GetMfrName(), "Maker");
        EXPECT_FALSE(tpl.IsUnmodified());
        EXPECT_FALSE(tpl.HasFile());
    }
}

TEST(BriscaDuneMapping, OnlyUnboundControlsAreBound) {
    CBriscaDuneTemplate tpl;
    tpl.SetPluginMap(true);
    tpl.GetControlState(0)->SetPluginParam({"Earlier", "Earlier", 77});
    // Sorting puts "Portamento" (index 1) before "Portamento 2" (index 0), so the first meets
    // control 0, which is already bound, and the second goes on to control 8.
    tpl.BuildFromPluginData(PluginOf({"Portamento 2", "Portamento"}));
    // "Portamento" used up control 0's target without binding it.
    EXPECT_EQ(tpl.GetControlState(0)->GetPluginParam().m_index, 77);
    EXPECT_EQ(tpl.GetControlState(8)->GetPluginParam().m_index, 0);
    EXPECT_EQ(tpl.GetControlState(16)->GetPluginParam().m_index, -1);
    // A parameter that found no control is still in the list.
    EXPECT_EQ(tpl.GetImportedControls()[0].GetPluginParam().m_name, "Portamento");
}

TEST(BriscaDuneMapping, WithoutThePluginMapFlagParametersFillThePrimaryControlsInOrder) {
    CBriscaDuneTemplate tpl;
    // Set beforehand so that the check after building shows the mark being cleared.
    tpl.SetHasFile(true);
    tpl.BuildFromPluginData(PluginOf({"Osc 1 Level", "Portamento", "Cutoff"}));
    // Neither sorting nor the naming rules apply here: "Osc 1 Level" goes to control 0 and not to
    // 24. The list also stays at three entries, without filling up to 128.
    EXPECT_EQ(tpl.GetControlState(0)->GetPluginParam().m_index, 0);
    EXPECT_EQ(tpl.GetControlState(1)->GetPluginParam().m_index, 1);
    EXPECT_EQ(tpl.GetControlState(2)->GetPluginParam().m_index, 2);
    EXPECT_EQ(tpl.GetControlState(24)->GetPluginParam().m_index, -1);
    EXPECT_EQ(tpl.GetImportedControls().size(), 3u);
    EXPECT_FALSE(tpl.HasFile());

    // 78 primary hardware controls: one parameter more is reported.
    CBriscaDuneTemplate full;
    CMessageRecorder messages;
    full.BuildFromPluginData(NumberedPlugin(79));
    ASSERT_EQ(messages.Texts().size(), 1u);
    // A result of 0 from rfind with start 0 means that the message begins with this text; whatever
    // follows is not compared.
    EXPECT_EQ(messages.Texts()[0].rfind("Too many parameters - 1 were not mapped out of a total "
                                        "of 79.",
                                        0),
              0u);
    // Control 125 is the last primary control and takes the 78th parameter, index 77. Index 78 is
    // the one reported as not mapped.
    EXPECT_EQ(full.GetControlState(125)->GetPluginParam().m_index, 77);
}

TEST(BriscaDuneMapping, ManyEqualNamesKeepTheirPluginOrder) {
    std::vector<std::string> names;
    // Forty equal names, differing only in case, give an unstable sort room to disturb the order;
    // a handful could stay in order by luck.
    for (int i = 0; i < 40; ++i) names.push_back(i % 2 ? "CUTOFF" : "Cutoff");
    names.push_back("A Cutoff");
    CBriscaDuneTemplate tpl;
    tpl.SetPluginMap(true);
    tpl.BuildFromPluginData(PluginOf(names));
    // "A Cutoff" is last in the plug-in but sorts first, so it takes control 7. Indexes 0 and 1
    // get the two remaining targets, and the other thirty-eight appear only in the list.
    EXPECT_EQ(tpl.GetControlState(7)->GetPluginParam().m_index, 40);
    EXPECT_EQ(tpl.GetControlState(15)->GetPluginParam().m_index, 0);
    EXPECT_EQ(tpl.GetControlState(23)->GetPluginParam().m_index, 1);
    const std::vector<CBaseControlState>& list = tpl.GetImportedControls();
    EXPECT_EQ(list[0].GetPluginParam().m_index, 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(list[i + 1].GetPluginParam().m_index, i) << i;
}
