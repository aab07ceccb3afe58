#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "panel/dialogs/ShownValues.h"
#include "templates/products/harmak/HarmakAudioSettings.h"

class CHarmakTemplate;
class wxButton;
class wxCheckBox;
class wxScrollEvent;
class wxSlider;
class wxStaticText;

// The audio dialog as the Harmak panel's settings button and the Template menu open it.
constexpr int kAudioSettingsId = 10015;
constexpr const char* kAudioSettingsTitle = "Audio Settings";

// Edits a Harmak template's audio inputs (gains, pans, stereo mode) and, through its Edit FX
// buttons and the effects dialog, its two effect records and their routings. It keeps three
// working records copied from the template (audio, FX 1, FX 2); the effects dialog edits copies
// of the audio record and of one effect record and hands them back on its OK. The template
// changes only at this dialog's OK: one command for each record that differs from the
// template's, in the order audio, FX 1, FX 2; two or three of them form one "Edit Audio Settings"
// step. Cancel discards everything, effects edits included.
class CAudioSettings : public wxDialog {
public:
    CAudioSettings() = default;
    CAudioSettings(wxWindow* parent, wxWindowID id = kAudioSettingsId,
                   const wxString& title = kAudioSettingsTitle,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    // Builds the dialog, unshown, with the layout "ID_AUDIODIALOG"; false when the layout is
    // missing.
    bool Create(wxWindow* parent, wxWindowID id = kAudioSettingsId,
                const wxString& title = kAudioSettingsTitle, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300));

    // Copies the template's three records into the working records and shows them; OK commits
    // on this template.
    void SetTemplate(CHarmakTemplate* tmpl);

    const CAudioSettingsData& GetAudio() const { return m_audio; }
    const CEffectSettingsData& GetFX1() const { return m_fx1; }
    const CEffectSettingsData& GetFX2() const { return m_fx2; }

    // The buttons (tests call them directly).
    void OnOK(wxCommandEvent& event);
    // Cancel, Escape and the close box: nothing is written.
    void OnCancel(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnEditFX1(wxCommandEvent& event);
    void OnEditFX2(wxCommandEvent& event);

private:
    void CreateControls();
    bool IsStereo() const;
    // Enables and labels the controls for the mode the stereo box shows.
    void ApplyInputMode();
    void LoadSliders();
    void ShowNumber(wxSlider* slider, wxStaticText* number);
    void EditEffect(int effectIndex);
    void OnStereo(wxCommandEvent& event);
    void OnSlider(wxScrollEvent& event);

    CHarmakTemplate* m_template = nullptr;
    CAudioSettingsData m_audio;
    CEffectSettingsData m_fx1;
    CEffectSettingsData m_fx2;
    CShownValues m_shown;

    wxStaticText* m_input1Text = nullptr;
    wxSlider* m_gain1 = nullptr;
    wxStaticText* m_gain1Number = nullptr;
    wxStaticText* m_pan1Text = nullptr;
    wxSlider* m_pan1 = nullptr;
    wxStaticText* m_pan1Number = nullptr;
    wxCheckBox* m_stereo = nullptr;
    wxStaticText* m_input2Text = nullptr;
    wxStaticText* m_gain2Text = nullptr;
    wxSlider* m_gain2 = nullptr;
    wxStaticText* m_gain2Number = nullptr;
    wxStaticText* m_pan2Text = nullptr;
    wxSlider* m_pan2 = nullptr;
    wxStaticText* m_pan2Number = nullptr;
    wxStaticText* m_fx2Text = nullptr;
    wxButton* m_editFX2 = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CAudioSettings);
    wxDECLARE_EVENT_TABLE();
};

// The audio dialog for the template, built and not shown, as the panel's settings button and the
// Template menu open it: window id 10015, the translated title "Audio Settings", 400 x 300, a
// caption and a system menu. The caller runs it and destroys it. Null for a null template or a
// missing layout.
CAudioSettings* CreateAudioSettingsDialog(wxWindow* parent, CHarmakTemplate* tmpl);

// Opens the audio dialog for the template and runs it modally; OK commits on that template.
// False, and nothing opens, for a null template.
bool EditAudioSettings(wxWindow* parent, CHarmakTemplate* tmpl);
