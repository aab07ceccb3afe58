#pragma once

class wxDialog;

// Ends a dialog with the result, the one way every OK, Cancel and close handler ends: EndModal
// when the dialog runs modally; otherwise (built but never shown, or already hidden by its own
// handler, as the welcome dialog hides itself before it runs its choice) the result becomes its
// return code and the dialog hides. EndModal on a dialog that is not modal is a wx assertion.
void FinishDialog(wxDialog& dialog, int result);
