#include "templates/products/brisca/BriscaControl.h"

#include "templates/model/ControlState.h"
#include "templates/products/SharedRecords.h"
#include "templates/sysex/ControlName.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 44 bytes).
enum {
    kName = 0,        // 16: blank-padded
    kOff = 16,        // MMC: the MMC command; else the off value
    kOn = 17,         // Note On/Off: 0; else the on value
    kType = 18,       // eMIDIControlType; a stored 7 reads as 6
    kFlagsA = 19,     // as the Harmak record
    kFlagsB = 20,     // as the Harmak record
    kSnapshot = 21,   // MMC: the MMC command; else the snapshot value
    kSysEx = 22,      // SysEx type: 21 bytes of SysEx data (22-42); other types:
    kMSB = 22,        //   MSB number
    kLSB = 23,        //   LSB number
    kChannel = 24,    //   MMC: the channel high bits; else high bits | (channel - 1)
    kMMCDevice = 26,  //   MMC: the device number (25 and 27-42 zero)
    kFormat = 43,     // bit 0 display format 1, bit 1 display format 2, bit 6 FormatFlag
    kEnd = 44
};
enum { kSysExSize = kFormat - kSysEx };

const unsigned char kFormatMinus64Bit = 0x01;
const unsigned char kFormatMMCBit = 0x02;
const unsigned char kFormatFlagBit = 0x40;

// Bit 7 is never set in a data byte, so only three high bits of the channel byte are carried.
const unsigned char kChannelHighBitsMask = 0x70;

}  // namespace

bool ReadBriscaControl(bool continuous, CBaseControlState& state,
                       const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kBriscaControlRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    state.SetName(ReadControlName(b + kName, kHarmakControlNameSize));
    state.SetOffValue(b[kOff], false);
    state.SetOnValue(b[kOn], false);
    int type = b[kType];
    if (type == eTypeNoteOnOffAlt) type = eTypeNoteOnOff;
    state.SetType(static_cast<eMIDIControlType>(type), false);
    UnpackFlagsA(state, continuous, b[kFlagsA]);
    UnpackFlagsB(state, continuous, b[kFlagsB]);
    const bool mmc = type == eTypeMMC;
    if (mmc) {
        state.SetMMCControlType(static_cast<eMMCControl>(b[kSnapshot]));
        // The record stores no snapshot for MMC; give it the value the range check settles on,
        // so a template read unchanged is not reported as clamped.
        state.SetSnapshotValue(state.GetOffValue());
    } else {
        state.SetSnapshotValue(b[kSnapshot]);
    }
    if (type == eTypeSysEx) {
        state.SetMIDIControlMSBNum(0);
        state.SetMIDIControlLSBNum(0);
        CSysExControlData sysex;
        for (int i = 0; i < kSysExSize; ++i) sysex.SetByte(i, b[kSysEx + i]);
        state.SetSysExData(sysex);
    } else {
        state.SetMIDIControlMSBNum(b[kMSB]);
        state.SetMIDIControlLSBNum(b[kLSB]);
    }
    // The channel byte is read for every type; for SysEx it is a byte of the message data.
    state.SetChannelHighBits(b[kChannel] & 0xF0);
    if (mmc)
        state.SetMIDIChannelOrMMCDeviceNum(b[kMMCDevice]);
    else
        state.SetMIDIChannelOrMMCDeviceNum((b[kChannel] & 0x0F) + 1);
    const unsigned char format = b[kFormat];
    if (format & kFormatMinus64Bit)
        state.SetDisplayFormat(eDisplayMinus64To63);
    else if (format & kFormatMMCBit)
        state.SetDisplayFormat(eDisplayMMC);
    else
        state.SetDisplayFormat(eDisplay0To127);
    state.SetFormatFlag((format & kFormatFlagBit) != 0);
    pos += kBriscaControlRecordSize;
    return true;
}

CSysExStream WriteBriscaControl(bool continuous, const CBaseControlState& state) {
    unsigned char r[kBriscaControlRecordSize] = {};
    const eMIDIControlType type = state.GetType();
    const bool mmc = type == eTypeMMC;
    EncodeControlName(state.GetName(), r + kName, kHarmakControlNameSize);
    r[kOff] = ToDataByte(mmc ? state.GetMMCControlType() : state.GetOffValue());
    r[kOn] = type == eTypeNoteOnOff ? 0 : ToDataByte(state.GetOnValue());
    r[kType] = ToDataByte(type);
    r[kFlagsA] = PackFlagsA(state, continuous);
    r[kFlagsB] = PackFlagsB(state, continuous);
    r[kSnapshot] = ToDataByte(mmc ? state.GetMMCControlType() : state.GetSnapshotValue());
    if (type == eTypeSysEx) {
        const CSysExControlData sysex = state.GetSysExData();
        for (int i = 0; i < kSysExSize; ++i) r[kSysEx + i] = ToDataByte(sysex.GetByte(i));
    } else {
        r[kMSB] = ToDataByte(state.GetMIDIControlMSBNum());
        r[kLSB] = ToDataByte(state.GetMIDIControlLSBNum());
        const unsigned char high = state.GetChannelHighBits() & kChannelHighBitsMask;
        if (mmc) {
            r[kChannel] = high;
            r[kMMCDevice] = ToDataByte(state.GetMIDIChannelOrMMCDeviceNum());
        } else {
            r[kChannel] = high | ((state.GetMIDIChannelOrMMCDeviceNum() - 1) & 0x0F);
        }
    }
    const eDisplayFormat format = state.GetDisplayFormat();
    if (format == eDisplayMinus64To63)
        r[kFormat] |= kFormatMinus64Bit;
    else if (format == eDisplayMMC)
        r[kFormat] |= kFormatMMCBit;
    if (state.GetFormatFlag()) r[kFormat] |= kFormatFlagBit;

    CSysExStream out;
    out.reserve(kBriscaControlRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

const std::vector<SImageField>& BriscaControlFields() {
    static const std::vector<SImageField> fields = [] {
        std::vector<SImageField> f = {
            {kName, kHarmakControlNameSize, kWholeByte},
            {kOff, 1, kWholeByte},
            {kOn, 1, kWholeByte},
            {kType, 1, kWholeByte},
            {kFlagsA, 1, kFlagsAActionBits, true},
            {kFlagsB, 1, kFlagsBActionBits},
            {kSnapshot, 1, kWholeByte},
        };
        // The SysEx data, or the numbers, the channel byte and the MMC device: a value in
        // every byte either way.
        AddByteFields(f, kSysEx, kSysExSize);
        f.push_back({kFormat, 1, kFormatMinus64Bit | kFormatMMCBit});
        return f;
    }();
    return fields;
}
