/*
 * Ties the bytes of the Mordane control records and locals to fixed offsets, so that a field moved
 * in writer and reader alike, which a round trip would miss, is still noticed. The first test
 * fills a continuous control, a button, an MMC button and the locals with distinct values,
 * compares the written bytes with literal tables, then reads the image back and compares fields.
 * The second starts from cleared fields and sets one packed field at a time, expecting its own
 * bits to change and to survive a reread.
 */
#include <gtest/gtest.h>

#include "ByteLayout.h"
#include "templates/products/mordane/MordaneControl.h"
#include "templates/products/mordane/MordaneTemplate.h"

using namespace byte_layout;

namespace {

// Where the records sit in the image.
const size_t kLocalsAt = 13;
// With 30-byte records from 185 on, id 2 starts at 245, id 23 at 875 and id 50 at 1685. The id can
// serve as record number here, but not for 47 and 48, which are swapped in the image.
const size_t kId2At = 185 + 30 * 2;    // record 2
const size_t kId23At = 185 + 30 * 23;  // record 23
const size_t kId50At = 185 + 30 * 50;  // record 50

// Builds the image again from what was read, so a bit the reader drops is missing from the result.
Bytes Reread(const Bytes& image) {
    CMordaneTemplate back;
    int pos = 0;
    EXPECT_TRUE(back.ReadSysEx(image, pos));
    return Of(back.BuildImage());
}

}  // namespace

TEST(MordaneLayout, EveryFieldAtItsOffset) {
    CMordaneTemplate t;

    CBaseControlState& pot = *t.GetControlState(2);
    FillDistinctContinuous(pot);

    CBaseControlState& button = *t.GetControlState(23);
    FillDistinctButton(button, eTypeAftertouch, eDisplayOnStrokeOff);
    // The record stores the size minus 1, so 6 appears as 0x05 in byte 26.
    button.SetMultiStep(6);

    // An MMC record stores neither the channel's high bits nor the action.
    CBaseControlState& mmc = *t.GetControlState(50);
    FillDistinctMMC(mmc);
    mmc.SetMultiStep(4);

    CMordaneLocals& locals = t.GetLocals();
    FillDistinctLocals(locals, "Mordane Bass");
    locals.m_keyboardMIDIChannel = 0x0C;
    // The image has no bit for this port, which is why it is not among the locals expected back
    // below.
    locals.m_keyboardMIDIPort2 = false;
    locals.m_padXAxisType = 0x07;
    locals.m_synthByControl = 0x02;
    // Eight different values, so two extra bytes written to each other's place would show.
    const unsigned char extra[CMordaneLocals::kExtraCount] = {0x21, 0x22, 0x23, 0x24,
                                                              0x25, 0x26, 0x27, 0x28};
    std::copy(extra, extra + CMordaneLocals::kExtraCount, locals.m_extra);

    const Bytes image = Of(t.WriteSysEx());
    ASSERT_EQ(image.size(), 1808u);
    {
        SCOPED_TRACE("continuous record, id 2");
        // Packed bytes are sums of their parts: flags A is 0x01 + 0x10 + 0x40 = 0x51, flags B is
        // 0x01 + 0x04 + 0x08 + 0x40 = 0x4D. The 0x04 is set because FlagB2 is false; that bit is
        // stored inverted. Byte 24 holds the channel minus 1 in its low four bits and the high
        // bits above: 0x0A + 0x30 = 0x3A.
        ExpectLayout(image, kId2At, 30,
                     {
                         {"name", 0, Text("Cutoff Freq     ")},
                         {"type", 16, {0x02}},
                         {"off value", 17, {0x11}},
                         {"on value", 18, {0x6E}},
                         {"flags A: FlagA0, USB, MIDI port 2", 19, {0x51}},
                         {"flags B: FlagB0, FlagB2 false, pick-up, FlagB6", 20, {0x4D}},
                         {"format: display format 1, FormatFlag", 21, {0x41}},
                         {"MSB number", 22, {0x23}},
                         {"LSB number", 23, {0x4A}},
                         {"channel 11 - 1, high bits 30", 24, {0x3A}},
                         {"snapshot", 25, {0x55}},
                         {"no step", 26, {0x00}},
                         {"zeros", 27, Zeros(3)},
                     });
    }
    {
        SCOPED_TRACE("button record, id 23");
        // Momentary is the 0x04 in flags A: 0x02 + 0x04 + 0x20 = 0x26. In flags B the 0x04 is
        // absent, so FlagB2 is true here. Channel 3 gives 0x02, plus 0x20 makes 0x22.
        ExpectLayout(image, kId23At, 30,
                     {
                         {"name", 0, Text("Hold            ")},
                         {"type: Aftertouch as 11", 16, {0x0B}},
                         {"off value", 17, {0x09}},
                         {"on value", 18, {0x70}},
                         {"flags A: FlagA1, momentary, MIDI port 1", 19, {0x26}},
                         {"flags B: FlagB1, reversed", 20, {0x12}},
                         {"format: display format 3, both bits", 21, {0x03}},
                         {"MSB number", 22, {0x06}},
                         {"LSB number", 23, {0x40}},
                         {"channel 3 - 1, high bits 20", 24, {0x22}},
                         {"snapshot", 25, {0x33}},
                         {"step size - 1", 26, {0x05}},
                         {"zeros", 27, Zeros(3)},
                     });
    }
    {
        SCOPED_TRACE("MMC button record, id 50");
        // The command is written twice, at 17 in place of the off value and at 25 in place of the
        // snapshot. Byte 24 is the whole device number, without the minus 1 a channel gets. In
        // flags A, 0x01 + 0x10 + 0x20 = 0x31 leaves the action bits 0x04 and 0x08 clear.
        ExpectLayout(image, kId50At, 30,
                     {
                         {"name", 0, Text("Stop            ")},
                         {"type", 16, {0x05}},
                         {"MMC command", 17, {0x09}},
                         {"on value", 18, {0x6A}},
                         {"flags A: FlagA0, USB, MIDI port 1, no action", 19, {0x31}},
                         {"flags B: FlagB0, FlagB1", 20, {0x03}},
                         {"format: display format 2, FormatFlag", 21, {0x42}},
                         {"MSB number", 22, {0x0C}},
                         {"LSB number", 23, {0x0D}},
                         {"MMC device", 24, {0x7E}},
                         {"MMC command", 25, {0x09}},
                         {"step size - 1", 26, {0x03}},
                         {"zeros", 27, Zeros(3)},
                     });
    }
    {
        SCOPED_TRACE("locals");
        // The eight extra bytes lie between the named fields, at 17, 18, 25, 29, 30 and 33 to 35.
        // The keyboard channel is stored as it is, not minus 1 like a control's channel.
        ExpectLayout(image, kLocalsAt, 36,
                     {
                         {"template name", 0, Text("Mordane Bass    ")},
                         {"spare byte 1", 16, {0x0B}},
                         {"extra byte 1", 17, {0x21}},
                         {"extra byte 2", 18, {0x22}},
                         {"keyboard MIDI channel", 19, {0x0C}},
                         {"keyboard ports: USB", 20, {0x10}},
                         {"spare byte 2", 21, {0x15}},
                         {"spare byte 3", 22, {0x16}},
                         {"velocity curve", 23, {0x03}},
                         {"octave", 24, {0x06}},
                         {"extra byte 3", 25, {0x23}},
                         {"override MIDI channel", 26, {0x09}},
                         {"pad X axis type", 27, {0x07}},
                         {"pad Y axis type", 28, {0x04}},
                         {"extra byte 4", 29, {0x24}},
                         {"extra byte 5", 30, {0x25}},
                         {"synth by control", 31, {0x02}},
                         {"synth by MIDI", 32, {0x01}},
                         {"extra byte 6", 33, {0x26}},
                         {"extra byte 7", 34, {0x27}},
                         {"extra byte 8", 35, {0x28}},
                     });
    }

    CMordaneTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    CMordaneTemplate f;  // what the reading template held before
    {
        SCOPED_TRACE("continuous record read back");
        // Action and step are not listed, because a continuous record does not carry them.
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
        ExpectFieldsBack(button, *back.GetControlState(23), *f.GetControlState(23), StateFields(),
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
        SCOPED_TRACE("MMC button record read back");
        const CBaseControlState& s = *back.GetControlState(50);
        // The channel high bits are not listed, since the device number fills byte 24. The off
        // value, snapshot and action do not return as written; the second list names them and the
        // checks below give their values.
        ExpectFieldsBack(mmc, s, *f.GetControlState(50), StateFields(),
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
                          "step"},
                         {"off value", "snapshot", "action"});
        // The command comes back as the off value too, and the snapshot rests there.
        EXPECT_EQ(s.GetOffValue(), eMMCPause);
        EXPECT_EQ(s.GetSnapshotValue(), eMMCPause);
        EXPECT_EQ(s.GetAction(), eActionNormal);
    }
    {
        SCOPED_TRACE("locals read back");
        // LocalsFields describes the base class, so the template argument is spelled out and the
        // Mordane extra bytes are compared on their own afterwards.
        ExpectFieldsBack<CTemplateLocalData>(
            locals, back.GetLocals(), f.GetLocals(), LocalsFields(),
            {"name", "spare byte 1", "spare byte 2", "spare byte 3", "keyboard channel",
             "keyboard MIDI port 1", "keyboard USB port", "velocity curve", "octave",
             "override channel", "pad X", "pad Y", "synth by control", "synth by MIDI"});
        EXPECT_EQ(Bytes(back.GetLocals().m_extra, back.GetLocals().m_extra + 8),
                  Bytes(extra, extra + 8));
    }
    ExpectSameBytes(Of(back.BuildImage()), image);
}

TEST(MordaneLayout, EachPackedBitAlone) {
    using S = CBaseControlState;
    const std::function<void(S&)> clearState = ClearPackedFields;
    // An entry names a field, the call that sets it, its byte in the record and the bits expected
    // there. Channels 2, 3, 5 and 9 are used because minus 1 they become 1, 2, 4 and 8, the single
    // bits of the low half of byte 24. FlagB2 is set to false because its bit stands for false.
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
        {"display format 1", [](S& s) { s.SetDisplayFormat(eDisplayMinus64To63); }, 21, 0x01},
        {"display format 2", [](S& s) { s.SetDisplayFormat(eDisplayMMC); }, 21, 0x02},
        {"display format 3", [](S& s) { s.SetDisplayFormat(eDisplayOnStrokeOff); }, 21, 0x03},
        {"FormatFlag", [](S& s) { s.SetFormatFlag(true); }, 21, 0x40},
        {"channel 2", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(2); }, 24, 0x01},
        {"channel 3", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(3); }, 24, 0x02},
        {"channel 5", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(5); }, 24, 0x04},
        {"channel 9", [](S& s) { s.SetMIDIChannelOrMMCDeviceNum(9); }, 24, 0x08},
        {"high bits 10", [](S& s) { s.SetChannelHighBits(0x10); }, 24, 0x10},
        {"high bits 20", [](S& s) { s.SetChannelHighBits(0x20); }, 24, 0x20},
        {"high bits 40", [](S& s) { s.SetChannelHighBits(0x40); }, 24, 0x40},
    };
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "button");
        // A copy per pass keeps the button-only cases out of the shared list.
        std::vector<SBitCase<S>> cases = both;
        if (!continuous) {
            // The actions are spread over two bytes: momentary and toggle are bits of flags A,
            // while step is 0x20 in flags B.
            cases.push_back({"momentary", [](S& s) { s.SetAction(eActionMomentary); }, 19, 0x04});
            cases.push_back({"toggle", [](S& s) { s.SetAction(eActionToggle); }, 19, 0x08});
            cases.push_back({"step", [](S& s) { s.SetAction(eActionStep); }, 20, 0x20});
            // Sizes 2 and 65 are stored as 1 and 64, the lowest and the highest bit of a 7-bit
            // data byte.
            cases.push_back({"step size 2", [](S& s) { s.SetMultiStep(2); }, 26, 0x01});
            cases.push_back({"step size 65", [](S& s) { s.SetMultiStep(65); }, 26, 0x40});
        }
        // The second function writes the record and the third reads it and writes it again, so a
        // bit known to the writer but not to the reader is noticed too.
        ExpectEachBitAlone<S>(
            clearState, [&](S& s) { return Of(WriteMordaneControl(continuous, s)); },
            [&](const Bytes& record) {
                S back;
                int pos = 0;
                EXPECT_TRUE(ReadMordaneControl(continuous, back, record, pos));
                return Of(WriteMordaneControl(continuous, back));
            },
            cases);
    }

    using T = CMordaneTemplate;
    // Whole images are compared from here on, so the offset counts from the start of the image: 13
    // + 20 = 33.
    const size_t ports = kLocalsAt + 20;
    // The last case expects no bit at all: turning on the second MIDI port must leave the ports
    // byte unchanged.
    ExpectEachBitAlone<T>(
        [](T& t) {
            CMordaneLocals& l = t.GetLocals();
            // Ports that are on in a new template would hide the single bit under test, so they
            // are cleared first.
            l.m_keyboardUSBPort = l.m_keyboardMIDIPort1 = l.m_keyboardMIDIPort2 = false;
        },
        [](T& t) { return Of(t.BuildImage()); }, Reread,
        {
            {"keyboard USB", [](T& t) { t.GetLocals().m_keyboardUSBPort = true; }, ports, 0x10},
            {"keyboard MIDI port 1", [](T& t) { t.GetLocals().m_keyboardMIDIPort1 = true; }, ports,
             0x20},
            {"keyboard MIDI port 2 is not carried",
             [](T& t) { t.GetLocals().m_keyboardMIDIPort2 = true; }, ports, 0x00},
        });
}
