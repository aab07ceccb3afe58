// The name fields' key and text filter: which characters a name may hold, the length limit,
// text that arrives without a key, and the data transfer of dialogs.

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>

#include "BeepCounter.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/fields/NameValidator.h"

namespace {

// A name field under the validator, in a frame that is never shown: for events sent by hand.
class NameFieldTest : public ::testing::Test {
protected:
    NameFieldTest()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "names")),
          m_field(new wxTextCtrl(m_frame.get(), wxID_ANY)) {
        m_field->SetValidator(CNameValidator(16));
    }

    // Sends a character event as GTK would; true when the field receives the key.
    bool KeyPasses(int keyCode, wxChar unicode) {
        wxKeyEvent event(wxEVT_CHAR);
        event.SetEventObject(m_field);
        event.m_keyCode = keyCode;
        event.m_uniChar = unicode;
        return !m_field->GetEventHandler()->ProcessEvent(event);
    }
    bool CharPasses(wxChar c) { return KeyPasses(c, c); }

    struct FrameDeleter {
        void operator()(wxFrame* frame) const { delete frame; }
    };
    std::unique_ptr<wxFrame, FrameDeleter> m_frame;
    wxTextCtrl* m_field;
    CBeepCounter m_beeps;
};

}  // namespace

TEST_F(NameFieldTest, PrintableASCIIExceptTenSignsIsIncludedAndNothingBeyond) {
    const wxString refused = "[\\]^_`{|}~";
    for (int code = 32; code <= 126; ++code) {
        const wxChar c = static_cast<wxChar>(code);
        SCOPED_TRACE(wxString::Format("code %d '%c'", code, c).ToStdString());
        const bool included = refused.Find(c) == wxNOT_FOUND;
        EXPECT_EQ(CNameValidator::IsNameCharacter(c), included);
        m_beeps.Reset();
        EXPECT_EQ(CharPasses(c), included);
        EXPECT_EQ(m_beeps.Count(), included ? 0 : 1);
    }
    // Beyond ASCII a unit stores 00: "e acute" and the euro sign (above the old filter's 300)
    // are refused like "_".
    for (wxChar c : {wxChar(0xE9), wxChar(0x20AC)}) {
        SCOPED_TRACE(static_cast<int>(c));
        m_beeps.Reset();
        EXPECT_FALSE(CNameValidator::IsNameCharacter(c));
        EXPECT_FALSE(CharPasses(c));
        EXPECT_EQ(m_beeps.Count(), 1);
    }
    EXPECT_EQ(m_field->GetValue(), "");
}

TEST_F(NameFieldTest, AFullFieldRefusesCharactersButNotControlKeysOrAReplacedSelection) {
    m_field->ChangeValue("ABCDEFGHIJKLMNOP");
    m_field->SetInsertionPointEnd();
    struct Key {
        const char* name;
        int keyCode;
        wxChar unicode;
        bool passes;
    };
    const Key kKeys[] = {
        {"a 17th letter", 'Q', 'Q', false},
        {"a 17th blank", ' ', ' ', false},
        {"backspace", WXK_BACK, WXK_BACK, true},
        {"tab", WXK_TAB, WXK_TAB, true},
        {"delete", WXK_DELETE, WXK_DELETE, true},
        {"ctrl+A", 1, 1, true},
        {"left arrow (no character)", WXK_LEFT, WXK_NONE, true},
        {"home (no character)", WXK_HOME, WXK_NONE, true},
    };
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        m_beeps.Reset();
        EXPECT_EQ(KeyPasses(key.keyCode, key.unicode), key.passes);
        EXPECT_EQ(m_beeps.Count(), key.passes ? 0 : 1);
    }
    // With three characters selected a typed character replaces them.
    m_field->SetSelection(2, 5);
    m_beeps.Reset();
    EXPECT_TRUE(CharPasses('x'));
    EXPECT_EQ(m_beeps.Count(), 0);
}

TEST_F(NameFieldTest, TextWithoutAKeyIsFilteredWithOneBeepAndTheCaretKept) {
    struct Case {
        const char* name;
        const char* before;
        long caret;
        const char* inserted;  // UTF-8
        const char* expected;
        long expectedCaret;
        int beeps;
    };
    const Case kCases[] = {
        {"letters pass untouched", "CafBass", 3, " ", "Caf Bass", 4, 0},
        {"e acute dropped before the caret", "CafBass", 3, "\xC3\xA9 ", "Caf Bass", 4, 1},
        {"several dropped at once, one beep", "", 0, "A_\xC3\xA9", "A", 1, 1},
        {"cut to 16 at the end", "0123456789", 10, "ABCDEFGHIJ", "0123456789ABCDEF", 16, 1},
        {"cut keeps the caret inside", "0123456789", 2, "ABCDEFGH", "01ABCDEFGH234567", 10, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_field->SetValue(c.before);  // a change the filter sees, as typing is
        m_field->SetInsertionPoint(c.caret);
        m_beeps.Reset();
        wxString seenByHandler;
        auto handler = [&](wxCommandEvent& e) {
            seenByHandler = m_field->GetValue();
            e.Skip();
        };
        m_field->Bind(wxEVT_TEXT, handler);
        m_field->WriteText(wxString::FromUTF8(c.inserted));
        m_field->Unbind(wxEVT_TEXT, handler);
        ProcessEvents(10);
        EXPECT_EQ(m_field->GetValue(), c.expected);
        EXPECT_EQ(m_field->GetInsertionPoint(), c.expectedCaret);
        EXPECT_EQ(m_beeps.Count(), c.beeps);
        // The field's own change handlers see the filtered text.
        EXPECT_EQ(seenByHandler, c.expected);
    }
}

TEST(NameValidator, CloneKeepsLengthIncludesAndTarget) {
    wxString target = "Kick";
    const CNameValidator original(8, &target);
    std::unique_ptr<wxObject> clone(original.Clone());
    auto* copy = dynamic_cast<CNameValidator*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMaxLength(), 8);
    EXPECT_EQ(copy->GetCharIncludes(), CNameValidator::NameCharacters());
    EXPECT_TRUE(copy->HasFlag(wxFILTER_INCLUDE_CHAR_LIST));
    // Dynamic creation makes a validator for the units' 16-character names.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CNameValidator"));
    ASSERT_NE(dynamic_cast<CNameValidator*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<CNameValidator*>(made.get())->GetMaxLength(), 16);
}

TEST(NameValidator, DialogTransfersTheTargetAndValidatesWithoutAMessage) {
    CBeepCounter beeps;
    wxString target = "Snare_2";  // read from a unit: "_" cannot be typed but may arrive
    wxDialog dialog(nullptr, wxID_ANY, "name");
    auto* field = new wxTextCtrl(&dialog, wxID_ANY);
    field->SetValidator(CNameValidator(16, &target));
    // The name is shown as read, untouched until the user edits it.
    EXPECT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(field->GetValue(), "Snare_2");
    EXPECT_EQ(beeps.Count(), 0);
    // The text validator's own check would open a box of its own here, past ShowMessage.
    EXPECT_TRUE(dialog.Validate());
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(target, "Snare_2");
    // An edit filters the whole text.
    field->AppendText("x");
    EXPECT_EQ(field->GetValue(), "Snare2x");
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(target, "Snare2x");
}

TEST(NameFieldRealInput, KeysAndPasteInANameField) {
    CShownTestFrame frame;
    auto* field = new wxTextCtrl(frame.Panel(), wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
    field->SetValidator(CNameValidator(16));
    CBeepCounter beeps;
    ASSERT_TRUE(FocusForInput(field));

    // Sixteen characters go in; the 17th beeps once and is dropped.
    TypeText("Filter Cutoff 12X");
    EXPECT_EQ(field->GetValue(), "Filter Cutoff 12");
    EXPECT_EQ(beeps.Count(), 1);

    // Control keys still work in a full field; "_" is refused with a beep.
    PressKey(WXK_BACK);
    PressKey(WXK_BACK);
    EXPECT_EQ(field->GetValue(), "Filter Cutoff ");
    beeps.Reset();
    TypeText("_2");
    EXPECT_EQ(field->GetValue(), "Filter Cutoff 2");
    EXPECT_EQ(beeps.Count(), 1);

    // A pasted text passes no key filter: it is filtered as it arrives.
    field->ChangeValue("");
    beeps.Reset();
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("A_\xC3\xA9")));
        wxTheClipboard->Close();
    }
    PressKey('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !field->GetValue().empty(); }));
    ProcessEvents(50);
    EXPECT_EQ(field->GetValue(), "A");
    EXPECT_EQ(beeps.Count(), 1);
    // Typing goes on after what was kept.
    TypeText("b");
    EXPECT_EQ(field->GetValue(), "Ab");
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}
