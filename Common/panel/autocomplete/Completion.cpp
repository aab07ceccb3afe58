/*
 * Works out which remembered words can finish the last word of a field and what the field then
 * holds. Both functions split the text at its last blank, and the search builds the completed text
 * with the same function that the choice uses, so its length check matches what will be written.
 */
#include "panel/autocomplete/Completion.h"

namespace {

// The text after the last blank, and before it (without that blank).
wxString LastWord(const wxString& text) { return text.AfterLast(' '); }
// "Filter Cu" gives "Filter"; text without a blank gives an empty string.
wxString BeforeLastWord(const wxString& text) {
    const size_t blank = text.rfind(' ');
    return blank == wxString::npos ? wxString() : text.Left(blank);
}

}  // namespace

std::vector<wxString> FindCompletionCandidates(const std::vector<wxString>& words,
                                               const wxString& fieldText, int maxLength) {
    std::vector<wxString> candidates;
    const wxString typed = LastWord(fieldText);
    if (typed.empty()) return candidates;
    const wxString typedLower = typed.Lower();
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (it->length() <= typed.length() || !it->Lower().StartsWith(typedLower)) continue;
        // Keeps the user's own letters: "cu" with the remembered "Cutoff" gives "cutoff".
        const wxString candidate = typed + it->Mid(typed.length());
        if (maxLength >= 0) {
            wxString completed = CompletedFieldText(fieldText, candidate, maxLength);
            if (completed.Trim(true).length() > static_cast<size_t>(maxLength)) continue;
        }
        candidates.push_back(candidate);
    }
    return candidates;
}

wxString CompletedFieldText(const wxString& fieldText, const wxString& candidate, int maxLength) {
    wxString text = BeforeLastWord(fieldText);
    if (!text.empty()) text += ' ';
    text += candidate;
    // With maxLength 10, a text of 8 characters gets the blank (9 < 10) and one of 9 does not. The
    // negative case is tested first because the cast would turn it into a huge number.
    if (maxLength < 0 || text.length() + 1 < static_cast<size_t>(maxLength)) text += ' ';
    return text;
}
