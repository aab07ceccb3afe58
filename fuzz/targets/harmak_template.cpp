// CHarmakTemplate::ReadSysEx of an 8208-byte Harmak template image, with the properties of
// TemplateChecks.h. The template that reads has first read an image whose opaque byte, zone
// flags, reserved area and trailing bytes hold values the model does not keep.

#include "TemplateChecks.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

std::unique_ptr<CEditorTemplate> MakeHarmak() { return std::make_unique<CHarmakTemplate>(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTemplateUnderTest harmak(MakeHarmak,
                                     ChangedImage(MakeHarmak, false,
                                                  {{13, 'Q'},
                                                   {197, 0x55},
                                                   {198, 0x03},
                                                   {205, 0x11},
                                                   {300, 0x22},
                                                   {8205, 0x01},
                                                   {8206, 0x02}}),
                                     false);
    harmak.Check(data, size);
    return 0;
}
