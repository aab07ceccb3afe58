/*
 * Shows a template's audio record on sliders and writes the moved positions back into a working
 * copy, which reaches the template through commands at OK. The stereo box, not the record's input
 * mode, decides which fields the input 1 sliders stand for, so handlers ask IsStereo() first.
 * Whenever the box or the record changes, ApplyInputMode runs before LoadSliders, because the pan
 * slider's range has to suit the value it is about to get. m_shown holds what was put on the
 * controls, and OnOK asks it which of them differ.
 */
#include "Harmak/dialogs/AudioSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <vector>

#include "Harmak/dialogs/EffectSettings.h"
#include "panel/dialogs/DialogRun.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/XRCLookup.h"
#include "templates/commands/HarmakCommands.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

constexpr unsigned char kMonoInputs = 0;
constexpr unsigned char kStereoInput = 2;
// Gains and mono pans are stored with 64 as their zero: a stored 64 shows as 0, a stored 100 as
// 36. The stereo width is stored as shown.
constexpr int kCentre = 64;

// Turns a slider position back into the record's byte, the reverse of the subtraction in
// LoadSliders. Position plus offset must fit in 0 to 255: the mono pan range -64 to 63 with offset
// 64 gives 0 to 127, and the width range 0 to 127 with offset 0 gives the same.
unsigned char Stored(int position, int offset) {
    return static_cast<unsigned char>(position + offset);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CAudioSettings, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CAudioSettings, wxDialog)
    EVT_CHECKBOX(XRCID("ID_STEREO"), CAudioSettings::OnStereo)
    EVT_COMMAND_SCROLL(XRCID("ID_GAIN1"), CAudioSettings::OnSlider)
    EVT_COMMAND_SCROLL(XRCID("ID_PAN1"), CAudioSettings::OnSlider)
    EVT_COMMAND_SCROLL(XRCID("ID_GAIN2"), CAudioSettings::OnSlider)
    EVT_COMMAND_SCROLL(XRCID("ID_PAN2"), CAudioSettings::OnSlider)
    EVT_BUTTON(XRCID("ID_EDITFX1"), CAudioSettings::OnEditFX1)
    EVT_BUTTON(XRCID("ID_EDITFX2"), CAudioSettings::OnEditFX2)
    EVT_BUTTON(XRCID("ID_RESET"), CAudioSettings::OnReset)
    EVT_BUTTON(wxID_OK, CAudioSettings::OnOK)
    EVT_BUTTON(wxID_CANCEL, CAudioSettings::OnCancel)
wxEND_EVENT_TABLE()

CAudioSettings::CAudioSettings(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size) {
    Create(parent, id, title, pos, size);
}
// clang-format on

bool CAudioSettings::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos, const wxSize& size) {
    // On failure the control pointers are still null, so no method that touches a control may be
    // called after a false result.
    if (!LoadXRCDialogAs(this, parent, "ID_AUDIODIALOG", id, title)) return false;
    CreateControls();
    FitXRCDialog(this, size, pos);
    return true;
}

void CAudioSettings::CreateControls() {
    m_input1Text = FindXRCControl<wxStaticText>(this, "ID_INPUT1TEXT");
    m_gain1 = FindXRCControl<wxSlider>(this, "ID_GAIN1");
    m_gain1Number = FindXRCControl<wxStaticText>(this, "ID_GAIN1NUM");
    m_pan1Text = FindXRCControl<wxStaticText>(this, "ID_PAN1TEXT");
    m_pan1 = FindXRCControl<wxSlider>(this, "ID_PAN1");
    m_pan1Number = FindXRCControl<wxStaticText>(this, "ID_PAN1NUM");
    m_stereo = FindXRCControl<wxCheckBox>(this, "ID_STEREO");
    m_input2Text = FindXRCControl<wxStaticText>(this, "ID_INPUT2TEXT");
    m_gain2Text = FindXRCControl<wxStaticText>(this, "ID_GAIN2TEXT");
    m_gain2 = FindXRCControl<wxSlider>(this, "ID_GAIN2");
    m_gain2Number = FindXRCControl<wxStaticText>(this, "ID_GAIN2NUM");
    m_pan2Text = FindXRCControl<wxStaticText>(this, "ID_PAN2TEXT");
    m_pan2 = FindXRCControl<wxSlider>(this, "ID_PAN2");
    m_pan2Number = FindXRCControl<wxStaticText>(this, "ID_PAN2NUM");
    m_fx2Text = FindXRCControl<wxStaticText>(this, "ID_FX2TEXT");
    m_editFX2 = FindXRCControl<wxButton>(this, "ID_EDITFX2");
    // The working records stay the defaults until SetTemplate.
    m_shown.Show(m_stereo, false);
    // The box must have its value before this call, since the mode is read from it.
    ApplyInputMode();
    LoadSliders();
}

void CAudioSettings::SetTemplate(CHarmakTemplate* tmpl) {
    m_template = tmpl;
    // With a null template the working records and the controls keep their values, and OnOK then
    // has nothing to commit to.
    if (!tmpl) return;
    m_audio = tmpl->GetAudioSettings();
    m_fx1 = tmpl->GetFX1Settings();
    m_fx2 = tmpl->GetFX2Settings();
    // Any mode but the stereo one shows two mono inputs.
    m_shown.Show(m_stereo, m_audio.m_inputMode == kStereoInput);
    ApplyInputMode();
    LoadSliders();
}

bool CAudioSettings::IsStereo() const { return m_stereo->GetValue(); }

// Sets up labels, enabling and pan range, but loads no values: each caller follows it with
// LoadSliders.
void CAudioSettings::ApplyInputMode() {
    const bool stereo = IsStereo();
    for (wxWindow* input2 :
         std::initializer_list<wxWindow*>{m_input2Text, m_gain2Text, m_gain2, m_gain2Number,
                                          m_pan2Text, m_pan2, m_pan2Number, m_fx2Text, m_editFX2})
        input2->Enable(!stereo);
    m_input1Text->SetLabel(stereo ? "Stereo Input" : "Input 1");
    m_pan1Text->SetLabel(stereo ? "Width" : "Pan");
    // One slider serves both meanings of the control. A width of 100 would not fit the mono range,
    // nor a pan of -20 the stereo one, so the range changes before the value does.
    if (stereo)
        m_pan1->SetRange(0, 127);
    else
        m_pan1->SetRange(-64, 63);
    ShowNumber(m_pan1, m_pan1Number);
    Layout();
}

// Fills the sliders from m_audio through m_shown, so these values become the ones OnOK compares
// with.
void CAudioSettings::LoadSliders() {
    if (IsStereo()) {
        m_shown.Show(m_gain1, m_audio.m_stereoGain - kCentre);
        m_shown.Show(m_pan1, m_audio.m_stereoWidth);
    } else {
        m_shown.Show(m_gain1, m_audio.m_input1Gain - kCentre);
        m_shown.Show(m_pan1, m_audio.m_input1Pan - kCentre);
    }
    // Input 2 shows its own values in both modes; stereo only greys them.
    m_shown.Show(m_gain2, m_audio.m_input2Gain - kCentre);
    m_shown.Show(m_pan2, m_audio.m_input2Pan - kCentre);
    // Setting a slider from code raises no scroll event, so OnSlider does not run and the numbers
    // are refreshed here.
    ShowNumber(m_gain1, m_gain1Number);
    ShowNumber(m_pan1, m_pan1Number);
    ShowNumber(m_gain2, m_gain2Number);
    ShowNumber(m_pan2, m_pan2Number);
}

void CAudioSettings::ShowNumber(wxSlider* slider, wxStaticText* number) {
    number->SetLabel(wxString::Format("%d", slider->GetValue()));
}

void CAudioSettings::OnStereo(wxCommandEvent&) {
    // The input mode of the working record changes only at OK; the input 1 sliders switch
    // between the mono and the stereo fields.
    ApplyInputMode();
    // Slider moves are already in m_audio, so switching loses none: a mono pan moved to 30 is
    // stored as 94, and after ticking and unticking the box it shows 30 again.
    LoadSliders();
}

// Serves all four sliders and tells them apart by the event's source object.
void CAudioSettings::OnSlider(wxScrollEvent& event) {
    const bool stereo = IsStereo();
    const wxObject* slider = event.GetEventObject();
    if (slider == m_gain1) {
        ShowNumber(m_gain1, m_gain1Number);
        (stereo ? m_audio.m_stereoGain : m_audio.m_input1Gain) =
            Stored(m_gain1->GetValue(), kCentre);
    } else if (slider == m_pan1) {
        ShowNumber(m_pan1, m_pan1Number);
        if (stereo)
            m_audio.m_stereoWidth = Stored(m_pan1->GetValue(), 0);
        else
            m_audio.m_input1Pan = Stored(m_pan1->GetValue(), kCentre);
    } else if (slider == m_gain2) {
        // Into the working record at once, as for input 1: switching to stereo and back
        // reloads input 2 from it.
        ShowNumber(m_gain2, m_gain2Number);
        m_audio.m_input2Gain = Stored(m_gain2->GetValue(), kCentre);
    } else if (slider == m_pan2) {
        ShowNumber(m_pan2, m_pan2Number);
        m_audio.m_input2Pan = Stored(m_pan2->GetValue(), kCentre);
    }
}

// Resets the audio working record only; m_fx1 and m_fx2 keep their edits. The template is
// untouched until OK, so Cancel also drops a reset.
void CAudioSettings::OnReset(wxCommandEvent&) {
    m_audio.SetDefaults();
    m_shown.Show(m_stereo, m_audio.m_inputMode == kStereoInput);
    ApplyInputMode();
    LoadSliders();
}

void CAudioSettings::EditEffect(int effectIndex) {
    // Only effect 1 can be the stereo effect. The box is asked because m_inputMode may lag behind
    // it until OK.
    const bool stereo = effectIndex == 1 && IsStereo();
    CEffectSettings dialog(this, kEffectSettingsId, wxGetTranslation("Effects Settings"),
                           wxDefaultPosition, wxSize(400, 300));
    if (!dialog.GetSizer()) return;  // no layout
    // The dialog gets pointers to this object's members, which outlive it because it is a local
    // run modally below.
    dialog.SetRecords(&m_audio, effectIndex == 1 ? &m_fx1 : &m_fx2, effectIndex, stereo);
    dialog.SetTitle(effectIndex == 2 ? "Effect 2 Settings"
                    : stereo         ? "Stereo Effect Settings"
                                     : "Effect 1 Settings");
    // Its OK has written the copies back into the working records; the sliders stand as they
    // were, since the effects dialog changes only a routing of the audio record.
    RunModalDialog(dialog);
}

void CAudioSettings::OnEditFX1(wxCommandEvent&) { EditEffect(1); }

void CAudioSettings::OnEditFX2(wxCommandEvent&) { EditEffect(2); }

void CAudioSettings::OnOK(wxCommandEvent&) {
    // The sliders wrote the working record as they moved; a slider moved without its event
    // still counts. Values the sliders show as they were are kept.
    const bool stereo = IsStereo();
    if (auto p = m_shown.Edited(m_gain1))
        (stereo ? m_audio.m_stereoGain : m_audio.m_input1Gain) = Stored(*p, kCentre);
    if (auto p = m_shown.Edited(m_pan1)) {
        if (stereo)
            m_audio.m_stereoWidth = Stored(*p, 0);
        else
            m_audio.m_input1Pan = Stored(*p, kCentre);
    }
    // In stereo the input 2 sliders are disabled and not read; moves made earlier in mono are
    // already in m_audio.
    if (!stereo) {
        if (auto p = m_shown.Edited(m_gain2)) m_audio.m_input2Gain = Stored(*p, kCentre);
        if (auto p = m_shown.Edited(m_pan2)) m_audio.m_input2Pan = Stored(*p, kCentre);
    }
    // Written only if the box was changed, so a stored mode of 1, shown as mono, stays 1 when the
    // user leaves the box alone.
    if (auto b = m_shown.Edited(m_stereo)) m_audio.m_inputMode = *b ? kStereoInput : kMonoInputs;

    if (m_template) {
        std::vector<std::unique_ptr<ICommand>> commands;
        // Comparing with the template's current record keeps an OK without changes from adding an
        // undo step.
        if (m_audio != m_template->GetAudioSettings())
            commands.push_back(std::make_unique<CSetAudioSettingsCommand>(m_template, m_audio));
        if (m_fx1 != m_template->GetFX1Settings())
            commands.push_back(std::make_unique<CSetFX1SettingsCommand>(m_template, m_fx1));
        if (m_fx2 != m_template->GetFX2Settings())
            commands.push_back(std::make_unique<CSetFX2SettingsCommand>(m_template, m_fx2));
        if (commands.size() == 1) {
            // release() gives up ownership, so the template is responsible for the command from
            // here on.
            m_template->ExecuteCommand(commands.front().release());
        } else if (commands.size() > 1) {
            // One undo step for one OK.
            auto group = std::make_unique<CMetaCommand>("Edit Audio Settings");
            // The group takes over each command in the order audio, FX 1, FX 2, leaving null
            // pointers in the vector.
            for (auto& command : commands) group->Add(command.release());
            m_template->ExecuteCommand(group.release());
        }
    }
    FinishDialog(*this, wxID_OK);
}

void CAudioSettings::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxID_CANCEL); }

CAudioSettings* CreateAudioSettingsDialog(wxWindow* parent, CHarmakTemplate* tmpl) {
    if (!tmpl) return nullptr;
    auto* dialog = new CAudioSettings;
    if (!dialog->Create(parent, kAudioSettingsId, wxGetTranslation(kAudioSettingsTitle),
                        wxDefaultPosition, wxSize(400, 300))) {
        delete dialog;
        return nullptr;
    }
    // Must follow a successful Create, since it writes to the controls found there.
    dialog->SetTemplate(tmpl);
    return dialog;
}

bool EditAudioSettings(wxWindow* parent, CHarmakTemplate* tmpl) {
    CAudioSettings* dialog = CreateAudioSettingsDialog(parent, tmpl);
    if (!dialog) return false;
    RunModalDialog(*dialog);
    dialog->Destroy();
    // True means the dialog was run, whether it ended with OK or Cancel; a missing layout gives
    // false, as a null template does.
    return true;
}
