#pragma once

#include <wx/string.h>

// Placeholder: the word-to-abbreviation dictionary. Built out with the name abbreviation rules.
class CStringAbbreviator {
public:
};
