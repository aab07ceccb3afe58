// LoadBankFile of a Harmak template bank file (40 template images of 8208 bytes), with the
// properties of BankChecks.h.

#include "BankChecks.h"
#include "templates/products/harmak/HarmakBanks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CBankUnderTest<CHarmakTemplateBank, CHarmakTemplate> bank;
    bank.Check(data, size);
    return 0;
}
