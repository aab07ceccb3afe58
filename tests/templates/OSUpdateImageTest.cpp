/*
 * Builds small OS update files from made-up SysEx messages and checks how an image is loaded,
 * judged valid, asked for its version and tested for the maker's id. Validity rests on the role
 * byte of each message: 7F opens the image, 7E continues it and 7D closes it. The maker's id is a
 * separate question, answered by CarriesMakerId, and an image can pass one check and fail the
 * other. Files go to /tmp under names that contain the process id, and the tests delete them after
 * use.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OddFiles.h"
#include "shell/EditorApp.h"
#include "templates/model/OSUpdateImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One OS message: F0, id, then byte 7 = role, bytes 9-10 = version, some data, F7.
Bytes Message(unsigned char role, size_t dataBytes = 4) {
    // The role lands at index 7 and the version at indices 9 and 10. With the default four data
    // bytes a message is 11 + 4 + 1 = 16 bytes long.
    Bytes m = {0xF0,
               kManufacturerId1,
               kManufacturerId2,
               kManufacturerId3,
               0x02,
               0x00,
               0x00,
               role,
               0x00,
               0x12,
               0x05};
    m.insert(m.end(), dataBytes, 0x33);
    m.push_back(0xF7);
    return m;
}

// The messages are written back to back with no separator, so the loader has to find their
// boundaries itself. An empty list gives a file of zero length. The caller removes the file.
std::string WriteFile(const std::string& name, const std::vector<Bytes>& messages) {
    std::string path = std::string("/tmp/") + name + "-" + std::to_string(getpid()) + ".syx";
    std::ofstream out(path, std::ios::binary);
    for (const Bytes& m : messages)
        out.write(reinterpret_cast<const char*>(m.data()), static_cast<long>(m.size()));
    return path;
}

}  // namespace

TEST(OSUpdateImage, MessageRolesInOrder) {
    // Seven bytes end at index 6, so there is no role byte to read. The 7F at index 5 must not be
    // mistaken for one.
    const Bytes shortFirst = {0xF0, 0x00, 0x01, 0x02, 0x03, 0x7F, 0xF7};
    struct Case {
        const char* name;
        std::vector<Bytes> messages;
        bool valid;
        size_t count;
    };
    const Case kCases[] = {
        {"first, two middle, last",
         {Message(0x7F), Message(0x7E), Message(0x7E), Message(0x7D)},
         true,
         4},
        {"first and last", {Message(0x7F), Message(0x7D)}, true, 2},
        {"last in the middle",
         {Message(0x7F), Message(0x7D), Message(0x7E), Message(0x7D)},
         false,
         4},
        {"first alone", {Message(0x7F)}, false, 1},
        {"no first", {Message(0x7E), Message(0x7D)}, false, 2},
        {"no last", {Message(0x7F), Message(0x7E)}, false, 2},
        {"first message shorter than 8 bytes", {shortFirst, Message(0x7D)}, false, 2},
        {"empty file", {}, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteFile("os", c.messages);
        std::unique_ptr<COSUpdateImage> image(wxGetApp().CreateOSUpdateImage());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->LoadFromFile(path), c.valid);
        // A refused image still keeps the messages that were read, for example 4 when a closing
        // message stands in the middle. A caller must go by the result or IsValid, not by whether
        // the image is empty.
        EXPECT_EQ(image->size(), c.count);
        EXPECT_EQ(image->IsValid(), c.valid);
        std::remove(path.c_str());
    }

    COSUpdateImage missing;
    EXPECT_FALSE(missing.LoadFromFile("/tmp/no-such-os-image.syx"));
}

TEST(OSUpdateImage, VersionOfTheFirstMessage) {
    std::string path = WriteFile("osversion", {Message(0x7F), Message(0x7D)});
    COSUpdateImage image;
    ASSERT_TRUE(image.LoadFromFile(path));
    EXPECT_EQ(image.GetVersion().ToString(), "2.2.05");
    std::remove(path.c_str());

    // An image without messages reports version zero instead of reading a first message that does
    // not exist.
    EXPECT_EQ(COSUpdateImage().GetVersion().ToString(), "0.0.00");
    // Bytes 9 and 10 must both be there.
    for (size_t length : {11u, 10u}) {
        SCOPED_TRACE(length);
        Bytes first = Message(0x7F);
        CSysExStream cut;
        // Eleven bytes reach index 10 and give the version, while ten stop at index 9 and give
        // zero. The cut message has no F7 and stands alone, so the version does not depend on the
        // image being valid.
        cut.assign(first.begin(), first.begin() + static_cast<long>(length));
        COSUpdateImage image;
        image.push_back(cut);
        EXPECT_EQ(image.GetVersion().ToString(), length == 11 ? "2.2.05" : "0.0.00");
    }
}

namespace {

// A valid image's messages with bytes 1-3 replaced in message `at`.
std::vector<Bytes> WithIdAt(size_t at, std::initializer_list<unsigned char> id) {
    std::vector<Bytes> messages = {Message(0x7F), Message(0x7E), Message(0x7E), Message(0x7D)};
    std::copy(id.begin(), id.end(), messages[at].begin() + 1);
    return messages;
}

}  // namespace

// The roles say nothing of whose messages these are; every message must carry the maker's id.
TEST(OSUpdateImage, EveryMessageCarriesTheMakersId) {
    const unsigned char m1 = kManufacturerId1, m2 = kManufacturerId2, m3 = kManufacturerId3;
    // Flipping the lowest bit gives an id that differs as little as possible from the maker's.
    const unsigned char other = static_cast<unsigned char>(m3 ^ 0x01);
    struct Case {
        const char* name;
        std::vector<Bytes> messages;
        // LoadFromFile is expected to succeed in all five cases, even with a foreign id, so code
        // that cares whose image it is must call CarriesMakerId as well.
        bool valid;
        bool carries;
    };
    const Case kCases[] = {
        {"the maker's id everywhere", WithIdAt(0, {m1, m2, m3}), true, true},
        {"another maker's id in the first message", WithIdAt(0, {m1, m2, other}), true, false},
        {"another maker's id in a middle message", WithIdAt(2, {m1, other, m3}), true, false},
        {"a one-byte id in the last message", WithIdAt(3, {0x43, 0x10, m3}), true, false},
        {"a first byte of 7F", WithIdAt(1, {0x7F, m2, m3}), true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string path = WriteFile("osmaker", c.messages);
        COSUpdateImage image;
        EXPECT_EQ(image.LoadFromFile(path), c.valid);
        EXPECT_EQ(image.size(), c.messages.size());
        EXPECT_EQ(image.CarriesMakerId(), c.carries);
        std::remove(path.c_str());
    }
    // A message just long enough to hold the id, then one too short to hold it.
    COSUpdateImage cut;
    cut.push_back(CSysExStream(Bytes{0xF0, m1, m2, m3}.data(), 4));
    EXPECT_TRUE(cut.CarriesMakerId());
    // The four-byte message stays in the image, so one message that is too short is enough to turn
    // the answer to false.
    cut.push_back(CSysExStream(Bytes{0xF0, m1}.data(), 2));
    EXPECT_FALSE(cut.CarriesMakerId());
}

// An OS image is a regular file of at most 16 MiB: a valid image followed by a hole beyond the
// cap is not read at all, and a FIFO given as the image returns at once.
TEST(OSUpdateImage, OnlyARegularFileUpToTheCapIsRead) {
    using namespace odd_files;
    // The two messages take 32 bytes, and MakeSparseFile brings the file to the size under test.
    // At the cap the filler after them must not count as messages, so the count stays 2. One byte
    // more and even the good messages at the front are not loaded.
    Bytes image = Message(0x7F);
    const Bytes last = Message(0x7D);
    image.insert(image.end(), last.begin(), last.end());
    const std::string folder = "/tmp/os-cap-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    struct Case {
        const char* name;
        off_t size;
        bool valid;
        size_t count;
    };
    const Case kCases[] = {
        {"at the cap", static_cast<off_t>(kMaxBankFileSize), true, 2},
        {"one byte over the cap", static_cast<off_t>(kMaxBankFileSize) + 1, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/os.syx";
        MakeSparseFile(path, image, c.size);
        COSUpdateImage os;
        EXPECT_EQ(os.LoadFromFile(path), c.valid);
        EXPECT_EQ(os.size(), c.count);
        std::remove(path.c_str());
    }
    const std::string fifo = folder + "/x.syx";
    MakeFifo(fifo);
    COSUpdateImage os;
    // An ordinary blocking open of a FIFO for reading waits until something opens it for writing,
    // so a load that opened the path that way could hang.
    EXPECT_FALSE(ReturnsAtOnce(fifo, [&] { return os.LoadFromFile(fifo); }));
    EXPECT_TRUE(os.empty());
    std::remove(fifo.c_str());
    // rmdir removes only an empty directory, so the files inside have to be deleted first.
    rmdir(folder.c_str());
}
