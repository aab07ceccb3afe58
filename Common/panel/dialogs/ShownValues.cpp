/*
 * Remembers what each control showed right after the dialog filled it, and later reports only the
 * values that differ. Filling sets the control first and reads it back, so the baseline is what
 * the control really displays, not the value passed in. Numbers, check states and selections share
 * one map keyed by control, while texts have their own. A control has to be filled before it is
 * asked about, and filling it again replaces its baseline.
 */
#include "panel/dialogs/ShownValues.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/debug.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "panel/fields/SpinFields.h"

void SettleSpinText(wxSpinCtrl* spin, int oldValue, int largest) {
    const SSpinJudgement judgement = JudgeSpinText(
        spin->GetTextValue(), spin->GetMin(), largest == -1 ? spin->GetMax() : largest, oldValue);
    if (judgement.rewrite) SetSpinValue(spin, judgement.value);
}

void CShownValues::Show(wxSpinCtrl* spin, int value) {
    SetSpinValue(spin, value);
    // Reads the field back instead of keeping the argument: 20 given to a field that ends at 16 is
    // remembered as 16.
    m_numbers[spin] = ParseSpinNumber(spin->GetTextValue());
}

void CShownValues::Show(wxCheckBox* box, bool checked) {
    box->SetValue(checked);
    m_numbers[box] = box->GetValue() ? 1 : 0;
}

void CShownValues::ShowRadio(std::initializer_list<wxRadioButton*> group, size_t checked) {
    // Checking one button clears the others of its group; GTK cannot clear a button itself.
    if (checked < group.size()) group.begin()[checked]->SetValue(true);
    // Reads back the whole group, since checking one button clears another. An index past the end
    // checks nothing and records the states as they stand.
    for (wxRadioButton* radio : group) m_numbers[radio] = radio->GetValue() ? 1 : 0;
}

void CShownValues::Show(wxSlider* slider, int position) {
    slider->SetValue(position);
    m_numbers[slider] = slider->GetValue();
}

void CShownValues::Show(wxTextCtrl* field, const wxString& text) {
    field->ChangeValue(text);
    m_texts[field] = field->GetValue();
}

void CShownValues::ShowSelection(wxChoice* choice, int selection) {
    choice->SetSelection(selection);
    m_numbers[choice] = choice->GetSelection();
}

std::optional<long long> CShownValues::ShownNumber(const wxWindow* control) const {
    const auto it = m_numbers.find(control);
    wxCHECK_MSG(it != m_numbers.end(), std::nullopt, "a control the dialog never filled");
    return it->second;
}

std::optional<int> CShownValues::Edited(wxSpinCtrl* spin) const {
    const std::optional<long long> shown = ShownNumber(spin);
    const std::optional<long long> now = ParseSpinNumber(spin->GetTextValue());
    // Compares optionals, so if the text read as no number when filled, any number within the
    // range counts as an edit.
    if (!now || *now < spin->GetMin() || *now > spin->GetMax() || now == shown) return std::nullopt;
    return static_cast<int>(*now);
}

std::optional<bool> CShownValues::Edited(wxCheckBox* box) const {
    const bool now = box->GetValue();
    if (ShownNumber(box) == (now ? 1 : 0)) return std::nullopt;
    return now;
}

std::optional<bool> CShownValues::Edited(wxRadioButton* radio) const {
    const bool now = radio->GetValue();
    if (ShownNumber(radio) == (now ? 1 : 0)) return std::nullopt;
    return now;
}

std::optional<int> CShownValues::Edited(wxSlider* slider) const {
    const int now = slider->GetValue();
    if (ShownNumber(slider) == now) return std::nullopt;
    return now;
}

std::optional<wxString> CShownValues::Edited(wxTextCtrl* field) const {
    const auto it = m_texts.find(field);
    wxCHECK_MSG(it != m_texts.end(), std::nullopt, "a field the dialog never filled");
    if (field->GetValue() == it->second) return std::nullopt;
    return field->GetValue();
}

std::optional<int> CShownValues::EditedSelection(wxChoice* choice) const {
    const int now = choice->GetSelection();
    // An entry picked where none was selected before is an edit, because wxNOT_FOUND was
    // remembered as the baseline.
    if (now == wxNOT_FOUND || ShownNumber(choice) == now) return std::nullopt;
    return now;
}
