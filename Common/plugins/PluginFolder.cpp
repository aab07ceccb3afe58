#include "plugins/PluginFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <wx/strconv.h>

#include <algorithm>
#include <string>

namespace {

bool HasPluginSuffix(const std::string& name) {
    static const std::string kSuffix = ".so";
    return name.size() > kSuffix.size() &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

void Walk(const std::string& folder, std::vector<std::string>& found) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    const std::string prefix = folder == "/" ? folder : folder + "/";
    std::vector<std::string> files;
    for (const auto& name : names) {
        const std::string path = prefix + name;
        struct stat info;
        // The entry itself: a link to a folder is no folder here.
        if (lstat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            Walk(path, found);
            continue;
        }
        if (!HasPluginSuffix(name)) continue;
        // What a link leads to; stat opens nothing, so a FIFO is never read.
        if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode)) files.push_back(path);
    }
    found.insert(found.end(), files.begin(), files.end());
}

}  // namespace

std::vector<wxString> FindPluginFiles(const wxString& folder) {
    const wxCharBuffer bytes = folder.fn_str();
    std::string root = bytes.data() ? bytes.data() : "";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::vector<std::string> found;
    if (!root.empty()) Walk(root, found);
    std::vector<wxString> paths;
    for (const auto& path : found) {
        wxString converted(path.c_str(), *wxConvFileName);
        // A name the file-name encoding cannot show could not be stored or passed on either.
        if (!converted.empty()) paths.push_back(converted);
    }
    return paths;
}
