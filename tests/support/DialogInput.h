#pragma once

// Input to dialogs as the user gives it: events from the controls themselves, so the dialog's
// own event tables run.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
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

// ---- Single controls, as the user changes them: the control's value, then its own event ----

// Replaces a spin field's text as a key press would leave it, and the field raises its own text
// event. wxSpinCtrl::SetValue would clamp a number to the range (and raise nothing), which typing
// never does, so the text goes into the GTK entry itself; the toolkit is already loaded, its
// function is looked up rather than linked. The field's deferred check runs at the next event
// pass.
inline void TypeInSpin(wxSpinCtrl* spin, const wxString& text) {
    using SetEntryText = void (*)(void* entry, const char* text);
    static const auto setEntryText =
        reinterpret_cast<SetEntryText>(dlsym(RTLD_DEFAULT, "gtk_entry_set_text"));
    ASSERT_NE(setEntryText, nullptr) << "no GTK in the process";
    setEntryText(spin->GetHandle(), text.utf8_str());
}

// GTK's spin fields take no letters (their numeric filter drops them, from a paste too); this
// turns the filter off, so a test can give a field text that other platforms let through.
inline void AllowLettersInSpin(wxSpinCtrl* spin) {
    using SetNumeric = void (*)(void* spinButton, int numeric);
    static const auto setNumeric =
        reinterpret_cast<SetNumeric>(dlsym(RTLD_DEFAULT, "gtk_spin_button_set_numeric"));
    ASSERT_NE(setNumeric, nullptr) << "no GTK in the process";
    setNumeric(spin->GetHandle(), 0);
}

// The spin field's own event (its arrows, Return, losing the focus), at its text as it stands.
inline void CommitSpin(wxSpinCtrl* spin) {
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
}

inline void Tick(wxCheckBox* box, bool checked) {
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(checked ? 1 : 0);
    box->ProcessWindowEvent(event);
}

inline void Choose(wxChoice* choice, int selection) {
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(selection);
    choice->ProcessWindowEvent(event);
}

inline void Pick(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->ProcessWindowEvent(event);
}

// Moves a slider and raises the event the slider sends when a move ends.
inline void Scroll(wxSlider* slider, int position) {
    slider->SetValue(position);
    wxScrollEvent event(wxEVT_SCROLL_CHANGED, slider->GetId(), slider->GetValue());
    event.SetEventObject(slider);
    slider->ProcessWindowEvent(event);
}
