// LoadBankFile of a Harmak patch bank file (100 patch dumps of 270 bytes), with the properties of
// BankChecks.h.

#include "BankChecks.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/products/harmak/HarmakBanks.h"

namespace {

// A patch dump addressed to its bank location, named after it.
std::vector<unsigned char> PatchDump(int index) {
    std::vector<unsigned char> dump(CHarmakPatch::kSize, 0x11);
    dump[0] = 0xF0;
    dump[1] = kManufacturerId1;
    dump[2] = kManufacturerId2;
    dump[3] = kManufacturerId3;
    dump[CHarmakPatch::kUseLocation] = 1;
    dump[CHarmakPatch::kLocation] = static_cast<unsigned char>(index);
    const std::string name = "Patch " + std::to_string(index) + std::string(16, ' ');
    std::copy(name.begin(), name.begin() + CHarmakPatch::kNameLength,
              dump.begin() + CHarmakPatch::kName);
    dump.back() = 0xF7;
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CBankUnderTest<CHarmakPatchBank, CHarmakPatch> bank(PatchDump);
    bank.Check(data, size);
    return 0;
}
