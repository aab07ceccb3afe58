#pragma once

#include <wx/string.h>
#include <wx/valtext.h>

#include <functional>

class wxTextEntry;

// The key and text filter of every name field (control names, template, entry and device names):
// only the characters the units can show, and at most the maximum length.
//
// Typed characters are judged by the key handler: a printable character (code 32 or more, not
// 127) that is not included, or that would make the text longer than the maximum while nothing
// is selected, is swallowed with one beep; control keys, Delete, arrows and special keys (no
// Unicode character) pass. With a selection a typed character replaces it, so the length check
// does not apply.
//
// Text that arrives without a key (paste, middle-click paste, dropped text) is judged on every
// text change: characters that are not included are dropped and the text is cut to the maximum
// length, written back without a new change event, the caret kept after the characters that
// remain before it (the end of the insertion, found against the text as the last key, click,
// focus or change left it), and one beep when anything was dropped. Handlers of the change event
// that run after the validator see the filtered text.
//
// A dialog's data transfer writes the target into the field as it stands (no change event, so no
// filtering): a name read from a unit shows as read until the user edits it. Validate always
// succeeds: the filter keeps edited text valid, and the text validator's own check would open a
// message box of its own (past ShowMessage) on such a name.
class CNameValidator : public wxTextValidator {
public:
    // The maximum length of names made by dynamic creation (the units' control names).
    static constexpr int kDefaultMaxLength = 16;

    // target: the string the dialog's data transfer copies to and from the field, or null.
    explicit CNameValidator(int maxLength = kDefaultMaxLength, wxString* target = nullptr);
    CNameValidator(const CNameValidator& other);
    CNameValidator& operator=(const CNameValidator&) = delete;

    wxObject* Clone() const override { return new CNameValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;

    int GetMaxLength() const { return m_maxLength; }

    // The characters a name may hold: the blank, digits, letters and
    // ! " # $ % & ' ( ) * + , - . / : ; < = > ? @ (never [ \ ] ^ _ ` { | } ~ or anything
    // outside printable ASCII).
    static const wxString& NameCharacters();
    static bool IsNameCharacter(wxUniChar c);

    // The text with every character that is not a name character dropped, then cut to
    // maxLength (no limit when negative).
    static wxString FilterName(const wxString& text, int maxLength);

    // Every beep of the name fields goes through this hook (wxBell when none is installed), so
    // tests can count them. An empty hook restores wxBell.
    using BeepHook = std::function<void()>;
    static void SetBeepHook(BeepHook hook);
    static void Beep();

private:
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    // Note the text before a paste by mouse or menu can change it.
    void OnFocus(wxFocusEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void NoteText();

    int m_maxLength;
    // The text as the last key, click, focus or change left it, to find where an insertion ended
    // (a text written by the program in between, which raises no event, may misplace the caret
    // of a drop, never the text).
    wxString m_lastText;

    wxDECLARE_DYNAMIC_CLASS(CNameValidator);
    wxDECLARE_EVENT_TABLE();
};
