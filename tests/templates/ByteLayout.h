#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/TemplateLocals.h"
#include "templates/sysex/SysExStream.h"

// Helpers of the byte-layout tests. A record is checked against a table written out by hand from
// the format, one row per field: its offset and the bytes it must hold. A consistent offset
// error on the writing and the reading side survives every round trip, so only such tables
// catch it; the read-back then shows the reader takes each field from the same place.
namespace byte_layout {

using Bytes = std::vector<unsigned char>;

inline Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

// The bytes of a text field as they stand in the record, padding included.
inline Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text)); }

inline Bytes Zeros(size_t count) { return Bytes(count, 0); }

// Bytes followed by zeros up to size.
inline Bytes Padded(Bytes bytes, size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

inline std::string Hex(int byte) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

// One field of a record: where the format puts it and the bytes it must hold there.
struct SField {
    const char* name;
    size_t offset;
    Bytes bytes;
};

// Checks every field of a record that starts at image byte at and is size bytes long. The rows
// must cover the record exactly once, so no byte of it goes unchecked.
inline void ExpectLayout(const Bytes& image, size_t at, size_t size,
                         const std::vector<SField>& fields) {
    ASSERT_LE(at + size, image.size());
    std::vector<const char*> owner(size, nullptr);
    for (const SField& field : fields) {
        SCOPED_TRACE(field.name);
        for (size_t i = 0; i < field.bytes.size(); ++i) {
            const size_t offset = field.offset + i;
            ASSERT_LT(offset, size) << "the row runs past the record";
            EXPECT_EQ(owner[offset], nullptr) << "record byte " << offset << " is also in "
                                              << (owner[offset] ? owner[offset] : "");
            owner[offset] = field.name;
            EXPECT_EQ(Hex(image[at + offset]), Hex(field.bytes[i]))
                << "record byte " << offset << ", image byte " << at + offset;
        }
    }
    for (size_t i = 0; i < size; ++i)
        EXPECT_NE(owner[i], nullptr) << "record byte " << i << " is in no row of the table";
}

inline void ExpectSameBytes(const Bytes& actual, const Bytes& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i << ": " << Hex(actual[i])
                          << " instead of " << Hex(expected[i]);
            return;
        }
}

// One packed bit (or bit group) set alone: applied to an object whose packed fields are all
// clear, it changes the written byte at offset from before to byte and no other byte.
template <class T>
struct SBitCase {
    const char* name;
    std::function<void(T&)> set;
    size_t offset;
    unsigned char byte;
    unsigned char before = 0;
};

// Runs each case on a new object made clear by clear; written is what the object writes and
// reread what an object reading those bytes writes again (the same bytes, when the reader takes
// each bit back to its field).
template <class T>
void ExpectEachBitAlone(const std::function<void(T&)>& clear,
                        const std::function<Bytes(T&)>& written,
                        const std::function<Bytes(const Bytes&)>& reread,
                        const std::vector<SBitCase<T>>& cases) {
    for (const SBitCase<T>& c : cases) {
        SCOPED_TRACE(c.name);
        T object;
        clear(object);
        const Bytes before = written(object);
        ASSERT_LT(c.offset, before.size());
        EXPECT_EQ(Hex(before[c.offset]), Hex(c.before)) << "before, at " << c.offset;
        c.set(object);
        const Bytes after = written(object);
        Bytes expected = before;
        expected[c.offset] = c.byte;
        ExpectSameBytes(after, expected);
        ExpectSameBytes(reread(after), after);
    }
}

// A field of a model record by name, as text for comparison and for the failure report.
template <class T>
struct SGetter {
    const char* name;
    std::function<std::string(const T&)> get;
};

inline std::string Str(bool value) { return value ? "true" : "false"; }
inline std::string Str(int value) { return std::to_string(value); }
inline std::string Str(const wxString& value) { return value.ToStdString(); }

// After a read into a new object (fresh, as it was before the read): the fields the record
// carries come back as written, every other field keeps its value. Fields in apart are checked
// by the caller.
template <class T>
void ExpectFieldsBack(const T& written, const T& read, const T& fresh,
                      const std::vector<SGetter<T>>& getters,
                      std::initializer_list<const char*> carried,
                      std::initializer_list<const char*> apart = {}) {
    std::set<std::string> names(carried.begin(), carried.end());
    std::set<std::string> skipped(apart.begin(), apart.end());
    for (const SGetter<T>& getter : getters) {
        SCOPED_TRACE(getter.name);
        if (skipped.erase(getter.name) > 0) continue;
        if (names.erase(getter.name) > 0)
            EXPECT_EQ(getter.get(read), getter.get(written)) << "carried by the record";
        else
            EXPECT_EQ(getter.get(read), getter.get(fresh)) << "not carried: keeps its value";
    }
    for (const std::string& name : names) ADD_FAILURE() << "no field named " << name;
    for (const std::string& name : skipped) ADD_FAILURE() << "no field named " << name;
}

inline const std::vector<SGetter<CBaseControlState>>& StateFields() {
    using S = CBaseControlState;
    static const std::vector<SGetter<S>> fields = {
        {"name", [](const S& s) { return Str(s.GetName()); }},
        {"type", [](const S& s) { return Str(s.GetType()); }},
        {"off value", [](const S& s) { return Str(s.GetOffValue()); }},
        {"on value", [](const S& s) { return Str(s.GetOnValue()); }},
        {"snapshot", [](const S& s) { return Str(s.GetSnapshotValue()); }},
        {"FlagA0", [](const S& s) { return Str(s.GetFlagA0()); }},
        {"FlagA1", [](const S& s) { return Str(s.GetFlagA1()); }},
        {"FlagB0", [](const S& s) { return Str(s.GetFlagB0()); }},
        {"FlagB1", [](const S& s) { return Str(s.GetFlagB1()); }},
        {"FlagB2", [](const S& s) { return Str(s.GetFlagB2()); }},
        {"FlagB6", [](const S& s) { return Str(s.GetFlagB6()); }},
        {"MIDI port 1", [](const S& s) { return Str(s.IsMIDIPort1Enabled()); }},
        {"MIDI port 2", [](const S& s) { return Str(s.IsMIDIPort2Enabled()); }},
        {"USB port", [](const S& s) { return Str(s.IsUSBPortEnabled()); }},
        {"USB port 2", [](const S& s) { return Str(s.IsUSBPort2Enabled()); }},
        {"port group", [](const S& s) { return Str(s.GetMIDIPortGroup()); }},
        {"channel group", [](const S& s) { return Str(s.GetMIDIChanGroup()); }},
        {"reversed", [](const S& s) { return Str(s.IsReversed()); }},
        {"catch-up", [](const S& s) { return Str(s.GetPotCatchup()); }},
        {"LSB number", [](const S& s) { return Str(s.GetMIDIControlLSBNum()); }},
        {"MSB number", [](const S& s) { return Str(s.GetMIDIControlMSBNum()); }},
        {"channel or device", [](const S& s) { return Str(s.GetMIDIChannelOrMMCDeviceNum()); }},
        {"MMC command", [](const S& s) { return Str(s.GetMMCControlType()); }},
        {"action", [](const S& s) { return Str(s.GetAction()); }},
        {"step", [](const S& s) { return Str(s.GetMultiStep()); }},
        {"display format", [](const S& s) { return Str(s.GetDisplayFormat()); }},
        {"format flag", [](const S& s) { return Str(s.GetFormatFlag()); }},
        {"channel high bits", [](const S& s) { return Str(s.GetChannelHighBits()); }},
        {"SysEx data",
         [](const S& s) {
             std::string bytes;
             const CSysExControlData data = s.GetSysExData();
             for (int i = 0; i < data.GetRecordSize(); ++i) bytes += Hex(data.GetByte(i)) + " ";
             return bytes;
         }},
        {"drum auto-off", [](const S& s) { return Str(s.GetDrumAutoOffTime()); }},
        {"drum off-sync", [](const S& s) { return Str(s.GetDrumOffSync()); }},
        {"device byte 1", [](const S& s) { return Str(s.GetDeviceByte(0)); }},
        {"device byte 2", [](const S& s) { return Str(s.GetDeviceByte(1)); }},
        {"device byte 3", [](const S& s) { return Str(s.GetDeviceByte(2)); }},
        {"device byte 4", [](const S& s) { return Str(s.GetDeviceByte(3)); }},
    };
    return fields;
}

inline const std::vector<SGetter<CTemplateLocalData>>& LocalsFields() {
    using L = CTemplateLocalData;
    static const std::vector<SGetter<L>> fields = {
        {"name", [](const L& l) { return Str(l.GetName()); }},
        {"manufacturer name", [](const L& l) { return Str(l.GetMfrName()); }},
        {"spare byte 1", [](const L& l) { return Str(l.m_spare1); }},
        {"spare byte 2", [](const L& l) { return Str(l.m_spare2); }},
        {"spare byte 3", [](const L& l) { return Str(l.m_spare3); }},
        {"spare byte 4", [](const L& l) { return Str(l.m_spare4); }},
        {"spare byte 5", [](const L& l) { return Str(l.m_spare5); }},
        {"keyboard channel", [](const L& l) { return Str(l.m_keyboardMIDIChannel); }},
        {"keyboard MIDI port 1", [](const L& l) { return Str(l.m_keyboardMIDIPort1); }},
        {"keyboard MIDI port 2", [](const L& l) { return Str(l.m_keyboardMIDIPort2); }},
        {"keyboard USB port", [](const L& l) { return Str(l.m_keyboardUSBPort); }},
        {"velocity curve", [](const L& l) { return Str(l.m_velocityCurve); }},
        {"octave", [](const L& l) { return Str(l.m_octave); }},
        {"aftertouch", [](const L& l) { return Str(l.m_aftertouch); }},
        {"pot pickup", [](const L& l) { return Str(l.m_potPickup); }},
        {"auto snapshot", [](const L& l) { return Str(l.m_autoSnapshot); }},
        {"synth template", [](const L& l) { return Str(l.m_synthTemplate); }},
        {"override channel", [](const L& l) { return Str(l.m_overrideMIDIChannel); }},
        {"pad X", [](const L& l) { return Str(l.m_padXAxisType); }},
        {"pad Y", [](const L& l) { return Str(l.m_padYAxisType); }},
        {"group pages", [](const L& l) { return Str(l.m_groupPages); }},
        {"group page number", [](const L& l) { return Str(l.m_groupPageNumber); }},
        {"standard template", [](const L& l) { return Str(l.m_standardTemplate); }},
        {"synth by control", [](const L& l) { return Str(l.m_synthByControl); }},
        {"synth by MIDI", [](const L& l) { return Str(l.m_synthByMIDI); }},
    };
    return fields;
}

inline const std::vector<SGetter<CKeyboardZone>>& ZoneFields() {
    using Z = CKeyboardZone;
    static const std::vector<SGetter<Z>> fields = {
        {"channel", [](const Z& z) { return Str(z.m_midiChannel); }},
        {"channel group", [](const Z& z) { return Str(z.m_chanGroup); }},
        {"port group", [](const Z& z) { return Str(z.m_portGroup); }},
        {"MIDI port 1", [](const Z& z) { return Str(z.m_midiPort1); }},
        {"MIDI port 2", [](const Z& z) { return Str(z.m_midiPort2); }},
        {"USB port", [](const Z& z) { return Str(z.m_usbPort); }},
        {"USB port 2", [](const Z& z) { return Str(z.m_usbPort2); }},
        {"velocity", [](const Z& z) { return Str(z.m_velocityOffset); }},
        {"bottom note", [](const Z& z) { return Str(z.GetBottomNote()); }},
        {"top note", [](const Z& z) { return Str(z.GetTopNote()); }},
        {"transpose", [](const Z& z) { return Str(z.m_transpose); }},
        {"pitch bend", [](const Z& z) { return Str(z.m_pitchBend); }},
        {"mod wheel", [](const Z& z) { return Str(z.m_modWheel); }},
        {"aftertouch", [](const Z& z) { return Str(z.m_aftertouch); }},
    };
    return fields;
}

// A SysEx data record from its bytes (header, length + 1, value position, message), the rest
// zero.
inline CSysExControlData SysExData(const Bytes& bytes) {
    CSysExControlData data;
    for (int i = 0; i < data.GetRecordSize(); ++i)
        data.SetByte(i, i < static_cast<int>(bytes.size()) ? bytes[i] : 0);
    return data;
}

// A control state with every field clear that the Brisca, Harmak and Mordane records pack into
// bits: no flag, no port, normal action, catch-up 2 (not pick-up), display format 0, channel 1
// without high bits.
inline void ClearPackedFields(CBaseControlState& s) {
    s.SetType(eTypeCC, false);
    s.SetFlagB0(false);
    s.EnableUSBPort(false);
    s.EnableMIDIPort1(false);
    s.SetFormatFlag(false);
}

// The values the layout tests start from. Each field of a record gets a value of its own, so a
// field written or read at another field's offset shows in the expected bytes; the fields a
// record does not carry are set too, so that a record that takes one in shows as well. A product
// whose format needs another value sets it after the call. Each product's expected bytes are
// written out from these values.

// A continuous control: NRPN "Cutoff Freq", off 11, on 6E, snapshot 55, numbers 23 and 4A,
// channel 11 with high bits 30, flags A0, B0 and B6, USB and MIDI port 2, pick-up, display
// format -64..63 with FormatFlag, a SysEx message 01 04 02 43 7F 12; and what a button has, or
// a product with port groups: toggle, step 9, USB port 2, the keyboard port group, the common
// channel group, device byte 1 = 61.
inline void FillDistinctContinuous(CBaseControlState& s) {
    s.SetName("Cutoff Freq");
    s.SetType(eTypeNRPN, false);
    s.SetOffValue(0x11, false);
    s.SetOnValue(0x6E, false);
    s.SetFlagA0(true);
    s.SetFlagA1(false);
    s.EnableUSBPort(true);
    s.EnableMIDIPort1(false);
    s.EnableMIDIPort2(true);
    s.SetFlagB0(true);
    s.SetFlagB1(false);
    s.SetFlagB2(false);
    s.SetPotCatchup(eCatchupPickup);
    s.SetReversed(false);
    s.SetFlagB6(true);
    s.SetDisplayFormat(eDisplayMinus64To63);
    s.SetFormatFlag(true);
    s.SetMIDIControlMSBNum(0x23);
    s.SetMIDIControlLSBNum(0x4A);
    s.SetMIDIChannelOrMMCDeviceNum(11);
    s.SetChannelHighBits(0x30);
    s.SetSnapshotValue(0x55);
    s.SetSysExData(SysExData({0x01, 0x04, 0x02, 0x43, 0x7F, 0x12}));
    s.SetAction(eActionToggle);
    s.SetMultiStep(9);
    s.EnableUSBPort2(true);
    s.SetMIDIPortGroup(eGroupKeyboard);
    s.SetMIDIChanGroup(eGroupCommon);
    s.SetDeviceByte(0, 0x61);
}

// A button of the given type and display format: "Hold", off 09, on 70, snapshot 33, numbers 06
// and 40, channel 3 with high bits 20, momentary, flags A1, B1 and B2 (not A0, B0 or B6),
// reversed, MIDI port 1 alone, catch-up 0.
inline void FillDistinctButton(CBaseControlState& s, eMIDIControlType type, eDisplayFormat format) {
    s.SetName("Hold");
    s.SetType(type, false);
    s.SetOffValue(0x09, false);
    s.SetOnValue(0x70, false);
    s.SetFlagA0(false);
    s.SetFlagA1(true);
    s.SetAction(eActionMomentary);
    s.EnableUSBPort(false);
    s.EnableMIDIPort1(true);
    s.EnableMIDIPort2(false);
    s.SetFlagB0(false);
    s.SetFlagB1(true);
    s.SetFlagB2(true);
    s.SetPotCatchup(static_cast<eCatchupType>(0));
    s.SetReversed(true);
    s.SetFlagB6(false);
    s.SetDisplayFormat(format);
    s.SetFormatFlag(false);
    s.SetMIDIControlMSBNum(0x06);
    s.SetMIDIControlLSBNum(0x40);
    s.SetMIDIChannelOrMMCDeviceNum(3);
    s.SetChannelHighBits(0x20);
    s.SetSnapshotValue(0x33);
}

// An MMC button: "Stop", Pause to device 7E, off 13, on 6A, flags A0 and B1, catch-up 0,
// numbers 0C and 0D; and what an MMC record has no room for: high bits 50, toggle.
inline void FillDistinctMMC(CBaseControlState& s) {
    s.SetName("Stop");
    s.SetType(eTypeMMC, false);
    s.SetMMCControlType(eMMCPause);
    s.SetMIDIChannelOrMMCDeviceNum(0x7E);
    s.SetOffValue(0x13, false);
    s.SetOnValue(0x6A, false);
    s.SetFlagA0(true);
    s.SetFlagB1(true);
    s.SetPotCatchup(static_cast<eCatchupType>(0));
    s.SetMIDIControlMSBNum(0x0C);
    s.SetMIDIControlLSBNum(0x0D);
    s.SetChannelHighBits(0x50);
    s.SetAction(eActionToggle);
}

// The template's locals: the given name, "Corvenna", spare bytes 0B 15 16 0E 1D, the keyboard
// on channel 6 over USB and MIDI port 2 (not port 1), velocity curve 03, octave 06, auto
// snapshot, pot pickup, no aftertouch, a synth template, override channel 09, pad axes 01 and
// 04, 3 group pages at page 2, standard template 1, synth 4 by control and 1 by MIDI.
inline void FillDistinctLocals(CTemplateLocalData& l, const char* name) {
    l.SetName(name);
    l.SetMfrName("Corvenna");
    l.m_spare1 = 0x0B;
    l.m_spare2 = 0x15;
    l.m_spare3 = 0x16;
    l.m_spare4 = 0x0E;
    l.m_spare5 = 0x1D;
    l.m_keyboardMIDIChannel = 6;
    l.m_keyboardUSBPort = true;
    l.m_keyboardMIDIPort1 = false;
    l.m_keyboardMIDIPort2 = true;
    l.m_velocityCurve = 0x03;
    l.m_octave = 0x06;
    l.m_autoSnapshot = true;
    l.m_potPickup = true;
    l.m_aftertouch = false;
    l.m_synthTemplate = true;
    l.m_overrideMIDIChannel = 0x09;
    l.m_padXAxisType = 0x01;
    l.m_padYAxisType = 0x04;
    l.m_groupPages = 3;
    l.m_groupPageNumber = 2;
    l.m_standardTemplate = 1;
    l.m_synthByControl = 4;
    l.m_synthByMIDI = 1;
}

// A keyboard zone: channel 13 over USB and MIDI port 2 (not port 1), USB port 2, velocity 03,
// notes 24 to 60, transpose 4C, pitch bend and aftertouch (no mod wheel), the keyboard channel
// group, the common port group. Call it under ASSERT_NO_FATAL_FAILURE: it fails when the zone
// refuses the notes.
inline void FillDistinctZone(CKeyboardZone& z) {
    z.m_midiChannel = 13;
    z.m_usbPort = true;
    z.m_midiPort1 = false;
    z.m_midiPort2 = true;
    z.m_velocityOffset = 0x03;
    ASSERT_TRUE(z.SetBottomNote(0x24));
    ASSERT_TRUE(z.SetTopNote(0x60));
    z.m_transpose = 0x4C;
    z.m_pitchBend = true;
    z.m_modWheel = false;
    z.m_aftertouch = true;
    z.m_chanGroup = eGroupKeyboard;
    z.m_portGroup = eGroupCommon;
    z.m_usbPort2 = true;
}

}  // namespace byte_layout
