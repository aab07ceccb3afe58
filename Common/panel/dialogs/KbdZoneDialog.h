#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>

#include "panel/dialogs/ShownValues.h"
#include "panel/keyboard/KeyboardZoneDialogFactory.h"
#include "templates/model/KeyboardZone.h"

class CEditorTemplate;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

// Edits every setting of one keyboard zone of a template: note range, velocity offset,
// transpose, MIDI channel, output ports and the aftertouch, pitch bend and mod wheel switches.
// Nothing changes while the user edits; OK replaces the zone with one "Edit Keyboard Zone"
// command on the template the dialog was made for, when anything differs.
//
// The two note fields keep each other in order. While the user types, each key press is judged
// against 0..127 only and the note's name follows an accepted value; nothing else moves, so "40"
// can be typed into the top note over a bottom note of 30 (its "4" neither refused nor applied to
// the bottom). When the field commits (its arrows, Return, losing the focus) a note beyond the
// other end is set to that end, and the other field's range follows. OK takes that step first, so
// what it stores is what the fields show.
class CKbdZoneDialog : public wxDialog {
public:
    CKbdZoneDialog() = default;

    // Builds the dialog, unshown, for zone `index` of the template, with the layout
    // "ID_KBDZONEDIALOG". False when the template has no such zone or the layout is missing. The
    // id, title and size are those of the on-screen keyboard's (KeyboardZoneDialogFactory.h); an
    // empty title gives KeyboardZoneDialogTitle(index).
    bool Create(wxWindow* parent, CEditorTemplate* tmpl, int index,
                wxWindowID id = kKeyboardZoneDialogId, const wxString& title = wxString(),
                const wxSize& size = wxSize(kKeyboardZoneDialogWidth, kKeyboardZoneDialogHeight));

    // The OK button (tests call it directly).
    void OnOK(wxCommandEvent& event);
    // Cancel, Escape and the close box: nothing is written.
    void OnCancel(wxCommandEvent& event);

private:
    void FindControls();
    void FillControls();
    void OnNoteText(wxCommandEvent& event);
    void OnNoteSpin(wxSpinEvent& event);
    void OnVelocityText(wxCommandEvent& event);
    void OnTransposeText(wxCommandEvent& event);
    void OnChannelText(wxCommandEvent& event);
    void OnUSBPort(wxCommandEvent& event);
    void OnUSBPort2(wxCommandEvent& event);

    wxSpinCtrl* NoteField(const wxObject* object) const;
    int StoredNote(const wxSpinCtrl* field) const;
    // The note the field's text reads as (0..127), or the stored note when it reads as none.
    int ShownNote(wxSpinCtrl* field) const;
    // Judges the field's text against 0..127 now (what each key press queues): refused text gets
    // the stored note back; the note's name follows.
    void JudgeNote(wxSpinCtrl* field);
    // The commit step of a note field: beyond the other end it is set to that end, then the other
    // field's range follows.
    void CoupleNotes(wxSpinCtrl* edited);
    void ShowNoteNames();

    CEditorTemplate* m_template = nullptr;
    CKeyboardZone* m_zone = nullptr;
    CKeyboardZone m_stored;  // the zone as it was when the dialog was made
    CShownValues m_shown;
    wxSpinCtrl* m_editedNote = nullptr;  // typed into since its last commit step
    bool m_judgeQueued[2] = {false, false};

    wxSpinCtrl* m_topNote = nullptr;
    wxStaticText* m_topNoteName = nullptr;
    wxSpinCtrl* m_bottomNote = nullptr;
    wxStaticText* m_bottomNoteName = nullptr;
    wxSpinCtrl* m_velocity = nullptr;
    wxSpinCtrl* m_transpose = nullptr;
    wxSpinCtrl* m_channel = nullptr;
    wxCheckBox* m_aftertouch = nullptr;
    wxCheckBox* m_pitchBend = nullptr;
    wxCheckBox* m_modWheel = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxCheckBox* m_usbPort = nullptr;
    wxCheckBox* m_usbPort2 = nullptr;
    wxChoice* m_channelGroup = nullptr;
    wxChoice* m_portGroup = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Builds the zone dialog, unshown, for zone `index` of the template; none when the template is
// null, has no such zone or the layout is missing. The caller runs it modally. The on-screen
// keyboard's factory, CreateKeyboardZoneDialog, builds it this way.
std::unique_ptr<CKbdZoneDialog> CreateKbdZoneDialog(wxWindow* parent, CEditorTemplate* tmpl,
                                                    int index);

// Opens the zone dialog for zone `index` of the template and runs it modally; OK commits on that
// template. False, and nothing opens, when there is no such zone.
bool EditKeyboardZone(wxWindow* parent, CEditorTemplate* tmpl, int index);
