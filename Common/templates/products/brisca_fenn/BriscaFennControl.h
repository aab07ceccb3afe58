#pragma once

#include <vector>

#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Brisca Fenn template image: a 26-byte record with its own type codes and a
// port code in place of port bits. The continuous and button variants differ only in byte 4.
enum {
    kBriscaFennControlRecordSize = 26,
    kBriscaFennControlNameAt = 10,
    kBriscaFennControlNameSize = 16
};

// Reads one record at pos into the state and advances pos by 26; false, with nothing read,
// when fewer than 26 bytes remain.
bool ReadBriscaFennControl(bool continuous, CBaseControlState& state,
                           const std::vector<unsigned char>& data, int& pos);
CSysExStream WriteBriscaFennControl(bool continuous, const CBaseControlState& state);
// The record's fields (within the record) that hold a value of several bits.
const std::vector<SImageField>& BriscaFennControlFields();

// The unit numbers message types its own way: MMC 4, Note On/Off 5, Program Change 6, Pitch
// Bend 7; every other type is its own value.
unsigned char BriscaFennTypeToWire(eMIDIControlType type);
eMIDIControlType BriscaFennTypeFromWire(unsigned char code);

// The port code of the keyboard and of each control: 0 USB, 1 MIDI port 1, 2 (or 3) both.
// Reading sets the two enables the code names (other codes leave them) and the caller keeps the
// code itself; writing gives the kept code back when it is 3 or more and both ports are on.
void ApplyBriscaFennPortCode(unsigned char code, bool& usb, bool& midi1);
unsigned char BriscaFennPortCode(bool usb, bool midi1, unsigned char kept);
