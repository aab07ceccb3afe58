#pragma once

#include <wx/string.h>

#include <ostream>

// Failed comparisons print the text rather than its bytes.
inline void PrintTo(const wxString& text, std::ostream* os) {
    *os << '"' << text.utf8_str() << '"';
}
