#include "shell/frame/SyxFileDropTarget.h"

#include <sys/stat.h>
#include <wx/filename.h>

#include "shell/EditorApp.h"
#include "shell/frame/MainFrame.h"

namespace {

bool IsRegularFile(const wxString& path) {
    struct stat info {};
    return ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool CSyxFileDropTarget::AcceptsFiles(const wxArrayString& files) const {
    if (files.empty()) return false;
    for (const wxString& path : files) {
        if (!IsRegularFile(path)) return false;
        const wxString extension = wxFileName(path).GetExt();
        if (extension == "syx") continue;
        // The first file that is not a ".syx" decides for the whole list.
        return wxGetApp().SupportsPluginMaps() && extension == "vstxml";
    }
    return true;
}

bool CSyxFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (!m_frame || !AcceptsFiles(files)) return false;
    CMainFrame* frame = m_frame;
    // A copy: the toolkit's list does not outlive the callback. A frame destroyed meanwhile
    // takes the queued call with it.
    const wxArrayString paths = files;
    frame->CallAfter([frame, paths] {
        for (const wxString& path : paths) {
            if (frame->IsClosing()) return;
            frame->OpenTemplateFile(path, true);
        }
    });
    return true;
}
