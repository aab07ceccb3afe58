#pragma once

#include <vector>

#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Brisca Dune template image: a 41-byte record with 14-bit values, port and
// channel groups, and the first 12 bytes of a SysEx message. Every record has the same layout.
enum { kBriscaDuneControlRecordSize = 41, kBriscaDuneControlNameSize = 8 };

// Reads one record at pos into the state and advances pos by 41; false, with nothing read,
// when fewer than 41 bytes remain. Fields the record does not carry keep their values.
bool ReadBriscaDuneControl(CBaseControlState& state, const std::vector<unsigned char>& data,
                           int& pos);
CSysExStream WriteBriscaDuneControl(const CBaseControlState& state);
// The record's fields (within the record) that hold a value of several bits.
const std::vector<SImageField>& BriscaDuneControlFields();

// Record bytes 13 (flags A), 14 (flags B) and 15 (display format).
void UnpackBriscaDuneFlagsA(CBaseControlState& state, unsigned char flags);
unsigned char PackBriscaDuneFlagsA(const CBaseControlState& state);
void UnpackBriscaDuneFlagsB(CBaseControlState& state, unsigned char flags);
unsigned char PackBriscaDuneFlagsB(const CBaseControlState& state);
void UnpackBriscaDuneDisplayFormat(CBaseControlState& state, unsigned char format);
unsigned char PackBriscaDuneDisplayFormat(const CBaseControlState& state);

// The ports byte shared by the control record and the zone record: bits 0-3 MIDI port 1, MIDI
// port 2, USB, USB 2; bit 6 for the own port group, bit 5 for the keyboard group, neither for
// the common group.
constexpr unsigned char kBriscaDunePortGroupBits = 0x60;
struct SBriscaDunePorts {
    bool midi1 = false;
    bool midi2 = false;
    bool usb = false;
    bool usb2 = false;
    int group = 0;  // eMIDIGroup
};
SBriscaDunePorts UnpackBriscaDunePorts(unsigned char byte);
unsigned char PackBriscaDunePorts(const SBriscaDunePorts& ports);
