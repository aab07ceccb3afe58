#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <map>
#include <optional>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSlider;
class wxSpinCtrl;
class wxTextCtrl;
class wxWindow;

// Judges a spin field's text now against minimum..largest (largest -1: the field's maximum), as
// the check its last key press queued will, and writes the old value back over refused text; OK
// runs it before reading the fields, so it reads what the field is about to show.
void SettleSpinText(wxSpinCtrl* spin, int oldValue, int largest = -1);

// What each control of an OK dialog showed when the dialog last filled it.
//
// OK starts from a copy of the dialog's working record and writes a field only when its control
// now shows something else. A control cannot show every stored value: a spin field clamps to its
// range, a choice has no entry for a mode the product lacks, a radio group has no button for an
// unknown routing, and some fields are hidden. Writing every control back would silently replace
// such values on an OK that never touched them; this way they are kept.
class CShownValues {
public:
    // Fill a control and remember what it shows afterwards.
    void Show(wxSpinCtrl* spin, int value);
    void Show(wxCheckBox* box, bool checked);
    // Checks the button at the index (a GTK radio group always shows one checked, so a group
    // for values that may be unknown has a hidden button for them) and remembers each state.
    void ShowRadio(std::initializer_list<wxRadioButton*> group, size_t checked);
    void Show(wxSlider* slider, int position);
    // Without a change event, so no filter or handler sees the dialog's own writing.
    void Show(wxTextCtrl* field, const wxString& text);
    // wxNOT_FOUND selects no entry.
    void ShowSelection(wxChoice* choice, int selection);

    // What the control shows now, when the user made it differ from what it showed when filled.
    // A spin field counts by the number its text reads as, and only a number within the field's
    // range counts (text the field's judge would refuse is no edit). Choosing no entry is no edit.
    std::optional<int> Edited(wxSpinCtrl* spin) const;
    std::optional<bool> Edited(wxCheckBox* box) const;
    std::optional<bool> Edited(wxRadioButton* radio) const;
    std::optional<int> Edited(wxSlider* slider) const;
    std::optional<wxString> Edited(wxTextCtrl* field) const;
    std::optional<int> EditedSelection(wxChoice* choice) const;

private:
    // The number a control showed (none: a spin text that read as no number); a control that was
    // never filled is an error of the dialog.
    std::optional<long long> ShownNumber(const wxWindow* control) const;

    std::map<const wxWindow*, std::optional<long long>> m_numbers;
    std::map<const wxWindow*, wxString> m_texts;
};
