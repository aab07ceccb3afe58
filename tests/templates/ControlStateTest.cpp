/*
 * Pins down how a control's state reacts to its setters: which fields follow others, when the
 * snapshot value is clamped, and which fields count for equality. A recording frame, installed in
 * the application for the length of a scope, collects the calls the model makes to the main
 * window, so tests can compare their order as plain text. The last tests cover the placed control,
 * which joins an id to a state it points at, and its choice between building, rebinding and
 * deferring the settings panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/EditorApp.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"

namespace {

// Records what the model asks of the main window; installed for one test.
class CRecordingFrame : public IMainFrameLink {
public:
    // The model finds the frame through the application, so creating this object is enough to
    // start recording. The destructor sets the link to null and does not bring back an earlier
    // one, so two frames must not overlap: the end of the inner one would cut off the outer.
    CRecordingFrame() { wxGetApp().SetMainFrameLink(this); }
    ~CRecordingFrame() override { wxGetApp().SetMainFrameLink(nullptr); }

    void NotifyActionObservers() override { m_calls.push_back("actions"); }
    void NotifySnapshotObserver() override { m_calls.push_back("snapshot"); }
    void SetPendingEditControl(const CPlacedControl* c) override {
        m_calls.push_back("pending " + std::to_string(c->GetID()));
    }
    void SelectControl(int id, bool select) override {
        m_calls.push_back((select ? "select " : "deselect ") + std::to_string(id));
    }
    void ForgetSettingsControl() override { m_calls.push_back("forget"); }
    // A query, so it is answered from m_shownId and left out of the recorded calls.
    bool IsShowingSettingsOf(int id) override { return id == m_shownId; }
    void RebindSettingsPanel(CPlacedControl* c) override {
        m_calls.push_back("rebind " + std::to_string(c->GetID()));
    }
    void BuildSettingsPanel(CPlacedControl* c) override {
        m_calls.push_back("build " + std::to_string(c->GetID()));
    }

    std::vector<std::string> m_calls;
    // No control has this id, so by default no settings count as shown.
    int m_shownId = -1;
};

}  // namespace

// Other tests build on these values, above all the range 0 to 127, the normal action and the
// cleared continuous flag.
TEST(ControlState, Defaults) {
    CBaseControlState s;
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.GetParameterName(), "");
    EXPECT_EQ(s.GetType(), eTypeDisabled);
    EXPECT_EQ(s.GetSnapshotValue(), 0);
    EXPECT_FALSE(s.GetFlagA0());
    EXPECT_FALSE(s.GetFlagA1());
    EXPECT_TRUE(s.IsMIDIPort1Enabled());
    EXPECT_FALSE(s.IsMIDIPort2Enabled());
    EXPECT_TRUE(s.IsUSBPortEnabled());
    EXPECT_FALSE(s.IsUSBPort2Enabled());
    EXPECT_EQ(s.GetMIDIPortGroup(), eGroupAsBelow);
    EXPECT_EQ(s.GetMIDIChanGroup(), eGroupAsBelow);
    EXPECT_FALSE(s.GetFlagB0());
    EXPECT_FALSE(s.GetFlagB1());
    EXPECT_FALSE(s.IsReversed());
    EXPECT_TRUE(s.GetFlagB2());
    EXPECT_EQ(s.GetPotCatchup(), 2);
    EXPECT_FALSE(s.GetFlagB6());
    EXPECT_EQ(s.GetMIDIControlLSBNum(), 0);
    EXPECT_EQ(s.GetMIDIControlMSBNum(), 0);
    EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 1);
    EXPECT_EQ(s.GetMMCControlType(), eMMCStop);
    EXPECT_EQ(s.GetDisplayFormat(), eDisplay0To127);
    EXPECT_TRUE(s.GetFormatFlag());
    EXPECT_EQ(s.GetChannelHighBits(), 0);
    EXPECT_EQ(s.GetOffValue(), 0);
    EXPECT_EQ(s.GetOnValue(), 127);
    EXPECT_EQ(s.GetMultiStep(), 1);
    EXPECT_EQ(s.GetAction(), eActionNormal);
    EXPECT_EQ(s.GetDrumAutoOffTime(), 0);
    EXPECT_EQ(s.GetDrumOffSync(), 0);
    EXPECT_TRUE(s.GetSysExData() == CSysExControlData());
    // An index of -1 means that no plugin parameter is bound.
    EXPECT_EQ(s.GetPluginParam().m_index, -1);
    EXPECT_FALSE(s.IsContinuous());
    for (int i = 0; i < CBaseControlState::kDeviceBytes; ++i) EXPECT_EQ(s.GetDeviceByte(i), 0);
}

// Reset brings back the defaults except for two flags. The continuous flag depends on which
// control the state belongs to, so losing it would change how later values are clamped.
TEST(ControlState, ResetKeepsFlagB6AndTheContinuousFlag) {
    CBaseControlState s;
    s.SetFlagB6(true);
    s.SetContinuous(true);
    s.SetName("Cutoff");
    s.SetType(eTypeNRPN, false);
    s.SetDeviceByte(2, 9);
    s.SetOnValue(3, false);
    s.Reset();
    EXPECT_TRUE(s.GetFlagB6());
    EXPECT_TRUE(s.IsContinuous());
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.GetType(), eTypeDisabled);
    EXPECT_EQ(s.GetDeviceByte(2), 0);
    EXPECT_EQ(s.GetOnValue(), 127);
    EXPECT_FALSE(s.IsReversed());
}

// Types 6 and 7 share one name, so a type can't be found again from its text. Values outside the
// known ones give "Unknown!" instead of reading past a table.
TEST(ControlState, TypeNames) {
    const char* const kTypes[] = {
        "Disabled",   "CC",          "NRPN",        "RPN",         "SysEx",
        "MMC",        "Note On/Off", "Note On/Off", "Bank Select", "Program Change",
        "Pitch Bend", "Drum Note",   "Aftertouch"};
    for (int t = 0; t <= 12; ++t)
        EXPECT_EQ(ControlTypeName(static_cast<eMIDIControlType>(t)), kTypes[t]) << t;
    for (int t : {-1, 13, 255})
        EXPECT_EQ(ControlTypeName(static_cast<eMIDIControlType>(t)), "Unknown!") << t;

    const char* const kCommands[] = {"Stop",   "Play",        "Def. Play",    "Forward", "Rewind",
                                     "Record", "Record Exit", "Record Pause", "Pause",   "Eject",
                                     "Chase",  "Err. Reset",  "MMC Reset"};
    // Commands count from 1, so the table is read at c - 1, and 0 is already an unknown command.
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(MMCCommandName(static_cast<eMMCControl>(c)), kCommands[c - 1]) << c;
    for (int c : {-1, 0, 14, 127})
        EXPECT_EQ(MMCCommandName(static_cast<eMMCControl>(c)), "Unknown!") << c;
}

// The MMC format and the MMC type go together: entering the type forces the format, and leaving it
// falls back to 0 to 127. Other formats are untouched by a change between other types.
TEST(ControlState, SetTypeForcesTheMMCFormatAndKeepsFlagB0) {
    struct Case {
        const char* name;
        eDisplayFormat before;
        eMIDIControlType type;
        eDisplayFormat after;
    };
    const Case kCases[] = {
        {"entering MMC", eDisplayMinus64To63, eTypeMMC, eDisplayMMC},
        {"leaving MMC", eDisplayMMC, eTypeCC, eDisplay0To127},
        {"other formats survive", eDisplayMinus64To63, eTypeCC, eDisplayMinus64To63},
        {"14 bit survives", eDisplay14Bit, eTypeNRPN, eDisplay14Bit},
        {"MMC to MMC", eDisplayMMC, eTypeMMC, eDisplayMMC},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CBaseControlState s;
        s.SetDisplayFormat(c.before);
        s.SetType(c.type, false);
        EXPECT_EQ(s.GetType(), c.type);
        EXPECT_EQ(s.GetDisplayFormat(), c.after);
    }
    for (int t = 0; t <= 12; ++t) {
        SCOPED_TRACE(t);
        CBaseControlState s;
        s.SetType(static_cast<eMIDIControlType>(t), false);
        // SetType sets FlagB0 for each type but NRPN and RPN, Disabled included. A new state has
        // it clear, so setting the type to Disabled is not the same as leaving it alone.
        EXPECT_EQ(s.GetFlagB0(), t != eTypeNRPN && t != eTypeRPN);
    }
}

// A normal button takes its off value, whatever the type. Note controls in the other rows go to 0,
// even when 0 lies below the range. The rest are kept between the smaller and the larger of off
// and on, so with off 100 and on 20 a snapshot of 7 becomes 20 and 120 becomes 100.
TEST(ControlState, ClampingTheSnapshotValue) {
    struct Case {
        const char* name;
        bool continuous;
        eButtonAction action;
        eMIDIControlType type;
        int off, on, snapshot, expected;
    };
    const Case kCases[] = {
        {"normal button rests at off", false, eActionNormal, eTypeCC, 5, 127, 9, 5},
        {"normal button already at off", false, eActionNormal, eTypeCC, 5, 127, 5, 5},
        {"momentary reversed range, below", false, eActionMomentary, eTypeCC, 100, 20, 7, 20},
        {"momentary reversed range, above", false, eActionMomentary, eTypeCC, 100, 20, 120, 100},
        {"momentary note button", false, eActionMomentary, eTypeNoteOnOff, 10, 127, 64, 0},
        {"normal note button", false, eActionNormal, eTypeNoteOnOff, 10, 127, 64, 10},
        {"continuous inside the range", true, eActionNormal, eTypeCC, 0, 127, 64, 64},
        {"continuous above the range", true, eActionNormal, eTypeCC, 0, 100, 120, 100},
        {"continuous below the range", true, eActionNormal, eTypeNRPN, 20, 100, 3, 20},
        {"continuous note stays at 0", true, eActionNormal, eTypeNoteOnOff, 20, 100, 0, 0},
        {"toggle inside", false, eActionToggle, eTypeCC, 0, 127, 30, 30},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CBaseControlState s;
        s.SetContinuous(c.continuous);
        s.SetType(c.type, false);
        // Apply is off so that nothing is clamped during the setup; the snapshot may then lie
        // outside the range when the call under test runs.
        s.SetOffValue(c.off, false);
        s.SetOnValue(c.on, false);
        s.SetSnapshotValue(c.snapshot);
        {
            CRecordingFrame frame;
            s.SetAction(c.action);
            // SetAction has just told the action observers, and that call must not be taken for
            // one made by the clamp.
            frame.m_calls.clear();
            // The return value and the call to the observer must agree: both happen only if the
            // value really moved.
            const bool changed = s.ClampSnapshotValue();
            EXPECT_EQ(changed, c.snapshot != c.expected);
            EXPECT_EQ(frame.m_calls,
                      changed ? std::vector<std::string>{"snapshot"} : std::vector<std::string>{});
        }
        EXPECT_EQ(s.GetSnapshotValue(), c.expected);
    }
}

// The reversed flag is kept up to date on each change of a value, while clamping waits for the
// apply argument. Off 20 with on 10 is reversed; lowering off to 5 ends that.
TEST(ControlState, ValueSettersKeepTheReversedFlagAndClampOnlyWhenAsked) {
    CBaseControlState s;
    s.SetOffValue(20, false);
    s.SetOnValue(10, false);
    EXPECT_TRUE(s.IsReversed());
    s.SetOffValue(5, false);
    EXPECT_FALSE(s.IsReversed());

    // A normal button without the continuous flag follows its off value when applied.
    s.SetSnapshotValue(50);
    s.SetOnValue(60, false);
    EXPECT_EQ(s.GetSnapshotValue(), 50);
    s.SetOffValue(7, true);
    EXPECT_EQ(s.GetSnapshotValue(), 7);
    // From here the state follows the rule for pots: 100 is cut to the new high value of 90
    // instead of falling to the off value.
    s.SetContinuous(true);
    s.SetSnapshotValue(100);
    s.SetOnValue(90, true);
    EXPECT_EQ(s.GetSnapshotValue(), 90);
    // SetSnapshotValue does not clamp by itself, so 100 stands until SetType is called with apply
    // and brings it back to 90.
    s.SetSnapshotValue(100);
    s.SetType(eTypeCC, true);
    EXPECT_EQ(s.GetSnapshotValue(), 90);
}

TEST(ControlState, SetActionTellsTheOpenPanels) {
    CRecordingFrame frame;
    CBaseControlState s;
    s.SetAction(eActionStep);
    EXPECT_EQ(s.GetAction(), eActionStep);
    // The exact match also shows that changing the action makes no other call, to the snapshot
    // observer for example.
    EXPECT_EQ(frame.m_calls, std::vector<std::string>{"actions"});
}

// Rows marked true are fields that equality ignores, so two states may be equal and still differ
// in them. Code that needs those fields restored has to compare them separately. Of the device
// bytes tried, only the first counts.
TEST(ControlState, EqualityComparesWhatTheUnitStores) {
    using Change = std::function<void(CBaseControlState&)>;
    struct Case {
        const char* name;
        Change change;
        bool equal;
    };
    CSysExControlData sysEx;
    sysEx.SetByte(CSysExControlData::kMessage, 0x10);
    const Case kCases[] = {
        {"snapshot value", [](CBaseControlState& s) { s.SetSnapshotValue(9); }, true},
        {"parameter name", [](CBaseControlState& s) { s.SetParameterName("Long"); }, true},
        {"drum auto-off", [](CBaseControlState& s) { s.SetDrumAutoOffTime(3); }, true},
        {"drum off-sync", [](CBaseControlState& s) { s.SetDrumOffSync(2); }, true},
        {"FlagB6", [](CBaseControlState& s) { s.SetFlagB6(true); }, true},
        {"second device byte", [](CBaseControlState& s) { s.SetDeviceByte(1, 4); }, true},
        {"fourth device byte", [](CBaseControlState& s) { s.SetDeviceByte(3, 4); }, true},
        {"continuous flag", [](CBaseControlState& s) { s.SetContinuous(true); }, true},
        {"name", [](CBaseControlState& s) { s.SetName("Cut"); }, false},
        {"type", [](CBaseControlState& s) { s.SetType(eTypeCC, false); }, false},
        {"FlagA0", [](CBaseControlState& s) { s.SetFlagA0(true); }, false},
        {"FlagA1", [](CBaseControlState& s) { s.SetFlagA1(true); }, false},
        {"MIDI port 1", [](CBaseControlState& s) { s.EnableMIDIPort1(false); }, false},
        {"MIDI port 2", [](CBaseControlState& s) { s.EnableMIDIPort2(true); }, false},
        {"USB port", [](CBaseControlState& s) { s.EnableUSBPort(false); }, false},
        {"USB port 2", [](CBaseControlState& s) { s.EnableUSBPort2(true); }, false},
        {"port group", [](CBaseControlState& s) { s.SetMIDIPortGroup(eGroupCommon); }, false},
        {"channel group", [](CBaseControlState& s) { s.SetMIDIChanGroup(eGroupKeyboard); }, false},
        {"FlagB0", [](CBaseControlState& s) { s.SetFlagB0(true); }, false},
        {"FlagB1", [](CBaseControlState& s) { s.SetFlagB1(true); }, false},
        {"reversed", [](CBaseControlState& s) { s.SetReversed(true); }, false},
        {"FlagB2", [](CBaseControlState& s) { s.SetFlagB2(false); }, false},
        {"catch-up", [](CBaseControlState& s) { s.SetPotCatchup(eCatchupPickup); }, false},
        {"LSB", [](CBaseControlState& s) { s.SetMIDIControlLSBNum(7); }, false},
        {"MSB", [](CBaseControlState& s) { s.SetMIDIControlMSBNum(7); }, false},
        {"channel", [](CBaseControlState& s) { s.SetMIDIChannelOrMMCDeviceNum(2); }, false},
        {"MMC command", [](CBaseControlState& s) { s.SetMMCControlType(eMMCPlay); }, false},
        {"display format", [](CBaseControlState& s) { s.SetDisplayFormat(eDisplay14Bit); }, false},
        {"FormatFlag", [](CBaseControlState& s) { s.SetFormatFlag(false); }, false},
        {"off value", [](CBaseControlState& s) { s.SetOffValue(1, false); }, false},
        {"on value", [](CBaseControlState& s) { s.SetOnValue(126, false); }, false},
        {"action", [](CBaseControlState& s) { s.SetAction(eActionToggle); }, false},
        {"step", [](CBaseControlState& s) { s.SetMultiStep(2); }, false},
        {"channel high bits", [](CBaseControlState& s) { s.SetChannelHighBits(0x10); }, false},
        {"SysEx data", [&](CBaseControlState& s) { s.SetSysExData(sysEx); }, false},
        {"first device byte", [](CBaseControlState& s) { s.SetDeviceByte(0, 4); }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both start as defaults and only b is changed, so a difference can come from that one
        // setter alone, with whatever it changes along the way.
        CBaseControlState a, b;
        c.change(b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        // Copying takes in more than equality does: the continuous flag and the fourth device byte
        // are carried over too.
        CBaseControlState copy(b);
        EXPECT_TRUE(copy == b);
        EXPECT_EQ(copy.IsContinuous(), b.IsContinuous());
        EXPECT_EQ(copy.GetDeviceByte(3), b.GetDeviceByte(3));
    }

    // The bound parameter's short name alone does not count; its long name does.
    CBaseControlState a, b;
    a.SetPluginParam(CPluginData::Param("Cutoff", "Cut", 4));
    b.SetPluginParam(CPluginData::Param("Cutoff", "Cut", 4));
    b.SetName("Cut");  // same name, same short name
    EXPECT_TRUE(a == b);
    b.SetPluginParam(CPluginData::Param("Cutoff 2", "Cut", 4));
    EXPECT_FALSE(a == b);
    b.SetPluginParam(CPluginData::Param("Cutoff", "Cut", 5));
    EXPECT_FALSE(a == b);
}

// On an unbound control SetName fills in the parameter name too. The display name adds the
// parameter name in brackets only when the two differ, and for MMC it gives way to the name of the
// command.
TEST(ControlState, NamesAndPluginParameters) {
    CBaseControlState s;
    s.SetName("Cutoff");
    EXPECT_EQ(s.GetParameterName(), "Cutoff");
    EXPECT_EQ(s.GetDisplayName(), "Cutoff");
    s.SetParameterName("Filter Cutoff");
    EXPECT_EQ(s.GetDisplayName(), "Cutoff (Filter Cutoff)");
    s.SetParameterName("Cutoff");
    EXPECT_EQ(s.GetDisplayName(), "Cutoff");
    s.SetType(eTypeMMC, false);
    s.SetMMCControlType(eMMCRecordPause);
    EXPECT_EQ(s.GetDisplayName(), "Record Pause");

    CBaseControlState bound;
    // Set to values other than the defaults so that the effects of binding a parameter can be
    // seen.
    bound.SetSnapshotValue(30);
    bound.SetMIDIControlLSBNum(40);
    // Binding does several things at once: it takes the short name as the control's name and the
    // long one as its parameter name, turns the type into CC and sets the LSB to 0.
    bound.SetPluginParam(CPluginData::Param("Oscillator 2 Detune", "Osc2Det", 12));
    EXPECT_EQ(bound.GetName(), "Osc2Det");
    EXPECT_EQ(bound.GetParameterName(), "Oscillator 2 Detune");
    EXPECT_EQ(bound.GetType(), eTypeCC);
    EXPECT_EQ(bound.GetMIDIControlLSBNum(), 0);
    EXPECT_EQ(bound.GetPluginParam().m_index, 12);
    // SetType ran with apply: a button (no continuous flag) rests at its off value.
    EXPECT_EQ(bound.GetSnapshotValue(), 0);

    // Renaming a bound control changes the short name held in the binding, while the parameter's
    // long name stays.
    bound.SetName("Detune");
    EXPECT_EQ(bound.GetPluginParam().m_shortName, "Detune");
    EXPECT_EQ(bound.GetPluginParam().m_name, "Oscillator 2 Detune");

    // A default parameter removes the binding: both names become empty and the type goes back to
    // Disabled.
    bound.SetPluginParam(CPluginData::Param());
    EXPECT_EQ(bound.GetName(), "");
    EXPECT_EQ(bound.GetParameterName(), "");
    EXPECT_EQ(bound.GetType(), eTypeDisabled);
    EXPECT_EQ(bound.GetPluginParam().m_index, -1);
}

TEST(ControlState, ValueRange) {
    for (int t = 0; t <= 12; ++t) {
        SCOPED_TRACE(t);
        CBaseControlState s;
        s.SetType(static_cast<eMIDIControlType>(t), false);
        // The types without a value range are MMC (5), the two note types (6 and 7) and Program
        // Change (9).
        EXPECT_EQ(s.HasValueRange(), t != 5 && t != 6 && t != 7 && t != 9);
    }
}

// The continuous flag comes from the control's id and not from the pasted state, and the clamp
// runs with the new flag. So 64 stays on control 12, within 10 to 100, but becomes the off value
// of 10 on button 100.
TEST(PlacedControl, SetStateTakesTheContinuousFlagOfItsIdAndClamps) {
    CBaseControlState pasted;
    pasted.SetType(eTypeCC, false);
    pasted.SetOffValue(10, false);
    pasted.SetOnValue(100, false);
    pasted.SetSnapshotValue(64);
    pasted.SetName("Pasted");

    CBaseControlState pot, button;
    CPlacedControl potControl(12, &pot), buttonControl(100, &button);
    potControl.SetState(pasted);
    buttonControl.SetState(pasted);
    EXPECT_TRUE(pot.IsContinuous());
    EXPECT_EQ(pot.GetSnapshotValue(), 64);
    EXPECT_FALSE(button.IsContinuous());
    EXPECT_EQ(button.GetSnapshotValue(), 10);
    EXPECT_EQ(button.GetName(), "Pasted");

    // Clone returns a new object that the caller must delete. It shares the state pointer, so the
    // state has to outlive both.
    std::unique_ptr<CPlacedControl> clone(potControl.Clone());
    EXPECT_EQ(clone->GetID(), 12);
    EXPECT_EQ(clone->GetState(), &pot);
}

// Deferring is decided first: even with control 7 already shown, the panel is forgotten and a
// pending edit is set. Otherwise a panel that shows this control is bound again, and one that
// shows another is built anew. Selection comes last in each case.
TEST(PlacedControl, ShowSettings) {
    CBaseControlState state;
    CPlacedControl control(7, &state);
    struct Case {
        const char* name;
        bool deferred;
        int shownId;
        std::vector<std::string> calls;
    };
    const Case kCases[] = {
        {"deferred", true, 7, {"forget", "pending 7", "select 7"}},
        {"already shown", false, 7, {"rebind 7", "select 7"}},
        {"another control shown", false, 3, {"build 7", "select 7"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CRecordingFrame frame;
        frame.m_shownId = c.shownId;
        control.ShowSettings(c.deferred);
        EXPECT_EQ(frame.m_calls, c.calls);
    }
    // Created only after the loop, because each frame inside it clears the application's link when
    // it ends.
    CRecordingFrame frame;
    control.Select(false);
    EXPECT_EQ(frame.m_calls, std::vector<std::string>{"deselect 7"});
}
