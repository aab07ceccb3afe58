#include "templates/sysex/SysExStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

bool CSysExStream::ReadFromFile(const wxString& path, long offset, long* nextOffset,
                                size_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (offset < 0 || !ReadFileBytes(path, bytes, maxBytes)) return false;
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

}  // namespace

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
    // Opened without waiting, so a FIFO that nobody reads is refused at once rather than
    // blocking the editor until a reader comes; the writes then wait as usual.
    int fd = ::open(name, O_WRONLY | O_NONBLOCK | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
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
