// The panel view's keys and selection operations: the nearest control in a direction (with an
// expanded pane covering part of the panel), the arrow keys, Tab through the control indices,
// and the selection info box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "TestPanelView.h"
#include "panel/panes/ExpandPane.h"
#include "panel/panes/PaneNavigation.h"
#include "templates/model/PlacedControl.h"

namespace {

using V = CTestPanelView;

// The result is a control id, and a search that finds nothing hands back the id it started from.
// So in the last two cases kCutoff means that no control was found, not that Cutoff is its own
// neighbour.
TEST(PanelNavigation, TheNearestControlSkipsWhatTheCoveringPaneHidesAndKeepsTheEarlierOfATie) {
    struct Case {
        const char* name;
        bool expanded;
        // The tie case passes -1 because its search starts from a bare point between two controls.
        // It gives that point explicitly, so no centre is looked up for -1.
        int fromId;
        wxPoint from;  // (-1, -1): the from control's centre
        int direction;
        bool strict;
        int nearest;
    };
    // Env lies wholly under the expanded pane, Release only partly, Notch in its notch.
    const Case kCases[] = {
        {"left from Notch, collapsed",
         false,
         V::kNotched,
         {-1, -1},
         eNavigateLeft,
         true,
         V::kEnvelope},
        {"left from Notch past the hidden Env to the pane's page 3",
         true,
         V::kNotched,
         {-1, -1},
         eNavigateLeft,
         true,
         V::kPage3},
        {"right from Notch to the partly covered Release",
         true,
         V::kNotched,
         {-1, -1},
         eNavigateRight,
         false,
         V::kRelease},
        {"down from Release to Notch in the notch",
         true,
         V::kRelease,
         {-1, -1},
         eNavigateDown,
         false,
         V::kNotched},
        // From between Cutoff and Reso, both at the same distance upwards: the earlier one.
        {"a tie keeps the earlier", false, -1, {62, 80}, eNavigateUp, false, V::kCutoff},
        {"nothing that way gives the from id",
         false,
         V::kCutoff,
         {-1, -1},
         eNavigateUp,
         true,
         V::kCutoff},
        {"an unknown direction finds nothing", false, V::kCutoff, {-1, -1}, 7, false, V::kCutoff},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        CTestPanelView& view = panel.View();
        if (c.expanded) view.Pane()->Expand();
        // The expected ids depend on which controls the pane covers. A pane in the wrong state
        // would make the search look wrong, so the case stops here. The collapsed cases rely on a
        // new panel starting with its pane collapsed.
        ASSERT_EQ(view.Pane()->IsExpanded(), c.expanded);
        // The point (-1, -1) is reserved as the marker for the control's own centre, so a case
        // cannot use it as a real starting point.
        const wxPoint from = c.from == wxPoint(-1, -1) ? view.At(c.fromId) : c.from;
        EXPECT_EQ(view.FindNearestControl(c.fromId, from, c.direction, c.strict), c.nearest);
    }
}

// The order of the ids in a selection matters: an arrow starts from the last one. With Cutoff then
// Locked selected, Right leads to Play, while from Cutoff alone it leads to Resonance. Afterwards
// a single control is selected, even when there was nowhere to go.
TEST(PanelNavigation, ArrowKeysMoveTheSelectionOrShrinkItToTheLastSelected) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int key;
        std::vector<int> after;
    };
    const Case kCases[] = {
        {"empty selection selects control 0", {}, WXK_DOWN, {V::kCutoff}},
        {"right along the top row", {V::kCutoff}, WXK_RIGHT, {V::kResonance}},
        {"down into the pane's page", {V::kCutoff}, WXK_DOWN, {V::kPage1A}},
        {"from the last selected one", {V::kCutoff, V::kLocked}, WXK_RIGHT, {V::kPlay}},
        // Nothing strictly to the right of Play: the nearest that way at all.
        {"not strict when nothing is strictly that way", {V::kPlay}, WXK_RIGHT, {V::kRelease}},
        {"nothing that way shrinks to the last selected",
         {V::kResonance, V::kCutoff},
         WXK_UP,
         {V::kCutoff}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        panel.Select(c.before);
        panel.Driver().Key(c.key);
        EXPECT_EQ(panel.Selected(), c.after);
    }
}

// Id 50 is the last one selected, so the arrow would have to start from it. Without a button there
// is no place to start from, and both ids stay selected in their order. This differs from finding
// nothing in a direction, which shrinks the selection to its last control.
TEST(PanelNavigation, AnArrowFromAControlWithoutAButtonChangesNothing) {
    CTestPanel panel;
    CPlacedControl offPanel(50, panel.m_template.GetControlState(50));
    panel.Select({V::kCutoff});
    // The control goes straight into the selection, after Cutoff, which makes it the last selected
    // one.
    panel.View().GetSelection().Add(&offPanel);
    panel.Driver().Key(WXK_LEFT);
    EXPECT_EQ(panel.Selected(), (std::vector<int>{V::kCutoff, 50}));
}

// Tab counts from the first selected control, where the arrows count from the last. With Resonance
// then Cutoff selected it goes to kUnused, the next after Resonance; counting from Cutoff it would
// have landed on Resonance itself.
TEST(PanelNavigation, TabStepsThroughTheIndicesThatHaveAButton) {
    struct Case {
        const char* name;
        // When false, the panel is built so that no id has a button. The search must then give up
        // instead of going round the indices forever.
        bool controls;
        std::vector<int> before;
        bool shift;
        std::vector<int> after;
    };
    const Case kCases[] = {
        {"forward from nothing", true, {}, false, {V::kCutoff}},
        // The highest index is 148; the highest with a button is Play.
        {"backward from nothing", true, {}, true, {V::kPlay}},
        {"forward", true, {V::kCutoff}, false, {V::kResonance}},
        {"after the first selected one", true, {V::kResonance, V::kCutoff}, false, {V::kUnused}},
        {"skips ids without a button", true, {V::kNotched}, false, {V::kFixed}},
        {"reaches a sub-pane's control", true, {V::kPage3}, false, {V::kSubPaneControl}},
        {"wraps forward", true, {V::kPlay}, false, {V::kCutoff}},
        {"wraps backward", true, {V::kCutoff}, true, {V::kPlay}},
        {"ends with nothing when no id has a button", false, {}, false, {}},
        {"ends with nothing backward too", false, {}, true, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel({true, c.controls, true});
        panel.Select(c.before);
        // Shift turns the direction round: from Cutoff it wraps back to Play.
        panel.Driver().Key(WXK_TAB, c.shift);
        EXPECT_EQ(panel.Selected(), c.after);
    }
}

// Page1B is followed by Page2, whose page is not the one showing. Selecting it has to switch the
// pane as well, or the selected control would be out of sight.
TEST(PanelNavigation, TabToAControlOnAHiddenPageShowsThatPage) {
    CTestPanel panel;
    panel.Select({V::kPage1B});
    panel.Driver().Key(WXK_TAB);
    EXPECT_EQ(panel.Selected(), std::vector<int>{V::kPage2});
    EXPECT_EQ(panel.View().Pane()->GetCurrentPage(), 1);
    // The status bar names it.
    EXPECT_EQ(panel.m_host.StatusText(),
              panel.m_template.GetControlState(V::kPage2)->GetDisplayName().ToStdString());
}

// The count in the heading covers the whole selection, but lines are written just for controls
// with a button. So 50 and Cutoff give "2 controls selected" above one line. A selection of one
// has no heading.
TEST(PanelSelectionInfo, NamesTheSelectedControlsInOneBox) {
    // This follows a line that already ends in a newline, so the dots stand between two blank
    // lines.
    const std::string kDots = "\n .......\n\n";
    struct Case {
        const char* name;
        std::vector<int> selected;  // 50 has no button
        std::string text;
    };
    const Case kCases[] = {
        {"one control", {V::kCutoff}, "Control 0\n"},
        {"two controls",
         {V::kCutoff, V::kPlay},
         "2 controls selected:\n\nControl 0\nControl 93 - transport row\n"},
        {"eleven controls: ten, the dots, the last",
         {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13},
         "11 controls selected:\n\nControl 0\nControl 1\nControl 2\nControl 3\nControl 4\n"
         "Control 5\nControl 6\nControl 10\nControl 11\nControl 12\n" +
             kDots + "Control 13\n"},
        {"a control without a button has no line",
         {50, V::kCutoff},
         "2 controls selected:\n\nControl 0\n"},
        {"the last one without a button: the last one that has one",
         {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 50},
         "12 controls selected:\n\nControl 0\nControl 1\nControl 2\nControl 3\nControl 4\n"
         "Control 5\nControl 6\nControl 10\nControl 11\nControl 12\n" +
             kDots + "Control 13\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        CPlacedControl offPanel(50, panel.m_template.GetControlState(50));
        CSelection& selection = panel.View().GetSelection();
        // Starts from an empty selection, so that the count in the text comes from the ids of the
        // case alone.
        selection.Clear();
        for (int id : c.selected) {
            if (id == 50)
                selection.Add(&offPanel);
            else
                ASSERT_TRUE(panel.View().SelectControl(id, true));
        }
        // Made before the call so that it catches the box, and anew for each case so that the
        // count of messages starts from zero.
        CMessageRecorder messages;
        panel.View().ShowSelectionInfo();
        // A fatal check, because the lines below read the first message and would run past the end
        // of an empty list.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.text);
        EXPECT_EQ(messages.Messages()[0].caption, "Selection info");
        // Neither Yes/No nor Cancel may be offered: the box informs and asks nothing.
        EXPECT_EQ(messages.Messages()[0].style & (wxYES_NO | wxCANCEL), 0);
    }
}

}  // namespace
