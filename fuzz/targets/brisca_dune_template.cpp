// CBriscaDuneTemplate::ReadSysEx of a Brisca Dune template image (4112 bytes), with the properties
// of TemplateChecks.h. The template that reads has first read its own image with a changed name.

#include "TemplateChecks.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"

namespace {

std::unique_ptr<CEditorTemplate> Make() { return std::make_unique<CBriscaDuneTemplate>(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTemplateUnderTest product(Make, ChangedImage(Make, false, {{13, 'Q'}}), false);
    product.Check(data, size);
    return 0;
}
