#pragma once

// Input to dialogs as the user gives it: events from the controls themselves, so the dialog's
// own event tables run.

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <vector>

// Presses a button as the user would: a button event from the button itself. A disabled or
// missing button is not pressed.
inline void Press(wxWindow& dialog, int id) {
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, &dialog));
    if (!button || !button->IsEnabled()) return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Replaces a text field's text (raising its text event, as typing does).
inline void Type(wxWindow& dialog, int id, const wxString& text) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(id, &dialog)))
        field->SetValue(text);
}

// The labels of the dialog's static texts, top to bottom.
inline std::vector<wxString> StaticTexts(wxWindow& dialog) {
    std::vector<wxString> texts;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel());
    }
    return texts;
}
