#pragma once

#include <wx/string.h>

// The characters allowed in a generated file name: space, '-', '.', '_', digits and ASCII
// letters. Kept here, below the shell, because templates and patches build their default file
// names with it.
inline bool IsFileNameChar(char c) {
    return c == ' ' || c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') ||
           (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The text with every character that IsFileNameChar refuses (any non-ASCII one included)
// replaced by '_'.
inline wxString ReplaceNonFileNameChars(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out +=
            (c.IsAscii() && IsFileNameChar(static_cast<char>(c.GetValue()))) ? c : wxUniChar('_');
    return out;
}
