// Command groups and the history's view updates, watched through commands that log every call.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "templates/commands/Command.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

using Log = std::vector<std::string>;

// Writes each call, its own deletion included, into a log shared by all commands of a test, so the
// order across commands can be compared as one list. The log is held by reference and the
// destructor still writes to it, so declare the log before whatever owns the commands.
class CLoggingCommand : public ICommand {
public:
    CLoggingCommand(std::string name, Log& log, bool viewResult = true)
        : m_name(std::move(name)), m_log(log), m_viewResult(viewResult) {}
    ~CLoggingCommand() override { m_log.push_back(m_name + " deleted"); }
    void Do() override { m_log.push_back(m_name + " Do"); }
    void Undo() override { m_log.push_back(m_name + " Undo"); }
    // Gives back the answer fixed at construction, so a test can choose which command reports
    // false; the entry tells the undo direction from the redo one.
    bool UpdateView(bool undo) override {
        m_log.push_back(m_name + (undo ? " view after undo" : " view after redo"));
        return m_viewResult;
    }
    wxString GetDescription() const override { return m_name; }

private:
    std::string m_name;
    Log& m_log;
    bool m_viewResult;
};

// The caller owns the returned group, and the group owns the commands added to it: deleting it
// logs their "deleted" entries.
CMetaCommand* Group(const char* name, Log& log, std::vector<std::pair<const char*, bool>> subs) {
    auto* group = new CMetaCommand(name);
    for (const auto& [subName, result] : subs)
        group->Add(new CLoggingCommand(subName, log, result));
    return group;
}

TEST(CommandGroup, DoesInOrderUndoesInReverseAndUpdatesTheViewAsGiven) {
    Log log;
    {
        // The inner scope destroys the group before the log is compared, which brings the
        // deletions into the expected list.
        std::unique_ptr<CMetaCommand> group(
            Group("Group", log, {{"A", true}, {"B", true}, {"C", true}}));
        EXPECT_EQ(group->GetDescription(), "Group");
        group->Do();
        group->Undo();
        EXPECT_TRUE(group->UpdateView(true));
        EXPECT_TRUE(group->UpdateView(false));
    }
    // View updates run against the order of the commands themselves: after an undo (C, B, A) the
    // views go A, B, C, and after a redo they go C, B, A.
    EXPECT_EQ(log, (Log{"A Do", "B Do", "C Do", "C Undo", "B Undo", "A Undo", "A view after undo",
                        "B view after undo", "C view after undo", "C view after redo",
                        "B view after redo", "A view after redo", "A deleted", "B deleted",
                        "C deleted"}));
}

TEST(CommandGroup, ViewResultIsTrueOnlyWhenEverySubCommandSaysSo) {
    Log log;
    // This group outlives the comparison below, so no "deleted" entries are expected there.
    std::unique_ptr<CMetaCommand> group(
        Group("Group", log, {{"A", true}, {"B", false}, {"C", true}}));
    EXPECT_FALSE(group->UpdateView(true));
    EXPECT_FALSE(group->UpdateView(false));
    // A false answer stops nobody: every sub-command still updates its view.
    EXPECT_EQ(log, (Log{"A view after undo", "B view after undo", "C view after undo",
                        "C view after redo", "B view after redo", "A view after redo"}));

    // With no sub-command to answer false, the result stays true in both directions.
    CMetaCommand empty("Nothing");
    empty.Do();
    empty.Undo();
    EXPECT_TRUE(empty.UpdateView(true));
    EXPECT_TRUE(empty.UpdateView(false));
}

TEST(CommandGroup, NestedGroupsUndoTheWholeTreeInReverse) {
    Log log;
    {
        CMetaCommand outer("Outer");
        outer.Add(Group("First", log, {{"A", true}, {"B", true}}));
        outer.Add(Group("Second", log, {{"C", true}, {"D", true}}));
        outer.Do();
        outer.Undo();
    }
    EXPECT_EQ(log, (Log{"A Do", "B Do", "C Do", "D Do", "D Undo", "C Undo", "B Undo", "A Undo",
                        "A deleted", "B deleted", "C deleted", "D deleted"}));
}

TEST(CommandHistory, UpdatesTheViewOnExecuteOnlyWhenRedoEntriesWereDropped) {
    Log log;
    // Counts the requests to hide the settings panel; declared outside the scope so that it
    // outlives the template.
    CCommandFrameLink frame;
    {
        CHarmakTemplate t;
        t.ExecuteCommand(new CLoggingCommand("A", log));
        t.ExecuteCommand(new CLoggingCommand("B", log));
        // C would answer false, but with no redo entries to drop its view is not asked, so the log
        // holds only the Do calls.
        t.ExecuteCommand(new CLoggingCommand("C", log, false));
        EXPECT_EQ(log, (Log{"A Do", "B Do", "C Do"}));
        log.clear();

        t.Undo();
        t.Undo();
        EXPECT_EQ(log, (Log{"C Undo", "C view after undo", "B Undo", "B view after undo"}));
        EXPECT_EQ(frame.hideSettingsCount, 1);  // C answered false
        log.clear();

        // At this point only A is still done, while B and C wait for redo. D's false answer raises
        // the hide count from 1 to 2.
        t.ExecuteCommand(new CLoggingCommand("D", log, false));
        // The redo entries go last first, then the new command shows itself.
        EXPECT_EQ(log, (Log{"D Do", "C deleted", "B deleted", "D view after redo"}));
        EXPECT_EQ(frame.hideSettingsCount, 2);
        EXPECT_EQ(t.GetRedoDescription(), "No command");
        EXPECT_EQ(t.GetUndoDescription(), "D");
        log.clear();

        t.Undo();
        t.Redo();
        EXPECT_EQ(log, (Log{"D Undo", "D view after undo", "D Do", "D view after redo"}));
        log.clear();
    }
    // The template deletes what is left of its history, in whatever order.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"A deleted", "D deleted"}));
}

}  // namespace
