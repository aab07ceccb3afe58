// Real keys in the fields of the shown settings panel (the action simulator under Xvfb): what
// GTK really delivers becomes exactly the commands the user meant. These tests run alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsPanelFixture.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/autocomplete/AutoCompleteMenu.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "panel/pages/ValuePages.h"
#include "shell/Preferences.h"
#include "templates/names/AutoCompleteWords.h"
#include "templates/names/StringAbbreviator.h"

// Sends simulated keystrokes to the fields of a visible panel and compares three results: the text
// in the field, the value stored in the control's state and the list of undo steps. A test first
// shows a control, which binds the pages, then focuses one of their fields and types. Where a
// result depends on deferred work, the event loop runs for a few milliseconds before the checks.
// Template, panel and fake frame come fresh from the base fixture for each test, so the step list
// starts empty.
class SettingsPanelRealInput : public CSettingsPanelTest {
protected:
    void SetUp() override {
        CSettingsPanelTest::SetUp();
        // The base fixture leaves the frame hidden, which is enough for sent events but not for
        // real keys, which need a window on the screen.
        m_main->Show();
    }
    // Shows the control's pages on the screen and gives the field the keyboard.
    void Focus(wxWindow* field) {
        // The panel becomes visible through ShowControl, so that call has to come before this one.
        ASSERT_TRUE(WaitFor([this] { return m_panel->IsShownOnScreen(); }));
        ProcessEvents(50);
        ASSERT_TRUE(FocusForInput(field));
    }
};

TEST_F(SettingsPanelRealInput, SelectAllAndTypeTwelveIntoHighValue) {
    ShowControl(kPot, eTypeCC);
    auto* high = Find<wxSpinCtrl>(ShownPage<CPotDialog>(), "High_Value");
    Focus(high);
    SelectAllText();
    TypeText("12");
    ProcessEvents(60);
    EXPECT_EQ(high->GetTextValue(), "12");
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 12);
    // Each digit commits by itself: the first replaces the selected 127 with 1, the second makes
    // it 12. Two undos therefore go back through 1 to 127.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Set High Value", "Set High Value"}));
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 1);
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 127);
    EXPECT_EQ(high->GetTextValue(), "127");
}

TEST_F(SettingsPanelRealInput, OneUpKeyInCCNumberIsOneCommand) {
    // Written straight into the state, so it adds no undo step, and before the page is shown, so
    // the field starts at 20.
    StateOf(kPot).SetMIDIControlLSBNum(20);
    ShowControl(kPot, eTypeCC);
    auto* cc = Find<wxSpinCtrl>(ShownPage<CCCDialog>(), "CC_Number");
    Focus(cc);
    PressKey(WXK_UP);
    ProcessEvents(60);
    EXPECT_EQ(StateOf(kPot).GetMIDIControlLSBNum(), 21);
    EXPECT_EQ(cc->GetTextValue(), "21");
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set Control LSB"});
}

TEST_F(SettingsPanelRealInput, CompletingANameIsOneCommandWithTheCompletedText) {
    // The fixture puts the words and the preference back.
    CStringAbbreviator abbreviator;
    abbreviator.AddDefaultAbbreviations();
    g_AutoCompleteWords.clear();
    // The first empty word marks the end of the list.
    for (int i = 0; !abbreviator.GetWord(i).empty(); ++i)
        g_AutoCompleteWords.push_back(abbreviator.GetWord(i));
    g_ShouldUseAutoComplete = 1;

    ShowControl(kPot, eTypeCC);
    auto* page = ShownPage<CGenericDialog>();
    auto* name = Find<wxTextCtrl>(page, "Name");
    Focus(name);
    TypeText("Fi");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Set Control Name", "Set Control Name"}));
    ASSERT_TRUE(page->GetAutoCompleteMenu()->IsShown());
    // The menu may reach beyond the panel's edge, so the picture covers both rectangles.
    const wxRect shot =
        m_panel->GetScreenRect().Union(page->GetAutoCompleteMenu()->GetScreenRect());
    EXPECT_NE(SaveScreenArtefact("settings-panel", "name-completion", shot, 1), "");
    PressKey(WXK_DOWN);
    PressKey(WXK_RETURN);
    ProcessEvents(60);
    EXPECT_EQ(name->GetValue(), "Filter ");
    EXPECT_EQ(StateOf(kPot).GetName(), "Filter ");
    // The steps leave "F", "Fi" and "Filter ": the completion adds one command, not one per
    // inserted letter, so a single undo returns to "Fi".
    EXPECT_EQ(Steps().size(), 3u);
    EXPECT_EQ(Template().GetUndoDescription(), "Set Control Name");
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetName(), "Fi");
    EXPECT_EQ(name->GetValue(), "Fi");
}

TEST_F(SettingsPanelRealInput, TabCrossesFromPageToPage) {
    ShowControl(kPot, eTypeCC);
    auto* channel = Find<wxSpinCtrl>(ShownPage<CMIDIChannelDialog>(), "Midi_Channel");
    auto* cc = Find<wxSpinCtrl>(ShownPage<CCCDialog>(), "CC_Number");
    Focus(channel);
    PressKey(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), cc);
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), channel);
    // No key typed into a field reached the template.
    EXPECT_TRUE(Steps().empty());
}

TEST_F(SettingsPanelRealInput, TypingAfterAnUndoGoesOnAtTheEndOfTheRewrittenField) {
    struct SCase {
        const char* name;
        eMIDIControlType type;
        // A function, because the field is looked up only after ShowControl has put its page in
        // the panel.
        std::function<wxWindow*()> field;
        const char* typed;
        const char* after;
        std::function<std::string()> stored;
        std::string expected;
    };
    // The undo leaves "X" or "7", and the next key must land behind it. With the caret at the
    // start, the results would be "wX" and 57 instead of "Xw" and 75.
    const SCase cases[] = {
        {"the name", eTypeCC, [&] { return Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name"); },
         "Xq", "w", [&] { return StateOf(kPot).GetName().ToStdString(); }, "Xw"},
        {"the CC number", eTypeCC,
         [&] { return Find<wxSpinCtrl>(ShownPage<CCCDialog>(), "CC_Number"); }, "74", "5",
         [&] { return std::to_string(StateOf(kPot).GetMIDIControlLSBNum()); }, "75"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowControl(kPot, c.type);
        wxWindow* field = c.field();
        ASSERT_NE(field, nullptr);
        Focus(field);
        // The typed text has to replace what the field shows, or the old content would end up in
        // the expected value.
        SelectAllText();
        TypeText(c.typed);
        ProcessEvents(60);
        // The last key undone: the page rewrites the field from the model.
        Template().Undo();
        ProcessEvents(60);
        TypeText(c.after);
        ProcessEvents(60);
        EXPECT_EQ(c.stored(), c.expected);
    }
}
