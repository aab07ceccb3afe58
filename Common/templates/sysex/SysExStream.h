#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// WriteFileReplacing and the bounded ReadFileBytes, which every file of templates and banks goes
// through.
#include "files/FileBytes.h"

// The masking rule of every append: F0 and F7 pass, any other byte with bit 7 set becomes 0, so
// no other status byte can get into a stream.
inline unsigned char MaskSysExByte(unsigned char byte) {
    if ((byte & 0x80) == 0 || byte == 0xF0 || byte == 0xF7) return byte;
    return 0;
}

// A value, channel or count made into a data byte: itself below 80 hex, 0 otherwise. Encoders
// use this for everything but frame bytes, so a value of 240 or 247 cannot end a message early
// and a value above 255 is not wrapped into a different one.
inline unsigned char ToDataByte(int value) {
    return (value >= 0 && value < 0x80) ? static_cast<unsigned char>(value) : 0;
}

// A growable byte vector holding one SysEx message or several in a row. It is passed wherever a
// byte vector is expected.
class CSysExStream : public std::vector<unsigned char> {
public:
    CSysExStream() = default;
    // Copies bytes up to (not including) the first F7 within length, masking them, then appends
    // one F7. Never reads past length.
    CSysExStream(const unsigned char* bytes, size_t length);
    CSysExStream(const CSysExStream&) = default;
    CSysExStream& operator=(const CSysExStream&) = default;

    // Frame bytes and bytes already made into data bytes.
    void AddByte(unsigned char byte) { push_back(MaskSysExByte(byte)); }
    // Values, channels and numbers: see ToDataByte.
    void AddDataByte(int value) { push_back(ToDataByte(value)); }
    // Appends every byte of other with the masking rule; returns other's size.
    size_t Append(const CSysExStream& other);
    void AddZeros(size_t count) { insert(end(), count, 0); }
    void Clear() { clear(); }

    bool operator==(const CSysExStream& other) const {
        return static_cast<const std::vector<unsigned char>&>(*this) == other;
    }
    bool operator!=(const CSysExStream& other) const { return !(*this == other); }

    // More than 4 bytes, a system status byte first, F7 last, data bytes from offset 4 to the
    // one before the last. Bytes 1-3 (the manufacturer id) play no part.
    bool IsValid() const;

    // Reads one message from the file at path, starting at offset: bytes before the first F0 are
    // skipped; from there every byte is appended with the masking rule up to and including the
    // first F7, or to the end of the file. Returns false, leaving the stream as it was, when the
    // file cannot be read, is no regular file or is larger than maxBytes (see the bounded
    // ReadFileBytes); otherwise IsValid of what was collected. nextOffset, when given, receives
    // the file offset just past the last byte taken.
    bool ReadFromFile(const wxString& path, long offset, long* nextOffset = nullptr,
                      size_t maxBytes = kMaxTemplateFileSize);
    // The same reading from bytes already in memory, from pos on; pos ends past the last byte
    // taken.
    bool ReadFromBytes(const std::vector<unsigned char>& bytes, size_t& pos);

    // Writes every byte to path, replacing the file or appending to it; a new file is created
    // with permissions 0666 (less the umask). False when the file cannot be created, is not
    // writable, or a write or the close fails (disk full). A regular file is replaced through
    // WriteFileReplacing, so a failed replacement leaves the previous file as it was; anything
    // else (a device) is written in place, and a FIFO without a reader is refused at once.
    bool WriteToFile(const wxString& path, bool append) const;
};

// True when any byte is not zero (difference masks).
bool HasNonZeroByte(const std::vector<unsigned char>& bytes);
