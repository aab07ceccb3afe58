// CHarmakPatch::ReadSysEx of a 270-byte patch dump. Properties: a refused dump leaves the patch
// as it was; an accepted one is written back as read, byte 7 made 0 or 1 and nothing else
// changed, when what it read was a well-formed message; the written dump is always F0, data
// bytes, F7 once a well-formed dump was read, and reads back the same.

#include "FuzzSupport.h"
#include "TemplateChecks.h"
#include "templates/products/harmak/HarmakPatch.h"

namespace {

struct SPatchState {
    CSysExStream image;
    wxString name;
    wxString fileName;
    int location;
    bool useLocation;

    explicit SPatchState(CHarmakPatch& p)
        : image(p.WriteSysEx()),
          name(p.GetName()),
          fileName(p.GetDefaultFileName()),
          location(p.GetLocation()),
          useLocation(p.GetUseLocation()) {}
    bool operator==(const SPatchState& o) const {
        return image == o.image && name == o.name && fileName == o.fileName &&
               location == o.location && useLocation == o.useLocation;
    }
};

// A patch as a bank holds it: read from a dump, addressed to location 5.
CHarmakPatch& Prepared() {
    static CHarmakPatch patch;
    return patch;
}

std::vector<unsigned char> PreparedDump() {
    std::vector<unsigned char> dump(CHarmakPatch::kSize, 0x11);
    dump[0] = 0xF0;
    dump[1] = kManufacturerId1;
    dump[2] = kManufacturerId2;
    dump[3] = kManufacturerId3;
    dump[CHarmakPatch::kUseLocation] = 1;
    dump[CHarmakPatch::kLocation] = 5;
    const char name[] = "Prepared Patch  ";
    std::copy(name, name + CHarmakPatch::kNameLength, dump.begin() + CHarmakPatch::kName);
    dump.back() = 0xF7;
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<unsigned char> prepared = PreparedDump();
    CHarmakPatch& patch = Prepared();
    int pos = 0;
    FUZZ_CHECK(patch.ReadSysEx(prepared, pos), "the prepared dump was refused");
    const SPatchState before(patch);

    const std::vector<unsigned char> input(data, data + size);
    pos = 0;
    if (!patch.ReadSysEx(input, pos)) {
        FUZZ_CHECK(SPatchState(patch) == before, "a refused dump changed the patch");
        FUZZ_CHECK(pos == 0, "a refused dump moved pos");
        ExpectNoFuzzMessages("a refused patch");
        return 0;
    }
    FUZZ_CHECK(pos == CHarmakPatch::kSize, "an accepted dump did not move pos by its size");
    const CSysExStream out = patch.WriteSysEx();
    FUZZ_CHECK(out.size() == CHarmakPatch::kSize, "a patch wrote another size");
    if (IsWellFormedImage(input, true)) {
        std::vector<unsigned char> expected = input;
        expected[CHarmakPatch::kUseLocation] = input[CHarmakPatch::kUseLocation] == 1 ? 1 : 0;
        FUZZ_CHECK(static_cast<const std::vector<unsigned char>&>(out) == expected,
                   "a patch is not written back as read: " + DescribeDifference(expected, out));
        FUZZ_CHECK(IsWellFormedImage(out, true), "a patch is written back malformed");
    }
    CHarmakPatch again;
    int againPos = 0;
    FUZZ_CHECK(again.ReadSysEx(out, againPos), "the written dump is refused");
    FUZZ_CHECK(again.WriteSysEx() == out, "the written dump reads back otherwise");
    patch.GetDefaultFileName();
    ExpectNoFuzzMessages("an accepted patch");
    return 0;
}
