/*
 * Checks which byte, and where needed which bit, of a template image each setting lands in, and
 * that reading the bytes gives the setting back. The first test goes through a whole template: it
 * fills one continuous control, one button and the locals, writes the image, compares fixed
 * offsets, then reads the image into a second template. The other two tests skip the template and
 * pass single control states through the record writer and reader, once as continuous and once as
 * button, since that flag and not the state chooses the record form.
 */
#include <gtest/gtest.h>

#include "ByteLayout.h"
#include "templates/products/brisca_fenn/BriscaFennControl.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"

using namespace byte_layout;

namespace {

// Where the records sit in the image.
const size_t kLocalsAt = 6;
// The locals take 24 bytes from offset 6, so record 0 starts at 30, and each record is 10 value
// bytes plus a 16-byte name. Record 1 is therefore at 56 and record 20 at 550. For these two
// controls the record number equals the id, which does not hold for ids 36 and 38.
const size_t kId1At = 30 + 26 * 1;    // record 1
const size_t kId20At = 30 + 26 * 20;  // record 20

Bytes Record(bool continuous, const CBaseControlState& state) {
    return Of(WriteBriscaFennControl(continuous, state));
}

// Reads into a fresh state, so nothing but the record's own bytes can reach the second writing. A
// failed read is recorded as a failure but does not stop the function, which still writes whatever
// state it has.
Bytes Rewritten(bool continuous, const Bytes& record) {
    CBaseControlState back;
    int pos = 0;
    EXPECT_TRUE(ReadBriscaFennControl(continuous, back, record, pos));
    return Record(continuous, back);
}

}  // namespace

TEST(BriscaFennLayout, EveryFieldAtItsOffset) {
    CBriscaFennTemplate t;

    // Id 1 is a continuous control and id 20 below is a button, so the two together cover both
    // record forms.
    CBaseControlState& pot = *t.GetControlState(1);
    pot.SetName("Cutoff Freq");
    pot.SetType(eTypeNRPN, false);
    pot.SetMIDIControlLSBNum(0x4A);
    pot.SetMIDIControlMSBNum(0x23);
    pot.SetDisplayFormat(eDisplayMinus64To63);
    pot.SetMultiStep(5);
    pot.SetPotCatchup(eCatchupPickup);
    pot.SetOffValue(0x11, false);
    pot.SetOnValue(0x6E, false);
    pot.SetMIDIChannelOrMMCDeviceNum(11);
    pot.EnableUSBPort(true);
    pot.EnableMIDIPort1(true);
    // With the USB port and MIDI port 1 both on, this kept code is still what byte 8 must show.
    // The button below sets no device byte, so its code has to come from its port flags.
    pot.SetDeviceByte(0, 3);  // the port code kept from the unit
    pot.SetSnapshotValue(0x55);
    // Not in the record.
    pot.SetFlagA0(true);
    // These settings get values too, so that one leaking into the record would disturb an expected
    // byte, and one wrongly restored would show up after reading.
    pot.SetFlagB1(true);
    pot.SetFlagB6(true);
    pot.EnableMIDIPort2(true);
    pot.EnableUSBPort2(true);
    pot.SetMIDIPortGroup(eGroupKeyboard);
    pot.SetMIDIChanGroup(eGroupCommon);
    pot.SetChannelHighBits(0x30);
    pot.SetFormatFlag(false);
    pot.SetSysExData(SysExData({0x01, 0x04, 0x02, 0x43, 0x7F, 0x12}));
    // Byte 4 of a continuous record holds the pick-up flag, so an action set here must leave it at
    // 1. The button is given a catch-up mode for the same reason.
    pot.SetAction(eActionToggle);

    CBaseControlState& button = *t.GetControlState(20);
    button.SetName("Hold");
    button.SetType(eTypeRPN, false);
    button.SetMIDIControlLSBNum(0x40);
    button.SetMIDIControlMSBNum(0x06);
    button.SetDisplayFormat(eDisplay0To127);
    button.SetMultiStep(6);
    button.SetAction(eActionToggle);
    button.SetOffValue(0x09, false);
    button.SetOnValue(0x70, false);
    button.SetMIDIChannelOrMMCDeviceNum(8);
    button.EnableUSBPort(false);
    button.EnableMIDIPort1(true);
    button.SetSnapshotValue(0x33);
    // Not in a button record.
    button.SetPotCatchup(eCatchupPickup);

    CBriscaFennLocals& locals = t.GetLocals();
    FillDistinctLocals(locals, "Fenn Lead");
    // These assignments replace some of the values filled in above; the expected bytes not set
    // here, such as the override channel 0x09, come from the filling helper.
    locals.m_velocityCurve = 0x05;
    locals.m_keyboardMIDIChannel = 0x0C;
    locals.m_keyboardMIDIPort1 = true;
    locals.m_keyboardMIDIPort2 = false;

    const Bytes image = Of(t.WriteSysEx());
    ASSERT_EQ(image.size(), 1305u);
    {
        SCOPED_TRACE("continuous record, id 1");
        // Byte 3 packs two settings: bit 0 says whether the display format is other than 0, and
        // the step size less one sits above it. Here that is 1 + (4 << 1) = 0x09; the button has
        // format 0 and step 6, giving 5 << 1 = 0x0A.
        ExpectLayout(image, kId1At, 26,
                     {
                         {"type code", 0, {0x02}},
                         {"LSB number", 1, {0x4A}},
                         {"MSB number", 2, {0x23}},
                         {"display format not 0, step size 5 - 1", 3, {0x09}},
                         {"pick-up", 4, {0x01}},
                         {"off value", 5, {0x11}},
                         {"on value", 6, {0x6E}},
                         {"channel 11 - 1", 7, {0x0A}},
                         {"port code kept", 8, {0x03}},
                         {"snapshot", 9, {0x55}},
                         {"name", 10, Text("Cutoff Freq     ")},
                     });
    }
    {
        SCOPED_TRACE("button record, id 20");
        ExpectLayout(image, kId20At, 26,
                     {
                         {"type code", 0, {0x03}},
                         {"LSB number", 1, {0x40}},
                         {"MSB number", 2, {0x06}},
                         {"display format 0, step size 6 - 1", 3, {0x0A}},
                         {"action toggle", 4, {0x02}},
                         {"off value", 5, {0x09}},
                         {"on value", 6, {0x70}},
                         {"channel 8 - 1", 7, {0x07}},
                         {"port code: MIDI port 1 alone", 8, {0x01}},
                         {"snapshot", 9, {0x33}},
                         {"name", 10, Text("Hold            ")},
                     });
    }
    {
        SCOPED_TRACE("locals");
        ExpectLayout(image, kLocalsAt, 24,
                     {
                         {"template name", 0, Text("Fenn Lead       ")},
                         {"velocity curve", 16, {0x05}},
                         {"override MIDI channel", 17, {0x09}},
                         {"keyboard MIDI channel", 18, {0x0C}},
                         {"keyboard port code: both ports", 19, {0x02}},
                         {"pad X axis type", 20, {0x01}},
                         {"pad Y axis type", 21, {0x04}},
                         {"octave", 22, {0x06}},
                         {"zero", 23, {0x00}},
                     });
    }

    CBriscaFennTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    CBriscaFennTemplate f;  // what the reading template held before
    // The reversed flag is not stored: the value setters give it back from the two values.
    {
        SCOPED_TRACE("continuous record read back");
        // The list names the fields the record carries. The fresh template's control is the
        // reference for the others, which reading has no bytes to set.
        ExpectFieldsBack(pot, *back.GetControlState(1), *f.GetControlState(1), StateFields(),
                         {"name", "type", "off value", "on value", "snapshot", "MIDI port 1",
                          "USB port", "reversed", "catch-up", "LSB number", "MSB number",
                          "channel or device", "step", "display format", "device byte 1"});
    }
    {
        SCOPED_TRACE("button record read back");
        // Catch-up is missing from this list and action takes its place, as byte 4 has the other
        // meaning here. Device byte 1 is named apart because it matches neither side: the button
        // never set it, yet reading stores the port code in it.
        ExpectFieldsBack(button, *back.GetControlState(20), *f.GetControlState(20), StateFields(),
                         {"name", "type", "off value", "on value", "snapshot", "MIDI port 1",
                          "USB port", "reversed", "LSB number", "MSB number", "channel or device",
                          "action", "step", "display format"},
                         {"device byte 1"});
        EXPECT_EQ(back.GetControlState(20)->GetDeviceByte(0), 1);  // the code as read
    }
    {
        SCOPED_TRACE("locals read back");
        ExpectFieldsBack<CTemplateLocalData>(
            locals, back.GetLocals(), f.GetLocals(), LocalsFields(),
            {"name", "velocity curve", "override channel", "keyboard channel", "keyboard USB port",
             "keyboard MIDI port 1", "pad X", "pad Y", "octave"});
        EXPECT_EQ(back.GetLocals().m_keyboardPortCode, 2);
    }
    ExpectSameBytes(Of(back.BuildImage()), image);
}

// Bytes 1, 2 and 5 hold different fields for different types, and byte 7 is 0 for MMC.
TEST(BriscaFennLayout, NumberBytesFollowTheType) {
    // The first three values and the channel differ from one another, so a byte that ends up in
    // the wrong place shows which field it came from.
    const int kLSB = 0x21, kMSB = 0x22, kOff = 0x23, kCommand = eMMCEject, kChannel = 0x0E;
    struct Case {
        const char* name;
        eMIDIControlType type;
        int code, byte1, byte2, byte5, byte7;
    };
    // Program Change, for example, must give 0x23, 0x21 and 0x22 in bytes 1, 2 and 5, while CC
    // only swaps the first two numbers. MMC puts the device number 0x0E in byte 2 as it is,
    // whereas the other types store the channel less one, 0x0D, in byte 7.
    const Case kCases[] = {
        {"Disabled", eTypeDisabled, 0, kLSB, kMSB, kOff, kChannel - 1},
        {"CC", eTypeCC, 1, kMSB, kLSB, kOff, kChannel - 1},
        {"NRPN", eTypeNRPN, 2, kLSB, kMSB, kOff, kChannel - 1},
        {"RPN", eTypeRPN, 3, kLSB, kMSB, kOff, kChannel - 1},
        {"SysEx", eTypeSysEx, 4, kLSB, kMSB, kOff, kChannel - 1},
        {"MMC", eTypeMMC, 4, kLSB, kChannel, kCommand, 0},
        {"Note On/Off", eTypeNoteOnOff, 5, kLSB, kOff, kMSB, kChannel - 1},
        {"Bank Select", eTypeBankSelect, 8, kLSB, kMSB, kOff, kChannel - 1},
        {"Program Change", eTypeProgramChange, 6, kOff, kLSB, kMSB, kChannel - 1},
        {"Pitch Bend", eTypePitchBend, 7, kLSB, kMSB, kOff, kChannel - 1},
        {"Drum Note", eTypeDrumNote, 11, kLSB, kMSB, kOff, kChannel - 1},
        {"Aftertouch", eTypeAftertouch, 12, kLSB, kMSB, kOff, kChannel - 1},
    };
    for (const Case& c : kCases) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (continuous ? " continuous" : " button"));
            CBaseControlState s;
            s.SetType(c.type, false);
            s.SetMIDIControlLSBNum(kLSB);
            s.SetMIDIControlMSBNum(kMSB);
            s.SetOffValue(kOff, false);
            // Set for every type, though only the MMC row expects it in the record; the other rows
            // prove that it stays out.
            s.SetMMCControlType(static_cast<eMMCControl>(kCommand));
            s.SetMIDIChannelOrMMCDeviceNum(kChannel);
            const Bytes record = Record(continuous, s);
            EXPECT_EQ(Hex(record[0]), Hex(c.code));
            EXPECT_EQ(Hex(record[1]), Hex(c.byte1));
            EXPECT_EQ(Hex(record[2]), Hex(c.byte2));
            EXPECT_EQ(Hex(record[5]), Hex(c.byte5));
            EXPECT_EQ(Hex(record[7]), Hex(c.byte7));
            // A SysEx record reads back as MMC; every other comes back whole.
            if (c.type != eTypeSysEx) {
                // SysEx and MMC share type code 4, so a SysEx record would be rewritten by the MMC
                // rules, for instance with byte 7 turning from 0x0D into 0.
                ExpectSameBytes(Rewritten(continuous, record), record);
            }
        }
    }
}

TEST(BriscaFennLayout, EachPackedBitAlone) {
    using S = CBaseControlState;
    // Display format 0, step size 1, catch-up 2 (not pick-up), normal action.
    const std::function<void(S&)> clear = [](S&) {};
    // Step sizes one above a power of two set a single bit each: 2 gives 1 << 1 = 0x02 and 33
    // gives 32 << 1 = 0x40. Both nonzero display formats give the same 0x01, so the record tells
    // only zero from nonzero.
    std::vector<SBitCase<S>> both = {
        {"display format 1", [](S& s) { s.SetDisplayFormat(eDisplayMinus64To63); }, 3, 0x01},
        {"display format 9", [](S& s) { s.SetDisplayFormat(eDisplay14Bit); }, 3, 0x01},
        {"step size 2", [](S& s) { s.SetMultiStep(2); }, 3, 0x02},
        {"step size 3", [](S& s) { s.SetMultiStep(3); }, 3, 0x04},
        {"step size 5", [](S& s) { s.SetMultiStep(5); }, 3, 0x08},
        {"step size 9", [](S& s) { s.SetMultiStep(9); }, 3, 0x10},
        {"step size 17", [](S& s) { s.SetMultiStep(17); }, 3, 0x20},
        {"step size 33", [](S& s) { s.SetMultiStep(33); }, 3, 0x40},
    };
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "button");
        // A copy for each pass keeps the byte 4 cases of one record form out of the other.
        std::vector<SBitCase<S>> cases = both;
        if (continuous) {
            cases.push_back({"pick-up", [](S& s) { s.SetPotCatchup(eCatchupPickup); }, 4, 0x01});
        } else {
            // The action is a small number in byte 4, not a set of flags, so step is 3 and sets
            // both low bits.
            cases.push_back({"momentary", [](S& s) { s.SetAction(eActionMomentary); }, 4, 0x01});
            cases.push_back({"toggle", [](S& s) { s.SetAction(eActionToggle); }, 4, 0x02});
            cases.push_back({"step", [](S& s) { s.SetAction(eActionStep); }, 4, 0x03});
        }
        // The second function rewrites a record from what was read, so a value that was written
        // properly but lost in reading is caught as well.
        ExpectEachBitAlone<S>(
            clear, [&](S& s) { return Record(continuous, s); },
            [&](const Bytes& record) { return Rewritten(continuous, record); }, cases);
    }
}
