/*
 * Loads the notice from its XRC layout, sizes and centres it, and on OK stores the tick as a
 * preference before closing.
 */
#include "shell/frame/OldOSDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "panel/fields/DialogEnd.h"
#include "panel/fields/XRCLookup.h"
#include "shell/Preferences.h"

wxIMPLEMENT_DYNAMIC_CLASS(COldOSDialog, wxDialog);

COldOSDialog::COldOSDialog(wxWindow* parent, wxWindowID id, const wxString& caption) {
    Create(parent, id, caption);
}

bool COldOSDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption) {
    m_dontShowAgain = nullptr;
    // On failure the checkbox pointer stays null and OnOK is not bound.
    if (!LoadXRCDialogAs(this, parent, "ID_OLDOSDIALOG", id, caption)) return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void COldOSDialog::CreateControls() {
    m_dontShowAgain = FindXRCControl<wxCheckBox>(this, "Dont_Show_This_Message_Again");
    Bind(wxEVT_BUTTON, &COldOSDialog::OnOK, this, wxID_OK);
}

void COldOSDialog::OnOK(wxCommandEvent&) {
    // An unticked box leaves the preference as it was.
    if (m_dontShowAgain->GetValue()) g_ShowOldOSDialog = 0;
    FinishDialog(*this, 0);
}
