#pragma once

#include <wx/string.h>

#include <vector>

#include "templates/model/KeyboardZone.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExSerializable.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// The record parts that several products share. The Harmak control record is the origin of the
// head (bytes 0-20) and the number block (bytes 21-25), which the Mordane record repeats; the
// Brisca record uses the same flags bytes and name width; the Harmak zone record is the Brisca
// one as well, and its channel and ports byte is the one of both products' locals.
enum { kHarmakControlNameSize = 16 };

// Offsets within a record of the shared head and number block.
enum {
    kRecordName = 0,   // 16: blank-padded
    kRecordType = 16,  // the type as the product codes it
    kRecordOff = 17,   // off (low) value; an MMC button's MMC command
    kRecordOn = 18,    // on (high) value; 0 for a Note On/Off button
    kRecordFlagsA = 19,
    kRecordFlagsB = 20,
    kRecordFormat = 21,  // bits 0-1 display format, bit 6 FormatFlag
    kRecordMSB = 22,
    kRecordLSB = 23,
    kRecordChannel = 24,  // MMC: device number; else bits 0-3 channel - 1, bits 4-6 high bits
    kRecordCommandOrSnapshot = 25,  // MMC: MMC command; else snapshot value
    kRecordNumberBlockEnd = 26,
    kRecordSysEx = 26,  // message block: the 21 bytes of the SysEx data
    kRecordMessageBlockEnd = 47
};

// The bits of the flags bytes and of the format byte that hold values of several bits: the
// button action is flags A bits 2-3 together with flags B bit 5.
constexpr unsigned char kFlagsAActionBits = 0x0C;
constexpr unsigned char kFlagsBActionBits = 0x20;
constexpr unsigned char kDisplayFormatBits = 0x03;

// The head: name, type (as the caller codes it), off value or an MMC button's command, on value
// or 0 for a Note On/Off button, and the two flags bytes. record points at the record's byte 0,
// and the writers fill a record buffer at these offsets.
void ReadRecordHead(bool continuous, CBaseControlState& state, const unsigned char* record,
                    eMIDIControlType type);
void WriteRecordHead(unsigned char* record, bool continuous, const CBaseControlState& state,
                     int typeCode);
// The number block: format, MSB, LSB, channel, MMC command or snapshot.
void ReadNumberBlock(CBaseControlState& state, const unsigned char* record);
void WriteNumberBlock(unsigned char* record, const CBaseControlState& state);
// The message block: the number block and the SysEx data.
void ReadMessageBlock(CBaseControlState& state, const unsigned char* record);
void WriteMessageBlock(unsigned char* record, const CBaseControlState& state);
void UnpackFlagsA(CBaseControlState& state, bool continuous, unsigned char flags);
unsigned char PackFlagsA(const CBaseControlState& state, bool continuous);
void UnpackFlagsB(CBaseControlState& state, bool continuous, unsigned char flags);
unsigned char PackFlagsB(const CBaseControlState& state, bool continuous);
void UnpackFormatByte(CBaseControlState& state, unsigned char format);
unsigned char PackFormatByte(const CBaseControlState& state);

// The fields of the head, the number block and the message block (within a record) that hold a
// value of several bits.
void AddRecordHeadFields(std::vector<SImageField>& fields);
void AddNumberBlockFields(std::vector<SImageField>& fields);
void AddMessageBlockFields(std::vector<SImageField>& fields);

// The channel and ports byte of the Harmak locals and zone records (and of the Brisca ones):
// bits 0-3 the channel, bit 4 USB, bit 5 MIDI port 1, bit 6 MIDI port 2.
constexpr unsigned char kChannelBits = 0x0F;
constexpr unsigned char kPortUSBBit = 0x10;
constexpr unsigned char kPortMIDI1Bit = 0x20;
constexpr unsigned char kPortMIDI2Bit = 0x40;
unsigned char PackChannelPorts(int channel, bool usb, bool midi1, bool midi2);
void UnpackChannelPorts(unsigned char byte, int& channel, bool& usb, bool& midi1, bool& midi2);

// The two bytes before the final F7 of a new Harmak, Brisca, Mordane or Brisca Dune image; a
// read image keeps its own.
constexpr unsigned char kDefaultTrailingBytes[2] = {0x12, 0x34};

// One Harmak keyboard zone with its 10-byte record; the Brisca zone has the same record.
class CHarmakKeyboardZone : public CKeyboardZone, public ISysExSerializable {
public:
    enum { kRecordSize = 10 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    // The record's fields that hold a value of several bits, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);
};
