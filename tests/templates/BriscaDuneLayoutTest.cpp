/*
 * Pins down where the fields of the Brisca Dune image are stored, byte by byte and then bit by
 * bit. The first test gives the fields distinct values, writes one image, compares its records
 * with tables of expected bytes, and reads it into a fresh template to see which fields return.
 * The second starts from cleared packed fields and sets one thing at a time, so that two swapped
 * flags cannot hide behind each other. Both write again what they have read, which shows that
 * reading and writing agree with each other as well as with the tables.
 */
#include <gtest/gtest.h>

#include "ByteLayout.h"
#include "templates/products/brisca_dune/BriscaDuneControl.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"

using namespace byte_layout;

namespace {

// Where the records sit in the image.
const size_t kLocalsAt = 13;
// The group bytes and the options byte lie inside the 96-byte locals record, which ends at 108.
// The template option at 109 and the flags at 110 come between it and the zones.
const size_t kGroupsAt = kLocalsAt + 86;
const size_t kOptionsAt = kLocalsAt + 94;
const size_t kTemplateFlagsAt = 110;
const size_t kZonesAt = 111;
// The second zone, which GetKeyboardZone calls 1. From 111 to the pad bytes at 151 there is room
// for four zones of 10 bytes.
const size_t kZone2At = kZonesAt + 10;
const size_t kPadXAt = 151;
// Records do not follow id order. The first eight hold ids 24-31 and the next eight hold 0-7, so
// id 2 is record 8 + 2 = 10.
const size_t kId2At = 419 + 41 * 10;   // record 10
// Ids 72-103 begin at record 24, after three runs of eight, so id 74 is record 24 + 2 = 26.
const size_t kId74At = 419 + 41 * 26;  // record 26

// Reads an image into a new template and builds it again, so a bit survives only if the reader
// understood it. A failed read is reported but does not stop the test, since EXPECT_TRUE lets the
// function go on to return its bytes.
Bytes Reread(const Bytes& image) {
    CBriscaDuneTemplate back;
    int pos = 0;
    EXPECT_TRUE(back.ReadSysEx(image, pos));
    return Of(back.BuildImage());
}

}  // namespace

// Neighbouring fields get different values, so that a field written at the wrong place or with its
// halves swapped shows up as a wrong byte. When a field is added or moved, its setter here, its
// row in the layout table and its name in the read-back list have to change together.
TEST(BriscaDuneLayout, EveryFieldAtItsOffset) {
    CBriscaDuneTemplate t;
    t.SetZonesEnabled(true);

    // The pot and the button further down set opposite flags wherever they can. Their flags B
    // bytes, 0x2C and 0x53, have no bit in common and together fill all seven low bits.
    CBaseControlState& pot = *t.GetControlState(2);
    pot.SetName("Cutoff");
    pot.SetType(eTypeNRPN, false);
    // Values are written as high part * 128 + low part, so that the two parts can be read off in
    // the image as 0x0A and 0x11.
    pot.SetOffValue(0x0A * 128 + 0x11, false);
    pot.SetOnValue(0x5B * 128 + 0x6E, false);
    pot.SetFlagA0(true);
    pot.SetFlagA1(true);
    pot.SetAction(eActionStep);
    pot.SetFlagB0(true);
    pot.SetFlagB1(false);
    pot.SetFlagB2(false);
    pot.SetReversed(true);
    pot.SetFormatFlag(false);
    pot.SetPotCatchup(eCatchupPickup);
    pot.SetDisplayFormat(eDisplay14Bit);
    pot.SetMIDIControlMSBNum(0x23);
    pot.SetMIDIControlLSBNum(0x4A);
    pot.EnableMIDIPort1(true);
    pot.EnableMIDIPort2(false);
    pot.EnableUSBPort(true);
    pot.EnableUSBPort2(true);
    pot.SetMIDIPortGroup(eGroupAsBelow);
    pot.SetMIDIChanGroup(eGroupAsBelow);
    // Channels of a control count from 1 and are stored less one, with 0x40 as the mark of an own
    // channel: 12 becomes 0x40 + 0x0B = 0x4B.
    pot.SetMIDIChannelOrMMCDeviceNum(12);
    pot.SetSnapshotValue(0x44 * 128 + 0x55);
    pot.SetMultiStep(6);
    // Device bytes are indexed from 0 here, while the tables below count them from 1. Indices 1 to
    // 3 are therefore the "device bytes 2-4" of the record.
    pot.SetDeviceByte(1, 0x61);
    pot.SetDeviceByte(2, 0x62);
    pot.SetDeviceByte(3, 0x63);
    // The second byte is one more than the message length that the record stores: 0x05 here gives
    // length 4, and the button's 0x02 gives length 1. The first and third bytes go to the record
    // unchanged, and the message is padded to 12 bytes.
    pot.SetSysExData(SysExData({0x01, 0x05, 0x03, 0x41, 0x42, 0x7F, 0x43}));
    // Not in the record.
    pot.SetDeviceByte(0, 0x60);
    // These fields are set although the record has no place for them. Their names are missing from
    // the read-back list below, so nobody should count on them surviving a save and load.
    pot.SetFlagB6(true);
    pot.SetChannelHighBits(0x30);
    pot.SetMMCControlType(eMMCPause);

    CBaseControlState& button = *t.GetControlState(74);
    button.SetName("Hold");
    button.SetType(eTypeRPN, false);
    button.SetOffValue(0x02 * 128 + 0x09, false);
    // The on value, 240, is lower than the off value, 265, so the record must keep the two in
    // their own places and not sort them.
    button.SetOnValue(0x01 * 128 + 0x70, false);
    button.SetFlagA0(false);
    button.SetFlagA1(true);
    button.SetAction(eActionMomentary);
    button.SetFlagB0(false);
    button.SetFlagB1(true);
    button.SetFlagB2(true);
    button.SetReversed(false);
    button.SetFormatFlag(true);
    button.SetPotCatchup(static_cast<eCatchupType>(2));
    button.SetDisplayFormat(static_cast<eDisplayFormat>(4));
    button.SetMIDIControlMSBNum(0x07);
    button.SetMIDIControlLSBNum(0x40);
    button.EnableMIDIPort1(false);
    button.EnableMIDIPort2(true);
    button.EnableUSBPort(false);
    button.EnableUSBPort2(true);
    button.SetMIDIPortGroup(eGroupKeyboard);
    // No channel is set for the button, because a control in the keyboard group writes just the
    // group mark, 0x20.
    button.SetMIDIChanGroup(eGroupKeyboard);
    // A value below 128 still takes both bytes, with a zero high half: 0x33 is written as 00 33.
    button.SetSnapshotValue(0x33);
    button.SetMultiStep(2);
    button.SetDeviceByte(1, 0x71);
    button.SetDeviceByte(2, 0x72);
    button.SetDeviceByte(3, 0x73);
    button.SetSysExData(SysExData({0x00, 0x02, 0x00, 0x7E}));

    for (int k = 0; k < 8; ++k) {
        CBaseControlState& drum = *t.GetControlState(118 + k);
        // Both halves of the time change with k, giving 10 20 for control 118 up to 17 27 for
        // control 125. A shifted or repeated entry would break the sequence.
        drum.SetDrumAutoOffTime((0x10 + k) * 128 + 0x20 + k);
        drum.SetDrumOffSync(0x30 + k);
    }

    // Not in the record: the keyboard channel and ports, spare bytes 4 and 5, the override
    // channel and the synth settings.
    CBriscaDuneLocals& locals = t.GetLocals();
    // This fills the locals first; the lines after it then replace single fields, so the order
    // matters. Turning auto snapshot off leaves the options byte at 0x01 for pot pickup plus 0x04
    // for no aftertouch, 0x05.
    FillDistinctLocals(locals, "Dune Strings");
    locals.m_autoSnapshot = false;
    locals.m_keyboardMIDIChannel = 7;
    locals.m_keyboardMIDIPort2 = false;
    locals.m_keyboardUSBPort = false;
    locals.m_NUMCMN = 0x5A;
    locals.m_PGCNSIZE = 0x29;
    // A non-zero extra byte 3 reads as standard template 1.
    for (int i = 0; i < CBriscaDuneLocals::kExtraCount; ++i)
        locals.m_extra[i] = static_cast<unsigned char>(i < 15 ? 0x31 + i : 0x52);
    // The row-select bytes run from 0x40 to 0x4F. The last extra byte leaves its own series for
    // 0x52 because 0x31 + 15 would be 0x40 again, the same as the first byte here.
    for (int i = 0; i < CBriscaDuneLocals::kRowSelectDataSize; ++i)
        locals.m_rowSelectData[i] = static_cast<unsigned char>(0x40 + i);
    locals.m_rowSelectSettings[0] = 0x50;
    locals.m_rowSelectSettings[1] = 0x51;
    CTemplateGroupData& groups = *t.GetGroupData();
    // With both "as common" marks at 0, the keyboard's channel and ports are written with the own
    // mark 0x40. Channel 9 gives 0x48, and MIDI port 2 with USB gives 0x40 + 0x02 + 0x04 = 0x46.
    groups.m_keyboardChannelAsCommon = 0;
    groups.m_keyboardChannel = 9;
    groups.m_keyboardPortsAsCommon = 0;
    groups.m_keyboardMIDIPort1 = 0;
    groups.m_keyboardMIDIPort2 = 1;
    groups.m_keyboardUSBPort = 1;
    groups.m_keyboardUSBPort2 = 0;
    // The common channel counts from 1 and has no mark, so 13 is stored as 0x0C. The common ports
    // byte does carry 0x40: MIDI port 1 and USB 2 make 0x49.
    groups.m_commonChannel = 13;
    groups.m_commonMIDIPort1 = 1;
    groups.m_commonMIDIPort2 = 0;
    groups.m_commonUSBPort = 0;
    groups.m_commonUSBPort2 = 1;

    CKeyboardZone& zone = *t.GetKeyboardZone(1);
    // The helper can fail with an ASSERT of its own, which would end only the helper. The macro
    // makes the test stop too, before it compares a half-filled zone.
    ASSERT_NO_FATAL_FAILURE(FillDistinctZone(zone));
    // These three lines come after the fill so as to override it. With USB 2 off, the ports byte
    // is 0x02 + 0x04 for the ports and 0x20 for the keyboard group, 0x26.
    zone.m_chanGroup = eGroupAsBelow;
    zone.m_portGroup = eGroupKeyboard;
    zone.m_usbPort2 = false;

    const Bytes image = Of(t.WriteSysEx());
    // The fixed offsets below are used without further checks, so a wrong size ends the test here.
    ASSERT_EQ(image.size(), 4112u);
    {
        SCOPED_TRACE("pot record, id 2");
        // The rows cover the 41 bytes of the record without a gap. FlagB0 and FlagB2 are stored
        // inverted: FlagB2 is false and adds 0x04, while FlagB0 is true and adds nothing. With
        // 0x08 for reversed and 0x20 for catch-up 1, that makes 0x2C.
        ExpectLayout(image, kId2At, 41,
                     {
                         {"name", 0, Text("Cutoff  ")},
                         {"type", 8, {0x02}},
                         {"off value, MSB then LSB", 9, {0x0A, 0x11}},
                         {"on value, MSB then LSB", 11, {0x5B, 0x6E}},
                         {"flags A: FlagA0, FlagA1, step", 13, {0x13}},
                         {"flags B: FlagB2 false, reversed, catch-up 1", 14, {0x2C}},
                         {"display format 9", 15, {0x09}},
                         {"MSB number", 16, {0x23}},
                         {"LSB number", 17, {0x4A}},
                         {"ports: MIDI port 1, USB, USB 2, own group", 18, {0x4D}},
                         {"own channel 12", 19, {0x4B}},
                         {"snapshot, MSB then LSB", 20, {0x44, 0x55}},
                         {"step size - 1", 22, {0x05}},
                         {"device bytes 2-4", 23, {0x61, 0x62, 0x63}},
                         {"has a value position", 26, {0x01}},
                         {"message length", 27, {0x04}},
                         {"value position", 28, {0x03}},
                         {"message", 29, Padded({0x41, 0x42, 0x7F, 0x43}, 12)},
                     });
    }
    {
        SCOPED_TRACE("button record, id 74");
        // The step size is stored less one, so 2 gives 0x01. FlagB0 is false here and so sets its
        // bit: 0x01 + 0x02 + 0x10 + 0x40 = 0x53.
        ExpectLayout(image, kId74At, 41,
                     {
                         {"name", 0, Text("Hold    ")},
                         {"type", 8, {0x03}},
                         {"off value, MSB then LSB", 9, {0x02, 0x09}},
                         {"on value, MSB then LSB", 11, {0x01, 0x70}},
                         {"flags A: FlagA1, momentary", 13, {0x06}},
                         {"flags B: FlagB0 false, FlagB1, FormatFlag, catch-up 2", 14, {0x53}},
                         {"display format 4", 15, {0x04}},
                         {"MSB number", 16, {0x07}},
                         {"LSB number", 17, {0x40}},
                         {"ports: MIDI port 2, USB 2, keyboard group", 18, {0x2A}},
                         {"keyboard channel group", 19, {0x20}},
                         {"snapshot, MSB then LSB", 20, {0x00, 0x33}},
                         {"step size - 1", 22, {0x01}},
                         {"device bytes 2-4", 23, {0x71, 0x72, 0x73}},
                         {"no value position", 26, {0x00}},
                         {"message length", 27, {0x01}},
                         {"value position", 28, {0x00}},
                         {"message", 29, Padded({0x7E}, 12)},
                     });
    }
    {
        SCOPED_TRACE("locals");
        // The 16 extra bytes are not stored in one run. They fill the places between the other
        // fields, at 49-51, 54, 57, 58-67 and 95, so a new field cannot simply be put beside them.
        ExpectLayout(image, kLocalsAt, 96,
                     {
                         {"template name", 0, Text("Dune Strings                       ")},
                         {"manufacturer name", 35, Text("Corvenna     ")},
                         {"spare byte 1", 48, {0x0B}},
                         {"extra bytes 1-3", 49, {0x31, 0x32, 0x33}},
                         {"group pages", 52, {0x03}},
                         {"group page number", 53, {0x02}},
                         {"extra byte 4", 54, {0x34}},
                         {"NUMCMN", 55, {0x5A}},
                         {"PGCNSIZE", 56, {0x29}},
                         {"extra byte 5", 57, {0x35}},
                         {"extra bytes 6-15",
                          58,
                          {0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}},
                         {"row-select data",
                          68,
                          {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B,
                           0x4C, 0x4D, 0x4E, 0x4F}},
                         {"row-select settings", 84, {0x50, 0x51}},
                         {"groups: keyboard channel 9, own", 86, {0x48}},
                         {"groups: keyboard MIDI port 2, USB, own ports", 87, {0x46}},
                         {"groups: common channel 13 - 1", 88, {0x0C}},
                         {"groups: common MIDI port 1, USB 2", 89, {0x49}},
                         {"spare byte 2", 90, {0x15}},
                         {"spare byte 3", 91, {0x16}},
                         {"velocity curve", 92, {0x03}},
                         {"octave", 93, {0x06}},
                         {"pot pickup, no aftertouch", 94, {0x05}},
                         {"extra byte 16", 95, {0x52}},
                     });
    }
    {
        SCOPED_TRACE("zone 2");
        // Unlike the group channels, a zone's channel counts from 0: the own channel 13 is 0x40 +
        // 0x0D = 0x4D. The controllers byte has 0x01 for pitch bend and 0x04 for aftertouch; the
        // mod wheel's 0x02 is clear.
        ExpectLayout(image, kZone2At, 10,
                     {
                         {"own channel 13", 0, {0x4D}},
                         {"ports: MIDI port 2, USB, keyboard group", 1, {0x26}},
                         {"velocity", 2, {0x03}},
                         {"bottom note", 3, {0x24}},
                         {"top note", 4, {0x60}},
                         {"transpose", 5, {0x4C}},
                         {"pitch bend, aftertouch", 6, {0x05}},
                         {"zeros", 7, Zeros(3)},
                     });
    }
    {
        SCOPED_TRACE("template bytes");
        ExpectLayout(image, 109, 2, {{"template option", 0, {0x00}}, {"zones enabled", 1, {0x01}}});
        // These rows run from 151 up to the first control record at 419. The parts are 2 pad
        // types, 2 spare bytes, 16 bytes of drum times, 8 of off-sync and 240 reserved, 268 in
        // all.
        ExpectLayout(
            image, kPadXAt, 268,
            {
                {"pad X axis type", 0, {0x01}},
                {"pad Y axis type", 1, {0x04}},
                {"spare template bytes", 2, {0x00, 0x00}},
                {"drum auto-off of 118-125, MSB then LSB",
                 4,
                 {0x10, 0x20, 0x11, 0x21, 0x12, 0x22, 0x13, 0x23, 0x14, 0x24, 0x15, 0x25, 0x16,
                  0x26, 0x17, 0x27}},
                {"drum off-sync of 118-125", 20, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}},
                {"reserved", 28, Zeros(240)},
            });
    }

    CBriscaDuneTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    CBriscaDuneTemplate f;  // what the reading template held before
    for (int id : {2, 74}) {
        SCOPED_TRACE(id == 2 ? "pot record read back" : "button record read back");
        // The list names the fields that the record carries. Device byte 1, FlagB6, the channel's
        // high bits and the MMC type were set on the pot but are left out, as the record does not
        // hold them.
        ExpectFieldsBack(*t.GetControlState(id), *back.GetControlState(id), *f.GetControlState(id),
                         StateFields(), {"name",          "type",         "off value",
                                         "on value",      "snapshot",     "FlagA0",
                                         "FlagA1",        "FlagB0",       "FlagB1",
                                         "FlagB2",        "MIDI port 1",  "MIDI port 2",
                                         "USB port",      "USB port 2",   "port group",
                                         "channel group", "reversed",     "catch-up",
                                         "LSB number",    "MSB number",   "channel or device",
                                         "action",        "step",         "display format",
                                         "format flag",   "SysEx data",   "device byte 2",
                                         "device byte 3", "device byte 4"});
    }
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(118 + k);
        EXPECT_EQ(back.GetControlState(118 + k)->GetDrumAutoOffTime(), (0x10 + k) * 128 + 0x20 + k);
        EXPECT_EQ(back.GetControlState(118 + k)->GetDrumOffSync(), 0x30 + k);
    }
    {
        SCOPED_TRACE("locals read back");
        // The template argument makes the comparison use the base class, to which the shared field
        // table belongs. What only this product has is compared by hand below.
        ExpectFieldsBack<CTemplateLocalData>(
            locals, back.GetLocals(), f.GetLocals(), LocalsFields(),
            {"name", "manufacturer name", "spare byte 1", "spare byte 2", "spare byte 3",
             "velocity curve", "octave", "aftertouch", "pot pickup", "auto snapshot", "pad X",
             "pad Y", "group pages", "group page number", "standard template"});
        const CBriscaDuneLocals& l = back.GetLocals();
        EXPECT_EQ(Bytes(l.m_extra, l.m_extra + 16), Bytes(locals.m_extra, locals.m_extra + 16));
        EXPECT_EQ(l.m_NUMCMN, 0x5A);
        EXPECT_EQ(l.m_PGCNSIZE, 0x29);
        EXPECT_EQ(Bytes(l.m_rowSelectData, l.m_rowSelectData + 16),
                  Bytes(locals.m_rowSelectData, locals.m_rowSelectData + 16));
        EXPECT_EQ(Bytes(l.m_rowSelectSettings, l.m_rowSelectSettings + 2), (Bytes{0x50, 0x51}));
        EXPECT_TRUE(*back.GetGroupData() == groups);
    }
    {
        SCOPED_TRACE("zone read back");
        ExpectFieldsBack(zone, *back.GetKeyboardZone(1), *f.GetKeyboardZone(1), ZoneFields(),
                         {"channel", "channel group", "port group", "MIDI port 1", "MIDI port 2",
                          "USB port", "USB port 2", "velocity", "bottom note", "top note",
                          "transpose", "pitch bend", "mod wheel", "aftertouch"});
    }
    EXPECT_TRUE(back.GetZonesEnabled());
    // The image is built from the second template alone, so a field that was read wrongly would
    // show as a changed byte even if no list above names it.
    ExpectSameBytes(Of(back.BuildImage()), image);

    // The template option and flag, which only an image sets.
    Bytes unit = image;
    // The flags byte holds two separate settings, 0x01 for zones enabled and 0x04 for the template
    // flag. With just 0x04 the flag must read as set and the zones as off, and a rebuild must keep
    // both bytes.
    unit[109] = 0x2B;
    unit[kTemplateFlagsAt] = 0x04;
    CBriscaDuneTemplate u;
    // This is a new image, so reading starts from its first byte again.
    pos = 0;
    ASSERT_TRUE(u.ReadSysEx(unit, pos));
    EXPECT_EQ(u.GetTemplateOption(), 0x2B);
    EXPECT_TRUE(u.GetTemplateFlag());
    EXPECT_FALSE(u.GetZonesEnabled());
    ExpectSameBytes(Of(u.BuildImage()), unit);
}

TEST(BriscaDuneLayout, EachPackedBitAlone) {
    using S = CBaseControlState;
    // Every packed field clear: no flag, no port, normal action, catch-up 0, display format 0,
    // the common port and channel groups.
    const std::function<void(S&)> clearState = [](S& s) {
        // MIDI port 2, USB port 2 and FlagB0 to FlagB2 are not touched here, so their bits depend
        // on what a new state holds. Whoever changes those defaults has to extend this function.
        s.SetType(eTypeCC, false);
        s.SetFormatFlag(false);
        s.SetPotCatchup(static_cast<eCatchupType>(0));
        s.EnableMIDIPort1(false);
        s.EnableUSBPort(false);
        s.SetMIDIPortGroup(eGroupCommon);
        s.SetMIDIChanGroup(eGroupCommon);
    };
    // The setter changes the group along with the channel, since the channel is written only for a
    // control in its own group. Channels 1, 2, 3, 5 and 9 are used because less one they are 0, 1,
    // 2, 4 and 8, which tests each channel bit beside the mark 0x40.
    auto own = [](int channel) {
        return [channel](S& s) {
            s.SetMIDIChanGroup(eGroupAsBelow);
            s.SetMIDIChannelOrMMCDeviceNum(channel);
        };
    };
    // Makes a setter from a plain number, so that formats 1, 2, 4 and 8 can test one bit each.
    // Format 17 (0x11) adds the fifth bit.
    auto format = [](int f) {
        return [f](S& s) { s.SetDisplayFormat(static_cast<eDisplayFormat>(f)); };
    };
    // Each row gives a name, a change, an offset within the 41-byte record and the byte expected
    // there. Records are written and read on their own here, without a template around them.
    ExpectEachBitAlone<S>(
        clearState, [](S& s) { return Of(WriteBriscaDuneControl(s)); },
        [](const Bytes& record) {
            S back;
            int pos = 0;
            EXPECT_TRUE(ReadBriscaDuneControl(back, record, pos));
            return Of(WriteBriscaDuneControl(back));
        },
        {
            {"FlagA0", [](S& s) { s.SetFlagA0(true); }, 13, 0x01},
            {"FlagA1", [](S& s) { s.SetFlagA1(true); }, 13, 0x02},
            {"momentary", [](S& s) { s.SetAction(eActionMomentary); }, 13, 0x04},
            {"toggle", [](S& s) { s.SetAction(eActionToggle); }, 13, 0x08},
            {"step", [](S& s) { s.SetAction(eActionStep); }, 13, 0x10},
            {"FlagB0 false", [](S& s) { s.SetFlagB0(false); }, 14, 0x01},
            {"FlagB1", [](S& s) { s.SetFlagB1(true); }, 14, 0x02},
            {"FlagB2 false", [](S& s) { s.SetFlagB2(false); }, 14, 0x04},
            {"reversed", [](S& s) { s.SetReversed(true); }, 14, 0x08},
            {"FormatFlag", [](S& s) { s.SetFormatFlag(true); }, 14, 0x10},
            {"catch-up 1", [](S& s) { s.SetPotCatchup(eCatchupPickup); }, 14, 0x20},
            {"catch-up 2", [](S& s) { s.SetPotCatchup(static_cast<eCatchupType>(2)); }, 14, 0x40},
            {"display format 1", format(1), 15, 0x01},
            {"display format 2", format(2), 15, 0x02},
            {"display format 4", format(4), 15, 0x04},
            {"display format 8", format(8), 15, 0x08},
            {"display format 17", format(17), 15, 0x11},
            {"MIDI port 1", [](S& s) { s.EnableMIDIPort1(true); }, 18, 0x01},
            {"MIDI port 2", [](S& s) { s.EnableMIDIPort2(true); }, 18, 0x02},
            {"USB port", [](S& s) { s.EnableUSBPort(true); }, 18, 0x04},
            {"USB port 2", [](S& s) { s.EnableUSBPort2(true); }, 18, 0x08},
            {"keyboard port group", [](S& s) { s.SetMIDIPortGroup(eGroupKeyboard); }, 18, 0x20},
            {"own port group", [](S& s) { s.SetMIDIPortGroup(eGroupAsBelow); }, 18, 0x40},
            {"own channel 1", own(1), 19, 0x40},
            {"own channel 2", own(2), 19, 0x41},
            {"own channel 3", own(3), 19, 0x42},
            {"own channel 5", own(5), 19, 0x44},
            {"own channel 9", own(9), 19, 0x48},
            {"keyboard channel group", [](S& s) { s.SetMIDIChanGroup(eGroupKeyboard); }, 19, 0x20},
        });

    using T = CBriscaDuneTemplate;
    const std::function<void(T&)> clearTemplate = [](T& t) {
        CKeyboardZone& z = *t.GetKeyboardZone(0);
        z.m_chanGroup = eGroupCommon;
        z.m_portGroup = eGroupCommon;
        z.m_usbPort = z.m_midiPort1 = z.m_midiPort2 = false;
        z.m_pitchBend = z.m_modWheel = z.m_aftertouch = false;
        CTemplateGroupData& g = *t.GetGroupData();
        // The reset has to come before the assignments below, or it would undo them. It also
        // covers the USB port 2 fields, which are not set one by one.
        g = CTemplateGroupData();
        // Following the common group is the clear state: its bytes are zero, and a keyboard
        // channel or ports of its own would add the mark 0x40.
        g.m_keyboardChannelAsCommon = 1;
        g.m_keyboardPortsAsCommon = 1;
        g.m_keyboardMIDIPort1 = g.m_keyboardMIDIPort2 = g.m_keyboardUSBPort = 0;
        g.m_commonMIDIPort1 = g.m_commonMIDIPort2 = g.m_commonUSBPort = 0;
    };
    // The reference return type is needed. With a deduced type the lambda would return a copy, and
    // the setters below would change that copy and leave the template as it was.
    auto zone = [](T& t) -> CKeyboardZone& { return *t.GetKeyboardZone(0); };
    auto groups = [](T& t) -> CTemplateGroupData& { return *t.GetGroupData(); };
    // The helper lambda and the channel are captured by value, so the returned setter stays valid
    // after this call has ended. Zone channels count from 0, so 0, 1, 2, 4 and 8 give 0x40, 0x41,
    // 0x42, 0x44 and 0x48.
    auto zoneOwn = [zone](int channel) {
        return [zone, channel](T& t) {
            zone(t).m_chanGroup = eGroupAsBelow;
            zone(t).m_midiChannel = channel;
        };
    };
    // Clearing the "as common" mark is what makes the channel count as the keyboard's own. It
    // counts from 1, so channel 5 is written as 0x44, where a zone writes 0x44 for channel 4.
    auto keyboardOwn = [groups](int channel) {
        return [groups, channel](T& t) {
            groups(t).m_keyboardChannelAsCommon = 0;
            groups(t).m_keyboardChannel = static_cast<unsigned char>(channel);
        };
    };
    // The common channel has no mark, and channel 1 would be written as 0, the same as the clear
    // state. The rows therefore begin with channel 2, which gives 0x01.
    auto common = [groups](int channel) {
        return [groups, channel](T& t) {
            groups(t).m_commonChannel = static_cast<unsigned char>(channel);
        };
    };
    // Unlike the record offsets above, these count from the start of the whole image. The zone's
    // ports and controllers are bytes 1 and 6 of its record.
    const size_t zoneChannel = kZonesAt, zonePorts = kZonesAt + 1, zoneControllers = kZonesAt + 6;
    const size_t kbChannel = kGroupsAt, kbPorts = kGroupsAt + 1, cmChannel = kGroupsAt + 2,
                 cmPorts = kGroupsAt + 3;
    // Each change goes through a whole image and back. The common ports byte has 0x40 even with no
    // port on, so its four rows expect 0x41, 0x42, 0x44 and 0x48 and also give the 0x40.
    ExpectEachBitAlone<T>(
        clearTemplate, [](T& t) { return Of(t.BuildImage()); }, Reread,
        {
            {"zone own channel 0", zoneOwn(0), zoneChannel, 0x40},
            {"zone own channel 1", zoneOwn(1), zoneChannel, 0x41},
            {"zone own channel 2", zoneOwn(2), zoneChannel, 0x42},
            {"zone own channel 4", zoneOwn(4), zoneChannel, 0x44},
            {"zone own channel 8", zoneOwn(8), zoneChannel, 0x48},
            {"zone keyboard channel group", [zone](T& t) { zone(t).m_chanGroup = eGroupKeyboard; },
             zoneChannel, 0x20},
            {"zone MIDI port 1", [zone](T& t) { zone(t).m_midiPort1 = true; }, zonePorts, 0x01},
            {"zone MIDI port 2", [zone](T& t) { zone(t).m_midiPort2 = true; }, zonePorts, 0x02},
            {"zone USB", [zone](T& t) { zone(t).m_usbPort = true; }, zonePorts, 0x04},
            {"zone USB 2", [zone](T& t) { zone(t).m_usbPort2 = true; }, zonePorts, 0x08},
            {"zone keyboard port group", [zone](T& t) { zone(t).m_portGroup = eGroupKeyboard; },
             zonePorts, 0x20},
            {"zone own port group", [zone](T& t) { zone(t).m_portGroup = eGroupAsBelow; },
             zonePorts, 0x40},
            {"zone pitch bend", [zone](T& t) { zone(t).m_pitchBend = true; }, zoneControllers,
             0x01},
            {"zone mod wheel", [zone](T& t) { zone(t).m_modWheel = true; }, zoneControllers, 0x02},
            {"zone aftertouch", [zone](T& t) { zone(t).m_aftertouch = true; }, zoneControllers,
             0x04},
            {"keyboard own channel 1", keyboardOwn(1), kbChannel, 0x40},
            {"keyboard own channel 2", keyboardOwn(2), kbChannel, 0x41},
            {"keyboard own channel 3", keyboardOwn(3), kbChannel, 0x42},
            {"keyboard own channel 5", keyboardOwn(5), kbChannel, 0x44},
            {"keyboard own channel 9", keyboardOwn(9), kbChannel, 0x48},
            {"keyboard MIDI port 1", [groups](T& t) { groups(t).m_keyboardMIDIPort1 = 1; }, kbPorts,
             0x01},
            {"keyboard MIDI port 2", [groups](T& t) { groups(t).m_keyboardMIDIPort2 = 1; }, kbPorts,
             0x02},
            {"keyboard USB", [groups](T& t) { groups(t).m_keyboardUSBPort = 1; }, kbPorts, 0x04},
            {"keyboard USB 2", [groups](T& t) { groups(t).m_keyboardUSBPort2 = 1; }, kbPorts, 0x08},
            {"keyboard ports of its own", [groups](T& t) { groups(t).m_keyboardPortsAsCommon = 0; },
             kbPorts, 0x40},
            {"common channel 2", common(2), cmChannel, 0x01},
            {"common channel 3", common(3), cmChannel, 0x02},
            {"common channel 5", common(5), cmChannel, 0x04},
            {"common channel 9", common(9), cmChannel, 0x08},
            {"common MIDI port 1", [groups](T& t) { groups(t).m_commonMIDIPort1 = 1; }, cmPorts,
             0x41, 0x40},
            {"common MIDI port 2", [groups](T& t) { groups(t).m_commonMIDIPort2 = 1; }, cmPorts,
             0x42, 0x40},
            {"common USB", [groups](T& t) { groups(t).m_commonUSBPort = 1; }, cmPorts, 0x44, 0x40},
            {"common USB 2", [groups](T& t) { groups(t).m_commonUSBPort2 = 1; }, cmPorts, 0x48,
             0x40},
            {"pot pickup", [](T& t) { t.GetLocals().m_potPickup = true; }, kOptionsAt, 0x01},
            {"auto snapshot", [](T& t) { t.GetLocals().m_autoSnapshot = true; }, kOptionsAt, 0x02},
            {"no aftertouch", [](T& t) { t.GetLocals().m_aftertouch = false; }, kOptionsAt, 0x04},
            {"zones enabled", [](T& t) { t.SetZonesEnabled(true); }, kTemplateFlagsAt, 0x01},
        });
}
