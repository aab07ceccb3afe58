// The File menu's commands, opening templates and the file drop.

#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "midi/ReceivedTemplate.h"
#include "panel/pages/EditControlDialog.h"
#include "panel/view/PanelView.h"
#include "plugins/VSTXMLFile.h"
#include "plugins/ui/VSTSelector.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/SyxFileDropTarget.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/TemplateLocals.h"
#include "templates/sysex/SysExStream.h"

namespace {

const char* const kSysExFilter = "SysEx Dump (*.syx)|*.syx";
const char* const kPluginMapOpenFilter = "|Cubase VSTXML File (*.vstxml)|*.vstxml";
const char* const kPluginMapSaveFilter = "Cubase VSTXML Files(*.vstxml)|*.vstxml";
const char* const kPluginMapSaveAsFilter = "Cubase VSTXML File (*.vstxml)|*.vstxml";

// Anything at all at the path, a folder or a FIFO too: only a path that names nothing is
// "missing" (and leaves the recent files); the rest is refused by the bounded read.
bool PathExists(const wxString& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.fn_str(), &info) == 0;
}

}  // namespace

wxString CMainFrame::AbsoluteTemplatePath(const wxString& path) {
    if (path.empty()) return path;
    // One spelling per file: the "already open" test and IsFileNameInUse compare paths exactly.
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

void CMainFrame::OnNew(wxCommandEvent& event) {
    CEditorTemplate* t = wxGetApp().CreateTemplate();
    if (!t) return;
    AddTemplate(t);
    UpdateTitle();
    UpdateFileMenu();
    UpdateEditMenu(false, false);
    // A new template opens with its settings dialog.
    OnTemplateSettings(event);
}

void CMainFrame::OnOpen(wxCommandEvent&) {
    HideSettingsPanel();
    wxString path;
    wxString filter = kSysExFilter;
    if (wxGetApp().SupportsPluginMaps()) filter += kPluginMapOpenFilter;
    if (ShowOpenFileDialog(path, filter))
        OpenTemplateFile(path, true);
    else
        SetStatusText("Open cancelled");
    UpdateTitle();
}

void CMainFrame::OnImportControls(wxCommandEvent&) {
    HideSettingsPanel();
    wxString path;
    if (ShowOpenFileDialog(path, kSysExFilter))
        OpenTemplateFile(path, false);
    else
        SetStatusText("Import cancelled");
    UpdateTitle();
}

bool CMainFrame::OpenTemplateFile(const wxString& givenPath, bool openAsNew) {
    CEditorApp& app = wxGetApp();
    const wxString path = AbsoluteTemplatePath(givenPath);

    if (!PathExists(path)) {
        app.ShowMessage("Cannot find file: " + path + "\n\nIt may have been moved or deleted.",
                        wxOK);
        // An older run may have listed the path as it was given.
        const bool removed = RemoveRecentFile(path) || RemoveRecentFile(givenPath);
        if (removed) UpdateFileMenu();
        return false;
    }

    // A file already open is shown; a modified one may be read again.
    CEditorTemplate* reverting = nullptr;
    for (size_t i = 0; i < m_templates.size(); ++i) {
        CEditorTemplate* open = m_templates[i];
        if (open->GetDefaultFileName() != path) continue;
        SelectTemplate(static_cast<int>(i));
        if (open->IsUnmodified()) return true;
        const int answer = app.ShowMessage(
            "This template is already loaded.  Do you want to revert to the version on disk?",
            wxYES_NO);
        if (answer != wxYES) return false;
        // Idle ran under the question: the template may have gone meanwhile.
        if (std::find(m_templates.begin(), m_templates.end(), open) == m_templates.end())
            return false;
        reverting = open;
        break;
    }
    // An import adds to the current template: without one there is nowhere to put it.
    if (!openAsNew && !reverting && !m_currentTemplate) return false;
    CEditorTemplate* const importInto = m_currentTemplate;

    // The file is read into a template of its own, so a failed read (a revert of a file damaged
    // since) leaves the open template as it was: its edits, its "*", its name.
    std::unique_ptr<CEditorTemplate> target(app.CreateTemplate());
    if (!target) return false;
    bool ok = false;
    bool converted = false;
    if (wxFileName(path).GetExt() == "vstxml") {
        CVSTXMLFile file;
        if (!file.Load(wxFileName(path))) {
            app.ShowMessage(wxString::Format("Unable to open VSTXML file: %s - the file is not a "
                                             "valid VSTXML file.",
                                             path),
                            wxOK);
        } else {
            ok = target->ImportVSTXML(file);
        }
    } else {
        CSysExStream message;
        if (message.ReadFromFile(path, 0, nullptr, kMaxTemplateFileSize))
            ok = LoadReceivedTemplate(message, target.get(), converted);
        if (ok && openAsNew && converted) {
            app.ShowMessage(
                "This template has been imported from a template originally for the " +
                    GetTemplateDeviceName(message) +
                    ".\n\nIf you save this template, it will be saved as a " +
                    app.GetProductName() +
                    " template, which may result in loss of data.  To avoid this, choose \"Save "
                    "As...\" from the File menu.\n\nYou can find all of the controls from the "
                    "original template by right-clicking on a control and choosing \"Imported "
                    "Controls\".",
                wxOK);
        }
    }

    if (!ok) {
        const wxString status = wxString::Format(
            "Unable to open template: %s - the file is not a valid template file", path);
        SetStatusText(status);
        app.ShowMessage(status, wxOK);
        return false;
    }

    const wxString status = wxString::Format("Opened template: %s", path);
    if (openAsNew || reverting) {
        if (openAsNew) AddRecentFile(path);
        if (!reverting) {
            const CTemplateLocalData* locals = target->GetLocalData();
            if (locals && locals->m_standardTemplate != 0) {
                const int answer = app.ShowMessage(
                    "This template is an Pathbind standard template.\nEditing it may cause "
                    "unexpected behaviour if you load it back onto your unit.\n\nDo you still "
                    "want to edit this template?",
                    wxYES_NO);
                if (answer != wxYES) return false;
            }
        }
        // A template read from a file has an empty history, the path as its name, and counts
        // as unmodified unless it was converted.
        target->ClearHistory();
        target->SetHasFile(true);
        target->SetFileName(path);
        target->SetSavedMark(!converted);
        CEditorTemplate* shown = target.release();
        if (reverting)
            ReplaceTemplate(reverting, shown);
        else
            AddTemplate(shown);
    } else {
        // The imported controls join the current template's list; its controls, history and
        // saved mark stay as they are. It may have gone under a question.
        if (std::find(m_templates.begin(), m_templates.end(), importInto) != m_templates.end())
            importInto->AppendImportedParameters(target.get());
    }

    // The history of an import is untouched: Undo keeps its state.
    UpdateEditMenuFromTemplate();
    UpdateTitle();
    UpdateFileMenu();
    UpdateTemplateMenu();
    RequestRefresh();
    SetStatusText(status);
    return true;
}

void CMainFrame::ReplaceTemplate(CEditorTemplate* old, CEditorTemplate* fresh) {
    auto found = std::find(m_templates.begin(), m_templates.end(), old);
    if (found == m_templates.end()) {
        AddTemplate(fresh);
        return;
    }
    const int index = static_cast<int>(found - m_templates.begin());
    // Nothing may keep the template that goes.
    LetGoOfCurrentTemplate(nullptr);
    if (m_settingsPanel) m_settingsPanel->DetachTemplate(old);
    if (m_panelView) m_panelView->DetachTemplate();
    m_currentTemplate = nullptr;
    m_currentIndex = -1;
    *found = fresh;
    delete old;
    SelectTemplate(index);
}

void CMainFrame::OnSave(wxCommandEvent&) { SaveTemplate(m_currentTemplate); }

void CMainFrame::SaveTemplate(CEditorTemplate* t) {
    if (!t) return;
    HideSettingsPanel();
    CEditorApp& app = wxGetApp();
    wxString path = t->GetDefaultFileName();
    wxString status;
    bool write = true;
    if (!t->HasFile()) {
        write = ShowSaveFileDialog(path, t->IsPluginMap() ? kPluginMapSaveFilter : kSysExFilter);
        if (write)
            path = AbsoluteTemplatePath(path);
        else
            status = "Save canceled";
    }
    // The dialog was modal: the template may have gone meanwhile.
    if (write && std::find(m_templates.begin(), m_templates.end(), t) == m_templates.end()) return;
    if (write) {
        bool written = false;
        if (t->IsPluginMap()) {
            std::unique_ptr<CVSTXMLFile> map = t->ExportVSTXML();
            written = map && map->Save(wxFileName(path));
        } else {
            // Through a temporary file: a failed save keeps the previous file.
            written = t->WriteSysEx().WriteToFile(path, false);
        }
        if (written) {
            status = wxString::Format("Saved template to: %s", path);
            t->SetSavedMark(true);
            t->SetHasFile(true);
            t->SetFileName(path);
            AddRecentFile(path);
        } else {
            status = wxString::Format(
                "Unable to save template to: %s\n\nEnsure the file is not read-only.", path);
            app.ShowMessage(status, wxOK);
        }
    }
    SetStatusText(status);
    UpdateFileMenu();
    UpdateTemplateMenu();
    UpdateTitle();
}

void CMainFrame::OnSaveAs(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    HideSettingsPanel();
    wxString path = t->GetDefaultFileName();
    if (!ShowSaveFileDialog(path, t->IsPluginMap() ? kPluginMapSaveAsFilter : kSysExFilter)) return;
    if (std::find(m_templates.begin(), m_templates.end(), t) == m_templates.end()) return;
    // The new name holds even when the write then fails.
    t->SetHasFile(true);
    t->SetFileName(AbsoluteTemplatePath(path));
    SaveTemplate(t);
    UpdateTemplateMenu();
}

void CMainFrame::OnExportSysEx(wxCommandEvent&) {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    HideSettingsPanel();
    CEditorApp& app = wxGetApp();
    // Only the extension changes: a folder may hold "vstxml" in its name.
    wxFileName proposed(t->GetDefaultFileName());
    if (proposed.GetExt() == "vstxml") proposed.SetExt("syx");
    wxString path = proposed.GetFullPath();
    wxString status = "Save canceled";
    if (ShowSaveFileDialog(path, kSysExFilter) &&
        std::find(m_templates.begin(), m_templates.end(), t) != m_templates.end()) {
        path = AbsoluteTemplatePath(path);
        if (t->WriteSysEx().WriteToFile(path, false)) {
            status = wxString::Format("Saved template to: %s", path);
            AddRecentFile(path);
        } else {
            status = wxString::Format(
                "Unable to save template to: %s\n\nEnsure the file is not read-only.", path);
            app.ShowMessage(status, wxOK);
        }
    }
    SetStatusText(status);
    UpdateFileMenu();
    UpdateTemplateMenu();
    UpdateTitle();
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
    // The list, not the item's label: a label has its '&' doubled and its tabs made spaces.
    const int index = event.GetId() - kMenuRecentFile0;
    if (index < 0 || index >= GetRecentFileCount()) return;
    OpenTemplateFile(GetRecentFile(index), true);
}

void CMainFrame::OnNewFromSelection(wxCommandEvent&) {
    if (!m_panelView) return;
    CEditorTemplate* t = wxGetApp().CreateTemplate();
    if (!t) return;
    t->SetSavedMark(false);
    t->SetHasFile(false);
    const CSelection& selection = m_panelView->GetSelection();
    CopyToClipboard(selection);
    // The clipboard's copies go onto the same ids of the new template, outside its history.
    std::unique_ptr<CSelection> targets(selection.CreateForTemplate(t));
    std::unique_ptr<CMetaCommand> paste(CreateClipboardPasteCommand(*targets));
    if (paste) paste->Do();
    paste.reset();
    targets.reset();
    AddTemplate(t);
}

void CMainFrame::OnImportPluginNames(wxCommandEvent&) {
    HideSettingsPanel();
    // Copied out of the selector, which is gone before the template is built.
    std::optional<CPluginData> plugin;
    bool asMap = false;
    {
        CVSTSelector selector(this, CVSTSelector::kId, "Select Plugin", wxDefaultPosition,
                              wxSize(177, 113));
        if (RunModal(selector) != CVSTSelector::kEndOK) return;
        plugin = selector.GetSelectedPlugin();
        if (!plugin) return;
        asMap = selector.GetCreateAsVSTXML();
    }
    CEditorTemplate* t = wxGetApp().CreateTemplate();
    if (!t) return;
    g_CreateAsVSTXML = asMap ? 1 : 0;
    t->SetPluginMap(asMap);
    {
        wxBusyCursor busy;
        t->BuildFromPluginData(*plugin);
    }
    // The map lies beside the plug-in's library (".vstxml" added by GetDefaultFileName).
    if (asMap) t->SetFileName(plugin->m_folder + "/" + plugin->m_fileName);
    AddTemplate(t);
    UpdateTitle();
}
