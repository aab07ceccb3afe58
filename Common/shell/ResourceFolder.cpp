// The application bundle's resources: a plain folder searched with the bundle's three spellings.

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>

#include "shell/Resources.h"

wxString GetResourceFolder() {
    wxString candidates[4];
    if (const char* named = std::getenv(kResourceFolderVariable))
        candidates[0] = wxString::FromUTF8(named);
    const wxString executableFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    candidates[1] = executableFolder + "/resources";
    // An install moved, or made with cmake --install --prefix, lies away from the configured
    // prefix: its data folder sits beside its bin folder.
    wxFileName installed = wxFileName::DirName(executableFolder + "/" + HARMAK_BIN_TO_DATA_DIR);
    installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    candidates[2] = installed.GetPath();
    candidates[3] = HARMAK_DATA_DIR;
    for (const auto& folder : candidates) {
        if (!folder.empty() && wxFileName::DirExists(folder)) return folder;
    }
    return wxString();
}

wxString GetResourcePath(const wxString& name, const wxString& type) {
    const wxString folder = GetResourceFolder();
    if (folder.empty()) return wxString();
    const wxString spellings[] = {
        name + "." + type.Lower(),
        name + "." + type.Upper(),
        name.Lower() + "." + type.Upper(),
    };
    for (const auto& fileName : spellings) {
        const wxString path = folder + "/" + fileName;
        if (wxFileName::FileExists(path)) return path;
    }
    return wxString();
}

wxString GetResourceFile(const wxString& name, const wxString& type) {
    return GetResourcePath(name, type);
}
