// The main window's menus as the user sees them, read whole and set against tables written out
// from the menus' rules, in the states that change them.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Labels as the items hold them: a label built ending in a tab (no accelerator) is kept by wx
// without the tab.
constexpr bool on = true;
constexpr bool off = false;
// Fields run menu, id, label, kind, enabled, checked. The kinds used are n for a plain item, c for
// a check item, r for a radio item, m for an entry that opens a submenu and s for a separator.
const SMenuItem kSep{"", 0, "", 's', true, false};

// Items of one menu; separators take the menu's title.
std::vector<SMenuItem> Menu(const std::string& title, std::vector<SMenuItem> items) {
    // The tables leave the menu field empty and it is filled in here, so the shared kSep can stand
    // in several menus and still compare equal to the separator read from each.
    for (SMenuItem& item : items) item.menu = title;
    return items;
}

// Keeps the order of the parts, which matters because ExpectMenus compares by position.
std::vector<SMenuItem> Join(std::initializer_list<std::vector<SMenuItem>> menus) {
    std::vector<SMenuItem> all;
    for (const auto& menu : menus) all.insert(all.end(), menu.begin(), menu.end());
    return all;
}

// What changes between the states: t = a template is open, editing = t and the settings
// window hidden, some = editing with controls selected, movable = some without a locked one.
struct SState {
    // The flags nest: movable implies some, some implies editing, editing implies t. Nothing
    // enforces this, so a new state has to be written consistently by hand.
    bool t, editing, some, movable;
    std::string templateItem;  // the open template's entry, empty for none
};

std::vector<SMenuItem> FileMenu(const SState& s, bool recent) {
    // Both callers pass false for recent, so the tables hold while the recent list is empty: its
    // entry is greyed and no submenu items follow it.
    return Menu("File", {{"", 10, "&New\tCtrl+N", 'n', on, false},
                         {"", 3, "&Open...\tCtrl+O", 'n', on, false},
                         {"", 8, "&Close", 'n', s.t, false},
                         kSep,
                         {"", 5, "&Save\tCtrl+S", 'n', s.t, false},
                         {"", 6, "S&ave As...\tCtrl+Shift+S", 'n', s.t, false},
                         kSep,
                         {"", 4, "&Import Controls from Template...\tCtrl+I", 'n', s.t, false},
                         {"", 12, "Import Names from &Plug-in...\tCtrl+Shift+I", 'n', on, false},
                         kSep,
                         {"", 13, "Recent files...", 'm', recent, false}});
}

std::vector<SMenuItem> EditMenu(const SState& s) {
    // Undo, Redo and Paste are off in all the states, since none of them follows a command or a
    // copy. Cut and Delete need movable, but Copy and Get Info need just some: with a locked
    // control selected, 22 and 25 are grey while 23 and 29 stay enabled.
    return Menu("Edit", {{"", 26, "Can't undo\tCtrl+Z", 'n', off, false},
                         {"", 27, "Can't redo\tCtrl+Shift+Z", 'n', off, false},
                         kSep,
                         {"", 22, "Cu&t\tCtrl+X", 'n', s.movable, false},
                         {"", 23, "&Copy\tCtrl+C", 'n', s.some, false},
                         {"", 24, "&Paste\tCtrl+V", 'n', off, false},
                         {"", 25, "&Delete\tDel", 'n', s.movable, false},
                         kSep,
                         {"", 30, "Select &All\tCtrl+A", 'n', s.editing, false},
                         {"", 29, "&Get Info...\tCtrl+G", 'n', s.some, false}});
}

std::vector<SMenuItem> HelpMenu() {
    return Menu("Help", {{"", 37, "&View help...", 'n', on, false},
                         {"", 38, "Visit the Corvenna &website...", 'n', on, false},
                         {"", 39, "Online &support...", 'n', on, false},
                         {"", wxID_ABOUT, "&About...\tF1", 'n', on, false},
                         {"", wxID_PREFERENCES, "&Preferences...\tCtrl-,", 'n', on, false}});
}

std::vector<SMenuItem> TemplateEnd(const SState& s) {
    // Id 49 serves twice: as the greyed placeholder with no template open, and as the checked
    // radio entry of the open one. There is room for one entry, so these tables fit states with at
    // most one template.
    if (s.templateItem.empty())
        return Menu("Template", {{"", 49, "No templates loaded", 'n', off, false}});
    return Menu("Template", {{"", 49, s.templateItem, 'r', on, true}});
}

// The Harmak: view menu, bulk dumps, patches, OS update, audio and zones; no groups, no maps.
std::vector<SMenuItem> HarmakMenus(const SState& s) {
    // The submenu's title is its path from the menu bar. Its four items stay grey in all the
    // states, although the entry that opens them, 44, is enabled.
    const std::vector<SMenuItem> zones =
        Menu("Template/Edit Keyboard Zone", {{"", 45, "&1...", 'n', off, false},
                                             {"", 46, "&2...", 'n', off, false},
                                             {"", 47, "&3...", 'n', off, false},
                                             {"", 48, "&4...", 'n', off, false}});
    // The Template menu comes in pieces because a submenu's items are listed straight after the
    // entry that opens them, before the rest of the parent menu.
    return Join({FileMenu(s, false), EditMenu(s),
                 Menu("View", {{"", 114, "&Info", 'c', on, false},
                               {"", 115, "&Name", 'c', on, true},
                               {"", 116, "&MIDI channel", 'c', on, false}}),
                 Menu("Device", {{"", 33, "&Select MIDI input/output device...", 'n', on, false},
                                 kSep,
                                 {"", 31, "&Listen for template dump\tCtrl+L", 'c', on, false},
                                 {"", 32, "&Upload template\tCtrl+U", 'n', s.t, false},
                                 kSep,
                                 {"", 34, "&Bulk dumps...\tCtrl+B", 'n', on, false},
                                 {"", 35, "&Patch Librarian...", 'n', on, false},
                                 kSep,
                                 {"", 36, "Update &OS...", 'n', on, false}}),
                 Menu("Template", {{"", 40, "Edit Se&ttings...\tCtrl+T", 'n', s.t, false},
                                   {"", 42, "Audio + &FX Settings...\tCtrl+F", 'n', s.t, false},
                                   kSep,
                                   {"", 43, "Enable Keyboard &Zones", 'c', s.t, false},
                                   {"", 44, "Edit Keyboard Zone", 'm', on, false}}),
                 zones, Menu("Template", {kSep}), TemplateEnd(s), HelpMenu()});
}

// Every optional answer false: no View menu, no bulk, patch or OS items (and no separator
// before Update OS), no groups, audio or zone items.
std::vector<SMenuItem> PlainMenus(const SState& s) {
    // The separator after Upload stays although nothing follows it, so the Device menu ends in
    // one.
    return Join({FileMenu(s, false), EditMenu(s),
                 Menu("Device", {{"", 33, "&Select MIDI input/output device...", 'n', on, false},
                                 kSep,
                                 {"", 31, "&Listen for template dump\tCtrl+L", 'c', on, false},
                                 {"", 32, "&Upload template\tCtrl+U", 'n', s.t, false},
                                 kSep}),
                 Menu("Template", {{"", 40, "Edit Se&ttings...\tCtrl+T", 'n', s.t, false}, kSep}),
                 TemplateEnd(s), HelpMenu()});
}

// The item's text as shown: mnemonics and accelerator taken out.
std::string Shown(wxMenuBar& bar, int id) {
    wxMenuItem* item = bar.FindItem(id);
    // An id that is not in the bar gives a text no label matches, so the comparison fails with a
    // readable message instead of dereferencing null.
    return item ? item->GetItemLabelText().ToStdString() : "(no item)";
}

void ExpectMenus(const std::vector<SMenuItem>& expected, const std::vector<SMenuItem>& read) {
    // The sizes must agree before the loop, which indexes expected by the length of read. A failed
    // ASSERT leaves just this helper; the calling test goes on to its next state.
    ASSERT_EQ(read.size(), expected.size()) << testing::PrintToString(read);
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], expected[i]) << "item " << i;
}

}  // namespace

TEST(Menus, FollowTheStateForTheHarmakAndThePlainestEdition) {
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "every optional answer false" : "Harmak");
        // Set before the editor is made and started, so the first menus read already follow it.
        CTestApp::Get().m_allOptionalFalse = plain;
        CEditorFixture editor;
        ASSERT_TRUE(editor.StartUp());
        CMainFrame& frame = editor.Frame();
        // Each state is written once below and goes to whichever table fits the edition. The
        // states build on each other in one editor, so their order matters.
        auto expected = [&](const SState& s) { return plain ? PlainMenus(s) : HarmakMenus(s); };
        EXPECT_EQ(MenuTitles(frame),
                  plain ? (std::vector<std::string>{"File", "Edit", "Device", "Template", "Help"})
                        : (std::vector<std::string>{"File", "Edit", "View", "Device", "Template",
                                                    "Help"}));
        {
            SCOPED_TRACE("no template");
            ExpectMenus(expected({off, off, off, off, ""}), ReadMenus(frame));
        }
        editor.OpenTemplate("Lead");
        {
            SCOPED_TRACE("a template");
            ExpectMenus(expected({on, on, off, off, "Unknown - Lead.syx"}), ReadMenus(frame));
        }
        editor.View().SelectControl(CTestPanelView::kCutoff, true);
        // The selection was made directly on the view, so the test asks for the refresh itself
        // before reading the menu.
        frame.UpdateEditMenuFromTemplate();
        {
            SCOPED_TRACE("a control selected");
            ExpectMenus(expected({on, on, on, on, "Unknown - Lead.syx"}), ReadMenus(frame));
        }
        // Cutoff stays selected as well: one locked control among several is enough to turn
        // movable off.
        editor.View().SelectControl(CTestPanelView::kLocked, true);
        frame.UpdateEditMenuFromTemplate();
        {
            SCOPED_TRACE("a locked control among the selected");
            ExpectMenus(expected({on, on, on, off, "Unknown - Lead.syx"}), ReadMenus(frame));
        }
        CPlacedControl control(CTestPanelView::kCutoff, frame.GetCurrentTemplate()->GetControlState(
                                                            CTestPanelView::kCutoff));
        // No refresh is asked for here: the menu has to follow the settings window without one.
        // The two controls are still selected, yet the selection items and Select All turn grey.
        control.ShowSettings(false);
        {
            SCOPED_TRACE("the settings window shown");
            ExpectMenus(expected({on, off, off, off, "Unknown - Lead.syx"}), ReadMenus(frame));
        }
    }
}

TEST(Menus, DataLabelsShowAsWrittenAndHandlersNeverReadThem) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    // In a wx label an ampersand marks the mnemonic and a tab starts the accelerator, so both
    // characters would be lost from a file name put in unchanged.
    AddRecentFile("/x/a_b&c.syx");
    AddRecentFile("/x/tab\there.syx");
    frame.UpdateFileMenu();
    wxMenuBar& bar = *frame.GetMenuBar();
    // The newest file comes first, so the second one added has the first id. Its tab shows as a
    // space, while the other name keeps its ampersand.
    EXPECT_EQ(Shown(bar, kMenuRecentFile0), "/x/tab here.syx");
    EXPECT_EQ(Shown(bar, kMenuRecentFile0 + 1), "/x/a_b&c.syx");
    EXPECT_TRUE(bar.IsEnabled(kMenuRecentFiles));

    // A template file name ("\\" is an ordinary character of a file name here) and an undo
    // description built from data.
    CHarmakTemplate* t = editor.OpenTemplate("Odd", "/x/we\\ird&name.syx");
    // A template with a file is listed by the file name without its folder; those opened without a
    // path show as "Unknown - Lead.syx".
    EXPECT_EQ(Shown(bar, kMenuOpenTemplate0), "we\\ird&name.syx");
    CPlacedControl control(CTestPanelView::kCutoff, t->GetControlState(CTestPanelView::kCutoff));
    // Running a command changes two labels: Undo takes the command's description, and the
    // template's entry gains a star for the unsaved change.
    t->ExecuteCommand(new CSetNameCommand(&control, "x", false));
    frame.UpdateEditMenuFromTemplate();
    EXPECT_EQ(Shown(bar, kMenuUndo), "Undo Set Control Name");
    EXPECT_EQ(Shown(bar, kMenuOpenTemplate0), "we\\ird&name.syx*");
}

TEST(Menus, MoreThanSixtyFiveTemplatesListTheFirstSixtyFive) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    // Each new template goes to the front: after 66, T65 is at index 0, T1 at 64 and T0 at 65. The
    // 65 entries therefore end with T1, and T0 is left out.
    for (int i = 0; i < 66; ++i) editor.OpenTemplate(wxString::Format("T%d", i));
    wxMenuBar& bar = *frame.GetMenuBar();
    int listed = 0;
    for (const SMenuItem& item : ReadMenus(frame))
        if (item.menu == "Template" && item.kind == 'r') ++listed;
    EXPECT_EQ(listed, 65);
    EXPECT_EQ(Shown(bar, kMenuOpenTemplateLast), "Unknown - T1.syx");
    // The entries take ids 49 to 113 (49 + 64). A sixty-sixth would get 114, the id of the View
    // menu's Info, so Info and its neighbour Name are checked for text, kind and tick.
    EXPECT_EQ(Shown(bar, kMenuViewInfo), "Info");
    ASSERT_NE(bar.FindItem(kMenuViewName), nullptr);
    EXPECT_TRUE(bar.IsChecked(kMenuViewName));
    EXPECT_EQ(bar.FindItem(kMenuViewInfo)->GetKind(), wxITEM_CHECK);

    // The keyboard still reaches the sixty-sixth.
    for (int step = 0; step < 65; ++step) SendKey(editor.Canvas(), '`', wxMOD_CONTROL);
    EXPECT_EQ(frame.GetCurrentIndex(), 65);
    EXPECT_EQ(frame.GetCurrentTemplate()->GetName(), "Unknown - T0");
    // Letting go of Ctrl ends the stepping: the template reached moves to the front, so T0 goes
    // from index 65 to 0 and stays current.
    SendKeyUp(editor.Canvas(), WXK_CONTROL, 0);
    EXPECT_EQ(frame.GetCurrentIndex(), 0);
    EXPECT_EQ(frame.GetTemplates().front()->GetName(), "Unknown - T0");
}
