// The Edit, View and Template menus' commands and the panel's context menu through the real
// window: what each does to the template, its history and the selection, and what the menus
// offer.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "ModalDriver.h"
#include "panel/controls/ControlButton.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/commands/ControlCommands.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/PlacedControl.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Goes through a command and not straight to the state, so it leaves one "Set Control Name" step
// in the history. The undo and redo checks build on that step.
void Rename(CEditorTemplate& t, int id, const wxString& name) {
    CPlacedControl control(id, t.GetControlState(id));
    t.ExecuteCommand(new CSetNameCommand(&control, name, false));
}

// Reads the template's own state, so it shows what a command changed even if the panel has not
// been repainted.
wxString NameOf(CEditorTemplate& t, int id) { return t.GetControlState(id)->GetName(); }

class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clipboard is global and outlives an editor, so it is emptied before and after each
        // test; otherwise a copy made in one test could enable Paste in the next.
        ClearClipboard();
        ASSERT_TRUE(m_editor.StartUp());
    }
    void TearDown() override { ClearClipboard(); }
    CMainFrame& Frame() { return m_editor.Frame(); }
    CSelection& Selection() { return m_editor.View().GetSelection(); }
    // Replaces the selection and then has the frame work out its menu again, since the tests read
    // the items' enabled state straight afterwards without an idle pass in between.
    void Select(const std::vector<int>& ids) {
        Selection().Clear();
        for (int id : ids) Frame().SelectControl(id, true);
        Frame().UpdateEditMenuFromTemplate();
    }
    bool Enabled(int id) { return Frame().GetMenuBar()->IsEnabled(id); }
    // As the user chooses it: only an enabled item.
    bool Choose(int id) {
        // Returns false for a greyed item and sends nothing, so a test can tell a refused choice
        // from one that had no effect.
        if (!Enabled(id)) return false;
        Frame().SendMenuCommand(id);
        return true;
    }

    CEditorFixture m_editor;
};

}  // namespace

TEST_F(EditCommandsTest, EachEditCommandOverEachKindOfSelection) {
    using K = CTestPanelView;
    struct SSelectionCase {
        const char* name;
        std::vector<int> ids;
        // Paste needs as many selected controls as the clipboard holds: with one control copied it
        // works on one selected and not on two. A fixed control can be copied, but neither cut nor
        // pasted over.
        bool cut, copy, paste;  // Delete follows Cut
    };
    // The clipboard holds one control, "Release".
    const SSelectionCase selections[] = {
        {"none", {}, false, false, false},
        {"one", {K::kCutoff}, true, true, true},
        {"two", {K::kCutoff, K::kResonance}, true, true, false},
        {"one fixed", {K::kLocked}, false, true, false},
    };
    enum eCommand { eCut, eCopy, ePaste, eDelete, eSelectAll, eUndo, eRedo };
    // Each of these seven commands is run against each of the four selections, on a fresh template
    // every time, which makes 28 rounds.
    const struct {
        eCommand command;
        int id;
        const char* name;
    } commands[] = {{eCut, kMenuCut, "cut"},
                    {eCopy, kMenuCopy, "copy"},
                    {ePaste, kMenuPaste, "paste"},
                    {eDelete, kMenuDelete, "delete"},
                    {eSelectAll, kMenuSelectAll, "all"},
                    {eUndo, kMenuUndo, "undo"},
                    {eRedo, kMenuRedo, "redo"}};

    for (const SSelectionCase& s : selections) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(s.name) + " / " + c.name);
            CHarmakTemplate* t = m_editor.OpenTemplate("Edit");
            // One step to undo, and for Redo one undone step to redo.
            Rename(*t, K::kEnvelope, "Renamed");
            // Takes the rename back, which leaves nothing to undo and one step to redo; the other
            // commands start with the reverse.
            if (c.command == eRedo) t->Undo();
            {
                // Fills the clipboard directly and not through the menu, so neither the panel's
                // selection nor the history is touched. Done in each round, because Cut and Copy
                // replace the contents.
                CSelection release;
                release.Add(m_editor.View().FindButton(K::kRelease)->GetControl());
                CopyToClipboard(release);
            }
            Select(s.ids);
            const int count = static_cast<int>(s.ids.size());
            // The undo text counts its controls: "Cut Control" for one, "Cut Controls" for two.
            const wxString plural = count > 1 ? "s" : "";

            EXPECT_EQ(Enabled(kMenuCut), s.cut);
            EXPECT_EQ(Enabled(kMenuDelete), s.cut);
            EXPECT_EQ(Enabled(kMenuCopy), s.copy);
            EXPECT_EQ(Enabled(kMenuPaste), s.paste);
            EXPECT_TRUE(Enabled(kMenuSelectAll));
            EXPECT_EQ(Enabled(kMenuUndo), c.command != eRedo);
            EXPECT_EQ(Enabled(kMenuRedo), c.command == eRedo);

            const bool chosen = Choose(c.id);
            // Copy and Select All are not steps of the history, so after them the latest step must
            // still be the rename.
            const wxString before = c.command == eRedo ? "" : "Set Control Name";
            switch (c.command) {
                case eCut:
                case eDelete:
                    EXPECT_EQ(chosen, s.cut);
                    if (!chosen) break;
                    EXPECT_EQ(t->GetUndoDescription(),
                              (c.command == eCut ? "Cut Control" : "Delete Control") + plural);
                    for (int id : s.ids) EXPECT_EQ(NameOf(*t, id), "");
                    // Cut puts the selected controls on the clipboard, while Delete leaves the one
                    // control that was there.
                    EXPECT_EQ(g_ClipboardControls.GetCount(), c.command == eCut ? count : 1);
                    break;
                case eCopy:
                    EXPECT_EQ(chosen, s.copy);
                    EXPECT_EQ(t->GetUndoDescription(), before);
                    // A copy that was not possible, with nothing selected, leaves "Release" in
                    // place, hence the 1.
                    EXPECT_EQ(g_ClipboardControls.GetCount(), chosen ? count : 1);
                    // The copy can go back onto the same controls, but not onto fixed ones.
                    EXPECT_EQ(Enabled(kMenuPaste), chosen && s.cut);
                    break;
                case ePaste:
                    EXPECT_EQ(chosen, s.paste);
                    if (!chosen) break;
                    EXPECT_EQ(t->GetUndoDescription(), "Paste Control");
                    EXPECT_EQ(NameOf(*t, K::kCutoff), NameOf(*t, K::kRelease));
                    break;
                case eSelectAll:
                    EXPECT_TRUE(chosen);
                    // More than the largest selection a round starts with, so the command must
                    // have added controls even when two were already selected.
                    EXPECT_GT(Selection().GetCount(), 2);
                    EXPECT_EQ(t->GetUndoDescription(), before);
                    EXPECT_TRUE(Enabled(kMenuCopy));
                    break;
                case eUndo:
                    EXPECT_TRUE(chosen);
                    EXPECT_TRUE(Selection().IsEmpty());
                    // The rename was the only step, so undoing it empties the history; opening,
                    // copying and selecting have added none.
                    EXPECT_FALSE(t->CanUndo());
                    EXPECT_NE(NameOf(*t, K::kEnvelope), "Renamed");
                    // The label names the step that Redo would bring back, so it has to change
                    // along with the history.
                    EXPECT_EQ(Frame().GetMenuBar()->GetLabel(kMenuRedo),
                              "&Redo Set Control Name\tCtrl+Shift+Z");
                    break;
                case eRedo:
                    EXPECT_TRUE(chosen);
                    EXPECT_TRUE(Selection().IsEmpty());
                    EXPECT_FALSE(t->CanRedo());
                    EXPECT_EQ(NameOf(*t, K::kEnvelope), "Renamed");
                    break;
            }
            // Empties the window, so the next round's template starts with its own history and
            // original names.
            Frame().CloseAllTemplates();
        }
    }
}

namespace {

// A state of the imported list: a CC named as given, or an MMC command.
CBaseControlState Imported(const wxString& name, eMIDIControlType type = eTypeCC) {
    // An MMC state is given a name as well, although the menu labels such a state by its command;
    // the name "ignored" below relies on this.
    CBaseControlState state;
    state.SetType(type, true);
    state.SetName(name);
    return state;
}

}  // namespace

TEST_F(EditCommandsTest, TheContextMenuFollowsTheSelectionAndOffersTheImportedControls) {
    using K = CTestPanelView;
    CHarmakTemplate* t = m_editor.OpenTemplate("Menu");
    // With nothing selected there is no menu at all, so a caller has to expect null.
    EXPECT_EQ(Frame().BuildContextMenu(), nullptr);

    // Two selected: no Edit selection, no imported controls.
    t->GetImportedControls().push_back(Imported("Cutoff"));
    Select({K::kCutoff, K::kResonance});
    {
        // The caller owns the menu that is built, so it is held by a unique_ptr and deleted at the
        // end of the block.
        std::unique_ptr<wxMenu> menu(Frame().BuildContextMenu());
        ASSERT_TRUE(menu);
        std::vector<std::string> labels;
        for (wxMenuItem* item : menu->GetMenuItems())
            labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().ToStdString());
        EXPECT_EQ(labels, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste", "&Delete", "-",
                                                    "&Get Info..."}));
        EXPECT_FALSE(menu->IsEnabled(kMenuPaste));
    }

    // One selected, 600 imported states: the first 513, typed in the label.
    t->GetImportedControls().clear();
    // The ampersand in each name tests the labels: wxWidgets takes a single one as the mark of a
    // shortcut letter, so it must appear doubled in the menu.
    for (int i = 0; i < 600; ++i)
        t->GetImportedControls().push_back(Imported(wxString::Format("P&%d", i)));
    // The entries at 1, 2 and 3 become special cases in turn: labelled by command, greyed, and
    // ticked because the Release control already has that state.
    CBaseControlState mmc = Imported("ignored", eTypeMMC);
    mmc.SetMMCControlType(eMMCRewind);
    t->GetImportedControls()[1] = mmc;
    // One that the control cannot take, and one already placed.
    t->GetImportedControls()[2] = Imported("Bend", eTypePitchBend);
    *t->GetControlState(K::kRelease) = t->GetImportedControls()[3];
    CTestApp::Get().Answers().supportsPitchBend = [](int) { return false; };
    Select({K::kCutoff});
    std::unique_ptr<wxMenu> menu(Frame().BuildContextMenu());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->FindItem(kMenuEditSelection));
    wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
    ASSERT_TRUE(last->IsSubMenu());
    wxMenu* imported = last->GetSubMenu();
    // The submenu stops at positions 0 to 512, where the range of ids reserved for imported
    // controls ends; the other 87 states are left out.
    ASSERT_EQ(imported->GetMenuItemCount(), 513u);
    EXPECT_EQ(imported->FindItemByPosition(0)->GetItemLabel(), "P&&0  (CC)");
    EXPECT_EQ(imported->FindItemByPosition(1)->GetItemLabel(), "Rewind  (MMC)");
    EXPECT_EQ(imported->FindItemByPosition(512)->GetItemLabel(), "P&&512  (CC)");
    EXPECT_EQ(imported->FindItemByPosition(512)->GetId(), kMenuImportedControlLast);
    EXPECT_FALSE(imported->IsEnabled(kMenuImportedControl0 + 2));
    EXPECT_TRUE(imported->IsChecked(kMenuImportedControl0 + 3));
    EXPECT_FALSE(imported->IsChecked(kMenuImportedControl0));
    EXPECT_TRUE(imported->IsEnabled(kMenuImportedControl0));

    // Chosen: one undoable step.
    Frame().SendMenuCommand(kMenuImportedControl0 + 4);
    // The control gets the name with its single ampersand; the doubling belongs to the label
    // alone.
    EXPECT_EQ(NameOf(*t, K::kCutoff), "P&4");
    EXPECT_EQ(t->GetUndoDescription(), "Assign Imported Control");
    t->Undo();
    EXPECT_EQ(NameOf(*t, K::kCutoff), "Cutoff");
    EXPECT_FALSE(t->CanUndo());

    // Stale choices do nothing: beyond the list, or the template switched under the menu.
    t->GetImportedControls().resize(10);
    Frame().SendMenuCommand(kMenuImportedControl0 + 20);
    EXPECT_FALSE(t->CanUndo());
    m_editor.OpenTemplate("Other");
    // Opening "Other" put it at the front, so index 1 is the first template again. Its ten
    // imported states still include number 4, but no context menu has been built since the switch,
    // and the choice must change nothing.
    Frame().SelectTemplate(1);
    Select({K::kCutoff});
    Frame().SendMenuCommand(kMenuImportedControl0 + 4);
    EXPECT_FALSE(t->CanUndo());
    EXPECT_EQ(NameOf(*t, K::kCutoff), "Cutoff");
}

TEST_F(EditCommandsTest, TheTemplateMenuSwitchesTemplatesAndTicksZonesAndViews) {
    CHarmakTemplate* first = m_editor.OpenTemplate("First");
    CHarmakTemplate* second = m_editor.OpenTemplate("Second");
    // The newest template goes to the front of the list, so item 1 of the menu is the one opened
    // first.
    ASSERT_EQ(Frame().GetTemplates().front(), second);
    Frame().SendMenuCommand(kMenuOpenTemplate0 + 1);
    // Choosing a template moves it to the front, so the current index is 0 again although item 1
    // was chosen.
    EXPECT_EQ(Frame().GetTemplates().front(), first);
    EXPECT_EQ(Frame().GetCurrentTemplate(), first);
    EXPECT_EQ(Frame().GetCurrentIndex(), 0);
    // Beyond the list: nothing.
    Frame().SendMenuCommand(kMenuOpenTemplate0 + 5);
    EXPECT_EQ(Frame().GetCurrentTemplate(), first);

    // Enable Keyboard Zones: ticked, and the zone command on the template.
    const bool zones = first->GetZonesEnabled();
    // Built by hand because a check item's event carries its new tick in the event's integer, and
    // that is where the wanted state is put: 0 if the zones were on, 1 if they were off.
    wxCommandEvent tick(wxEVT_MENU, kMenuEnableZones);
    tick.SetInt(zones ? 0 : 1);
    Frame().GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(first->GetZonesEnabled(), !zones);
    EXPECT_EQ(Frame().GetMenuBar()->IsChecked(kMenuEnableZones), !zones);
    EXPECT_TRUE(first->CanUndo());

    const struct {
        int id;
        int type;
    } views[] = {{kMenuViewName, eViewName},
                 {kMenuViewMIDIChannel, eViewMIDIChannel},
                 {kMenuViewInfo, eViewInfo}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.type);
        Frame().SendMenuCommand(v.id);
        EXPECT_EQ(g_ViewType, v.type);
        // The three views exclude each other, so each choice must also take the tick off the view
        // chosen before.
        for (int id : {kMenuViewInfo, kMenuViewName, kMenuViewMIDIChannel})
            EXPECT_EQ(Frame().GetMenuBar()->IsChecked(id), id == v.id);
    }
    // The loop ended on the Info view, so the MIDI channel view is chosen again to have a known
    // value to find. The preferences are read after the shutdown, when the editor has written
    // them.
    Frame().SendMenuCommand(kMenuViewMIDIChannel);
    m_editor.ShutDown();
    EXPECT_NE(m_editor.PreferencesText().find("ViewType=2"), std::string::npos);
}

TEST_F(EditCommandsTest, TheSettingsDialogCommitsOntoTheTemplateItOpenedWith) {
    CHarmakTemplate* opened = m_editor.OpenTemplate("Opened");
    CHarmakTemplate* other = nullptr;
    // Set up before the command, because the dialog is modal and the command does not return until
    // the driver has closed it.
    CModalDriver<CTemplateSettings> driver([&](CTemplateSettings& dialog) {
        // Another template becomes current while the dialog is open.
        other = m_editor.OpenTemplate("Other");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
    });
    Frame().SendMenuCommand(kMenuTemplateSettings);
    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(opened->GetUndoDescription(), "Edit Template Settings");
    // Checked before it is used: the pointer is filled inside the driver and stays null if that
    // code was not reached.
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->CanUndo());
}

TEST_F(EditCommandsTest, GetInfoAndEditSelectionActOnTheSelectedControls) {
    m_editor.OpenTemplate("Info");
    Select({CTestPanelView::kCutoff});
    ASSERT_TRUE(Choose(kMenuGetInfo));
    // Get Info answers with a message box, which the recorder catches; exactly one must come, even
    // though the count covers everything since the start.
    ASSERT_EQ(m_editor.Messages().Messages().size(), 1u);
    EXPECT_EQ(m_editor.Messages().Messages()[0].caption, "Selection info");

    // Edit selection (the context menu's item) opens the settings for the one control.
    Frame().SendMenuCommand(kMenuEditSelection);
    // The settings panel is looked for after two idle passes, so it need not be up by the time the
    // command returns.
    PumpPasses(2);
    EXPECT_TRUE(Frame().IsSettingsPanelShown());
    EXPECT_EQ(Frame().GetSettingsControlId(), CTestPanelView::kCutoff);
    // With the settings shown the Edit menu greys what works on the panel.
    EXPECT_FALSE(Enabled(kMenuCopy));
}
