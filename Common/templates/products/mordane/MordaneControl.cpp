#include "templates/products/mordane/MordaneControl.h"

#include "templates/model/ControlState.h"
#include "templates/products/SharedRecords.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 30 bytes). Bytes 0-20 are the Harmak record's head and
// bytes 21-25 its number block, read and written by the Harmak helpers.
enum {
    kName = 0,      // 16: blank-padded
    kType = 16,     // eMIDIControlType; Aftertouch is stored as 11, a stored 7 reads as 6
    kOff = 17,      // an MMC button's MMC command; else the off value
    kOn = 18,       // 0 for a Note On/Off button; else the on value
    kFlagsA = 19,   // as the Harmak record
    kFlagsB = 20,   // as the Harmak record
    kNumbers = 21,  // 5: format, MSB, LSB, channel, MMC command or snapshot, as the Harmak record
    kStep = 26,     // button: step size - 1; continuous: 0
    kEnd = 30       // 27-29 zero
};

// The unit has no Drum Note: its code 11 is Aftertouch.
const unsigned char kAftertouchCode = 11;

}  // namespace

bool ReadMordaneControl(bool continuous, CBaseControlState& state,
                        const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kMordaneControlRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    int type = b[kType];
    if (type == kAftertouchCode)
        type = eTypeAftertouch;
    else if (type == eTypeNoteOnOffAlt)
        type = eTypeNoteOnOff;
    ReadRecordHead(continuous, state, b, static_cast<eMIDIControlType>(type));
    ReadNumberBlock(state, b + kNumbers);
    if (!continuous) state.SetMultiStep(static_cast<unsigned char>(b[kStep] + 1));
    pos += kMordaneControlRecordSize;
    return true;
}

CSysExStream WriteMordaneControl(bool continuous, const CBaseControlState& state) {
    CSysExStream out;
    out.reserve(kMordaneControlRecordSize);
    const int type = state.GetType();
    WriteRecordHead(out, continuous, state, type == eTypeAftertouch ? kAftertouchCode : type);
    WriteNumberBlock(out, state);
    out.AddDataByte(continuous ? 0 : state.GetMultiStep() - 1);
    out.AddZeros(kEnd - kStep - 1);
    return out;
}
