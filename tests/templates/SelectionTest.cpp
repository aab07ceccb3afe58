// Selections, the clipboard and the edit-command factories, on real Harmak templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "templates/commands/ControlCommands.h"
#include "templates/commands/EditCommands.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/commands/Selection.h"

namespace {

// Every test leaves the clipboard empty, so no state copy outlives it.
class SelectionTest : public ::testing::Test {
protected:
    // The clipboard is global and outlives the fixture, unlike t and other, which are built anew
    // for each test.
    void TearDown() override { ClearClipboard(); }

    // A selection of t's controls at the given ids, in that order.
    static CSelection Select(CEditorTemplate& t, std::vector<int> ids) {
        CSelection selection;
        for (int id : ids) {
            // This control lives for one turn of the loop. That is enough because Add stores a
            // clone, and the clone keeps pointing at the state inside t, so later changes to t are
            // seen through the selection.
            CPlacedControl control(id, t.GetControlState(id));
            selection.Add(&control);
        }
        return selection;
    }

    // Gives control `id` a recognisable CC setting.
    static void Mark(CEditorTemplate& t, int id, const char* name, int cc) {
        // Changes the state directly and not through ExecuteCommand, so an Undo in a test goes
        // back to these values and not past them.
        CBaseControlState* state = t.GetControlState(id);
        state->SetType(eTypeCC, true);
        state->SetName(name);
        state->SetMIDIControlLSBNum(static_cast<unsigned char>(cc));
    }

    static std::string Name(CEditorTemplate& t, int id) {
        return t.GetControlState(id)->GetName().ToStdString();
    }

    // Two templates of the same product have the same ids but distinct state objects, which lets
    // the tests tell a comparison by id from one by state.
    CHarmakTemplate t;
    CHarmakTemplate other;
};

// Add turns a control away by its id alone, while Contains and Remove also compare the state. A
// control refused as a duplicate can therefore still be reported as not contained.
TEST_F(SelectionTest, AddRemoveAndContainsFollowTheirOwnComparisonRules) {
    CSelection selection;
    CPlacedControl a(3, t.GetControlState(3));
    CPlacedControl aElsewhere(3, other.GetControlState(3));
    CPlacedControl b(4, t.GetControlState(4));

    selection.Add(&a);
    selection.Add(&aElsewhere);  // same id, other state: refused
    selection.Add(&b);
    ASSERT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetControl(0)->GetState(), t.GetControlState(3));
    EXPECT_NE(selection.GetControl(0), &a);  // a clone, owned by the selection

    EXPECT_TRUE(selection.Contains(&a));
    EXPECT_FALSE(selection.Contains(&aElsewhere));  // id and state must both match
    // Remove finds no match for id 3 with the other template's state, so the count stays at 2;
    // with a itself it drops to 1.
    selection.Remove(&aElsewhere);
    EXPECT_EQ(selection.GetCount(), 2);
    selection.Remove(&a);
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetControl(0)->GetID(), 4);

    CSelection copy(selection);
    // Id 4 is already in the copy, so adding the whole selection leaves its count at 1.
    EXPECT_EQ(copy.AddAll(selection), 1);
    EXPECT_EQ(copy.GetCount(), 1);
    // The copy has control objects of its own; a shared pointer would have two owners.
    EXPECT_NE(copy.GetControl(0), selection.GetControl(0));
}

// The order of the ids does not count: {1, 2, 3} equals {3, 1, 2}, even across templates.
// Assignment follows the same comparison and leaves the target alone when the ids are equal.
TEST_F(SelectionTest, EqualityAndAssignmentLookAtIdsOnly) {
    CSelection mine = Select(t, {1, 2, 3});
    const CSelection theirs = Select(other, {3, 1, 2});
    EXPECT_TRUE(mine == theirs);
    EXPECT_FALSE(mine != theirs);

    mine = theirs;  // same ids: stays bound to t
    // Had the assignment been carried out, the first id would now be 3, taken from theirs.
    EXPECT_EQ(mine.GetControl(0)->GetID(), 1);
    EXPECT_EQ(mine.GetControl(0)->GetState(), t.GetControlState(1));

    const CSelection fewer = Select(other, {1, 2});
    EXPECT_TRUE(mine != fewer);
    // The same count is not enough: here 4 stands in place of 3.
    EXPECT_TRUE(mine != Select(other, {1, 2, 4}));
    mine = fewer;  // different ids: becomes a copy of the other
    ASSERT_EQ(mine.GetCount(), 2);
    EXPECT_EQ(mine.GetControl(1)->GetState(), other.GetControlState(2));

    // Self-assignment must not empty the selection before copying from it.
    mine = mine;
    EXPECT_EQ(mine.GetCount(), 2);
}

// CreateForTemplate keeps the ids and their order but looks each state up in the given template,
// so 7 and 2 survive and 149 drops out.
TEST_F(SelectionTest, CreateForTemplateRebindsTheIdsAndSkipsIdsWithoutAState) {
    CSelection selection;
    // One state serves all three ids, because the states of the source selection play no part in
    // the result.
    CBaseControlState loose;
    for (int id : {7, 149, 2}) {  // the Harmak template has no state for 149
        CPlacedControl control(id, &loose);
        selection.Add(&control);
    }
    // The caller owns the selection that is returned.
    std::unique_ptr<CSelection> bound(selection.CreateForTemplate(&t));
    ASSERT_EQ(bound->GetCount(), 2);
    EXPECT_EQ(bound->GetControl(0)->GetID(), 7);
    EXPECT_EQ(bound->GetControl(0)->GetState(), t.GetControlState(7));
    EXPECT_EQ(bound->GetControl(1)->GetID(), 2);
    EXPECT_EQ(bound->GetControl(1)->GetState(), t.GetControlState(2));
}

TEST_F(SelectionTest, CanPasteOntoNeedsSameSizeNoLockAndAcceptedStates) {
    // source holds pointers to t's states, so the type change to control 2 further down counts
    // without selecting again.
    const CSelection source = Select(t, {1, 2});
    EXPECT_TRUE(source.CanPasteOnto(Select(t, {10, 11})));
    EXPECT_FALSE(source.CanPasteOnto(CSelection()));
    EXPECT_FALSE(source.CanPasteOnto(Select(t, {10})));
    EXPECT_FALSE(source.CanPasteOnto(Select(t, {10, 11, 12})));

    // A Note On/Off state fits a button but no continuous control.
    t.GetControlState(2)->SetType(eTypeNoteOnOff, true);
    EXPECT_FALSE(source.CanPasteOnto(Select(t, {10, 11})));
    // Sources and targets pair up by position: 1 goes to 10 and the Note On/Off state of 2 goes to
    // the button 100. With 11 in that place the same pair is refused, and one refused pair refuses
    // the whole paste.
    EXPECT_TRUE(source.CanPasteOnto(Select(t, {10, 100})));
}

TEST_F(SelectionTest, ShowSettingsOpensOnlyASingleControl) {
    // The link catches the requests to open settings: the counter tells how many came,
    // settingsControl which control was meant. It has to exist before ShowSettings is called.
    CCommandFrameLink frame;
    Select(t, {1, 2}).ShowSettings();
    CSelection().ShowSettings();
    EXPECT_EQ(frame.settingsShownCount, 0);
    Select(t, {7}).ShowSettings();
    EXPECT_EQ(frame.settingsShownCount, 1);
    // The selection was a temporary and is already destroyed here, so the link must hold a control
    // that outlives it. That control still points at the state in t.
    ASSERT_TRUE(frame.settingsControl);
    EXPECT_EQ(frame.settingsControl->GetID(), 7);
    EXPECT_EQ(frame.settingsControl->GetState(), t.GetControlState(7));
}

TEST_F(SelectionTest, LockedControlsRefuseCutDeleteAndPaste) {
    // Of the ids used here 11 is the locked one, so {10, 11} contains a locked control and {10,
    // 12} does not.
    CFixedControls fixed({11});
    EXPECT_TRUE(Select(t, {10, 11}).ContainsLockedControl());
    EXPECT_FALSE(Select(t, {10, 12}).ContainsLockedControl());
    // Size and states would fit, as the same pair of selections shows without a lock; the locked
    // target 11 alone makes the paste impossible.
    EXPECT_FALSE(Select(t, {1, 2}).CanPasteOnto(Select(t, {10, 11})));
    // A locked control may be the source of a paste.
    EXPECT_TRUE(Select(t, {11, 1}).CanPasteOnto(Select(t, {12, 13})));
}

TEST_F(SelectionTest, CopyThreeAndPasteOntoThreeIsOneUndoableGroup) {
    Mark(t, 1, "One", 11);
    Mark(t, 2, "Two", 12);
    Mark(t, 3, "Three", 13);
    Mark(t, 20, "Kept", 40);
    CopyToClipboard(Select(t, {1, 2, 3}));
    ASSERT_EQ(g_ClipboardControls.GetCount(), 3);
    ASSERT_EQ(g_ClipboardStates.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The clipboard's controls are bound to its own state copies, index for index, and not to
        // the states of t. Index i belongs to id i + 1 here.
        EXPECT_EQ(g_ClipboardControls.GetControl(i)->GetState(), g_ClipboardStates[i]);
        EXPECT_NE(g_ClipboardStates[i], t.GetControlState(i + 1));
    }
    // The copy is independent of the template from now on.
    t.GetControlState(1)->SetName("Changed");

    const CSelection targets = Select(t, {20, 21, 22});
    ASSERT_TRUE(CanPasteClipboard(targets));
    CMetaCommand* paste = CreateClipboardPasteCommand(targets);
    EXPECT_EQ(paste->GetDescription(), "Paste Controls");
    EXPECT_EQ(paste->GetCount(), 3);
    // The template keeps an executed command for Undo, so the test does not delete it. Its
    // description and count are read beforehand, and a command that is never executed is held by a
    // unique_ptr instead.
    t.ExecuteCommand(paste);
    // Control 1 is called "Changed" by now, so "One" can only come from the clipboard's copy.
    EXPECT_EQ(Name(t, 20), "One");
    EXPECT_EQ(Name(t, 21), "Two");
    EXPECT_EQ(Name(t, 22), "Three");
    EXPECT_EQ(t.GetControlState(22)->GetMIDIControlLSBNum(), 13);
    EXPECT_EQ(t.GetUndoDescription(), "Paste Controls");

    // One Undo takes back all three pastes. Control 20 returns to its marked values; 21 and 22
    // were never marked and return to default states.
    t.Undo();
    EXPECT_EQ(Name(t, 20), "Kept");
    EXPECT_EQ(t.GetControlState(20)->GetMIDIControlLSBNum(), 40);
    EXPECT_EQ(*t.GetControlState(21), CBaseControlState());
    EXPECT_EQ(*t.GetControlState(22), CBaseControlState());

    // One target names the group in the singular; a paste stops at the shorter side.
    std::unique_ptr<CMetaCommand> single(CreateClipboardPasteCommand(Select(t, {30})));
    EXPECT_EQ(single->GetDescription(), "Paste Control");
    EXPECT_EQ(single->GetCount(), 1);
}

// A cut has two parts: the copy, made when the command is created and not undoable, and the
// clearing, done when the command runs and taken back by Undo.
TEST_F(SelectionTest, CutCopiesAtOnceAndClearsUndoably) {
    Mark(t, 1, "One", 11);
    Mark(t, 2, "Two", 12);
    CMetaCommand* cut = CreateClipboardCutCommand(Select(t, {1, 2}));
    EXPECT_EQ(cut->GetDescription(), "Cut Controls");
    ASSERT_EQ(g_ClipboardControls.GetCount(), 2);  // before the command runs
    t.ExecuteCommand(cut);
    EXPECT_EQ(*t.GetControlState(1), CBaseControlState());
    EXPECT_EQ(*t.GetControlState(2), CBaseControlState());

    t.Undo();
    EXPECT_EQ(Name(t, 1), "One");
    EXPECT_EQ(Name(t, 2), "Two");
    // The clipboard still holds the copies after the undo.
    ASSERT_EQ(g_ClipboardStates.size(), 2u);
    EXPECT_EQ(g_ClipboardStates[0]->GetName(), "One");
    EXPECT_EQ(g_ClipboardStates[1]->GetName(), "Two");

    // These commands are built for their descriptions and never run, so the controls keep their
    // states. Creating the cut does replace the clipboard's content, though.
    std::unique_ptr<CMetaCommand> one(CreateClipboardCutCommand(Select(t, {1})));
    EXPECT_EQ(one->GetDescription(), "Cut Control");
    std::unique_ptr<CMetaCommand> del(CreateDeleteCommand(Select(t, {1, 2})));
    EXPECT_EQ(del->GetDescription(), "Delete Controls");
    std::unique_ptr<CMetaCommand> delOne(CreateDeleteCommand(Select(t, {1})));
    EXPECT_EQ(delOne->GetDescription(), "Delete Control");
}

TEST_F(SelectionTest, SwapExchangesBothSidesAndUndoesBoth) {
    Mark(t, 1, "One", 11);
    Mark(t, 2, "Two", 12);
    Mark(t, 5, "Five", 15);
    Mark(t, 6, "Six", 16);
    // With control 6 on the clipboard beforehand, a swap that used the clipboard for its copies
    // would be noticed.
    CopyToClipboard(Select(t, {6}));
    // The sides pair up by position: 1 trades with 5, and 2 with 6.
    CMetaCommand* swap = CreateSwapCommand(Select(t, {1, 2}), Select(t, {5, 6}));
    EXPECT_EQ(swap->GetDescription(), "Swap controls");
    t.ExecuteCommand(swap);
    // Both sides need the state the other had before the swap. Pasting 5 onto 1 and then 1 onto 5
    // without earlier copies would leave "Five" on both.
    EXPECT_EQ(Name(t, 1), "Five");
    EXPECT_EQ(Name(t, 2), "Six");
    EXPECT_EQ(Name(t, 5), "One");
    EXPECT_EQ(Name(t, 6), "Two");
    // Swapping leaves the clipboard alone.
    ASSERT_EQ(g_ClipboardStates.size(), 1u);
    EXPECT_EQ(g_ClipboardStates[0]->GetName(), "Six");

    t.Undo();
    EXPECT_EQ(Name(t, 1), "One");
    EXPECT_EQ(Name(t, 2), "Two");
    EXPECT_EQ(Name(t, 5), "Five");
    EXPECT_EQ(Name(t, 6), "Six");
    // Redo runs the same command again after an Undo and must reach the same result as the first
    // run.
    t.Redo();
    EXPECT_EQ(Name(t, 1), "Five");
    EXPECT_EQ(Name(t, 6), "Two");
}

TEST_F(SelectionTest, MovePastesThenClearsSoAnOverlappingControlEndsCleared) {
    Mark(t, 1, "One", 11);
    Mark(t, 2, "Two", 12);
    Mark(t, 3, "Three", 13);
    // Move 1, 2 onto 2, 3: control 2 is in both.
    CMetaCommand* move = CreateMoveCommand(Select(t, {1, 2}), Select(t, {2, 3}));
    EXPECT_EQ(move->GetDescription(), "Move control");
    // The paste puts "One" on 2 and "Two" on 3; then the sources 1 and 2 are cleared, which wipes
    // the "One" just pasted onto 2.
    t.ExecuteCommand(move);
    EXPECT_EQ(*t.GetControlState(1), CBaseControlState());
    EXPECT_EQ(*t.GetControlState(2), CBaseControlState());
    // Control 3 gets "Two" and not "One", so the source states are those from before the first
    // paste changed control 2.
    EXPECT_EQ(Name(t, 3), "Two");

    // When each step puts back what it replaced, the order matters: undoing the pastes first and
    // the clears last would leave "One" on control 2. Going backwards ends with "Two".
    t.Undo();
    EXPECT_EQ(Name(t, 1), "One");
    EXPECT_EQ(Name(t, 2), "Two");
    EXPECT_EQ(Name(t, 3), "Three");

    // A plain move onto unused controls.
    t.ExecuteCommand(CreateMoveCommand(Select(t, {1}), Select(t, {40})));
    EXPECT_EQ(Name(t, 40), "One");
    EXPECT_EQ(*t.GetControlState(1), CBaseControlState());
}

TEST_F(SelectionTest, CopyingTheClipboardOntoItselfKeepsItsContent) {
    Mark(t, 1, "One", 11);
    Mark(t, 2, "Two", 12);
    CopyToClipboard(Select(t, {1, 2}));

    // A copy replaces the clipboard's states, so when the source points at those very states the
    // new copies have to be made before the old ones are freed.
    CopyToClipboard(g_ClipboardControls);  // the source is the clipboard itself
    ASSERT_EQ(g_ClipboardStates.size(), 2u);
    EXPECT_EQ(g_ClipboardStates[0]->GetName(), "One");

    const CSelection boundToClipboard(g_ClipboardControls);  // bound to the clipboard's states
    // This selection is a different object from g_ClipboardControls, yet its states are still the
    // clipboard's own. Comparing the addresses of the two selections would not notice the overlap.
    CopyToClipboard(boundToClipboard);
    ASSERT_EQ(g_ClipboardControls.GetCount(), 2);
    EXPECT_EQ(g_ClipboardStates[1]->GetName(), "Two");
    // After the copy the controls must point at the new states, with their ids kept.
    EXPECT_EQ(g_ClipboardControls.GetControl(1)->GetState(), g_ClipboardStates[1]);
    EXPECT_EQ(g_ClipboardControls.GetControl(1)->GetID(), 2);
}

TEST_F(SelectionTest, ControlsWithoutAStateAreSkipped) {
    Mark(t, 1, "One", 11);
    CSelection withHole = Select(t, {1});
    CPlacedControl noState(149, nullptr);
    withHole.Add(&noState);

    CopyToClipboard(withHole);
    ASSERT_EQ(g_ClipboardControls.GetCount(), 1);
    EXPECT_EQ(g_ClipboardStates[0]->GetName(), "One");

    // Whichever side the hole is on, one pair lacks a state, and that refuses the whole paste.
    EXPECT_FALSE(withHole.CanPasteOnto(Select(t, {10, 11})));
    EXPECT_FALSE(Select(t, {10, 11}).CanPasteOnto(withHole));

    std::unique_ptr<CMetaCommand> del(CreateDeleteCommand(withHole));
    EXPECT_EQ(del->GetCount(), 1);
    // Do and Undo are called directly, without a template's undo history, so the unique_ptr keeps
    // ownership of the command.
    del->Do();
    EXPECT_EQ(Name(t, 1), "");
    del->Undo();
    EXPECT_EQ(Name(t, 1), "One");

    // Nothing is pasted onto a control without a state, nor from one.
    std::vector<CBaseControlState*> unused;
    // Unlike CanPasteOnto, the factory does not refuse: it leaves out the pair with the hole and
    // builds a command for the other.
    std::unique_ptr<CMetaCommand> onto(CreatePasteCommand(withHole, Select(t, {2, 3}), unused));
    EXPECT_EQ(onto->GetCount(), 1);
    // The targets come first and the sources second, the reverse of CreateMoveCommand. Control 2
    // therefore receives the state of control 1, and control 3 has no source state to take.
    std::unique_ptr<CMetaCommand> from(CreatePasteCommand(Select(t, {2, 3}), withHole, unused));
    EXPECT_EQ(from->GetCount(), 1);
    from->Do();
    EXPECT_EQ(Name(t, 2), "One");
    from->Undo();
    EXPECT_EQ(Name(t, 2), "");
}

}  // namespace
