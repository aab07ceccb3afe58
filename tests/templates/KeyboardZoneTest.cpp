/*
 * Exercises the value classes a template is built from (keyboard zones, local data and group data)
 * and the note-naming function. The tests build fresh objects, change fields or call setters, and
 * compare what getters and operators return. The zone tests also depend on the application object,
 * because the ports a unit has decide what Reset turns on and what HasAnyPortEnabled counts.
 * Through CTestApp a test can change that answer before it builds its zone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestApp.h"
#include "shell/EditorApp.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/TemplateLocals.h"

TEST(KeyboardZone, ResetAndPorts) {
    CKeyboardZone zone;
    EXPECT_FALSE(zone.m_midiPort1);
    EXPECT_FALSE(zone.m_midiPort2);
    EXPECT_FALSE(zone.m_usbPort);
    EXPECT_FALSE(zone.m_usbPort2);
    EXPECT_FALSE(zone.HasAnyPortEnabled());
    EXPECT_EQ(zone.m_transpose, 64);
    EXPECT_EQ(zone.m_velocityOffset, 2);
    EXPECT_EQ(zone.m_midiChannel, 0);
    EXPECT_TRUE(zone.m_aftertouch && zone.m_pitchBend && zone.m_modWheel);
    EXPECT_EQ(zone.GetBottomNote(), 0);
    EXPECT_EQ(zone.GetTopNote(), 127);

    // Turns on the ports the unit has; the constructor left all four off.
    zone.Reset(true);
    // The Harmak has a second MIDI port but no second USB port.
    ASSERT_TRUE(wxGetApp().HasSecondMIDIPort());
    EXPECT_TRUE(zone.m_midiPort1);
    EXPECT_TRUE(zone.m_midiPort2);
    EXPECT_TRUE(zone.m_usbPort);
    EXPECT_FALSE(zone.m_usbPort2);

    struct Case {
        const char* name;
        bool midi1, midi2, usb, usb2, any;
    };
    // In the "USB 2" row the flag is true and the result still false, because a port the unit
    // lacks is not counted.
    const Case kCases[] = {
        {"MIDI 1", true, false, false, false, true},
        {"USB", false, false, true, false, true},
        {"MIDI 2 on a unit with one", false, true, false, false, true},
        {"USB 2 on a unit without one", false, false, false, true, false},
        {"none", false, false, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardZone z;
        z.m_midiPort1 = c.midi1, z.m_midiPort2 = c.midi2, z.m_usbPort = c.usb,
        z.m_usbPort2 = c.usb2;
        EXPECT_EQ(z.HasAnyPortEnabled(), c.any);
    }
}

// A unit with a single MIDI output: a zone never turns on, or counts, a second one.
TEST(KeyboardZone, PortsOnAUnitWithOneMIDIOutput) {
    // Has to come before Reset, which depends on this answer for the second MIDI port.
    CTestApp::Get().Answers().hasSecondMIDIPort = false;
    CKeyboardZone zone;
    zone.Reset(true);
    const bool midi1 = zone.m_midiPort1, midi2 = zone.m_midiPort2, usb = zone.m_usbPort;
    // Forces on just the port the unit lacks, so HasAnyPortEnabled has nothing else to count.
    zone.m_midiPort1 = false, zone.m_usbPort = false, zone.m_midiPort2 = true;
    const bool counted = zone.HasAnyPortEnabled();
    EXPECT_TRUE(midi1);
    EXPECT_FALSE(midi2);
    EXPECT_TRUE(usb);
    EXPECT_FALSE(counted);
}

TEST(KeyboardZone, NoteSettersKeepTheRange) {
    struct Case {
        const char* name;
        bool top;
        int note;
        bool accepted;
    };
    // On a zone 10..64.
    const Case kCases[] = {
        {"bottom above the top", false, 70, false}, {"bottom at the top", false, 64, true},
        {"bottom negative", false, -1, false},      {"bottom 0", false, 0, true},
        {"top above 127", true, 128, false},        {"top 127", true, 127, true},
        {"top below the bottom", true, 9, false},   {"top at the bottom", true, 10, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardZone zone;
        ASSERT_TRUE(zone.SetTopNote(64));
        ASSERT_TRUE(zone.SetBottomNote(10));
        // The setter returns whether it took the note. The ends may meet but not cross: bottom 64
        // gives the one-note zone 64..64, while 70 is refused.
        EXPECT_EQ(c.top ? zone.SetTopNote(c.note) : zone.SetBottomNote(c.note), c.accepted);
        // A refused note leaves both ends alone, and an accepted one moves its own end only: top
        // 127 gives 10..127.
        EXPECT_EQ(zone.GetBottomNote(), !c.top && c.accepted ? c.note : 10);
        EXPECT_EQ(zone.GetTopNote(), c.top && c.accepted ? c.note : 64);
    }
}

TEST(KeyboardZone, EqualityCoversEveryField) {
    CKeyboardZone a;
    // Each change must differ from the default. Setting m_transpose to 64, for instance, would
    // leave a and b equal and fail the test.
    const std::function<void(CKeyboardZone&)> kChanges[] = {
        [](CKeyboardZone& z) { z.m_transpose = 60; },
        [](CKeyboardZone& z) { z.m_velocityOffset = 0; },
        [](CKeyboardZone& z) { z.m_chanGroup = eGroupCommon; },
        [](CKeyboardZone& z) { z.m_midiChannel = 3; },
        [](CKeyboardZone& z) { z.m_portGroup = eGroupKeyboard; },
        [](CKeyboardZone& z) { z.m_midiPort1 = true; },
        [](CKeyboardZone& z) { z.m_midiPort2 = true; },
        [](CKeyboardZone& z) { z.m_usbPort = true; },
        [](CKeyboardZone& z) { z.m_usbPort2 = true; },
        [](CKeyboardZone& z) { z.m_aftertouch = false; },
        [](CKeyboardZone& z) { z.m_pitchBend = false; },
        [](CKeyboardZone& z) { z.m_modWheel = false; },
        [](CKeyboardZone& z) { z.SetBottomNote(1); },
        [](CKeyboardZone& z) { z.SetTopNote(126); },
    };
    int i = 0;
    for (const auto& change : kChanges) {
        SCOPED_TRACE(i++);
        // A fresh zone each round keeps changes from adding up, so the comparison has to notice
        // this one field by itself.
        CKeyboardZone b;
        EXPECT_TRUE(a == b);
        change(b);
        EXPECT_TRUE(a != b);
        // If the copy constructor dropped the changed field, c would hold the default there and
        // differ from b.
        CKeyboardZone c(b);
        EXPECT_TRUE(c == b);
    }
}

TEST(NoteName, NamesAndOctaves) {
    struct Case {
        int note;
        const char* name;
    };
    // The octave is the note divided by 12, rounded down, minus 2: 60 / 12 = 5 gives C3. Below
    // zero the rounding direction matters: -1 falls in group -1, hence B-3, and -13 in group -2,
    // hence B-4. Plain C++ division truncates toward zero and would put -1 in group 0.
    const Case kCases[] = {{60, "C3"},   {0, "C-2"},   {127, "G8"}, {61, "C#3"},
                           {10, "Bb-2"}, {11, "B-2"},  {12, "C-1"}, {-1, "B-3"},
                           {-12, "C-3"}, {-13, "B-4"}, {135, "Eb9"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(GetNoteName(c.note), c.name);
    }
}

TEST(TemplateLocalData, DefaultsAndNames) {
    CTemplateLocalData d;
    EXPECT_EQ(d.GetName(), "Untitled");
    EXPECT_EQ(d.GetMfrName(), "Unknown");
    EXPECT_EQ(d.m_velocityCurve, 2);
    EXPECT_EQ(d.m_octave, 4);
    EXPECT_TRUE(d.m_keyboardMIDIPort1 && d.m_keyboardMIDIPort2 && d.m_keyboardUSBPort);
    EXPECT_TRUE(d.m_aftertouch);
    EXPECT_FALSE(d.m_potPickup || d.m_autoSnapshot || d.m_synthTemplate);
    EXPECT_EQ(d.m_groupPages, 1);
    EXPECT_EQ(d.m_groupPageNumber, 1);
    EXPECT_EQ(d.m_standardTemplate, 0);

    struct Case {
        const char* name;
        wxString in;
        const char* name35;
        const char* mfr13;
    };
    // At most 35 characters of the name and 13 of the manufacturer name are kept; the 36-character
    // row is one too long.
    const Case kCases[] = {
        {"forty characters", "0123456789012345678901234567890123456789",
         "01234567890123456789012345678901234", "0123456789012"},
        {"exactly the field", "012345678901234567890123456789012345",
         "01234567890123456789012345678901234", "0123456789012"},
        {"trailing blanks", "Lead   ", "Lead", "Lead"},
        {"inner blanks kept", "Big  Pad", "Big  Pad", "Big  Pad"},
        {"character above ascii ends the name", wxString::FromUTF8("Caf\xC3\xA9 Bass"), "Caf",
         "Caf"},
        {"empty", "", "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTemplateLocalData l;
        l.SetName(c.in);
        l.SetMfrName(c.in);
        EXPECT_EQ(l.GetName(), c.name35);
        EXPECT_EQ(l.GetMfrName(), c.mfr13);
        // Even a name that was cut ends in a zero byte.
        EXPECT_EQ(l.m_name[CTemplateLocalData::kNameSize - 1], 0);
        EXPECT_EQ(l.m_mfrName[CTemplateLocalData::kMfrNameSize - 1], 0);
    }

    // A shorter name leaves nothing of a longer one behind.
    CTemplateLocalData a, b;
    a.SetName("A very long template name");
    a.SetName("Short");
    b.SetName("Short");
    EXPECT_TRUE(a == b);
}

TEST(TemplateLocalData, CopiesCarryTheSpareBytes) {
    CTemplateLocalData a;
    a.m_spare1 = 1, a.m_spare2 = 2, a.m_spare3 = 3, a.m_spare4 = 4, a.m_spare5 = 5;
    a.m_overrideMIDIChannel = 9;
    a.SetName("Copied");
    CTemplateLocalData b(a), c;
    EXPECT_TRUE(b == a);
    c = a;
    EXPECT_TRUE(c == a);
    EXPECT_EQ(c.m_spare5, 5);
    // One spare byte is enough to make two objects unequal.
    c.m_spare3 = 0;
    EXPECT_TRUE(c != a);
    c.SetDefaults();
    EXPECT_TRUE(c == CTemplateLocalData());
}

TEST(TemplateGroupData, KeyboardValuesFollowTheCommonGroupWhenAsked) {
    CTemplateGroupData g;
    EXPECT_EQ(g.m_keyboardChannel, 1);
    EXPECT_EQ(g.m_keyboardUSBPort2, 0);
    EXPECT_EQ(g.m_commonUSBPort2, 0);
    // The two groups get different values so that a getter's result shows which group it read. The
    // common MIDI ports and first USB port are on by default, which the checks below rely on.
    g.m_keyboardChannel = 5;
    g.m_commonChannel = 9;
    g.m_keyboardMIDIPort1 = 0, g.m_keyboardMIDIPort2 = 0, g.m_keyboardUSBPort = 0;
    g.m_keyboardUSBPort2 = 0;
    g.m_commonUSBPort2 = 1;
    EXPECT_EQ(g.GetKeyboardChannel(), 5);
    EXPECT_EQ(g.GetKeyboardMIDIPort1(), 0);
    g.m_keyboardChannelAsCommon = 1;
    EXPECT_EQ(g.GetKeyboardChannel(), 9);
    // The channel flag does not affect the ports; they have a flag of their own.
    EXPECT_EQ(g.GetKeyboardMIDIPort1(), 0);
    g.m_keyboardPortsAsCommon = 1;
    EXPECT_EQ(g.GetKeyboardMIDIPort1(), 1);
    EXPECT_EQ(g.GetKeyboardMIDIPort2(), 1);
    EXPECT_EQ(g.GetKeyboardUSBPort(), 1);
    EXPECT_EQ(g.GetKeyboardUSBPort2(), 1);
    // Following the common group never overwrote the keyboard's own channel, so 5 is back.
    g.m_keyboardChannelAsCommon = 0;
    EXPECT_EQ(g.GetKeyboardChannel(), 5);
}
