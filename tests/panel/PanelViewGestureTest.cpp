// The panel view under the mouse, driven as the main frame drives it: the gestures on controls,
// on empty panel, on a zone bar and on a pane's LED with what they select, open, arm and start;
// drag and drop with the command it issues and the cursor it shows; the rubber band; and the
// gestures that a template change cuts short.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PixelCanvas.h"
#include "TestApp.h"
#include "TestPanelView.h"
#include "panel/controls/ControlButton.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "panel/panes/ExpandPane.h"
#include "panel/panes/PaneNavigation.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"

namespace {

using V = CTestPanelView;

// The middle of zone bar 0 for a zone of notes 24 to 47 (its bar spans x 127 to 248 of the
// keyboard picture, on rows 2 to 10).
wxPoint OnBar() { return V::KeyboardAt() + wxPoint(190, 5); }

class PanelGestures : public ::testing::Test {
protected:
    void SetUp() override {
        m_panel.m_template.SetZonesEnabled(true);
        m_panel.m_template.GetKeyboardZone(0)->AssignNotes(24, 47);
        m_panel.Show(m_panel.m_template);
    }
    CTestPanelView& View() { return m_panel.View(); }
    CGestureDriver& Driver() { return m_panel.Driver(); }
    CRecordingPanelHost& Host() { return m_panel.m_host; }
    CHarmakTemplate& Template() { return m_panel.m_template; }
    wxPoint At(int id) { return View().At(id); }

    CTestPanel m_panel;
};

enum eGesture { ePress, eClick, eBareRelease, eCommandPress, eCommandClick, eDoubleClick, eRight };

enum ePlace { eOnCutoff, eOnResonance, eOnLocked, eOnEmpty, eOnBar, eOnLED };

TEST(PanelGestureTable, WhatEachGestureSelectsOpensAndStarts) {
    struct Case {
        const char* name;
        std::vector<int> before;
        bool settingsShown;
        eGesture gesture;
        ePlace place;
        std::vector<int> after;
        std::vector<int> opened;  // settings opened for these controls
        bool settingsShownAfter;
        bool band;
        bool armed;
    };
    const Case kCases[] = {
        // A press on a control selects it alone and arms a drag of it; the release drops it on
        // itself: no command, the control stays selected.
        {"press on a control", {}, false, ePress, eOnCutoff, {V::kCutoff}, {}, false, false, true},
        {"press on another control",
         {V::kResonance},
         false,
         ePress,
         eOnCutoff,
         {V::kCutoff},
         {},
         false,
         false,
         true},
        {"click on a control", {}, false, eClick, eOnCutoff, {V::kCutoff}, {}, false, false, false},
        {"press and release on the one selected control",
         {V::kCutoff},
         false,
         eClick,
         eOnCutoff,
         {V::kCutoff},
         {},
         false,
         false,
         false},
        // A press on empty panel clears the selection and starts a band.
        {"press on empty panel",
         {V::kCutoff, V::kResonance},
         false,
         ePress,
         eOnEmpty,
         {},
         {},
         false,
         true,
         false},
        {"click on empty panel",
         {V::kCutoff},
         false,
         eClick,
         eOnEmpty,
         {},
         {},
         false,
         false,
         false},
        // A release with no press before it does nothing.
        {"a release without a press",
         {V::kCutoff},
         false,
         eBareRelease,
         eOnResonance,
         {V::kCutoff},
         {},
         false,
         false,
         false},
        // Command toggles the control under the pointer, except the only selected one, which
        // stays and is armed for a drag.
        {"Command-press adds",
         {V::kCutoff, V::kResonance},
         false,
         eCommandPress,
         eOnLocked,
         {V::kCutoff, V::kResonance, V::kLocked},
         {},
         false,
         false,
         false},
        {"Command-press removes",
         {V::kCutoff, V::kResonance},
         false,
         eCommandPress,
         eOnCutoff,
         {V::kResonance},
         {},
         false,
         false,
         false},
        {"Command-press on the only selected control",
         {V::kCutoff},
         false,
         eCommandPress,
         eOnCutoff,
         {V::kCutoff},
         {},
         false,
         false,
         true},
        {"Command-press on empty panel keeps the selection for a band",
         {V::kCutoff},
         false,
         eCommandPress,
         eOnEmpty,
         {V::kCutoff},
         {},
         false,
         true,
         false},
        // A double click opens the settings of the one selected control.
        {"double click on a control",
         {},
         false,
         eDoubleClick,
         eOnCutoff,
         {V::kCutoff},
         {V::kCutoff},
         true,
         false,
         false},
        {"double click on empty panel",
         {V::kCutoff, V::kResonance},
         false,
         eDoubleClick,
         eOnEmpty,
         {},
         {},
         false,
         false,
         false},
        // While the settings panel is shown every click without Command that leaves one control
        // selected shows it; none or several selected hide the panel.
        {"click with the settings shown",
         {V::kCutoff},
         true,
         eClick,
         eOnResonance,
         {V::kResonance},
         {V::kResonance},
         true,
         false,
         false},
        {"click on the shown control",
         {V::kCutoff},
         true,
         eClick,
         eOnCutoff,
         {V::kCutoff},
         {V::kCutoff},
         true,
         false,
         false},
        {"click on empty panel hides the settings",
         {V::kCutoff},
         true,
         eClick,
         eOnEmpty,
         {},
         {},
         false,
         false,
         false},
        {"Command-click makes two and hides the settings",
         {V::kCutoff},
         true,
         eCommandClick,
         eOnResonance,
         {V::kCutoff, V::kResonance},
         {},
         false,
         false,
         false},
        // The right button selects the control under the pointer, arming nothing; with two or
        // more selected the frame does not forward it.
        {"right press on a control",
         {},
         false,
         eRight,
         eOnCutoff,
         {V::kCutoff},
         {},
         false,
         false,
         false},
        {"right press on empty panel",
         {V::kCutoff},
         false,
         eRight,
         eOnEmpty,
         {},
         {},
         false,
         false,
         false},
        {"right press with two selected",
         {V::kCutoff, V::kResonance},
         false,
         eRight,
         eOnResonance,
         {V::kCutoff, V::kResonance},
         {},
         false,
         false,
         false},
        // A press on a zone bar also clears the selection (it starts the bar's drag; the band it
        // starts is never moved, so it shows nothing).
        {"press on a zone bar", {V::kCutoff}, false, ePress, eOnBar, {}, {}, false, true, false},
        {"click on a zone bar", {V::kCutoff}, false, eClick, eOnBar, {}, {}, false, false, false},
        // The LED takes its presses: nothing is selected, no band starts.
        {"press on the LED",
         {V::kCutoff},
         false,
         ePress,
         eOnLED,
         {V::kCutoff},
         {},
         false,
         false,
         false},
        {"Command-press on the LED",
         {V::kCutoff},
         false,
         eCommandPress,
         eOnLED,
         {V::kCutoff},
         {},
         false,
         false,
         false},
        {"press on the LED with the settings shown",
         {V::kCutoff},
         true,
         ePress,
         eOnLED,
         {V::kCutoff},
         {},
         true,
         false,
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        panel.m_template.SetZonesEnabled(true);
        panel.m_template.GetKeyboardZone(0)->AssignNotes(24, 47);
        panel.Show(panel.m_template);
        panel.Select(c.before);
        panel.m_host.m_settingsPanelShown = c.settingsShown;
        panel.m_link.Clear();
        CGestureDriver& driver = panel.Driver();
        CTestPanelView& view = panel.View();
        wxPoint at;
        switch (c.place) {
            case eOnCutoff:
                at = view.At(V::kCutoff);
                break;
            case eOnResonance:
                at = view.At(V::kResonance);
                break;
            case eOnLocked:
                at = view.At(V::kLocked);
                break;
            case eOnEmpty:
                at = V::Empty();
                break;
            case eOnBar:
                at = OnBar();
                break;
            case eOnLED:
                at = V::OnLED();
                break;
        }
        switch (c.gesture) {
            case ePress:
                driver.Press(at);
                break;
            case eClick:
                driver.Click(at);
                break;
            case eBareRelease:
                driver.Release(at);
                break;
            case eCommandPress:
                driver.Press(at, true);
                break;
            case eCommandClick:
                driver.Click(at, true);
                break;
            case eDoubleClick:
                driver.DoubleClick(at);
                break;
            case eRight:
                driver.RightPress(at);
                break;
        }
        EXPECT_EQ(panel.Selected(), c.after);
        EXPECT_EQ(panel.m_link.SettingsOpened(), c.opened);
        EXPECT_EQ(panel.m_host.m_settingsPanelShown, c.settingsShownAfter);
        EXPECT_EQ(view.IsRubberBandActive(), c.band);
        EXPECT_EQ(view.GetDraggedControls() != nullptr, c.armed);
        // No gesture of the table edits the template.
        EXPECT_FALSE(panel.m_template.CanUndo());
        if (c.place == eOnBar && c.gesture == ePress) {
            EXPECT_TRUE(view.GetKeyboard()->IsDragging());
        }
    }
}

TEST_F(PanelGestures, ADoubleClickAsGTKDeliversItOpensTheSettingsAndItsLastReleaseDoesNothing) {
    Driver().Press(At(V::kResonance));
    Driver().Release(At(V::kResonance));
    EXPECT_TRUE(m_panel.m_link.SettingsOpened().empty());
    EXPECT_TRUE(View().OnMouseButton(At(V::kResonance), false, true, true, true, false));
    EXPECT_EQ(m_panel.m_link.SettingsOpened(), std::vector<int>{V::kResonance});
    const std::vector<std::string> calls = m_panel.m_link.m_calls;
    const int sizes = static_cast<int>(Host().m_clientSizesSet.size());
    // The up after the double click is a second release in a row.
    Driver().Release(At(V::kResonance));
    EXPECT_EQ(m_panel.m_link.m_calls, calls);
    EXPECT_EQ(static_cast<int>(Host().m_clientSizesSet.size()), sizes);
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kResonance});
    EXPECT_FALSE(Template().CanUndo());
    // So is the idle pass's release outside the window once the frame has sent its own.
    Driver().ReleaseOutside(wxPoint(600, 500));
    EXPECT_EQ(m_panel.m_link.m_calls, calls);
}

TEST_F(PanelGestures, ADoubleClickOnAZoneBarOpensTheZoneDialog) {
    View().GetKeyboard()->SetZoneDialogFactory([](wxWindow* parent, CEditorTemplate&, int index) {
        return std::make_unique<wxDialog>(parent, wxID_ANY, wxString::Format("Zone %d", index + 1));
    });
    Driver().DoubleClick(OnBar());
    ASSERT_EQ(Host().m_modalRuns.size(), 1u);
    EXPECT_EQ(Host().m_modalRuns[0].title, "Zone 1");
    EXPECT_FALSE(Template().CanUndo());
    // The Template menu's zone items open the same dialog.
    View().EditKeyboardZone(2);
    ASSERT_EQ(Host().m_modalRuns.size(), 2u);
    EXPECT_EQ(Host().m_modalRuns[1].title, "Zone 3");
}

TEST_F(PanelGestures, HoveringShowsTheNameAndTheTooltipOnce) {
    Template().GetControlState(V::kResonance)->SetMIDIControlMSBNum(71);
    EXPECT_TRUE(Driver().Move(At(V::kResonance)));
    EXPECT_EQ(View().GetHoveredID(), V::kResonance);
    EXPECT_EQ(Host().StatusText(),
              Template().GetControlState(V::kResonance)->GetDisplayName().ToStdString());
    EXPECT_EQ(SelectionIDs(View().GetHoverTarget()), std::vector<int>{V::kResonance});
    const auto toolTips = Host().m_toolTipCalls;
    ASSERT_FALSE(toolTips.empty());
    EXPECT_EQ(toolTips.back().rfind("set: ", 0), 0u);
    // Moving within the same control changes nothing.
    EXPECT_FALSE(Driver().Move(At(V::kResonance) + wxPoint(3, 2)));
    EXPECT_EQ(Host().m_toolTipCalls, toolTips);
    // Off it: a redraw, nothing hovered.
    EXPECT_TRUE(Driver().Move(V::Empty()));
    EXPECT_EQ(View().GetHoveredID(), -1);
    EXPECT_TRUE(View().GetHoverTarget().IsEmpty());
    EXPECT_FALSE(Driver().Move(V::Empty() + wxPoint(1, 0)));
}

TEST_F(PanelGestures, TooltipsBetweenControlsOnlyOverTheFloatingSettingsPanel) {
    // The settings panel floats at (500, 50) on the screen; the client area starts at
    // (100, 50), so the panel is at (400, 0) in client coordinates.
    Host().m_settingsPanelShown = true;
    Host().m_settingsPanelRect = wxRect(500, 50, 200, 300);
    Host().m_clientOrigin = wxPoint(100, 50);
    struct Case {
        const char* name;
        wxPoint point;
        bool enabled;
    };
    const Case kCases[] = {
        {"inside the panel's client rectangle", {420, 20}, true},
        {"inside its screen rectangle's numbers only", {510, 320}, false},
        {"beside it", {390, 20}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Host().m_toolTipSwitches.clear();
        Driver().Move(c.point);
        ASSERT_EQ(Host().m_toolTipSwitches.size(), 1u);
        EXPECT_EQ(Host().m_toolTipSwitches[0], c.enabled);
    }
    Host().m_settingsPanelShown = false;
    Host().m_toolTipSwitches.clear();
    Driver().Move({420, 20});
    EXPECT_EQ(Host().m_toolTipSwitches, std::vector<bool>{false});
}

// ---- Drag and drop ----

enum eDropMode { ePlain, eCommandHeld, eLockedSource };

TEST(PanelGestureTable, DropsMoveSwapOrPasteAndOneUndoRestoresEveryControl) {
    struct Case {
        const char* name;
        int target;
        eDropMode mode;
        const char* command;  // "" for none
    };
    const Case kCases[] = {
        {"onto a disabled control", V::kUnused, ePlain, "Move control"},
        {"onto a disabled control, Command held", V::kUnused, eCommandHeld, "Paste Control"},
        {"a locked control onto a disabled one", V::kUnused, eLockedSource, "Paste Control"},
        {"onto a used control", V::kResonance, ePlain, "Swap controls"},
        {"onto a used control, Command held", V::kResonance, eCommandHeld, "Paste Control"},
        // A used target must be able to give its own back, which a locked control refuses.
        {"a locked control onto a used one", V::kResonance, eLockedSource, ""},
        {"onto a pane's control", V::kPage1A, ePlain, "Swap controls"},
        {"onto a control that cannot take it", V::kPlay, ePlain, ""},
        {"onto a control that cannot take it, Command held", V::kPlay, eCommandHeld, ""},
        {"a locked control onto one that cannot take it", V::kPlay, eLockedSource, ""},
        {"onto the locked control", V::kLocked, ePlain, ""},
        {"onto itself", -1, ePlain, ""},
        {"onto itself, Command held", -1, eCommandHeld, ""},
        {"the locked control onto itself", -1, eLockedSource, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        CHarmakTemplate& t = panel.m_template;
        const int source = c.mode == eLockedSource ? V::kLocked : V::kCutoff;
        const int target = c.target < 0 ? source : c.target;
        t.GetControlState(source)->SetMIDIControlMSBNum(20);
        if (c.target >= 0) t.GetControlState(target)->SetMIDIControlMSBNum(30);
        const CBaseControlState sourceBefore = *t.GetControlState(source);
        const CBaseControlState targetBefore = *t.GetControlState(target);
        // Something else is on the clipboard.
        {
            CSelection other;
            CPlacedControl envelope(V::kEnvelope, t.GetControlState(V::kEnvelope));
            other.Add(&envelope);
            CopyToClipboard(other);
        }
        CTestPanelView& view = panel.View();
        CGestureDriver& driver = panel.Driver();
        const bool command = c.mode == eCommandHeld;
        const bool valid = *c.command != '\0' || c.target < 0;

        // A Command-press arms a drag only on the one selected control.
        panel.Select({source});
        driver.Press(view.At(source), command);
        ASSERT_NE(view.GetDraggedControls(), nullptr);
        driver.Move(view.At(source) + wxPoint(2, 2));
        EXPECT_FALSE(view.IsDragStarted());
        driver.Move(view.At(target));
        if (c.target >= 0) {
            EXPECT_TRUE(view.IsDragStarted());
            // No-entry exactly over an invalid target, which is neither framed nor dropped on.
            EXPECT_EQ(panel.m_host.Cursor(), valid ? ePanelCursorArrow : ePanelCursorNoEntry);
            EXPECT_EQ(SelectionIDs(view.GetHoverTarget()),
                      valid ? std::vector<int>{target} : std::vector<int>{});
            // Dragging hides the settings panel.
            panel.m_host.m_settingsPanelShown = true;
            driver.Move(view.At(target) + wxPoint(1, 1));
            EXPECT_FALSE(panel.m_host.m_settingsPanelShown);
        }
        driver.Release(view.At(target), command);

        EXPECT_EQ(panel.m_host.Cursor(), ePanelCursorArrow);
        EXPECT_EQ(view.GetDraggedControls(), nullptr);
        EXPECT_EQ(t.CanUndo(), *c.command != '\0');
        if (t.CanUndo()) {
            EXPECT_EQ(t.GetUndoDescription().ToStdString(), c.command);
        }
        // The selection is the target afterwards (the source after a refused drop).
        EXPECT_EQ(panel.Selected(), std::vector<int>{valid ? target : source});
        // Only a copying drop replaces the clipboard.
        const bool copying = *c.command != '\0' && (command || c.mode == eLockedSource);
        EXPECT_EQ(SelectionIDs(g_ClipboardControls),
                  std::vector<int>{copying ? source : static_cast<int>(V::kEnvelope)});
        if (!t.CanUndo()) {
            EXPECT_TRUE(*t.GetControlState(source) == sourceBefore);
            continue;
        }
        EXPECT_TRUE(*t.GetControlState(target) == sourceBefore);
        t.Undo();
        EXPECT_FALSE(t.CanUndo());
        EXPECT_TRUE(*t.GetControlState(source) == sourceBefore);
        EXPECT_TRUE(*t.GetControlState(target) == targetBefore);
    }
    ClearClipboard();
}

TEST_F(PanelGestures, ACommandPressOnTheOnlySelectedControlThenACommandReleaseElsewherePastes) {
    m_panel.Select({V::kCutoff});
    Driver().Press(At(V::kCutoff), true);
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kCutoff});
    Driver().Move(At(V::kResonance));
    Driver().Release(At(V::kResonance), true);
    EXPECT_EQ(Template().GetUndoDescription(), "Paste Control");
    EXPECT_EQ(SelectionIDs(g_ClipboardControls), std::vector<int>{V::kCutoff});
    ClearClipboard();
}

TEST_F(PanelGestures, ADragEndsAtAReleaseOutsideTheWindow) {
    Driver().Press(At(V::kCutoff));
    Driver().Move(At(V::kResonance));
    // Out of the window over nothing: the release there ends the drag without a drop.
    Driver().ReleaseOutside(wxPoint(700, 500));
    EXPECT_EQ(View().GetDraggedControls(), nullptr);
    EXPECT_FALSE(Template().CanUndo());
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kCutoff});
    EXPECT_EQ(Host().Cursor(), ePanelCursorArrow);
}

// ---- The rubber band ----

TEST_F(PanelGestures, ARubberBandSelectsThePanelButtonsItMeets) {
    // From above the top row's left end to between Reso and the unused control.
    Driver().Press({10, 10});
    ASSERT_TRUE(View().IsRubberBandActive());
    Driver().Move({60, 45});
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kCutoff});
    Driver().Move({100, 45});
    EXPECT_EQ(m_panel.Selected(), (std::vector<int>{V::kCutoff, V::kResonance}));
    EXPECT_EQ(View().GetRubberBandRect(), wxRect(10, 10, 90, 35));
    // Back again: what it no longer meets leaves.
    Driver().Move({40, 30});
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kCutoff});
    Driver().Move({100, 45});
    Driver().Release({100, 45});
    EXPECT_FALSE(View().IsRubberBandActive());
    EXPECT_EQ(m_panel.Selected(), (std::vector<int>{V::kCutoff, V::kResonance}));
    // Moves after the release select nothing more.
    Driver().Move({200, 45});
    EXPECT_EQ(m_panel.Selected(), (std::vector<int>{V::kCutoff, V::kResonance}));
}

TEST_F(PanelGestures, ABandFromACommandPressTogglesAgainstTheSelectionAtThePress) {
    m_panel.Select({V::kResonance, V::kUnused});
    Driver().Press({10, 10}, true);
    Driver().Move({150, 45});
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kCutoff});
    Driver().Move({60, 45});
    EXPECT_EQ(m_panel.Selected(), (std::vector<int>{V::kCutoff, V::kResonance, V::kUnused}));
    Driver().Release({60, 45}, true);
    EXPECT_FALSE(View().IsRubberBandActive());
}

TEST_F(PanelGestures, ABandNeverChangesThePanesButtons) {
    m_panel.Select({V::kPage1A});
    // Over the pane's first page (its buttons at (25, 85) and (65, 85)) and nothing else, from
    // a Command-press that keeps the selection.
    Driver().Press({10, 75}, true);
    ASSERT_TRUE(View().IsRubberBandActive());
    Driver().Move({150, 125});
    Driver().Release({150, 125});
    EXPECT_EQ(m_panel.Selected(), std::vector<int>{V::kPage1A});
    m_panel.Select({});
    Driver().Press({10, 75});
    Driver().Move({150, 125});
    Driver().Release({150, 125});
    EXPECT_TRUE(m_panel.Selected().empty());
}

TEST_F(PanelGestures, AnEditionMayForbidTheBand) {
    class CNoBand : public CTestPanelView {
    public:
        bool SuppressRubberBand() override { return true; }
    };
    CNoBand view;
    view.SetTemplate(&Template());
    CGestureDriver driver(view);
    driver.Press(V::Empty());
    EXPECT_FALSE(view.IsRubberBandActive());
    driver.Release(V::Empty());
}

// ---- A template change in the middle of a gesture ----

enum eCut { eCutBySetTemplate, eCutByDetach };
enum eCutGesture { eControlDrag, eBarDrag, eBand };

TEST(PanelGestureCuts, ATemplateChangeEndsTheGestureAndTheReleaseChangesNeitherTemplate) {
    struct Case {
        const char* name;
        eCut cut;
        eCutGesture gesture;
    };
    const Case kCases[] = {
        {"SetTemplate during a control drag", eCutBySetTemplate, eControlDrag},
        {"SetTemplate during a zone bar drag", eCutBySetTemplate, eBarDrag},
        {"SetTemplate during a band", eCutBySetTemplate, eBand},
        {"DetachTemplate during a control drag", eCutByDetach, eControlDrag},
        {"DetachTemplate during a zone bar drag", eCutByDetach, eBarDrag},
        {"DetachTemplate during a band", eCutByDetach, eBand},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel({true, true, false});
        auto old = std::make_unique<CHarmakTemplate>();
        CTestPanelView::FillTemplate(*old);
        old->SetZonesEnabled(true);
        old->GetKeyboardZone(0)->AssignNotes(24, 47);
        CHarmakTemplate& next = panel.m_template;
        next.SetZonesEnabled(true);
        next.GetKeyboardZone(0)->AssignNotes(24, 47);
        panel.Show(*old);
        CTestPanelView& view = panel.View();
        CGestureDriver& driver = panel.Driver();

        wxPoint from;
        wxPoint to;
        switch (c.gesture) {
            case eControlDrag:
                from = view.At(V::kCutoff);
                to = view.At(V::kResonance);
                break;
            case eBarDrag:
                from = OnBar();
                to = OnBar() + wxPoint(60, 0);
                break;
            case eBand:
                from = {10, 10};
                to = {100, 45};
                break;
        }
        driver.Press(from);
        driver.Move(to);
        if (c.gesture == eBarDrag) {
            ASSERT_TRUE(view.GetKeyboard()->IsDragging());
        }
        if (c.cut == eCutBySetTemplate) {
            panel.Show(next);
        } else {
            view.DetachTemplate();
            panel.m_host.m_currentTemplate = nullptr;
        }
        EXPECT_EQ(view.GetDraggedControls(), nullptr);
        EXPECT_FALSE(view.GetKeyboard()->IsDragging());
        EXPECT_FALSE(view.IsRubberBandActive());
        EXPECT_TRUE(view.GetHoverTarget().IsEmpty());
        // The old template dies before the release comes.
        old.reset();
        driver.Move(to + wxPoint(1, 0));
        driver.Release(to);
        EXPECT_FALSE(next.CanUndo());
        EXPECT_EQ(next.GetKeyboardZone(0)->GetBottomNote(), 24);
        if (c.cut == eCutBySetTemplate) {
            EXPECT_TRUE(panel.Selected().empty());
            // The new template's panel works as before.
            driver.Click(view.At(V::kResonance));
            EXPECT_EQ(panel.Selected(), std::vector<int>{V::kResonance});
        } else {
            EXPECT_FALSE(view.IsReady());
            EXPECT_TRUE(view.GetButtons().empty());
            EXPECT_TRUE(view.GetPanes().empty());
            EXPECT_EQ(view.GetTemplate(), nullptr);
            EXPECT_EQ(view.GetKeyboard()->GetZone(0), nullptr);
            // Nothing the view does now reaches the dead template.
            CPixelCanvas canvas(CTestPanelPictures::kWidth, CTestPanelPictures::kHeight);
            view.Draw(canvas.DC());
            view.Animate(200);
            view.SelectNextControl(true);
            view.MoveSelection(eNavigateDown);
            view.SelectAll(true);
            view.EnableZones(false);
            EXPECT_TRUE(panel.Selected().empty());
        }
    }
}

TEST(PanelGestureCuts, AZonesButtonArmedOnTheOldTemplateDoesNotSwitchTheNewOne) {
    CTestPanel panel;
    CHarmakTemplate next;
    CTestPanelView::FillTemplate(next);
    const wxPoint zones(V::ZonesRect().x + 5, V::ZonesRect().y + 5);
    panel.Driver().Press(zones);
    panel.Show(next);
    panel.Driver().Release(zones);
    EXPECT_FALSE(next.CanUndo());
    EXPECT_FALSE(panel.m_template.CanUndo());
}

}  // namespace
