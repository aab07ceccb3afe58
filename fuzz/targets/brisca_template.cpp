// CBriscaTemplate::ReadSysEx of a Brisca template image (2832 bytes), with the properties of
// TemplateChecks.h. The template that reads has first read its own image with a changed name. An
// image of the earlier layout (bit 0 of byte 126 clear) is written back upgraded, not as read.

#include "TemplateChecks.h"
#include "templates/products/brisca/BriscaTemplate.h"

namespace {

std::unique_ptr<CEditorTemplate> Make() { return std::make_unique<CBriscaTemplate>(); }

bool IsCurrentLayout(const std::vector<unsigned char>& image) { return image.at(126) & 0x01; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTemplateUnderTest product(Make, ChangedImage(Make, false, {{13, 'Q'}}), false,
                                      IsCurrentLayout);
    product.Check(data, size);
    return 0;
}
