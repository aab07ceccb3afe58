#pragma once

#include "panel/pages/SettingsPage.h"

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

// The value pages: range, pick-up and display format of continuous controls (pot page), press
// and release values, display format and action of buttons (button page), and the snapshot
// value (snapshot page).

class CPotDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_POTSPECIFICDIALOG"; }

protected:
    void CreateControls() override;
    void HideForControl(int controlId) override;
    void DoUpdateControls() override;

private:
    void OnStrategy(wxCommandEvent& event);
    void OnPickup(wxCommandEvent& event);
    void On14Bit(wxCommandEvent& event);
    void OnDisplay0To127(wxCommandEvent& event);
    void OnDisplayMinus64To63(wxCommandEvent& event);

    wxSpinCtrl* m_high = nullptr;
    wxSpinCtrl* m_low = nullptr;
    wxStaticText* m_strategyLabel = nullptr;
    wxChoice* m_strategy = nullptr;
    wxCheckBox* m_pickup = nullptr;
    wxCheckBox* m_14Bit = nullptr;
    wxStaticText* m_displayLabel = nullptr;
    wxRadioButton* m_display0To127 = nullptr;
    wxRadioButton* m_displayMinus64To63 = nullptr;
    // Checked for every other format: GTK always shows one radio of a group checked, and a
    // checked one cannot be picked.
    wxRadioButton* m_displayOther = nullptr;
};

class CButtonDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_BUTTONSPECIFICDIALOG"; }

protected:
    void CreateControls() override;
    void Register() override;
    void DoUpdateControls() override;

private:
    void OnDisplay(wxCommandEvent& event);
    void OnAction(wxCommandEvent& event);

    wxSpinCtrl* m_release = nullptr;
    wxSpinCtrl* m_press = nullptr;
    wxStaticText* m_displayLabel = nullptr;
    wxRadioButton* m_display0To127 = nullptr;
    wxRadioButton* m_displayMinus64To63 = nullptr;
    wxRadioButton* m_displayOnOff = nullptr;
    wxRadioButton* m_normal = nullptr;
    wxRadioButton* m_momentary = nullptr;
    wxRadioButton* m_toggle = nullptr;
    wxRadioButton* m_step = nullptr;
    wxSpinCtrl* m_stepSize = nullptr;
};

class CSnapValueDialog : public CSettingsPage {
public:
    // The size the page is created with.
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 75;

    wxString GetLayoutName() const override { return "ID_SNAPVALUEDIALOG"; }

protected:
    void CreateControls() override;
    void Register() override;
    void DoUpdateControls() override;

private:
    wxSpinCtrl* m_snapshot = nullptr;
};
