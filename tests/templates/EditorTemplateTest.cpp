/*
 * Exercises the undo history, naming, image reading and writing, copying and validation of an
 * editor template through CSmallTemplate. The history tests feed it commands that change a local
 * int, while a recorder installed in the application counts the resulting menu updates and panel
 * hides. The image tests change bytes in a built image, read it and compare what is written back.
 * Application-wide state, the main frame link and the word list, is reset after use so that tests
 * do not affect each other.
 */
#include <gtest/gtest.h>

#include "SmallTemplate.h"
#include "TestApp.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

// Sets an int and records what the history asked of it.
class CSetIntCommand : public ICommand {
public:
    // The command holds references to the caller's variables, so value and deleted must be
    // declared before the template whose destructor deletes the commands left in its history.
    CSetIntCommand(int& target, int value, const char* name, int* deleted = nullptr)
        : m_target(target), m_value(value), m_name(name), m_deleted(deleted) {}
    ~CSetIntCommand() override {
        if (m_deleted) ++*m_deleted;
    }
    // The old value is captured on each Do, so a redo records the value it overwrites afresh.
    void Do() override {
        m_old = m_target;
        m_target = m_value;
    }
    void Undo() override { m_target = m_old; }
    // Stores the direction of each view request, true for undo and false for redo or a replacing
    // execution. The result is adjustable because false makes the template hide the settings
    // panel.
    bool UpdateView(bool undo) override {
        m_views.push_back(undo);
        return m_viewResult;
    }
    wxString GetDescription() const override { return m_name; }

    int& m_target;
    int m_value;
    int m_old = 0;
    wxString m_name;
    int* m_deleted;
    std::vector<bool> m_views;
    bool m_viewResult = true;
};

// Counts what the template asks of the main window.
class CFrameRecorder : public IMainFrameLink {
public:
    // The link is a single global pointer, so only one recorder can be active at a time. Tests
    // declare it before the template, which keeps it alive until the template is destroyed.
    CFrameRecorder() { wxGetApp().SetMainFrameLink(this); }
    ~CFrameRecorder() override { wxGetApp().SetMainFrameLink(nullptr); }
    void UpdateEditMenu(bool canUndo, bool canRedo) override {
        m_canUndo = canUndo;
        m_canRedo = canRedo;
        ++m_menuUpdates;
    }
    void HideSettingsPanel() override { ++m_hides; }
    bool m_canUndo = false;
    bool m_canRedo = false;
    int m_menuUpdates = 0;
    int m_hides = 0;
};

}  // namespace

TEST(UndoHistory, ExecutingAfterUndoDropsTheRedoEntries) {
    CFrameRecorder frame;
    CSmallTemplate t;
    int value = 0, deleted = 0;
    EXPECT_EQ(t.GetUndoDescription(), "No command");
    EXPECT_EQ(t.GetRedoDescription(), "No command");
    t.ExecuteCommand(new CSetIntCommand(value, 1, "A", &deleted));
    t.ExecuteCommand(new CSetIntCommand(value, 2, "B", &deleted));
    t.ExecuteCommand(new CSetIntCommand(value, 3, "C", &deleted));
    t.Undo();
    t.Undo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(t.GetRedoDescription(), "B");
    // The history takes ownership, but d remains readable while the command stays in it. After two
    // undos value is 1, so D saves 1 as its old value and the next undo returns to A's result.
    auto* d = new CSetIntCommand(value, 4, "D", &deleted);
    t.ExecuteCommand(d);
    EXPECT_EQ(deleted, 2);  // B and C
    EXPECT_EQ(value, 4);
    EXPECT_EQ(t.GetUndoDescription(), "D");
    EXPECT_EQ(t.GetRedoDescription(), "No command");
    EXPECT_FALSE(t.CanRedo());
    EXPECT_TRUE(frame.m_canUndo);
    EXPECT_FALSE(frame.m_canRedo);
    // Executing over discarded entries asks the new command to show itself.
    EXPECT_EQ(d->m_views, std::vector<bool>{false});
    t.Undo();
    EXPECT_EQ(t.GetUndoDescription(), "A");
    t.Undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(frame.m_canUndo);
    EXPECT_TRUE(frame.m_canRedo);
}

TEST(UndoHistory, UndoAndRedoDoNothingAtTheEnds) {
    CFrameRecorder frame;
    CSmallTemplate t;
    t.Undo();
    t.Redo();
    // Calls with nothing to undo or redo must return before the menu is refreshed.
    EXPECT_EQ(frame.m_menuUpdates, 0);
    int value = 0;
    auto* a = new CSetIntCommand(value, 5, "A");
    t.ExecuteCommand(a);
    EXPECT_TRUE(a->m_views.empty());  // an ordinary execution at the end shows nothing
    t.Redo();
    EXPECT_EQ(value, 5);
    t.Undo();
    t.Undo();
    EXPECT_EQ(value, 0);
    // Two undo calls leave a single entry: the second finds no command and must not ask for a view
    // again.
    EXPECT_EQ(a->m_views, std::vector<bool>{true});
    t.Redo();
    t.Redo();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(a->m_views, (std::vector<bool>{true, false}));
}

// A failed view request hides the panel on undo and on redo alike, while a plain execution makes
// no request and so leaves the count at 0.
TEST(UndoHistory, ViewThatCannotShowItselfHidesTheSettingsPanel) {
    CFrameRecorder frame;
    CSmallTemplate t;
    int value = 0;
    auto* a = new CSetIntCommand(value, 1, "A");
    a->m_viewResult = false;
    t.ExecuteCommand(a);
    EXPECT_EQ(frame.m_hides, 0);
    t.Undo();
    EXPECT_EQ(frame.m_hides, 1);
    t.Redo();
    EXPECT_EQ(frame.m_hides, 2);
}

// The mark belongs to a position in the history, not to a flag cleared by edits. Saved after A,
// the template is modified with B executed, unmodified once B is undone, modified with A undone
// too, and unmodified again after redoing A.
TEST(UndoHistory, SavedMark) {
    CSmallTemplate t;
    int value = 0;
    EXPECT_TRUE(t.IsUnmodified());
    t.ExecuteCommand(new CSetIntCommand(value, 1, "A"));
    EXPECT_FALSE(t.IsUnmodified());
    t.SetSavedMark(true);
    EXPECT_TRUE(t.IsUnmodified());
    t.ExecuteCommand(new CSetIntCommand(value, 2, "B"));
    EXPECT_FALSE(t.IsUnmodified());
    t.Undo();
    EXPECT_TRUE(t.IsUnmodified());  // back at the saved point
    t.Undo();
    EXPECT_FALSE(t.IsUnmodified());
    t.Redo();
    EXPECT_TRUE(t.IsUnmodified());
    t.SetSavedMark(false);
    EXPECT_FALSE(t.IsUnmodified());
}

TEST(UndoHistory, DiscardingTheSavedPositionLeavesTheTemplateModified) {
    CSmallTemplate t;
    int value = 0;
    t.ExecuteCommand(new CSetIntCommand(value, 1, "A"));
    t.ExecuteCommand(new CSetIntCommand(value, 2, "B"));
    t.SetSavedMark(true);
    t.Undo();
    // The mark was set after two commands and D is again the second one, so comparing positions
    // alone would wrongly report the template as unmodified.
    t.ExecuteCommand(new CSetIntCommand(value, 4, "D"));
    // D sits where B was saved, but the saved contents are gone.
    EXPECT_FALSE(t.IsUnmodified());
    t.Undo();
    EXPECT_FALSE(t.IsUnmodified());
    t.Redo();
    EXPECT_FALSE(t.IsUnmodified());
}

TEST(UndoHistory, ClearHistoryDeletesEveryCommand) {
    int deleted = 0, value = 0;
    {
        CSmallTemplate t;
        t.ExecuteCommand(new CSetIntCommand(value, 1, "A", &deleted));
        t.ExecuteCommand(new CSetIntCommand(value, 2, "B", &deleted));
        t.ClearHistory();
        EXPECT_EQ(deleted, 2);
        EXPECT_FALSE(t.CanUndo());
        t.ExecuteCommand(new CSetIntCommand(value, 3, "C", &deleted));
    }
    EXPECT_EQ(deleted, 3);  // the destructor deletes the rest
}

TEST(EditorTemplate, NextControlIndexWraps) {
    CSmallTemplate t;
    const int highest = t.GetMaxControlIndex();
    EXPECT_EQ(t.GetNextControlIndex(0, false), highest);
    EXPECT_EQ(t.GetNextControlIndex(highest, true), 0);
    EXPECT_EQ(t.GetNextControlIndex(2, true), 3);
    EXPECT_EQ(t.GetNextControlIndex(2, false), 1);
}

// Direction matters for modes 1 and 3 only; a mode outside 0 to 3 gives the "!!!!" placeholder
// instead of failing.
TEST(EditorTemplate, SpringModeNames) {
    struct Case {
        int mode;
        bool horizontal;
        const char* name;
    };
    const Case kCases[] = {
        {0, true, "No Spring / Hold"}, {0, false, "No Spring / Hold"}, {1, true, "Spring Left"},
        {1, false, "Spring Down"},     {2, true, "Spring Centre"},     {2, false, "Spring Centre"},
        {3, true, "Spring Right"},     {3, false, "Spring Up"},        {4, true, "!!!!"},
        {-1, false, "!!!!"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpringModeName(c.mode, c.horizontal), c.name);
    }
}

TEST(EditorTemplate, DefaultFileName) {
    CSmallTemplate t;
    // Each unsuitable character becomes its own underscore, so the run of *, ? and backslash gives
    // three, while the space and the dot stay.
    t.SetName("My/Temp:late*?\\ 1.0");
    EXPECT_EQ(t.GetDefaultFileName(), "My_Temp_late___ 1.0.syx");
    t.SetName("Caf#");
    EXPECT_EQ(t.GetDefaultFileName(), "Caf_.syx");
    t.SetFileName("/home/u/saved.syx");
    EXPECT_EQ(t.GetDefaultFileName(), "Caf_.syx");  // a file name alone is not a file
    t.SetHasFile(true);
    EXPECT_EQ(t.GetDefaultFileName(), "/home/u/saved.syx");
    t.SetPluginMap(true);
    EXPECT_EQ(t.GetDefaultFileName(), "/home/u/saved.syx.vstxml");
    // The extension is added only when it is not there already, so this name is not given a second
    // one.
    t.SetFileName("/home/u/map.vstxml");
    EXPECT_EQ(t.GetDefaultFileName(), "/home/u/map.vstxml");
}

// A successful read keeps the received image and a mask of its differences from the rebuilt one.
// Writing rebuilds from the model and restores the masked bits: the edited type shows at byte 14
// while the reserved byte keeps 0x55.
TEST(EditorTemplate, ReadAndWriteBackKeepBitsTheModelDoesNotRebuild) {
    CSmallTemplate t;
    CSysExStream image = t.BuildImage();
    image[CSmallTemplate::kReservedAt] = 0x55;  // a byte the model does not keep
    image[14] = 1;                              // control 0 is CC
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(image, pos));
    EXPECT_EQ(pos, t.GetSysExSize());
    EXPECT_EQ(t.GetReceivedImage(), image);
    EXPECT_TRUE(HasNonZeroByte(t.GetDifferenceMask()));
    EXPECT_EQ(t.WriteSysEx(), image);
    t.m_states[0].SetType(eTypeNRPN, false);
    CSysExStream out = t.WriteSysEx();
    EXPECT_EQ(out[14], eTypeNRPN);
    EXPECT_EQ(out[CSmallTemplate::kReservedAt], 0x55);
}

// A mask compares byte against byte, so it needs two images of equal length. With the consumed
// length off by one either way the read still succeeds, but nothing received is kept and writing
// falls back to the plain built image, losing the 0x55.
TEST(EditorTemplate, MaskOnlyWhenTheConsumedLengthMatchesTheBuiltImage) {
    for (int extra : {-1, 1}) {
        SCOPED_TRACE(extra);
        CSmallTemplate t;
        CSysExStream image = t.BuildImage();
        image[CSmallTemplate::kReservedAt] = 0x55;
        image.push_back(0);  // room for a parse that swallows one byte too many
        t.m_extraConsumed = extra;
        int pos = 0;
        ASSERT_TRUE(t.ReadSysEx(image, pos));
        EXPECT_TRUE(t.GetReceivedImage().empty());
        EXPECT_TRUE(t.GetDifferenceMask().empty());
        EXPECT_EQ(t.WriteSysEx(), t.BuildImage());
    }
}

TEST(EditorTemplate, RefusedImageKeepsTheReceivedImage) {
    CSmallTemplate t;
    CSysExStream image = t.BuildImage();
    image[CSmallTemplate::kReservedAt] = 0x55;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(image, pos));
    CSysExStream broken = image;
    broken[4] = 0x03;  // not a valid header
    // The first read moved pos past the image; it must return to 0 so that the second read meets
    // the broken header.
    pos = 0;
    EXPECT_FALSE(t.ReadSysEx(broken, pos));
    EXPECT_EQ(t.GetReceivedImage(), image);
    EXPECT_EQ(t.WriteSysEx(), image);
}

TEST(EditorTemplate, AssignCopiesThroughTheImageAndStartsAFreshHistory) {
    CSmallTemplate a, b;
    a.m_states[2].SetType(eTypeCC, false);
    int value = 0;
    b.ExecuteCommand(new CSetIntCommand(value, 1, "A"));
    b.SetHasFile(true);
    b.Assign(&a);
    EXPECT_EQ(b.m_states[2].GetType(), eTypeCC);
    EXPECT_FALSE(b.CanUndo());
    EXPECT_FALSE(b.IsUnmodified());
    EXPECT_FALSE(b.HasFile());

    a.SetSavedMark(true);
    // Self-assignment must be caught early: the normal path leaves the target modified, which
    // would lose the saved mark set just above.
    a.Assign(&a);  // itself: nothing changes
    EXPECT_TRUE(a.IsUnmodified());
    EXPECT_EQ(a.m_states[2].GetType(), eTypeCC);
}

TEST(EditorTemplate, ValidateReportsClampedSettingsOnce) {
    CSmallTemplate t;
    t.SetSavedMark(true);
    t.ValidateTemplate();  // defaults are in range: silent
    EXPECT_TRUE(t.IsUnmodified());
    t.m_states[1].SetSnapshotValue(9);  // a normal button: snapshot follows the off value
    t.m_states[4].SetSnapshotValue(3);
    // Two controls were altered, yet a single message is expected for the whole template. Clamping
    // also counts as a modification, so the saved mark no longer holds.
    CMessageRecorder messages;
    t.ValidateTemplate();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "This template contained controls with settings outside their range.  "
                  "These settings have been clamped inside the range of the control."});
    EXPECT_EQ(t.m_states[1].GetSnapshotValue(), 0);
    EXPECT_FALSE(t.IsUnmodified());
}

TEST(EditorTemplate, ContainsControlStateLooksAtPrimaryIdsOnly) {
    CSmallTemplate t;
    CBaseControlState probe;
    probe.SetName("Cutoff");
    EXPECT_FALSE(t.ContainsControlState(probe));
    t.m_states[3].SetName("Cutoff");
    EXPECT_TRUE(t.ContainsControlState(probe));
    // With its id made an alias, control 3 is no longer primary and the search passes over it,
    // although its state still carries the name.
    t.m_aliasId = 3;
    EXPECT_FALSE(t.ContainsControlState(probe));
}

// The phrase is stored along with its separate words, and "ab" is too short to be kept. "FILTER  "
// is trimmed and matches "Filter" regardless of case, so the old entry goes and the new spelling
// is placed last.
TEST(EditorTemplate, AutoCompleteWordsAreRememberedOnceAndMovedToTheEnd) {
    g_AutoCompleteWords.clear();
    AddAutoCompleteWords("Filter Cutoff");
    AddAutoCompleteWord("ab");
    AddAutoCompleteWord("FILTER  ");
    EXPECT_EQ(g_AutoCompleteWords, (std::vector<wxString>{"Filter Cutoff", "Cutoff", "FILTER"}));
    g_AutoCompleteWords.clear();
}

TEST(EditorTemplate, AppendImportedParametersCopiesTheOthersList) {
    CSmallTemplate a, b;
    CBaseControlState s;
    s.SetName("One");
    a.GetImportedControls().push_back(s);
    s.SetName("Two");
    a.GetImportedControls().push_back(s);
    EXPECT_TRUE(b.AppendImportedParameters(&a));
    EXPECT_TRUE(b.AppendImportedParameters(&a));
    ASSERT_EQ(b.GetImportedControls().size(), 4u);
    EXPECT_EQ(b.GetImportedControls()[3].GetName(), "Two");
    // Source and destination are the same vector here, and growing it can invalidate iterators and
    // references into it. One, Two must become One, Two, One, Two, which puts "One" at index 2.
    EXPECT_TRUE(a.AppendImportedParameters(&a));  // onto itself: doubled, nothing lost
    ASSERT_EQ(a.GetImportedControls().size(), 4u);
    EXPECT_EQ(a.GetImportedControls()[2].GetName(), "One");
}
