#pragma once

#include <vector>

#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Mordane template image: a 30-byte record. Bytes 0-25 are laid out as in the
// Harmak record (with Aftertouch stored as 11), then the step size; it has no SysEx data.
enum { kMordaneControlRecordSize = 30 };

// Reads one record at pos into the state and advances pos by 30; false, with nothing read,
// when fewer than 30 bytes remain.
bool ReadMordaneControl(bool continuous, CBaseControlState& state,
                        const std::vector<unsigned char>& data, int& pos);
CSysExStream WriteMordaneControl(bool continuous, const CBaseControlState& state);

// The record's fields (within the record) that hold a value of several bits.
const std::vector<SImageField>& MordaneControlFields();
