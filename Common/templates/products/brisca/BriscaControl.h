#pragma once

#include <vector>

#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CBaseControlState;

// One control of a Brisca template image: a 44-byte record, in the continuous or the button
// variant (the button variant adds the action bits to the flags bytes). The variant is fixed by
// the record's place in the image. The flags bytes are those of the Harmak record.
enum { kBriscaControlRecordSize = 44 };

// Reads one record at pos into the state and advances pos by 44; false, with nothing read,
// when fewer than 44 bytes remain.
bool ReadBriscaControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& data, int& pos);
CSysExStream WriteBriscaControl(bool continuous, const CBaseControlState& state);

// The record's fields (within the record) that hold a value of several bits; the same for both
// variants.
const std::vector<SImageField>& BriscaControlFields();
