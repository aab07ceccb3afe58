// The Edit, View and Template menus' commands and the panel's context menu.

#include "templates/commands/EditCommands.h"

#include <wx/menu.h>

#include <algorithm>
#include <memory>

#include "panel/controls/ControlButton.h"
#include "panel/dialogs/EditPortGroups.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/pages/EditControlDialog.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

namespace {

// The template dialogs' size before they fit their layouts.
const wxSize kTemplateDialogSize(400, 300);

// One context menu offers at most this many imported controls (ids 118 to 630).
constexpr int kMaxImportedItems = kMenuImportedControlLast - kMenuImportedControl0 + 1;

}  // namespace

// ---- Edit ----

void CMainFrame::OnCut(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t || !m_panelView) return;
    // The edit goes through the template's ExecuteCommand, not straight onto the controls, so that
    // it enters the history that Undo and Redo walk.
    t->ExecuteCommand(CreateClipboardCutCommand(m_panelView->GetSelection()));
    HideSettingsPanel();
}

// Copying changes the clipboard and not the template, so no command is run and the history stays
// as it is. The Edit menu is refreshed afterwards because what can be pasted may have changed.
void CMainFrame::OnCopy(wxCommandEvent&) {
    if (!m_currentTemplate || !m_panelView) return;
    CopyToClipboard(m_panelView->GetSelection());
    UpdateEditMenuFromTemplate();
}

void CMainFrame::OnPaste(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t || !m_panelView) return;
    // The selection is the target of the paste here, not its source: the command is built from the
    // controls selected now and the clipboard's contents.
    t->ExecuteCommand(CreateClipboardPasteCommand(m_panelView->GetSelection()));
    HideSettingsPanel();
    ClearControlToolTip();
}

void CMainFrame::OnDelete(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t || !m_panelView) return;
    t->ExecuteCommand(CreateDeleteCommand(m_panelView->GetSelection()));
    HideSettingsPanel();
}

void CMainFrame::OnUndo(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    // The selected controls may be ones the step brings back or takes away.
    if (m_panelView) m_panelView->GetSelection().Clear();
    t->Undo();
}

void CMainFrame::OnRedo(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    // Cleared before the step runs, for the same reason as in OnUndo: redoing a step can also add
    // or remove controls that the selection still refers to.
    if (m_panelView) m_panelView->GetSelection().Clear();
    t->Redo();
}

void CMainFrame::OnEditSelection(wxCommandEvent&) {
    if (m_currentTemplate && m_panelView) m_panelView->GetSelection().ShowSettings();
}

void CMainFrame::OnGetInfo(wxCommandEvent&) {
    if (m_currentTemplate && m_panelView) m_panelView->ShowSelectionInfo();
}

void CMainFrame::OnSelectAll(wxCommandEvent&) {
    if (!m_currentTemplate || !m_panelView) return;
    m_panelView->SelectAll(true);
    UpdateEditMenuFromTemplate();
    RequestRefresh();
}

// ---- View ----

namespace {

void SetViewType(CMainFrame& frame, eViewType type) {
    // Stored first, because neither call below is given the type. The setting is a global and not
    // part of a template, so it stays when another template is selected.
    g_ViewType = type;
    frame.UpdateViewMenu();
    frame.RequestRefresh();
}

}  // namespace

void CMainFrame::OnViewInfo(wxCommandEvent&) { SetViewType(*this, eViewInfo); }
void CMainFrame::OnViewName(wxCommandEvent&) { SetViewType(*this, eViewName); }
void CMainFrame::OnViewMIDIChannel(wxCommandEvent&) { SetViewType(*this, eViewMIDIChannel); }

// ---- Template ----

void CMainFrame::OnTemplateSettings(wxCommandEvent&) {
    HideSettingsPanel();
    // The dialog commits onto the template it opened with, whatever is current at OK.
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    CTemplateSettings dialog;
    // Create is a separate step that can fail; the dialog is then never run and the template is
    // left alone.
    if (!dialog.Create(this, t, kTemplateSettingsId, kTemplateSettingsCaption, kTemplateDialogSize))
        return;
    RunModal(dialog);
    // The result of RunModal is not looked at, so the refresh happens after Cancel as well as
    // after OK.
    RefreshCurrentTemplate();
}

void CMainFrame::OnMIDIGroups(wxCommandEvent&) {
    HideSettingsPanel();
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    CEditPortGroups dialog;
    if (!dialog.Create(this, t, kEditPortGroupsId, kEditPortGroupsCaption, kTemplateDialogSize))
        return;
    RunModal(dialog);
    if (m_settingsPanel) m_settingsPanel->Refresh();
}

void CMainFrame::OnAudioFXSettings(wxCommandEvent&) {
    if (m_currentTemplate && m_panelView) m_panelView->ShowDeviceSettings();
}

void CMainFrame::OnEnableZones(wxCommandEvent& event) {
    HideSettingsPanel();
    if (!m_currentTemplate || !m_panelView) return;
    const bool enable = event.IsChecked();
    // The tick is set explicitly from the event's state, so menu and panel agree. The item is
    // looked up first because wxMenuBar::Check asserts on an id that the bar does not hold.
    if (wxMenuBar* bar = GetMenuBar())
        if (bar->FindItem(kMenuEnableZones)) bar->Check(kMenuEnableZones, enable);
    m_panelView->EnableZones(enable);
}

void CMainFrame::OnEditKeyboardZone(wxCommandEvent& event) {
    HideSettingsPanel();
    // The zone items have consecutive ids, so the offset from the first is the zone:
    // kMenuEditZone0 + 2 gives zone 2. Only 0 to 3 reach the panel.
    const int zone = event.GetId() - kMenuEditZone0;
    if (!m_currentTemplate || !m_panelView || zone < 0 || zone > 3) return;
    m_panelView->EditKeyboardZone(zone);
}

void CMainFrame::OnSelectOpenTemplate(wxCommandEvent& event) {
    const int index = event.GetId() - kMenuOpenTemplate0;
    if (index < 0 || index >= static_cast<int>(m_templates.size())) return;
    // Called while m_currentTemplate still names the outgoing template; the incoming one is passed
    // as the argument. The index and the pointer are then set together, since they must describe
    // the same entry of m_templates, and only then is the new current template brought to the
    // front.
    LetGoOfCurrentTemplate(m_templates[index]);
    m_currentIndex = index;
    m_currentTemplate = m_templates[index];
    MoveCurrentTemplateToFront();
}

// ---- The context menu ----

wxMenu* CMainFrame::BuildContextMenu() {
    // Reset first, so that a return without a menu leaves no template for OnAssignImportedControl
    // to accept.
    m_contextMenuTemplate = nullptr;
    CEditorTemplate* t = m_currentTemplate;
    if (!t || !m_panelView) return nullptr;
    const CSelection& selection = m_panelView->GetSelection();
    if (selection.IsEmpty()) return nullptr;
    // Remembered so that OnAssignImportedControl can tell whether the current template is still
    // the one this menu was built for.
    m_contextMenuTemplate = t;

    auto* menu = new wxMenu;
    // Cut and Delete stay enabled over a fixed control here; only the Edit menu greys them.
    menu->Append(kMenuCut, "Cu&t", "");
    menu->Append(kMenuCopy, "&Copy", "");
    menu->Append(kMenuPaste, "&Paste", "");
    menu->Enable(kMenuPaste, CanPasteClipboard(selection));
    menu->Append(kMenuDelete, "&Delete", "");
    menu->AppendSeparator();
    const bool one = selection.GetCount() == 1;
    if (one) menu->Append(kMenuEditSelection, "&Edit selection...", "");
    menu->Append(kMenuGetInfo, "&Get Info...", "");

    std::vector<CBaseControlState>& imported = t->GetImportedControls();
    // The submenu needs exactly one selected control, because each item is enabled or greyed for
    // that control and assigns to it.
    if (!imported.empty() && one && !t->IsPluginMap()) {
        menu->AppendSeparator();
        auto* submenu = new wxMenu;
        CPlacedControl* control = selection.GetControl(0);
        CEditorApp& app = wxGetApp();
        // GTK cannot break a menu into columns (it scrolls a long one), and it drops an
        // accelerator it cannot parse ("CC"), so the type goes into the label itself.
        const int count = std::min(static_cast<int>(imported.size()), kMaxImportedItems);
        // The item's id carries the list index: j = 2 gets id 120, and OnAssignImportedControl
        // subtracts 118 to get 2 back. With 600 imported controls the loop stops after 513, at id
        // 630, and the rest are not offered.
        for (int j = 0; j < count; ++j) {
            CBaseControlState& state = imported[j];
            // An MMC control is labelled by its command, the other types by their parameter name.
            const wxString name = state.GetType() == eTypeMMC
                                      ? MMCCommandName(state.GetMMCControlType())
                                      : state.GetParameterName();
            const int id = kMenuImportedControl0 + j;
            submenu->AppendCheckItem(
                id, MenuLabelOf(name) + "  (" + ControlTypeName(state.GetType()) + ")", "");
            // Ticked when the template already contains this state, so the user can see which
            // imported controls are still to be placed. Check and Enable find the item by id, so
            // it must be appended first.
            submenu->Check(id, t->ContainsControlState(state));
            submenu->Enable(id, app.CanAssignState(control, &state));
        }
        // The parent menu takes ownership of the submenu, so deleting the returned menu frees
        // both.
        menu->AppendSubMenu(submenu, "Imported Controls", "");
    }
    return menu;
}

void CMainFrame::OnContextMenu(wxContextMenuEvent& event) {
    if (!m_currentTemplate || !m_panelView) return;
    ClearControlToolTip();
    EnableToolTips(false);
    HideSettingsPanel();

    // The caller owns the menu that BuildContextMenu returns; it must live until PopupMenuModal is
    // done. With nothing selected the result is null and no menu opens.
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    if (!menu) return;
    wxPoint position = event.GetPosition();
    if (position == wxDefaultPosition) {
        // From the keyboard: at the first selected control.
        const CSelection& selection = m_panelView->GetSelection();
        // GetControl(0) needs a selection that is not empty, which BuildContextMenu has just
        // ensured by returning a menu.
        CControlButton* button = m_panelView->FindButton(selection.GetControl(0)->GetID());
        position = button ? button->GetCentre() : wxPoint(0, 0);
    } else {
        // The event gives screen coordinates.
        position = ScreenToClient(position);
    }
    PopupMenuModal(*menu, position);
}

void CMainFrame::OnAssignImportedControl(wxCommandEvent& event) {
    // Idle ran while the menu was open: a dump may have replaced the template, or the
    // selection may have changed.
    CEditorTemplate* t = m_currentTemplate;
    if (!t || t != m_contextMenuTemplate || !m_panelView) return;
    const CSelection& selection = m_panelView->GetSelection();
    if (selection.GetCount() != 1) return;
    const int index = event.GetId() - kMenuImportedControl0;
    const std::vector<CBaseControlState>& imported = t->GetImportedControls();
    // Checked against the list as it is now, not as it was when the menu was built, so an index
    // past the end of a shorter list is dropped.
    if (index < 0 || index >= static_cast<int>(imported.size()) || index >= kMaxImportedItems)
        return;
    // The paste is wrapped in a named group and run as one command, so a single Undo takes the
    // assignment back.
    auto* group = new CMetaCommand("Assign Imported Control");
    group->Add(new CPasteCommand(selection.GetControl(0), imported[index]));
    t->ExecuteCommand(group);
    RequestRefresh();
}
