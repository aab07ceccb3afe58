#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class IBulkEntry;
class wxTextCtrl;

// How the bank dialog opens the rename dialog.
constexpr int kBulkEntryRenameDialogId = 10099;
constexpr const char* kBulkEntryRenameCaption = "Rename";

// Renames one entry of a bank (a patch of the librarian). OK gives the entry the field's text as
// its name and its file name and ends with 0; Cancel (and the close box) ends with -1 and changes
// nothing. The field takes the characters the unit can show, at most 16.
class CBulkEntryRenameDialog : public wxDialog {
public:
    CBulkEntryRenameDialog(wxWindow* parent, IBulkEntry* entry,
                           wxWindowID id = kBulkEntryRenameDialogId,
                           const wxString& caption = kBulkEntryRenameCaption,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE);

    wxTextCtrl* GetNameField() const { return m_nameField; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    IBulkEntry* m_entry;  // not owned
    wxString m_name;
    wxTextCtrl* m_nameField = nullptr;
};
