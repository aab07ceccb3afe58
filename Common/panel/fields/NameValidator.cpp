#include "panel/fields/NameValidator.h"

#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CNameValidator, wxTextValidator);

namespace {

CNameValidator::BeepHook& BeepHookSlot() {
    static CNameValidator::BeepHook hook;
    return hook;
}

bool IsPrintable(int code) { return code >= WXK_SPACE && code != WXK_DELETE; }

}  // namespace

CNameValidator::CNameValidator(int maxLength, wxString* target)
    : wxTextValidator(wxFILTER_NONE, target), m_maxLength(maxLength) {
    SetCharIncludes(NameCharacters());
    SetStyle(wxFILTER_INCLUDE_CHAR_LIST);
}

CNameValidator::CNameValidator(const CNameValidator& other)
    : wxTextValidator(other), m_maxLength(other.m_maxLength) {}

bool CNameValidator::Validate(wxWindow*) { return true; }

bool CNameValidator::TransferToWindow() {
    if (!m_stringValue) return true;
    wxTextEntry* entry = GetTextEntry();
    if (!entry) return false;
    entry->ChangeValue(*m_stringValue);
    return true;
}

const wxString& CNameValidator::NameCharacters() {
    static const wxString characters = [] {
        wxString list;
        for (char c = '0'; c <= '?'; ++c) list += c;
        for (char c = 'A'; c <= 'Z'; ++c) list += c;
        for (char c = 'a'; c <= 'z'; ++c) list += c;
        list += " !#$%&'()*+,-./@\"";
        return list;
    }();
    return characters;
}

bool CNameValidator::IsNameCharacter(wxUniChar c) {
    return NameCharacters().find(c) != wxString::npos;
}

wxString CNameValidator::FilterName(const wxString& text, int maxLength) {
    wxString kept;
    for (wxUniChar c : text)
        if (IsNameCharacter(c)) kept += c;
    if (maxLength >= 0 && kept.length() > static_cast<size_t>(maxLength)) kept.Truncate(maxLength);
    return kept;
}

void CNameValidator::SetBeepHook(BeepHook hook) { BeepHookSlot() = std::move(hook); }

void CNameValidator::Beep() {
    if (BeepHookSlot())
        BeepHookSlot()();
    else
        wxBell();
}

void CNameValidator::OnChar(wxKeyEvent& event) {
    event.Skip();
    wxTextEntry* entry = GetTextEntry();
    if (!entry) return;
    m_lastText = entry->GetValue();
    const int code = event.GetUnicodeKey();
    // No character (arrows, function keys), control characters and Delete always pass.
    if (code == WXK_NONE || !IsPrintable(code)) return;
    long from = 0, to = 0;
    entry->GetSelection(&from, &to);
    const bool full =
        from == to && m_maxLength >= 0 && m_lastText.length() >= static_cast<size_t>(m_maxLength);
    if (full || !IsNameCharacter(wxUniChar(static_cast<wxUint32>(code)))) {
        event.Skip(false);
        Beep();
    }
}

void CNameValidator::NoteText() {
    if (wxTextEntry* entry = GetTextEntry()) m_lastText = entry->GetValue();
}

void CNameValidator::OnFocus(wxFocusEvent& event) {
    event.Skip();
    NoteText();
}

void CNameValidator::OnMouseDown(wxMouseEvent& event) {
    event.Skip();
    NoteText();
}

void CNameValidator::OnText(wxCommandEvent& event) {
    event.Skip();
    wxTextEntry* entry = GetTextEntry();
    if (!entry) return;
    const wxString text = entry->GetValue();
    const wxString previous = m_lastText;
    const wxString kept = FilterName(text, m_maxLength);
    m_lastText = kept;
    if (kept == text) return;
    // GTK moves the caret only after its change handlers have run, so where it will stand is
    // found from the text: after what was inserted, that is before the part that ends the text
    // as it ended before. It stays after what is kept of the text before it.
    const size_t shorter = std::min(text.length(), previous.length());
    size_t prefix = 0;
    while (prefix < shorter && text[prefix] == previous[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           text[text.length() - 1 - suffix] == previous[previous.length() - 1 - suffix])
        ++suffix;
    const long caret = static_cast<long>(text.length() - suffix);
    const long keptCaret = std::min<long>(FilterName(text.Left(caret), -1).length(), kept.length());
    entry->ChangeValue(kept);
    entry->SetInsertionPoint(keptCaret);
    // Again once GTK has placed the caret, unless the text has changed since. The call dies
    // with the validator.
    CallAfter([this, kept, keptCaret] {
        wxTextEntry* after = GetTextEntry();
        if (after && after->GetValue() == kept) after->SetInsertionPoint(keptCaret);
    });
    Beep();
}

// The text validator's own key handler runs after a key this handler passes; with the same
// include list it passes the same keys, so it never judges differently.
// clang-format off
wxBEGIN_EVENT_TABLE(CNameValidator, wxTextValidator)
    EVT_CHAR(CNameValidator::OnChar)
    EVT_TEXT(wxID_ANY, CNameValidator::OnText)
    EVT_SET_FOCUS(CNameValidator::OnFocus)
    EVT_LEFT_DOWN(CNameValidator::OnMouseDown)
    EVT_MIDDLE_DOWN(CNameValidator::OnMouseDown)
    EVT_RIGHT_DOWN(CNameValidator::OnMouseDown)
wxEND_EVENT_TABLE()
