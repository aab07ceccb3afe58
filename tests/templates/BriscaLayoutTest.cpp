/*
 * Pins each field of the Brisca image to its byte offset and bit. The first test fills one record
 * of each form, the locals, the steps and a zone with distinct values, compares the image with
 * bytes written out by hand, then reads it into a new template and compares field by field. The
 * second test sets packed fields one at a time, so a wrong mask cannot hide behind its neighbours.
 * The offsets are spelled out here and not taken from the code under test, so a slip shared by
 * writer and reader still fails.
 */
#include <gtest/gtest.h>

#include "ByteLayout.h"
#include "templates/products/brisca/BriscaControl.h"
#include "templates/products/brisca/BriscaTemplate.h"

using namespace byte_layout;

namespace {

// Where the records sit in the image.
const size_t kLocalsAt = 13;
// The parts follow without gaps: locals 13 + 41 = 54, then 30 step bytes up to 83, one template
// byte at 84, the zones flag at 85, and four zones of 10 bytes from 86 to 125.
const size_t kStepsAt = 54;
const size_t kZonesFlagAt = 85;
const size_t kZonesAt = 86;
// Zone 3 counted from one, which is index 2 in GetKeyboardZone.
const size_t kZone3At = kZonesAt + 20;
const size_t kLayoutAt = 126;
// These offsets use the record's place in the image, not the control's id. Ids 0-23 match their
// place, 33 is record 24 + (33 - 31) = 26, and 26 and 56 come from the mixed tail of the order.
const size_t kId2At = 145 + 44 * 2;    // record 2
const size_t kId33At = 145 + 44 * 26;  // record 26
const size_t kId26At = 145 + 44 * 50;  // record 50
const size_t kId56At = 145 + 44 * 55;  // record 55

// Reads an image into a new template and builds it again from the fields. A bit that the reader
// ignores or puts in a wrong field comes out changed in the result.
Bytes Reread(const Bytes& image) {
    CBriscaTemplate back;
    int pos = 0;
    EXPECT_TRUE(back.ReadSysEx(image, pos));
    return Of(back.BuildImage());
}

}  // namespace

// Fields that share a record get values that differ as far as their ranges allow, so an exchange
// of two bytes is noticed. Values a form cannot store are set as well, to show that they stay out
// of the image.
TEST(BriscaLayout, EveryFieldAtItsOffset) {
    CBriscaTemplate t;
    t.SetZonesEnabled(true);
    // Each button's step size - 1 is its id - 21.
    for (int id = 31; id <= 60; ++id)
        t.GetControlState(id)->SetMultiStep(static_cast<unsigned char>(id - 20));

    // A continuous record of a type other than SysEx has no room for the SysEx data.
    CBaseControlState& pot = *t.GetControlState(2);
    FillDistinctContinuous(pot);
    // Id 33 lies in the range that has step bytes, so this control is checked in two places: its
    // own record and the step block.
    CBaseControlState& button = *t.GetControlState(33);
    FillDistinctButton(button, eTypeCC, eDisplayMMC);

    CBaseControlState& sysex = *t.GetControlState(26);
    sysex.SetName("Sys Msg");
    sysex.SetType(eTypeSysEx, false);
    sysex.SetOffValue(0x07, false);
    sysex.SetOnValue(0x65, false);
    sysex.EnableMIDIPort2(true);
    sysex.SetPotCatchup(eCatchupPickup);
    sysex.SetSnapshotValue(0x44);
    sysex.SetSysExData(SysExData({0x02, 0x05, 0x03, 0x41, 0x42, 0x7F, 0x43}));
    // A SysEx record has no room for these.
    sysex.SetMIDIControlMSBNum(0x11);
    // In a SysEx record the message data starts at byte 22 and covers the places of these numbers.
    // Had channel 9 and high bits 0x10 been written, byte 24 would be 0x18 and not the 0x03 of the
    // message.
    sysex.SetMIDIControlLSBNum(0x22);
    sysex.SetMIDIChannelOrMMCDeviceNum(9);
    sysex.SetChannelHighBits(0x10);

    // An MMC button stores no action.
    CBaseControlState& mmc = *t.GetControlState(56);
    // The command and device replace other fields: the command goes into two bytes, 16 and 21, and
    // the device has byte 26 to itself.
    FillDistinctMMC(mmc);

    CTemplateLocalData& locals = *t.GetLocalData();
    FillDistinctLocals(locals, "Brisca Keys");
    locals.SetMfrName("Acme Audio");
    // Turned off so that the options byte has a hole: auto snapshot 0x01 and no aftertouch 0x04
    // give 0x05, and a pickup bit set by mistake would make it 0x07.
    locals.m_potPickup = false;

    CKeyboardZone& zone = *t.GetKeyboardZone(2);
    // A fatal failure inside a helper ends the helper alone. This wrapper ends the test too, so no
    // half-filled zone is compared.
    ASSERT_NO_FATAL_FAILURE(FillDistinctZone(zone));

    const Bytes image = Of(t.WriteSysEx());
    // Must hold before the layout checks, which index into the image at fixed offsets.
    ASSERT_EQ(image.size(), 2832u);
    {
        SCOPED_TRACE("continuous record, id 2");
        // The flag bytes are sums of single bits. Flags A is 0x01 + 0x10 + 0x40 = 0x51. Flags B is
        // 0x01 + 0x04 + 0x08 + 0x40 = 0x4D, where 0x04 is set because FlagB2 is false. The channel
        // byte is (11 - 1) | 0x30 = 0x3A.
        ExpectLayout(image, kId2At, 44,
                     {
                         {"name", 0, Text("Cutoff Freq     ")},
                         {"off value", 16, {0x11}},
                         {"on value", 17, {0x6E}},
                         {"type", 18, {0x02}},
                         {"flags A: FlagA0, USB, MIDI port 2", 19, {0x51}},
                         {"flags B: FlagB0, FlagB2 false, pick-up, FlagB6", 20, {0x4D}},
                         {"snapshot", 21, {0x55}},
                         {"MSB number", 22, {0x23}},
                         {"LSB number", 23, {0x4A}},
                         {"channel 11 - 1, high bits 30", 24, {0x3A}},
                         {"zero", 25, {0x00}},
                         {"no MMC device", 26, {0x00}},
                         {"zeros", 27, Zeros(16)},
                         {"format: display format 1, FormatFlag", 43, {0x41}},
                     });
    }
    {
        SCOPED_TRACE("button record, id 33");
        // Together with the pot above, this record covers the other half of the flags: 0x02 + 0x04
        // + 0x20 = 0x26, where 0x04 is the momentary action, and 0x02 + 0x10 = 0x12. The step size
        // is not part of the record.
        ExpectLayout(image, kId33At, 44,
                     {
                         {"name", 0, Text("Hold            ")},
                         {"off value", 16, {0x09}},
                         {"on value", 17, {0x70}},
                         {"type", 18, {0x01}},
                         {"flags A: FlagA1, momentary, MIDI port 1", 19, {0x26}},
                         {"flags B: FlagB1, reversed", 20, {0x12}},
                         {"snapshot", 21, {0x33}},
                         {"MSB number", 22, {0x06}},
                         {"LSB number", 23, {0x40}},
                         {"channel 3 - 1, high bits 20", 24, {0x22}},
                         {"zero", 25, {0x00}},
                         {"no MMC device", 26, {0x00}},
                         {"zeros", 27, Zeros(16)},
                         {"format: display format 2", 43, {0x02}},
                     });
    }
    {
        SCOPED_TRACE("SysEx record, id 26");
        // The data field runs from byte 22 to 42, 21 bytes with zeros after the message, and stops
        // before the format byte. The format flag was not set above, so 0x40 shows that a new
        // state starts with it on.
        ExpectLayout(image, kId26At, 44,
                     {
                         {"name", 0, Text("Sys Msg         ")},
                         {"off value", 16, {0x07}},
                         {"on value", 17, {0x65}},
                         {"type", 18, {0x04}},
                         {"flags A: USB, MIDI ports 1 and 2", 19, {0x70}},
                         {"flags B: FlagB0, pick-up", 20, {0x09}},
                         {"snapshot", 21, {0x44}},
                         {"SysEx data", 22, Padded({0x02, 0x05, 0x03, 0x41, 0x42, 0x7F, 0x43}, 21)},
                         {"format: FormatFlag", 43, {0x40}},
                     });
    }
    {
        SCOPED_TRACE("MMC button record, id 56");
        // Byte 24 keeps the high bits 0x50 with the channel bits clear, since the device 0x7E
        // would not fit there. Flags A is 0x01 + 0x10 + 0x20 = 0x31, with neither action bit.
        ExpectLayout(image, kId56At, 44,
                     {
                         {"name", 0, Text("Stop            ")},
                         {"MMC command", 16, {0x09}},
                         {"on value", 17, {0x6A}},
                         {"type", 18, {0x05}},
                         {"flags A: FlagA0, USB, MIDI port 1, no action", 19, {0x31}},
                         {"flags B: FlagB0, FlagB1", 20, {0x03}},
                         {"MMC command", 21, {0x09}},
                         {"MSB number", 22, {0x0C}},
                         {"LSB number", 23, {0x0D}},
                         {"high bits 50 alone", 24, {0x50}},
                         {"zero", 25, {0x00}},
                         {"MMC device", 26, {0x7E}},
                         {"zeros", 27, Zeros(16)},
                         {"format: display format 2, FormatFlag", 43, {0x42}},
                     });
    }
    {
        SCOPED_TRACE("locals");
        // The keyboard channel is stored as it is, without the - 1 of the control records: 6 +
        // 0x10 + 0x40 = 0x56. Spare byte 5 comes before spare byte 4. Both names are padded with
        // spaces to their fixed widths, 16 and 13.
        ExpectLayout(image, kLocalsAt, 41,
                     {
                         {"template name", 0, Text("Brisca Keys     ")},
                         {"spare byte 1", 16, {0x0B}},
                         {"keyboard: channel 6, USB, MIDI port 2", 17, {0x56}},
                         {"spare byte 2", 18, {0x15}},
                         {"spare byte 3", 19, {0x16}},
                         {"velocity curve", 20, {0x03}},
                         {"octave", 21, {0x06}},
                         {"auto snapshot, no aftertouch", 22, {0x05}},
                         {"spare byte 5", 23, {0x1D}},
                         {"spare byte 4", 24, {0x0E}},
                         {"manufacturer name", 25, Text("Acme Audio   ")},
                         {"override MIDI channel", 38, {0x09}},
                         {"pad X axis type", 39, {0x01}},
                         {"pad Y axis type", 40, {0x04}},
                     });
    }
    {
        SCOPED_TRACE("step bytes");
        // Each byte is step - 1, here id - 21: control 31 has step 11 and byte 0x0A, control 60
        // has step 40 and byte 0x27. Filling controls 33 and 56 after the loop must not have
        // changed their steps.
        ExpectLayout(image, kStepsAt, 30,
                     {
                         {"controls 31-54", 0, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                                                0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                                                0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21}},
                         {"controls 55-60", 24, {0x22, 0x23, 0x24, 0x25, 0x26, 0x27}},
                     });
    }
    {
        SCOPED_TRACE("zone 3");
        // The first byte packs like the keyboard byte of the locals: 13 + 0x10 + 0x40 = 0x5D. The
        // controllers byte is 0x01 + 0x04 = 0x05, with the mod wheel bit 0x02 left clear.
        ExpectLayout(image, kZone3At, 10,
                     {
                         {"channel 13, USB, MIDI port 2", 0, {0x5D}},
                         {"velocity", 1, {0x03}},
                         {"bottom note", 2, {0x24}},
                         {"top note", 3, {0x60}},
                         {"transpose", 4, {0x4C}},
                         {"pitch bend, aftertouch", 5, {0x05}},
                         {"zeros", 6, Zeros(4)},
                     });
    }
    {
        SCOPED_TRACE("template bytes");
        ExpectLayout(image, 84, 2, {{"template byte", 0, {0x00}}, {"zones enabled", 1, {0x01}}});
        // The marker at 126 and its 18 zeros reach up to byte 144, just before the first control
        // record at 145.
        ExpectLayout(image, kLayoutAt, 19, {{"layout marker", 0, {0x01}}, {"zeros", 1, Zeros(18)}});
    }

    CBriscaTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    CBriscaTemplate f;  // what the reading template held before
    {
        SCOPED_TRACE("continuous record read back");
        // Action and step are left out of the list: a continuous record stores no action, and step
        // bytes exist for ids 31-60 alone.
        ExpectFieldsBack(pot, *back.GetControlState(2), *f.GetControlState(2), StateFields(),
                         {"name",
                          "type",
                          "off value",
                          "on value",
                          "snapshot",
                          "FlagA0",
                          "FlagA1",
                          "FlagB0",
                          "FlagB1",
                          "FlagB2",
                          "FlagB6",
                          "MIDI port 1",
                          "MIDI port 2",
                          "USB port",
                          "reversed",
                          "catch-up",
                          "LSB number",
                          "MSB number",
                          "channel or device",
                          "display format",
                          "format flag",
                          "channel high bits"});
    }
    {
        SCOPED_TRACE("button record read back");
        // The list has action and step on top of the continuous one. The action comes from the
        // record and the step from the step block, so this also proves that the reader joins the
        // two by id.
        ExpectFieldsBack(button, *back.GetControlState(33), *f.GetControlState(33), StateFields(),
                         {"name",
                          "type",
                          "off value",
                          "on value",
                          "snapshot",
                          "FlagA0",
                          "FlagA1",
                          "FlagB0",
                          "FlagB1",
                          "FlagB2",
                          "FlagB6",
                          "MIDI port 1",
                          "MIDI port 2",
                          "USB port",
                          "reversed",
                          "catch-up",
                          "LSB number",
                          "MSB number",
                          "channel or device",
                          "display format",
                          "format flag",
                          "channel high bits",
                          "action",
                          "step"});
    }
    {
        SCOPED_TRACE("SysEx record read back");
        const CBaseControlState& s = *back.GetControlState(26);
        // The last list names fields that do not return as they were set; the checks below give
        // their values one by one.
        ExpectFieldsBack(
            sysex, s, *f.GetControlState(26), StateFields(),
            {"name", "type", "off value", "on value", "snapshot", "FlagA0", "FlagA1", "FlagB0",
             "FlagB1", "FlagB2", "FlagB6", "MIDI port 1", "MIDI port 2", "USB port", "reversed",
             "catch-up", "display format", "format flag", "SysEx data"},
            {"MSB number", "LSB number", "channel or device", "channel high bits"});
        // No numbers, and the channel taken from the message's value position (byte 24).
        EXPECT_EQ(s.GetMIDIControlMSBNum(), 0);
        EXPECT_EQ(s.GetMIDIControlLSBNum(), 0);
        EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 3 + 1);
        EXPECT_EQ(s.GetChannelHighBits(), 0);
    }
    {
        SCOPED_TRACE("MMC button record read back");
        const CBaseControlState& s = *back.GetControlState(56);
        // The off value, the snapshot and the action are in the last list since an MMC record has
        // no room for what was set in them. The step does come back, as it lies outside the
        // record.
        ExpectFieldsBack(mmc, s, *f.GetControlState(56), StateFields(),
                         {"name",
                          "type",
                          "on value",
                          "FlagA0",
                          "FlagA1",
                          "FlagB0",
                          "FlagB1",
                          "FlagB2",
                          "FlagB6",
                          "MIDI port 1",
                          "MIDI port 2",
                          "USB port",
                          "reversed",
                          "catch-up",
                          "LSB number",
                          "MSB number",
                          "channel or device",
                          "MMC command",
                          "display format",
                          "format flag",
                          "channel high bits",
                          "step"},
                         {"off value", "snapshot", "action"});
        // The command comes back as the off value too, and the snapshot rests there.
        EXPECT_EQ(s.GetOffValue(), eMMCPause);
        EXPECT_EQ(s.GetSnapshotValue(), eMMCPause);
        EXPECT_EQ(s.GetAction(), eActionNormal);
    }
    // Covers the controls not filled above as well, so a step read for a neighbouring id is caught
    // over the whole range.
    for (int id = 31; id <= 60; ++id) EXPECT_EQ(back.GetControlState(id)->GetMultiStep(), id - 20);
    {
        SCOPED_TRACE("locals read back");
        ExpectFieldsBack(
            locals, *back.GetLocalData(), *f.GetLocalData(), LocalsFields(),
            {"name", "manufacturer name", "spare byte 1", "spare byte 2", "spare byte 3",
             "spare byte 4", "spare byte 5", "keyboard channel", "keyboard MIDI port 1",
             "keyboard MIDI port 2", "keyboard USB port", "velocity curve", "octave", "aftertouch",
             "pot pickup", "auto snapshot", "override channel", "pad X", "pad Y"});
    }
    {
        SCOPED_TRACE("zone read back");
        ExpectFieldsBack(
            zone, *back.GetKeyboardZone(2), *f.GetKeyboardZone(2), ZoneFields(),
            {"channel", "MIDI port 1", "MIDI port 2", "USB port", "velocity", "bottom note",
             "top note", "transpose", "pitch bend", "mod wheel", "aftertouch"});
    }
    EXPECT_TRUE(back.GetZonesEnabled());
    // Building from the fields again catches what the lists of fields could miss, such as a byte
    // outside the parts compared above.
    ExpectSameBytes(Of(back.BuildImage()), image);
}

TEST(BriscaLayout, EachPackedBitAlone) {
    using S = CBaseControlState;
    // Brings the packed fields to the values that leave their bits clear. That is not false for
    // each of them: FlagB2 has to be true, and the channel has to be 1, because it is stored less
    // 1.
    const std::function<void(S&)> clearState = ClearPackedFields;
    // A case names a setter, the byte it reaches and the bit it should turn on. Channels 2, 3, 5
    // and 9 store 1, 2, 4 and 8, one bit each. Format 3 has mask 0x00 because it is written like
    // format 0 and must change nothing.
    std::vector<SBitCase<S>> both = {
        {"FlagA0", [](S& s) { s.SetFlagA0(true); }, 19, 0x01},
        {"FlagA1", [](S& s) { s.SetFlagA1(true); }, 19, 0x02},
        {"USB port", [](S& s) { s.EnableUSBPort(true); }, 19, 0x10},
        {"MIDI port 1", [](S& s) { s.EnableMIDIPort1(true); }, 19, 0x20},
        {"MIDI port 2", [](S& s) { s.EnableMIDIPort2(true); }, 19, 0x40},
        {"FlagB0", [](S& s) { s.SetFlagB0(true); }, 20, 0x01},
        {"FlagB1", [](S& s) { s.SetFlagB1(true); }, 20, 0x02},
        {"FlagB2 false", [](S& s) { s.SetFlagB2(false); }, 20, 0x04},
        {"pick-up", [](S& s) { s.SetPotCatchup(eCatchupPickup); }, 20, 0x08},
        {"reversed", [](S& s) { s.SetReversed(true); }, 20, 0x10},
        {"FlagB6", [](S& s) { s.SetFlagB6(true); }, 20, 0x40},
        {"channel 2", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(2); }, 24, 0x01},
        {"channel 3", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(3); }, 24, 0x02},
        {"channel 5", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(5); }, 24, 0x04},
        {"channel 9", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(9); }, 24, 0x08},
        {"high bits 10", [](S& s) { s.SetChannelHighBits(0x10); }, 24, 0x10},
        {"high bits 20", [](S& s) { s.SetChannelHighBits(0x20); }, 24, 0x20},
        {"high bits 40", [](S& s) { s.SetChannelHighBits(0x40); }, 24, 0x40},
        {"display format 1", [](S& s) { s.SetDisplayFormat(eDisplayMinus64To63); }, 43, 0x01},
        {"display format 2", [](S& s) { s.SetDisplayFormat(eDisplayMMC); }, 43, 0x02},
        {"display format 3 has no bit", [](S& s) { s.SetDisplayFormat(eDisplayOnStrokeOff); }, 43,
         0x00},
        {"FormatFlag", [](S& s) { s.SetFormatFlag(true); }, 43, 0x40},
    };
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "button");
        std::vector<SBitCase<S>> cases = both;
        // Action bits exist in button records alone, so these cases would fail for a continuous
        // one. Momentary and toggle share byte 19, while step goes to byte 20.
        if (!continuous) {
            cases.push_back({"momentary", [](S& s) { s.SetAction(eActionMomentary); }, 19, 0x04});
            cases.push_back({"toggle", [](S& s) { s.SetAction(eActionToggle); }, 19, 0x08});
            cases.push_back({"step", [](S& s) { s.SetAction(eActionStep); }, 20, 0x20});
        }
        // The second function reads the record into a fresh state and writes it again, so a bit
        // has to survive the reader as well as appear in the written bytes.
        ExpectEachBitAlone<S>(
            clearState, [&](S& s) { return Of(WriteBriscaControl(continuous, s)); },
            [&](const Bytes& record) {
                S back;
                int pos = 0;
                EXPECT_TRUE(ReadBriscaControl(continuous, back, record, pos));
                return Of(WriteBriscaControl(continuous, back));
            },
            cases);
    }

    using T = CBriscaTemplate;
    // Clears what a new template has switched on: zone 1 starts with its three ports and three
    // controllers enabled. The other packed fields are not reset here, so the cases need a new
    // template to start with channels 0, auto snapshot, pot pickup and zones off, and aftertouch
    // on.
    const std::function<void(T&)> clearTemplate = [](T& t) {
        CTemplateLocalData& l = *t.GetLocalData();
        l.m_keyboardUSBPort = l.m_keyboardMIDIPort1 = l.m_keyboardMIDIPort2 = false;
        CKeyboardZone& z = *t.GetKeyboardZone(0);
        z.m_usbPort = z.m_midiPort1 = z.m_midiPort2 = false;
        z.m_pitchBend = z.m_modWheel = z.m_aftertouch = false;
    };
    // Offsets in the whole image: keyboard byte 13 + 17 = 30, options byte 13 + 22 = 35. The zone
    // bytes below are 86 and 91, in the first zone.
    const size_t keyboard = kLocalsAt + 17, options = kLocalsAt + 22;
    const size_t zonePorts = kZonesAt, zoneControllers = kZonesAt + 5;
    // Works on whole images, so a setter that touched a byte in another part of the template would
    // show too. Channels 1, 2, 4 and 8 are their own bits here, as locals and zones store the
    // channel unshifted. The aftertouch option of the locals is inverted, while that of a zone is
    // not.
    ExpectEachBitAlone<T>(
        clearTemplate, [](T& t) { return Of(t.BuildImage()); }, Reread,
        {
            {"keyboard channel 1", [](T& t) { t.GetLocalData()->m_keyboardMIDIChannel = 1; },
             keyboard, 0x01},
            {"keyboard channel 2", [](T& t) { t.GetLocalData()->m_keyboardMIDIChannel = 2; },
             keyboard, 0x02},
            {"keyboard channel 4", [](T& t) { t.GetLocalData()->m_keyboardMIDIChannel = 4; },
             keyboard, 0x04},
            {"keyboard channel 8", [](T& t) { t.GetLocalData()->m_keyboardMIDIChannel = 8; },
             keyboard, 0x08},
            {"keyboard USB", [](T& t) { t.GetLocalData()->m_keyboardUSBPort = true; }, keyboard,
             0x10},
            {"keyboard MIDI port 1", [](T& t) { t.GetLocalData()->m_keyboardMIDIPort1 = true; },
             keyboard, 0x20},
            {"keyboard MIDI port 2", [](T& t) { t.GetLocalData()->m_keyboardMIDIPort2 = true; },
             keyboard, 0x40},
            {"auto snapshot", [](T& t) { t.GetLocalData()->m_autoSnapshot = true; }, options, 0x01},
            {"pot pickup", [](T& t) { t.GetLocalData()->m_potPickup = true; }, options, 0x02},
            {"no aftertouch", [](T& t) { t.GetLocalData()->m_aftertouch = false; }, options, 0x04},
            {"zone channel 1", [](T& t) { t.GetKeyboardZone(0)->m_midiChannel = 1; }, zonePorts,
             0x01},
            {"zone channel 2", [](T& t) { t.GetKeyboardZone(0)->m_midiChannel = 2; }, zonePorts,
             0x02},
            {"zone channel 4", [](T& t) { t.GetKeyboardZone(0)->m_midiChannel = 4; }, zonePorts,
             0x04},
            {"zone channel 8", [](T& t) { t.GetKeyboardZone(0)->m_midiChannel = 8; }, zonePorts,
             0x08},
            {"zone USB", [](T& t) { t.GetKeyboardZone(0)->m_usbPort = true; }, zonePorts, 0x10},
            {"zone MIDI port 1", [](T& t) { t.GetKeyboardZone(0)->m_midiPort1 = true; }, zonePorts,
             0x20},
            {"zone MIDI port 2", [](T& t) { t.GetKeyboardZone(0)->m_midiPort2 = true; }, zonePorts,
             0x40},
            {"zone pitch bend", [](T& t) { t.GetKeyboardZone(0)->m_pitchBend = true; },
             zoneControllers, 0x01},
            {"zone mod wheel", [](T& t) { t.GetKeyboardZone(0)->m_modWheel = true; },
             zoneControllers, 0x02},
            {"zone aftertouch", [](T& t) { t.GetKeyboardZone(0)->m_aftertouch = true; },
             zoneControllers, 0x04},
            {"zones enabled", [](T& t) { t.SetZonesEnabled(true); }, kZonesFlagAt, 0x01},
        });
}
