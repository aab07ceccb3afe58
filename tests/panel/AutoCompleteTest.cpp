// Completion of control names: the candidates and the completed text, and the pop-up under a
// real name field.

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "BeepCounter.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/autocomplete/AutoCompleteMenu.h"
#include "panel/autocomplete/Completion.h"
#include "panel/fields/NameValidator.h"
#include "shell/Preferences.h"
#include "templates/names/AutoCompleteWords.h"
#include "templates/names/StringAbbreviator.h"

namespace {

// The words start-up remembers: every word of the abbreviation dictionary, in its order.
std::vector<wxString> DictionaryWords() {
    CStringAbbreviator abbreviator;
    abbreviator.AddDefaultAbbreviations();
    std::vector<wxString> words;
    for (int i = 0; !abbreviator.GetWord(i).empty(); ++i) words.push_back(abbreviator.GetWord(i));
    return words;
}

std::vector<wxString> NumberedWords(int count) {
    std::vector<wxString> words;
    for (int i = 0; i < count; ++i) words.push_back(wxString::Format("Word%02d", i));
    return words;
}

}  // namespace

TEST(Completion, CandidatesCompleteTheLastWordMostRecentFirst) {
    const std::vector<wxString> dictionary = DictionaryWords();
    const std::vector<wxString> recent = {"final", "filter", "Filthy"};  // Filthy used last
    struct Case {
        const char* name;
        const std::vector<wxString>& words;
        const char* field;
        int maxLength;
        std::vector<wxString> expected;
    };
    const Case kCases[] = {
        {"Fi in an empty field offers Filter", dictionary, "Fi", -1, {"Filter"}},
        {"the typed letters keep their case", dictionary, "FI", -1, {"FIlter"}},
        {"the word after the last blank", dictionary, "Osc Fi", 16, {"Filter"}},
        {"a field ending in a blank has no word", dictionary, "Filter ", -1, {}},
        {"an empty field has no word", dictionary, "", -1, {}},
        {"a complete word is not offered", dictionary, "filter", -1, {}},
        {"nothing starts so", dictionary, "Qz", -1, {}},
        {"most recent first", recent, "fi", -1, {"filthy", "filter", "final"}},
        {"a completion too long for the field is dropped", dictionary, "Oscillator Fi", 16, {}},
        {"the same without a limit", dictionary, "Oscillator Fi", -1, {"Filter"}},
        {"exactly the limit is kept", dictionary, "Oscillat Fi", 15, {"Filter"}},
        {"one above the limit is dropped", dictionary, "Oscillat Fi", 14, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCompletionCandidates(c.words, c.field, c.maxLength), c.expected);
    }
    // Every remembered word is offered, the oldest too; the pop-up lists the first 20.
    const std::vector<wxString> many = FindCompletionCandidates(NumberedWords(25), "Wo", -1);
    ASSERT_EQ(many.size(), 25u);
    EXPECT_EQ(many.front(), "Word24");
    EXPECT_EQ(many.back(), "Word00");
}

TEST(Completion, CompletedFieldText) {
    struct Case {
        const char* field;
        const char* candidate;
        int maxLength;
        const char* expected;
    };
    const Case kCases[] = {
        {"Fi", "Filter", -1, "Filter "},
        {"Osc Fi", "Filter", -1, "Osc Filter "},
        {"Osc  Fi", "Filter", -1, "Osc  Filter "},
        {" Fi", "Filter", -1, "Filter "},  // nothing before the blank: no blank either
        {"Osc Fi", "Filter", 16, "Osc Filter "},
        {"Oscilla Fi", "Filter", 16, "Oscilla Filter "},   // 14 < 15: room for a blank
        {"Oscillat Fi", "Filter", 16, "Oscillat Filter"},  // 15 is not < 15
        {"Fi", "Filter", 0, "Filter"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.field + std::string(" / ") + std::to_string(c.maxLength));
        EXPECT_EQ(CompletedFieldText(c.field, c.candidate, c.maxLength), c.expected);
    }
}

namespace {

// A name field with its validator and pop-up on a shown frame, the dictionary words remembered,
// completion switched on.
class AutoCompleteFieldRealInput : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedWords = g_AutoCompleteWords;
        m_savedPreference = g_ShouldUseAutoComplete;
        g_AutoCompleteWords = DictionaryWords();
        g_ShouldUseAutoComplete = 1;
        m_field = new wxTextCtrl(m_frame.Panel(), wxID_ANY, "", wxPoint(20, 20), wxSize(180, -1));
        m_field->SetValidator(CNameValidator(16));
        m_other = new wxTextCtrl(m_frame.Panel(), wxID_ANY, "", wxPoint(20, 200), wxSize(180, -1));
        m_menu = new CAutoCompleteMenu(m_frame.Panel(), m_field, 16, &PreferenceAutoCompleteGate());
        ASSERT_TRUE(FocusForInput(m_field));
    }
    void TearDown() override {
        g_AutoCompleteWords = m_savedWords;
        g_ShouldUseAutoComplete = m_savedPreference;
    }
    std::vector<wxString> Listed() const {
        std::vector<wxString> items;
        for (long i = 0; i < m_menu->GetList()->GetItemCount(); ++i)
            items.push_back(m_menu->GetList()->GetItem(i));
        return items;
    }

    CShownTestFrame m_frame{wxSize(400, 320)};
    wxTextCtrl* m_field = nullptr;
    wxTextCtrl* m_other = nullptr;
    CAutoCompleteMenu* m_menu = nullptr;
    CBeepCounter m_beeps;
    std::vector<wxString> m_savedWords;
    int m_savedPreference = 1;
};

}  // namespace

TEST_F(AutoCompleteFieldRealInput, FiDownReturnGivesFilter) {
    TypeText("Fi");
    ASSERT_TRUE(m_menu->IsShown());
    EXPECT_EQ(Listed(), std::vector<wxString>{"Filter"});
    // The pop-up never takes the focus: the keys stay with the field.
    EXPECT_EQ(wxWindow::FindFocus(), m_field);
    PressKey(WXK_DOWN);
    EXPECT_EQ(m_menu->GetList()->GetSelectedItem(), 0);
    EXPECT_EQ(m_field->GetValue(), "Fi");
    const wxRect shot = m_field->GetScreenRect().Union(m_menu->GetScreenRect()).Inflate(12);
    EXPECT_NE(SaveScreenArtefact("panel", "autocomplete-popup", shot, 3), "");
    PressKey(WXK_RETURN);
    EXPECT_EQ(m_field->GetValue(), "Filter ");
    EXPECT_EQ(m_field->GetInsertionPoint(), 7);
    EXPECT_FALSE(m_menu->IsShown());
    EXPECT_EQ(m_beeps.Count(), 0);
    // The next word goes on after the blank.
    TypeText("Cu");
    EXPECT_TRUE(m_menu->IsShown());
    EXPECT_EQ(Listed(), std::vector<wxString>{"Cutoff"});
    PressKey(WXK_RETURN);  // nothing selected: the first item
    EXPECT_EQ(m_field->GetValue(), "Filter Cutoff ");
}

TEST_F(AutoCompleteFieldRealInput, ThePopUpSitsUnderTheFieldWithOneColumnAndNoHeader) {
    TypeText("De");
    ASSERT_TRUE(m_menu->IsShown());
    EXPECT_EQ(Listed(), (std::vector<wxString>{"Detune", "Destination", "Delete", "Decay"}));
    const wxRect field = m_field->GetScreenRect();
    const wxRect popup = m_menu->GetScreenRect();
    // At the field's bottom left, as wide as the field: a GTK entry is 27 pixels tall, so a
    // pop-up 20 pixels below its top would cover the text.
    EXPECT_EQ(popup.GetLeft(), field.GetLeft());
    EXPECT_EQ(popup.GetTop(), field.GetBottom() + 1);
    EXPECT_EQ(popup.width, field.width);
    CAutoCompleteListCtrl* list = m_menu->GetList();
    EXPECT_EQ(list->GetField(), m_field);
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(list->GetColumnCount(), 1);
    // Four rows fit without scrolling, and with no scroll bar the column takes the whole width.
    EXPECT_TRUE(list->AllRowsFit());
    wxRect last;
    ASSERT_TRUE(list->GetItemRect(3, last));
    EXPECT_LE(last.GetBottom(), list->GetClientSize().y);
    EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x);
    // With more rows than fit, the column leaves room for the scroll bar.
    g_AutoCompleteWords = NumberedWords(12);
    TypeText(" Wo");
    ASSERT_TRUE(m_menu->IsShown());
    EXPECT_EQ(list->GetItemCount(), 12);
    EXPECT_FALSE(list->AllRowsFit());
    EXPECT_EQ(list->GetColumnWidth(0), std::max(1, list->GetSize().x - 22));
    EXPECT_EQ(CAutoCompleteListCtrl::ColumnWidthFor(10), 1);
}

TEST_F(AutoCompleteFieldRealInput, KeysMoveInTheListAndTypingStaysInTheField) {
    TypeText("De");
    ASSERT_TRUE(m_menu->IsShown());
    CAutoCompleteListCtrl* list = m_menu->GetList();
    PressKey(WXK_UP);  // from nothing selected, Up takes the last
    EXPECT_EQ(list->GetSelectedItem(), 3);
    PressKey(WXK_DOWN);  // and stays at the bottom
    EXPECT_EQ(list->GetSelectedItem(), 3);
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_UP);  // and at the top
    EXPECT_EQ(list->GetSelectedItem(), 0);
    EXPECT_EQ(m_field->GetValue(), "De");
    // Typing narrows the list.
    TypeText("s");
    EXPECT_EQ(Listed(), std::vector<wxString>{"Destination"});
    // Escape hides it and changes nothing.
    PressKey(WXK_ESCAPE);
    EXPECT_FALSE(m_menu->IsShown());
    EXPECT_EQ(m_field->GetValue(), "Des");
    // Backspace edits the field, which offers again.
    PressKey(WXK_BACK);
    EXPECT_TRUE(m_menu->IsShown());
    EXPECT_EQ(m_field->GetValue(), "De");
    // Tab hides it.
    PressKey(WXK_TAB);
    EXPECT_FALSE(m_menu->IsShown());
}

TEST_F(AutoCompleteFieldRealInput, ADoubleClickOnAnItemChoosesIt) {
    TypeText("De");
    ASSERT_TRUE(m_menu->IsShown());
    CAutoCompleteListCtrl* list = m_menu->GetList();
    // A single click selects.
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(1, row));
    ClickAt(list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
    EXPECT_EQ(list->GetSelectedItem(), 1);
    EXPECT_TRUE(m_menu->IsShown());
    ASSERT_TRUE(list->GetItemRect(3, row));
    DoubleClickAt(list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return !m_menu->IsShown(); }));
    EXPECT_EQ(m_field->GetValue(), "Decay ");
    // The field kept the focus: typing goes on there and offers again.
    EXPECT_EQ(wxWindow::FindFocus(), m_field);
    TypeText("Fi");
    EXPECT_EQ(m_field->GetValue(), "Decay Fi");
    EXPECT_TRUE(m_menu->IsShown());
    // "Decay Destination" would pass the 16 characters: not offered.
    PressKey(WXK_BACK);
    PressKey(WXK_BACK);
    TypeText("De");
    EXPECT_EQ(Listed(), (std::vector<wxString>{"Detune", "Delete", "Decay"}));
}

TEST_F(AutoCompleteFieldRealInput, ThePopUpHidesWhenTheFieldLosesTheFocus) {
    TypeText("Fi");
    ASSERT_TRUE(m_menu->IsShown());
    ClickAt(m_other->GetScreenRect().GetTopLeft() + wxPoint(10, 10));
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_other; }));
    EXPECT_FALSE(m_menu->IsShown());
    // A text written into the field while it has no focus offers nothing.
    m_field->SetValue("Filter Cu");
    ProcessEvents(30);
    EXPECT_FALSE(m_menu->IsShown());
}

TEST_F(AutoCompleteFieldRealInput, TwentyOfTwentyFiveAreListed) {
    g_AutoCompleteWords = NumberedWords(25);
    TypeText("Wo");
    ASSERT_TRUE(m_menu->IsShown());
    EXPECT_EQ(m_menu->GetCandidates().size(), 25u);
    const std::vector<wxString> listed = Listed();
    ASSERT_EQ(listed.size(), kMaxCompletionItems);
    EXPECT_EQ(listed.front(), "Word24");
    EXPECT_EQ(listed.back(), "Word05");
    // The list scrolls: the last listed item can be reached from the field.
    for (size_t i = 0; i < kMaxCompletionItems; ++i) PressKey(WXK_DOWN, 0, 10);
    EXPECT_EQ(m_menu->GetList()->GetSelectedItem(), 19);
    const wxRect shot = m_field->GetScreenRect().Union(m_menu->GetScreenRect()).Inflate(12);
    EXPECT_NE(SaveScreenArtefact("panel", "autocomplete-popup-scrolled", shot, 3), "");
    PressKey(WXK_RETURN);
    EXPECT_EQ(m_field->GetValue(), "Word05 ");
}

TEST_F(AutoCompleteFieldRealInput, TheGateSwitchesCompletionOff) {
    g_ShouldUseAutoComplete = 0;
    TypeText("Fi");
    EXPECT_FALSE(m_menu->IsShown());
    // Keys are the field's own while the pop-up is hidden.
    PressKey(WXK_RETURN);
    EXPECT_EQ(m_field->GetValue(), "Fi");
    g_ShouldUseAutoComplete = 1;
    TypeText("l");
    EXPECT_TRUE(m_menu->IsShown());
    // Switched off while shown, the next change hides it.
    g_ShouldUseAutoComplete = 0;
    TypeText("t");
    EXPECT_FALSE(m_menu->IsShown());
}

TEST(AutoCompleteMenuRealInput, AFieldAtTheScreensBottomGetsItAbove) {
    const std::vector<wxString> saved = g_AutoCompleteWords;
    g_AutoCompleteWords = DictionaryWords();
    const wxRect screen = wxGetClientDisplayRect();
    CShownTestFrame frame(wxSize(300, 60), wxPoint(0, screen.GetBottom() - 59));
    auto* field = new wxTextCtrl(frame.Panel(), wxID_ANY, "", wxPoint(10, 10), wxSize(180, -1));
    auto* menu = new CAutoCompleteMenu(frame.Panel(), field, 16);
    ASSERT_TRUE(FocusForInput(field));
    TypeText("De");
    ASSERT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->GetScreenRect().GetBottom(), field->GetScreenRect().GetTop() - 1);
    EXPECT_EQ(menu->GetScreenRect().GetLeft(), field->GetScreenRect().GetLeft());
    g_AutoCompleteWords = saved;
}

TEST(AutoCompleteMenu, TheFieldMayGoFirst) {
    CShownTestFrame frame;
    auto* field = new wxTextCtrl(frame.Panel(), wxID_ANY);
    auto* menu = new CAutoCompleteMenu(frame.Panel(), field, -1);
    delete field;
    EXPECT_EQ(menu->GetList()->GetField(), nullptr);
    menu->UpdateCandidates();
    menu->ChooseItem(0);
    delete menu;
}
