// Every edit on a page of the real, built settings panel, sent from the page's own controls:
// the field, the state, the one command it makes (its description in the history), and one undo
// bringing state and field back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsPanelFixture.h"
#include "TestApp.h"
#include "WxPrint.h"
#include "panel/pages/MessagePages.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "panel/pages/ValuePages.h"
#include "templates/model/TemplateLocals.h"

namespace {

using StepList = std::vector<std::string>;

// The steps added to the history since `before` steps were there.
StepList NewSteps(const StepList& all, size_t before) {
    // Clamped so that a history shorter than `before` gives an empty list instead of an iterator
    // past the end. That can happen because undone steps no longer count in the history. With
    // three steps and `before` at 1, the last two come back; with `before` at 5, none do.
    return StepList(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
}

}  // namespace

// The tests below share one pattern: prepare the answers and the state, call Start, work the
// controls, then compare the state, the field text and Added(). State set up by hand belongs
// before Start, so that the page is filled from it and the history mark is taken after it.
class SettingsPageEdits : public CSettingsPanelTest {
protected:
    // Shows the control and remembers where the history stood.
    void Start(int id, eMIDIControlType type) {
        // Shown first and counted second, so a step recorded while the pages are being filled
        // would not be taken for one of the test's own edits.
        ShowControl(id, type);
        m_before = Steps().size();
    }
    // Reads the history afresh at each call, so the answer grows with every command and shrinks
    // again after an undo. It covers everything since the mark, which is why tests look at
    // GetUndoDescription() when they care about the latest step alone.
    StepList Added() const { return NewSteps(Steps(), m_before); }

    // History length at the mark. Tests move it forward by hand when they want Added() to leave
    // out their earlier steps.
    size_t m_before = 0;
};

// The same `name` pointer is used throughout, across two undos, so this also relies on a name edit
// leaving the page in place rather than rebuilding it.
TEST_F(SettingsPageEdits, TypePageName) {
    Start(kPot, eTypeCC);
    auto* name = Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name");
    TypeInto(name, "B");
    EXPECT_EQ(StateOf(kPot).GetName(), "B");
    EXPECT_EQ(Added(), StepList{"Set Control Name"});
    EXPECT_EQ(Template().GetUndoDescription(), "Set Control Name");
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetName(), "");
    EXPECT_EQ(name->GetValue(), "");
    // Six characters typed into an empty field are six steps; one undo takes the last back.
    for (const char* text : {"F", "Fi", "Fil", "Filt", "Filte", "Filter"}) TypeInto(name, text);
    // Counts the whole history, not Added(). It comes to six because the history began empty and
    // the undone "B" step is gone from it.
    EXPECT_EQ(Steps().size(), 6u);
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetName(), "Filte");
    EXPECT_EQ(name->GetValue(), "Filte");
}

// A type change swaps pages, which cannot happen inside the event of a control that sits on one of
// them. The state changes at once, while the pages follow in the idle pass, for the edit and for
// its undo alike.
TEST_F(SettingsPageEdits, TypePageTypeRebuildsAtTheIdleStep) {
    Start(kPot, eTypeCC);
    auto* type = Find<wxChoice>(ShownPage<CGenericDialog>(), "Type");
    Pick(type, EntryLabelled(type, "NRPN"));
    EXPECT_EQ(StateOf(kPot).GetType(), eTypeNRPN);
    EXPECT_EQ(Added(), StepList{"Set Control Type"});
    // The pages wait for the idle pass; the panel has forgotten its control.
    EXPECT_EQ(m_panel->GetControlID(), -1);
    // Asserted rather than expected: the page lookups below mean nothing unless the idle pass has
    // had work to do.
    ASSERT_TRUE(m_link.RunIdle());
    EXPECT_NE(m_panel->FindPage<CNRPNDialog>(), nullptr);
    EXPECT_EQ(m_panel->FindPage<CCCDialog>(), nullptr);
    // Undo puts the type back immediately, but the NRPN page stays until the next idle pass, hence
    // the second RunIdle before looking for the CC page.
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetType(), eTypeCC);
    ASSERT_TRUE(m_link.RunIdle());
    EXPECT_NE(m_panel->FindPage<CCCDialog>(), nullptr);
    // Looked up again instead of reusing `type`, because two rebuilds lie between that pointer and
    // this line.
    EXPECT_EQ(Find<wxChoice>(ShownPage<CGenericDialog>(), "Type")->GetStringSelection(), "CC");
}

// Turning one USB port on turns the other off within the same command. The history therefore gets
// one step for two changed flags, and a single undo has to bring both flags and both boxes back.
TEST_F(SettingsPageEdits, TypePageUSBPortsStayOneAtATime) {
    // Switched before the control is shown, since the second port's box appears on the page only
    // with this answer; the assertion on usb2 below guards that.
    CTestApp::Get().Answers().hasSecondUSBPort = true;
    // Port 1 off and port 2 on is the starting point, so that clicking port 1 has something to
    // turn off.
    StateOf(kButton).EnableUSBPort(false);
    StateOf(kButton).EnableUSBPort2(true);
    Start(kButton, eTypeCC);
    auto* page = ShownPage<CGenericDialog>();
    auto* usb = Find<wxCheckBox>(page, "Enable_USB_Port");
    auto* usb2 = Find<wxCheckBox>(page, "Enable_USB_Port_B");
    ASSERT_TRUE(usb2->IsShown());
    Click(usb, true);
    EXPECT_TRUE(StateOf(kButton).IsUSBPortEnabled());
    EXPECT_FALSE(StateOf(kButton).IsUSBPort2Enabled());
    EXPECT_FALSE(usb2->GetValue());
    EXPECT_EQ(Added(), StepList{"Enable Control USB Port 1"});
    Template().Undo();
    EXPECT_FALSE(StateOf(kButton).IsUSBPortEnabled());
    EXPECT_TRUE(StateOf(kButton).IsUSBPort2Enabled());
    EXPECT_FALSE(usb->GetValue());
    EXPECT_TRUE(usb2->GetValue());
    // The second port while the first is on, the same way round.
    Template().Redo();
    // After the redo port 1 is on and port 2 off, so this click swaps them the other way.
    Click(usb2, true);
    EXPECT_FALSE(StateOf(kButton).IsUSBPortEnabled());
    EXPECT_TRUE(StateOf(kButton).IsUSBPort2Enabled());
    EXPECT_EQ(Template().GetUndoDescription(), "Enable Control USB Port 2");
    // Clearing one touches only that one.
    Click(usb2, false);
    // Both ports are now off. The rule is at most one port on, not exactly one: clearing a box
    // does not switch the other one on.
    EXPECT_FALSE(StateOf(kButton).IsUSBPortEnabled());
    EXPECT_EQ(Template().GetUndoDescription(), "Disable Control MIDI Port USB 2");
}

// Check boxes commit on each click without comparing with the stored value. This differs from the
// radio buttons further down, where picking the current one again adds no step.
TEST_F(SettingsPageEdits, TypePagePortSwitchesCommitEveryClick) {
    Start(kButton, eTypeCC);
    auto* page = ShownPage<CGenericDialog>();
    auto* midi1 = Find<wxCheckBox>(page, "Enable_Midi_Port_1");
    ASSERT_TRUE(StateOf(kButton).IsMIDIPort1Enabled());
    Click(midi1, false);
    EXPECT_FALSE(StateOf(kButton).IsMIDIPort1Enabled());
    EXPECT_EQ(Template().GetUndoDescription(), "Disable Control MIDI Port 1");
    EXPECT_EQ(Added(), StepList{"Disable Control MIDI Port 1"});
    Template().Undo();
    EXPECT_TRUE(StateOf(kButton).IsMIDIPort1Enabled());
    EXPECT_TRUE(midi1->GetValue());
    // A click that gives the box the value already stored is still a command.
    Template().Redo();
    // The mark moves past the redone step, so Added() below holds the second port's click alone.
    m_before = Steps().size();
    // Passing the stored value makes this a click that changes nothing. The expected "Disable"
    // text also shows that port 2 starts out off, as the description follows the value clicked.
    Click(Find<wxCheckBox>(page, "Enable_Midi_Port_2"), StateOf(kButton).IsMIDIPort2Enabled());
    EXPECT_EQ(Added(), StepList{"Disable Control MIDI Port 2"});
}

// With a port group chosen, the boxes show the group's ports and cannot be edited, while the
// control keeps its own port settings underneath. That is why undoing the group brings the old
// ticks back without any port command.
TEST_F(SettingsPageEdits, TypePagePortGroupWithGroups) {
    CTestApp::Get().Answers().usesMIDIGroups = true;
    auto& dune = UseTemplate(std::make_unique<CTestBriscaDuneTemplate>());
    // Port 1 and USB are off in the group but on in the control itself, as the checks after the
    // undo show. The boxes therefore have to change visibly when the group takes over.
    dune.GetGroupData()->m_commonMIDIPort1 = 0;
    dune.GetGroupData()->m_commonUSBPort = 0;
    dune.GetGroupData()->m_commonMIDIPort2 = 1;
    Start(kPot, eTypeCC);
    auto* page = ShownPage<CGenericDialog>();
    auto* group = Find<wxChoice>(page, "Midi_Port_Group");
    auto* midi1 = Find<wxCheckBox>(page, "Enable_Midi_Port_1");
    auto* midi2 = Find<wxCheckBox>(page, "Enable_Midi_Port_2");
    auto* usb = Find<wxCheckBox>(page, "Enable_USB_Port");
    ASSERT_TRUE(group->IsShown());
    EXPECT_EQ(group->GetSelection(), 0);
    EXPECT_TRUE(midi1->IsEnabled());
    Pick(group, EntryLabelled(group, "Common ports"));
    EXPECT_EQ(StateOf(kPot).GetMIDIPortGroup(), eGroupCommon);
    // One step for the group and none for the boxes: refilling them from the group's data must not
    // be taken for clicks.
    EXPECT_EQ(Added(), StepList{"Set Control MIDI Port Group"});
    // Greyed, the ports the group gives.
    EXPECT_FALSE(midi1->IsEnabled());
    EXPECT_FALSE(midi1->GetValue());
    EXPECT_TRUE(midi2->GetValue());
    EXPECT_FALSE(usb->GetValue());
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetMIDIPortGroup(), eGroupAsBelow);
    EXPECT_EQ(group->GetSelection(), 0);
    EXPECT_TRUE(midi1->IsEnabled());
    EXPECT_TRUE(midi1->GetValue());
    EXPECT_TRUE(usb->GetValue());
}

// In a plugin map the panel is built with the name page as its single page, in place of the usual
// set. The parameter name and the control name are separate values, and typing in the second
// leaves the parameter alone.
TEST_F(SettingsPageEdits, NamePageOfAPluginMap) {
    // Set before Start because it decides which pages get built.
    Template().SetPluginMap(true);
    StateOf(kPot).SetName("Cutoff");
    StateOf(kPot).SetPluginParam(CPluginData::Param("Filter Cutoff", "Cutoff", 3));
    Start(kPot, eTypeCC);
    auto* page = ShownPage<CNameDialog>();
    ASSERT_EQ(m_panel->GetPages().size(), 1u);
    EXPECT_EQ(Find<wxTextCtrl>(page, "Parameter_Name")->GetValue(), "Filter Cutoff");
    auto* name = Find<wxTextCtrl>(page, "Control_Name");
    EXPECT_EQ(name->GetValue(), "Cutoff");
    TypeInto(name, "Cutoff2");
    EXPECT_EQ(StateOf(kPot).GetName(), "Cutoff2");
    EXPECT_EQ(Added(), StepList{"Set Control Name"});
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetName(), "Cutoff");
    EXPECT_EQ(name->GetValue(), "Cutoff");
    // On a fixed control the field is read-only and nothing is committed.
    CTestApp::Get().m_fixedControls = {kPot};
    // Shown again so that the page picks up the fixed list. ShowControl is used instead of Start
    // to keep the old history mark, and `name` is still the field in use afterwards.
    ShowControl(kPot);
    EXPECT_FALSE(name->IsEditable());
    TypeInto(name, "Other");
    EXPECT_EQ(StateOf(kPot).GetName(), "Cutoff");
    // The earlier edit was undone, so the history is back at the mark; a commit from the read-only
    // field would make it one longer.
    EXPECT_EQ(Steps().size(), m_before);
}

// Typing is committed key by key. "12" over the selected "127" first stores 1 and then 12, which
// makes two steps, and the undos walk back through 12, 1 and 127.
TEST_F(SettingsPageEdits, PotHighValueSelectAllAndType) {
    Start(kPot, eTypeCC);
    auto* high = Find<wxSpinCtrl>(ShownPage<CPotDialog>(), "High_Value");
    EXPECT_EQ(high->GetTextValue(), "127");
    SelectAllAndType(high, "12");
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 12);
    EXPECT_EQ(high->GetTextValue(), "12");
    EXPECT_EQ(Added(), (StepList{"Set High Value", "Set High Value"}));
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 1);
    EXPECT_EQ(high->GetTextValue(), "1");
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 127);
    EXPECT_EQ(high->GetTextValue(), "127");
}

// Bad text is handled in two ways. A number beyond the maximum is refused: the field goes back to
// the stored 5 and no step is made. An emptied field counts as the minimum: 0 is written into it
// and stored with a step of its own.
TEST_F(SettingsPageEdits, PotLowValueOutOfRangeAndEmptied) {
    StateOf(kPot).SetOffValue(5, true);
    Start(kPot, eTypeCC);
    auto* low = Find<wxSpinCtrl>(ShownPage<CPotDialog>(), "Low_Value");
    TypeInto(low, "200");
    EXPECT_EQ(low->GetTextValue(), "5");
    EXPECT_EQ(StateOf(kPot).GetOffValue(), 5);
    EXPECT_TRUE(Added().empty());
    TypeInto(low, "");
    EXPECT_EQ(low->GetTextValue(), "0");
    EXPECT_EQ(StateOf(kPot).GetOffValue(), 0);
    // A single step although the field was typed into twice, because the refused 200 left nothing
    // behind.
    EXPECT_EQ(Added(), StepList{"Set Low Value"});
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOffValue(), 5);
    EXPECT_EQ(low->GetTextValue(), "5");
}

// The box has two looks for three stored values: 1 shows ticked, 0 and 2 both show cleared.
// Ticking stores 1 and clearing stores 0, so by hand the box cannot get back to the initial 2.
// Undo can, because it restores the stored value and does not work it out from the box.
TEST_F(SettingsPageEdits, PotPickup) {
    Start(kPot, eTypeCC);
    ASSERT_EQ(StateOf(kPot).GetPotCatchup(), 2);
    auto* pickup = Find<wxCheckBox>(ShownPage<CPotDialog>(), "Do_Pot_Pickup");
    EXPECT_FALSE(pickup->GetValue());
    Click(pickup, true);
    EXPECT_EQ(StateOf(kPot).GetPotCatchup(), 1);
    Click(pickup, false);
    // Cleared is no pick-up, not the default.
    EXPECT_EQ(StateOf(kPot).GetPotCatchup(), 0);
    EXPECT_EQ(Added(), (StepList{"Edit Control Pot Strategy", "Edit Control Pot Strategy"}));
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetPotCatchup(), 1);
    EXPECT_TRUE(pickup->GetValue());
    Template().Undo();
    // The box looks the same for 0 and 2, so only the state check tells a full undo from a cleared
    // box.
    EXPECT_EQ(StateOf(kPot).GetPotCatchup(), 2);
    EXPECT_FALSE(pickup->GetValue());
}

TEST_F(SettingsPageEdits, PotDisplayFormat) {
    Start(kPot, eTypeCC);
    auto* page = ShownPage<CPotDialog>();
    auto* minus = Find<wxRadioButton>(page, "Display_Minus_64_To_63");
    Pick(minus);
    EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplayMinus64To63);
    Pick(minus);  // the one already picked
    // Still one step after the second pick: choosing the format already stored makes no command.
    EXPECT_EQ(Added(), StepList{"Set Control Display Format"});
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplay0To127);
    EXPECT_TRUE(Find<wxRadioButton>(page, "Display_0_To_127")->GetValue());
}

// 14-bit sending is stored as one more display format, so it shares the command and description of
// the radio buttons and shuts them off while it is on. The maximum of both value fields follows
// the format: 127 for seven bits, 16383 (128 * 128 - 1) for fourteen.
TEST_F(SettingsPageEdits, Pot14BitValues) {
    // Given before Start; the box is shown only if the template supports 14-bit values for the
    // control.
    CTestApp::Get().Answers().supports14BitValues = [](int) { return true; };
    Start(kPot, eTypeCC);
    auto* page = ShownPage<CPotDialog>();
    auto* bits = Find<wxCheckBox>(page, "Send_14_Bit_Values");
    auto* high = Find<wxSpinCtrl>(page, "High_Value");
    auto* low = Find<wxSpinCtrl>(page, "Low_Value");
    ASSERT_TRUE(bits->IsShown());
    Click(bits, true);
    EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplay14Bit);
    EXPECT_EQ(Added(), StepList{"Set Control Display Format"});
    EXPECT_EQ(high->GetMax(), 16383);
    EXPECT_EQ(low->GetMax(), 16383);
    EXPECT_FALSE(Find<wxRadioButton>(page, "Display_0_To_127")->IsEnabled());
    // The range is wider; the values are not rescaled.
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 127);
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplay0To127);
    EXPECT_FALSE(bits->GetValue());
    // Undo has to narrow the spin ranges again as well as put the format back, or the fields would
    // accept values the format cannot hold.
    EXPECT_EQ(high->GetMax(), 127);
    EXPECT_EQ(low->GetMax(), 127);
}

// The snapshot field sits on a different page from the action buttons, so the change has to cross
// pages. Both dependent fields are off for a normal button and on for a momentary one.
TEST_F(SettingsPageEdits, ButtonActionEnablesTheReleaseAndSnapshotValues) {
    Start(kButton, eTypeCC);
    auto* page = ShownPage<CButtonDialog>();
    auto* release = Find<wxSpinCtrl>(page, "Release_Stroke_Max_Value");
    auto* snapshot = Find<wxSpinCtrl>(ShownPage<CSnapValueDialog>(), "Snapshot_Value");
    EXPECT_FALSE(release->IsEnabled());
    EXPECT_FALSE(snapshot->IsEnabled());
    Pick(Find<wxRadioButton>(page, "Momentary_Button"));
    EXPECT_EQ(StateOf(kButton).GetAction(), eActionMomentary);
    EXPECT_EQ(Added(), StepList{"Set Button Action"});
    // At once, through the action observers: nothing was rebuilt.
    EXPECT_TRUE(release->IsEnabled());
    EXPECT_TRUE(snapshot->IsEnabled());
    // The same page pointer as before the pick. A type change, by contrast, replaces pages at the
    // idle step.
    EXPECT_EQ(m_panel->FindPage<CButtonDialog>(), page);
    Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetAction(), eActionNormal);
    EXPECT_TRUE(Find<wxRadioButton>(page, "Normal_Button")->GetValue());
    EXPECT_FALSE(release->IsEnabled());
    EXPECT_FALSE(snapshot->IsEnabled());
}

// The step size can be edited once the button is a step button, so the action has to be picked
// before anything is typed.
TEST_F(SettingsPageEdits, ButtonStepSize) {
    Start(kButton, eTypeCC);
    auto* page = ShownPage<CButtonDialog>();
    auto* stepSize = Find<wxSpinCtrl>(page, "Button_Step_Size");
    EXPECT_FALSE(stepSize->IsEnabled());
    Pick(Find<wxRadioButton>(page, "Step_Button"));
    EXPECT_TRUE(stepSize->IsEnabled());
    TypeInto(stepSize, "4");
    EXPECT_EQ(StateOf(kButton).GetMultiStep(), 4);
    EXPECT_EQ(Added(), (StepList{"Set Button Action", "Set Button Step Size"}));
    // Takes back the size alone, 4 to 1. The action is a separate, earlier step and stays as
    // picked.
    Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetMultiStep(), 1);
    EXPECT_EQ(stepSize->GetTextValue(), "1");
}

// Narrowing the value range drags the snapshot value along: with the high value at 5, a stored 100
// no longer fits and becomes 5.
TEST_F(SettingsPageEdits, SnapshotFollowsAClampedRange) {
    StateOf(kPot).SetSnapshotValue(100);
    Start(kPot, eTypeCC);
    auto* snapshot = Find<wxSpinCtrl>(ShownPage<CSnapValueDialog>(), "Snapshot_Value");
    EXPECT_EQ(snapshot->GetTextValue(), "100");
    auto* high = Find<wxSpinCtrl>(ShownPage<CPotDialog>(), "High_Value");
    // One key, so one step; a two-digit number would pass through its first digit and add a
    // second.
    SelectAllAndType(high, "5");
    EXPECT_EQ(StateOf(kPot).GetSnapshotValue(), 5);
    EXPECT_EQ(snapshot->GetTextValue(), "5");
    // The clamp travels inside the high value's command and gets no step of its own. One undo
    // therefore has to restore 127 and 100 together, in the state and in the fields of both pages.
    EXPECT_EQ(Added(), StepList{"Set High Value"});
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 127);
    EXPECT_EQ(StateOf(kPot).GetSnapshotValue(), 100);
    EXPECT_EQ(high->GetTextValue(), "127");
    EXPECT_EQ(snapshot->GetTextValue(), "100");
    // Typed into the snapshot page itself.
    TypeInto(snapshot, "42");
    EXPECT_EQ(StateOf(kPot).GetSnapshotValue(), 42);
    EXPECT_EQ(Template().GetUndoDescription(), "Set Snapshot Value");
}

// Follows three commits from a stored 3: the key "1" stores 1, the key "6" makes it 16, and
// emptying the field stores the minimum, 1 again.
TEST_F(SettingsPageEdits, ChannelTypedAndEmptied) {
    StateOf(kPot).SetMIDIChannelOrMMCDeviceNum(3);
    Start(kPot, eTypeCC);
    auto* channel = Find<wxSpinCtrl>(ShownPage<CMIDIChannelDialog>(), "Midi_Channel");
    EXPECT_EQ(channel->GetTextValue(), "3");
    SelectAllAndType(channel, "16");
    EXPECT_EQ(StateOf(kPot).GetMIDIChannelOrMMCDeviceNum(), 16);
    TypeInto(channel, "");
    // The minimum, selected so the next digit replaces it.
    EXPECT_EQ(channel->GetTextValue(), "1");
    EXPECT_EQ(StateOf(kPot).GetMIDIChannelOrMMCDeviceNum(), 1);
    // Three equal entries, made by the vector's count constructor.
    const StepList set(3, "Set Control MIDIChannel / MMC Device");
    EXPECT_EQ(Added(), set);
    Template().Undo();
    Template().Undo();
    // The first undo gave 16 and the second gives 1. This is the 1 from the first key typed, not
    // the one from emptying the field, so a third undo is needed to reach 3.
    EXPECT_EQ(channel->GetTextValue(), "1");
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetMIDIChannelOrMMCDeviceNum(), 3);
    EXPECT_EQ(channel->GetTextValue(), "3");
}

// The CC number is kept in the LSB field of the control, the same field the RPN page uses for its
// lower half; hence the "Set Control LSB" text for both.
TEST_F(SettingsPageEdits, CCAndNRPNNumbers) {
    StateOf(kPot).SetMIDIControlLSBNum(20);
    Start(kPot, eTypeCC);
    auto* cc = Find<wxSpinCtrl>(ShownPage<CCCDialog>(), "CC_Number");
    TypeInto(cc, "7");
    EXPECT_EQ(StateOf(kPot).GetMIDIControlLSBNum(), 7);
    EXPECT_EQ(Added(), StepList{"Set Control LSB"});
    Template().Undo();
    EXPECT_EQ(StateOf(kPot).GetMIDIControlLSBNum(), 20);
    EXPECT_EQ(cc->GetTextValue(), "20");

    StateOf(kButton).SetMIDIControlMSBNum(9);
    // RPN is edited on the NRPN page; one page class serves both types.
    ShowControl(kButton, eTypeRPN);
    // Moved by hand, as the second control is shown without Start.
    m_before = Steps().size();
    auto* msb = Find<wxSpinCtrl>(ShownPage<CNRPNDialog>(), "Most_Significant_Bit");
    auto* lsb = Find<wxSpinCtrl>(ShownPage<CNRPNDialog>(), "Least_Significant_Bit");
    TypeInto(msb, "3");
    TypeInto(lsb, "4");
    EXPECT_EQ(StateOf(kButton).GetMIDIControlMSBNum(), 3);
    EXPECT_EQ(StateOf(kButton).GetMIDIControlLSBNum(), 4);
    EXPECT_EQ(Added(), (StepList{"Set Control MSB", "Set Control LSB"}));
    // The undos run in reverse order of typing: first the LSB goes back to 0, then the MSB to 9.
    Template().Undo();
    Template().Undo();
    EXPECT_EQ(msb->GetTextValue(), "9");
    EXPECT_EQ(lsb->GetTextValue(), "0");
}

// The note number is stored as the control's LSB number and the velocity as its low value, which
// explains the command texts. The name label has to follow the number both when it is typed and
// when it is undone.
TEST_F(SettingsPageEdits, NoteNumberAndVelocity) {
    Start(kButton, eTypeNoteOnOff);
    auto* page = ShownPage<CNoteOnDialog>();
    auto* note = Find<wxSpinCtrl>(page, "Note_Number");
    auto* name = Find<wxStaticText>(page, "ID_NOTENAME");
    EXPECT_EQ(name->GetLabel(), GetNoteName(0));
    TypeInto(note, "6");
    EXPECT_EQ(name->GetLabel(), GetNoteName(6));
    TypeInto(note, "60");
    // Written out rather than taken from GetNoteName, which pins the octave numbering: 60 is C3
    // here.
    EXPECT_EQ(name->GetLabel(), "C3");
    EXPECT_EQ(StateOf(kButton).GetMIDIControlLSBNum(), 60);
    TypeInto(Find<wxSpinCtrl>(page, "Note_Velocity"), "90");
    EXPECT_EQ(StateOf(kButton).GetOffValue(), 90);
    EXPECT_EQ(Added(), (StepList{"Set Control LSB", "Set Control LSB", "Set Low Value"}));
    // Two undos take back the velocity and then the second number, leaving the 6 and its name.
    Template().Undo();
    Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetMIDIControlLSBNum(), 6);
    EXPECT_EQ(note->GetTextValue(), "6");
    EXPECT_EQ(name->GetLabel(), GetNoteName(6));
}

// For a drum note the fields map differently from an ordinary note: the note number goes to the
// low value and the velocity curve to the high value. Three of the four commands have the same
// text, so the four distinct numbers 36, 5, 8 and 2 are what show that each field reached its own
// place.
TEST_F(SettingsPageEdits, DrumNoteSettings) {
    CTestApp::Get().Answers().supportsDrumNote = [](int) { return true; };
    Start(kButton, eTypeDrumNote);
    auto* page = ShownPage<CDrumnoteDialog>();
    // A copy, not a reference, so the edits below leave it alone. It is taken after Start, so it
    // holds the values the page was first filled with.
    const CBaseControlState before = StateOf(kButton);
    TypeInto(Find<wxSpinCtrl>(page, "Note_Number"), "36");
    TypeInto(Find<wxSpinCtrl>(page, "Velocity_Curve"), "5");
    TypeInto(Find<wxSpinCtrl>(page, "Auto_Off"), "8");
    Pick(Find<wxChoice>(page, "Off_Sync"), 2);
    EXPECT_EQ(StateOf(kButton).GetOffValue(), 36);
    EXPECT_EQ(StateOf(kButton).GetOnValue(), 5);
    EXPECT_EQ(StateOf(kButton).GetDrumAutoOffTime(), 8);
    EXPECT_EQ(StateOf(kButton).GetDrumOffSync(), 2);
    EXPECT_EQ(Find<wxStaticText>(page, "ID_NOTENAME")->GetLabel(), GetNoteName(36));
    // The core's texts: both drum commands say "Set High Value".
    EXPECT_EQ(Added(),
              (StepList{"Set Low Value", "Set High Value", "Set High Value", "Set High Value"}));
    // One undo for each of the four commands above.
    for (int i = 0; i < 4; ++i) Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetOffValue(), before.GetOffValue());
    EXPECT_EQ(StateOf(kButton).GetOnValue(), before.GetOnValue());
    EXPECT_EQ(StateOf(kButton).GetDrumAutoOffTime(), before.GetDrumAutoOffTime());
    EXPECT_EQ(StateOf(kButton).GetDrumOffSync(), before.GetDrumOffSync());
    EXPECT_EQ(Find<wxSpinCtrl>(page, "Note_Number")->GetTextValue(), "0");
    EXPECT_EQ(Find<wxChoice>(page, "Off_Sync")->GetSelection(), 0);
}

TEST_F(SettingsPageEdits, MMCCommand) {
    StateOf(kButton).SetType(eTypeMMC, true);
    StateOf(kButton).SetMMCControlType(eMMCReset);
    Start(kButton, eTypeMMC);
    auto* page = ShownPage<CMMCDialog>();
    EXPECT_TRUE(Find<wxRadioButton>(page, "ID_MMCRESET")->GetValue());
    auto* stop = Find<wxRadioButton>(page, "ID_STOP");
    Pick(stop);
    EXPECT_EQ(StateOf(kButton).GetMMCControlType(), eMMCStop);
    // The button already picked: no second step.
    Pick(stop);
    EXPECT_EQ(Added(), StepList{"Set Control MMC Command"});
    Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetMMCControlType(), eMMCReset);
    EXPECT_TRUE(Find<wxRadioButton>(page, "ID_MMCRESET")->GetValue());
    // The device number is the channel field's.
    TypeInto(Find<wxSpinCtrl>(page, "MMC_Device_Number"), "12");
    EXPECT_EQ(StateOf(kButton).GetMIDIChannelOrMMCDeviceNum(), 12);
    EXPECT_EQ(Template().GetUndoDescription(), "Set Control MIDIChannel / MMC Device");
}

// The message field checks its text on each change but commits nothing by itself; the Set button
// does the storing. Status text and button state follow the check, so a half-typed message cannot
// end up in the control.
TEST_F(SettingsPageEdits, SysExMessageIsStoredOnlyBySet) {
    Start(kPot, eTypeSysEx);
    auto* page = ShownPage<CSysExDialog>();
    auto* message = Find<wxTextCtrl>(page, "Sys_Ex_Message");
    auto* status = Find<wxTextCtrl>(page, "Message_Status");
    auto* set = Find<wxButton>(page, "ID_SETBUTTON");
    EXPECT_FALSE(status->IsEnabled());
    // An empty field is too short, and cannot be set.
    EXPECT_EQ(message->GetValue(), "");
    EXPECT_EQ(status->GetValue(), "Message is too short");
    EXPECT_FALSE(set->IsEnabled());
    for (const char* text : {"0", "01", "01 02 03 D", "01 02 03 DV 7F"}) TypeInto(message, text);
    EXPECT_EQ(status->GetValue(), "Messsage OK!");
    EXPECT_TRUE(set->IsEnabled());
    // Four changes of text and a valid message, yet no step so far.
    EXPECT_TRUE(Added().empty());
    Press(set);
    // Pressed a second time with the same data to show that Set does not compare with what is
    // stored: two presses, two steps, and later two undos.
    Press(set);
    EXPECT_EQ(Added(), (StepList{"Set Control SysEx Data", "Set Control SysEx Data"}));
    // The stored data formats with a space after the last byte, which the typed text lacks.
    // Refilling the field from the state after Set would therefore change the user's text.
    EXPECT_EQ(StateOf(kPot).GetSysExData().FormatText(), "01 02 03 DV 7F ");
    // The typed text stays as typed while it is what is stored.
    EXPECT_EQ(message->GetValue(), "01 02 03 DV 7F");
    Template().Undo();
    Template().Undo();
    // The first undo returns to the same message, since both steps stored it; the second one
    // reaches the empty data.
    EXPECT_EQ(StateOf(kPot).GetSysExData(), CSysExControlData());
    EXPECT_EQ(message->GetValue(), "");
    EXPECT_EQ(status->GetValue(), "Message is too short");
    // A text that fails its check: Set stays disabled, and pressing it anyway stores nothing.
    TypeInto(message, "F000");
    EXPECT_EQ(status->GetValue(), "Message is not properly space delimited");
    EXPECT_FALSE(set->IsEnabled());
    // Enabled by hand so that the press gets through to the handler, which has to refuse the text
    // on its own account and not lean on the greyed button.
    set->Enable();
    Press(set);
    EXPECT_EQ(StateOf(kPot).GetSysExData(), CSysExControlData());
}
