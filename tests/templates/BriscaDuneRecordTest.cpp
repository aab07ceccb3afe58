/*
 * Checks the fixed-size byte record that WriteBriscaDuneControl makes from a CBaseControlState and
 * ReadBriscaDuneControl turns back into one. Most tests set up a state, pass it through Record,
 * look at single bytes by position, then go through ReadBack and compare the getters. What a
 * record carries depends on the control type, so MMC and note controls have tests of their own.
 * Other tests cover fields that are cut, padded, masked or left alone when a value has no stored
 * form.
 */
#include <gtest/gtest.h>

#include <vector>

#include "templates/products/brisca_dune/BriscaDuneControl.h"
#include "templates/model/ControlState.h"
#include "templates/model/SysExControlData.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Record(const CBaseControlState& state) {
    CSysExStream s = WriteBriscaDuneControl(state);
    return Bytes(s.begin(), s.end());
}

// Reads from position 0 into a fresh state, so a field the record does not carry shows its
// default. The position must advance by exactly one record, or a reader of consecutive controls
// would start the next one in the wrong place. The checks are EXPECTs, so the state is returned
// even after a failure.
CBaseControlState ReadBack(const Bytes& record) {
    CBaseControlState state;
    int pos = 0;
    EXPECT_TRUE(ReadBriscaDuneControl(state, record, pos));
    EXPECT_EQ(pos, kBriscaDuneControlRecordSize);
    return state;
}

CSysExControlData Message(const Bytes& bytes, int valuePosition) {
    CSysExControlData data;
    // The length byte counts one more than the message: four message bytes are stored as 5.
    data.SetByte(CSysExControlData::kLength, static_cast<unsigned char>(bytes.size() + 1));
    data.SetByte(CSysExControlData::kValuePosition, static_cast<unsigned char>(valuePosition));
    for (size_t i = 0; i < bytes.size(); ++i)
        data.SetByte(CSysExControlData::kMessage + static_cast<int>(i), bytes[i]);
    return data;
}

}  // namespace

TEST(BriscaDuneRecord, EveryTypeRoundTrips) {
    struct Case {
        const char* name;
        eMIDIControlType type;
        eButtonAction action;
    };
    const Case cases[] = {
        {"Disabled", eTypeDisabled, eActionNormal},
        {"CC", eTypeCC, eActionMomentary},
        {"NRPN", eTypeNRPN, eActionToggle},
        {"RPN", eTypeRPN, eActionStep},
        {"SysEx", eTypeSysEx, eActionNormal},
        {"MMC", eTypeMMC, eActionNormal},
        {"Note On/Off", eTypeNoteOnOff, eActionToggle},
        {"Bank Select", eTypeBankSelect, eActionNormal},
        {"Program Change", eTypeProgramChange, eActionMomentary},
        {"Pitch Bend", eTypePitchBend, eActionNormal},
        {"Drum Note", eTypeDrumNote, eActionToggle},
        {"Aftertouch", eTypeAftertouch, eActionNormal},
    };
    for (const auto& c : cases) {
        // Names the failing control type in the output, since all cases share the same assertions.
        SCOPED_TRACE(c.name);
        CBaseControlState in;
        in.SetType(c.type, false);
        in.SetName("Reso");
        in.SetMIDIControlLSBNum(60);
        in.SetMIDIControlMSBNum(9);
        // 1000 and 16000 both exceed 127, so they need more than one 7-bit data byte each.
        in.SetOffValue(1000, false);
        in.SetOnValue(16000, false);
        in.SetSnapshotValue(8000);
        in.SetMIDIChannelOrMMCDeviceNum(12);
        in.SetMIDIChanGroup(eGroupAsBelow);
        in.SetMIDIPortGroup(eGroupKeyboard);
        in.EnableMIDIPort2(true);
        in.EnableUSBPort2(true);
        in.SetMMCControlType(eMMCRecord);
        in.SetAction(c.action);
        in.SetMultiStep(7);
        in.SetPotCatchup(static_cast<eCatchupType>(3));
        in.SetFlagA1(true);
        in.SetFlagB1(true);
        in.SetFormatFlag(false);
        in.SetDisplayFormat(eDisplay14Bit);
        in.SetDeviceByte(1, 0x11);
        in.SetDeviceByte(2, 0x22);
        in.SetDeviceByte(3, 0x33);
        // Value position 3 marks the third byte, which is why 7F prints as DV in the text compared
        // below.
        in.SetSysExData(Message({0x43, 0x10, 0x7F, 0x01}, 3));
        const Bytes record = Record(in);
        ASSERT_EQ(record.size(), size_t(kBriscaDuneControlRecordSize));
        // Inside a SysEx message a byte with bit 7 set is a status byte, so each record byte has
        // to stay below 0x80.
        for (unsigned char byte : record) EXPECT_LT(byte, 0x80);

        const CBaseControlState out = ReadBack(record);
        EXPECT_EQ(out.GetType(), c.type);
        EXPECT_EQ(out.GetName(), "Reso");
        EXPECT_EQ(out.GetMIDIControlMSBNum(), 9);
        EXPECT_EQ(out.GetSnapshotValue(), 8000);
        EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 12);
        EXPECT_EQ(out.GetMIDIPortGroup(), eGroupKeyboard);
        EXPECT_TRUE(out.IsMIDIPort2Enabled());
        EXPECT_TRUE(out.IsUSBPort2Enabled());
        // An MMC control loses its action: it reads back as normal whatever was set.
        EXPECT_EQ(out.GetAction(), c.type == eTypeMMC ? eActionNormal : c.action);
        EXPECT_EQ(out.GetMultiStep(), 7);
        EXPECT_EQ(out.GetPotCatchup(), 3);
        EXPECT_TRUE(out.GetFlagA1());
        EXPECT_TRUE(out.GetFlagB1());
        EXPECT_EQ(out.GetDisplayFormat(), eDisplay14Bit);
        EXPECT_EQ(out.GetDeviceByte(3), 0x33);
        EXPECT_EQ(out.GetSysExData().FormatText(), "43 10 DV 01 ");
        if (c.type == eTypeMMC) {
            EXPECT_EQ(out.GetMMCControlType(), eMMCRecord);
            EXPECT_EQ(out.GetOffValue(), 0);  // not carried for MMC
        } else if (c.type == eTypeNoteOnOff) {
            EXPECT_EQ(out.GetMIDIControlLSBNum(), 60);
        } else {
            EXPECT_EQ(out.GetOffValue(), 1000);
            EXPECT_EQ(out.GetOnValue(), 16000);
            EXPECT_EQ(out.GetMIDIChanGroup(), eGroupAsBelow);
            EXPECT_EQ(out.GetMIDIControlLSBNum(), 60);
        }
        // Writing the read state again must give identical bytes. MMC and note controls are left
        // out because their records do not carry all the values set above; the note test makes the
        // same comparison with velocities that fit.
        if (c.type != eTypeMMC && c.type != eTypeNoteOnOff) {
            EXPECT_EQ(Record(out), record);
        }
    }
}

TEST(BriscaDuneRecord, NoteOnOffKeepsNoteAndBothVelocities) {
    CBaseControlState note;
    note.SetType(eTypeNoteOnOff, false);
    note.SetMIDIControlLSBNum(60);
    note.SetOnValue(100, false);
    note.SetOffValue(10, false);
    const Bytes record = Record(note);
    // For a note, byte 10 holds the note number, byte 17 the on velocity, and bytes 11 and 12 the
    // off velocity, here 0 and 10.
    EXPECT_EQ(record[10], 60);
    EXPECT_EQ(record[17], 100);
    EXPECT_EQ(record[11], 0);
    EXPECT_EQ(record[12], 10);
    const CBaseControlState back = ReadBack(record);
    EXPECT_EQ(back.GetMIDIControlLSBNum(), 60);
    EXPECT_EQ(back.GetOnValue(), 100);
    EXPECT_EQ(back.GetOffValue(), 10);
    EXPECT_FALSE(back.IsReversed());
    EXPECT_EQ(Record(back), record);

    // A reversed pair keeps its stored flag through the rearrangement.
    note.SetOffValue(110, false);
    // Off velocity 110 now lies above on velocity 100, which makes the pair reversed.
    ASSERT_TRUE(note.IsReversed());
    EXPECT_TRUE(ReadBack(Record(note)).IsReversed());
}

TEST(BriscaDuneRecord, MMCStoresCommandAndDevice) {
    CBaseControlState mmc;
    mmc.SetType(eTypeMMC, false);
    mmc.SetMMCControlType(eMMCRewind);
    mmc.SetMIDIChannelOrMMCDeviceNum(127);
    mmc.SetAction(eActionToggle);
    const Bytes record = Record(mmc);
    EXPECT_EQ(record[10], eMMCRewind);
    // The device number is stored as it is, up to 127, unlike a channel, which is stored as one
    // less with group bits added.
    EXPECT_EQ(record[19], 127);
    // Bits 2 to 4 stay clear although the action was set to toggle.
    EXPECT_EQ(record[13] & 0x1C, 0);
    CBaseControlState back;
    // The off value is preset to show that reading an MMC record leaves it untouched. ReadBack
    // cannot show this, as it starts from a fresh state.
    back.SetOffValue(33, false);
    int pos = 0;
    ASSERT_TRUE(ReadBriscaDuneControl(back, record, pos));
    EXPECT_EQ(back.GetOffValue(), 33);
    EXPECT_EQ(back.GetMMCControlType(), eMMCRewind);
    EXPECT_EQ(back.GetMIDIChannelOrMMCDeviceNum(), 127);
}

TEST(BriscaDuneRecord, FieldEdges) {
    CBaseControlState s;
    s.SetType(eTypeNoteOnOffAlt, false);
    Bytes record = Record(s);
    // The alternate note type is stored as 7 and reads back as eTypeNoteOnOff, so the distinction
    // does not survive a round trip.
    EXPECT_EQ(record[8], 7);
    EXPECT_EQ(ReadBack(record).GetType(), eTypeNoteOnOff);

    s.SetType(eTypeCC, false);
    s.SetName("Resonance 2");
    record = Record(s);
    // The name field is eight bytes: longer names are cut, shorter ones are padded with spaces,
    // and the padding is dropped again on reading.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8),
              Bytes({'R', 'e', 's', 'o', 'n', 'a', 'n', 'c'}));
    s.SetName("Amp");
    record = Record(s);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8),
              Bytes({'A', 'm', 'p', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(ReadBack(record).GetName(), "Amp");

    // Formats the unit does not know are written as 0 and, read, leave the format as it was.
    s.SetDisplayFormat(static_cast<eDisplayFormat>(5));
    record = Record(s);
    EXPECT_EQ(record[15], 0);
    record[15] = 5;
    CBaseControlState back;
    // A format set beforehand makes it visible that the unknown value 5 is ignored and not
    // replaced by a default.
    back.SetDisplayFormat(eDisplayOnStrokeOff);
    int pos = 0;
    ASSERT_TRUE(ReadBriscaDuneControl(back, record, pos));
    EXPECT_EQ(back.GetDisplayFormat(), eDisplayOnStrokeOff);
    // 17 is kept while 5 is not, so the known formats cannot be tested with a simple upper limit.
    s.SetDisplayFormat(static_cast<eDisplayFormat>(17));
    EXPECT_EQ(Record(s)[15], 17);
}

TEST(BriscaDuneRecord, CatchupStaysInADataByte) {
    struct Case {
        int catchup;
        int stored;
    };
    // Only the low bits are carried; bit 7 would make the flags byte a status byte, which the
    // stream would store as 0 and so lose every flag.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 1}, {9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catchup);
        CBaseControlState s;
        s.SetFlagB1(true);
        s.SetPotCatchup(static_cast<eCatchupType>(c.catchup));
        const Bytes record = Record(s);
        EXPECT_LT(record[14], 0x80);
        EXPECT_EQ(record[14] >> 5, c.stored);
        // The neighbouring flag must survive even for catchup types that do not fit.
        EXPECT_EQ(record[14] & 0x02, 0x02);
        EXPECT_EQ(ReadBack(record).GetPotCatchup(), c.stored);
    }
}

TEST(BriscaDuneRecord, ChannelGroups) {
    struct Case {
        const char* name;
        eMIDIGroup group;
        int channel;
        unsigned char stored;
    };
    // The own group stores 0x40 plus the channel less one: 16 gives 0x40 + 15 = 0x4F. The common
    // and keyboard groups store only their mark, so channel 5 is lost and reads back as 1.
    const Case cases[] = {
        {"own 16", eGroupAsBelow, 16, 0x4F},
        {"own 1", eGroupAsBelow, 1, 0x40},
        {"common", eGroupCommon, 5, 0x00},
        {"keyboard", eGroupKeyboard, 5, 0x20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseControlState s;
        s.SetType(eTypeCC, false);
        s.SetMIDIChanGroup(c.group);
        s.SetMIDIChannelOrMMCDeviceNum(c.channel);
        const Bytes record = Record(s);
        EXPECT_EQ(record[19], c.stored);
        const CBaseControlState back = ReadBack(record);
        EXPECT_EQ(back.GetMIDIChanGroup(), c.group);
        EXPECT_EQ(back.GetMIDIChannelOrMMCDeviceNum(), c.group == eGroupAsBelow ? c.channel : 1);
    }
    // A channel written without the own-group mark reads as the own group too.
    CBaseControlState s;
    s.SetType(eTypeCC, false);
    Bytes record = Record(s);
    // 0x0F is channel 16 without 0x40. This works only for a nonzero value, since 0x00 already
    // means the common group.
    record[19] = 0x0F;
    const CBaseControlState back = ReadBack(record);
    EXPECT_EQ(back.GetMIDIChanGroup(), eGroupAsBelow);
    EXPECT_EQ(back.GetMIDIChannelOrMMCDeviceNum(), 16);
}

TEST(BriscaDuneRecord, SysExLengthIsBoundedByTheRecord) {
    // Twelve message bytes travel in the record: a longer message is cut to them, and a length
    // byte that claims more than twelve reads as twelve.
    CBaseControlState s;
    s.SetType(eTypeSysEx, false);
    s.SetSysExData(Message(Bytes(18, 0x01), 0));
    Bytes record = Record(s);
    EXPECT_EQ(record[27], 12);
    EXPECT_EQ(record[26], 0);
    // The claimed 100 is limited to 12 on reading, and the state then holds 12 + 1 = 13 in its own
    // length byte.
    record[27] = 100;
    CBaseControlState back = ReadBack(record);
    EXPECT_EQ(back.GetSysExData().GetByte(CSysExControlData::kLength), 13);

    // An empty message with a zero length byte (not a value the editor makes) stays empty.
    CSysExControlData zero;
    // The record's length is one less than this byte, so zero needs care: a plain subtraction
    // would give -1.
    zero.SetByte(CSysExControlData::kLength, 0);
    s.SetSysExData(zero);
    EXPECT_EQ(Record(s)[27], 0);
}
