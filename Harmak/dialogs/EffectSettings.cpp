/*
 * Edits copies of an audio record and an effect record, and writes them back to the caller's
 * records only on OK. Create has to load the layout and look up the controls before SetRecords
 * fills the copies and shows them. Sliders and type choices then write the effect copy as their
 * events arrive, while the routing buttons are read only in OnOK. LoadControls shows values
 * through m_shown, and OnOK asks m_shown what was edited, so a stored value that no control can
 * represent stays as it was.
 */
#include "Harmak/dialogs/EffectSettings.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "panel/dialogs/DialogRun.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/XRCLookup.h"

namespace {

// Each slider of the layout and the field of the effect record it edits. Centred sliders run
// -64..63 and stand for the value - 64; the others run 0..127 and stand for the value.
struct SSliderField {
    const char* name;
    // A pointer to member, so the loops over the sliders reach the right byte of m_effect without
    // a case for each name.
    unsigned char CEffectSettingsData::*field;
    bool centred;
};

// CreateControls walks this table, so a row is what gets a slider looked up, loaded, followed and
// saved. The layout needs a slider of that name and a text with the same name plus "NUM".
const SSliderField kSliderFields[] = {
    {"ID_DELLEVEL", &CEffectSettingsData::m_delayLevel, false},
    {"ID_DELDECAY", &CEffectSettingsData::m_delayDecay, false},
    {"ID_DELWIDTH", &CEffectSettingsData::m_delayWidth, false},
    {"ID_DELFEEDBACK", &CEffectSettingsData::m_delayFeedback, false},
    {"ID_REVLEVEL", &CEffectSettingsData::m_reverbLevel, false},
    {"ID_REVDECAY", &CEffectSettingsData::m_reverbDecay, false},
    {"ID_CHRLEVEL", &CEffectSettingsData::m_chorusLevel, false},
    {"ID_CHRMODDEPTH", &CEffectSettingsData::m_chorusModDepth, false},
    {"ID_CHRRATE", &CEffectSettingsData::m_chorusRate, false},
    {"ID_CHRMODCENTRE", &CEffectSettingsData::m_chorusModCentre, true},
    {"ID_COMPRATIO", &CEffectSettingsData::m_compressorRatio, false},
    {"ID_COMPTHRESH", &CEffectSettingsData::m_compressorThreshold, true},
    {"ID_COMPATTACK", &CEffectSettingsData::m_compressorAttack, false},
    {"ID_COMPDECAY", &CEffectSettingsData::m_compressorDecay, false},
    {"ID_COMPAUTO", &CEffectSettingsData::m_compressorAuto, false},
    {"ID_DISTLEVEL", &CEffectSettingsData::m_distortionLevel, false},
    {"ID_DISTOUTPUT", &CEffectSettingsData::m_distortionOutput, true},
    {"ID_DISTCOMP", &CEffectSettingsData::m_distortionCompensation, false},
    {"ID_EQLOW", &CEffectSettingsData::m_eqLow, true},
    // The middle band has no offset, unlike the low and high ones.
    {"ID_EQMID", &CEffectSettingsData::m_eqMid, false},
    {"ID_EQHIGH", &CEffectSettingsData::m_eqHigh, true},
};

constexpr int kCentre = 64;

// An index the choice has no entry for selects none.
int SelectionFor(const wxChoice* choice, int index) {
    // With 5 entries, 0 to 4 pass and a stored 5 gives wxNOT_FOUND. The count is unsigned, hence
    // the cast for a signed comparison.
    return index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEffectSettings, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CEffectSettings, wxDialog)
    EVT_SCROLL(CEffectSettings::OnSlider)
    EVT_CHOICE(XRCID("ID_DELTYPECHOICE"), CEffectSettings::OnTypeChoice)
    EVT_CHOICE(XRCID("ID_REVTYPECHOICE"), CEffectSettings::OnTypeChoice)
    EVT_CHOICE(XRCID("ID_CHRTYPECHOICE"), CEffectSettings::OnTypeChoice)
    EVT_BUTTON(XRCID("ID_RESET"), CEffectSettings::OnReset)
    EVT_BUTTON(wxID_OK, CEffectSettings::OnOK)
    EVT_BUTTON(wxID_CANCEL, CEffectSettings::OnCancel)
wxEND_EVENT_TABLE()

CEffectSettings::CEffectSettings(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size) {
    Create(parent, id, title, pos, size);
}
// clang-format on

bool CEffectSettings::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size) {
    // Leaves before CreateControls, which would otherwise search a dialog that has no controls.
    if (!LoadXRCDialogAs(this, parent, "ID_FXDIALOG", id, title)) return false;
    CreateControls();
    FitXRCDialog(this, size, pos);
    return true;
}

// Call it once per dialog: m_sliders is only appended to, so a second call would list every slider
// twice.
void CEffectSettings::CreateControls() {
    m_bypass = FindXRCControl<wxRadioButton>(this, "ID_BYPASS");
    m_listenRecord = FindXRCControl<wxRadioButton>(this, "ID_LISTENRECORD");
    m_listenNoRecord = FindXRCControl<wxRadioButton>(this, "ID_LISTENNORECORD");
    m_routingUnknown = FindXRCControl<wxRadioButton>(this, "ID_ROUTINGUNKNOWN");
    m_notebook = FindXRCControl<wxNotebook>(this, "ID_FXNOTEBOOK");
    m_delayType = FindXRCControl<wxChoice>(this, "ID_DELTYPECHOICE");
    m_reverbType = FindXRCControl<wxChoice>(this, "ID_REVTYPECHOICE");
    m_chorusType = FindXRCControl<wxChoice>(this, "ID_CHRTYPECHOICE");
    for (const SSliderField& s : kSliderFields) {
        const wxString name = s.name;
        // The last flag marks the one slider whose number is printed as a ratio; its stored byte
        // is still the plain position.
        m_sliders.push_back({FindXRCControl<wxSlider>(this, name),
                             FindXRCControl<wxStaticText>(this, name + "NUM"), s.field, s.centred,
                             name == "ID_COMPRATIO"});
    }
    m_routingUnknown->Hide();
    m_notebook->SetSelection(0);
}

// The pointers are kept until OnOK, so both records must outlive the dialog's run. A null record
// leaves its copy as it was and is skipped on OK. The index and the stereo flag are set before
// LoadControls because Routing() chooses by them.
void CEffectSettings::SetRecords(CAudioSettingsData* audio, CEffectSettingsData* effect,
                                 int effectIndex, bool stereo) {
    m_audioTarget = audio;
    m_effectTarget = effect;
    m_effectIndex = effectIndex;
    m_stereo = stereo;
    if (audio) m_audio = *audio;
    if (effect) m_effect = *effect;
    LoadControls();
}

// Returns a reference so that OnOK can assign through it. Stereo takes precedence over the index:
// with m_stereo set, index 2 still gives the stereo routing. Without it, any index but 1 means
// effect 2.
unsigned char& CEffectSettings::Routing() {
    if (m_stereo) return m_audio.m_stereoFxRouting;
    return m_effectIndex == 1 ? m_audio.m_fx1Routing : m_audio.m_fx2Routing;
}

void CEffectSettings::LoadControls() {
    // 0 bypass, 1 listen and record, 2 listen without recording; any other routing checks the
    // hidden button, so no visible one claims it.
    const unsigned char routing = Routing();
    // The position in this list is the routing value, so the order matters: routing 2 checks the
    // third button, while 7 becomes 3 and checks the hidden one.
    m_shown.ShowRadio({m_bypass, m_listenRecord, m_listenNoRecord, m_routingUnknown},
                      routing <= 2 ? routing : 3);
    for (const SSlider& s : m_sliders) {
        const int value = m_effect.*s.field;
        // A stored 100 puts a centred slider at 36 and any other at 100.
        m_shown.Show(s.slider, s.centred ? value - kCentre : value);
        // Has to follow Show, since ShowNumber reads the position back from the slider.
        ShowNumber(s);
    }
    m_shown.ShowSelection(m_delayType, SelectionFor(m_delayType, m_effect.m_delayType));
    m_shown.ShowSelection(m_reverbType, SelectionFor(m_reverbType, m_effect.m_reverbType));
    m_shown.ShowSelection(m_chorusType, SelectionFor(m_chorusType, m_effect.m_chorusType));
}

// Prints the slider's position, not the stored byte, so a centred slider reads from -64 to 63. For
// the ratio, position 0 gives 1.0 and 127 gives 13.7.
void CEffectSettings::ShowNumber(const SSlider& s) {
    const int position = s.slider->GetValue();
    // Not "%2.1f": the locale's decimal comma would show "13,7".
    s.number->SetLabel(s.ratio ? wxString::FromCDouble(position / 10.0 + 1, 1)
                               : wxString::Format("%d", position));
}

// The event table sends the dialog's scroll events here whatever their source, so the slider is
// found by comparing pointers. An event from another object changes nothing.
void CEffectSettings::OnSlider(wxScrollEvent& event) {
    for (const SSlider& s : m_sliders) {
        if (s.slider != event.GetEventObject()) continue;
        ShowNumber(s);
        const int position = s.slider->GetValue();
        // Adding the centre brings -64..63 back to 0..127, so the cast to a byte loses nothing.
        m_effect.*s.field = static_cast<unsigned char>(s.centred ? position + kCentre : position);
        return;
    }
}

void CEffectSettings::OnTypeChoice(wxCommandEvent& event) {
    const int selection = event.GetSelection();
    // Cast to a byte, wxNOT_FOUND (-1) would be stored as type 255.
    if (selection == wxNOT_FOUND) return;
    const unsigned char index = static_cast<unsigned char>(selection);
    if (event.GetEventObject() == m_delayType) m_effect.m_delayType = index;
    if (event.GetEventObject() == m_reverbType) m_effect.m_reverbType = index;
    if (event.GetEventObject() == m_chorusType) m_effect.m_chorusType = index;
}

void CEffectSettings::OnReset(wxCommandEvent&) {
    // The routing belongs to the audio record, which Reset leaves alone.
    m_effect.SetDefaults();
    // The controls still show the old values until this reload. Only the copy has been reset, so
    // Cancel after Reset leaves the caller's record unchanged.
    LoadControls();
}

void CEffectSettings::OnOK(wxCommandEvent&) {
    // A routing the dialog could not show is kept unless the user picked a visible button.
    if (m_shown.Edited(m_bypass).value_or(false)) Routing() = 0;
    // value_or(false) treats a button without an edit like one that lost its check, so only a
    // newly checked button writes its number.
    if (m_shown.Edited(m_listenRecord).value_or(false)) Routing() = 1;
    if (m_shown.Edited(m_listenNoRecord).value_or(false)) Routing() = 2;
    // The sliders and choices wrote the effect copy as they moved; a slider moved without its
    // event still counts.
    for (const SSlider& s : m_sliders)
        if (auto position = m_shown.Edited(s.slider))
            m_effect.*s.field =
                static_cast<unsigned char>(s.centred ? *position + kCentre : *position);
    if (auto i = m_shown.EditedSelection(m_delayType)) m_effect.m_delayType = *i;
    if (auto i = m_shown.EditedSelection(m_reverbType)) m_effect.m_reverbType = *i;
    if (auto i = m_shown.EditedSelection(m_chorusType)) m_effect.m_chorusType = *i;
    // Written after all edits are gathered and before the dialog finishes, so the opener finds
    // complete records once it closes.
    if (m_audioTarget) *m_audioTarget = m_audio;
    if (m_effectTarget) *m_effectTarget = m_effect;
    FinishDialog(*this, wxID_OK);
}

void CEffectSettings::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxID_CANCEL); }
