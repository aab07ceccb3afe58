// A file of SysEx messages: CSysExMessageList::LoadFromFile, the operating-system image's
// checks, CSysExStream::ReadFromFile at an offset, the stream's constructor from raw bytes, and a
// header read anywhere in the input. Properties: the list equals a plain reading of the bytes (skip
// to F0, mask, end at F7, stop at the first invalid message); every stream built from outside bytes
// holds no status byte other than F0 and F7 and ends with F7; an OS image is valid exactly when its
// roles are 7F, 7E..., 7D in messages of 8 bytes or more; a header reads only its wire size.

#include "FuzzSupport.h"
#include "templates/model/OSUpdateImage.h"
#include "templates/sysex/ProductSysExHeaders.h"
#include "templates/sysex/SysExHeader.h"
#include "templates/sysex/SysExMessageList.h"

namespace {

class CFuzzMessageList : public CSysExMessageList {};

// The messages of the file as the format describes them, for comparison.
std::vector<std::vector<unsigned char>> PlainMessages(const uint8_t* data, size_t size) {
    std::vector<std::vector<unsigned char>> messages;
    size_t pos = 0;
    for (;;) {
        while (pos < size && data[pos] != 0xF0) ++pos;
        std::vector<unsigned char> message;
        while (pos < size) {
            const unsigned char byte = data[pos++];
            message.push_back(MaskSysExByte(byte));
            if (byte == 0xF7) break;
        }
        bool valid =
            message.size() > 4 && (message.front() & 0xF0) == 0xF0 && message.back() == 0xF7;
        for (size_t i = 4; valid && i + 1 < message.size(); ++i) valid = message[i] < 0x80;
        if (!valid) return messages;
        messages.push_back(message);
    }
}

void CheckMasked(const CSysExStream& stream, const char* what) {
    for (unsigned char byte : stream)
        FUZZ_CHECK(byte < 0x80 || byte == 0xF0 || byte == 0xF7,
                   std::string(what) + " holds a status byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);

    CFuzzMessageList list;
    list.push_back(CSysExStream());  // stale contents must go
    const bool loaded = list.LoadFromFile(path);
    FUZZ_CHECK(loaded == list.IsValid(), "LoadFromFile disagrees with IsValid");
    const auto expected = PlainMessages(data, size);
    FUZZ_CHECK(list.size() == expected.size(), "wrong number of messages");
    for (size_t i = 0; i < list.size(); ++i) {
        FUZZ_CHECK(list[i] == expected[i], "message " + std::to_string(i) + " differs: " +
                                               DescribeDifference(expected[i], list[i]));
        CheckMasked(list[i], "a listed message");
    }

    COSUpdateImage image;
    const bool imageValid = image.LoadFromFile(path);
    FUZZ_CHECK(static_cast<const std::vector<CSysExStream>&>(image) ==
                   static_cast<const std::vector<CSysExStream>&>(list),
               "the OS image holds other messages than the list");
    bool rolesValid = image.size() >= 2;
    for (size_t i = 0; rolesValid && i < image.size(); ++i) {
        const unsigned char role = i == 0                  ? COSUpdateImage::kFirstRole
                                   : i + 1 == image.size() ? COSUpdateImage::kLastRole
                                                           : COSUpdateImage::kMiddleRole;
        rolesValid = image[i].size() >= 8 && image[i][COSUpdateImage::kRoleByte] == role;
    }
    FUZZ_CHECK(imageValid == rolesValid && image.IsValid() == rolesValid,
               "the OS image's validity is not its roles'");
    const CVersion version = image.GetVersion();
    const CVersion expectedVersion =
        !image.empty() && image[0].size() >= 11 ? CVersion(image[0][9], image[0][10]) : CVersion();
    FUZZ_CHECK(version == expectedVersion, "the OS image's version is not its first message's");
    version.ToString();

    // One message from an offset taken from the input, and the offset after it.
    const long offset = size > 0 ? static_cast<long>(data[0] % (size + 1)) : 0;
    CSysExStream one;
    long next = -1;
    const bool valid = one.ReadFromFile(path, offset, &next);
    FUZZ_CHECK(valid == one.IsValid(), "ReadFromFile disagrees with IsValid");
    FUZZ_CHECK(next >= offset && next <= static_cast<long>(size), "offset after the read is out");
    CheckMasked(one, "a read message");

    // The constructor from raw bytes stops at the first F7 and never reads past the length.
    std::vector<unsigned char> copy(data, data + size);  // exact size, so ASan sees overreads
    const CSysExStream built(copy.data(), copy.size());
    FUZZ_CHECK(!built.empty() && built.back() == 0xF7, "a built stream does not end with F7");
    CheckMasked(built, "a built stream");

    // A header anywhere in the bytes takes exactly its wire size of them or none.
    CSysExHeader plain;
    CBriscaDuneSysExHeader dune;
    CBriscaFennSysExHeader fenn;
    CMordaneSysExHeader mordane;
    const struct {
        CSysExHeader* header;
        int wireSize;
    } kHeaders[] = {{&plain, CSysExHeader::kSize},
                    {&dune, CSysExHeader::kSize},
                    {&fenn, CBriscaFennSysExHeader::kWireSize},
                    {&mordane, CSysExHeader::kSize}};
    for (const auto& h : kHeaders) {
        for (int start : {0, 1, static_cast<int>(size) - h.wireSize, static_cast<int>(size) + 1}) {
            int pos = start;
            const bool ok = h.header->ReadSysEx(copy, pos);
            FUZZ_CHECK(pos == start || pos == start + h.wireSize, "header moved pos wrongly");
            FUZZ_CHECK(!ok || pos == start + h.wireSize, "a valid header did not advance");
            FUZZ_CHECK(!ok || h.header->IsValid(), "an accepted header is not valid");
            h.header->GetDeviceType();
            h.header->GetVersion().ToString();
            const CSysExStream written = h.header->WriteSysEx();
            FUZZ_CHECK(written.size() == static_cast<size_t>(h.wireSize),
                       "a header wrote other than its wire size");
            CheckMasked(written, "a written header");
        }
    }
    ExpectNoFuzzMessages("message list");
    return 0;
}
