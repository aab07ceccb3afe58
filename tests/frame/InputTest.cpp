// The canvas's keys, mouse and wheel as the panel view receives them from the main window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "shell/frame/MainFrame.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// These tests send made-up key, mouse and wheel events to the canvas and compare what the
// recording view noted with a table. The fixture starts the editor, opens one template and empties
// the record before each test. The sending helpers return true when the event was passed on rather
// than used up, which is how a key can still reach the menus. The record, the selection and the
// settings panel all carry over from one event to the next, so the loops reset the ones that
// matter before each case.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // rely on a started editor.
        ASSERT_TRUE(m_editor.StartUp());
        m_editor.OpenTemplate("Lead");
        View().Clear();
    }
    CMainFrame& Frame() { return m_editor.Frame(); }
    CRecordingTestView& View() { return m_editor.View(); }
    wxWindow& Canvas() { return m_editor.Canvas(); }

    CEditorFixture m_editor;
};

// The names come in the order of the window's list, in which a newly opened template stands first.
std::vector<std::string> Names(CMainFrame& frame) {
    std::vector<std::string> names;
    for (CEditorTemplate* t : frame.GetTemplates()) names.push_back(t->GetName().ToStdString());
    return names;
}

}  // namespace

TEST_F(InputTest, KeysReachThePanelByTheirWxNames) {
    struct SCase {
        const char* name;
        int code;
        int modifiers;
        std::vector<std::string> calls;
        bool passedOn;
    };
    // The number after "move" is the direction: 0 up, 1 down, 2 left, 3 right. The numpad keys
    // have codes of their own in wxWidgets, so each has to be recognised besides its ordinary
    // twin.
    const SCase cases[] = {
        {"Tab", WXK_TAB, 0, {"tab"}, false},
        {"Shift+Tab", WXK_TAB, wxMOD_SHIFT, {"shift-tab"}, false},
        {"Return", WXK_RETURN, 0, {"edit"}, false},
        {"numpad Enter", WXK_NUMPAD_ENTER, 0, {"edit"}, false},
        {"Space", WXK_SPACE, 0, {"edit"}, false},
        {"Page Up", WXK_PAGEUP, 0, {"page up"}, false},
        {"numpad Page Up", WXK_NUMPAD_PAGEUP, 0, {"page up"}, false},
        {"Page Down", WXK_PAGEDOWN, 0, {"page down"}, false},
        {"numpad Page Down", WXK_NUMPAD_PAGEDOWN, 0, {"page down"}, false},
        {"Left", WXK_LEFT, 0, {"move 2"}, false},
        {"Up", WXK_UP, 0, {"move 0"}, false},
        {"Right", WXK_RIGHT, 0, {"move 3"}, false},
        {"Down", WXK_DOWN, 0, {"move 1"}, false},
        {"numpad Left", WXK_NUMPAD_LEFT, 0, {"move 2"}, false},
        {"numpad Down", WXK_NUMPAD_DOWN, 0, {"move 1"}, false},
        // wx 3.2's End and Home carry the numbers older versions gave Page Up and Down.
        {"End", WXK_END, 0, {}, true},
        {"Home", WXK_HOME, 0, {}, true},
        {"a letter goes on to the menus", 'A', wxMOD_CONTROL, {}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Return and Space open the settings of a single selected control, which then take
        // the keys: each case starts with the settings hidden and nothing selected.
        Frame().HideSettingsPanel();
        View().GetSelection().Clear();
        View().Clear();
        // Both results matter: a key the panel uses must not go on to the menus as well, and an
        // unused key must.
        EXPECT_EQ(SendKey(Canvas(), c.code, c.modifiers), c.passedOn);
        EXPECT_EQ(View().m_calls, c.calls);
    }
}

TEST_F(InputTest, KeysArePassedOnWhileTheSettingsShowAndIgnoredWithoutATemplate) {
    CPlacedControl control(CTestPanelView::kCutoff,
                           Frame().GetCurrentTemplate()->GetControlState(CTestPanelView::kCutoff));
    // With false the settings open at once, without waiting for an idle pass, so they can be
    // checked on the next line.
    control.ShowSettings(false);
    ASSERT_TRUE(Frame().IsSettingsPanelShown());
    View().Clear();
    for (int code : {WXK_TAB, WXK_LEFT, WXK_RETURN, WXK_PAGEUP}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(SendKey(Canvas(), code));
    }
    EXPECT_TRUE(View().m_calls.empty());

    // Closing the last template hides the settings too, so from here on the keys are refused for
    // want of a template and not because of the open panel.
    Frame().CloseCurrentTemplate();
    View().Clear();
    for (int code : {WXK_TAB, WXK_LEFT, WXK_RETURN}) EXPECT_TRUE(SendKey(Canvas(), code));
    EXPECT_TRUE(View().m_calls.empty());
    // With no template the panel takes no click either.
    SendMouse(Canvas(), wxEVT_LEFT_DOWN, wxPoint(30, 30));
    EXPECT_TRUE(View().m_buttons.empty());
}

TEST_F(InputTest, CtrlBackQuoteStepsThroughTheTemplatesAndReleasingCtrlBringsOneToTheFront) {
    m_editor.OpenTemplate("Second");
    m_editor.OpenTemplate("Third");
    ASSERT_EQ(Names(Frame()),
              (std::vector<std::string>{"Unknown - Third", "Unknown - Second", "Unknown - Lead"}));
    // The template opened first is at index 2, so two steps from index 0 reach it. The false
    // result says the key was used up.
    EXPECT_FALSE(SendKey(Canvas(), '`', wxMOD_CONTROL));
    EXPECT_FALSE(SendKey(Canvas(), '`', wxMOD_CONTROL));
    EXPECT_EQ(Frame().GetCurrentIndex(), 2);
    EXPECT_TRUE(Frame().IsCyclingTemplates());
    // Another key's release changes nothing.
    SendKeyUp(Canvas(), '`', wxMOD_CONTROL);
    EXPECT_EQ(Frame().GetCurrentIndex(), 2);
    // Only the release of Ctrl ends the stepping. The chosen template moves from index 2 to the
    // front, so the current index becomes 0 while the other two keep their order.
    SendKeyUp(Canvas(), WXK_CONTROL);
    EXPECT_FALSE(Frame().IsCyclingTemplates());
    EXPECT_EQ(Frame().GetCurrentIndex(), 0);
    EXPECT_EQ(Names(Frame()),
              (std::vector<std::string>{"Unknown - Lead", "Unknown - Third", "Unknown - Second"}));
    // The view has to follow the move as well, or it would go on drawing and editing another
    // template than the current one.
    EXPECT_EQ(View().GetTemplate(), Frame().GetTemplates().front());
}

TEST_F(InputTest, CtrlBackQuoteWithOneTemplateDoesNothing) {
    CEditorTemplate* only = Frame().GetCurrentTemplate();
    SendKey(Canvas(), '`', wxMOD_CONTROL);
    // The release is sent too, because that is the moment at which a template would be moved to
    // the front.
    SendKeyUp(Canvas(), WXK_CONTROL);
    EXPECT_EQ(Frame().GetCurrentTemplate(), only);
    EXPECT_FALSE(Frame().IsCyclingTemplates());
    // Shift with it is another key.
    m_editor.OpenTemplate("Second");
    // With two templates open there is something to step to, so an index that stays 0 shows that
    // the added Shift is what stops it.
    SendKey(Canvas(), '`', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Frame().GetCurrentIndex(), 0);
}

TEST_F(InputTest, MouseButtonsReachThePanelAsTheTableGivesThem) {
    using SButton = CRecordingTestView::SButton;
    const wxPoint at = View().At(CTestPanelView::kCutoff);
    struct SCase {
        const char* name;
        wxEventType type;
        int modifiers;
        SButton expected;
    };
    // After the position, the first flag follows Ctrl, the second marks a double click, the fourth
    // is set for a release and for a double click, and the fifth marks the right button. The third
    // is true in every row.
    const SCase cases[] = {
        {"down", wxEVT_LEFT_DOWN, 0, {at, false, false, true, false, false}},
        {"Ctrl down", wxEVT_LEFT_DOWN, wxMOD_CONTROL, {at, true, false, true, false, false}},
        {"up", wxEVT_LEFT_UP, 0, {at, false, false, true, true, false}},
        {"Ctrl up", wxEVT_LEFT_UP, wxMOD_CONTROL, {at, true, false, true, true, false}},
        {"double click", wxEVT_LEFT_DCLICK, 0, {at, false, true, true, true, false}},
        {"right click", wxEVT_RIGHT_DOWN, 0, {at, false, false, true, false, true}},
        {"Ctrl right click", wxEVT_RIGHT_DOWN, wxMOD_CONTROL, {at, true, false, true, false, true}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        View().Clear();
        // A right click is not handed to the panel while several controls are selected, so a
        // selection left by an earlier row would change the result.
        View().GetSelection().Clear();
        SendMouse(Canvas(), c.type, at, c.modifiers);
        ASSERT_EQ(View().m_buttons.size(), 1u);
        EXPECT_TRUE(View().m_buttons[0] == c.expected);
    }
}

TEST_F(InputTest, ARightClickWithTwoSelectedKeepsThemAndGoesOnToTheContextMenu) {
    View().SelectControl(CTestPanelView::kCutoff, true);
    View().SelectControl(CTestPanelView::kResonance, true);
    // This empties the record of calls only; the two controls stay selected, as the check after
    // the click shows.
    View().Clear();
    EXPECT_TRUE(SendMouse(Canvas(), wxEVT_RIGHT_DOWN, View().At(CTestPanelView::kLocked)));
    EXPECT_TRUE(View().m_buttons.empty());
    EXPECT_EQ(SelectionIDs(View().GetSelection()),
              (std::vector<int>{CTestPanelView::kCutoff, CTestPanelView::kResonance}));
    // With one selected the click selects what it hits first, and still goes on.
    View().GetSelection().Clear();
    EXPECT_TRUE(SendMouse(Canvas(), wxEVT_RIGHT_DOWN, View().At(CTestPanelView::kLocked)));
    // The view gets the click and the event is passed on as well, so the context menu opens for
    // the control just selected.
    EXPECT_EQ(View().m_buttons.size(), 1u);
    EXPECT_EQ(SelectionIDs(View().GetSelection()), std::vector<int>{CTestPanelView::kLocked});
    // The keyboard's context-menu key comes at (-1, -1): nothing is clicked.
    View().Clear();
    SendMouse(Canvas(), wxEVT_RIGHT_DOWN, wxPoint(-1, -1));
    EXPECT_TRUE(View().m_buttons.empty());
}

TEST_F(InputTest, TheWheelGivesWholeSteps) {
    struct SCase {
        int rotation, delta;
        const char* call;
    };
    // The step count is rotation divided by delta, cut off towards zero: 360 / 120 gives 3, 60 /
    // 120 gives 0, and -30 / 120 gives 0 where rounding down would give -1. A count of 0 still
    // reaches the view.
    const SCase cases[] = {
        {120, 120, "wheel 1"}, {-120, 120, "wheel -1"}, {360, 120, "wheel 3"},
        {60, 120, "wheel 0"},  {-30, 120, "wheel 0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.call);
        View().Clear();
        SendWheel(Canvas(), wxPoint(10, 10), c.rotation, c.delta);
        EXPECT_EQ(View().m_calls, std::vector<std::string>{c.call});
    }
}
