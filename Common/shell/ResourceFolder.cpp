// The application bundle's resources: a plain folder searched with the bundle's three spellings.

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>

#include "shell/Resources.h"

wxString GetResourceFolder() {
    wxString candidates[3];
    if (const char* named = std::getenv(kResourceFolderVariable))
        candidates[0] = wxString::FromUTF8(named);
    candidates[1] = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/resources";
    candidates[2] = HARMAK_DATA_DIR;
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
