/*
 * Runs a dialog while a scope object holds the application's modal guard.
 */
#include "panel/dialogs/DialogRun.h"

#include <wx/dialog.h>

#include "shell/EditorApp.h"

int RunModalDialog(wxDialog& dialog) {
    IEditorApp::CModalScope modal(wxGetApp());
    return dialog.ShowModal();
}
