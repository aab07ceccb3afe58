// Undoable commands: every per-control command through a template's history, the whole-state
// and template-wide commands, and the ordering rules of command groups.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "templates/commands/ControlCommands.h"
#include "templates/commands/HarmakCommands.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Turns numbers into text so that one reader signature can serve numeric and text settings alike.
// Flags come out as 1 or 0.
[[maybe_unused]] wxString Num(int value) { return wxString::Format("%d", value); }

// One row of the round-trip test. The test itself never deletes what make returns: the raw pointer
// goes straight to ExecuteCommand.
struct ControlCommandCase {
    const char* name;
    int id;
    std::function<ICommand*(const CPlacedControl*)> make;
    std::function<wxString(const CBaseControlState&)> read;
    // The setting as a new Harmak template holds it. It is checked before the command runs, so a
    // changed default shows up as a wrong starting point and not as a failed undo.
    const char* oldValue;
    const char* newValue;
    const char* description;
};

// Builds SysEx data for a command argument. The check is EXPECT_TRUE because the ASSERT macros
// can't be used in a function that returns a value, so after a failed parse the data is still
// returned and the test goes on.
CSysExControlData ParsedSysEx(const char* text) {
    CSysExControlData data;
    wxString message;
    EXPECT_TRUE(data.ParseText(text, message)) << message;
    return data;
}

// The two ids stand for the two kinds of control in a Harmak template: 5 is continuous, 100 is
// not. Clamping of the snapshot value depends on that difference, so another id may be used here
// only if it is of the same kind.
const int kPot = 5;
const int kButton = 100;

// Each row runs on its own template, so the history holds just the command under test and the undo
// and redo descriptions can't come from another row.
TEST(ControlCommands, EveryCommandDoesUndoesAndRedoesItsSetting) {
    // Each new value differs from the old one, otherwise a command that did nothing would pass.
    // The SysEx row reads back "01 DV " because FormatText puts a space after each token, the last
    // one included.
    const ControlCommandCase kCases[] = {
        {"display format", kPot,
         [](auto c) { return new CSetDisplayFormatCommand(c, eDisplayMinus64To63); },
         [](auto& s) { return Num(s.GetDisplayFormat()); }, "0", "1", "Set Control Display Format"},
        {"pot catch-up", kPot, [](auto c) { return new CSetPotCatchupCommand(c, eCatchupPickup); },
         [](auto& s) { return Num(s.GetPotCatchup()); }, "2", "1", "Edit Control Pot Strategy"},
        {"low value", kPot, [](auto c) { return new CSetOffValueCommand(c, 10); },
         [](auto& s) { return Num(s.GetOffValue()); }, "0", "10", "Set Low Value"},
        {"high value", kPot, [](auto c) { return new CSetOnValueCommand(c, 100); },
         [](auto& s) { return Num(s.GetOnValue()); }, "127", "100", "Set High Value"},
        {"LSB", kPot, [](auto c) { return new CSetMIDIControlLSBNumCommand(c, 74); },
         [](auto& s) { return Num(s.GetMIDIControlLSBNum()); }, "0", "74", "Set Control LSB"},
        {"MSB", kPot, [](auto c) { return new CSetMIDIControlMSBNumCommand(c, 3); },
         [](auto& s) { return Num(s.GetMIDIControlMSBNum()); }, "0", "3", "Set Control MSB"},
        {"name", kPot, [](auto c) { return new CSetNameCommand(c, "Cutoff", true); },
         [](auto& s) { return s.GetName(); }, "", "Cutoff", "Set Control Name"},
        {"SysEx data", kPot,
         [](auto c) { return new CSetSysExDataCommand(c, ParsedSysEx("01 DV")); },
         [](auto& s) { return s.GetSysExData().FormatText(); }, "", "01 DV ",
         "Set Control SysEx Data"},
        {"port group", kPot, [](auto c) { return new CSetMIDIPortGroupCommand(c, eGroupCommon); },
         [](auto& s) { return Num(s.GetMIDIPortGroup()); }, "0", "1",
         "Set Control MIDI Port Group"},
        {"MIDI port 1", kPot, [](auto c) { return new CEnableMIDIPort1Command(c, false); },
         [](auto& s) { return Num(s.IsMIDIPort1Enabled()); }, "1", "0",
         "Disable Control MIDI Port 1"},
        {"MIDI port 2", kPot, [](auto c) { return new CEnableMIDIPort2Command(c, true); },
         [](auto& s) { return Num(s.IsMIDIPort2Enabled()); }, "0", "1",
         "Enable Control MIDI Port 2"},
        {"USB port", kPot, [](auto c) { return new CEnableMIDIPortUSBCommand(c, false); },
         [](auto& s) { return Num(s.IsUSBPortEnabled()); }, "1", "0",
         "Disable Control MIDI Port USB"},
        {"USB port 2", kPot, [](auto c) { return new CEnableMIDIPortUSB2Command(c, true); },
         [](auto& s) { return Num(s.IsUSBPort2Enabled()); }, "0", "1",
         "Enable Control MIDI Port USB 2"},
        {"type", kPot, [](auto c) { return new CSetControlTypeCommand(c, eTypeNRPN, false); },
         [](auto& s) { return Num(s.GetType()); }, "0", "2", "Set Control Type"},
        {"snapshot value", kPot, [](auto c) { return new CSetSnapshotValueCommand(c, 64); },
         [](auto& s) { return Num(s.GetSnapshotValue()); }, "0", "64", "Set Snapshot Value"},
        {"channel group", kPot,
         [](auto c) { return new CSetMIDIChanGroupCommand(c, eGroupKeyboard); },
         [](auto& s) { return Num(s.GetMIDIChanGroup()); }, "0", "2",
         "Set Control MIDI Channel Group"},
        {"channel", kPot, [](auto c) { return new CSetMIDIChannelOrMMCDeviceNumCommand(c, 10); },
         [](auto& s) { return Num(s.GetMIDIChannelOrMMCDeviceNum()); }, "1", "10",
         "Set Control MIDIChannel / MMC Device"},
        {"MMC command", kButton, [](auto c) { return new CSetMMCControlTypeCommand(c, eMMCPlay); },
         [](auto& s) { return Num(s.GetMMCControlType()); }, "1", "2", "Set Control MMC Command"},
        {"step size", kButton, [](auto c) { return new CSetMultiStepCommand(c, 4); },
         [](auto& s) { return Num(s.GetMultiStep()); }, "1", "4", "Set Button Step Size"},
        {"button action", kButton, [](auto c) { return new CSetActionCommand(c, eActionToggle); },
         [](auto& s) { return Num(s.GetAction()); }, "0", "2", "Set Button Action"},
        {"drum off-sync", kButton, [](auto c) { return new CSetDrumOffSyncCommand(c, 1); },
         [](auto& s) { return Num(s.GetDrumOffSync()); }, "0", "1", "Set High Value"},
        {"drum auto-off", kButton, [](auto c) { return new CSetDrumAutoOffTimeCommand(c, 3); },
         [](auto& s) { return Num(s.GetDrumAutoOffTime()); }, "0", "3", "Set High Value"},
    };
    // Guards the table's size: a row that is dropped or added makes the test stop here until the
    // count is changed too.
    ASSERT_EQ(std::size(kCases), 22u);

    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CHarmakTemplate t;
        CBaseControlState& state = *t.GetControlState(c.id);
        // Stops the test if the default is not the expected one, because the check after Undo
        // compares against the same text.
        ASSERT_EQ(c.read(state), c.oldValue);
        {
            // The placed control lives in an inner scope so that it is gone before Undo and Redo
            // run. A command that kept the caller's pointer would then use a dead object.
            CPlacedControl control(c.id, &state);
            t.ExecuteCommand(c.make(&control));
        }  // the command keeps its own copy of the placed control
        EXPECT_EQ(c.read(state), c.newValue);
        EXPECT_EQ(t.GetUndoDescription(), c.description);
        t.Undo();
        EXPECT_EQ(c.read(state), c.oldValue);
        EXPECT_EQ(t.GetRedoDescription(), c.description);
        // Redo has to give the same value as the first Do and also move the description back to
        // the undo side of the history.
        t.Redo();
        EXPECT_EQ(c.read(state), c.newValue);
        EXPECT_EQ(t.GetUndoDescription(), c.description);
    }
}

// The description follows the flag given to the constructor, not a comparison with the state. All
// four rows ask for what a new state already has, for example port 1 on, and still expect "Enable"
// or "Disable" by the flag. No command is executed.
TEST(ControlCommands, PortSwitchesNameTheDirectionOfTheChange) {
    CBaseControlState state;
    CPlacedControl control(kPot, &state);
    struct Case {
        const char* name;
        // These commands never enter a template's history, so the test owns them.
        std::unique_ptr<ICommand> command;
        const char* description;
    };
    Case cases[] = {
        {"port 1 on", std::make_unique<CEnableMIDIPort1Command>(&control, true),
         "Enable Control MIDI Port 1"},
        {"port 2 off", std::make_unique<CEnableMIDIPort2Command>(&control, false),
         "Disable Control MIDI Port 2"},
        {"USB on", std::make_unique<CEnableMIDIPortUSBCommand>(&control, true),
         "Enable Control MIDI Port USB"},
        {"USB 2 off", std::make_unique<CEnableMIDIPortUSB2Command>(&control, false),
         "Disable Control MIDI Port USB 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.command->GetDescription(), c.description);
    }
}

// For a plain setting UpdateView shows the control's settings and selects it whichever flag it
// gets, unlike clear and paste, where the flag decides between selecting and deselecting.
TEST(ControlCommands, UpdateViewShowsTheControlThroughTheFramesOwnClone) {
    CCommandFrameLink frame;
    CBaseControlState state;
    {
        CPlacedControl control(kPot, &state);
        CSetOnValueCommand command(&control, 90);
        command.Do();
        EXPECT_TRUE(command.UpdateView(true));
        EXPECT_TRUE(command.UpdateView(false));
    }  // the command and its copy of the control are gone; the frame's clone is not
    EXPECT_EQ(frame.settingsShownCount, 2);
    ASSERT_TRUE(frame.settingsControl);
    EXPECT_EQ(frame.settingsControl->GetID(), kPot);
    // The clone is a new placed control but points at the same state object, so the panel edits
    // the live state and not a copy.
    EXPECT_EQ(frame.settingsControl->GetState(), &state);
    EXPECT_EQ(frame.selections, (std::vector<std::pair<int, bool>>{{kPot, true}, {kPot, true}}));
}

// The third constructor argument decides whether UpdateView touches the frame. Without it
// UpdateView still returns true, yet the settings are not shown and nothing is selected, so the
// return value alone does not tell whether the panel was updated.
TEST(ControlCommands, NameCommandShowsTheSettingsOnlyWhenAsked) {
    CCommandFrameLink frame;
    CBaseControlState state;
    CPlacedControl control(kPot, &state);
    CSetNameCommand typing(&control, "Cut", false);
    typing.Do();
    EXPECT_TRUE(typing.UpdateView(true));
    EXPECT_EQ(frame.settingsShownCount, 0);
    EXPECT_TRUE(frame.selections.empty());

    CSetNameCommand done(&control, "Cutoff", true);
    done.Do();
    EXPECT_TRUE(done.UpdateView(false));
    EXPECT_EQ(frame.settingsShownCount, 1);
    EXPECT_EQ(state.GetName(), "Cutoff");
}

// With the flag set, the rebuild is requested from Do and Undo themselves and not from UpdateView.
// The pending count therefore goes 1 after Do, 2 after Undo, and stays 2 after UpdateView.
TEST(ControlCommands, TypeCommandSchedulesARebuildOnDoAndUndoOnlyWithItsFlag) {
    CCommandFrameLink frame;
    CBaseControlState state;
    CPlacedControl control(kButton, &state);
    {
        // Without the flag the type still changes fully, display format included, but the frame
        // gets no pending edit.
        CSetControlTypeCommand quiet(&control, eTypeMMC, false);
        quiet.Do();
        EXPECT_EQ(state.GetType(), eTypeMMC);
        EXPECT_EQ(state.GetDisplayFormat(), eDisplayMMC);  // through SetType
        quiet.Undo();
        EXPECT_EQ(state.GetDisplayFormat(), eDisplay0To127);
        EXPECT_TRUE(quiet.UpdateView(true));
    }
    EXPECT_EQ(frame.pendingEditCount, 0);
    EXPECT_EQ(frame.settingsShownCount, 0);

    {
        CSetControlTypeCommand rebuilding(&control, eTypeNoteOnOff, true);
        rebuilding.Do();
        EXPECT_EQ(frame.pendingEditCount, 1);
        rebuilding.Undo();
        EXPECT_EQ(frame.pendingEditCount, 2);
        // UpdateView returns true here as well, although it leaves the settings alone: the pending
        // edit is what will show them.
        EXPECT_TRUE(rebuilding.UpdateView(false));
        EXPECT_EQ(frame.pendingEditCount, 2);
        EXPECT_EQ(frame.settingsShownCount, 0);
    }
    // The pending edit outlives the command: the frame holds its own clone.
    ASSERT_TRUE(frame.pendingEdit);
    EXPECT_EQ(frame.pendingEdit->GetID(), kButton);
    EXPECT_EQ(frame.pendingEdit->GetState(), &state);
}

// The snapshot was moved after Do, so Undo can't simply put back an old one. The range returns to
// 0 to 50 and the 100 set in between is clamped to 50; the 40 from before does not return, since
// Do never changed it.
TEST(ControlCommands, UndoingAHighValueReclampsTheSnapshot) {
    CBaseControlState state;
    // Needed for the numbers below: without the continuous flag this would be a normal button,
    // whose snapshot is pulled to its low value of 0 by each clamp.
    state.SetContinuous(true);
    state.SetOnValue(50, true);
    state.SetSnapshotValue(40);
    CPlacedControl control(kPot, &state);
    CSetOnValueCommand command(&control, 127);
    command.Do();
    state.SetSnapshotValue(100);  // fine for the wider range
    command.Undo();
    EXPECT_EQ(state.GetOnValue(), 50);
    EXPECT_EQ(state.GetSnapshotValue(), 50);
}

// The fields that value, type and whole-state commands change besides their own setting.
std::string Fields(const CBaseControlState& s) {
    // One line of text holds all the fields, so a failed comparison shows every side effect at
    // once. It includes the snapshot value, which the equality operator of the state leaves out.
    return wxString::Format("type %d on %d off %d rev %d fmt %d B0 %d act %d snap %d", s.GetType(),
                            s.GetOnValue(), s.GetOffValue(), s.IsReversed(), s.GetDisplayFormat(),
                            s.GetFlagB0(), s.GetAction(), s.GetSnapshotValue())
        .ToStdString();
}

// Puts a control into a bound state without clamping: the type is set with apply off and the
// snapshot is written last, so it keeps the value the row asks for. SetType also sets FlagB0 for
// this type, which is why most rows expect "B0 1".
void MakeCC(CBaseControlState& s, int snapshot) {
    s.SetType(eTypeCC, false);
    s.SetSnapshotValue(snapshot);
}

// A command may change more than its own setting: the reversed flag, the display format, FlagB0 or
// the snapshot value. Each row checks that Undo brings all of these back exactly and that Redo
// ends where the first Do ended, and that the observers are told at each of the three steps.
TEST(ControlCommands, UndoRestoresEveryFieldItsCommandChangedAndRedoRepeatsTheFirstDo) {
    using SetUp = std::function<void(CBaseControlState&)>;
    struct Case {
        const char* name;
        int id;
        // Changes the state directly and not through the history, so Undo has to return to the
        // result of this function and not to the template's defaults.
        SetUp setUp;
        std::function<ICommand*(const CPlacedControl*)> make;
        const char* afterDo;
        // True when the step must tell the action observers, and then exactly once for each of do,
        // undo and redo.
        bool toldActions;
        // A paste puts a whole state back; the selection, not the snapshot observer, shows it.
        bool wholeState = false;
    };
    // The source of the paste row. Its snapshot of 120 lies above its own high value of 50 and
    // stays there because apply is off, so the paste itself has to clamp: the expected snapshot is
    // 50.
    CBaseControlState narrow;
    narrow.SetType(eTypeCC, false);
    narrow.SetOnValue(50, false);
    narrow.SetSnapshotValue(120);
    const Case kCases[] = {
        {"high value below the snapshot", kPot, [](auto& s) { MakeCC(s, 100); },
         [](auto c) { return new CSetOnValueCommand(c, 5); },
         "type 1 on 5 off 0 rev 0 fmt 0 B0 1 act 0 snap 5", false},
        {"low value above the snapshot", kPot, [](auto& s) { MakeCC(s, 10); },
         [](auto c) { return new CSetOffValueCommand(c, 60); },
         "type 1 on 127 off 60 rev 0 fmt 0 B0 1 act 0 snap 60", false},
        {"low value past the high value", kPot,
         [](auto& s) {
             // The high value is lowered to 100 first. A low value of 120 then turns the range
             // round, so the reversed flag becomes 1, the valid range is 100 to 120, and the
             // snapshot of 90 moves up to 100.
             MakeCC(s, 90);
             s.SetOnValue(100, false);
         },
         [](auto c) { return new CSetOffValueCommand(c, 120); },
         "type 1 on 100 off 120 rev 1 fmt 0 B0 1 act 0 snap 100", false},
        {"high value over a reversed flag the unit stored", kPot,
         [](auto& s) {
             // The flag is set although low 0 is below high 127. Setting the high value works the
             // flag out again and clears it, so Undo must put back the stored 1 and not a newly
             // computed 0.
             MakeCC(s, 64);
             s.SetReversed(true);
         },
         [](auto c) { return new CSetOnValueCommand(c, 100); },
         "type 1 on 100 off 0 rev 0 fmt 0 B0 1 act 0 snap 64", false},
        {"high value of a momentary button", kButton,
         [](auto& s) {
             // A momentary button is clamped into its range, so 64 becomes 30. The next row has a
             // normal button, whose snapshot simply follows the low value, from 0 to 20.
             MakeCC(s, 64);
             s.SetAction(eActionMomentary);
         },
         [](auto c) { return new CSetOnValueCommand(c, 30); },
         "type 1 on 30 off 0 rev 0 fmt 0 B0 1 act 1 snap 30", false},
        {"low value of a normal button", kButton, [](auto& s) { MakeCC(s, 0); },
         [](auto c) { return new CSetOffValueCommand(c, 20); },
         "type 1 on 127 off 20 rev 0 fmt 0 B0 1 act 0 snap 20", false},
        {"Note On/Off type", kPot, [](auto& s) { MakeCC(s, 64); },
         [](auto c) { return new CSetControlTypeCommand(c, eTypeNoteOnOff, false); },
         "type 6 on 127 off 0 rev 0 fmt 0 B0 1 act 0 snap 0", false},
        {"MMC type over another display format", kPot,
         [](auto& s) {
             // Shows why the old format must be remembered. Going to MMC forces format 2; going
             // back with SetType alone would give 0, the format it picks on leaving MMC, while the
             // control had 1.
             MakeCC(s, 64);
             s.SetDisplayFormat(eDisplayMinus64To63);
         },
         [](auto c) { return new CSetControlTypeCommand(c, eTypeMMC, true); },
         "type 5 on 127 off 0 rev 0 fmt 2 B0 1 act 0 snap 64", false},
        // A new control is disabled with FlagB0 clear, which SetType (disabled) would set.
        {"NRPN type on a new control", kPot, [](auto&) {},
         [](auto c) { return new CSetControlTypeCommand(c, eTypeNRPN, false); },
         "type 2 on 127 off 0 rev 0 fmt 0 B0 0 act 0 snap 0", false},
        // The action does not clamp: the snapshot page follows it instead.
        {"normal action on a momentary button", kButton,
         [](auto& s) {
             MakeCC(s, 64);
             s.SetAction(eActionMomentary);
         },
         [](auto c) { return new CSetActionCommand(c, eActionNormal); },
         "type 1 on 127 off 0 rev 0 fmt 0 B0 1 act 0 snap 64", true},
        {"paste of a narrower range", kPot, [](auto& s) { MakeCC(s, 100); },
         [&](auto c) { return new CPasteCommand(c, narrow); },
         "type 1 on 50 off 0 rev 0 fmt 0 B0 1 act 0 snap 50", false, true},
        {"two high values in one group", kPot, [](auto& s) { MakeCC(s, 100); },
         [](auto c) {
             // The order inside a group matters. Do takes the high value from 127 to 50 to 5 and
             // the snapshot from 100 to 50 to 5. Undo has to run backwards: undoing the first
             // command first would end at a high value of 50 instead of 127.
             auto* group = new CMetaCommand("Set High Value");
             group->Add(new CSetOnValueCommand(c, 50));
             group->Add(new CSetOnValueCommand(c, 5));
             return group;
         },
         "type 1 on 5 off 0 rev 0 fmt 0 B0 1 act 0 snap 5", false},
    };

    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The frame is created anew for each row, so no counts carry over from the row before.
        CCommandFrameLink frame;
        CHarmakTemplate t;
        CBaseControlState& state = *t.GetControlState(c.id);
        // The expected snapshot values rest on this, because a continuous control and a normal
        // button are clamped by different rules.
        ASSERT_EQ(state.IsContinuous(), c.id == kPot);
        c.setUp(state);
        // A full copy, needed because the reference above it will see each change the command
        // makes.
        const CBaseControlState before = state;
        const std::string beforeFields = Fields(state);
        // Must come after setUp, whose own calls, SetAction for one, also tell the frame and would
        // otherwise be counted as the command's.
        frame.Forget();
        // The snapshot observer hears of every move of the snapshot value, and only of those.
        int snapshot = state.GetSnapshotValue();
        // Checks one step and then prepares the next: the captured snapshot holds the value from
        // before the step, is compared with the present one, and is then moved forward while both
        // counters go back to zero. It has to be called exactly once after each step.
        const auto expectTold = [&](const char* step) {
            SCOPED_TRACE(step);
            if (!c.wholeState) {
                // Works both ways: a moved snapshot must be told, an unmoved one must not. The
                // number of calls is left open, since a group may move the value more than once in
                // a step.
                EXPECT_EQ(frame.snapshotToldCount > 0, state.GetSnapshotValue() != snapshot);
            }
            EXPECT_EQ(frame.actionsToldCount, c.toldActions ? 1 : 0);
            snapshot = state.GetSnapshotValue();
            frame.snapshotToldCount = frame.actionsToldCount = 0;
        };

        {
            CPlacedControl control(c.id, &state);
            t.ExecuteCommand(c.make(&control));
        }
        EXPECT_EQ(Fields(state), c.afterDo);
        expectTold("do");
        const CBaseControlState done = state;

        t.Undo();
        EXPECT_EQ(Fields(state), beforeFields);
        // Needed besides the text: equality covers stored fields that Fields does not print, such
        // as the name or the ports, while the text covers the snapshot, which equality ignores.
        EXPECT_TRUE(state == before);
        expectTold("undo");

        t.Redo();
        EXPECT_EQ(Fields(state), c.afterDo);
        // Compares with the state after the first Do, so Redo may not build on anything Undo left
        // behind.
        EXPECT_TRUE(state == done);
        expectTold("redo");
    }
}

// The high value changes between the command's construction and Do. The reversed flag must come
// from the state at the time of Do: 120 is below the 127 seen at construction but above the 100
// that is there now.
TEST(ControlCommands, LowValueBelowTheHighValueKeepsTheReversedFlagRight) {
    CBaseControlState state;
    CPlacedControl control(kPot, &state);
    CSetOffValueCommand command(&control, 120);
    state.SetOnValue(100, true);
    command.Do();
    EXPECT_TRUE(state.IsReversed());
    // The low value returns to 0, below 100, so the flag has to be cleared again.
    command.Undo();
    EXPECT_FALSE(state.IsReversed());
}

// A pot that is bound, named and carries a SysEx message: everything a clear must put back.
CBaseControlState FullState() {
    CBaseControlState state;
    state.SetType(eTypeSysEx, false);
    // On a new control SetName fills in the parameter name too, so the longer parameter name is
    // set after it.
    state.SetName("Resonance");
    state.SetParameterName("Filter Resonance");
    state.SetSysExData(ParsedSysEx("41 02 DV"));
    state.SetMIDIChannelOrMMCDeviceNum(9);
    state.EnableMIDIPort2(true);
    state.SetOnValue(100, false);
    // Set last and within 0 to 100. The state has no continuous flag yet, so a clamp would pull it
    // to the low value of 0.
    state.SetSnapshotValue(64);
    return state;
}

// Clearing resets the control to a default state, and undoing it has to bring back text and SysEx
// data as well as numbers.
TEST(ControlCommands, ClearPutsBackEverySettingOnUndoAndSelectsTheControl) {
    CCommandFrameLink frame;
    CBaseControlState state = FullState();
    const CBaseControlState before = state;
    CPlacedControl control(kPot, &state);
    CClearCommand clear(&control);
    EXPECT_EQ(clear.GetDescription(), "Delete Control");

    clear.Do();
    EXPECT_EQ(state, CBaseControlState());
    // Checked on its own because equality ignores the parameter name, so the comparison above
    // would pass with the old one still there. The same holds after Undo.
    EXPECT_EQ(state.GetParameterName(), "");
    clear.Undo();
    EXPECT_EQ(state, before);
    EXPECT_EQ(state.GetParameterName(), "Filter Resonance");
    EXPECT_EQ(state.GetSysExData().FormatText(), "41 02 DV ");
    // Restored through SetState: the pot counts as continuous, so its snapshot stands.
    EXPECT_TRUE(state.IsContinuous());
    EXPECT_EQ(state.GetSnapshotValue(), 64);

    // The flag tells undo (true) from redo (false). After an undo the control exists again and is
    // selected; after a redo it is empty and is deselected. Both return false and leave the
    // settings panel alone.
    EXPECT_FALSE(clear.UpdateView(true));
    EXPECT_FALSE(clear.UpdateView(false));
    EXPECT_EQ(frame.selections, (std::vector<std::pair<int, bool>>{{kPot, true}, {kPot, false}}));
    EXPECT_EQ(frame.settingsShownCount, 0);
}

// The same pasted state ends differently on a button and on a pot, because SetState takes the
// continuous flag from the control's id and then clamps the snapshot.
TEST(ControlCommands, PasteGoesThroughSetStateAndSelectsAfterRedo) {
    CCommandFrameLink frame;
    const CBaseControlState pasted = FullState();
    CBaseControlState button;
    button.SetName("Old");
    {
        CPlacedControl control(kButton, &button);
        CPasteCommand paste(&control, pasted);
        EXPECT_EQ(paste.GetDescription(), "Paste Control");
        paste.Do();
        // Holds although the snapshots differ, 64 in the source and 0 here, since equality covers
        // neither the snapshot nor the continuous flag.
        EXPECT_EQ(button, pasted);
        // A normal button's snapshot is its low value, whatever the pot had.
        EXPECT_FALSE(button.IsContinuous());
        EXPECT_EQ(button.GetSnapshotValue(), 0);
        paste.Undo();
        EXPECT_EQ(button.GetName(), "Old");
        EXPECT_FALSE(paste.UpdateView(true));
        EXPECT_FALSE(paste.UpdateView(false));
    }
    // The reverse of clear: undoing a paste deselects the control, redoing it selects it.
    EXPECT_EQ(frame.selections,
              (std::vector<std::pair<int, bool>>{{kButton, false}, {kButton, true}}));

    CBaseControlState pot;
    CPlacedControl control(kPot, &pot);
    CPasteCommand paste(&control, pasted);
    paste.Do();
    // On the pot 64 lies within 0 to 100 and is kept.
    EXPECT_TRUE(pot.IsContinuous());
    EXPECT_EQ(pot.GetSnapshotValue(), 64);
}

// There is nothing to compare here. The test passes when Do and Undo get through without using the
// null state, which each command has to check for itself or leave to something that does.
TEST(ControlCommands, CommandsOnAControlWithoutAStateDoNothing) {
    CPlacedControl control(kPot, nullptr);
    const CBaseControlState state;
    std::unique_ptr<ICommand> commands[] = {
        std::make_unique<CSetOnValueCommand>(&control, 3),
        std::make_unique<CClearCommand>(&control),
        std::make_unique<CPasteCommand>(&control, state),
    };
    for (auto& command : commands) {
        command->Do();
        command->Undo();
    }
}

// The command writes through a reference to the caller's zone, so the zone must outlive it.
// Comparing whole zones also covers the fields the new value leaves at their defaults.
TEST(TemplateCommands, KeyboardZoneIsReplacedWholeAndRestored) {
    CKeyboardZone zone;
    zone.Reset(true);
    const CKeyboardZone before = zone;
    CKeyboardZone value;
    value.SetTopNote(64);
    value.m_transpose = 70;
    value.m_midiChannel = 5;
    value.m_usbPort2 = true;
    CSetKeyboardZoneCommand command(zone, value);
    EXPECT_EQ(command.GetDescription(), "Edit Keyboard Zone");
    command.Do();
    EXPECT_EQ(zone, value);
    command.Undo();
    EXPECT_EQ(zone, before);
    EXPECT_FALSE(command.UpdateView(true));
    EXPECT_FALSE(command.UpdateView(false));
}

// Works like the zone command but takes a pointer to the groups. Here too the whole record is
// swapped, so an edit must start from a complete value.
TEST(TemplateCommands, PortGroupsAreReplacedWholeAndRestored) {
    CTemplateGroupData groups;
    const CTemplateGroupData before = groups;
    CTemplateGroupData value;
    value.m_keyboardChannel = 4;
    value.m_commonUSBPort2 = 1;
    value.m_keyboardPortsAsCommon = 1;
    CSetTemplateGroupsCommand command(&groups, value);
    EXPECT_EQ(command.GetDescription(), "Edit Port Groups");
    command.Do();
    EXPECT_EQ(groups, value);
    command.Undo();
    EXPECT_EQ(groups, before);
    EXPECT_FALSE(command.UpdateView(false));
}

// Spare bytes belong to the record and have to survive an undo like named settings. One starts at
// 0x55, so putting back zeros would be noticed.
TEST(TemplateCommands, TemplateSettingsComeBackWholeSpareBytesIncluded) {
    CCommandFrameLink frame;
    CTemplateLocalData locals;
    locals.m_spare3 = 0x55;
    locals.SetName("Mine");
    const CTemplateLocalData before = locals;
    CTemplateLocalData value = locals;
    value.SetName("Lead");
    value.SetMfrName("Corvenna");
    value.m_spare1 = 1;
    value.m_spare3 = 2;
    value.m_spare5 = 3;
    value.m_octave = 6;
    CSetTemplateLocalsCommand command(&locals, value);
    EXPECT_EQ(command.GetDescription(), "Edit Template Settings");
    command.Do();
    EXPECT_EQ(locals.GetName(), "Lead");
    EXPECT_EQ(locals.m_spare5, 3);
    command.Undo();
    EXPECT_EQ(locals, before);
    // The spare bytes are also checked one by one, so the result does not depend on which fields
    // the comparison above takes in.
    EXPECT_EQ(locals.m_spare1, 0);
    EXPECT_EQ(locals.m_spare3, 0x55);
    EXPECT_EQ(locals.m_spare5, 0);
    EXPECT_EQ(locals.GetName(), "Mine");
    // The panel shows new names only when the frame shows the template again.
    EXPECT_FALSE(command.UpdateView(true));
    EXPECT_EQ(frame.refreshTemplateCount, 1);
}

// The description follows the requested direction. Two commands are stacked, so the first Undo
// must return to the state between them, on, and the second to the original, off.
TEST(TemplateCommands, ZonesSwitchNamesItsDirectionAndUndoes) {
    CHarmakTemplate t;
    ASSERT_FALSE(t.GetZonesEnabled());
    t.ExecuteCommand(new CEnableZonesCommand(&t, true));
    EXPECT_TRUE(t.GetZonesEnabled());
    EXPECT_EQ(t.GetUndoDescription(), "Enable Keyboard Zones");
    t.ExecuteCommand(new CEnableZonesCommand(&t, false));
    EXPECT_FALSE(t.GetZonesEnabled());
    EXPECT_EQ(t.GetUndoDescription(), "Disable Keyboard Zones");
    t.Undo();
    EXPECT_TRUE(t.GetZonesEnabled());
    t.Undo();
    EXPECT_FALSE(t.GetZonesEnabled());

    CEnableZonesCommand command(&t, true);
    EXPECT_FALSE(command.UpdateView(true));
}

// Three commands go into one history and each may touch just its own record. Undo takes them back
// from the last to the first, which the checks after each step follow.
TEST(TemplateCommands, AudioAndEffectRecordsAreReplacedOneAtATime) {
    CCommandFrameLink frame;
    CHarmakTemplate t;
    const CAudioSettingsData audioBefore = t.GetAudioSettings();
    // Also serves as the starting point and the expected undo result for FX 2, so the test relies
    // on both effect records being equal in a new template.
    const CEffectSettingsData fxBefore = t.GetFX1Settings();

    CAudioSettingsData audio = audioBefore;
    audio.m_inputMode = 2;
    audio.m_spare2 = 9;
    CEffectSettingsData fx1 = fxBefore;
    fx1.m_reverbLevel = 100;
    CEffectSettingsData fx2 = fxBefore;
    fx2.m_delayLevel = 33;
    fx2.m_eqHigh = 1;

    struct Case {
        const char* name;
        // Created with the table and then passed to ExecuteCommand once each; the rows don't
        // delete them.
        ICommand* command;
        const char* description;
    };
    const Case cases[] = {
        {"audio", new CSetAudioSettingsCommand(&t, audio), "Edit Audio Settings"},
        {"FX 1", new CSetFX1SettingsCommand(&t, fx1), "Edit FX 1 Settings"},
        {"FX 2", new CSetFX2SettingsCommand(&t, fx2), "Edit FX 2 Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.ExecuteCommand(c.command);
        EXPECT_EQ(t.GetUndoDescription(), c.description);
    }
    EXPECT_EQ(t.GetAudioSettings(), audio);
    EXPECT_EQ(t.GetFX1Settings(), fx1);
    EXPECT_EQ(t.GetFX2Settings(), fx2);

    // Read just before Undo because the commands run so far may already have raised the count;
    // only the difference of one matters.
    const int hidden = frame.hideSettingsCount;
    t.Undo();  // FX 2 only
    EXPECT_EQ(frame.hideSettingsCount, hidden + 1);
    EXPECT_EQ(t.GetFX2Settings(), fxBefore);
    EXPECT_EQ(t.GetFX1Settings(), fx1);
    EXPECT_EQ(t.GetAudioSettings(), audio);
    t.Undo();
    t.Undo();
    EXPECT_EQ(t.GetFX1Settings(), fxBefore);
    EXPECT_EQ(t.GetAudioSettings(), audioBefore);
}

}  // namespace
