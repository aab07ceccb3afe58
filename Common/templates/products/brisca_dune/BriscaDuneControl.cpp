/*
 * Converts one Brisca Dune control between the control state and its 41-byte record. The reader
 * checks that a whole record remains, decodes it into the caller's state and then advances the
 * position; the writer fills a local buffer at the same offsets and streams it out. Both branch on
 * the control type, because Note On/Off and MMC give several bytes another meaning. The flags,
 * display format and ports bytes have pack and unpack pairs, which the reader and writer call and
 * which must stay mirror images. A separate field table tells which bits of the record belong
 * together as one value, so a layout change has to reach the offsets, both directions and that
 * table.
 */
#include "templates/products/brisca_dune/BriscaDuneControl.h"

#include <algorithm>

#include "templates/sysex/ControlName.h"
#include "templates/model/ControlState.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 41 bytes). MSB7/LSB7 are the halves of a 14-bit value.
enum {
    kName = 0,          // 8: blank-padded
    kType = 8,          // eMIDIControlType; a stored 7 reads as 6
    kOffMSB = 9,        // MSB7 of the off value
    kOffLSB = 10,       // MMC: the MMC command; Note On/Off: the note; else LSB7 of the off value
    kOnMSB = 11,        // Note On/Off: 0; else MSB7 of the on value
    kOnLSB = 12,        // Note On/Off: LSB7 of the off value; else LSB7 of the on value
    kFlagsA = 13,       // bit 0 FlagA0, bit 1 FlagA1, bits 2-4 the action (not for MMC)
    kFlagsB = 14,       // see PackBriscaDuneFlagsB
    kFormat = 15,       // the display formats the unit knows, else 0
    kMSB = 16,          // MSB number
    kLSB = 17,          // Note On/Off: the on value (velocity); else the LSB number
    kPorts = 18,        // PackBriscaDunePorts
    kChannel = 19,      // MMC: device number; else the channel group and channel
    kSnapshotMSB = 20,  // snapshot value, MSB7 then LSB7
    kSnapshotLSB = 21,
    kStep = 22,         // step size - 1
    kDeviceBytes = 23,  // 3: the state's second to fourth spare device bytes
    kSysExHeader = 26,  // 1 when the SysEx data has a value position
    kSysExLength = 27,  // the SysEx message length
    kSysExValuePos = 28,
    kSysExMessage = 29,  // 12: the first 12 message bytes
    kEnd = 41
};
// Bytes 29 to 40, so 12. Both directions limit the message length to this size.
enum { kSysExMessageSize = kEnd - kSysExMessage };

// Flags A.
const unsigned char kFlagA0Bit = 0x01;
const unsigned char kFlagA1Bit = 0x02;
const unsigned char kMomentaryBit = 0x04;
const unsigned char kToggleBit = 0x08;
const unsigned char kStepBit = 0x10;

// Flags B.
const unsigned char kNotFlagB0Bit = 0x01;
const unsigned char kFlagB1Bit = 0x02;
const unsigned char kNotFlagB2Bit = 0x04;
const unsigned char kReversedBit = 0x08;
const unsigned char kFormatFlagBit = 0x10;
const int kCatchupShift = 5;
// The catch-up fills bits 5-7 when read, but a data byte never has bit 7 set: only two bits
// are written, so a large catch-up value cannot make the whole byte a status byte.
const unsigned char kCatchupWriteMask = 0x03;

// Ports byte.
const unsigned char kMIDIPort1Bit = 0x01;
const unsigned char kMIDIPort2Bit = 0x02;
const unsigned char kUSBPortBit = 0x04;
const unsigned char kUSBPort2Bit = 0x08;
const unsigned char kKeyboardGroupBit = 0x20;
const unsigned char kOwnGroupBit = 0x40;
// The shared group mask, which the field table uses for the ports byte, has to cover exactly these
// two bits (0x20 | 0x40 = 0x60); a group bit moved on one side only stops the build.
static_assert((kKeyboardGroupBit | kOwnGroupBit) == kBriscaDunePortGroupBits, "port group bits");

// Channel byte.
const unsigned char kCommonChannel = 0x00;
// These two are codes for the whole byte, with no channel number in them; only kOwnChannel is
// combined with a channel in bits 0-3.
const unsigned char kKeyboardChannel = 0x20;
const unsigned char kOwnChannel = 0x40;

// Used in both directions, so a format added here is both accepted from a record and written to
// one. The values have gaps: 5, 6 and 10 to 16 are refused.
bool IsKnownDisplayFormat(int format) {
    switch (format) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 9:
        case 17:
            return true;
        default:
            return false;
    }
}

// msbLsb must point at two adjacent bytes, high half first, as the off, on and snapshot pairs are
// laid out. A value of 300 becomes 2 and 44 (2 * 128 + 44).
void Split(int value, unsigned char* msbLsb) {
    CSysExControlData::SplitMSBLSB(value, msbLsb[0], msbLsb[1]);
}

}  // namespace

void UnpackBriscaDuneFlagsA(CBaseControlState& state, unsigned char flags) {
    state.SetFlagA0((flags & kFlagA0Bit) != 0);
    state.SetFlagA1((flags & kFlagA1Bit) != 0);
    // The action bits are tested in rising order and the last one set wins: 0x0C, momentary and
    // toggle together, gives toggle. With none set the action is normal.
    eButtonAction action = eActionNormal;
    if (flags & kMomentaryBit) action = eActionMomentary;
    if (flags & kToggleBit) action = eActionToggle;
    if (flags & kStepBit) action = eActionStep;
    state.SetAction(action);
}

unsigned char PackBriscaDuneFlagsA(const CBaseControlState& state) {
    unsigned char flags = 0;
    if (state.GetFlagA0()) flags |= kFlagA0Bit;
    if (state.GetFlagA1()) flags |= kFlagA1Bit;
    // An MMC control's action is left out of the byte, so it reads back as normal; the two low
    // flags are written for every type.
    if (state.GetType() != eTypeMMC) {
        switch (state.GetAction()) {
            case eActionMomentary:
                flags |= kMomentaryBit;
                break;
            case eActionToggle:
                flags |= kToggleBit;
                break;
            case eActionStep:
                flags |= kStepBit;
                break;
            default:
                break;
        }
    }
    return flags;
}

void UnpackBriscaDuneFlagsB(CBaseControlState& state, unsigned char flags) {
    // Bits 0 and 2 are stored inverted: a zero byte sets FlagB0 and FlagB2, and a state with every
    // flag off and catch-up 0 packs to 0x05.
    state.SetFlagB0((flags & kNotFlagB0Bit) == 0);
    state.SetFlagB1((flags & kFlagB1Bit) != 0);
    state.SetFlagB2((flags & kNotFlagB2Bit) == 0);
    state.SetReversed((flags & kReversedBit) != 0);
    state.SetFormatFlag((flags & kFormatFlagBit) != 0);
    state.SetPotCatchup(static_cast<eCatchupType>((flags >> kCatchupShift) & 0x07));
}

unsigned char PackBriscaDuneFlagsB(const CBaseControlState& state) {
    unsigned char flags = 0;
    if (!state.GetFlagB0()) flags |= kNotFlagB0Bit;
    if (state.GetFlagB1()) flags |= kFlagB1Bit;
    if (!state.GetFlagB2()) flags |= kNotFlagB2Bit;
    if (state.IsReversed()) flags |= kReversedBit;
    if (state.GetFormatFlag()) flags |= kFormatFlagBit;
    // Catch-up values 0 to 3 survive a write. A larger one keeps its low two bits: 5 (binary 101)
    // is written as 1, which adds 0x20 to the byte.
    flags |= (state.GetPotCatchup() & kCatchupWriteMask) << kCatchupShift;
    return flags;
}

void UnpackBriscaDuneDisplayFormat(CBaseControlState& state, unsigned char format) {
    // An unknown format leaves the state's display format as it was before the read; it does not
    // reset it to 0.
    if (IsKnownDisplayFormat(format)) state.SetDisplayFormat(static_cast<eDisplayFormat>(format));
}

unsigned char PackBriscaDuneDisplayFormat(const CBaseControlState& state) {
    const int format = state.GetDisplayFormat();
    return IsKnownDisplayFormat(format) ? static_cast<unsigned char>(format) : 0;
}

SBriscaDunePorts UnpackBriscaDunePorts(unsigned char byte) {
    SBriscaDunePorts ports;
    ports.midi1 = (byte & kMIDIPort1Bit) != 0;
    ports.midi2 = (byte & kMIDIPort2Bit) != 0;
    ports.usb = (byte & kUSBPortBit) != 0;
    ports.usb2 = (byte & kUSBPort2Bit) != 0;
    // The keyboard bit is tested first, so a byte with both group bits set (0x60) reads as the
    // keyboard group and is packed again as 0x20. With neither bit set the group is common.
    if (byte & kKeyboardGroupBit)
        ports.group = eGroupKeyboard;
    else if (byte & kOwnGroupBit)
        ports.group = eGroupAsBelow;
    else
        ports.group = eGroupCommon;
    return ports;
}

unsigned char PackBriscaDunePorts(const SBriscaDunePorts& ports) {
    unsigned char byte = 0;
    if (ports.midi1) byte |= kMIDIPort1Bit;
    if (ports.midi2) byte |= kMIDIPort2Bit;
    if (ports.usb) byte |= kUSBPortBit;
    if (ports.usb2) byte |= kUSBPort2Bit;
    // A group other than these two sets no bit and so reads back as common. MIDI port 1 and USB
    // with eGroupAsBelow give 0x01 | 0x04 | 0x40 = 0x45.
    if (ports.group == eGroupAsBelow)
        byte |= kOwnGroupBit;
    else if (ports.group == eGroupKeyboard)
        byte |= kKeyboardGroupBit;
    return byte;
}

bool ReadBriscaDuneControl(CBaseControlState& state, const std::vector<unsigned char>& data,
                           int& pos) {
    // Checked before the state or pos is touched, so a short buffer leaves both as they were.
    if (!RemainingAtLeast(data, pos, kBriscaDuneControlRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    state.SetName(ReadControlName(b + kName, kBriscaDuneControlNameSize));
    int type = b[kType];
    // Folding the second Note On/Off code into the first here lets the type tests below handle
    // both alike.
    if (type == eTypeNoteOnOffAlt) type = eTypeNoteOnOff;
    state.SetType(static_cast<eMIDIControlType>(type), false);
    // For MMC byte 10 is a command and not half of a number, so no off value is joined from bytes
    // 9 and 10.
    if (type == eTypeMMC)
        state.SetMMCControlType(static_cast<eMMCControl>(b[kOffLSB]));
    else
        state.SetOffValue(CSysExControlData::JoinMSBLSB(b[kOffMSB], b[kOffLSB]), false);
    state.SetOnValue(CSysExControlData::JoinMSBLSB(b[kOnMSB], b[kOnLSB]), false);
    UnpackBriscaDuneFlagsA(state, b[kFlagsA]);
    UnpackBriscaDuneFlagsB(state, b[kFlagsB]);
    UnpackBriscaDuneDisplayFormat(state, b[kFormat]);
    state.SetMIDIControlMSBNum(b[kMSB]);
    state.SetMIDIControlLSBNum(b[kLSB]);
    // This must follow the general decoding above, which has already read these bytes as 14-bit
    // halves and an LSB number; the values set here replace those. It must also follow the flags B
    // byte, whose reversed flag is saved before the value setters run and put back after them.
    if (type == eTypeNoteOnOff) {
        // Note On/Off keeps the note where others keep the off value's low half, and its two
        // velocities in bytes 12 and 17.
        const bool reversed = state.IsReversed();
        state.SetOffValue(b[kOnLSB], false);
        state.SetOnValue(b[kLSB], false);
        state.SetReversed(reversed);
        state.SetMIDIControlLSBNum(b[kOffLSB]);
    }
    const SBriscaDunePorts ports = UnpackBriscaDunePorts(b[kPorts]);
    state.EnableMIDIPort1(ports.midi1);
    state.EnableMIDIPort2(ports.midi2);
    state.EnableUSBPort(ports.usb);
    state.EnableUSBPort2(ports.usb2);
    state.SetMIDIPortGroup(static_cast<eMIDIGroup>(ports.group));
    const unsigned char channel = b[kChannel];
    if (type == eTypeMMC) {
        state.SetMIDIChannelOrMMCDeviceNum(channel);
    } else if (channel == kCommonChannel) {
        state.SetMIDIChannelOrMMCDeviceNum(1);
        state.SetMIDIChanGroup(eGroupCommon);
    } else if (channel == kKeyboardChannel) {
        state.SetMIDIChannelOrMMCDeviceNum(1);
        state.SetMIDIChanGroup(eGroupKeyboard);
    } else {
        // Bits 0-3 hold the channel less one: 0x43 is channel 4. Any byte other than the two exact
        // codes ends up here, so 0x25 is channel 6 in eGroupAsBelow, not the keyboard group.
        state.SetMIDIChannelOrMMCDeviceNum((channel & 0x0F) + 1);
        state.SetMIDIChanGroup(eGroupAsBelow);
    }
    state.SetSnapshotValue(CSysExControlData::JoinMSBLSB(b[kSnapshotMSB], b[kSnapshotLSB]));
    state.SetMultiStep(static_cast<unsigned char>(b[kStep] + 1));
    // The state's device byte 0 has no place in this record and is not set; bytes 23-25 go to
    // indexes 1-3.
    for (int i = 0; i < 3; ++i) state.SetDeviceByte(1 + i, b[kDeviceBytes + i]);

    CSysExControlData sysex;
    sysex.SetByte(CSysExControlData::kHeader, b[kSysExHeader]);
    // Only 12 message bytes travel in the record, so no longer message can be claimed.
    const int length = std::min<int>(b[kSysExLength], kSysExMessageSize);
    // The state counts one more than the record does: a stored length of 5 becomes 6, and a stored
    // 20 is first cut to 12 and becomes 13. The writer takes the one off again.
    sysex.SetByte(CSysExControlData::kLength, static_cast<unsigned char>(length + 1));
    sysex.SetByte(CSysExControlData::kValuePosition, b[kSysExValuePos]);
    for (int i = 0; i < kSysExMessageSize; ++i)
        sysex.SetByte(CSysExControlData::kMessage + i, b[kSysExMessage + i]);
    state.SetSysExData(sysex);
    pos += kBriscaDuneControlRecordSize;
    return true;
}

CSysExStream WriteBriscaDuneControl(const CBaseControlState& state) {
    unsigned char r[kBriscaDuneControlRecordSize] = {};
    const eMIDIControlType type = state.GetType();
    const bool note = type == eTypeNoteOnOff;
    EncodeControlName(state.GetName(), r + kName, kBriscaDuneControlNameSize);
    r[kType] = ToDataByte(type);
    // Writes both halves first; for MMC and Note On/Off the low half in byte 10 is then replaced
    // by the command or the note, so this call has to come before them.
    Split(state.GetOffValue(), r + kOffMSB);
    if (type == eTypeMMC)
        r[kOffLSB] = ToDataByte(state.GetMMCControlType());
    else if (note)
        r[kOffLSB] = ToDataByte(state.GetMIDIControlLSBNum());
    // Note 60 with off velocity 0 and on velocity 100 is stored as byte 10 = 60, bytes 11 and 12 =
    // 0 and byte 17 = 100.
    if (note) {
        r[kOnMSB] = 0;
        unsigned char msb = 0;
        // Only the low half of the off value is kept in byte 12; the high half goes to a local
        // that is dropped.
        CSysExControlData::SplitMSBLSB(state.GetOffValue(), msb, r[kOnLSB]);
    } else {
        Split(state.GetOnValue(), r + kOnMSB);
    }
    r[kFlagsA] = PackBriscaDuneFlagsA(state);
    r[kFlagsB] = PackBriscaDuneFlagsB(state);
    r[kFormat] = PackBriscaDuneDisplayFormat(state);
    r[kMSB] = ToDataByte(state.GetMIDIControlMSBNum());
    r[kLSB] = ToDataByte(note ? state.GetOnValue() : state.GetMIDIControlLSBNum());
    SBriscaDunePorts ports;
    ports.midi1 = state.IsMIDIPort1Enabled();
    ports.midi2 = state.IsMIDIPort2Enabled();
    ports.usb = state.IsUSBPortEnabled();
    ports.usb2 = state.IsUSBPort2Enabled();
    ports.group = state.GetMIDIPortGroup();
    r[kPorts] = PackBriscaDunePorts(ports);
    // Channels 1 to 16 become 0 to 15. MMC does not use this: its device number is stored without
    // the subtraction.
    const int channel = (state.GetMIDIChannelOrMMCDeviceNum() - 1) & 0x0F;
    if (type == eTypeMMC) {
        r[kChannel] = ToDataByte(state.GetMIDIChannelOrMMCDeviceNum());
    } else {
        switch (state.GetMIDIChanGroup()) {
            case eGroupCommon:
                // The channel number is not stored for the common and keyboard groups, so a
                // control on channel 5 in either group reads back with channel 1.
                r[kChannel] = kCommonChannel;
                break;
            case eGroupKeyboard:
                r[kChannel] = kKeyboardChannel;
                break;
            case eGroupAsBelow:
                r[kChannel] = static_cast<unsigned char>(kOwnChannel | channel);
                break;
            default:
                r[kChannel] = static_cast<unsigned char>(channel);
                break;
        }
    }
    Split(state.GetSnapshotValue(), r + kSnapshotMSB);
    // Step 1 is stored as 0; the reader adds the one back.
    r[kStep] = ToDataByte(state.GetMultiStep() - 1);
    for (int i = 0; i < 3; ++i) r[kDeviceBytes + i] = ToDataByte(state.GetDeviceByte(1 + i));

    const CSysExControlData sysex = state.GetSysExData();
    // Derived from the value position on each write; the header byte held in the state's SysEx
    // data is not consulted.
    r[kSysExHeader] = sysex.GetByte(CSysExControlData::kValuePosition) != 0 ? 1 : 0;
    const int length = sysex.GetByte(CSysExControlData::kLength) - 1;
    // A state length of 0 gives -1 here and is raised to 0, and one above 13 is cut to 12. The
    // unary plus turns the enumerator into an int, since std::min needs both arguments to be of
    // one type.
    r[kSysExLength] = static_cast<unsigned char>(std::max(0, std::min(length, +kSysExMessageSize)));
    r[kSysExValuePos] = ToDataByte(sysex.GetByte(CSysExControlData::kValuePosition));
    for (int i = 0; i < kSysExMessageSize; ++i)
        r[kSysExMessage + i] = ToDataByte(sysex.GetByte(CSysExControlData::kMessage + i));

    CSysExStream out;
    out.reserve(kBriscaDuneControlRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

const std::vector<SImageField>& BriscaDuneControlFields() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<SImageField> fields = [] {
        std::vector<SImageField> f = {{kName, kBriscaDuneControlNameSize, kWholeByte}};
        // Type, off and on values (a Note On/Off keeps its note and velocities there too).
        AddByteFields(f, kType, kFlagsA - kType);
        f.push_back({kFlagsA, 1, kMomentaryBit | kToggleBit | kStepBit});  // the action
        // The mask covers the two catch-up bits that are written, 0x03 << 5 = 0x60; the rest of
        // the byte's written bits are independent flags and form no joint value.
        f.push_back({kFlagsB, 1, static_cast<unsigned char>(kCatchupWriteMask << kCatchupShift)});
        AddByteFields(f, kFormat, kPorts - kFormat);
        f.push_back({kPorts, 1, kBriscaDunePortGroupBits});
        // Channel, snapshot, step, spare device bytes and the SysEx data.
        AddByteFields(f, kChannel, kEnd - kChannel);
        return f;
    }();
    return fields;
}
