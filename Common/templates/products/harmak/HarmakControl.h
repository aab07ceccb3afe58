#pragma once

#include <wx/string.h>

#include <vector>

#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Harmak template image: a 52-byte record, in the continuous format (pots,
// sliders, encoders, pedal, axes) or the button format (adds the action and step size). The
// format is fixed by the record's place in the image. Both read and write only through the
// state's virtual getters and setters.
enum { kHarmakControlRecordSize = 52, kHarmakControlNameSize = 16 };

// Reads one record at pos into the state and advances pos by 52; false, with nothing read,
// when fewer than 52 bytes remain.
bool ReadHarmakControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& bytes, int& pos);
CSysExStream WriteHarmakControl(bool continuous, const CBaseControlState& state);

// The parts of the record, each at its own offset (the name field is ControlName.h's).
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
