#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "shell/EditorApp.h"

wxWindow* GetModalMessageParent() {
    // Top-level windows are listed in the order they were made; a dialog opened from another
    // modal dialog comes after it.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal() && dialog->IsShown()) return dialog;
    }
    return nullptr;
}
