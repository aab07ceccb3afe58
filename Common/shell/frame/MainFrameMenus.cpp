// The main window's menus, built once from the edition's answers, and the event table that
// routes every menu id. Items an edition does not offer are never created; each update finds
// its menu by title and its items by id.

#include <wx/accel.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "midi/MIDILayer.h"
#include "panel/pages/EditControlDialog.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/EditorTemplate.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_MENU(kMenuQuit, CMainFrame::OnQuit)
    EVT_MENU(kMenuOpen, CMainFrame::OnOpen)
    EVT_MENU(kMenuImportControls, CMainFrame::OnImportControls)
    EVT_MENU(kMenuSave, CMainFrame::OnSave)
    EVT_MENU(kMenuNew, CMainFrame::OnNew)
    EVT_MENU(kMenuNewFromSelection, CMainFrame::OnNewFromSelection)
    EVT_MENU(kMenuImportPluginNames, CMainFrame::OnImportPluginNames)
    EVT_MENU(kMenuSaveAs, CMainFrame::OnSaveAs)
    EVT_MENU(kMenuExportSysEx, CMainFrame::OnExportSysEx)
    EVT_MENU(wxID_PREFERENCES, CMainFrame::OnPreferences)
    EVT_MENU(kMenuClose, CMainFrame::OnCloseTemplate)
    EVT_MENU_RANGE(kMenuRecentFile0, kMenuRecentFileLast, CMainFrame::OnRecentFile)
    EVT_MENU(kMenuCut, CMainFrame::OnCut)
    EVT_MENU(kMenuCopy, CMainFrame::OnCopy)
    EVT_MENU(kMenuPaste, CMainFrame::OnPaste)
    EVT_MENU(kMenuDelete, CMainFrame::OnDelete)
    EVT_MENU(kMenuUndo, CMainFrame::OnUndo)
    EVT_MENU(kMenuRedo, CMainFrame::OnRedo)
    EVT_MENU(kMenuEditSelection, CMainFrame::OnEditSelection)
    EVT_MENU(kMenuGetInfo, CMainFrame::OnGetInfo)
    EVT_MENU(kMenuSelectAll, CMainFrame::OnSelectAll)
    EVT_MENU(kMenuListen, CMainFrame::OnToggleListen)
    EVT_MENU(kMenuUpload, CMainFrame::OnSendTemplate)
    EVT_MENU(kMenuMIDIDevices, CMainFrame::OnMIDIDevices)
    EVT_MENU(kMenuBulkDumps, CMainFrame::OnBulkDumps)
    EVT_MENU(kMenuPatchLibrarian, CMainFrame::OnPatchLibrarian)
    EVT_MENU(kMenuUpdateOS, CMainFrame::OnUpdateOS)
    EVT_MENU(kMenuHelp, CMainFrame::OnHelp)
    EVT_MENU(kMenuWebsite, CMainFrame::OnWebsite)
    EVT_MENU(kMenuOnlineSupport, CMainFrame::OnOnlineSupport)
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAbout)
    EVT_MENU(kMenuTemplateSettings, CMainFrame::OnTemplateSettings)
    EVT_MENU(kMenuMIDIGroups, CMainFrame::OnMIDIGroups)
    EVT_MENU(kMenuAudioFXSettings, CMainFrame::OnAudioFXSettings)
    EVT_MENU(kMenuEnableZones, CMainFrame::OnEnableZones)
    EVT_MENU_RANGE(kMenuEditZone0, kMenuEditZoneLast, CMainFrame::OnEditKeyboardZone)
    EVT_MENU_RANGE(kMenuOpenTemplate0, kMenuOpenTemplateLast, CMainFrame::OnSelectOpenTemplate)
    EVT_MENU_RANGE(kMenuImportedControl0, kMenuImportedControlLast,
                   CMainFrame::OnAssignImportedControl)
    EVT_MENU(kMenuViewInfo, CMainFrame::OnViewInfo)
    EVT_MENU(kMenuViewName, CMainFrame::OnViewName)
    EVT_MENU(kMenuViewMIDIChannel, CMainFrame::OnViewMIDIChannel)
    EVT_CLOSE(CMainFrame::OnCloseWindow)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // Titles are given without the ampersand, since the menu bar compares them with mnemonics
    // stripped: "File" finds "&File". The result is null before a menu bar exists, or for a title
    // that was never added, such as "View" in an edition without that menu, so callers test it or
    // pass it to a helper that does.
    wxMenu* FindMenu(wxFrame & frame, const char* title) {
        wxMenuBar* bar = frame.GetMenuBar();
        if (!bar) return nullptr;
        const int index = bar->FindMenu(title);
        return index == wxNOT_FOUND ? nullptr : bar->GetMenu(index);
    }

    // Items an edition leaves out are simply not there.
    void EnableItem(wxMenu * menu, int id, bool enable) {
        // The lookup comes first because wx asserts when asked to enable an id the menu does not
        // hold. A null menu is accepted too, so callers need not know what the edition offers.
        if (menu && menu->FindItem(id)) menu->Enable(id, enable);
    }

    // Same tolerance as EnableItem, for ticks. The id must belong to a check or radio item.
    void CheckItem(wxMenu * menu, int id, bool check) {
        if (menu && menu->FindItem(id)) menu->Check(id, check);
    }

    // Destroy also deletes the item and its submenu, where Remove would only detach them. Deleting
    // position 0 moves the rest up, so the loop ends when the count reaches zero. The menu must
    // not be null.
    void RemoveAllItems(wxMenu * menu) {
        while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
    }

}  // namespace

namespace {

// Appends one entry per item that has a valid accelerator, descending into submenus. The entry
// carries the item's own menu id as its command, which lets the settings panel tell later which
// item a key stands for.
void CollectAccelerators(const wxMenu& menu, std::vector<wxAcceleratorEntry>& entries) {
    // Cut, Copy, Paste, Delete and Select All are the fields' own keys (the Edit menu greys them
    // while the settings panel shows, and Get Info with them).
    static const int kFieldKeys[] = {kMenuCut,    kMenuCopy,      kMenuPaste,
                                     kMenuDelete, kMenuSelectAll, kMenuGetInfo};
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // A submenu's parent item runs no command itself, so only its children are collected.
        if (item->IsSubMenu()) {
            CollectAccelerators(*item->GetSubMenu(), entries);
            continue;
        }
        // Leaving these ids out lets the keys reach the text field that has the focus instead of
        // becoming menu commands.
        if (std::find(std::begin(kFieldKeys), std::end(kFieldKeys), item->GetId()) !=
            std::end(kFieldKeys))
            continue;
        // GetAccel hands over a newly allocated entry, or null when the label has no accelerator,
        // so the pointer must be owned here.
        std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        if (accelerator && accelerator->IsOk())
            entries.emplace_back(accelerator->GetFlags(), accelerator->GetKeyCode(), item->GetId());
    }
}

}  // namespace

// Copies the menus' accelerators into a table on the settings panel and binds a handler for each
// id that passes the command on to the frame. The table is a snapshot: it needs the menu bar and
// the panel to exist already, and an accelerator added to a menu afterwards is not in it. Whether
// an item is enabled is not part of the snapshot but is asked at each key press.
void CMainFrame::ShareAcceleratorsWithSettingsPanel() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !m_settingsPanel) return;
    std::vector<wxAcceleratorEntry> entries;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) CollectAccelerators(*bar->GetMenu(i), entries);
    if (entries.empty()) return;
    m_settingsPanel->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    for (const wxAcceleratorEntry& entry : entries) {
        // Captured by value below, because the entries vector is gone by the time the handler
        // runs.
        const int id = entry.GetCommand();
        // As the menu bar would: only an item that is there and enabled now.
        m_settingsPanel->Bind(
            wxEVT_MENU,
            [this, id](wxCommandEvent&) {
                wxMenuBar* menus = GetMenuBar();
                if (menus && menus->FindItem(id) && menus->IsEnabled(id)) SendMenuCommand(id);
            },
            id);
    }
}

// Builds the menus, attaches them to the frame, then lets the update methods fill the parts that
// change. Items that depend on the edition are added only after asking the app, and the updates
// use EnableItem or CheckItem for them. Ownership passes along with the pointers: submenus to
// their menu, menus to the bar, the bar to the frame.
void CMainFrame::CreateMenuBar() {
    CEditorApp& app = wxGetApp();

    auto* file = new wxMenu;
    file->Append(kMenuNew, "&New\tCtrl+N", "Create a new empty template");
    file->Append(kMenuOpen, "&Open...\tCtrl+O", "Open file...");
    file->Append(kMenuClose, "&Close", "Close current template");
    file->AppendSeparator();
    file->Append(kMenuSave, "&Save\tCtrl+S", "Save file");
    file->Append(kMenuSaveAs, "S&ave As...\tCtrl+Shift+S", "Save file as...");
    // Even where the item exists, UpdateFileMenu enables it only while the current template is a
    // plug-in map.
    if (app.SupportsPluginMaps())
        file->Append(kMenuExportSysEx, "Export to SysEx...", "Export template as a SysEx file...");
    file->AppendSeparator();
    file->Append(kMenuImportControls, "&Import Controls from Template...\tCtrl+I",
                 "Import controls from another template");
    file->Append(kMenuImportPluginNames, "Import Names from &Plug-in...\tCtrl+Shift+I",
                 "Import parameter names from a plug-in");
    file->AppendSeparator();
    // The submenu starts empty. UpdateFileMenu reaches it through this id and refills it on each
    // call.
    file->Append(kMenuRecentFiles, "Recent files...", new wxMenu, "");

    auto* edit = new wxMenu;
    edit->Append(kMenuUndo, "&Undo\tCtrl+Z", "Undo");
    // The wxString comes first because two plain C strings cannot be joined with +.
    edit->Append(kMenuRedo, wxString("&Redo\t") + kRedoAccelerator, "Redo");
    edit->AppendSeparator();
    edit->Append(kMenuCut, "Cu&t\tCtrl+X", "Cut");
    edit->Append(kMenuCopy, "&Copy\tCtrl+C", "Copy");
    edit->Append(kMenuPaste, "&Paste\tCtrl+V", "Paste");
    edit->Append(kMenuDelete, "&Delete\tDel", "Delete");
    edit->AppendSeparator();
    edit->Append(kMenuSelectAll, "Select &All\tCtrl+A", "Select All");
    edit->Append(kMenuGetInfo, "&Get Info...\tCtrl+G", "Info on selected control(s)");

    auto* device = new wxMenu;
    device->Append(kMenuMIDIDevices, "&Select MIDI input/output device...",
                   "Choose input and output MIDI devices");
    device->AppendSeparator();
    // The tick is set from outside through SetListenChecked; UpdateDeviceMenu only enables or
    // greys the item.
    device->AppendCheckItem(kMenuListen, "&Listen for template dump\tCtrl+L",
                            "Listen for a template dump from the hardware");
    device->Append(kMenuUpload, "&Upload template\tCtrl+U", "Send a template dump to the hardware");
    device->AppendSeparator();
    if (app.HasBulkDumps())
        device->Append(kMenuBulkDumps, "&Bulk dumps...\tCtrl+B", "Dump multiple templates");
    if (app.HasPatchLibrarian())
        device->Append(kMenuPatchLibrarian, "&Patch Librarian...\t", "Manage patches and banks");
    if (app.HasOSUpdate()) {
        device->AppendSeparator();
        device->Append(kMenuUpdateOS, "Update &OS...", "Update the hardware operating system");
    }

    auto* help = new wxMenu;
    help->Append(kMenuHelp, "&View help...\t", "View documentation");
    help->Append(kMenuWebsite, "Visit the Corvenna &website...\t", "Visit the Corvenna website");
    help->Append(kMenuOnlineSupport, "Online &support...\t", "Visit the online helpvault");
    help->Append(wxID_ABOUT, "&About...\tF1", "Show about dialog");
    help->Append(wxID_PREFERENCES, "&Preferences...\tCtrl-,", "Edit preferences");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    // View goes between Edit and Device, so the positions of the later menus differ between
    // editions. That is why the update methods look menus up by title and not by index.
    if (app.HasViewMenu()) {
        auto* view = new wxMenu;
        view->AppendCheckItem(kMenuViewInfo, "&Info",
                              "Display type-specific info under each control");
        view->AppendCheckItem(kMenuViewName, "&Name", "Display name under each control");
        view->AppendCheckItem(kMenuViewMIDIChannel, "&MIDI channel",
                              "Display MIDI channel / MMC device under each control");
        bar->Append(view, "&View");
    }
    bar->Append(device, "&Device");
    // Added empty, as its whole content depends on the open templates; UpdateTemplateMenu fills it
    // below.
    bar->Append(new wxMenu, "&Template");
    bar->Append(help, "&Help");
    // Must come before the updates: they find their menus through the frame's menu bar and would
    // return without doing anything if it were not set.
    SetMenuBar(bar);

    UpdateTemplateMenu();
    UpdateFileMenu();
}

// Enables the File items for the current template and rebuilds the recent files. Save, Save As and
// Close need just a template, so the pointer itself serves as the flag. Export and Import Controls
// exclude each other: the first needs a plug-in map, the second a template that is not one.
void CMainFrame::UpdateFileMenu() {
    wxMenu* file = FindMenu(*this, "File");
    if (!file) return;
    const CEditorTemplate* t = m_currentTemplate;
    EnableItem(file, kMenuSave, t);
    EnableItem(file, kMenuSaveAs, t);
    EnableItem(file, kMenuClose, t);
    EnableItem(file, kMenuExportSysEx, t && t->IsPluginMap());
    EnableItem(file, kMenuImportControls, t && !t->IsPluginMap());
    EnableItem(file, kMenuNew, true);
    EnableItem(file, kMenuOpen, true);
    EnableItem(file, kMenuImportPluginNames, true);

    wxMenuItem* recentItem = file->FindItem(kMenuRecentFiles);
    wxMenu* recent = recentItem ? recentItem->GetSubMenu() : nullptr;
    if (!recent) return;
    RemoveAllItems(recent);
    // Ids 14 to 21 leave room for eight entries, so this cap must not grow without widening the id
    // range. Entry i gets id 14 + i, from which the handler can work out the index.
    const int count = std::min(GetRecentFileCount(), kRecentFileCount);
    // The handler reads the list by index; the label only shows the path.
    for (int i = 0; i < count; ++i)
        recent->Append(kMenuRecentFile0 + i, MenuLabelOf(GetRecentFile(i)), "");
    // With no recent files the parent item is greyed, so an empty submenu cannot be opened.
    file->Enable(kMenuRecentFiles, count > 0);
}

// Sets the undo and redo labels and enables the editing items. The items are addressed without
// EnableItem because CreateMenuBar adds all of them in every edition. The flags come from the
// caller, but a description is read only when a template is there as well.
void CMainFrame::UpdateEditMenu(bool canUndo, bool canRedo) {
    wxMenu* edit = FindMenu(*this, "Edit");
    if (!edit) return;
    const CEditorTemplate* t = m_currentTemplate;
    // Both forms end in the shortcut because setting a label replaces the accelerator too; a label
    // without it would lose Ctrl+Z.
    const wxString undo = t && canUndo
                              ? "&Undo " + MenuLabelOf(t->GetUndoDescription()) + "\tCtrl+Z"
                              : wxString("Can't undo\tCtrl+Z");
    const wxString redo =
        t && canRedo ? "&Redo " + MenuLabelOf(t->GetRedoDescription()) + "\t" + kRedoAccelerator
                     : wxString("Can't redo\t") + kRedoAccelerator;
    edit->SetLabel(kMenuUndo, undo);
    edit->SetLabel(kMenuRedo, redo);
    edit->Enable(kMenuUndo, canUndo);
    edit->Enable(kMenuRedo, canRedo);

    // While the settings panel shows, everything from Cut to Select All is greyed; Undo and Redo
    // do not depend on it.
    const bool editing = t && !IsSettingsPanelShown();
    const CSelection* selection = m_panelView ? &m_panelView->GetSelection() : nullptr;
    const bool some = editing && selection && !selection->IsEmpty();
    // One locked control blocks Cut and Delete for the whole selection, while Copy and Get Info
    // stay available. With three controls selected and one of them locked, some is true and
    // movable is false.
    const bool movable = some && !selection->ContainsLockedControl();
    edit->Enable(kMenuCut, movable);
    edit->Enable(kMenuDelete, movable);
    edit->Enable(kMenuCopy, some);
    edit->Enable(kMenuGetInfo, some);
    // An empty selection does not rule out pasting; CanPasteClipboard decides. The pointer test
    // before it guards the dereference when there is no panel view.
    edit->Enable(kMenuPaste, editing && selection && CanPasteClipboard(*selection));
    edit->Enable(kMenuSelectAll, editing);
}

// Without a template both flags are false, which gives the "Can't undo" and "Can't redo" labels.
void CMainFrame::UpdateEditMenuFromTemplate() {
    const CEditorTemplate* t = m_currentTemplate;
    UpdateEditMenu(t && t->CanUndo(), t && t->CanRedo());
}

// A device index of 0 counts as a chosen device, a negative one does not. Upload needs an output
// device and a template that is not a plug-in map; listening needs only an input device.
void CMainFrame::UpdateDeviceMenu() {
    wxMenu* device = FindMenu(*this, "Device");
    if (!device) return;
    const CEditorTemplate* t = m_currentTemplate;
    EnableItem(device, kMenuUpload, t && g_MIDIOutputDevice >= 0 && !t->IsPluginMap());
    EnableItem(device, kMenuListen, g_MIDIInputDevice >= 0);
    EnableItem(device, kMenuMIDIDevices, GetMIDIDeviceCount() > 0);
    EnableItem(device, kMenuUpdateOS, g_MIDIOutputDevice >= 0);
    EnableItem(device, kMenuBulkDumps, true);
    EnableItem(device, kMenuPatchLibrarian, true);
}

// The ticks are derived from g_ViewType on each call, so a change of view type shows in the menu
// only after this runs again.
void CMainFrame::UpdateViewMenu() {
    if (!wxGetApp().HasViewMenu()) return;
    wxMenu* view = FindMenu(*this, "View");
    CheckItem(view, kMenuViewInfo, g_ViewType == eViewInfo);
    CheckItem(view, kMenuViewName, g_ViewType == eViewName);
    CheckItem(view, kMenuViewMIDIChannel, g_ViewType == eViewMIDIChannel);
}

// Empties the Template menu and builds it again: settings items, zones, then the open templates.
// Nothing is carried over from the previous content, so it has to be called again after a change
// to the open templates, the current one or a modified mark for the menu to show it.
void CMainFrame::UpdateTemplateMenu() {
    wxMenu* menu = FindMenu(*this, "Template");
    if (!menu) return;
    CEditorApp& app = wxGetApp();
    const CEditorTemplate* t = m_currentTemplate;
    RemoveAllItems(menu);

    menu->Append(kMenuTemplateSettings, "Edit Se&ttings...\tCtrl+T",
                 "Edit the settings of the current template");
    // Ctrl+G is Get Info's: an edition with groups leaves MIDI Groups without an accelerator.
    if (app.UsesMIDIGroups())
        menu->Append(kMenuMIDIGroups, "MIDI &Groups...",
                     "Edit the Keyboard and Common MIDI port & channel groups");
    if (app.HasAudioFXSettings())
        menu->Append(kMenuAudioFXSettings, "Audio + &FX Settings...\tCtrl+F",
                     "Edit the audio & FX settings");
    if (app.HasKeyboardZones()) {
        menu->AppendSeparator();
        menu->AppendCheckItem(kMenuEnableZones, "Enable Keyboard &Zones", "Use zones");
        auto* zones = new wxMenu;
        // False without a template as well, so the four zone items are then greyed and the check
        // item is unticked.
        const bool zonesOn = t && t->GetZonesEnabled();
        for (int zone = 0; zone < 4; ++zone) {
            // Labels count from 1 while ids count from 0: zone 0 appears as "1..." with id 45,
            // zone 3 as "4..." with id 48.
            zones->Append(kMenuEditZone0 + zone, wxString::Format("&%d...", zone + 1), "");
            zones->Enable(kMenuEditZone0 + zone, zonesOn);
        }
        menu->Append(kMenuEditZoneSubmenu, "Edit Keyboard Zone", zones, "");
        menu->Enable(kMenuEnableZones, t);
        menu->Check(kMenuEnableZones, zonesOn);
    }
    menu->AppendSeparator();

    // A plug-in map turns off the template settings and the MIDI groups but leaves the audio and
    // FX settings enabled; with no template all three are greyed.
    if (t) {
        EnableItem(menu, kMenuTemplateSettings, !t->IsPluginMap());
        EnableItem(menu, kMenuMIDIGroups, !t->IsPluginMap());
    } else {
        // This placeholder has the same id, 49, as the first open template, so the two must not be
        // in the menu together.
        menu->Append(kMenuNoTemplates, "No templates loaded", "");
        menu->Enable(kMenuNoTemplates, false);
        EnableItem(menu, kMenuTemplateSettings, false);
        EnableItem(menu, kMenuMIDIGroups, false);
        EnableItem(menu, kMenuAudioFXSettings, false);
    }

    // The id range 49 to 113 holds 65 templates. With 70 open, the first 65 are listed and the
    // other five get no item.
    const int listed = std::min(static_cast<int>(m_templates.size()), kListedTemplates);
    for (int i = 0; i < listed; ++i) {
        const CEditorTemplate* open = m_templates[i];
        // The name after the last '/': a '\\' is an ordinary file-name character here.
        wxString label = wxFileName(open->GetDefaultFileName()).GetFullName();
        if (!open->IsUnmodified()) label += "*";
        // Adjacent radio items form one group, so nothing may be inserted between them. The id
        // offset is the index into m_templates, the same index that m_currentIndex uses for the
        // tick below.
        menu->AppendRadioItem(kMenuOpenTemplate0 + i, MenuLabelOf(label), "");
    }
    // GTK ticks the first radio item of a group by itself: the current one is ticked last.
    if (m_currentIndex >= 0 && m_currentIndex < listed)
        menu->Check(kMenuOpenTemplate0 + m_currentIndex, true);
}

// Changes the tick alone and does not start or stop listening.
void CMainFrame::SetListenChecked(bool tick) {
    wxMenu* device = FindMenu(*this, "Device");
    CheckItem(device, kMenuListen, tick);
}
