/*
 * Edits a bank entry's name in a working copy: the constructor copies the entry's name into
 * m_name, a validator moves it to and from the text field, and only OnOK writes it back to the
 * entry.
 */
#include "midi/ui/BulkEntryRenameDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/NameValidator.h"
#include "panel/fields/XRCLookup.h"
#include "templates/model/BulkEntry.h"

namespace {

// A bank entry's name field holds what the unit keeps of a patch name.
constexpr int kEntryNameLength = 16;

}  // namespace

CBulkEntryRenameDialog::CBulkEntryRenameDialog(wxWindow* parent, IBulkEntry* entry, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
    : m_entry(entry) {
    if (!LoadXRCDialogAs(this, parent, "ID_BULKENTRYRENAMEDIALOG", id, caption)) return;
    SetWindowStyleFlag(style);
    ReplaceInLabel(FindXRCControl<wxStaticText>(this, "ID_TEXT"), "$ENTRY$", "Patch");
    // Has to precede TransferDataToWindow, which fills the field from m_name through the
    // validator; a null entry leaves the field empty.
    if (m_entry) m_name = m_entry->GetName();
    m_nameField = FindXRCControl<wxTextCtrl>(this, "Control_Name");
    m_nameField->SetValidator(CNameValidator(kEntryNameLength, &m_name));
    TransferDataToWindow();
    Bind(wxEVT_BUTTON, &CBulkEntryRenameDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CBulkEntryRenameDialog::OnCancel, this, wxID_CANCEL);
    GetSizer()->SetSizeHints(this);
    wxSize larger = GetSize();
    // The -1 leaves the fitted height alone, so only the width of size counts: a layout fitted to
    // 250 by 120 becomes 400 by 120 with the default size.
    larger.IncTo(wxSize(size.x, -1));
    SetSize(larger);
    if (pos != wxDefaultPosition)
        Move(pos);
    else
        Centre(wxBOTH);
}

void CBulkEntryRenameDialog::OnOK(wxCommandEvent&) {
    TransferDataFromWindow();
    if (m_entry) {
        m_entry->SetName(m_name);
        m_entry->SetFileName(m_name);
    }
    FinishDialog(*this, 0);
}

void CBulkEntryRenameDialog::OnCancel(wxCommandEvent&) { FinishDialog(*this, -1); }
