#pragma once

// Files a user can name where the editor expects a template, bank or OS image: a FIFO, which
// blocks a plain open until a writer comes, and a sparse file far larger than anything the
// editor reads, which costs no disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <future>
#include <vector>

namespace odd_files {

// A FIFO at path, with nobody at its other end.
inline void MakeFifo(const wxString& path) {
    ASSERT_EQ(::mkfifo(path.fn_str(), 0600), 0) << "cannot make a FIFO";
}

// A file of size bytes that starts with head and holds no data after it (a hole).
inline void MakeSparseFile(const wxString& path, const std::vector<unsigned char>& head,
                           off_t size) {
    const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Runs read, which may open the FIFO at fifoPath, and fails the test when it has not returned
// within two seconds; it is then set free by opening and closing the FIFO's other end, so a
// fault cannot hang the test run. Returns what read returned.
inline bool ReturnsAtOnce(const wxString& fifoPath, const std::function<bool()>& read) {
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        ADD_FAILURE() << "the read waits for a writer at the other end of the FIFO";
        const int writer = ::open(fifoPath.fn_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return result.get();
}

}  // namespace odd_files
