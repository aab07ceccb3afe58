// The Help menu's commands, About and Preferences. The help page and the maker's pages open in
// the user's browser; when nothing could be opened the user is told, never left waiting.

#include <wx/filename.h>

#include "shell/EditorApp.h"
#include "shell/Resources.h"
#include "shell/frame/AboutDialog.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PreferencesDialog.h"

namespace {

void OpenMakersPage(const wxString& url) {
    if (!OpenURL(url)) wxGetApp().ShowMessage("Unable to open " + url, wxOK);
}

}  // namespace

void CMainFrame::OnHelp(wxCommandEvent&) {
    wxString path = GetResourceFile("help", "html");
    if (!path.empty() && OpenLocalFile(path)) return;
    // Without the page, name where it was looked for.
    if (path.empty()) {
        const wxString folder = GetResourceFolder();
        path = folder.empty() ? wxString("help.html") : folder + "/help.html";
    }
    wxGetApp().ShowMessage("Unable to open the help file: " + path, wxOK);
}

void CMainFrame::OnWebsite(wxCommandEvent&) { OpenMakersPage(HARMAK_WEBSITE_URL); }

void CMainFrame::OnOnlineSupport(wxCommandEvent&) { OpenMakersPage(HARMAK_SUPPORT_URL); }

void CMainFrame::OnAbout(wxCommandEvent&) {
    HideSettingsPanel();
    CAboutDialog dialog(this);
    RunModal(dialog);
}

void CMainFrame::OnPreferences(wxCommandEvent&) {
    HideSettingsPanel();
    {
        CPreferencesDialog dialog(this, kPreferencesDialogId);
        RunModal(dialog);
    }
    // A changed buffer size reopens a stream under a listen.
    SyncListenWithLayer();
    RequestRefresh();
}
