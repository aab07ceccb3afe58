#include "files/StateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// mkdir -p with mode 0700 for every folder it makes, silently (wx's own would log a failure).
void MakeFolders(const std::string& path) {
    for (std::string::size_type slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

}  // namespace

wxString GetUserStateFolder(const wxString& appTitle) {
    wxString base;
    if (const char* named = std::getenv("XDG_STATE_HOME")) base = wxString::FromUTF8(named);
    // The XDG base directory rules ignore a relative value.
    if (!base.StartsWith("/")) base = wxGetHomeDir() + "/.local/state";
    const wxString folder = base + "/" + appTitle;
    const std::string name(folder.fn_str());
    MakeFolders(name);

    // Judged by what was opened: a link to a private folder of the user's is that folder.
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return wxString();
    struct stat info;
    const bool usable = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
                        info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    ::close(fd);
    return usable ? folder : wxString();
}
