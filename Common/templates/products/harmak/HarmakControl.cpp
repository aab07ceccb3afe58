#include "templates/products/harmak/HarmakControl.h"

#include "templates/model/ControlState.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 52 bytes); bytes 0-46 are the shared head and message block.
enum {
    kType = 16,    // eMIDIControlType; a stored 7 reads as 6
    kFormat = 21,  // the message block starts here
    kStep = 47,    // button format: step size - 1; continuous format: zero
    kEnd = 52
};

}  // namespace

bool ReadHarmakControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& bytes, int& pos) {
    if (!RemainingAtLeast(bytes, pos, kHarmakControlRecordSize)) return false;
    const unsigned char* b = bytes.data() + pos;
    const int type = b[kType] == eTypeNoteOnOffAlt ? static_cast<int>(eTypeNoteOnOff) : b[kType];
    ReadRecordHead(continuous, state, b, static_cast<eMIDIControlType>(type));
    ReadMessageBlock(state, b + kFormat);
    if (!continuous) state.SetMultiStep(static_cast<unsigned char>(b[kStep] + 1));
    pos += kHarmakControlRecordSize;
    return true;
}

CSysExStream WriteHarmakControl(bool continuous, const CBaseControlState& state) {
    CSysExStream out;
    out.reserve(kHarmakControlRecordSize);
    WriteRecordHead(out, continuous, state, state.GetType());
    WriteMessageBlock(out, state);
    if (continuous) {
        out.AddZeros(kEnd - kStep);
    } else {
        out.AddDataByte(state.GetMultiStep() - 1);
        out.AddZeros(kEnd - kStep - 1);
    }
    return out;
}
