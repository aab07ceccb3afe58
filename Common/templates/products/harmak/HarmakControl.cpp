/*
 * Translates one control state to and from its record, leaving the head and message block to the
 * shared helpers and handling only the step byte, the size check and the note type alias here. The
 * caller picks the format, since nothing in the record is consulted for it.
 */
#include "templates/products/harmak/HarmakControl.h"

#include "templates/model/ControlState.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout: bytes 0-20 are the shared head, 21-46 the message block (number block and
// SysEx data), then the step byte (button format: step size - 1; continuous format: zero) and
// four zeros.
enum { kStep = kRecordMessageBlockEnd };

}  // namespace

bool ReadHarmakControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& bytes, int& pos) {
    if (!RemainingAtLeast(bytes, pos, kHarmakControlRecordSize)) return false;
    const unsigned char* b = bytes.data() + pos;
    const int stored = b[kRecordType];
    // Both stored note on/off codes become one type in the state, and writing passes on that type.
    const int type = stored == eTypeNoteOnOffAlt ? static_cast<int>(eTypeNoteOnOff) : stored;
    ReadRecordHead(continuous, state, b, static_cast<eMIDIControlType>(type));
    ReadMessageBlock(state, b);
    // A stored 4 means a step of 5. A continuous record leaves the state's step untouched.
    if (!continuous) state.SetMultiStep(static_cast<unsigned char>(b[kStep] + 1));
    pos += kHarmakControlRecordSize;
    return true;
}

CSysExStream WriteHarmakControl(bool continuous, const CBaseControlState& state) {
    // Zero filling provides the four closing bytes and the continuous format's step byte.
    unsigned char r[kHarmakControlRecordSize] = {};
    WriteRecordHead(r, continuous, state, state.GetType());
    WriteMessageBlock(r, state);
    if (!continuous) r[kStep] = ToDataByte(state.GetMultiStep() - 1);
    CSysExStream out;
    out.reserve(kHarmakControlRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

const std::vector<SImageField>& HarmakControlFields() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<SImageField> fields = [] {
        std::vector<SImageField> f;
        AddRecordHeadFields(f);
        AddMessageBlockFields(f);
        f.push_back({kStep, 1, kWholeByte});
        return f;
    }();
    return fields;
}
