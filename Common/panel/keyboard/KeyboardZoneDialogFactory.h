#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>

class CEditorTemplate;
class wxWindow;

// The keyboard zone dialog, as the on-screen keyboard opens it: parent the main frame, this id,
// the title with the zone's number, default position, this size and the standard dialog style
// (caption, system menu, close box).
constexpr int kKeyboardZoneDialogId = 10029;
constexpr int kKeyboardZoneDialogWidth = 400;
constexpr int kKeyboardZoneDialogHeight = 300;
constexpr long kKeyboardZoneDialogStyle = wxDEFAULT_DIALOG_STYLE;
inline wxString KeyboardZoneDialogTitle(int zoneIndex) {
    return wxString::Format("Keyboard zone %d settings", zoneIndex + 1);
}

// Builds, unshown, the dialog that edits zone `zoneIndex` (0 to 3) of the template; the caller
// runs it modally and destroys it. Defined by the keyboard zone dialog
// (panel/dialogs/KbdZoneDialog.cpp): none when the template has no such zone or the layouts are
// not loaded, and then nothing opens.
std::unique_ptr<wxDialog> CreateKeyboardZoneDialog(wxWindow* parent, CEditorTemplate& tmpl,
                                                   int zoneIndex);
