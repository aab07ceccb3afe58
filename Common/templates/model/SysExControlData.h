#pragma once

#include <wx/string.h>

#include <vector>

// The user SysEx message of a control, in the form the unit's control records carry it:
//
//   byte 0          header byte, 0 in new data, carried unchanged from the unit's records
//   byte 1          message length + 1 (1 = empty message)
//   byte 2          1-based position of the value byte; 0 = no value position
//   bytes 3..3+N-1  the message; the value position holds 7F, bytes after the message are 0
//
// N, the capacity, is the application's GetMaxSysExLength.
class CSysExControlData {
public:
    enum { kHeader = 0, kLength = 1, kValuePosition = 2, kMessage = 3 };

    CSysExControlData();
    CSysExControlData(const CSysExControlData&) = default;
    CSysExControlData& operator=(const CSysExControlData&) = default;

    bool operator==(const CSysExControlData& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const CSysExControlData& other) const { return !(*this == other); }

    // Number of message bytes the record holds (N).
    int GetCapacity() const { return static_cast<int>(m_bytes.size()) - kMessage; }
    // The record as a unit stores it, 3 + N bytes.
    int GetRecordSize() const { return static_cast<int>(m_bytes.size()); }
    // Record bytes by offset; outside the record reads 0 and writes nothing.
    unsigned char GetByte(int offset) const;
    void SetByte(int offset, unsigned char value);

    // Parses the hexadecimal text the user typed (bytes between F0 and F7, DV at the value
    // position); message says why it failed, or "Messsage OK!".
    bool ParseText(const wxString& text, wxString& message);
    // The stored message as text, each byte followed by a blank.
    wxString FormatText() const;
    bool CheckMessage(wxString& message) const;

    // The message bytes a consumer may read: the length the record claims, but never more than
    // its capacity (the length byte comes from files).
    int GetMessageLength() const;

    static int JoinMSBLSB(unsigned char msb, unsigned char lsb) { return msb * 128 + lsb; }
    static void SplitMSBLSB(int value, unsigned char& msb, unsigned char& lsb) {
        lsb = static_cast<unsigned char>(value & 0x7F);
        msb = static_cast<unsigned char>((value >> 7) & 0x7F);
    }

private:
    std::vector<unsigned char> m_bytes;
};
