// File-name rules, the modal file dialogs and URL launching.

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

URLHook& URLHookSlot() {
    static URLHook hook;
    return hook;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { FileDialogHookSlot() = std::move(hook); }
void SetURLHook(URLHook hook) { URLHookSlot() = std::move(hook); }

bool ShowFileDialog(wxString& path, bool save, const wxString& wildcard) {
    const int slash = path.Find('/', true);
    const wxString folder = slash == wxNOT_FOUND ? wxString() : path.Left(slash);
    const wxString fileName = slash == wxNOT_FOUND ? path : path.Mid(slash + 1);
    // wxWidgets 3 has no style that hides read-only files; the open dialog shows them.
    const long style = save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : wxFD_OPEN;

    wxString chosen;
    int result;
    if (FileDialogHookSlot()) {
        result = FileDialogHookSlot()(folder, fileName, wildcard, style, chosen);
    } else {
        wxFileDialog dialog(wxGetApp().MainFrameLink().Window(), wxEmptyString, folder, fileName,
                            wildcard, style, wxDefaultPosition);
        result = dialog.ShowModal();
        chosen = dialog.GetPath();
    }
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

void OpenURL(const wxString& url) {
    if (url.empty()) return;
    if (URLHookSlot()) {
        URLHookSlot()(url);
        return;
    }
    wxLaunchDefaultBrowser(url);
}

void OpenLocalFile(const wxString& path) {
    if (path.empty()) return;
    // wx makes the path absolute (with "~" and dots resolved) and percent-encodes it, so a
    // space, '#', '%' or '\' in a file name reaches the browser as part of the name.
    OpenURL(wxFileName::FileNameToURL(wxFileName(path)));
}
