/*
 * Closes a dialog according to its modal state; neither path destroys the object.
 */
#include "panel/fields/DialogEnd.h"

#include <wx/dialog.h>

void FinishDialog(wxDialog& dialog, int result) {
    if (dialog.IsModal()) {
        dialog.EndModal(result);
        return;
    }
    dialog.SetReturnCode(result);
    dialog.Hide();
}
