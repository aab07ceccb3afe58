/*
 * Converts one control's state to and from its fixed 26-byte record. The type code in byte 0 is
 * settled first, because it decides which state fields bytes 1, 2 and 5 carry; the remaining bytes
 * have the same place for each type. The reader and the writer hold matching switches, so a change
 * to one layout must be made in both. Port codes pass through a pair of helpers, with the raw code
 * kept in the state between reading and writing. The field list at the end is built from the same
 * offsets.
 */
#include "templates/products/brisca_fenn/BriscaFennControl.h"

#include "templates/sysex/ControlName.h"
#include "templates/model/ControlState.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 26 bytes). Bytes 1, 2 and 5 hold different fields for
// different message types (see the writer).
enum {
    kType = 0,        // type code (BriscaFennTypeToWire)
    kNumber1 = 1,     // MMC, Note On/Off, others: LSB; CC: MSB; Program Change: the program
    kNumber2 = 2,     // MMC: device; Note On/Off: off value; CC, Program Change: LSB; others: MSB
    kStepFormat = 3,  // bit 0 display format not 0; bits 1-6 step size - 1
    kMode = 4,        // continuous: 1 for pick-up; button: the action 0-3
    kNumber3 = 5,     // MMC: command; Note On/Off, Program Change: MSB; others: off value
    kOn = 6,          // on value
    kChannel = 7,     // MMC: 0; others: channel - 1
    kPorts = 8,       // port code
    kSnapshot = 9,
    kName = kBriscaFennControlNameAt,  // 16: blank-padded
    kEnd = 26
};
// The name takes what is left of the record: 26 - 10 = 16 bytes.
enum { kNameSize = kEnd - kName };

// The step size fills bits 1-6 of its byte; a larger step must not reach bit 7, where it would
// turn the byte into a status byte.
const unsigned char kStepMask = 0x3F;
const int kStepShift = 1;

}  // namespace

// Must stay the exact inverse of BriscaFennTypeFromWire. The default branch round-trips only for
// types whose own value is not 4 to 7, since those codes are read back as the four types named
// here.
unsigned char BriscaFennTypeToWire(eMIDIControlType type) {
    switch (type) {
        case eTypeMMC:
            return 4;
        case eTypeNoteOnOff:
            return 5;
        case eTypeProgramChange:
            return 6;
        case eTypePitchBend:
            return 7;
        default:
            return ToDataByte(type);
    }
}

eMIDIControlType BriscaFennTypeFromWire(unsigned char code) {
    switch (code) {
        case 4:
            return eTypeMMC;
        case 5:
            return eTypeNoteOnOff;
        case 6:
            return eTypeProgramChange;
        case 7:
            return eTypePitchBend;
        default:
            return static_cast<eMIDIControlType>(code);
    }
}

void ApplyBriscaFennPortCode(unsigned char code, bool& usb, bool& midi1) {
    switch (code) {
        case 0:
            usb = true;
            midi1 = false;
            break;
        case 1:
            usb = false;
            midi1 = true;
            break;
        case 2:
        case 3:
            usb = true;
            midi1 = true;
            break;
        default:
            break;
    }
}

// The kept code matters only while both ports are on: a record read with 3 is written as 3 again,
// but once MIDI port 1 is switched off the result is 0. A kept 0 or 1 gives 2 when both are on.
// Zero is also the result when both are off.
unsigned char BriscaFennPortCode(bool usb, bool midi1, unsigned char kept) {
    if (usb && midi1) return kept >= 3 ? kept : 2;
    if (midi1) return 1;
    return 0;
}

bool ReadBriscaFennControl(bool continuous, CBaseControlState& state,
                           const std::vector<unsigned char>& data, int& pos) {
    // The bytes below are indexed without further checks, so the whole record must be there before
    // the first one is read.
    if (!RemainingAtLeast(data, pos, kBriscaFennControlRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    const eMIDIControlType type = BriscaFennTypeFromWire(b[kType]);
    state.SetType(type, false);
    switch (type) {
        case eTypeMMC:
            state.SetMIDIControlLSBNum(b[kNumber1]);
            state.SetMIDIChannelOrMMCDeviceNum(b[kNumber2]);
            state.SetMMCControlType(static_cast<eMMCControl>(b[kNumber3]));
            break;
        case eTypeNoteOnOff:
            state.SetMIDIControlLSBNum(b[kNumber1]);
            state.SetOffValue(b[kNumber2], false);
            state.SetMIDIControlMSBNum(b[kNumber3]);
            break;
        case eTypeCC:
            state.SetMIDIControlMSBNum(b[kNumber1]);
            state.SetMIDIControlLSBNum(b[kNumber2]);
            state.SetOffValue(b[kNumber3], false);
            break;
        // The program number lives in the state's off value, so byte 1 goes there and the two
        // control number bytes move to 2 and 5.
        case eTypeProgramChange:
            state.SetOffValue(b[kNumber1], false);
            state.SetMIDIControlLSBNum(b[kNumber2]);
            state.SetMIDIControlMSBNum(b[kNumber3]);
            break;
        default:
            state.SetMIDIControlLSBNum(b[kNumber1]);
            state.SetMIDIControlMSBNum(b[kNumber2]);
            state.SetOffValue(b[kNumber3], false);
            break;
    }
    // Undoes the writer's packing: a byte of 9 (binary 1001) gives display format 1 and step size
    // (9 >> 1) + 1 = 5.
    state.SetDisplayFormat(static_cast<eDisplayFormat>(b[kStepFormat] & 0x01));
    state.SetMultiStep(static_cast<unsigned char>((b[kStepFormat] >> kStepShift) + 1));
    // Any continuous mode other than 1 is stored as 0. A button action beyond eActionStep is
    // ignored, and the state keeps the action it had.
    if (continuous) {
        state.SetPotCatchup(static_cast<eCatchupType>(b[kMode] == 1 ? eCatchupPickup : 0));
    } else if (b[kMode] <= eActionStep) {
        state.SetAction(static_cast<eButtonAction>(b[kMode]));
    }
    state.SetOnValue(b[kOn], false);
    // For MMC the same state field already holds the device number from byte 2, and setting it
    // from byte 7 would overwrite it. For other types a byte of 9 means channel 10.
    if (type != eTypeMMC) state.SetMIDIChannelOrMMCDeviceNum(b[kChannel] + 1);
    // Start from the state's current enables, because a code above 3 changes neither of them.
    bool usb = state.IsUSBPortEnabled();
    bool midi1 = state.IsMIDIPort1Enabled();
    ApplyBriscaFennPortCode(b[kPorts], usb, midi1);
    state.EnableUSBPort(usb);
    state.EnableMIDIPort1(midi1);
    // The two enables cannot tell code 2 from 3, so the raw byte is kept for the writer to pass to
    // BriscaFennPortCode.
    state.SetDeviceByte(0, b[kPorts]);
    state.SetSnapshotValue(b[kSnapshot]);
    state.SetName(ReadControlName(b + kName, kNameSize));
    pos += kBriscaFennControlRecordSize;
    return true;
}

CSysExStream WriteBriscaFennControl(bool continuous, const CBaseControlState& state) {
    unsigned char r[kBriscaFennControlRecordSize] = {};
    const eMIDIControlType type = state.GetType();
    r[kType] = BriscaFennTypeToWire(type);
    switch (type) {
        case eTypeMMC:
            r[kNumber1] = state.GetMIDIControlLSBNum();
            r[kNumber2] = ToDataByte(state.GetMIDIChannelOrMMCDeviceNum());
            r[kNumber3] = ToDataByte(state.GetMMCControlType());
            break;
        case eTypeNoteOnOff:
            r[kNumber1] = state.GetMIDIControlLSBNum();
            r[kNumber2] = ToDataByte(state.GetOffValue());
            r[kNumber3] = state.GetMIDIControlMSBNum();
            break;
        case eTypeCC:
            r[kNumber1] = state.GetMIDIControlMSBNum();
            r[kNumber2] = state.GetMIDIControlLSBNum();
            r[kNumber3] = ToDataByte(state.GetOffValue());
            break;
        case eTypeProgramChange:
            r[kNumber1] = ToDataByte(state.GetOffValue());
            r[kNumber2] = state.GetMIDIControlLSBNum();
            r[kNumber3] = state.GetMIDIControlMSBNum();
            break;
        default:
            r[kNumber1] = state.GetMIDIControlLSBNum();
            r[kNumber2] = state.GetMIDIControlMSBNum();
            r[kNumber3] = ToDataByte(state.GetOffValue());
            break;
    }
    // The step is stored less one, so 1 to 64 fit the six bits. Step 5 with a display format other
    // than 0 gives (4 << 1) | 1 = 9.
    r[kStepFormat] =
        static_cast<unsigned char>((state.GetDisplayFormat() != eDisplay0To127 ? 0x01 : 0x00) |
                                   (((state.GetMultiStep() - 1) & kStepMask) << kStepShift));
    if (continuous)
        r[kMode] = state.GetPotCatchup() == eCatchupPickup ? 1 : 0;
    else
        r[kMode] = ToDataByte(state.GetAction());
    r[kOn] = ToDataByte(state.GetOnValue());
    r[kChannel] = type == eTypeMMC ? 0 : ToDataByte(state.GetMIDIChannelOrMMCDeviceNum() - 1);
    r[kPorts] = BriscaFennPortCode(state.IsUSBPortEnabled(), state.IsMIDIPort1Enabled(),
                                   state.GetDeviceByte(0));
    r[kSnapshot] = ToDataByte(state.GetSnapshotValue());
    EncodeControlName(state.GetName(), r + kName, kNameSize);

    CSysExStream out;
    out.reserve(kBriscaFennControlRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for later callers. Offsets count from the start of a record; the template repeats them for each
// of its control records.
const std::vector<SImageField>& BriscaFennControlFields() {
    static const std::vector<SImageField> fields = [] {
        std::vector<SImageField> f;
        // Bytes 0 to 2; the step byte is left out here because it needs its own mask, 0x3F << 1 =
        // 0x7E.
        AddByteFields(f, kType, kStepFormat - kType);
        // Bit 0 of the step byte tells only whether the display format is not 0.
        f.push_back({kStepFormat, 1, static_cast<unsigned char>(kStepMask << kStepShift)});
        AddByteFields(f, kMode, kName - kMode);
        // The name is one field of 16 bytes, not 16 separate ones.
        f.push_back({kName, kNameSize, kWholeByte});
        return f;
    }();
    return fields;
}
