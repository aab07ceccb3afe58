/*
 * Edits one keyboard zone of a template: its note range, velocity offset, transpose, channel,
 * ports and controller switches. Create copies the zone into m_stored, and FillControls shows that
 * copy through m_shown, which OnOK later asks what was edited. Notes take two stages: typing
 * queues JudgeNote, which checks the text alone, and a spin event or OK runs CoupleNotes, which
 * puts the two notes in order. OK applies the edits to a copy of m_stored and sends a command only
 * if the result differs from the zone.
 */
#include "panel/dialogs/KbdZoneDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "panel/dialogs/ChoiceEntries.h"
#include "panel/dialogs/DialogRun.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/SpinFields.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/EditorTemplate.h"

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CKbdZoneDialog, wxDialog)
    EVT_TEXT(XRCID("Top_Note"), CKbdZoneDialog::OnNoteText)
    EVT_TEXT(XRCID("Bottom_Note"), CKbdZoneDialog::OnNoteText)
    EVT_SPINCTRL(XRCID("Top_Note"), CKbdZoneDialog::OnNoteSpin)
    EVT_SPINCTRL(XRCID("Bottom_Note"), CKbdZoneDialog::OnNoteSpin)
    EVT_TEXT(XRCID("Velocity_Offset"), CKbdZoneDialog::OnVelocityText)
    EVT_TEXT(XRCID("Transpose"), CKbdZoneDialog::OnTransposeText)
    EVT_TEXT(XRCID("Midi_Channel"), CKbdZoneDialog::OnChannelText)
    EVT_CHECKBOX(XRCID("Enable_USB_Port"), CKbdZoneDialog::OnUSBPort)
    EVT_CHECKBOX(XRCID("Enable_USB_Port_2"), CKbdZoneDialog::OnUSBPort2)
    EVT_BUTTON(wxID_OK, CKbdZoneDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, CKbdZoneDialog::OnCancel)
wxEND_EVENT_TABLE()

bool CKbdZoneDialog::Create(wxWindow* parent, CEditorTemplate* tmpl, int index, wxWindowID id,
                            const wxString& title, const wxSize& size) {
    // A null template or an index without a zone fails here, before any window is loaded.
    CKeyboardZone* zone = tmpl ? tmpl->GetKeyboardZone(index) : nullptr;
    if (!zone) return false;
    if (!LoadXRCDialogAs(this, parent, "ID_KBDZONEDIALOG", id,
                         title.empty() ? KeyboardZoneDialogTitle(index) : title))
        return false;
    m_template = tmpl;
    m_zone = zone;
    // The copy is the baseline for filling the fields, for fallback values and for OK; m_zone
    // stays the object that the command changes. Both must be set before FillControls runs.
    m_stored = *zone;
    FindControls();
    FillControls();
    FitXRCDialog(this, size, wxDefaultPosition);
    return true;
}
// clang-format on

void CKbdZoneDialog::FindControls() {
    m_topNote = FindXRCControl<wxSpinCtrl>(this, "Top_Note");
    m_topNoteName = FindXRCControl<wxStaticText>(this, "Top_Note_Name");
    m_bottomNote = FindXRCControl<wxSpinCtrl>(this, "Bottom_Note");
    m_bottomNoteName = FindXRCControl<wxStaticText>(this, "Bottom_Note_Name");
    m_velocity = FindXRCControl<wxSpinCtrl>(this, "Velocity_Offset");
    m_transpose = FindXRCControl<wxSpinCtrl>(this, "Transpose");
    m_channel = FindXRCControl<wxSpinCtrl>(this, "Midi_Channel");
    m_aftertouch = FindXRCControl<wxCheckBox>(this, "After_Touch");
    m_pitchBend = FindXRCControl<wxCheckBox>(this, "Pitch_Bend");
    m_modWheel = FindXRCControl<wxCheckBox>(this, "Mod_Wheel");
    m_midiPort1 = FindXRCControl<wxCheckBox>(this, "Enable_Midi_Port_1");
    m_midiPort2 = FindXRCControl<wxCheckBox>(this, "Enable_Midi_Port_2");
    m_usbPort = FindXRCControl<wxCheckBox>(this, "Enable_USB_Port");
    m_usbPort2 = FindXRCControl<wxCheckBox>(this, "Enable_USB_Port_2");
    m_channelGroup = FindXRCControl<wxChoice>(this, "Midi_Channel_Group");
    m_portGroup = FindXRCControl<wxChoice>(this, "Midi_Port_Group");
}

void CKbdZoneDialog::FillControls() {
    // Channel and velocity offset are shown one higher than stored, and transpose is centred on
    // 64: stored channel 0 shows as 1, stored transpose 52 as -12. OnOK takes the same offsets off
    // again, so the two places must change together.
    const CKeyboardZone& zone = m_stored;
    m_shown.Show(m_channel, zone.m_midiChannel + 1);
    m_shown.Show(m_velocity, zone.m_velocityOffset + 1);
    m_shown.Show(m_transpose, zone.m_transpose - 64);
    m_shown.Show(m_midiPort1, zone.m_midiPort1);
    m_shown.Show(m_midiPort2, zone.m_midiPort2);
    m_shown.Show(m_usbPort, zone.m_usbPort);
    m_shown.Show(m_usbPort2, zone.m_usbPort2);
    m_shown.Show(m_aftertouch, zone.m_aftertouch);
    m_shown.Show(m_pitchBend, zone.m_pitchBend);
    m_shown.Show(m_modWheel, zone.m_modWheel);
    // The groups are never shown; a group without an entry selects none and is kept by OK.
    for (wxChoice* choice : {m_channelGroup, m_portGroup}) {
        AppendEntry(choice, "As below:", 0);
        AppendEntry(choice, "Common", 1);
        AppendEntry(choice, "Keyboard", 2);
    }
    m_shown.ShowSelection(m_channelGroup, FindEntry(m_channelGroup, zone.m_chanGroup));
    m_shown.ShowSelection(m_portGroup, FindEntry(m_portGroup, zone.m_portGroup));

    FindXRCWindow(this, "ID_TEXTSPACER1")->Hide();
    FindXRCWindow(this, "ID_TEXTSPACER2")->Hide();
    HideInSizer(m_portGroup, true);
    HideInSizer(FindXRCWindow(this, "ID_MIDIGROUPTEXT"), true);
    HideInSizer(m_channelGroup, true);
    HideInSizer(FindXRCWindow(this, "ID_MIDICHANGROUPTEXT"), true);
    HideInSizer(FindXRCWindow(this, "ID_TEXTSPACER1"), true);
    // A port the product lacks is only hidden; its box is still filled, so the stored setting
    // passes through OK unchanged.
    HideInSizer(m_midiPort2, !wxGetApp().HasSecondMIDIPort());
    HideInSizer(m_usbPort2, !wxGetApp().HasSecondUSBPort());

    // Each field keeps the other in order from the start, when the stored notes are in order;
    // notes stored out of order are shown as they are.
    const int bottom = zone.GetBottomNote();
    const int top = zone.GetTopNote();
    // With notes 36 and 96 the top field accepts 36..127 and the bottom field 0..96. The ranges
    // are set before the notes are shown, so each value goes into a field that already admits it.
    if (bottom <= top) {
        m_topNote->SetRange(bottom, kHighestNote);
        m_bottomNote->SetRange(kLowestNote, top);
    } else {
        m_topNote->SetRange(kLowestNote, kHighestNote);
        m_bottomNote->SetRange(kLowestNote, kHighestNote);
    }
    m_shown.Show(m_topNote, top);
    m_shown.Show(m_bottomNote, bottom);
    // Reads the field texts, so both notes have to be shown first.
    ShowNoteNames();
}

wxSpinCtrl* CKbdZoneDialog::NoteField(const wxObject* object) const {
    // Null for an object that is neither note field; the event handlers then ignore the event.
    return object == m_topNote ? m_topNote : object == m_bottomNote ? m_bottomNote : nullptr;
}

int CKbdZoneDialog::StoredNote(const wxSpinCtrl* field) const {
    return field == m_topNote ? m_stored.GetTopNote() : m_stored.GetBottomNote();
}

int CKbdZoneDialog::ShownNote(wxSpinCtrl* field) const {
    // Text that is not a number falls back to the stored note. A number is clamped while still a
    // long long, so a very long entry cannot overflow the cast: 200 gives 127.
    const std::optional<long long> note = ParseSpinNumber(field->GetTextValue());
    if (!note) return std::clamp(StoredNote(field), kLowestNote, kHighestNote);
    return static_cast<int>(std::clamp<long long>(*note, kLowestNote, kHighestNote));
}

void CKbdZoneDialog::ShowNoteNames() {
    // A range change clamps a field silently, so both names are read from the texts again.
    for (auto [field, name] :
         {std::pair{m_topNote, m_topNoteName}, {m_bottomNote, m_bottomNoteName}}) {
        const std::optional<long long> note = ParseSpinNumber(field->GetTextValue());
        // While the text is empty or out of range, the name of the last readable note stays up.
        if (!note || *note < kLowestNote || *note > kHighestNote) continue;
        const wxString text = GetNoteName(static_cast<int>(*note));
        if (name->GetLabel() != text) name->SetLabel(text);
    }
}

void CKbdZoneDialog::JudgeNote(wxSpinCtrl* field) {
    // Lowered first, so the next key press can queue a new judgement. The queued call does not
    // check the flag: if CoupleNotes has judged the field meanwhile, it simply judges the text
    // again.
    m_judgeQueued[field == m_topNote ? 0 : 1] = false;
    // Against 0..127, not the field's range: the range follows the other note only when the
    // field commits, so no digit on the way to a note is refused or passed on.
    const SSpinJudgement judgement =
        JudgeSpinText(field->GetTextValue(), kLowestNote, kHighestNote, StoredNote(field));
    if (judgement.rewrite) {
        SetSpinValue(field, judgement.value);
        // Taken after the rewrite, whose text may have another length; the caret goes behind the
        // last digit so typing can continue there.
        const long end = static_cast<long>(field->GetTextValue().length());
        if (judgement.select)
            field->SetSelection(-1, -1);
        else
            field->SetSelection(end, end);
    }
    ShowNoteNames();
}

void CKbdZoneDialog::OnNoteText(wxCommandEvent& event) {
    wxSpinCtrl* field = NoteField(event.GetEventObject());
    if (!field) return;
    // Marks a note that has been typed but not yet put in order with the other; OnOK commits it if
    // no spin event did so before.
    m_editedNote = field;
    bool& queued = m_judgeQueued[field == m_topNote ? 0 : 1];
    if (queued) return;
    queued = true;
    // Once per key press: a replaced selection first arrives as an empty text.
    CallAfter([this, field] { JudgeNote(field); });
}

void CKbdZoneDialog::OnNoteSpin(wxSpinEvent& event) {
    if (wxSpinCtrl* field = NoteField(event.GetEventObject())) CoupleNotes(field);
}

void CKbdZoneDialog::CoupleNotes(wxSpinCtrl* edited) {
    // Both texts are judged first, so the comparison below works on what the fields show after any
    // rewrite.
    JudgeNote(m_topNote);
    JudgeNote(m_bottomNote);
    wxSpinCtrl* other = edited == m_topNote ? m_bottomNote : m_topNote;
    // The edited note gives way, not the other one: with bottom 60, a top typed as 48 becomes 60,
    // and with top 72, a bottom typed as 80 becomes 72.
    const int note = ShownNote(edited);
    const int end = ShownNote(other);
    if (edited == m_topNote) {
        SetSpinValueIfDifferent(edited, std::max(note, end));
        // The new limit is never below the bottom note, so narrowing the range does not move that
        // note. With bottom 60 and top 72 the bottom field now accepts 0..72.
        m_bottomNote->SetRange(kLowestNote, std::max(note, end));
    } else {
        SetSpinValueIfDifferent(edited, std::min(note, end));
        // The mirror case: the limit is never above the top note, so the top field keeps its
        // value.
        m_topNote->SetRange(std::min(note, end), kHighestNote);
    }
    ShowNoteNames();
    // Cleared last, so a text event raised by the writes above cannot leave a settled field marked
    // as edited.
    m_editedNote = nullptr;
}

void CKbdZoneDialog::OnVelocityText(wxCommandEvent& event) {
    // The stored value is passed as the field shows it, one higher, not as the zone keeps it; the
    // transpose and channel handlers below convert theirs likewise.
    HandleSpinText(m_velocity, event, m_stored.m_velocityOffset + 1);
}

void CKbdZoneDialog::OnTransposeText(wxCommandEvent& event) {
    HandleSpinText(m_transpose, event, m_stored.m_transpose - 64);
}

void CKbdZoneDialog::OnChannelText(wxCommandEvent& event) {
    HandleSpinText(m_channel, event, m_stored.m_midiChannel + 1);
}

void CKbdZoneDialog::OnUSBPort(wxCommandEvent&) {
    // At most one USB port is left on after a tick; unticking may leave none.
    if (m_usbPort->GetValue()) m_usbPort2->SetValue(false);
}

void CKbdZoneDialog::OnUSBPort2(wxCommandEvent&) {
    if (m_usbPort2->GetValue()) m_usbPort->SetValue(false);
}

void CKbdZoneDialog::OnOK(wxCommandEvent&) {
    // Must come before the fields are read: OK can arrive while a typed note is still out of order
    // with the other.
    if (m_editedNote) CoupleNotes(m_editedNote);
    // Starts from the stored values and replaces only what was edited, so a value that a field
    // cannot show survives OK. A shown transpose of -12 goes back as 52, a shown channel 10 as 9.
    CKeyboardZone zone = m_stored;
    if (auto v = m_shown.Edited(m_transpose)) zone.m_transpose = *v + 64;
    if (auto v = m_shown.Edited(m_velocity)) zone.m_velocityOffset = *v - 1;
    if (auto v = m_shown.Edited(m_channel)) zone.m_midiChannel = *v - 1;
    // The edit arrives as an entry index, which EntryValue turns into the group number kept with
    // that entry.
    if (auto i = m_shown.EditedSelection(m_channelGroup))
        zone.m_chanGroup = static_cast<eMIDIGroup>(EntryValue(m_channelGroup, *i));
    if (auto i = m_shown.EditedSelection(m_portGroup))
        zone.m_portGroup = static_cast<eMIDIGroup>(EntryValue(m_portGroup, *i));
    if (auto b = m_shown.Edited(m_midiPort1)) zone.m_midiPort1 = *b;
    if (auto b = m_shown.Edited(m_midiPort2)) zone.m_midiPort2 = *b;
    if (auto b = m_shown.Edited(m_usbPort)) zone.m_usbPort = *b;
    if (auto b = m_shown.Edited(m_usbPort2)) zone.m_usbPort2 = *b;
    if (auto b = m_shown.Edited(m_aftertouch)) zone.m_aftertouch = *b;
    if (auto b = m_shown.Edited(m_pitchBend)) zone.m_pitchBend = *b;
    if (auto b = m_shown.Edited(m_modWheel)) zone.m_modWheel = *b;
    // After the commit step an edited note is in order with what the other field shows; notes
    // nobody touched stay as stored, in order or not.
    zone.AssignNotes(m_shown.Edited(m_bottomNote).value_or(zone.GetBottomNote()),
                     m_shown.Edited(m_topNote).value_or(zone.GetTopNote()));
    // Compared with the zone itself rather than with m_stored, so an OK that would change nothing
    // adds no command.
    if (zone != *m_zone) m_template->ExecuteCommand(new CSetKeyboardZoneCommand(*m_zone, zone));
    FinishDialog(*this, wxID_OK);
}

void CKbdZoneDialog::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxID_CANCEL); }

std::unique_ptr<CKbdZoneDialog> CreateKbdZoneDialog(wxWindow* parent, CEditorTemplate* tmpl,
                                                    int index) {
    // If Create fails, the unique_ptr destroys the unfinished dialog and the caller gets null.
    auto dialog = std::make_unique<CKbdZoneDialog>();
    if (!dialog->Create(parent, tmpl, index)) return nullptr;
    return dialog;
}

// Gives the dialog as a plain wxDialog for callers that need not know its class; null still means
// there is no such zone or no layout.
std::unique_ptr<wxDialog> CreateKeyboardZoneDialog(wxWindow* parent, CEditorTemplate& tmpl,
                                                   int zoneIndex) {
    return CreateKbdZoneDialog(parent, &tmpl, zoneIndex);
}

// True means the dialog was opened and has been closed again, by OK or by Cancel alike. It is
// destroyed on return, after its modal loop has ended.
bool EditKeyboardZone(wxWindow* parent, CEditorTemplate* tmpl, int index) {
    std::unique_ptr<CKbdZoneDialog> dialog = CreateKbdZoneDialog(parent, tmpl, index);
    if (!dialog) return false;
    RunModalDialog(*dialog);
    return true;
}
