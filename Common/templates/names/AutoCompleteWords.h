#pragma once

#include <wx/string.h>

#include <vector>

// The words remembered for completing control names, the most recently used last; no word twice
// (compared without case), none of two characters or fewer. The name fields' pop-up reads them;
// templates, the main frame and the settings panel feed them.
extern std::vector<wxString> g_AutoCompleteWords;

// Remembers one word (trailing blanks removed), moving it to the end when already known.
void AddAutoCompleteWord(const wxString& word);
// Remembers the whole text and, when it has several words, each of them.
void AddAutoCompleteWords(const wxString& text);
