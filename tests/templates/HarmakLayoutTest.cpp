/*
 * Pins the byte layout of the Harmak template image in both directions, writing and reading. The
 * first test fills a template with telling values, writes it, compares its records byte by byte
 * with hand-written tables, then reads the image into a second template and compares fields and
 * bytes again. The second test sets packed settings one at a time and gives the byte and mask
 * expected for each. Both rely on the offsets below, on the effect helpers and on the comparison
 * functions of byte_layout. The tables are written out independently of the template code, so a
 * change of format has to be made in both places.
 */
#include <gtest/gtest.h>

#include "ByteLayout.h"
#include "templates/products/harmak/HarmakControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

using namespace byte_layout;

namespace {

// Where the records sit in the image.
const size_t kLocalsAt = 13;
// The offsets follow from the record sizes: 40 bytes of locals from 13 end at 53, 16 bytes of
// audio end at 69, and the 64 bytes of effect 1 end at 133.
const size_t kAudioAt = 53;
const size_t kFX1At = 69;
const size_t kFX2At = 133;
// Effect 2 ends at 133 + 64 = 197. One byte that belongs to neither record sits there, which puts
// the flag at 198.
const size_t kZonesFlagAt = 198;
// Zone records are 10 bytes long and start right after the flag, so zone 2, index 1 in the model,
// begins at 209.
const size_t kZone2At = 199 + 10;
// Control records are 52 bytes long and do not follow id order: record 0 holds id 0, record 1
// holds id 93 and record 2 holds id 1. Id 93 therefore starts at 457 and id 1 at 509.
const size_t kId93At = 405 + 52 * 1;  // record 1
const size_t kId1At = 405 + 52 * 2;   // record 2

// Every effect field holds first plus its place in the field list (delay level first, EQ high
// last), so each value names its field.
void SetEffect(CEffectSettingsData& fx, int first) {
    // The order of this array is a contract with EffectLayout, which finds a field's value as f
    // plus its index here. It differs from the order of the bytes in the record, so moving an
    // entry means changing the matching f + n as well.
    unsigned char* const fields[] = {&fx.m_delayLevel,
                                     &fx.m_delayDecay,
                                     &fx.m_delayFeedback,
                                     &fx.m_delayWidth,
                                     &fx.m_delayType,
                                     &fx.m_reverbType,
                                     &fx.m_reverbLevel,
                                     &fx.m_reverbDecay,
                                     &fx.m_chorusType,
                                     &fx.m_chorusLevel,
                                     &fx.m_chorusRate,
                                     &fx.m_chorusModDepth,
                                     &fx.m_chorusModCentre,
                                     &fx.m_compressorRatio,
                                     &fx.m_compressorThreshold,
                                     &fx.m_compressorAuto,
                                     &fx.m_compressorAttack,
                                     &fx.m_compressorDecay,
                                     &fx.m_distortionLevel,
                                     &fx.m_distortionOutput,
                                     &fx.m_distortionCompensation,
                                     &fx.m_eqLow,
                                     &fx.m_eqMid,
                                     &fx.m_eqHigh};
    // The 24 fields take consecutive values: a first of 0x01 gives 0x01 to 0x18, and 0x21 gives
    // 0x21 to 0x38. The two ranges do not overlap, so exchanged effect records show up, and both
    // stay below 0x80 as SysEx data bytes must.
    for (unsigned char* field : fields) *field = static_cast<unsigned char>(first++);
}

// The effect record of SetEffect (first, ...), as the format lays it out.
std::vector<SField> EffectLayout(int f) {
    // The cast is needed because braces do not allow an int variable to be narrowed to a byte.
    auto b = [](int value) { return Bytes{static_cast<unsigned char>(value)}; };
    // The number after each name is the offset in the record, while f + n is the place in
    // SetEffect's array. With f = 0x01, reverb level is 0x07 at offset 10 and reverb type 0x06 at
    // offset 11. The runs of zeros fill the gaps, so the entries cover all 64 bytes and a stray
    // value between fields is caught too.
    return {
        {"delay level", 0, b(f + 0)},
        {"delay decay", 1, b(f + 1)},
        {"delay feedback", 2, b(f + 2)},
        {"delay width", 3, b(f + 3)},
        {"delay type", 4, b(f + 4)},
        {"zeros", 5, Zeros(5)},
        {"reverb level", 10, b(f + 6)},
        {"reverb type", 11, b(f + 5)},
        {"reverb decay", 12, b(f + 7)},
        {"zeros", 13, Zeros(7)},
        {"chorus level", 20, b(f + 9)},
        {"chorus type", 21, b(f + 8)},
        {"chorus rate", 22, b(f + 10)},
        {"chorus mod depth", 23, b(f + 11)},
        {"chorus mod centre", 24, b(f + 12)},
        {"zeros", 25, Zeros(5)},
        {"compressor ratio", 30, b(f + 13)},
        {"compressor threshold", 31, b(f + 14)},
        {"compressor attack", 32, b(f + 16)},
        {"compressor decay", 33, b(f + 17)},
        {"zeros", 34, Zeros(2)},
        {"compressor auto", 36, b(f + 15)},
        {"zeros", 37, Zeros(5)},
        {"distortion level", 42, b(f + 18)},
        {"distortion compensation", 43, b(f + 20)},
        {"distortion output", 44, b(f + 19)},
        {"zeros", 45, Zeros(3)},
        {"EQ low", 48, b(f + 21)},
        {"EQ high", 49, b(f + 23)},
        {"EQ mid", 50, b(f + 22)},
        {"zeros", 51, Zeros(13)},
    };
}

// Takes an image through the model and back. The result comes from BuildImage because WriteSysEx
// also restores bytes that the model does not keep, which would hide a bit lost in reading.
Bytes Reread(const Bytes& image) {
    CHarmakTemplate back;
    int pos = 0;
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_TRUE(back.ReadSysEx(image, pos));
    return Of(back.BuildImage());
}

}  // namespace

// Values are chosen to differ within a record where they can, so that two exchanged fields do not
// cancel out. The template t stays the reference for the comparisons after reading.
TEST(HarmakLayout, EveryFieldAtItsOffset) {
    CHarmakTemplate t;
    // A new template has its zones off, so the flag byte would be 0 whether or not it was written.
    t.SetZonesEnabled(true);

    // Id 1 belongs to the continuous block, ids 0 to 92. GetControlState returns null outside 0 to
    // 148, so an id dereferenced here must stay within that range.
    CBaseControlState& pot = *t.GetControlState(1);
    FillDistinctContinuous(pot);
    // The zeros expected from offset 47 to the end of this record show that the setting leaves no
    // trace there.
    pot.SetDrumOffSync(3);  // not in a continuous record

    // Id 93 is the first of the button block, whose records also carry an action and a step size.
    CBaseControlState& button = *t.GetControlState(93);
    FillDistinctButton(button, eTypeCC, eDisplayOnStrokeOff);
    // The leading 0x00 shows that the data is not cut off at a zero byte.
    button.SetSysExData(SysExData({0x00, 0x02, 0x01, 0x7F}));
    // Stored as the size less one, so 6 is expected as 0x05 at offset 47.
    button.SetMultiStep(6);

    CTemplateLocalData& locals = *t.GetLocalData();
    FillDistinctLocals(locals, "Lead Synth");

    CKeyboardZone& zone = *t.GetKeyboardZone(1);
    // A fatal failure inside a helper leaves just the helper. The macro ends this test as well, so
    // it does not go on with a half-filled zone.
    ASSERT_NO_FATAL_FAILURE(FillDistinctZone(zone));

    // A reference into t, not a copy: the assignments below change the template that is written,
    // and the same object is compared with the one read back near the end.
    CAudioSettingsData& audio = t.GetAudioSettings();
    audio.m_inputMode = 0x02;
    audio.m_input1Gain = 0x51;
    audio.m_input1Pan = 0x12;
    audio.m_spare1 = 0x23;
    audio.m_fx1Routing = 0x01;
    audio.m_input2Gain = 0x45;
    audio.m_input2Pan = 0x67;
    audio.m_spare2 = 0x34;
    audio.m_fx2Routing = 0x05;
    audio.m_stereoGain = 0x56;
    audio.m_stereoWidth = 0x78;
    audio.m_spare3 = 0x3C;
    audio.m_stereoFxRouting = 0x06;
    SetEffect(t.GetFX1Settings(), 0x01);
    SetEffect(t.GetFX2Settings(), 0x21);

    const Bytes image = Of(t.WriteSysEx());
    // 405 bytes before the control records, 150 records of 52 and 3 trailing bytes make 8208. The
    // test stops on another size because the offsets below would no longer mean anything.
    ASSERT_EQ(image.size(), 8208u);
    {
        SCOPED_TRACE("continuous record, id 1");
        // Packed bytes are sums of the masks in the second test. Flags A is 0x01 + 0x10 + 0x40 =
        // 0x51. Flags B is 0x01 + 0x04 + 0x08 + 0x40 = 0x4D, where 0x04 stands for FlagB2 being
        // false. Channel 11 is stored as 0x0A in the low four bits, and the high bits 0x30 make it
        // 0x3A.
        ExpectLayout(image, kId1At, 52,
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
                         {"SysEx data", 26, Padded({0x01, 0x04, 0x02, 0x43, 0x7F, 0x12}, 21)},
                         {"zeros", 47, Zeros(5)},
                     });
    }
    {
        SCOPED_TRACE("button record, id 93");
        // Same layout as the continuous record up to offset 46, but byte 47 holds the step size
        // and the action adds bits to the flags. Momentary is 0x04, so flags A is 0x02 + 0x04 +
        // 0x20 = 0x26.
        ExpectLayout(image, kId93At, 52,
                     {
                         {"name", 0, Text("Hold            ")},
                         {"type", 16, {0x01}},
                         {"off value", 17, {0x09}},
                         {"on value", 18, {0x70}},
                         {"flags A: FlagA1, momentary, MIDI port 1", 19, {0x26}},
                         {"flags B: FlagB1, reversed", 20, {0x12}},
                         {"format: display format 3", 21, {0x03}},
                         {"MSB number", 22, {0x06}},
                         {"LSB number", 23, {0x40}},
                         {"channel 3 - 1, high bits 20", 24, {0x22}},
                         {"snapshot", 25, {0x33}},
                         {"SysEx data", 26, Padded({0x00, 0x02, 0x01, 0x7F}, 21)},
                         {"step size - 1", 47, {0x05}},
                         {"zeros", 48, Zeros(4)},
                     });
    }
    {
        SCOPED_TRACE("locals");
        // The keyboard channel is stored as it is, not less one as in a control record: 6 + 0x10 +
        // 0x40 = 0x56. In the options byte 0x05, 0x01 is auto snapshot and 0x04 means no
        // aftertouch, while the clear 0x02 means a synth template. Spare byte 4 comes before spare
        // bytes 2 and 3.
        ExpectLayout(image, kLocalsAt, 40,
                     {
                         {"template name", 0, Text("Lead Synth      ")},
                         {"spare byte 1", 16, {0x0B}},
                         {"manufacturer name", 17, Text("Corvenna     ")},
                         {"spare byte 4", 30, {0x0E}},
                         {"keyboard: channel 6, USB, MIDI port 2", 31, {0x56}},
                         {"spare byte 2", 32, {0x15}},
                         {"spare byte 3", 33, {0x16}},
                         {"velocity curve", 34, {0x03}},
                         {"octave", 35, {0x06}},
                         {"auto snapshot, no aftertouch", 36, {0x05}},
                         {"override MIDI channel", 37, {0x09}},
                         {"pad X axis type", 38, {0x01}},
                         {"pad Y axis type", 39, {0x04}},
                     });
    }
    {
        SCOPED_TRACE("zone 2");
        // The first byte is channel 13 with USB and MIDI port 2: 0x0D + 0x10 + 0x40 = 0x5D. The
        // controller byte 0x05 is pitch bend 0x01 plus aftertouch 0x04, which leaves the mod wheel
        // bit 0x02 clear.
        ExpectLayout(image, kZone2At, 10,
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
        SCOPED_TRACE("audio");
        // Thirteen settings take up 16 bytes. Byte 1 and the last two hold no setting and must be
        // written as zero.
        ExpectLayout(image, kAudioAt, 16,
                     {
                         {"input mode", 0, {0x02}},
                         {"zero", 1, {0x00}},
                         {"input 1 gain", 2, {0x51}},
                         {"input 1 pan", 3, {0x12}},
                         {"spare value 1", 4, {0x23}},
                         {"effect 1 routing", 5, {0x01}},
                         {"input 2 gain", 6, {0x45}},
                         {"input 2 pan", 7, {0x67}},
                         {"spare value 2", 8, {0x34}},
                         {"effect 2 routing", 9, {0x05}},
                         {"stereo gain", 10, {0x56}},
                         {"stereo width", 11, {0x78}},
                         {"spare value 3", 12, {0x3C}},
                         {"stereo effect routing", 13, {0x06}},
                         {"zeros", 14, Zeros(2)},
                     });
    }
    {
        SCOPED_TRACE("effect 1");
        ExpectLayout(image, kFX1At, 64, EffectLayout(0x01));
    }
    {
        SCOPED_TRACE("effect 2");
        ExpectLayout(image, kFX2At, 64, EffectLayout(0x21));
    }
    EXPECT_EQ(image[kZonesFlagAt], 0x01);

    CHarmakTemplate back;
    int pos = 0;
    // Reading must succeed before the fields are compared, or the checks below would just report a
    // template still at its defaults.
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    CHarmakTemplate f;  // what the reading template held before
    {
        SCOPED_TRACE("continuous record read back");
        // The states passed are the one written, the one read back and an untouched default from
        // f. The names list what a continuous record carries; action and step are missing because
        // they belong to button records.
        ExpectFieldsBack(pot, *back.GetControlState(1), *f.GetControlState(1), StateFields(),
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
                          "SysEx data"});
    }
    {
        SCOPED_TRACE("button record read back");
        // The same names as for the continuous record, plus action and step.
        ExpectFieldsBack(button, *back.GetControlState(93), *f.GetControlState(93), StateFields(),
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
                          "SysEx data",
                          "action",
                          "step"});
    }
    {
        SCOPED_TRACE("locals read back");
        // Names are compared as fields here, so the padding that fills them to 16 and 13
        // characters in the record must be gone after reading.
        ExpectFieldsBack(
            locals, *back.GetLocalData(), *f.GetLocalData(), LocalsFields(),
            {"name", "manufacturer name", "spare byte 1", "spare byte 2", "spare byte 3",
             "spare byte 4", "keyboard channel", "keyboard MIDI port 1", "keyboard MIDI port 2",
             "keyboard USB port", "velocity curve", "octave", "aftertouch", "auto snapshot",
             "synth template", "override channel", "pad X", "pad Y"});
    }
    {
        SCOPED_TRACE("zone read back");
        ExpectFieldsBack(
            zone, *back.GetKeyboardZone(1), *f.GetKeyboardZone(1), ZoneFields(),
            {"channel", "MIDI port 1", "MIDI port 2", "USB port", "velocity", "bottom note",
             "top note", "transpose", "pitch bend", "mod wheel", "aftertouch"});
    }
    // Audio and effect settings are compared as whole objects through their equality operators,
    // not through a list of named fields.
    EXPECT_TRUE(back.GetAudioSettings() == audio);
    EXPECT_TRUE(back.GetFX1Settings() == t.GetFX1Settings());
    EXPECT_TRUE(back.GetFX2Settings() == t.GetFX2Settings());
    EXPECT_TRUE(back.GetZonesEnabled());
    // Building from the model alone closes the circle: a field that was written but not read would
    // come out here with its default value.
    ExpectSameBytes(Of(back.BuildImage()), image);
}

// Complements the combined values above, where two wrong bits could still add up to the expected
// byte. A case gives a name, a setter, the offset of the byte and the value expected in it.
TEST(HarmakLayout, EachPackedBitAlone) {
    using S = CBaseControlState;
    const std::function<void(S&)> clearState = ClearPackedFields;
    // These cases apply to both kinds of control record. Channels 2, 3, 5 and 9 are used because
    // they are stored less one, as 1, 2, 4 and 8, one bit apiece. FlagB2 is set to false because
    // its bit is stored inverted. Display format is a number in the low bits of its byte, so
    // format 3 sets two of them.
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
        // A fresh copy for each kind, so that the button cases added below do not reach the
        // continuous run.
        std::vector<SBitCase<S>> cases = both;
        if (!continuous) {
            // The action is spread over two bytes: momentary and toggle have bits in flags A at
            // offset 19, step has one in flags B at offset 20.
            cases.push_back({"momentary", [](S& s) { s.SetAction(eActionMomentary); }, 19, 0x04});
            cases.push_back({"toggle", [](S& s) { s.SetAction(eActionToggle); }, 19, 0x08});
            cases.push_back({"step", [](S& s) { s.SetAction(eActionStep); }, 20, 0x20});
            cases.push_back({"step size 2", [](S& s) { s.SetMultiStep(2); }, 47, 0x01});
            // 65 is stored as 64, which is 0x40, the highest bit a SysEx data byte can use.
            // Together with size 2, stored as 1, this checks both ends of the byte.
            cases.push_back({"step size 65", [](S& s) { s.SetMultiStep(65); }, 47, 0x40});
        }
        // The record on its own is written and read here, without a template around it, so offsets
        // count from the start of the record and not of the image.
        ExpectEachBitAlone<S>(
            clearState, [&](S& s) { return Of(WriteHarmakControl(continuous, s)); },
            [&](const Bytes& record) {
                S back;
                int pos = 0;
                // The kind is passed in by the caller; in a template it follows from the id. It
                // has to match the kind used for writing, or byte 47 and the action bits would be
                // read by the wrong rules.
                EXPECT_TRUE(ReadHarmakControl(continuous, back, record, pos));
                return Of(WriteHarmakControl(continuous, back));
            },
            cases);
    }

    using T = CHarmakTemplate;
    // Brings the packed bytes of the locals and of zone 1 to zero before a case sets its own bit.
    // Channels need no reset because they start at 0, nor does aftertouch, which starts on and is
    // stored inverted.
    const std::function<void(T&)> clearTemplate = [](T& t) {
        CTemplateLocalData& l = *t.GetLocalData();
        l.m_keyboardUSBPort = l.m_keyboardMIDIPort1 = l.m_keyboardMIDIPort2 = false;
        // True is the value that clears the bit, since 0x02 in the options byte means that this is
        // not a synth template.
        l.m_synthTemplate = true;
        CKeyboardZone& z = *t.GetKeyboardZone(0);
        // Zone 1 starts with its three ports on, 0x70, and its three controllers on, 0x07. Left
        // like that, they would hide the bit under test.
        z.m_usbPort = z.m_midiPort1 = z.m_midiPort2 = false;
        z.m_pitchBend = z.m_modWheel = z.m_aftertouch = false;
    };
    // Offsets here count from the start of the image: the keyboard byte is at 13 + 31 = 44 and the
    // options byte at 13 + 36 = 49.
    const size_t keyboard = kLocalsAt + 31, options = kLocalsAt + 36;
    // Zone 1, index 0, starts at 199, with its channel and ports in the first byte and its
    // controllers at 204.
    const size_t zonePorts = 199, zoneControllers = 199 + 5;
    // Works on the whole image, with Reread as the way back. Channels 1, 2, 4 and 8 set one bit
    // apiece directly, because keyboard and zone channels are stored without subtracting one. The
    // cases for no synth template and no aftertouch assign false to set their bits, as both are
    // stored inverted.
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
            {"not a synth template", [](T& t) { t.GetLocalData()->m_synthTemplate = false; },
             options, 0x02},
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
