#pragma once

#include <wx/string.h>

#include <vector>

#include "templates/model/KeyboardZone.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/SysExSerializable.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// The record parts that several products share. The Harmak control record is the origin of the
// head (bytes 0-20) and the number block (bytes 21-25), which the Mordane record repeats; the
// Brisca record uses the same flags bytes and name width; the Harmak zone record is the Brisca
// one as well, and its channel and ports byte is the one of both products' locals.
enum { kHarmakControlNameSize = 16 };

// Bytes 0-20: the name, the type (as the caller codes it), the off value or an MMC button's
// command, the on value or 0 for a Note On/Off button, and the two flags bytes. The Mordane
// record has the same head.
void ReadRecordHead(bool continuous, CBaseControlState& state, const unsigned char* bytes,
                    eMIDIControlType type);
void WriteRecordHead(CSysExStream& out, bool continuous, const CBaseControlState& state,
                     int typeCode);
// Bytes 21-25 (format, MSB, LSB, channel, MMC command or snapshot); the Mordane record has the
// same block.
void ReadNumberBlock(CBaseControlState& state, const unsigned char* bytes);
void WriteNumberBlock(CSysExStream& out, const CBaseControlState& state);
// Bytes 21-46: the number block and the SysEx data.
void ReadMessageBlock(CBaseControlState& state, const unsigned char* bytes);
void WriteMessageBlock(CSysExStream& out, const CBaseControlState& state);
void UnpackFlagsA(CBaseControlState& state, bool continuous, unsigned char flags);
unsigned char PackFlagsA(const CBaseControlState& state, bool continuous);
void UnpackFlagsB(CBaseControlState& state, bool continuous, unsigned char flags);
unsigned char PackFlagsB(const CBaseControlState& state, bool continuous);
void UnpackFormatByte(CBaseControlState& state, unsigned char format);
unsigned char PackFormatByte(const CBaseControlState& state);

// The channel and ports byte of the Harmak locals and zone records (and of the Brisca ones):
// bits 0-3 the channel, bit 4 USB, bit 5 MIDI port 1, bit 6 MIDI port 2.
unsigned char PackChannelPorts(int channel, bool usb, bool midi1, bool midi2);
void UnpackChannelPorts(unsigned char byte, int& channel, bool& usb, bool& midi1, bool& midi2);

// One Harmak keyboard zone with its 10-byte record; the Brisca zone has the same record.
class CHarmakKeyboardZone : public CKeyboardZone, public ISysExSerializable {
public:
    enum { kRecordSize = 10 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
};
