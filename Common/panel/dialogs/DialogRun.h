#pragma once

class wxDialog;

// How the template-wide dialogs run; they end through FinishDialog (panel/fields/DialogEnd.h),
// as every dialog of the editor does.

// Runs the dialog modally inside the application's modal-depth guard (idle passes run inside the
// loop; work that must wait for depth 0 waits) and returns its result, which no caller of the
// editor's dialogs uses.
int RunModalDialog(wxDialog& dialog);
