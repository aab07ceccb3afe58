/*
 * Checks the multi-line text that describes a control, built from its state through GetDescription
 * and GetText. Each control starts from a small helper, gets the few settings its type prints, and
 * is compared with the whole expected text. The parts of that text are a heading, a dashed line,
 * the type name and then lines that depend on the type. Exact comparison makes line breaks and
 * trailing spaces part of the contract.
 */
#include <gtest/gtest.h>

#include "TestApp.h"
#include "templates/model/ControlDescription.h"
#include "templates/model/ControlState.h"

namespace {
// Apply is off, so setting the type does not clamp the snapshot. Without a name the heading
// becomes "Unnamed".
CBaseControlState Control(eMIDIControlType type, const char* name = "") {
    CBaseControlState s;
    s.SetType(type, false);
    s.SetName(name);
    return s;
}
}  // namespace

TEST(ControlDescription, TextsByType) {
    struct Case {
        const char* name;
        CBaseControlState state;
        const char* text;
    };
    CBaseControlState cc = Control(eTypeCC);
    cc.SetMIDIChannelOrMMCDeviceNum(3);
    cc.SetMIDIControlLSBNum(74);
    CBaseControlState nrpn = Control(eTypeNRPN, "Res");
    nrpn.SetMIDIControlLSBNum(5);
    nrpn.SetMIDIControlMSBNum(6);
    // The name must not appear: for MMC the heading is the name of the command, "Play".
    CBaseControlState mmc = Control(eTypeMMC, "Ignored");
    mmc.SetMIDIChannelOrMMCDeviceNum(127);
    mmc.SetMMCControlType(eMMCPlay);
    CBaseControlState note = Control(eTypeNoteOnOff, "Key");
    // Notes count from C-2 at 0, twelve to an octave: 61 is five octaves and one semitone up, C#3.
    // The velocity comes from the off value.
    note.SetMIDIControlLSBNum(61);
    note.SetOffValue(100, false);
    CBaseControlState program = Control(eTypeProgramChange, "Prog");
    program.SetOffValue(12, false);
    CBaseControlState drum = Control(eTypeDrumNote, "Kick");
    // A drum note takes its note from the off value and not from the LSB: 10 gives Bb-2.
    drum.SetOffValue(10, false);
    CBaseControlState bend = Control(eTypePitchBend, "Bend");
    bend.SetOnValue(100, false);
    bend.SetOffValue(2, false);
    CBaseControlState sysex = Control(eTypeSysEx, "Msg");
    CSysExControlData data;
    wxString message;
    ASSERT_TRUE(data.ParseText("00 DV 01", message));
    sysex.SetSysExData(data);
    CBaseControlState twoSeven = Control(eTypeSysEx, "Two");
    // Parses into the same object again, so the control above must hold its own copy. A typed 7F
    // comes back as DV.
    ASSERT_TRUE(data.ParseText("7F DV", message));
    twoSeven.SetSysExData(data);

    const Case kCases[] = {
        {"unnamed CC", cc, "Unnamed\n-------------------------\nCC\nChannel: 3\nCC#: 74"},
        {"NRPN", nrpn, "Res\n-------------------------\nNRPN\nChannel: 1\nLSB: 5\nMSB: 6"},
        {"MMC", mmc, "Play\n-------------------------\nMMC\nDevice: 127\nCommand: Play"},
        {"note", note,
         "Key\n-------------------------\nNote On/Off\nChannel: 1\nNote: C#3\nVelocity: 100"},
        {"program", program, "Prog\n-------------------------\nProgram Change\nChannel: 1\nPG: 12"},
        {"drum", drum, "Kick\n-------------------------\nDrum Note\nChannel: 1\nNote: Bb-2"},
        {"pitch bend", bend,
         "Bend\n-------------------------\nPitch Bend\nChannel: 1\nHigh: 100\nLow: 2"},
        {"sysex", sysex, "Msg\n-------------------------\nSysEx\n00 DV 01 "},
        {"every 7F is DV", twoSeven, "Two\n-------------------------\nSysEx\nDV DV "},
        {"disabled", Control(eTypeDisabled, "Off"), "Off\n-------------------------\nDisabled"},
        {"aftertouch", Control(eTypeAftertouch, "AT"),
         "AT\n-------------------------\nAftertouch\nChannel: 1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.GetDescription().GetText(), c.text);
    }
}

// A disabled control has no lines after its type, and the text must not end in a line break.
TEST(ControlDescription, DashedLineIsTwentyFiveDashes) {
    const wxString text = Control(eTypeDisabled).GetDescription().GetText();
    // This wxString constructor takes the character first and the count second, the reverse of
    // std::string.
    EXPECT_EQ(text, "Unnamed\n" + wxString('-', 25) + "\nDisabled");
    EXPECT_FALSE(text.EndsWith("\n"));
}
