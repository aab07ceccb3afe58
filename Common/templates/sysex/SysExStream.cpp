#include "templates/sysex/SysExStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

CSysExStream::CSysExStream(const unsigned char* bytes, size_t length) {
    for (size_t i = 0; bytes != nullptr && i < length && bytes[i] != 0xF7; ++i) AddByte(bytes[i]);
    push_back(0xF7);
}

size_t CSysExStream::Append(const CSysExStream& other) {
    reserve(size() + other.size());
    for (unsigned char byte : other) AddByte(byte);
    return other.size();
}

bool CSysExStream::IsValid() const {
    if (size() <= 4 || (front() & 0xF0) != 0xF0 || back() != 0xF7) return false;
    for (size_t i = 4; i + 1 < size(); ++i) {
        if ((*this)[i] & 0x80) return false;
    }
    return true;
}

bool CSysExStream::ReadFromBytes(const std::vector<unsigned char>& bytes, size_t& pos) {
    Clear();
    if (pos >= bytes.size()) return false;
    const auto start = std::find(bytes.begin() + pos, bytes.end(), 0xF0);
    auto stop = start == bytes.end() ? start : std::find(start, bytes.end(), 0xF7);
    if (stop != bytes.end()) ++stop;
    reserve(static_cast<size_t>(stop - start));
    for (auto byte = start; byte != stop; ++byte) AddByte(*byte);
    pos = static_cast<size_t>(stop - bytes.begin());
    return IsValid();
}

bool CSysExStream::ReadFromFile(const wxString& path, long offset, long* nextOffset) {
    std::vector<unsigned char> bytes;
    if (offset < 0 || !ReadFileBytes(path, bytes)) return false;
    size_t pos = static_cast<size_t>(offset);
    bool valid = ReadFromBytes(bytes, pos);
    if (nextOffset) *nextOffset = static_cast<long>(pos < bytes.size() ? pos : bytes.size());
    return valid;
}

namespace {

bool WriteAll(int fd, const unsigned char* data, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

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

bool WriteFileReplacing(const wxString& path, const std::vector<unsigned char>& bytes) {
    wxString target = path;
    struct stat linkInfo;
    if (::lstat(path.fn_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char* resolved = ::realpath(path.fn_str(), nullptr);
        if (!resolved) return false;
        target = wxString(resolved, *wxConvFileName);
        std::free(resolved);
    }
    struct stat targetInfo;
    const bool exists = ::stat(target.fn_str(), &targetInfo) == 0;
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

bool CSysExStream::WriteToFile(const wxString& path, bool append) const {
    const wxCharBuffer name = path.fn_str();
    // A file is replaced through a temporary, so a save that fails half-way (a full disk) leaves
    // the previous file whole. What is no regular file (a device) can only be written in place.
    struct stat info;
    if (!append && (::stat(name, &info) != 0 || S_ISREG(info.st_mode)))
        return WriteFileReplacing(path, *this);
    if (::access(name, F_OK) != 0) {
        int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) ::close(fd);
    }
    if (::access(name, W_OK) != 0) return false;
    int fd = ::open(name, O_WRONLY | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) return false;
    bool written = WriteAll(fd, data(), size());
    // Data that the system only reports lost at close (a full disk, a network folder) is a
    // failed save as well.
    bool closed = ::close(fd) == 0;
    return written && closed;
}

bool HasNonZeroByte(const std::vector<unsigned char>& bytes) {
    for (unsigned char byte : bytes) {
        if (byte != 0) return true;
    }
    return false;
}

bool ReadFileBytes(const wxString& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A regular file is read in one piece of its size; what is not (a pipe) or what grows
    // while it is read is read on in steps that double.
    struct stat info;
    size_t capacity = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
                          ? static_cast<size_t>(info.st_size) + 1
                          : 65536;
    size_t length = 0;
    bool ok = true;
    for (;;) {
        if (length == bytes.size()) bytes.resize(std::max(capacity, 2 * bytes.size()));
        const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        length += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(ok ? length : 0);
    return ok;
}
