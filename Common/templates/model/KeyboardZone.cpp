/*
 * Names notes and keeps the settings of one keyboard zone. Reset gives the zone a consistent full
 * range, after which the two setters each check a new note against the opposite end. The second
 * MIDI and USB ports also depend on what the application reports for the unit.
 */
#include "templates/model/KeyboardZone.h"

#include "templates/model/EditorAppInterface.h"

wxString GetNoteName(int note) {
    static const char* const kNames[12] = {"C",  "C#", "D",  "Eb", "E",  "F",
                                           "F#", "G",  "Ab", "A",  "Bb", "B"};
    // Floor division, so a negative note names a real note of a lower octave instead of
    // indexing before the table.
    int octave = note / 12;
    // Division truncates toward zero, so only a negative remainder needs correcting: -1 gives
    // octave 0, index -1, which becomes index 11, octave -1 and the name B-3.
    int index = note % 12;
    if (index < 0) {
        index += 12;
        --octave;
    }
    return wxString(kNames[index]) + wxString::Format("%d", octave - 2);
}

// Also runs from the constructor, where this base version is the one called. The notes are written
// directly because the setters would read an end not yet set.
void CKeyboardZone::Reset(bool enable) {
    m_transpose = 64;
    m_velocityOffset = 2;
    m_chanGroup = eGroupAsBelow;
    m_midiChannel = 0;
    m_portGroup = eGroupAsBelow;
    m_midiPort1 = enable;
    m_midiPort2 = enable && GetEditorApp().HasSecondMIDIPort();
    m_usbPort = enable;
    m_usbPort2 = false;
    m_aftertouch = true;
    m_pitchBend = true;
    m_modWheel = true;
    m_bottomNote = 0;
    m_topNote = 127;
}

bool CKeyboardZone::operator==(const CKeyboardZone& o) const {
    return m_transpose == o.m_transpose && m_velocityOffset == o.m_velocityOffset &&
           m_chanGroup == o.m_chanGroup && m_midiChannel == o.m_midiChannel &&
           m_portGroup == o.m_portGroup && m_midiPort1 == o.m_midiPort1 &&
           m_midiPort2 == o.m_midiPort2 && m_usbPort == o.m_usbPort && m_usbPort2 == o.m_usbPort2 &&
           m_aftertouch == o.m_aftertouch && m_pitchBend == o.m_pitchBend &&
           m_modWheel == o.m_modWheel && m_bottomNote == o.m_bottomNote && m_topNote == o.m_topNote;
}

// Moving 0..47 up to 60..72 needs the top note first, since 60 is refused while the top is 47.
bool CKeyboardZone::SetBottomNote(int note) {
    if (note < 0 || note > m_topNote) return false;
    m_bottomNote = note;
    return true;
}

bool CKeyboardZone::SetTopNote(int note) {
    if (note > 127 || note < m_bottomNote) return false;
    m_topNote = note;
    return true;
}

bool CKeyboardZone::HasAnyPortEnabled() const {
    IEditorApp& app = GetEditorApp();
    return m_midiPort1 || m_usbPort || (m_midiPort2 && app.HasSecondMIDIPort()) ||
           (m_usbPort2 && app.HasSecondUSBPort());
}
