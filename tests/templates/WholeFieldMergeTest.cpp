#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProductImageHelpers.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

using namespace product_images;

// A name field that the unit ended with a NUL and filled with other bytes after it reads as the
// part before the NUL. Renamed to a longer name, the whole field is written as the new name: the
// bytes after the old NUL must not become part of it.
TEST(WholeFieldMerge, RenamedFieldsAreWrittenWhole) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CEditorTemplate>()> make;
        int controlId;      // the control of the first record
        size_t recordName;  // its name field
        size_t width;
        size_t localsName;  // the template name field
        size_t localsWidth;
    };
    const Case cases[] = {
        {"Harmak", [] { return std::make_unique<CHarmakTemplate>(); }, 0, 405, 16, 13, 16},
        {"Brisca", [] { return std::make_unique<CBriscaTemplate>(); }, 0, 145, 16, 13, 16},
        {"Brisca Fenn", [] { return std::make_unique<CBriscaFennTemplate>(); }, 0, 40, 16, 6, 16},
        {"Mordane", [] { return std::make_unique<CMordaneTemplate>(); }, 0, 185, 16, 13, 16},
        {"Brisca Dune", [] { return std::make_unique<CBriscaDuneTemplate>(); }, 24, 419, 8, 13, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditorTemplate> tpl = c.make();
        Bytes image = Of(tpl->BuildImage());
        const std::string junk = "A" + std::string(1, '\0') + std::string(c.width - 2, 'Z');
        std::copy(junk.begin(), junk.end(), image.begin() + c.recordName);
        const std::string localsJunk =
            "B" + std::string(1, '\0') + std::string(c.localsWidth - 2, 'Q');
        std::copy(localsJunk.begin(), localsJunk.end(), image.begin() + c.localsName);
        ASSERT_TRUE(Read(*tpl, image));
        ASSERT_EQ(tpl->GetControlState(c.controlId)->GetName(), "A");
        // Unchanged, the fields come back as the unit wrote them.
        EXPECT_EQ(Of(tpl->WriteSysEx()), image);

        tpl->GetControlState(c.controlId)->SetName("Longer");
        tpl->GetLocalData()->SetName("Renamed");
        const Bytes written = Of(tpl->WriteSysEx());
        EXPECT_EQ(Field(written, c.recordName, c.width),
                  std::string("Longer").substr(0, c.width) + std::string(c.width - 6, ' '));
        EXPECT_EQ(Field(written, c.localsName, c.localsWidth),
                  "Renamed" + std::string(c.localsWidth - 7, ' '));
    }
}
