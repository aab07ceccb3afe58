#pragma once

#include "panel/pages/SettingsPage.h"

class wxChoice;
class wxCommandEvent;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

// The pages of the numbers that address a control's message: channel (with the channel group
// on products with groups), CC number, NRPN or RPN number, the note of Note On/Off buttons and
// the drum note settings.

class CMIDIChannelDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_MIDICHANNELDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    void OnGroup(wxCommandEvent& event);

    wxStaticText* m_groupLabel = nullptr;
    wxChoice* m_group = nullptr;
    wxPanel* m_spacer1 = nullptr;
    wxSpinCtrl* m_channel = nullptr;
    wxPanel* m_spacer2 = nullptr;
    // The field shows a group's channel, not the control's own: nothing it holds is committed.
    bool m_showsGroupChannel = false;
};

class CCCDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_CCDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    wxSpinCtrl* m_number = nullptr;
};

// NRPN and RPN controls alike.
class CNRPNDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_NRPNDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    wxSpinCtrl* m_msb = nullptr;
    wxSpinCtrl* m_lsb = nullptr;
};

class CNoteOnDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_NOTEONDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    void OnAction(wxCommandEvent& event);

    wxSpinCtrl* m_note = nullptr;
    wxStaticText* m_noteName = nullptr;
    wxSpinCtrl* m_velocity = nullptr;
    wxRadioButton* m_normal = nullptr;
    wxRadioButton* m_momentary = nullptr;
    wxRadioButton* m_toggle = nullptr;
    // Checked for an action notes do not offer (step); showing it changes nothing.
    wxRadioButton* m_otherAction = nullptr;
};

class CDrumnoteDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_DRUMNOTEDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    void OnOffSync(wxCommandEvent& event);

    wxSpinCtrl* m_note = nullptr;
    wxStaticText* m_noteName = nullptr;
    wxSpinCtrl* m_velocityCurve = nullptr;
    wxSpinCtrl* m_autoOff = nullptr;
    wxChoice* m_offSync = nullptr;
};
