/*
 * Holds the Harmak panel's placement tables to the rules that code walking them depends on: which
 * ids a layout places, how panes, pages and sub-panes are nested, and where controls and labels
 * lie. The tests read the tables directly; a template is made just to supply the layout flag and
 * the control states. PlacementsOf flattens a layout into a list, FindRow looks up one id, and
 * AllPanes follows the sub-pane links. Positions inside a pane are relative to its origin, which
 * has to be added before they can be compared with places on the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Harmak/HarmakPanelLayout.h"
#include "TestApp.h"
#include "templates/products/harmak/HarmakTemplate.h"

using namespace HarmakPanelLayout;

namespace {

// What the tests expect of one layout. Looping over kLayouts holds both layouts to the same
// checks.
struct SLayoutCase {
    const char* name;
    bool synthTemplate;
    std::set<int> unplaced;  // the ids 0..148 this layout leaves off the panel
    std::size_t panelControls;
    std::vector<std::string> panes;  // the top-level panes in build order
};

// Both cases leave out 8 of the 149 ids from 0 to 148, which gives the 141 placed controls checked
// below. The synth layout has 8 more controls on the panel itself, 27 against 19, and CModPane in
// place of CAmpModPane.
const SLayoutCase kLayouts[] = {
    {"normal layout",
     false,
     {72, 73, 74, 75, 76, 77, 78, 79},
     19,
     {"CLFOPane", "CAmpModPane", "CFilterPane", "COscPane"}},
    {"synth layout",
     true,
     {72, 73, 74, 75, 125, 126, 127, 128},
     27,
     {"CLFOPane", "CModPane", "CFilterPane", "COscPane"}},
};

// The layout a default template with the given synth-template setting is shown with.
bool LayoutOf(CHarmakTemplate& harmak, bool synthTemplate) {
    // The flag is written to the template and read back, so a test walks the layout the template
    // holds, not just the one it asked for.
    harmak.GetLocalData()->m_synthTemplate = synthTemplate;
    return harmak.GetLocalData()->m_synthTemplate;
}

// Points into the layout tables and owns nothing.
struct SPlacement {
    const SHarmakControlRow* row;
    const SHarmakPaneLayout* pane;  // null for the panel's own controls
};

std::vector<SPlacement> PlacementsOf(bool synthTemplate) {
    std::vector<SPlacement> placements;
    ForEachPlacedControl(synthTemplate,
                         [&](const SHarmakControlRow& row, const SHarmakPaneLayout* pane) {
                             // The row's address is kept after the walk has ended, so
                             // ForEachPlacedControl must hand over the table's own rows and not
                             // temporary copies.
                             placements.push_back({&row, pane});
                         });
    return placements;
}

// Searches in table order and returns the first row with the id, or null when there is none. The
// callers assert on the result before they use it.
const SHarmakControlRow* FindRow(SLayoutSpan<SHarmakControlRow> rows, int id) {
    for (const SHarmakControlRow& row : rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Every pane of both layouts once, sub-panes included.
std::vector<const SHarmakPaneLayout*> AllPanes() {
    std::vector<const SHarmakPaneLayout*> panes;
    // Panes still to be visited, used as a stack. It starts with the top-level panes of both
    // layouts and grows as pages with sub-panes are found.
    std::vector<const SHarmakPaneLayout*> open;
    for (bool synth : {false, true}) {
        for (const SHarmakPaneLayout* pane : TopPanes(synth)) {
            open.push_back(pane);
        }
    }
    while (!open.empty()) {
        const SHarmakPaneLayout* pane = open.back();
        open.pop_back();
        // A pane used by both layouts is pushed twice, and its second copy is dropped here. The
        // comparison is by address, so two separate tables with equal contents would count as two
        // panes.
        if (std::find(panes.begin(), panes.end(), pane) != panes.end()) {
            continue;
        }
        panes.push_back(pane);
        for (const SHarmakPageLayout& page : pane->pages) {
            if (page.subPane != ePaneNone) {
                open.push_back(PaneLayout(page.subPane));
            }
        }
    }
    return panes;
}

// Being constexpr, this compiles in the static_assert below only while the tables and the walk
// stay usable in constant expressions. A wrong count then stops the build before a test runs.
constexpr int CountPlaced(bool synthTemplate) {
    int count = 0;
    ForEachPlacedControl(synthTemplate,
                         [&](const SHarmakControlRow&, const SHarmakPaneLayout*) { ++count; });
    return count;
}

// The walk over a layout works at compile time, so tools and checks can use it there too.
static_assert(CountPlaced(false) == 141 && CountPlaced(true) == 141);

}  // namespace

TEST(HarmakPanelLayout, EachLayoutPlacesEveryIdWithAStateOnce) {
    for (const SLayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        CHarmakTemplate harmak;
        const bool synth = LayoutOf(harmak, c.synthTemplate);

        std::map<int, int> seen;
        for (const SPlacement& p : PlacementsOf(synth)) {
            const int id = p.row->id;
            SCOPED_TRACE(testing::Message() << "id " << id << " \"" << p.row->name << "\"");
            EXPECT_GE(id, 0);
            EXPECT_LE(id, CHarmakTemplate::kMaxControlIndex);
            // 149 is the last id the button rule accepts, but neither layout may place it, so it
            // is ruled out apart from the range check.
            EXPECT_NE(id, 149);
            EXPECT_NE(harmak.GetControlState(id), nullptr);
            // A new map entry starts at 0, so the first placement counts to 1. A second placement
            // of the same id gives 2 and fails.
            EXPECT_EQ(++seen[id], 1) << "placed twice";
        }
        EXPECT_EQ(seen.size(), 141u);

        // The total of 141 would not show one id swapped for another. Collecting the missing ids
        // and comparing the sets names the exact ones.
        std::set<int> unplaced;
        for (int id = 0; id <= CHarmakTemplate::kMaxControlIndex; ++id) {
            if (seen.count(id) == 0) {
                unplaced.insert(id);
            }
        }
        EXPECT_EQ(unplaced, c.unplaced);
    }
}

TEST(HarmakPanelLayout, PanelButtonsPanesAndTheEnvelopeVelocityPane) {
    for (const SLayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        CHarmakTemplate harmak;
        const bool synth = LayoutOf(harmak, c.synthTemplate);

        EXPECT_EQ(PanelControls(synth).size(), c.panelControls);
        std::vector<std::string> panes;
        for (const SHarmakPaneLayout* pane : TopPanes(synth)) {
            panes.push_back(pane->className);
        }
        // Vectors are compared in order, so the same panes built in a different order fail too.
        EXPECT_EQ(panes, c.panes);

        // The envelope velocity pane is one sub-pane of one top-level pane, at the same panel
        // place in both layouts, and reports to the panel view.
        std::vector<SLayoutPoint> places;
        for (const SHarmakPaneLayout* pane : TopPanes(synth)) {
            for (const SHarmakPageLayout& page : pane->pages) {
                if (page.subPane == ePaneEnvVel) {
                    // A sub-pane's origin is relative to the pane that holds it, so the two are
                    // added to get its place on the panel.
                    places.push_back(pane->origin + SubPaneOrigin(page));
                    EXPECT_EQ(page.page, kFixedPage);
                    EXPECT_EQ(page.subPaneOwner, eOwnerIsPaneOwner);
                }
            }
        }
        // This must stop the test when the list is empty, because the next line reads its first
        // element.
        ASSERT_EQ(places.size(), 1u);
        // The extra parentheses keep the preprocessor from splitting the braced point at its comma
        // into two macro arguments.
        EXPECT_EQ(places[0], (SLayoutPoint{566, 138}));
    }
}

// What the panes' constructors rely on when they walk the tables.
TEST(HarmakPanelLayout, PanesHaveOrderedPagesAndEveryControlHasItsPage) {
    const std::vector<const SHarmakPaneLayout*> panes = AllPanes();
    // Five different top-level panes, the five pulse-width sub-panes and the envelope velocity
    // pane make 11.
    EXPECT_EQ(panes.size(), 11u);
    for (const SHarmakPaneLayout* pane : panes) {
        SCOPED_TRACE(pane->className);
        // Looking a pane up by its own id must lead back to the same table entry, since sub-pane
        // links are resolved through PaneLayout.
        EXPECT_EQ(PaneLayout(pane->pane), pane);
        EXPECT_TRUE(pane->image != nullptr && *pane->image != '\0');
        // The expanded picture's name may be empty but not null, while the normal picture above
        // needs a real name.
        EXPECT_NE(pane->expandedImage, nullptr);
        EXPECT_GT(pane->pagePitch, 0);

        // The fixed page, when there is one, comes first; numbered pages count 1, 2, ...
        int next = 1;
        std::set<int> pages;
        for (std::size_t i = 0; i < pane->pages.size(); ++i) {
            const SHarmakPageLayout& page = pane->pages[i];
            SCOPED_TRACE(testing::Message() << "page " << page.page);
            // Kept for the controls below, which refer to their page by number and not by index.
            pages.insert(page.page);
            if (page.page == kFixedPage) {
                EXPECT_EQ(i, 0u);
                EXPECT_EQ(page.collapsedIndicator, kNone);
                EXPECT_FALSE(page.pageFlag);
            } else {
                // The counter moves on once per numbered page, so a gap, a repeat or a wrong order
                // shows up at the first page that is off.
                EXPECT_EQ(page.page, next++);
                EXPECT_NE(page.collapsedIndicator, kNone) << "a numbered page has an indicator";
                // Only the envelope velocity pane's first page has the flag.
                EXPECT_EQ(page.pageFlag, pane->pane == ePaneEnvVel && page.page == 1);
            }
        }
        // The counter starts at 1 and ends one past the last page: two numbered pages leave it at
        // 3.
        EXPECT_GE(next, 3) << "a pane has at least two pages to page through";
        for (const SHarmakControlRow& row : pane->controls) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(pages.count(row.page), 1u) << "the control's page is not built";
            // Axes are missing from this list because they belong on the panel itself and not in a
            // pane.
            EXPECT_TRUE(row.kind == eKindPot || row.kind == eKindEncoder ||
                        row.kind == eKindSlider || row.kind == eKindButton);
            EXPECT_TRUE(row.style.firstColour == kHoverColour && !row.style.nameOnly &&
                        row.style.labelWidth == -1 && row.style.axisWidth == -1)
                << "pane controls use the default label settings";
        }
    }
}

TEST(HarmakPanelLayout, PulseWidthFamily) {
    std::set<int> owningPages;
    for (const SHarmakPageLayout& page : kOscPane.pages) {
        // In the oscillator pane the fixed page is the one page allowed to have no sub-pane.
        if (page.subPane == ePaneNone) {
            EXPECT_EQ(page.page, kFixedPage);
            continue;
        }
        ASSERT_NE(PaneLayout(page.subPane), nullptr);
        const SHarmakPaneLayout& sub = *PaneLayout(page.subPane);
        EXPECT_EQ(sub.pane, page.subPane);
        SCOPED_TRACE(sub.className);
        // These sub-panes report to the oscillator pane that holds them, unlike the envelope
        // velocity pane, which reports to its owner's owner.
        EXPECT_EQ(page.subPaneOwner, eOwnerIsPane);
        EXPECT_EQ(SubPaneOrigin(page), (SLayoutPoint{199, 11}));

        // The member table names the page that holds each sub-pane, and its expanded picture.
        const SHarmakPWMMember* member = nullptr;
        // The member is found by pane id and not by position, so the family table need not follow
        // the order of the pages.
        for (const SHarmakPWMMember& m : kPWMFamily) {
            if (m.pane == sub.pane) {
                member = &m;
            }
        }
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->owningPage, page.page);
        owningPages.insert(member->owningPage);
        EXPECT_STREQ(sub.className, member->className);
        EXPECT_STREQ(sub.expandedImage, member->expandedImage);

        // Shared by the five: the LED moves from (8, 64) to (8, 162), the pots lie 55 apart and
        // the expanded indicators all sit at (11, 43).
        EXPECT_STREQ(sub.image, "PWMPaneClosed");
        EXPECT_EQ(sub.led, (SLayoutPoint{8, 64}));
        EXPECT_EQ(sub.expandedLED, (SLayoutPoint{8, 162}));
        EXPECT_EQ(sub.pagePitch, 55);
        EXPECT_EQ(sub.minFrameHeight, 0);
        EXPECT_EQ(sub.hitNotch, kNone);
        ASSERT_EQ(sub.pages.size(), 3u);
        // Collapsed, the three indicators lie 7 pixels apart, at 43, 50 and 57. Expanded, they
        // share one position, because it is given relative to a page and the page pitch sets them
        // apart.
        const SLayoutPoint collapsed[] = {{11, 43}, {11, 50}, {11, 57}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(sub.pages[i].collapsedIndicator, collapsed[i]);
            EXPECT_EQ(sub.pages[i].expandedIndicator, (SLayoutPoint{11, 43}));
            EXPECT_EQ(sub.pages[i].subPane, ePaneNone);
        }

        // One pot per page, its own id and name, everything else as the first member's.
        ASSERT_EQ(sub.controls.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const SHarmakControlRow& row = sub.controls[i];
            // The first member serves as the pattern for the other four, so moving a pot there
            // means moving it in all five tables.
            const SHarmakControlRow& first = kOsc1PWMPane.controls[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.page, static_cast<int>(i) + 1);
            EXPECT_EQ(row.id, member->ids[i]);
            EXPECT_STREQ(row.name, member->names[i]);
            EXPECT_EQ(row.kind, eKindPot);
            EXPECT_EQ(row.position, first.position);
            EXPECT_EQ(row.labelOffset, first.labelOffset);
            EXPECT_STREQ(row.location, first.location);
        }
    }
    // Together with the check of owningPage against the page, this shows that pages 1 to 5 each
    // hold a pulse-width pane.
    EXPECT_EQ(owningPages, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(HarmakPanelLayout, NamesAndLocationsAsTheUnitSpellsThem) {
    struct SNameCase {
        const char* pane;
        SLayoutSpan<SHarmakControlRow> rows;
        int id;
        const char* name;
    };
    // The spellings are compared exactly, including the leading space of " Env 3 Vel". Id 130 has
    // a different name in each envelope pane, so a name belongs to a row and not to an id.
    const SNameCase kNames[] = {
        {"CEnvVelPane", kEnvVelPane.controls, 82, " Env 3 Vel"},
        {"CModPane", kModPane.controls, 130, "Env 3 Gate"},
        {"CAmpModPane", kAmpModPane.controls, 130, "Env 3 Gate 2"},
        {"COscPane", kOscPane.controls, 29, "Noise Semitone"},
        {"panel", SpanOf(kPanelControls), 83, "Arp Tempo"},
    };
    for (const SNameCase& c : kNames) {
        SCOPED_TRACE(testing::Message() << c.pane << " id " << c.id);
        const SHarmakControlRow* row = FindRow(c.rows, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->name, c.name);
    }

    // Arp Tempo is built as a pot, though the unit calls it an encoder.
    const SHarmakControlRow* tempo = FindRow(SpanOf(kPanelControls), 83);
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->kind, eKindPot);
    EXPECT_NE(std::string(tempo->location).find("encoder"), std::string::npos);

    // The other oscillator pages call their second encoder "Semi".
    for (int page = 1; page <= 5; ++page) {
        ForEachControlOnPage(kOscPane, page, [&](const SHarmakControlRow& row) {
            // The second encoder is recognised by its place in the pane, (62, 10), because its id
            // and name differ from page to page.
            if (row.kind == eKindEncoder && row.position == (SLayoutPoint{62, 10})) {
                SCOPED_TRACE(row.name);
                const std::string name = row.name;
                // The length is tested first because size() - 5 is unsigned and would wrap round
                // for a shorter name. "Osc Semi" would match, while "Noise Semitone" ends in
                // "itone" and does not.
                EXPECT_EQ(name.size() >= 5 && name.compare(name.size() - 5, 5, " Semi") == 0,
                          page != 4);
            }
        });
    }

    // The ids both envelope panes hold sit elsewhere in each and are described for each place.
    for (int id : {120, 121, 122, 123, 124, 129, 130, 131, 132, 133}) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        const SHarmakControlRow* mod = FindRow(kModPane.controls, id);
        const SHarmakControlRow* ampMod = FindRow(kAmpModPane.controls, id);
        ASSERT_TRUE(mod != nullptr && ampMod != nullptr);
        // These positions are relative to two different panes. The page number is the part that
        // has to agree.
        EXPECT_NE(mod->position, ampMod->position);
        EXPECT_STRNE(mod->location, ampMod->location);
        EXPECT_EQ(mod->page, ampMod->page);
    }

    // The mod envelope sliders: always shown in the amp and mod pane, on page 1 of the mod pane.
    for (int id : {68, 69, 70, 71}) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        const SHarmakControlRow* mod = FindRow(kModPane.controls, id);
        const SHarmakControlRow* ampMod = FindRow(kAmpModPane.controls, id);
        ASSERT_TRUE(mod != nullptr && ampMod != nullptr);
        EXPECT_EQ(mod->page, 1);
        EXPECT_EQ(ampMod->page, kFixedPage);
    }
}

TEST(HarmakPanelLayout, FixedPotAndAxes) {
    // A pot is 34 high; its label sits below it by the label offset.
    const SHarmakControlRow* level = FindRow(SpanOf(kPanelControls), 84);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->kind, eKindPot);
    EXPECT_EQ(level->position, (SLayoutPoint{745, 111}));
    EXPECT_EQ(level->position.x + level->labelOffset.x, 748);
    EXPECT_EQ(level->position.y + 34 + level->labelOffset.y, 146);

    // An axis field with a 6-pixel glyph: (x - 3, y - 3, 7 x axis width + 5, 12); a label width
    // of 6 gives a 56-pixel label.
    const SLayoutColour grey = {0xDD, 0xDD, 0xDD};
    std::set<int> axes;
    for (const SLayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        for (const SPlacement& p : PlacementsOf(c.synthTemplate)) {
            const SHarmakControlRow& row = *p.row;
            if (row.kind != eKindAxis) {
                // Axes are the one kind with label settings of their own; the other rows must keep
                // the defaults, where -1 stands for no width given.
                EXPECT_TRUE(row.style.firstColour == kHoverColour && !row.style.nameOnly &&
                            row.style.labelWidth == -1 && row.style.axisWidth == -1)
                    << row.name;
                continue;
            }
            SCOPED_TRACE(row.name);
            EXPECT_EQ(p.pane, nullptr) << "axes sit on the panel";
            axes.insert(row.id);
            EXPECT_TRUE(row.style.nameOnly);
            EXPECT_EQ(row.style.labelWidth, 6);
            // Both sides are truth values, so this fails when one of the three ids loses the grey
            // as well as when another axis gains it.
            EXPECT_EQ(row.style.firstColour == grey, row.id == 92 || row.id == 89 || row.id == 90);
            EXPECT_TRUE(row.style.firstColour == grey || row.style.firstColour == kHoverColour);
            if (row.id == 88) {
                // A width of 26 needs an axis width of 3, as 7 x 3 + 5 = 26, and puts the row's
                // own position at (9, 268). The other axes come to 19, which is an axis width of
                // 2.
                const SLayoutRect field = {row.position.x - 3, row.position.y - 3,
                                           7 * row.style.axisWidth + 5, 12};
                EXPECT_EQ(field.x, 6);
                EXPECT_EQ(field.y, 265);
                EXPECT_EQ(field.width, 26);
                EXPECT_EQ(field.height, 12);
            } else {
                EXPECT_EQ(7 * row.style.axisWidth + 5, 19);
            }
        }
    }
    // Ids from both layouts go into one set, so this shows that no axis is missing from the tables
    // as a whole.
    EXPECT_EQ(axes, (std::set<int>{87, 88, 89, 90, 91, 92}));
}

// The amp envelope controls the synth layout puts on the panel are the ones the amp and mod pane
// holds in the normal layout, at the same panel place.
TEST(HarmakPanelLayout, SynthLayoutAmpEnvelopeSitsWhereTheAmpModPaneHadIt) {
    const SLayoutSpan<SHarmakControlRow> all = PanelControls(true);
    std::set<int> ids;
    // The synth layout's panel list begins with the normal layout's controls, and its own
    // additions follow from this index on. A control added to the shared part has to go before it.
    for (std::size_t i = kNormalPanelControlCount; i < all.size(); ++i) {
        const SHarmakControlRow& row = all[i];
        SCOPED_TRACE(row.name);
        ids.insert(row.id);
        const SHarmakControlRow* inPane = FindRow(kAmpModPane.controls, row.id);
        ASSERT_NE(inPane, nullptr);
        // The panel row holds a panel position and the pane row a relative one, so moving the
        // pane's origin means changing these panel rows as well.
        EXPECT_EQ(row.position, kAmpModPane.origin + inPane->position);
        EXPECT_EQ(row.kind, inPane->kind);
        EXPECT_EQ(row.labelOffset, inPane->labelOffset);
        EXPECT_STREQ(row.name, inPane->name);
        EXPECT_STREQ(row.location, inPane->location);
    }
    // Eight ids, the difference between the 27 and 19 panel controls of the two layouts.
    EXPECT_EQ(ids, (std::set<int>{64, 65, 66, 67, 116, 117, 118, 119}));
}

TEST(HarmakPanelLayout, PanelSizeFromTheBackground) {
    struct SCase {
        const char* name;
        SLayoutSize background;
        SLayoutSize panel;
    };
    // The panel is the background less 197 rows, and neither side goes below 1: 600 gives 403, 198
    // gives 1, and 197 would give 0 but is raised to 1. A missing background of 0 by 0 becomes 1
    // by 1.
    const SCase kCases[] = {
        {"proposed background", {800, 600}, {800, 403}},
        {"missing background", {0, 0}, {1, 1}},
        {"background no taller than the area below", {800, 197}, {800, 1}},
        {"one row of panel", {788, 198}, {788, 1}},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const SLayoutSize panel = PanelSize(c.background);
        EXPECT_EQ(panel.width, c.panel.width);
        EXPECT_EQ(panel.height, c.panel.height);
    }
}
