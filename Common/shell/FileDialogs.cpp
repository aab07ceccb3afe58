// File-name rules, the modal file and folder dialogs and URL launching.

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "shell/EditorApp.h"
#include "shell/Resources.h"

namespace {

FileDialogHook& FileDialogHookSlot() {
    static FileDialogHook hook;
    return hook;
}

DirDialogHook& DirDialogHookSlot() {
    static DirDialogHook hook;
    return hook;
}

URLHook& URLHookSlot() {
    static URLHook hook;
    return hook;
}

// Every chooser's modal loop runs through here, a test's hook as much as the real window, with
// the application's modal depth raised, so that idle passes inside it know a modal window is open.
int RunChooser(const std::function<int()>& show) {
    IEditorApp::CModalScope modal(wxGetApp());
    return show();
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { FileDialogHookSlot() = std::move(hook); }
void SetDirDialogHook(DirDialogHook hook) { DirDialogHookSlot() = std::move(hook); }
void SetURLHook(URLHook hook) { URLHookSlot() = std::move(hook); }

bool ShowFileDialog(wxString& path, bool save, const wxString& wildcard) {
    const int slash = path.Find('/', true);
    const wxString folder = slash == wxNOT_FOUND ? wxString() : path.Left(slash);
    const wxString fileName = slash == wxNOT_FOUND ? path : path.Mid(slash + 1);
    // wxWidgets 3 has no style that hides read-only files; the open dialog shows them.
    const long style = save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : wxFD_OPEN;

    wxString chosen;
    const int result = RunChooser([&] {
        if (FileDialogHookSlot())
            return FileDialogHookSlot()(folder, fileName, wildcard, style, chosen);
        wxFileDialog dialog(wxGetApp().MainFrameLink().Window(), wxEmptyString, folder, fileName,
                            wildcard, style, wxDefaultPosition);
        const int pressed = dialog.ShowModal();
        chosen = dialog.GetPath();
        return pressed;
    });
    if (result != wxID_OK) return false;
    path = chosen;
    if (save && wxGetApp().MainFrameLink().IsFileNameInUse(path)) {
        wxGetApp().ShowMessage(
            "A template with the same filename is already loaded.\nPlease choose a different "
            "filename.",
            wxOK);
        return false;
    }
    return true;
}

bool ShowSaveFileDialog(wxString& path, const wxString& wildcard) {
    return ShowFileDialog(path, true, wildcard);
}

bool ShowOpenFileDialog(wxString& path, const wxString& wildcard) {
    return ShowFileDialog(path, false, wildcard);
}

bool ShowDirDialog(wxString& path, const wxString& message, wxWindow* parent) {
    if (!parent) parent = wxGetApp().MainFrameLink().Window();
    // Without wxDD_DIR_MUST_EXIST the dialog lets the user make a new folder: a place to save
    // into is often a folder that does not exist yet.
    const long style = wxDD_DEFAULT_STYLE;
    wxString chosen;
    const int result = RunChooser([&] {
        if (DirDialogHookSlot()) return DirDialogHookSlot()(path, message, style, parent, chosen);
        wxDirDialog dialog(parent, message, path, style);
        const int pressed = dialog.ShowModal();
        chosen = dialog.GetPath();
        return pressed;
    });
    if (result != wxID_OK) return false;
    path = chosen;
    return true;
}

bool OpenURL(const wxString& url) {
    if (url.empty()) return false;
    if (URLHookSlot()) return URLHookSlot()(url);
    return wxLaunchDefaultBrowser(url);
}

bool OpenLocalFile(const wxString& path) {
    if (path.empty()) return false;
    // wx makes the path absolute (with "~" and dots resolved) and percent-encodes it, so a
    // space, '#', '%' or '\' in a file name reaches the browser as part of the name.
    return OpenURL(wxFileName::FileNameToURL(wxFileName(path)));
}
