#include "panel/dialogs/DialogRun.h"

#include <wx/dialog.h>

#include "shell/EditorApp.h"

int RunModalDialog(wxDialog& dialog) {
    IEditorApp::CModalScope modal(wxGetApp());
    return dialog.ShowModal();
}

void EndDialogWith(wxDialog& dialog, int result) {
    if (dialog.IsModal()) {
        dialog.EndModal(result);
        return;
    }
    dialog.SetReturnCode(result);
    dialog.Hide();
}
