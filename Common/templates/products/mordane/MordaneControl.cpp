#include "templates/products/mordane/MordaneControl.h"

#include "templates/model/ControlState.h"
#include "templates/products/SharedRecords.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout: bytes 0-20 are the shared head (the type coded with Aftertouch as 11, a
// stored 7 read as 6) and bytes 21-25 the shared number block, then
enum {
    kStep = kRecordNumberBlockEnd  // 26: button: step size - 1; continuous: 0; 27-29 zero
};

// The unit has no Drum Note: its code 11 is Aftertouch.
const unsigned char kAftertouchCode = 11;

}  // namespace

bool ReadMordaneControl(bool continuous, CBaseControlState& state,
                        const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kMordaneControlRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    int type = b[kRecordType];
    if (type == kAftertouchCode)
        type = eTypeAftertouch;
    else if (type == eTypeNoteOnOffAlt)
        type = eTypeNoteOnOff;
    ReadRecordHead(continuous, state, b, static_cast<eMIDIControlType>(type));
    ReadNumberBlock(state, b);
    if (!continuous) state.SetMultiStep(static_cast<unsigned char>(b[kStep] + 1));
    pos += kMordaneControlRecordSize;
    return true;
}

CSysExStream WriteMordaneControl(bool continuous, const CBaseControlState& state) {
    unsigned char r[kMordaneControlRecordSize] = {};
    const int type = state.GetType();
    WriteRecordHead(r, continuous, state, type == eTypeAftertouch ? kAftertouchCode : type);
    WriteNumberBlock(r, state);
    r[kStep] = continuous ? 0 : ToDataByte(state.GetMultiStep() - 1);
    CSysExStream out;
    out.reserve(kMordaneControlRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

const std::vector<SImageField>& MordaneControlFields() {
    static const std::vector<SImageField> fields = [] {
        std::vector<SImageField> f;
        AddRecordHeadFields(f);
        AddNumberBlockFields(f);
        f.push_back({kStep, 1, kWholeByte});
        return f;
    }();
    return fields;
}
