#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

enum eAbbreviationMode : int {
    eAbbrevSpaced = 0,     // words separated by blanks
    eAbbrevCamelCase = 1,  // capitalised words joined without separators
};

// Shortens names to a unit's name length in a predictable way: a dictionary of common
// synthesizer words first, then inner vowels dropped, then earlier words reduced to initials.
class CStringAbbreviator {
public:
    // Registers the lower-cased word; a second registration of a word is ignored.
    void AddAbbreviation(const wxString& word, const wxString& abbreviation);
    // The dictionary the application fills at start-up.
    void AddDefaultAbbreviations();
    // The index-th word in dictionary order, or "" past the end.
    wxString GetWord(int index) const;
    // The abbreviation of the lower-cased word, or the word itself.
    wxString Lookup(const wxString& word) const;
    wxString Abbreviate(const wxString& text, int maxLength, eAbbreviationMode mode) const;

    // Lookup, or the word without its inner vowels when it has no abbreviation.
    wxString AbbreviateWord(const wxString& word) const;

private:
    std::map<wxString, wxString> m_words;
};

// The steps of Abbreviate, each with fixed behaviour.
wxString RemoveVowels(const wxString& word);
wxString ReduceToInitial(const wxString& word);
bool ContainsDigit(const wxString& word);
std::vector<wxString> SplitWords(const wxString& text);
std::vector<wxString> SplitWordsJoinNumbers(const wxString& text);
size_t JoinedLength(const std::vector<wxString>& words, eAbbreviationMode mode);
wxString JoinWords(const std::vector<wxString>& words, eAbbreviationMode mode);
