/*
 * Converts control states and keyboard zones to and from the bytes of device records, and lists
 * the record fields those bytes form. For a control, ReadRecordHead has to run before
 * ReadNumberBlock or ReadMessageBlock, because these ask the state for its type and off value,
 * which the head sets. The shared flag bits go through tables of mask, getter and setter, while
 * the zone has one layout table behind its reading, writing and field listing.
 */
#include "templates/products/SharedRecords.h"

#include "templates/model/ControlState.h"
#include "templates/sysex/ControlName.h"
#include "templates/sysex/RecordLayout.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// Derived from the record offsets, so reading, writing and field listing cover the same bytes.
enum { kSysExSize = kRecordMessageBlockEnd - kRecordSysEx };

// Flags A (byte 19) and B (byte 20) bits shared by both formats.
struct SFlagBit {
    unsigned char mask;
    // Getter and setter have to belong to the same property, as one table row serves both
    // directions.
    bool (CBaseControlState::*get)() const;
    void (CBaseControlState::*set)(bool);
    bool inverted;  // stored set when the flag is false
};

// Bits 0x04 and 0x08 are left out because they carry the action in the button format only; for a
// continuous control they are neither read nor written.
const SFlagBit kFlagsABits[] = {
    {0x01, &CBaseControlState::GetFlagA0, &CBaseControlState::SetFlagA0, false},
    {0x02, &CBaseControlState::GetFlagA1, &CBaseControlState::SetFlagA1, false},
    {0x10, &CBaseControlState::IsUSBPortEnabled, &CBaseControlState::EnableUSBPort, false},
    {0x20, &CBaseControlState::IsMIDIPort1Enabled, &CBaseControlState::EnableMIDIPort1, false},
    {0x40, &CBaseControlState::IsMIDIPort2Enabled, &CBaseControlState::EnableMIDIPort2, false},
};
const unsigned char kMomentaryBit = 0x04;  // flags A, button format
const unsigned char kToggleBit = 0x08;     // flags A, button format
// Ties the two bits used for packing to the mask that AddRecordHeadFields lists.
static_assert((kMomentaryBit | kToggleBit) == kFlagsAActionBits, "action bits of flags A");

const SFlagBit kFlagsBLowBits[] = {
    {0x01, &CBaseControlState::GetFlagB0, &CBaseControlState::SetFlagB0, false},
    {0x02, &CBaseControlState::GetFlagB1, &CBaseControlState::SetFlagB1, false},
    {0x04, &CBaseControlState::GetFlagB2, &CBaseControlState::SetFlagB2, true},
};
const unsigned char kPickupBit = 0x08;
const unsigned char kReversedBit = 0x10;
const unsigned char kStepBit = 0x20;  // button format
static_assert(kStepBit == kFlagsBActionBits, "action bit of flags B");
const unsigned char kFlagB6Bit = 0x40;
// The same value as kFlagB6Bit, but it belongs to the format byte.
const unsigned char kFormatFlagBit = 0x40;

// Comparing with inverted flips the bit where needed: a flags B byte of 0 sets flag B2 to true and
// the other flags of its table to false.
void UnpackBits(CBaseControlState& state, const SFlagBit* bits, size_t count, unsigned char flags) {
    for (size_t i = 0; i < count; ++i)
        (state.*bits[i].set)(((flags & bits[i].mask) != 0) != bits[i].inverted);
}

// Mirrors UnpackBits with the same comparison, so a change to one needs the same change in the
// other.
unsigned char PackBits(const CBaseControlState& state, const SFlagBit* bits, size_t count) {
    unsigned char flags = 0;
    for (size_t i = 0; i < count; ++i)
        if ((state.*bits[i].get)() != bits[i].inverted) flags |= bits[i].mask;
    return flags;
}

// For a continuous or an MMC control the action bits are written as zero, whatever action the
// state holds.
bool WritesAction(const CBaseControlState& state, bool continuous) {
    return !continuous && state.GetType() != eTypeMMC;
}

}  // namespace

// Flags 0x24 enable MIDI port 1, switch the other table flags off and, for a button, set the
// momentary action. With both action bits set, toggle wins because it is tested last. A continuous
// control keeps the action it had.
void UnpackFlagsA(CBaseControlState& state, bool continuous, unsigned char flags) {
    UnpackBits(state, kFlagsABits, std::size(kFlagsABits), flags);
    if (continuous) return;
    state.SetAction(eActionNormal);
    if (flags & kMomentaryBit) state.SetAction(eActionMomentary);
    if (flags & kToggleBit) state.SetAction(eActionToggle);
}

// A step action sets neither action bit here; PackFlagsB stores it.
unsigned char PackFlagsA(const CBaseControlState& state, bool continuous) {
    unsigned char flags = PackBits(state, kFlagsABits, std::size(kFlagsABits));
    if (WritesAction(state, continuous)) {
        if (state.GetAction() == eActionMomentary) flags |= kMomentaryBit;
        if (state.GetAction() == eActionToggle) flags |= kToggleBit;
    }
    return flags;
}

// Has to run after UnpackFlagsA, which resets a button's action to normal and would wipe out a
// step action set here. With the step bit clear, the action is left as flags A gave it.
void UnpackFlagsB(CBaseControlState& state, bool continuous, unsigned char flags) {
    UnpackBits(state, kFlagsBLowBits, std::size(kFlagsBLowBits), flags);
    state.SetPotCatchup((flags & kPickupBit) ? eCatchupPickup : static_cast<eCatchupType>(0));
    state.SetReversed((flags & kReversedBit) != 0);
    if (!continuous && (flags & kStepBit)) state.SetAction(eActionStep);
    state.SetFlagB6((flags & kFlagB6Bit) != 0);
}

unsigned char PackFlagsB(const CBaseControlState& state, bool continuous) {
    unsigned char flags = PackBits(state, kFlagsBLowBits, std::size(kFlagsBLowBits));
    // Only pickup is told apart from the other catch-up types, so any other type reads back as
    // value 0.
    if (state.GetPotCatchup() == eCatchupPickup) flags |= kPickupBit;
    if (state.IsReversed()) flags |= kReversedBit;
    if (WritesAction(state, continuous) && state.GetAction() == eActionStep) flags |= kStepBit;
    if (state.GetFlagB6()) flags |= kFlagB6Bit;
    return flags;
}

void UnpackFormatByte(CBaseControlState& state, unsigned char format) {
    state.SetDisplayFormat(static_cast<eDisplayFormat>(format & kDisplayFormatBits));
    state.SetFormatFlag((format & kFormatFlagBit) != 0);
}

// Display formats outside 1 to 3 are stored as 0. Format 2 with the format flag set gives 0x42.
unsigned char PackFormatByte(const CBaseControlState& state) {
    const int format = state.GetDisplayFormat();
    unsigned char byte = (format >= 1 && format <= 3) ? static_cast<unsigned char>(format) : 0;
    if (state.GetFormatFlag()) byte |= kFormatFlagBit;
    return byte;
}

void ReadNumberBlock(CBaseControlState& state, const unsigned char* record) {
    UnpackFormatByte(state, record[kRecordFormat]);
    state.SetMIDIControlMSBNum(record[kRecordMSB]);
    state.SetMIDIControlLSBNum(record[kRecordLSB]);
    const unsigned char channel = record[kRecordChannel];
    const unsigned char commandOrSnapshot = record[kRecordCommandOrSnapshot];
    // An MMC record uses the whole channel byte as the device number and the last byte as the
    // command. For other types the low four bits hold the channel counted from 0 and the high bits
    // are kept apart: 0x23 gives channel 4 and high bits 0x20.
    if (state.GetType() == eTypeMMC) {
        state.SetMIDIChannelOrMMCDeviceNum(channel);
        state.SetMMCControlType(static_cast<eMMCControl>(commandOrSnapshot));
        // An MMC record stores no snapshot; give it the value the range check settles on, so a
        // template read unchanged is not reported as clamped.
        state.SetSnapshotValue(state.GetOffValue());
    } else {
        state.SetChannelHighBits(channel & 0xF0);
        state.SetMIDIChannelOrMMCDeviceNum((channel & 0x0F) + 1);
        state.SetSnapshotValue(commandOrSnapshot);
    }
}

// Expects the channel counted from 1, as ReadNumberBlock sets it: channel 4 with high bits 0x20 is
// written as 0x23. A channel beyond 16 wraps within the low four bits, so 17 is stored like 1.
void WriteNumberBlock(unsigned char* record, const CBaseControlState& state) {
    record[kRecordFormat] = PackFormatByte(state);
    record[kRecordMSB] = ToDataByte(state.GetMIDIControlMSBNum());
    record[kRecordLSB] = ToDataByte(state.GetMIDIControlLSBNum());
    if (state.GetType() == eTypeMMC) {
        record[kRecordChannel] = ToDataByte(state.GetMIDIChannelOrMMCDeviceNum());
        record[kRecordCommandOrSnapshot] = ToDataByte(state.GetMMCControlType());
    } else {
        // Bit 7 is never set in a data byte, so only three high bits can be carried.
        record[kRecordChannel] = ToDataByte(((state.GetMIDIChannelOrMMCDeviceNum() - 1) & 0x0F) |
                                            (state.GetChannelHighBits() & 0x70));
        record[kRecordCommandOrSnapshot] = ToDataByte(state.GetSnapshotValue());
    }
}

void ReadMessageBlock(CBaseControlState& state, const unsigned char* record) {
    ReadNumberBlock(state, record);
    CSysExControlData sysex;
    // The data is copied whatever the control's type, so a control of another type keeps its SysEx
    // bytes through reading and writing.
    for (int i = 0; i < kSysExSize; ++i) sysex.SetByte(i, record[kRecordSysEx + i]);
    state.SetSysExData(sysex);
}

void WriteMessageBlock(unsigned char* record, const CBaseControlState& state) {
    WriteNumberBlock(record, state);
    const CSysExControlData sysex = state.GetSysExData();
    for (int i = 0; i < kSysExSize; ++i) record[kRecordSysEx + i] = ToDataByte(sysex.GetByte(i));
}

// The caller passes the type already decoded; the record's type byte is not looked at here. The
// flags are unpacked A before B because the step action in B has to override the one from A.
void ReadRecordHead(bool continuous, CBaseControlState& state, const unsigned char* record,
                    eMIDIControlType type) {
    state.SetName(ReadControlName(record + kRecordName, kHarmakControlNameSize));
    state.SetType(type, false);
    state.SetOffValue(record[kRecordOff], false);
    state.SetOnValue(record[kRecordOn], false);
    UnpackFlagsA(state, continuous, record[kRecordFlagsA]);
    UnpackFlagsB(state, continuous, record[kRecordFlagsB]);
}

// Takes the stored type code from the caller, while the choices below go by the state's own type;
// the two have to describe the same control.
void WriteRecordHead(unsigned char* record, bool continuous, const CBaseControlState& state,
                     int typeCode) {
    EncodeControlName(state.GetName(), record + kRecordName, kHarmakControlNameSize);
    const int type = state.GetType();
    record[kRecordType] = ToDataByte(typeCode);
    // An MMC button stores its command in place of the off value, so reading the record back
    // yields the command as off value.
    record[kRecordOff] = ToDataByte(!continuous && type == eTypeMMC ? state.GetMMCControlType()
                                                                    : state.GetOffValue());
    // A note button always stores 0 here; its on value does not survive a write and read.
    record[kRecordOn] = !continuous && type == eTypeNoteOnOff ? 0 : ToDataByte(state.GetOnValue());
    record[kRecordFlagsA] = PackFlagsA(state, continuous);
    record[kRecordFlagsB] = PackFlagsB(state, continuous);
}

// The action is spread over both flags bytes, so its bits are listed once in each.
void AddRecordHeadFields(std::vector<SImageField>& fields) {
    fields.push_back({kRecordName, kHarmakControlNameSize, kWholeByte});
    fields.push_back({kRecordType, 1, kWholeByte});
    fields.push_back({kRecordOff, 1, kWholeByte});
    fields.push_back({kRecordOn, 1, kWholeByte});
    fields.push_back({kRecordFlagsA, 1, kFlagsAActionBits, true});
    fields.push_back({kRecordFlagsB, 1, kFlagsBActionBits});
}

void AddNumberBlockFields(std::vector<SImageField>& fields) {
    fields.push_back({kRecordFormat, 1, kDisplayFormatBits});
    // The count runs from the MSB byte to the end of the block, so a byte added before that end is
    // listed too.
    AddByteFields(fields, kRecordMSB, kRecordNumberBlockEnd - kRecordMSB);
}

void AddMessageBlockFields(std::vector<SImageField>& fields) {
    AddNumberBlockFields(fields);
    // Each byte of the SysEx data is a value of its own: header, length, value position and
    // the message bytes.
    AddByteFields(fields, kRecordSysEx, kSysExSize);
}

// ---- channel and ports byte, zone record ---------------------------------------------------

unsigned char PackChannelPorts(int channel, bool usb, bool midi1, bool midi2) {
    // The mask keeps a channel that is too large from spilling into the port bits. The channel is
    // stored as given, without the minus 1 that WriteNumberBlock applies.
    return static_cast<unsigned char>((channel & kChannelBits) | (usb ? kPortUSBBit : 0) |
                                      (midi1 ? kPortMIDI1Bit : 0) | (midi2 ? kPortMIDI2Bit : 0));
}

void UnpackChannelPorts(unsigned char byte, int& channel, bool& usb, bool& midi1, bool& midi2) {
    channel = byte & kChannelBits;
    usb = (byte & kPortUSBBit) != 0;
    midi1 = (byte & kPortMIDI1Bit) != 0;
    midi2 = (byte & kPortMIDI2Bit) != 0;
}

namespace {

// Zone record; bytes 6-9 are zero on writing and skipped on reading.
enum {
    kZonePorts = 0,  // the channel and ports byte
    kZoneVelocity = 1,
    kZoneBottom = 2,
    kZoneTop = 3,
    kZoneTranspose = 4,   // stored plus 64
    kZoneControllers = 5  // bit 0 pitch bend, bit 1 mod wheel, bit 2 aftertouch
};

int GetBottomNote(const CKeyboardZone& zone) { return zone.GetBottomNote(); }
int GetTopNote(const CKeyboardZone& zone) { return zone.GetTopNote(); }
// The unit's notes as stored: the refusing setters would keep a stale end of the range.
void SetBottomNote(CKeyboardZone& zone, int note) { zone.AssignNotes(note, zone.GetTopNote()); }
// Each end is assigned together with the zone's current other end, so the pair can be upside down
// in between: a zone at 0 to 40 that receives 60 to 72, bottom first, passes through 60 and 40.
void SetTopNote(CKeyboardZone& zone, int note) { zone.AssignNotes(zone.GetBottomNote(), note); }

// The first four entries share one byte and must use the same masks as PackChannelPorts. A field
// added here takes part in reading, writing and listing at once.
const SLayoutField<CKeyboardZone> kZoneLayout[] = {
    ByteField<&CKeyboardZone::m_midiChannel>(kZonePorts, kChannelBits),
    FlagField<&CKeyboardZone::m_usbPort>(kZonePorts, kPortUSBBit),
    FlagField<&CKeyboardZone::m_midiPort1>(kZonePorts, kPortMIDI1Bit),
    FlagField<&CKeyboardZone::m_midiPort2>(kZonePorts, kPortMIDI2Bit),
    ByteField<&CKeyboardZone::m_velocityOffset>(kZoneVelocity),
    {kZoneBottom, 1, kWholeByte, &GetBottomNote, &SetBottomNote, nullptr, nullptr},
    {kZoneTop, 1, kWholeByte, &GetTopNote, &SetTopNote, nullptr, nullptr},
    ByteField<&CKeyboardZone::m_transpose>(kZoneTranspose),
    FlagField<&CKeyboardZone::m_pitchBend>(kZoneControllers, 0x01),
    FlagField<&CKeyboardZone::m_modWheel>(kZoneControllers, 0x02),
    FlagField<&CKeyboardZone::m_aftertouch>(kZoneControllers, 0x04),
};

}  // namespace

// The record size is passed besides the table because the table ends at byte 5 and says nothing of
// the bytes behind it.
bool CHarmakKeyboardZone::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    return ReadLayout(*this, kZoneLayout, kRecordSize, data, pos);
}

CSysExStream CHarmakKeyboardZone::WriteSysEx() const {
    return WriteLayout(*this, kZoneLayout, kRecordSize);
}

// No record size is handed over, so only bytes named in the table can be listed.
void CHarmakKeyboardZone::AddWholeFields(std::vector<SImageField>& fields, int at) {
    AddLayoutFields(fields, at, kZoneLayout);
}
