/*
 * Shortens a text word by word until it fits a given length. Abbreviate splits the text at blanks,
 * glues numbers to the word before them, and replaces words from left to right; if that is not
 * enough, it reduces the leading words to initials one at a time and finally cuts. JoinedLength
 * predicts the length JoinWords will produce, so the separator rules of the two have to change
 * together.
 */
#include "templates/names/StringAbbreviator.h"

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// One leading sign is allowed, but a sign alone is no number: "-3" and "12" pass, "+" and "1.5" do
// not.
bool IsNumber(const wxString& word) {
    size_t start = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    if (start >= word.length()) return false;
    for (size_t i = start; i < word.length(); ++i) {
        if (!IsDigit(word[i])) return false;
    }
    return true;
}

// The empty check comes first because Last() needs a character; it also keeps the --length in
// JoinedLength from running below zero.
bool EndsWith(const wxString& word, wxUniChar c) { return !word.empty() && word.Last() == c; }

}  // namespace

void CStringAbbreviator::AddAbbreviation(const wxString& word, const wxString& abbreviation) {
    m_words.emplace(word.Lower(), abbreviation);
}

void CStringAbbreviator::AddDefaultAbbreviations() {
    static const char* const kWords[][2] = {
        {"filter", "Flt."},     {"frequency", "Freq."},  {"mixer", "Mix."},
        {"velocity", "Vel."},   {"envelope", "Env."},    {"portamento", "Port."},
        {"operator", "Op."},    {"oscillator", "Osc."},  {"timbre", "Tmb"},
        {"effect", "FX"},       {"unison", "Uni."},      {"cutoff", "Cut."},
        {"resonance", "Res."},  {"attack", "Atk."},      {"decay", "Dec."},
        {"sustain", "Sus."},    {"release", "Rel."},     {"sense", "Sen."},
        {"bypass", "Byp."},     {"mono", "Mno"},         {"monitor", "Mon."},
        {"select", "Sel."},     {"delete", "Del."},      {"auto", "Aut."},
        {"metronome", "Metro"}, {"solo", "Sol."},        {"mute", "Mut."},
        {"volume", "Vol."},     {"modulation", "Mod."},  {"amplifier", "Amp."},
        {"octave", "Oct."},     {"destination", "Dst."}, {"detune", "Det."},
        {"audio", "Aud."},
    };
    for (const auto& entry : kWords) AddAbbreviation(entry[0], entry[1]);
}

wxString CStringAbbreviator::GetWord(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_words.size()) return wxString();
    auto it = m_words.begin();
    std::advance(it, index);
    return it->first;
}

wxString CStringAbbreviator::Lookup(const wxString& word) const {
    auto it = m_words.find(word.Lower());
    return it == m_words.end() ? word : it->second;
}

// An unchanged word counts as not found, so an entry that abbreviates a word to itself still loses
// its vowels. With the default words "Cutoff" becomes "Cut.", while "Level" has no entry and
// becomes "Lvl".
wxString CStringAbbreviator::AbbreviateWord(const wxString& word) const {
    wxString abbreviation = Lookup(word);
    return abbreviation == word ? RemoveVowels(word) : abbreviation;
}

// "Filter Cutoff" at 8 characters, spaced: "Flt." and "Cutoff" still need 10, then "Cut" brings it
// to 7, giving "Flt.Cut". At 6 that is too long, so the first word becomes "F." and the result is
// "F.Cut".
wxString CStringAbbreviator::Abbreviate(const wxString& text, int maxLength,
                                        eAbbreviationMode mode) const {
    // A negative length means no limit. Text that fits comes back untouched in either mode, so
    // camel case is applied only to text that had to be shortened.
    if (maxLength < 0 || text.length() <= static_cast<size_t>(maxLength)) return text;
    const size_t limit = static_cast<size_t>(maxLength);
    const std::vector<wxString> words = SplitWordsJoinNumbers(text);
    std::vector<wxString> out = words;
    // Text of blanks only has no words; without this check the unsigned subtraction would wrap
    // around.
    const size_t last = words.empty() ? 0 : words.size() - 1;

    for (size_t i = 0; i < words.size(); ++i) {
        // Shorten this word and the ones after it, in order, until the text fits.
        for (size_t k = i; k < words.size() && JoinedLength(out, mode) > limit; ++k) {
            out[k] = AbbreviateWord(words[k]);
            // The dot doubles as the separator to the next word, so the last word does not need
            // it.
            if (k == last && EndsWith(out[k], '.')) out[k].RemoveLast();
        }
        if (JoinedLength(out, mode) <= limit) break;
        // Not enough: start again from this word reduced to its initial. The last word keeps
        // its letters unless it holds a number.
        for (size_t j = i; j < words.size(); ++j) out[j] = words[j];
        if (!(i == last && !ContainsDigit(words[i]))) out[i] = ReduceToInitial(words[i]);
    }

    // The cut takes effect when even the initials are too long; the trim removes the blank
    // JoinWords leaves at the end.
    wxString result = JoinWords(out, mode).Left(limit);
    result.Trim(true);
    return result;
}

// Only lower-case vowels between the first and last character go: "Drive" becomes "Drve", and
// "LFO" stays.
wxString RemoveVowels(const wxString& word) {
    wxString result;
    const size_t length = word.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = word[i];
        const bool inner = i != 0 && i + 1 != length;
        if (inner && (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u')) continue;
        result += c;
    }
    return result;
}

// Digits survive so that numbered names stay distinct: "Osc12" becomes "O12.". A single character
// is returned without a dot, which would only make it longer.
wxString ReduceToInitial(const wxString& word) {
    if (word.length() < 2) return word;
    wxString result(word[0]);
    for (size_t i = 1; i < word.length(); ++i) {
        if (IsDigit(word[i])) result += word[i];
    }
    return result + ".";
}

bool ContainsDigit(const wxString& word) {
    for (wxUniChar c : word) {
        if (IsDigit(c)) return true;
    }
    return false;
}

// Only the blank separates, and runs of blanks give no empty words.
std::vector<wxString> SplitWords(const wxString& text) {
    std::vector<wxString> words;
    wxString word;
    for (wxUniChar c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::vector<wxString> SplitWordsJoinNumbers(const wxString& text) {
    const std::vector<wxString> words = SplitWords(text);
    std::vector<wxString> joined;
    for (size_t i = 0; i < words.size(); ++i) {
        // Looks at the original previous word, not the joined one, so a number after a number
        // stays separate: "Osc 1 2" gives "Osc1" and "2".
        if (i > 0 && IsNumber(words[i]) && !IsNumber(words[i - 1]))
            joined.back() += words[i];
        else
            joined.push_back(words[i]);
    }
    return joined;
}

size_t JoinedLength(const std::vector<wxString>& words, eAbbreviationMode mode) {
    size_t length = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        length += words[i].length();
        if (mode == eAbbrevCamelCase) {
            // JoinWords drops this closing dot or blank in camel case, so it must not be counted.
            if (EndsWith(words[i], '.') || EndsWith(words[i], ' ')) --length;
        } else if (i + 1 < words.size() && !EndsWith(words[i], '.')) {
            ++length;
        }
    }
    return length;
}

wxString JoinWords(const std::vector<wxString>& words, eAbbreviationMode mode) {
    wxString result;
    for (const wxString& word : words) {
        if (mode == eAbbrevCamelCase) {
            // The rest of the word is lower-cased too, so "FX" comes out as "Fx".
            wxString w = word.Left(1).Upper() + word.Mid(1).Lower();
            if (EndsWith(w, '.') || EndsWith(w, ' ')) w.RemoveLast();
            result += w;
        } else {
            result += word;
            if (!EndsWith(word, ' ') && !EndsWith(word, '.')) result += ' ';
        }
    }
    return result;
}
