// CBriscaFennTemplate::ReadSysEx of a Brisca Fenn template in the single-stream form of a bulk dump
// (1298 bytes, no header, no F7), with the properties of TemplateChecks.h. The template that reads
// has first read its own image with a changed name.

#include "TemplateChecks.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"

namespace {

std::unique_ptr<CEditorTemplate> Make() { return std::make_unique<CBriscaFennTemplate>(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTemplateUnderTest product(Make, ChangedImage(Make, true, {{0, 'Q'}}), true);
    product.Check(data, size);
    return 0;
}
