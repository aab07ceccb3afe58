#pragma once

class wxDialog;

// How the template-wide dialogs run and end.

// Runs the dialog modally inside the application's modal-depth guard (idle passes run inside the
// loop; work that must wait for depth 0 waits) and returns its result, which no caller of the
// editor's dialogs uses.
int RunModalDialog(wxDialog& dialog);

// Ends a dialog from its own handler: EndModal while it runs modally, else the result is set
// and the dialog hidden, as a dialog ends when it was never shown. Tests drive dialogs unshown,
// and EndModal on a dialog that is not modal is an assertion.
void EndDialogWith(wxDialog& dialog, int result);
