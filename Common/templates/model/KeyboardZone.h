#pragma once

#include <wx/string.h>

#include "templates/sysex/EditorTypes.h"

// Note name and octave, note 60 = C3: 0 is C-2, 127 is G8.
wxString GetNoteName(int note);

// One keyboard zone: a note range with its own channel, ports, transpose and velocity. Products
// derive their zone records from it. The setters keep 0 <= bottom note <= top note <= 127; a
// reader that sets both notes resets the zone first (0..127), then sets the bottom, then the top.
class CKeyboardZone {
public:
    CKeyboardZone() { Reset(false); }
    CKeyboardZone(const CKeyboardZone&) = default;
    CKeyboardZone& operator=(const CKeyboardZone&) = default;
    // Zone records of the products are deleted through this class.
    virtual ~CKeyboardZone() = default;

    // Every field to its default; the port enables follow enable (MIDI port 2 only where the
    // unit has one).
    virtual void Reset(bool enable);

    bool operator==(const CKeyboardZone& other) const;
    bool operator!=(const CKeyboardZone& other) const { return !(*this == other); }

    int GetBottomNote() const { return m_bottomNote; }
    int GetTopNote() const { return m_topNote; }
    // Refused (false, nothing changes) when the note is outside 0..127 or beyond the other end.
    bool SetBottomNote(int note);
    bool SetTopNote(int note);
    // Image readers: the notes exactly as the unit stored them, unchecked, so a record is read
    // whole whatever order its ends come in.
    void AssignNotes(int bottom, int top) {
        m_bottomNote = bottom;
        m_topNote = top;
    }

    bool HasAnyPortEnabled() const;

    // The controllers byte of the zone records: bit 0 pitch bend, bit 1 mod wheel, bit 2
    // aftertouch.
    unsigned char PackControllers() const {
        return (m_pitchBend ? 0x01 : 0) | (m_modWheel ? 0x02 : 0) | (m_aftertouch ? 0x04 : 0);
    }
    void UnpackControllers(unsigned char byte) {
        m_pitchBend = (byte & 0x01) != 0;
        m_modWheel = (byte & 0x02) != 0;
        m_aftertouch = (byte & 0x04) != 0;
    }

    int m_transpose;       // plus 64: 64 = no transpose
    int m_velocityOffset;  // shown plus 1
    eMIDIGroup m_chanGroup;
    int m_midiChannel;  // 0..15
    eMIDIGroup m_portGroup;
    bool m_midiPort1;
    bool m_midiPort2;
    bool m_usbPort;
    bool m_usbPort2;
    bool m_aftertouch;
    bool m_pitchBend;
    bool m_modWheel;

private:
    int m_bottomNote;
    int m_topNote;
};
