/*
 * Pins how one control is stored in a 52-byte record: 16 bytes of name, then type, values, flag
 * bits, channel and SysEx data at fixed offsets. ReadHarmakControl and WriteHarmakControl convert
 * between the record and a CBaseControlState, and their first argument tells a continuous control
 * from a button, which changes how some bytes are used. The tests build records with a few bytes
 * set, or states with a few properties set, and check the other side, often followed by a round
 * trip. The caller must pass the same kind both ways, since the record is read according to it.
 */
#include <gtest/gtest.h>

#include "TestApp.h"
#include "templates/model/ControlState.h"
#include "templates/products/harmak/HarmakControl.h"

namespace {

// A 52-byte record: a blank name, then the given bytes from offset 16.
std::vector<unsigned char> Record(std::initializer_list<std::pair<int, int>> bytes) {
    std::vector<unsigned char> r(kHarmakControlRecordSize, 0);
    for (int i = 0; i < kHarmakControlNameSize; ++i) r[i] = ' ';
    // The offset indexes the vector directly, so it must stay below 52.
    for (const auto& b : bytes) r[b.first] = static_cast<unsigned char>(b.second);
    return r;
}

CBaseControlState ReadRecord(bool continuous, const std::vector<unsigned char>& record) {
    CBaseControlState state;
    int pos = 0;
    // EXPECT and not ASSERT, because a Google Test ASSERT can only be used in a function that
    // returns void.
    EXPECT_TRUE(ReadHarmakControl(continuous, state, record, pos));
    EXPECT_EQ(pos, kHarmakControlRecordSize);
    return state;
}

std::vector<unsigned char> Written(bool continuous, const CBaseControlState& state) {
    CSysExStream out = WriteHarmakControl(continuous, state);
    EXPECT_EQ(out.size(), static_cast<size_t>(kHarmakControlRecordSize));
    return out;
}

}  // namespace

TEST(HarmakControl, DefaultStateRecord) {
    CBaseControlState state;
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        // Blank name, type 0, off 0, on 7F, flags A 30 (USB, MIDI 1), flags B 00, format 40,
        // MSB 0, LSB 0, channel 1, snapshot 0, SysEx 00 01 and zeros; a button's step byte is 0.
        std::vector<unsigned char> expected =
            Record({{18, 0x7F}, {19, 0x30}, {20, 0x00}, {21, 0x40}, {27, 0x01}});
        EXPECT_EQ(Written(continuous, state), expected);
        std::vector<unsigned char> rewritten =
            Written(continuous, ReadRecord(continuous, expected));
        EXPECT_EQ(rewritten, expected);
    }
}

TEST(HarmakControl, ButtonActionBits) {
    struct Case {
        const char* name;
        int flagsA;
        int flagsB;
        bool continuous;
        eButtonAction action;
    };
    // Bits 0x04 and 0x08 of byte 19 mean momentary and toggle, and bit 0x20 of byte 20 means step.
    // Records with several bits set fix the order of precedence: step, then toggle, then
    // momentary.
    const Case kCases[] = {
        {"none", 0x00, 0x00, false, eActionNormal},
        {"momentary", 0x04, 0x00, false, eActionMomentary},
        {"toggle", 0x08, 0x00, false, eActionToggle},
        {"toggle wins over momentary", 0x0C, 0x00, false, eActionToggle},
        {"step wins over flags A", 0x0C, 0x20, false, eActionStep},
        {"continuous ignores the bits", 0x0C, 0x20, true, eActionNormal},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CBaseControlState state =
            ReadRecord(c.continuous, Record({{19, c.flagsA}, {20, c.flagsB}}));
        EXPECT_EQ(state.GetAction(), c.action);
    }
    CBaseControlState step;
    step.SetType(eTypeCC, false);
    step.SetAction(eActionStep);
    step.SetMultiStep(5);
    auto record = Written(false, step);
    EXPECT_EQ(record[20] & 0x20, 0x20);
    // The step count is stored less one, so 5 becomes 4 and reading adds the one back.
    EXPECT_EQ(record[47], 4);
    EXPECT_EQ(Written(true, step)[20] & 0x20, 0);
    EXPECT_EQ(Written(true, step)[47], 0);
    EXPECT_EQ(ReadRecord(false, record).GetMultiStep(), 5);
}

TEST(HarmakControl, FlagBits) {
    // 0x73 leaves the action bits 0x04 and 0x08 clear, and 0x5F leaves the step bit 0x20 clear.
    // The other bits up to 0x40 are set, so both bytes can be expected back unchanged.
    CBaseControlState state = ReadRecord(true, Record({{19, 0x73}, {20, 0x5F}}));
    EXPECT_TRUE(state.GetFlagA0());
    EXPECT_TRUE(state.GetFlagA1());
    EXPECT_TRUE(state.IsUSBPortEnabled());
    EXPECT_TRUE(state.IsMIDIPort1Enabled());
    EXPECT_TRUE(state.IsMIDIPort2Enabled());
    EXPECT_TRUE(state.GetFlagB0());
    EXPECT_TRUE(state.GetFlagB1());
    EXPECT_FALSE(state.GetFlagB2());  // stored inverted
    EXPECT_EQ(state.GetPotCatchup(), eCatchupPickup);
    EXPECT_TRUE(state.IsReversed());
    EXPECT_TRUE(state.GetFlagB6());
    auto record = Written(true, state);
    EXPECT_EQ(record[19], 0x73);
    EXPECT_EQ(record[20], 0x5F);

    // The stored reversed bit wins over the values.
    CBaseControlState notReversed = ReadRecord(true, Record({{17, 100}, {18, 20}, {20, 0x00}}));
    EXPECT_FALSE(notReversed.IsReversed());

    // Catch-up 2 is written with bit 3 clear and reads back as 0.
    CBaseControlState catchup;
    catchup.SetPotCatchup(static_cast<eCatchupType>(2));
    auto c = Written(true, catchup);
    EXPECT_EQ(c[20] & 0x08, 0);
    EXPECT_EQ(ReadRecord(true, c).GetPotCatchup(), 0);
}

TEST(HarmakControl, ChannelByteCarriesTheHighBits) {
    CBaseControlState state;
    state.SetType(eTypeCC, false);
    state.SetMIDIChannelOrMMCDeviceNum(16);
    state.SetChannelHighBits(0x20);
    auto record = Written(true, state);
    // The low four bits hold the channel less one: 16 gives 0x0F, and the high bits 0x20 are added
    // on top.
    EXPECT_EQ(record[24], 0x2F);
    CBaseControlState back = ReadRecord(true, record);
    EXPECT_EQ(back.GetMIDIChannelOrMMCDeviceNum(), 16);
    EXPECT_EQ(back.GetChannelHighBits(), 0x20);
}

TEST(HarmakControl, MMCButtonStoresItsCommandTwice) {
    CBaseControlState state;
    state.SetType(eTypeMMC, false);
    state.SetMIDIChannelOrMMCDeviceNum(127);
    state.SetMMCControlType(eMMCPause);
    state.SetAction(eActionToggle);
    auto record = Written(false, state);
    EXPECT_EQ(record[16], eTypeMMC);
    EXPECT_EQ(record[17], 9);
    EXPECT_EQ(record[25], 9);
    // An MMC device number is stored as it is, without subtracting one as for a channel, so 127
    // stays 0x7F.
    EXPECT_EQ(record[24], 0x7F);
    EXPECT_EQ(record[19] & 0x0C, 0);  // an MMC button stores no action
    EXPECT_EQ(record[21] & 0x03, eDisplayMMC);
    CBaseControlState back = ReadRecord(false, record);
    // Byte 17 is where the off value is read from, so an MMC button comes back with its command
    // number as its off value.
    EXPECT_EQ(back.GetOffValue(), 9);
    EXPECT_EQ(back.GetMMCControlType(), eMMCPause);
    EXPECT_EQ(back.GetMIDIChannelOrMMCDeviceNum(), 127);
    // Nothing stores an MMC snapshot; reading leaves one the range check accepts.
    EXPECT_FALSE(back.ClampSnapshotValue());
}

TEST(HarmakControl, MMCStoresNoActionAndAContinuousOneKeepsItsOffValue) {
    for (eButtonAction action : {eActionMomentary, eActionToggle, eActionStep}) {
        SCOPED_TRACE(action);
        CBaseControlState state;
        state.SetType(eTypeMMC, false);
        state.SetAction(action);
        auto record = Written(false, state);
        EXPECT_EQ(record[19] & 0x0C, 0);
        EXPECT_EQ(record[20] & 0x20, 0);
        EXPECT_EQ(ReadRecord(false, record).GetAction(), eActionNormal);
    }
    // Only an MMC button puts its command into byte 17.
    CBaseControlState pot;
    pot.SetType(eTypeMMC, false);
    pot.SetMMCControlType(eMMCPause);
    pot.SetOffValue(5, false);
    // For a continuous control the off value and the command stay apart: 5 in byte 17, the command
    // in byte 25 alone.
    auto record = Written(true, pot);
    EXPECT_EQ(record[17], 5);
    EXPECT_EQ(record[25], eMMCPause);
    CBaseControlState back = ReadRecord(true, record);
    EXPECT_EQ(back.GetOffValue(), 5);
    EXPECT_EQ(back.GetMMCControlType(), eMMCPause);
    EXPECT_FALSE(back.ClampSnapshotValue());
}

TEST(HarmakControl, NoteButtonWritesNoHighValue) {
    CBaseControlState state;
    state.SetType(eTypeNoteOnOff, false);
    state.SetOffValue(100, false);
    state.SetOnValue(90, false);
    // The on value of 90 is dropped for a button only, so a note button does not get it back from
    // its record.
    EXPECT_EQ(Written(false, state)[18], 0);
    EXPECT_EQ(Written(true, state)[18], 90);
}

TEST(HarmakControl, StoredSevenReadsAsNoteOnOff) {
    CBaseControlState state = ReadRecord(false, Record({{16, 7}}));
    EXPECT_EQ(state.GetType(), eTypeNoteOnOff);
}

TEST(HarmakControl, DisplayFormats) {
    struct Case {
        int format;
        int stored;
    };
    // Format 9 lies outside the stored range and falls back to 0. Merely masking the low two bits
    // would give 1.
    const Case kCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.format);
        CBaseControlState state;
        state.SetType(eTypeCC, false);
        state.SetDisplayFormat(static_cast<eDisplayFormat>(c.format));
        // The default state sets 0x40 in this byte; with the flag off, the byte equals the format
        // number alone.
        state.SetFormatFlag(false);
        EXPECT_EQ(Written(true, state)[21], c.stored);
    }
}

TEST(HarmakControl, NamesAreCutAndPadded) {
    CBaseControlState state;
    state.SetName("Twenty characters!!!");
    auto record = Written(true, state);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 16), "Twenty character");
    EXPECT_EQ(record[16], 0);  // the type byte is not shifted
    state.SetName("Cut");
    record = Written(true, state);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 16), "Cut             ");
    // Padding is removed on reading, so the name comes back as it was set.
    EXPECT_EQ(ReadRecord(true, record).GetName(), "Cut");
}

TEST(HarmakControl, SysExDataBytesAndShortInput) {
    CBaseControlState state;
    state.SetType(eTypeSysEx, false);
    CSysExControlData data;
    wxString message;
    ASSERT_TRUE(data.ParseText("01 02 DV 7F", message));
    state.SetSysExData(data);
    auto record = Written(true, state);
    // DV is the third of four items and is stored as 0x7F, just like the literal 7F after it. The
    // data bytes alone cannot tell the two apart, so the round trip below depends on the bytes
    // ahead of them.
    const std::vector<unsigned char> expected = {0x00, 0x05, 0x03, 0x01, 0x02, 0x7F, 0x7F};
    EXPECT_EQ(std::vector<unsigned char>(record.begin() + 26, record.begin() + 33), expected);
    EXPECT_TRUE(ReadRecord(true, record).GetSysExData() == data);

    // Fewer than 52 bytes left: refused, nothing read.
    std::vector<unsigned char> bytes(60, 0x11);
    CBaseControlState untouched;
    // 60 - 9 leaves 51 bytes, one too few; position 8 leaves exactly 52 and is accepted.
    int pos = 9;
    EXPECT_FALSE(ReadHarmakControl(true, untouched, bytes, pos));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(untouched.GetName(), "");
    pos = 8;
    EXPECT_TRUE(ReadHarmakControl(true, untouched, bytes, pos));
}
