#pragma once

#include <vector>

#include "templates/products/SharedRecords.h"
#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Harmak template image: a 52-byte record, in the continuous format (pots,
// sliders, encoders, pedal, axes) or the button format (adds the action and step size). The
// format is fixed by the record's place in the image. Both read and write only through the
// state's virtual getters and setters.
enum { kHarmakControlRecordSize = 52 };

// Reads one record at pos into the state and advances pos by 52; false, with nothing read,
// when fewer than 52 bytes remain.
bool ReadHarmakControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& bytes, int& pos);
CSysExStream WriteHarmakControl(bool continuous, const CBaseControlState& state);

// The record's fields (within the record) that hold a value of several bits; the same for both
// formats.
const std::vector<SImageField>& HarmakControlFields();
