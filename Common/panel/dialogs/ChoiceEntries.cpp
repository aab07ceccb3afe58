/*
 * Stores an int in each choice entry's client data and finds entries by it.
 */
#include "panel/dialogs/ChoiceEntries.h"

#include <wx/choice.h>

#include <cstdint>

void AppendEntry(wxChoice* choice, const wxString& label, int value) {
    // The number itself travels in the pointer, so nothing is allocated and nothing needs freeing.
    choice->Append(label, reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
}

int FindEntry(const wxChoice* choice, int value) {
    // The first entry wins if two carry the same value.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (EntryValue(choice, static_cast<int>(i)) == value) return static_cast<int>(i);
    return wxNOT_FOUND;
}

int EntryValue(const wxChoice* choice, int index) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(choice->GetClientData(index)));
}
