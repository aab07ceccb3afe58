// Numeric spin fields: the judge of their text, the binder that commits while the user types,
// the write-if-different helpers, and real typing into a GTK spin field.

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UIActions.h"
#include "WxPrint.h"
#include "panel/fields/SpinFields.h"

TEST(SpinFields, ParseTakesAnOptionalSignAndDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    const Case kCases[] = {
        {"0", 0},
        {"12", 12},
        {"007", 7},
        {"-5", -5},
        {"+5", 5},
        {"-0", 0},
        {"", {}},
        {"-", {}},
        {"+", {}},
        {"x", {}},
        {"1x", {}},
        {" 5", {}},
        {"5 ", {}},
        {"--5", {}},
        {"1.5", {}},
        {"1e3", {}},
        {"\xD9\xA3", {}},  // a non-ASCII digit is no digit here
        {"99999999999999999999999", 1000000000000000LL},
        {"-99999999999999999999999", -1000000000000000LL},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSpinNumber(wxString::FromUTF8(c.text)), c.value);
    }
}

TEST(SpinFields, JudgeOfTheFieldsText) {
    struct Case {
        const char* name;
        const char* text;
        int minimum, largest, old;
        SSpinJudgement expected;  // changed, accepted, rewrite, select, value
    };
    const Case kCases[] = {
        {"12 in 0..127", "12", 0, 127, 5, {true, true, false, false, 12}},
        {"the old value again", "5", 0, 127, 5, {false, true, false, false, 5}},
        {"1, the first digit of a select-all + 12", "1", 0, 127, 5, {true, true, false, false, 1}},
        {"200 above 0..127 writes the old value back",
         "200",
         0,
         127,
         5,
         {false, false, true, false, 5}},
        {"x writes the old value back", "x", 0, 127, 5, {false, false, true, false, 5}},
        {"emptied 0..127 commits 0, selected", "", 0, 127, 5, {true, true, true, true, 0}},
        {"emptied at 0 writes 0 but commits nothing", "", 0, 127, 0, {false, true, true, true, 0}},
        {"emptied 1..16 commits 1", "", 1, 16, 5, {true, true, true, true, 1}},
        {"emptied -10..10 commits 0, not -10", "", -10, 10, 5, {true, true, true, true, 0}},
        {"emptied -10..-1 keeps within the range", "", -10, -1, -5, {true, true, true, true, -1}},
        {"a lone - below 0 stays as typed, commits nothing",
         "-",
         -10,
         10,
         5,
         {false, false, false, false, 5}},
        {"a lone - with old value -1 as well", "-", -10, 10, -1, {false, false, false, false, -1}},
        {"a lone - in 0..127 writes the old value back",
         "-",
         0,
         127,
         5,
         {false, false, true, false, 5}},
        {"-5 in -10..10", "-5", -10, 10, 3, {true, true, false, false, -5}},
        {"-11 below -10..10", "-11", -10, 10, 3, {false, false, true, false, 3}},
        {"-5 in 0..127 writes the old value back", "-5", 0, 127, 3, {false, false, true, false, 3}},
        {"007 is 7, not rewritten under the caret",
         "007",
         0,
         127,
         5,
         {true, true, false, false, 7}},
        {"+5 is 5", "+5", 0, 127, 3, {true, true, false, false, 5}},
        {"2 on the way to 2500 in 16..1048576 stays as typed",
         "2",
         16,
         1048576,
         3000,
         {false, false, false, false, 3000}},
        {"0 can still become 016", "0", 16, 4000, 3000, {false, false, false, false, 3000}},
        {"+2 as well", "+2", 16, 4000, 3000, {false, false, false, false, 3000}},
        {"5 in 16..20 can only become 50 or more",
         "5",
         16,
         20,
         18,
         {false, false, true, false, 18}},
        {"-0 only becomes negative", "-0", 16, 4000, 3000, {false, false, true, false, 3000}},
        {"0 in 1..16 can still become 01", "0", 1, 16, 5, {false, false, false, false, 5}},
        {"a largest below the field's maximum", "100", 0, 99, 5, {false, false, true, false, 5}},
        {"a huge number is out of range",
         "99999999999999999999",
         0,
         127,
         5,
         {false, false, true, false, 5}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SSpinJudgement j = JudgeSpinText(c.text, c.minimum, c.largest, c.old);
        EXPECT_EQ(j.changed, c.expected.changed);
        EXPECT_EQ(j.accepted, c.expected.accepted);
        EXPECT_EQ(j.rewrite, c.expected.rewrite);
        EXPECT_EQ(j.select, c.expected.select);
        EXPECT_EQ(j.value, c.expected.value);
    }
}

namespace {

// A page with one spin field of 0..127 whose value stands for a model value; every commit is
// recorded and becomes the model's value, as a page's command would make it.
class SpinPage : public wxPanel {
public:
    SpinPage(wxWindow* parent, int minimum = 0, int maximum = 127, int value = 5)
        : wxPanel(parent),
          m_spin(new wxSpinCtrl(this, wxID_ANY, "", wxPoint(10, 10), wxSize(140, -1),
                                wxSP_ARROW_KEYS, minimum, maximum, value)),
          m_model(value) {
        m_binder.Attach(
            m_spin, [this] { return m_model; },
            [this](int v) {
                m_commits.push_back(v);
                m_model = v;
            });
    }
    ~SpinPage() override { m_binder.DetachAll(); }

    wxSpinCtrl* m_spin;
    CSpinTextBinder m_binder;
    int m_model;
    std::vector<int> m_commits;
};

// Sends a text event as the field would after a change of its text.
void SendTextEvent(wxSpinCtrl* spin) {
    wxCommandEvent event(wxEVT_TEXT, spin->GetId());
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST(SpinFields, BinderJudgesOncePerBurstAndCommitsThroughTheCallback) {
    CShownTestFrame frame;
    auto* page = new SpinPage(frame.Panel());
    wxSpinCtrl* spin = page->m_spin;
    // Three events before the queued check runs: one check, of the text as it stands then.
    spin->SetValue("");
    SendTextEvent(spin);
    spin->SetValue("4");
    SendTextEvent(spin);
    SendTextEvent(spin);
    EXPECT_TRUE(page->m_commits.empty());
    ProcessEvents(20);
    EXPECT_EQ(page->m_commits, std::vector<int>{4});
    // A rewrite raises no event, so nothing is judged again.
    spin->SetValue("-");
    SendTextEvent(spin);
    ProcessEvents(20);
    EXPECT_EQ(spin->GetTextValue(), "4");
    EXPECT_EQ(page->m_commits, std::vector<int>{4});
}

TEST(SpinFields, ADetachedBinderJudgesNothingAndDropsItsQueuedChecks) {
    CShownTestFrame frame;
    auto* page = new SpinPage(frame.Panel());
    wxSpinCtrl* spin = page->m_spin;
    spin->SetValue("9");
    SendTextEvent(spin);  // queued
    page->m_binder.DetachAll();
    EXPECT_FALSE(page->m_binder.IsAttached(spin));
    SendTextEvent(spin);
    ProcessEvents(20);
    EXPECT_TRUE(page->m_commits.empty());
    // Attached again, it judges again.
    page->m_binder.Attach(
        spin, [page] { return page->m_model; }, [page](int v) { page->m_commits.push_back(v); });
    SendTextEvent(spin);
    ProcessEvents(20);
    EXPECT_EQ(page->m_commits, std::vector<int>{9});
}

TEST(SpinFields, AFieldDestroyedBeforeItsBinderIsForgotten) {
    CShownTestFrame frame;
    CSpinTextBinder binder;
    std::vector<int> commits;
    auto* spin = new wxSpinCtrl(frame.Panel(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 127, 5);
    binder.Attach(
        spin, [] { return 5; }, [&](int v) { commits.push_back(v); });
    spin->SetValue("6");
    SendTextEvent(spin);  // queued, then the field goes
    delete spin;
    EXPECT_FALSE(binder.IsAttached(spin));
    ProcessEvents(20);
    EXPECT_TRUE(commits.empty());
    binder.DetachAll();  // touches no dead field
}

TEST(SpinFieldsRealInput, TheFocusLossOfAClosingWindowReachesNoModel) {
    // A field that loses the focus because its window hides or goes sends a text event (GTK
    // reformats "007" to "7"), while its page still lives. The page detaches its binder before
    // its model goes; a binder that outlives the page forgets the dying field.
    for (const bool binderOutlivesPage : {false, true}) {
        SCOPED_TRACE(binderOutlivesPage ? "binder outlives the page" : "the page's binder");
        auto frame = std::make_unique<CShownTestFrame>();
        auto* page = new SpinPage(frame->Panel(), 0, 127, 7);
        page->SetSize(frame->Panel()->GetClientSize());
        wxSpinCtrl* spin = page->m_spin;
        bool modelAlive = true;
        int model = 7;
        std::vector<int> commits;
        CSpinTextBinder outside;
        CSpinTextBinder& binder = binderOutlivesPage ? outside : page->m_binder;
        binder.Attach(
            spin,
            [&] {
                EXPECT_TRUE(modelAlive);
                return model;
            },
            [&](int v) {
                EXPECT_TRUE(modelAlive);
                commits.push_back(v);
                model = v;
            });
        ASSERT_TRUE(FocusForInput(spin));
        PressKey(WXK_HOME);
        TypeText("00");
        EXPECT_EQ(spin->GetTextValue(), "007");
        EXPECT_TRUE(commits.empty());
        int textEvents = 0;
        spin->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
            ++textEvents;
            e.Skip();
        });
        if (!binderOutlivesPage) page->m_binder.DetachAll();
        modelAlive = false;
        frame.reset();
        ProcessEvents(30);
        EXPECT_GE(textEvents, 1);
        EXPECT_TRUE(commits.empty());
        EXPECT_FALSE(outside.IsAttached(spin));
    }
}

TEST(SpinFields, WritesOnlyWhatDiffersFromTheShownText) {
    CShownTestFrame frame;
    auto* spin = new wxSpinCtrl(frame.Panel(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 127, 7);
    int events = 0;
    spin->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        ++events;
        e.Skip();
    });
    EXPECT_FALSE(SetSpinValueIfDifferent(spin, 7));
    EXPECT_TRUE(SetSpinValueIfDifferent(spin, 9));
    EXPECT_EQ(spin->GetTextValue(), "9");
    SetSpinValue(spin, 12);
    EXPECT_EQ(spin->GetTextValue(), "12");
    EXPECT_EQ(ClampSpinValue(spin), 12);
    SetSpinValue(spin, 300);  // the field keeps its range
    EXPECT_EQ(ClampSpinValue(spin), 127);
    EXPECT_EQ(events, 0);

    auto* text = new wxTextCtrl(frame.Panel(), wxID_ANY, "Filter Cutoff");
    text->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        ++events;
        e.Skip();
    });
    text->SetInsertionPoint(3);
    EXPECT_FALSE(SetTextIfDifferent(text, "Filter Cutoff"));
    EXPECT_EQ(text->GetInsertionPoint(), 3);
    EXPECT_TRUE(SetTextIfDifferent(text, "Resonance"));
    EXPECT_EQ(text->GetValue(), "Resonance");
    // Written: the caret at the end, where the next key typed goes on.
    EXPECT_EQ(text->GetInsertionPoint(), 9);
    EXPECT_EQ(events, 0);
}

TEST(SpinFields, HandleSpinTextJudgesNowAndSettlesTheFieldLater) {
    CShownTestFrame frame;
    auto* spin = new wxSpinCtrl(frame.Panel(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, 16, 5);
    wxCommandEvent event(wxEVT_TEXT);
    event.SetInt(0);  // GTK's clamped number: never read
    struct Step {
        const char* text;
        int largest;
        bool result;
        const char* settled;
    };
    const Step kSteps[] = {
        {"12", -1, true, "12"}, {"5", -1, false, "5"},
        {"16", 15, false, "5"},  // above the given largest: the old value back
        {"", -1, true, "1"},     // emptied: the minimum, selected
        {"-", -1, false, "5"},   // no negative values in 1..16
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.text);
        spin->SetValue(s.text);
        EXPECT_EQ(HandleSpinText(spin, event, 5, s.largest), s.result);
        ProcessEvents(20);
        EXPECT_EQ(spin->GetTextValue(), s.settled);
    }
}

namespace {

// Real typing into a focused spin field of 0..127 on a shown page.
class SpinTypingRealInput : public ::testing::Test {
protected:
    void SetUp() override {
        m_page = new SpinPage(m_frame.Panel(), 0, 127, 5);
        m_page->SetSize(m_frame.Panel()->GetClientSize());
        ASSERT_TRUE(FocusForInput(m_page->m_spin));
    }
    // The model takes a value as UpdateControls would show it.
    void ShowModelValue(int value) {
        m_page->m_model = value;
        SetSpinValueIfDifferent(m_page->m_spin, value);
        m_page->m_commits.clear();
    }
    wxString Shown() const { return m_page->m_spin->GetTextValue(); }
    const std::vector<int>& Commits() const { return m_page->m_commits; }

    CShownTestFrame m_frame;
    SpinPage* m_page = nullptr;
};

}  // namespace

TEST_F(SpinTypingRealInput, SelectAllAndTwelveCommitsOneThenTwelveAndNeverZero) {
    SelectAllText();
    TypeText("12");
    EXPECT_EQ(Commits(), (std::vector<int>{1, 12}));
    EXPECT_EQ(Shown(), "12");

    // As one burst the keys may be judged together: still never 0, and 12 last.
    ShowModelValue(5);
    SelectAllText();
    TypeBurst("12");
    ASSERT_FALSE(Commits().empty());
    EXPECT_EQ(Commits().back(), 12);
    EXPECT_EQ(std::count(Commits().begin(), Commits().end(), 0), 0);
    for (int v : Commits()) EXPECT_TRUE(v == 1 || v == 12) << v;
    EXPECT_EQ(Shown(), "12");
}

TEST_F(SpinTypingRealInput, TwoHundredShowsTheOldValueAndCommitsNothing) {
    ShowModelValue(20);
    PressKey(WXK_END);
    TypeText("0");
    EXPECT_EQ(Shown(), "20");
    EXPECT_TRUE(Commits().empty());
    // The caret stays at the end: the next digit goes after the value.
    PressKey(WXK_BACK);
    TypeText("7");
    EXPECT_EQ(Shown(), "27");

    // Typed as a burst over a selection, 200 is never committed and the field ends showing the
    // last value committed.
    ShowModelValue(5);
    SelectAllText();
    TypeBurst("200");
    EXPECT_EQ(std::count(Commits().begin(), Commits().end(), 200), 0);
    const int last = Commits().empty() ? 5 : Commits().back();
    EXPECT_EQ(Shown(), wxString::Format("%d", last));
}

TEST_F(SpinTypingRealInput, BackspaceThenSevenGivesSeven) {
    PressKey(WXK_END);
    PressKey(WXK_BACK);
    // The emptied field commits the minimum and selects it, so the next digit replaces it.
    EXPECT_EQ(Shown(), "0");
    TypeText("7");
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(Commits(), (std::vector<int>{0, 7}));
}

TEST_F(SpinTypingRealInput, RefreshingFromTheModelKeepsTheTypedTextAndItsCaret) {
    SelectAllText();
    TypeText("007");
    EXPECT_EQ(Commits(), (std::vector<int>{0, 7}));
    // The page shows the model's 7 again after the commit: "007" already reads as 7, so the
    // text and the caret stay and the next digit goes at the end.
    EXPECT_FALSE(SetSpinValueIfDifferent(m_page->m_spin, 7));
    EXPECT_EQ(Shown(), "007");
    TypeText("1");
    EXPECT_EQ(Shown(), "0071");
    EXPECT_EQ(Commits().back(), 71);
}

TEST_F(SpinTypingRealInput, ArrowKeysStepAndCommit) {
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_DOWN);
    EXPECT_EQ(Shown(), "6");
    EXPECT_EQ(Commits(), (std::vector<int>{6, 7, 6}));
}

TEST_F(SpinTypingRealInput, LettersNeverArriveAndMinusIsRefusedInAPositiveRange) {
    PressKey(WXK_END);
    TypeText("a-");
    EXPECT_EQ(Shown(), "5");
    EXPECT_TRUE(Commits().empty());
}

TEST(SpinFieldsRealInput, MinusFiveInMinusTenToTen) {
    CShownTestFrame frame;
    auto* page = new SpinPage(frame.Panel(), -10, 10, 3);
    page->SetSize(frame.Panel()->GetClientSize());
    ASSERT_TRUE(FocusForInput(page->m_spin));
    SelectAllText();
    TypeText("-");
    // A lone "-" waits for its digits: shown as typed, nothing committed.
    EXPECT_EQ(page->m_spin->GetTextValue(), "-");
    TypeText("5");
    EXPECT_EQ(page->m_spin->GetTextValue(), "-5");
    EXPECT_EQ(page->m_commits, std::vector<int>{-5});
}
