/*
 * Checks the byte record that WriteBriscaFennControl makes from a control state and that
 * ReadBriscaFennControl turns back into one. A test fills a state, has Record write it, looks at
 * single bytes where their place matters, and has ReadBack parse the record into a fresh state for
 * comparison. The continuous flag must be the same on both sides of a round trip, as pots and
 * buttons are checked for different fields. The last test hands the reader a record that is cut
 * short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "templates/products/brisca_fenn/BriscaFennControl.h"
#include "templates/model/ControlState.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Record(bool continuous, const CBaseControlState& state) {
    CSysExStream s = WriteBriscaFennControl(continuous, state);
    return Bytes(s.begin(), s.end());
}

// Parses into a newly built state, so a field the record does not carry shows its default. The
// checks are EXPECTs and do not stop the test: after a failed read the caller still gets the state
// and compares it.
CBaseControlState ReadBack(bool continuous, const Bytes& record) {
    CBaseControlState state;
    int pos = 0;
    EXPECT_TRUE(ReadBriscaFennControl(continuous, state, record, pos));
    EXPECT_EQ(pos, kBriscaFennControlRecordSize);
    return state;
}

// Gives the numbers different values (21, 22, 5, 120, 7, 64, 3), so two fields swapped in the
// record cannot pass. The same values go into each type, also where the type has no use for them.
CBaseControlState Sample(eMIDIControlType type) {
    CBaseControlState s;
    s.SetType(type, false);
    s.SetName("Cutoff Fine Tune");
    s.SetMIDIControlLSBNum(21);
    s.SetMIDIControlMSBNum(22);
    s.SetOffValue(5, false);
    s.SetOnValue(120, false);
    s.SetMIDIChannelOrMMCDeviceNum(7);
    s.SetMMCControlType(eMMCPause);
    s.SetSnapshotValue(64);
    s.SetMultiStep(3);
    s.SetAction(eActionToggle);
    s.SetPotCatchup(eCatchupPickup);
    s.SetDisplayFormat(eDisplayMinus64To63);
    return s;
}

}  // namespace

TEST(BriscaFennRecord, EveryTypeAndVariantRoundTrips) {
    struct Case {
        const char* name;
        eMIDIControlType type;
        eMIDIControlType readAs;
        unsigned char wire;
    };
    // SysEx and MMC share wire code 4, so the reader cannot tell them apart and makes both MMC.
    // That is why a case names the type expected back apart from the type written.
    const Case cases[] = {
        {"Disabled", eTypeDisabled, eTypeDisabled, 0},
        {"CC", eTypeCC, eTypeCC, 1},
        {"NRPN", eTypeNRPN, eTypeNRPN, 2},
        {"RPN", eTypeRPN, eTypeRPN, 3},
        {"SysEx reads as MMC", eTypeSysEx, eTypeMMC, 4},
        {"MMC", eTypeMMC, eTypeMMC, 4},
        {"Note On/Off", eTypeNoteOnOff, eTypeNoteOnOff, 5},
        {"Bank Select", eTypeBankSelect, eTypeBankSelect, 8},
        {"Program Change", eTypeProgramChange, eTypeProgramChange, 6},
        {"Pitch Bend", eTypePitchBend, eTypePitchBend, 7},
        {"Drum Note", eTypeDrumNote, eTypeDrumNote, 11},
        {"Aftertouch", eTypeAftertouch, eTypeAftertouch, 12},
    };
    for (const auto& c : cases) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (continuous ? " continuous" : " button"));
            const CBaseControlState in = Sample(c.type);
            const Bytes record = Record(continuous, in);
            // Fatal on purpose: the lines below index the record, which needs its full length.
            ASSERT_EQ(record.size(), size_t(kBriscaFennControlRecordSize));
            for (unsigned char byte : record) EXPECT_LT(byte, 0x80);
            EXPECT_EQ(record[0], c.wire);

            const CBaseControlState out = ReadBack(continuous, record);
            EXPECT_EQ(out.GetType(), c.readAs);
            EXPECT_EQ(out.GetName(), "Cutoff Fine Tune");
            EXPECT_EQ(out.GetOnValue(), 120);
            EXPECT_EQ(out.GetSnapshotValue(), 64);
            EXPECT_EQ(out.GetMultiStep(), 3);
            EXPECT_EQ(out.GetDisplayFormat(), eDisplayMinus64To63);
            EXPECT_EQ(out.GetMIDIControlLSBNum(), 21);
            // MMC keeps its device in the place of the MSB number and its command in the place of
            // the off value, so those two fields are compared in the other branch alone.
            if (c.readAs == eTypeMMC) {
                // A SysEx record read as MMC takes its MSB as the device, its off value as the
                // command.
                EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), c.type == eTypeMMC ? 7 : 22);
                EXPECT_EQ(out.GetMMCControlType(), c.type == eTypeMMC ? eMMCPause : 5);
            } else {
                EXPECT_EQ(out.GetMIDIControlMSBNum(), 22);
                EXPECT_EQ(out.GetOffValue(), 5);
                EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 7);
            }
            if (continuous) {
                EXPECT_EQ(out.GetPotCatchup(), eCatchupPickup);
            } else {
                EXPECT_EQ(out.GetAction(), eActionToggle);
            }
            // Written again, a record gives the same bytes; a SysEx record has become MMC.
            if (c.readAs == c.type) {
                EXPECT_EQ(Record(continuous, out), record);
            }
        }
    }
}

// Bytes 1 and 2 change their meaning with the type. Program Change puts its off value in byte 1,
// CC puts the MSB number first and the LSB number second, and NRPN turns that pair round: MSB 3
// and LSB 74 give 3, 74 for CC but 74, 3 for NRPN.
TEST(BriscaFennRecord, NumbersMoveWithTheType) {
    CBaseControlState pc;
    pc.SetType(eTypeProgramChange, false);
    pc.SetOffValue(5, false);
    pc.SetMIDIControlLSBNum(0);
    Bytes record = Record(false, pc);
    EXPECT_EQ(record[0], 6);
    EXPECT_EQ(record[1], 5);
    EXPECT_EQ(record[2], 0);
    CBaseControlState back = ReadBack(false, record);
    EXPECT_EQ(back.GetType(), eTypeProgramChange);
    EXPECT_EQ(back.GetOffValue(), 5);

    CBaseControlState cc;
    cc.SetType(eTypeCC, false);
    cc.SetMIDIControlMSBNum(3);
    cc.SetMIDIControlLSBNum(74);
    record = Record(true, cc);
    EXPECT_EQ(record[1], 3);
    EXPECT_EQ(record[2], 74);

    CBaseControlState nrpn;
    nrpn.SetType(eTypeNRPN, false);
    nrpn.SetMIDIControlMSBNum(3);
    nrpn.SetMIDIControlLSBNum(74);
    record = Record(true, nrpn);
    EXPECT_EQ(record[1], 74);
    EXPECT_EQ(record[2], 3);

    // Byte 3 has one bit for the display format. The 14-bit format sets it as well, so it comes
    // back as the -64 to 63 format.
    CBaseControlState wide;
    wide.SetDisplayFormat(eDisplay14Bit);
    record = Record(true, wide);
    EXPECT_EQ(record[3] & 0x01, 1);
    EXPECT_EQ(ReadBack(true, record).GetDisplayFormat(), eDisplayMinus64To63);
}

TEST(BriscaFennRecord, PortCodes) {
    struct Case {
        const char* name;
        bool usb;
        bool midi1;
        unsigned char kept;
        unsigned char code;
        bool usbBack;
        bool midi1Back;
    };
    // Code 0 is USB alone and 1 is MIDI port 1 alone. With both ports on, the kept device byte is
    // written if it already stands for both, as 3 and 9 do, while a kept 0 becomes 2. With neither
    // port on, the code is 0, which reads back as USB alone.
    const Case cases[] = {
        {"both, kept 3", true, true, 3, 3, true, true},
        {"both, kept 0", true, true, 0, 2, true, true},
        {"both, kept 9", true, true, 9, 9, true, true},
        {"USB alone", true, false, 2, 0, true, false},
        {"MIDI port 1 alone", false, true, 0, 1, false, true},
        {"neither", false, false, 3, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseControlState s;
        s.EnableUSBPort(c.usb);
        s.EnableMIDIPort1(c.midi1);
        s.SetDeviceByte(0, c.kept);
        const Bytes record = Record(true, s);
        EXPECT_EQ(record[8], c.code);
        // A fresh state has both ports on, so an unknown code leaves them on.
        CBaseControlState back = ReadBack(true, record);
        EXPECT_EQ(back.IsUSBPortEnabled(), c.usbBack || c.code > 3);
        EXPECT_EQ(back.IsMIDIPort1Enabled(), c.midi1Back || c.code > 3);
        EXPECT_EQ(back.GetDeviceByte(0), c.code);
    }
}

TEST(BriscaFennRecord, LargeStepsStayDataBytes) {
    // The step fills bits 1-6 beside the format bit; bit 7 would make the byte a status byte
    // and the stream would drop it, format bit and all.
    struct Case {
        int step;
        unsigned char stored;
    };
    // The stored byte is ((step - 1) & 0x3F) << 1 plus the format bit. Step 100 gives 99 & 0x3F =
    // 35, then 70 + 1 = 0x47, and reads back as 36. Step 64 is the largest that survives; 65 wraps
    // to 1.
    const Case cases[] = {{1, 0x01}, {64, 0x7F}, {65, 0x01}, {100, 0x47}, {200, 0x0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CBaseControlState s;
        s.SetDisplayFormat(eDisplayMinus64To63);
        s.SetMultiStep(static_cast<unsigned char>(c.step));
        const Bytes record = Record(false, s);
        EXPECT_EQ(record[3], c.stored);
        CBaseControlState back = ReadBack(false, record);
        EXPECT_EQ(back.GetDisplayFormat(), eDisplayMinus64To63);
        EXPECT_EQ(back.GetMultiStep(), ((c.step - 1) & 0x3F) + 1);
    }
}

// One byte too few must make the read fail before it moves the position or sets the type, so a
// caller can still use both after a refusal.
TEST(BriscaFennRecord, ShortBufferIsRefused) {
    CBaseControlState s;
    Bytes record = Record(true, Sample(eTypeCC));
    record.pop_back();
    int pos = 0;
    EXPECT_FALSE(ReadBriscaFennControl(true, s, record, pos));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(s.GetType(), eTypeDisabled);
}
