#pragma once

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <vector>

#include "panel/dialogs/ShownValues.h"
#include "templates/products/harmak/HarmakAudioSettings.h"

class wxChoice;
class wxNotebook;
class wxRadioButton;
class wxScrollEvent;
class wxSlider;
class wxStaticText;

// The effects dialog as the audio dialog opens it.
constexpr int kEffectSettingsId = 10006;

// Edits one effect processor's record (delay, reverb, chorus, compressor, distortion, equaliser)
// and the routing of that effect, which the audio record holds: the stereo effect's routing when
// the audio dialog is in stereo, else effect 1's or effect 2's. It works on copies of the two
// records it is given; OK hands both copies back into them, Cancel drops them. It executes
// nothing: the audio dialog commits everything at its own OK, so its Cancel leaves the template
// and its history as they were.
class CEffectSettings : public wxDialog {
public:
    CEffectSettings() = default;
    CEffectSettings(wxWindow* parent, wxWindowID id = kEffectSettingsId,
                    const wxString& title = wxGetTranslation("Effects Settings"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    // Builds the dialog, unshown, with the layout "ID_FXDIALOG" (caption and system menu, no
    // close box); false when the layout is missing.
    bool Create(wxWindow* parent, wxWindowID id = kEffectSettingsId,
                const wxString& title = wxGetTranslation("Effects Settings"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    // Copies the records and loads every control. `effectIndex` is 1 or 2; `stereo` says the
    // audio dialog is in stereo (effect 1 then serves the stereo input). OK writes the copies
    // back into `audio` and `effect`.
    void SetRecords(CAudioSettingsData* audio, CEffectSettingsData* effect, int effectIndex,
                    bool stereo);

    const CAudioSettingsData& GetAudioCopy() const { return m_audio; }
    const CEffectSettingsData& GetEffectCopy() const { return m_effect; }

    // The buttons (tests call them directly).
    void OnOK(wxCommandEvent& event);
    // Cancel, Escape and the close box: nothing is written.
    void OnCancel(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

private:
    struct SSlider {
        wxSlider* slider;
        wxStaticText* number;  // the slider's name + "NUM"
        unsigned char CEffectSettingsData::*field;
        bool centred;  // shown as the value - 64
        bool ratio;    // shown as value / 10 + 1
    };

    void CreateControls();
    void LoadControls();
    // The routing field of the audio copy this dialog edits.
    unsigned char& Routing();
    void ShowNumber(const SSlider& slider);
    void OnSlider(wxScrollEvent& event);
    void OnTypeChoice(wxCommandEvent& event);

    CAudioSettingsData* m_audioTarget = nullptr;
    CEffectSettingsData* m_effectTarget = nullptr;
    int m_effectIndex = 1;
    bool m_stereo = false;
    CEffectSettingsData m_effect;
    CAudioSettingsData m_audio;
    CShownValues m_shown;

    wxRadioButton* m_bypass = nullptr;
    wxRadioButton* m_listenRecord = nullptr;
    wxRadioButton* m_listenNoRecord = nullptr;
    wxRadioButton* m_routingUnknown = nullptr;  // hidden: a routing outside 0..2
    wxNotebook* m_notebook = nullptr;
    wxChoice* m_delayType = nullptr;
    wxChoice* m_reverbType = nullptr;
    wxChoice* m_chorusType = nullptr;
    std::vector<SSlider> m_sliders;

    wxDECLARE_DYNAMIC_CLASS(CEffectSettings);
    wxDECLARE_EVENT_TABLE();
};
