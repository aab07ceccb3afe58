/*
 * Checks that CreateProductTemplate hands back, for each product in the case table, a template
 * that accepts the image written by that product's own template class. A case pairs a device type
 * with the expected image size and a default image; the loop makes the template, compares the
 * sizes and reads the image from position 0. Types without a product must give null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestApp.h"
#include "templates/products/ProductTemplates.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

namespace {

// Each product's template reads the image its unit sends; an unknown product has none.
TEST(ProductTemplates, EachProductMakesItsOwnTemplate) {
    struct Case {
        const char* name;
        eDeviceType type;
        int imageSize;
        CSysExStream image;
    };
    const Case kCases[] = {
        {"Brisca", eBrisca, 2832, CBriscaTemplate().WriteSysEx()},
        {"Brisca Fenn", eBriscaFenn, 1305, CBriscaFennTemplate().WriteSysEx()},
        {"Brisca Dune", eBriscaDune, 4112, CBriscaDuneTemplate().WriteSysEx()},
        {"Harmak", eHarmak, 8208, CHarmakTemplate().WriteSysEx()},
        {"Mordane", eMordane, 1808, CMordaneTemplate().WriteSysEx()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditorTemplate> made = CreateProductTemplate(c.type);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetSysExSize(), c.imageSize);
        int pos = 0;
        EXPECT_TRUE(made->ReadSysEx(c.image, pos));
        // The read has to end exactly behind the image, for example at 1305 for Brisca Fenn.
        EXPECT_EQ(pos, c.imageSize);
    }
    EXPECT_EQ(CreateProductTemplate(eUnknownDevice), nullptr);
    // Cast values reach the factory too, so it must answer null for numbers outside the table,
    // negative ones included.
    EXPECT_EQ(CreateProductTemplate(static_cast<eDeviceType>(9)), nullptr);
    EXPECT_EQ(CreateProductTemplate(static_cast<eDeviceType>(-1)), nullptr);
}

}  // namespace
