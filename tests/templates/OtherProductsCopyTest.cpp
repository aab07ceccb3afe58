/*
 * Checks that copying a template of four products loses nothing. Each case reads a pseudo-random
 * image into a template, copies the template through its own copy constructor and compares the
 * bytes the copy writes with the image that went in. The file state is checked too, since a copy
 * starts as modified and without a file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProductImageHelpers.h"
#include "shell/EditorApp.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

using namespace product_images;

// A copy goes through the image: it writes the same bytes as the original, bits the model does
// not keep included, and counts as a modified template without a file.
TEST(OtherProductsCopy, CopiesWriteTheSameImage) {
    struct Case {
        const char* name;
        Bytes image;
        std::function<std::unique_ptr<CEditorTemplate>()> make;
        // The cast to the concrete type is sound only because each row passes copy an object that
        // came from the same row's make.
        std::function<std::unique_ptr<CEditorTemplate>(const CEditorTemplate&)> copy;
    };
    Bytes brisca = VariedImage(2832, 0x00, 41);
    // The plain header rules want 7F at index 6, so the random byte there is replaced for Brisca
    // and Brisca Dune. Mordane ignores that byte, and the Brisca Fenn header ends before it.
    brisca[6] = 0x7F;
    brisca[126] |= 0x01;
    Bytes dune = VariedImage(4112, 0x03, 42);
    dune[6] = 0x7F;
    const Case cases[] = {
        {"Brisca", brisca, [] { return std::make_unique<CBriscaTemplate>(); },
         [](const CEditorTemplate& t) {
             return std::make_unique<CBriscaTemplate>(static_cast<const CBriscaTemplate&>(t));
         }},
        {"Brisca Fenn", VariedImage(1305, 0x04, 43),
         [] { return std::make_unique<CBriscaFennTemplate>(); },
         [](const CEditorTemplate& t) {
             return std::make_unique<CBriscaFennTemplate>(
                 static_cast<const CBriscaFennTemplate&>(t));
         }},
        {"Mordane", VariedImage(1808, 0x05, 44),
         [] { return std::make_unique<CMordaneTemplate>(); },
         [](const CEditorTemplate& t) {
             return std::make_unique<CMordaneTemplate>(static_cast<const CMordaneTemplate&>(t));
         }},
        {"Brisca Dune", dune, [] { return std::make_unique<CBriscaDuneTemplate>(); },
         [](const CEditorTemplate& t) {
             return std::make_unique<CBriscaDuneTemplate>(
                 static_cast<const CBriscaDuneTemplate&>(t));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditorTemplate> original = c.make();
        ASSERT_TRUE(Read(*original, c.image));
        // The original is marked as saved so that the IsUnmodified check below shows the mark is
        // not carried over to the copy.
        original->SetSavedMark(true);
        // The copy is made with the image's own header, even inside a single-stream read.
        wxGetApp().m_readingSingleStreamDump = true;
        std::unique_ptr<CEditorTemplate> copy = c.copy(*original);
        EXPECT_TRUE(wxGetApp().m_readingSingleStreamDump);
        // The flag belongs to the shared application object, so it is cleared before the next case
        // reads its image.
        wxGetApp().m_readingSingleStreamDump = false;
        EXPECT_EQ(Of(copy->WriteSysEx()), c.image);
        EXPECT_FALSE(copy->IsUnmodified());
        EXPECT_FALSE(copy->HasFile());
        EXPECT_EQ(copy->GetName(), original->GetName());
    }
}
