#pragma once

#include <wx/dialog.h>

class wxCheckBox;

// The window id and the caption the main frame opens the notice with.
constexpr int kOldOSDialogId = 10057;
constexpr const char* kOldOSDialogCaption = "Old operating system detected";

// The notice shown for a received template from a unit whose operating system is older than the
// edition's minimum (layout "ID_OLDOSDIALOG", caption only; its text is in the layout). OK closes
// with 0; ticked "Dont_Show_This_Message_Again" turns the notice off (g_ShowOldOSDialog 0).
class COldOSDialog : public wxDialog {
public:
    COldOSDialog() = default;
    explicit COldOSDialog(wxWindow* parent, wxWindowID id = kOldOSDialogId,
                          const wxString& caption = kOldOSDialogCaption);

    bool Create(wxWindow* parent, wxWindowID id = kOldOSDialogId,
                const wxString& caption = kOldOSDialogCaption);

    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();

    wxCheckBox* m_dontShowAgain = nullptr;

    wxDECLARE_DYNAMIC_CLASS(COldOSDialog);
};
