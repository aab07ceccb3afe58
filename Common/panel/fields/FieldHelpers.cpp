/*
 * Adjusts windows that are already built, either dropping one from its layout or rewriting its
 * label.
 */
#include "panel/fields/FieldHelpers.h"

#include <wx/control.h>
#include <wx/sizer.h>
#include <wx/window.h>

void HideInSizer(wxWindow* window, bool hide) {
    if (!hide || !window) return;
    wxSizer* sizer = window->GetContainingSizer();
    if (!sizer) return;
    sizer->Hide(window);
    // Detaching does not destroy the window: its parent still owns it, so pointers to it stay
    // valid.
    sizer->Detach(window);
    sizer->Layout();
}

void ReplaceInLabel(wxWindow* window, const wxString& from, const wxString& to) {
    if (!window || from.empty()) return;
    const bool hasMnemonics = dynamic_cast<wxControl*>(window) != nullptr;
    wxString label = window->GetLabel();
    label.Replace(from, hasMnemonics ? wxControl::EscapeMnemonics(to) : to);
    window->SetLabel(label);
}
