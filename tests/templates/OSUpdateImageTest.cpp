#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shell/EditorApp.h"
#include "templates/model/OSUpdateImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One OS message: F0, id, then byte 7 = role, bytes 9-10 = version, some data, F7.
Bytes Message(unsigned char role, size_t dataBytes = 4) {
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

std::string WriteFile(const std::string& name, const std::vector<Bytes>& messages) {
    std::string path = std::string("/tmp/") + name + "-" + std::to_string(getpid()) + ".syx";
    std::ofstream out(path, std::ios::binary);
    for (const Bytes& m : messages)
        out.write(reinterpret_cast<const char*>(m.data()), static_cast<long>(m.size()));
    return path;
}

}  // namespace

TEST(OSUpdateImage, MessageRolesInOrder) {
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

    EXPECT_EQ(COSUpdateImage().GetVersion().ToString(), "0.0.00");
    // Bytes 9 and 10 must both be there.
    for (size_t length : {11u, 10u}) {
        SCOPED_TRACE(length);
        Bytes first = Message(0x7F);
        CSysExStream cut;
        cut.assign(first.begin(), first.begin() + static_cast<long>(length));
        COSUpdateImage image;
        image.push_back(cut);
        EXPECT_EQ(image.GetVersion().ToString(), length == 11 ? "2.2.05" : "0.0.00");
    }
}
