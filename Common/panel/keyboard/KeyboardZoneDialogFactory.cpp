#include "panel/keyboard/KeyboardZoneDialogFactory.h"

#include <wx/dialog.h>

// The stand-in until the keyboard zone dialog exists: no dialog. The dialog's source defines
// CreateKeyboardZoneDialog in its place, and this file goes.
std::unique_ptr<wxDialog> CreateKeyboardZoneDialog(wxWindow*, CEditorTemplate&, int) {
    return nullptr;
}
