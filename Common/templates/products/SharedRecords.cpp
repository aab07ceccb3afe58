#include "templates/products/SharedRecords.h"

#include "templates/model/ControlState.h"
#include "templates/sysex/ControlName.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Record layout (offsets within the 52 bytes).
enum {
    kName = 0,   // 16: blank-padded
    kType = 16,  // eMIDIControlType; a stored 7 reads as 6
    kOff = 17,   // off (low) value; an MMC button's MMC command
    kOn = 18,    // on (high) value; 0 for a Note On/Off button
    kFlagsA = 19,
    kFlagsB = 20,
    kFormat = 21,  // message block 21-46 starts here: bits 0-1 display format, bit 6 FormatFlag
    kMSB = 22,
    kLSB = 23,
    kChannel = 24,  // MMC: device number; else bits 0-3 channel - 1, bits 4-6 channel high bits
    kCommandOrSnapshot = 25,  // MMC: MMC command; else snapshot value
    kSysEx = 26,              // 21: the SysEx data record
    kStep = 47,               // button format: step size - 1; continuous format: zero
    kEnd = 52
};
enum { kSysExSize = kStep - kSysEx };

// Flags A (byte 19) and B (byte 20) bits shared by both formats.
struct SFlagBit {
    unsigned char mask;
    bool (CBaseControlState::*get)() const;
    void (CBaseControlState::*set)(bool);
    bool inverted;  // stored set when the flag is false
};

const SFlagBit kFlagsABits[] = {
    {0x01, &CBaseControlState::GetFlagA0, &CBaseControlState::SetFlagA0, false},
    {0x02, &CBaseControlState::GetFlagA1, &CBaseControlState::SetFlagA1, false},
    {0x10, &CBaseControlState::IsUSBPortEnabled, &CBaseControlState::EnableUSBPort, false},
    {0x20, &CBaseControlState::IsMIDIPort1Enabled, &CBaseControlState::EnableMIDIPort1, false},
    {0x40, &CBaseControlState::IsMIDIPort2Enabled, &CBaseControlState::EnableMIDIPort2, false},
};
const unsigned char kMomentaryBit = 0x04;  // flags A, button format
const unsigned char kToggleBit = 0x08;     // flags A, button format

const SFlagBit kFlagsBLowBits[] = {
    {0x01, &CBaseControlState::GetFlagB0, &CBaseControlState::SetFlagB0, false},
    {0x02, &CBaseControlState::GetFlagB1, &CBaseControlState::SetFlagB1, false},
    {0x04, &CBaseControlState::GetFlagB2, &CBaseControlState::SetFlagB2, true},
};
const unsigned char kPickupBit = 0x08;
const unsigned char kReversedBit = 0x10;
const unsigned char kStepBit = 0x20;  // button format
const unsigned char kFlagB6Bit = 0x40;

void UnpackBits(CBaseControlState& state, const SFlagBit* bits, size_t count, unsigned char flags) {
    for (size_t i = 0; i < count; ++i)
        (state.*bits[i].set)(((flags & bits[i].mask) != 0) != bits[i].inverted);
}

unsigned char PackBits(const CBaseControlState& state, const SFlagBit* bits, size_t count) {
    unsigned char flags = 0;
    for (size_t i = 0; i < count; ++i)
        if ((state.*bits[i].get)() != bits[i].inverted) flags |= bits[i].mask;
    return flags;
}

bool WritesAction(const CBaseControlState& state, bool continuous) {
    return !continuous && state.GetType() != eTypeMMC;
}

}  // namespace

void UnpackFlagsA(CBaseControlState& state, bool continuous, unsigned char flags) {
    UnpackBits(state, kFlagsABits, std::size(kFlagsABits), flags);
    if (continuous) return;
    state.SetAction(eActionNormal);
    if (flags & kMomentaryBit) state.SetAction(eActionMomentary);
    if (flags & kToggleBit) state.SetAction(eActionToggle);
}

unsigned char PackFlagsA(const CBaseControlState& state, bool continuous) {
    unsigned char flags = PackBits(state, kFlagsABits, std::size(kFlagsABits));
    if (WritesAction(state, continuous)) {
        if (state.GetAction() == eActionMomentary) flags |= kMomentaryBit;
        if (state.GetAction() == eActionToggle) flags |= kToggleBit;
    }
    return flags;
}

void UnpackFlagsB(CBaseControlState& state, bool continuous, unsigned char flags) {
    UnpackBits(state, kFlagsBLowBits, std::size(kFlagsBLowBits), flags);
    state.SetPotCatchup((flags & kPickupBit) ? eCatchupPickup : static_cast<eCatchupType>(0));
    state.SetReversed((flags & kReversedBit) != 0);
    if (!continuous && (flags & kStepBit)) state.SetAction(eActionStep);
    state.SetFlagB6((flags & kFlagB6Bit) != 0);
}

unsigned char PackFlagsB(const CBaseControlState& state, bool continuous) {
    unsigned char flags = PackBits(state, kFlagsBLowBits, std::size(kFlagsBLowBits));
    if (state.GetPotCatchup() == eCatchupPickup) flags |= kPickupBit;
    if (state.IsReversed()) flags |= kReversedBit;
    if (WritesAction(state, continuous) && state.GetAction() == eActionStep) flags |= kStepBit;
    if (state.GetFlagB6()) flags |= kFlagB6Bit;
    return flags;
}

void UnpackFormatByte(CBaseControlState& state, unsigned char format) {
    state.SetDisplayFormat(static_cast<eDisplayFormat>(format & 0x03));
    state.SetFormatFlag((format & 0x40) != 0);
}

unsigned char PackFormatByte(const CBaseControlState& state) {
    const int format = state.GetDisplayFormat();
    unsigned char byte = (format >= 1 && format <= 3) ? static_cast<unsigned char>(format) : 0;
    if (state.GetFormatFlag()) byte |= 0x40;
    return byte;
}

// Bytes 21-25: the format byte, the numbers, the channel and the MMC command or snapshot.
// bytes points at the record's byte 21.
void ReadNumberBlock(CBaseControlState& state, const unsigned char* bytes) {
    const unsigned char* b = bytes - kFormat;
    UnpackFormatByte(state, b[kFormat]);
    state.SetMIDIControlMSBNum(b[kMSB]);
    state.SetMIDIControlLSBNum(b[kLSB]);
    const bool mmc = state.GetType() == eTypeMMC;
    if (mmc) {
        state.SetMIDIChannelOrMMCDeviceNum(b[kChannel]);
        state.SetMMCControlType(static_cast<eMMCControl>(b[kCommandOrSnapshot]));
        // An MMC record stores no snapshot; give it the value the range check settles on, so a
        // template read unchanged is not reported as clamped.
        state.SetSnapshotValue(state.GetOffValue());
    } else {
        state.SetChannelHighBits(b[kChannel] & 0xF0);
        state.SetMIDIChannelOrMMCDeviceNum((b[kChannel] & 0x0F) + 1);
        state.SetSnapshotValue(b[kCommandOrSnapshot]);
    }
}

// Bytes 21-46: the number block and the SysEx data.
void ReadMessageBlock(CBaseControlState& state, const unsigned char* bytes) {
    ReadNumberBlock(state, bytes);
    const unsigned char* b = bytes - kFormat;
    CSysExControlData sysex;
    for (int i = 0; i < kSysExSize; ++i) sysex.SetByte(i, b[kSysEx + i]);
    state.SetSysExData(sysex);
}

void WriteNumberBlock(CSysExStream& out, const CBaseControlState& state) {
    out.AddDataByte(PackFormatByte(state));
    out.AddDataByte(state.GetMIDIControlMSBNum());
    out.AddDataByte(state.GetMIDIControlLSBNum());
    if (state.GetType() == eTypeMMC) {
        out.AddDataByte(state.GetMIDIChannelOrMMCDeviceNum());
        out.AddDataByte(state.GetMMCControlType());
    } else {
        // Bit 7 is never set in a data byte, so only three high bits can be carried.
        const int channel = ((state.GetMIDIChannelOrMMCDeviceNum() - 1) & 0x0F) |
                            (state.GetChannelHighBits() & 0x70);
        out.AddDataByte(channel);
        out.AddDataByte(state.GetSnapshotValue());
    }
}

void WriteMessageBlock(CSysExStream& out, const CBaseControlState& state) {
    WriteNumberBlock(out, state);
    const CSysExControlData sysex = state.GetSysExData();
    for (int i = 0; i < kSysExSize; ++i) out.AddDataByte(sysex.GetByte(i));
}

void ReadRecordHead(bool continuous, CBaseControlState& state, const unsigned char* bytes,
                    eMIDIControlType type) {
    state.SetName(ReadControlName(bytes + kName, kHarmakControlNameSize));
    state.SetType(type, false);
    state.SetOffValue(bytes[kOff], false);
    state.SetOnValue(bytes[kOn], false);
    UnpackFlagsA(state, continuous, bytes[kFlagsA]);
    UnpackFlagsB(state, continuous, bytes[kFlagsB]);
}

void WriteRecordHead(CSysExStream& out, bool continuous, const CBaseControlState& state,
                     int typeCode) {
    WriteControlName(out, state.GetName(), kHarmakControlNameSize);
    const int type = state.GetType();
    out.AddDataByte(typeCode);
    out.AddDataByte(!continuous && type == eTypeMMC ? state.GetMMCControlType()
                                                    : state.GetOffValue());
    out.AddDataByte(!continuous && type == eTypeNoteOnOff ? 0 : state.GetOnValue());
    out.AddDataByte(PackFlagsA(state, continuous));
    out.AddDataByte(PackFlagsB(state, continuous));
}

// ---- channel and ports byte, zone record ------------------------------------------------

namespace {

// Zone record and the port byte shared with the locals record.
enum {
    kZonePorts = 0,  // bits 0-3 channel, bit 4 USB, bit 5 MIDI port 1, bit 6 MIDI port 2
    kZoneVelocity = 1,
    kZoneBottom = 2,
    kZoneTop = 3,
    kZoneTranspose = 4,   // stored plus 64
    kZoneControllers = 5  // bit 0 pitch bend, bit 1 mod wheel, bit 2 aftertouch; 6-9 zeros
};
const unsigned char kPortUSB = 0x10;
const unsigned char kPortMIDI1 = 0x20;
const unsigned char kPortMIDI2 = 0x40;

}  // namespace

unsigned char PackChannelPorts(int channel, bool usb, bool midi1, bool midi2) {
    return static_cast<unsigned char>((channel & 0x0F) | (usb ? kPortUSB : 0) |
                                      (midi1 ? kPortMIDI1 : 0) | (midi2 ? kPortMIDI2 : 0));
}

void UnpackChannelPorts(unsigned char byte, int& channel, bool& usb, bool& midi1, bool& midi2) {
    channel = byte & 0x0F;
    usb = (byte & kPortUSB) != 0;
    midi1 = (byte & kPortMIDI1) != 0;
    midi2 = (byte & kPortMIDI2) != 0;
}

bool CHarmakKeyboardZone::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    UnpackChannelPorts(b[kZonePorts], m_midiChannel, m_usbPort, m_midiPort1, m_midiPort2);
    m_velocityOffset = b[kZoneVelocity];
    // The unit's notes as stored: the refusing setters would keep a stale end of the range.
    AssignNotes(b[kZoneBottom], b[kZoneTop]);
    m_transpose = b[kZoneTranspose];
    UnpackControllers(b[kZoneControllers]);
    pos += kRecordSize;
    return true;
}

CSysExStream CHarmakKeyboardZone::WriteSysEx() const {
    CSysExStream out;
    out.AddDataByte(PackChannelPorts(m_midiChannel, m_usbPort, m_midiPort1, m_midiPort2));
    out.AddDataByte(m_velocityOffset);
    out.AddDataByte(GetBottomNote());
    out.AddDataByte(GetTopNote());
    out.AddDataByte(m_transpose);
    out.AddDataByte(PackControllers());
    out.AddZeros(kRecordSize - 6);
    return out;
}
