/*
 * Keeps the completion list in order of last use: a word fed again is erased and appended, so its
 * newest spelling replaces the earlier one.
 */
#include "templates/names/AutoCompleteWords.h"

#include "templates/names/StringAbbreviator.h"

std::vector<wxString> g_AutoCompleteWords;

void AddAutoCompleteWord(const wxString& word) {
    wxString trimmed = word;
    trimmed.Trim(true);
    if (trimmed.length() <= 2) return;
    for (auto it = g_AutoCompleteWords.begin(); it != g_AutoCompleteWords.end(); ++it)
        if (it->IsSameAs(trimmed, false)) {
            g_AutoCompleteWords.erase(it);
            break;
        }
    g_AutoCompleteWords.push_back(trimmed);
}

void AddAutoCompleteWords(const wxString& text) {
    // The whole text goes in first, so its single words end up behind it as the more recent
    // entries.
    AddAutoCompleteWord(text);
    const std::vector<wxString> words = SplitWords(text);
    if (words.size() > 1)
        for (const wxString& word : words) AddAutoCompleteWord(word);
}
