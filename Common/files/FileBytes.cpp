// Whole-file reads and the replacing writer: a save goes to a temporary file beside the target
// and is renamed over it only once it has reached the disk.

#include "files/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Creates a new file next to target with a name no other file has; -1 when none can be made.
int CreateTemporaryBeside(const wxString& target, wxString& temporary) {
    wxFileName name(target);
    const wxString stem = name.GetPathWithSep() + "." + name.GetFullName() + ".";
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + wxString::Format("%ld-%u.tmp", static_cast<long>(::getpid()), serial++);
        int fd = ::open(temporary.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteFileReplacing(const wxString& path, const std::vector<unsigned char>& bytes,
                        eLinkAtPath link) {
    wxString target = path;
    struct stat targetInfo;
    bool exists = ::lstat(path.fn_str(), &targetInfo) == 0;
    if (exists && S_ISLNK(targetInfo.st_mode)) {
        if (link == eLinkAtPath::kReplaceLink) {
            // The rename puts a new file in the link's place; nothing of the link's target is
            // looked at or kept.
            exists = false;
        } else {
            char* resolved = ::realpath(path.fn_str(), nullptr);
            if (!resolved) return false;
            target = wxString(resolved, *wxConvFileName);
            std::free(resolved);
            exists = ::stat(target.fn_str(), &targetInfo) == 0;
        }
    }
    // A read-only file stays what its owner made it.
    if (exists && (!S_ISREG(targetInfo.st_mode) || ::access(target.fn_str(), W_OK) != 0))
        return false;

    wxString temporary;
    int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return false;
    // Permission bits only: writing into a file clears its set-user-id and set-group-id bits,
    // and the file that replaces it must not carry them either.
    bool ok = !exists || ::fchmod(fd, targetInfo.st_mode & 0777) == 0;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ok = false;
    } else {
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // Only what has reached the disk may replace the previous file.
        ok = ok && std::fflush(file) == 0 && ::fsync(fd) == 0;
        ok = (std::fclose(file) == 0) && ok;
    }
    ok = ok && ::rename(temporary.fn_str(), target.fn_str()) == 0;
    if (!ok) ::unlink(temporary.fn_str());
    return ok;
}

bool ReadFileBytes(const wxString& path, std::vector<unsigned char>& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
    // file is judged by what was opened, not by a name that could change in between.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t length = 0;
        while (length < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ok = false;
            // A file that shrank since fstat holds what was read; one that grows is read only
            // up to the size it had, so the cap holds either way.
            if (got <= 0) break;
            length += static_cast<std::size_t>(got);
        }
        bytes.resize(ok ? length : 0);
    }
    ::close(fd);
    return ok;
}
