#pragma once

#include <wx/string.h>

#include <vector>

// Completion of the word being typed in a name field, from the remembered words
// (g_AutoCompleteWords, the most recently used last). Pure, so the pop-up only shows what these
// give.

// The most candidates the pop-up lists.
constexpr size_t kMaxCompletionItems = 20;

// The candidates for the word being typed (the field's text after its last blank), most recent
// word first: each remembered word that starts with it, compared without case, written as the
// word typed so far followed by the rest of the remembered word. None when that word is empty;
// a word that is already complete is not offered. With a maximum length (maxLength >= 0), a
// candidate whose completed field text, without trailing blanks, would be longer is dropped.
std::vector<wxString> FindCompletionCandidates(const std::vector<wxString>& words,
                                               const wxString& fieldText, int maxLength);

// The field's text once the candidate is chosen: the text before its last blank, a blank when
// that is not empty, the candidate, and one more blank (for the next word) when there is no
// maximum length (maxLength < 0) or the result is shorter than maxLength - 1.
wxString CompletedFieldText(const wxString& fieldText, const wxString& candidate, int maxLength);
