#pragma once

#include <wx/string.h>

class wxChoice;

// Choice entries that stand for stored values (a mode, a group) through their client data, so an
// entry's position says nothing about its value and a product can leave entries out.

// Appends an entry for the value.
void AppendEntry(wxChoice* choice, const wxString& label, int value);
// The index of the entry for the value; wxNOT_FOUND when no entry stands for it.
int FindEntry(const wxChoice* choice, int value);
// The value of the entry at the index.
int EntryValue(const wxChoice* choice, int index);
