#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProductImageHelpers.h"
#include "shell/EditorApp.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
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

namespace {

// Where the bytes of the merge cases sit in a product's image.
struct SMergeProduct {
    const char* name;
    std::function<std::unique_ptr<CEditorTemplate>()> make;
    size_t zonesFlag;  // the byte whose bit 0 is zones enabled
    size_t pot;        // the record of control 0, a continuous control
    size_t button;     // the record of a button: control 93 (Harmak), 31 (Brisca)
    int buttonId;
    size_t type;  // offsets within a record
    size_t flagsA;
    size_t flagsB;
    size_t format;
};

struct SMergeByte {
    size_t (*at)(const SMergeProduct&);
    unsigned char received;
    unsigned char written;
};

size_t ZonesFlag(const SMergeProduct& p) { return p.zonesFlag; }
size_t PotFlagsA(const SMergeProduct& p) { return p.pot + p.flagsA; }
size_t PotFormat(const SMergeProduct& p) { return p.pot + p.format; }
size_t PotType(const SMergeProduct& p) { return p.pot + p.type; }
size_t ButtonFlagsA(const SMergeProduct& p) { return p.button + p.flagsA; }
size_t ButtonFlagsB(const SMergeProduct& p) { return p.button + p.flagsB; }

}  // namespace

// An edit is merged into the image the unit sent bit by bit, so a bit the model does not know
// survives in an edited byte; a field that holds one value of several bits (a type, a display
// format, the button action spread over both flags bytes) is written whole once it is edited,
// or merging two values would give a third.
TEST(WholeFieldMerge, EditsKeepTheBitsTheModelDoesNotKnow) {
    const SMergeProduct products[] = {
        {"Harmak", [] { return std::make_unique<CHarmakTemplate>(); }, 198, 405, 405 + 52, 93, 16,
         19, 20, 21},
        {"Brisca", [] { return std::make_unique<CBriscaTemplate>(); }, 85, 145, 145 + 24 * 44, 31,
         18, 19, 20, 43},
    };
    struct Case {
        const char* name;
        std::vector<SMergeByte> bytes;
        std::function<void(CEditorTemplate&, const SMergeProduct&)> edit;
    };
    const Case cases[] = {
        // Bit 1 beside the zones-enabled bit is the unit's.
        {"zones switched off",
         {{ZonesFlag, 0x03, 0x02}},
         [](CEditorTemplate& t, const SMergeProduct&) { t.SetZonesEnabled(false); }},
        // Bit 2 of a continuous control's flags A is a button's momentary bit: unknown here.
        {"MIDI port 2 switched on",
         {{PotFlagsA, 0x34, 0x74}},
         [](CEditorTemplate& t, const SMergeProduct&) {
             t.GetControlState(0)->EnableMIDIPort2(true);
         }},
        // Bit 2 of the format byte is unknown; bits 0-1 hold the display format.
        {"display format set to 1",
         {{PotFormat, 0x44, 0x45}},
         [](CEditorTemplate& t, const SMergeProduct&) {
             t.GetControlState(0)->SetDisplayFormat(eDisplayMinus64To63);
         }},
        // 7 reads as 6; NRPN (2) merged bit by bit into 7 would be RPN (3).
        {"type stored as 7 set to NRPN",
         {{PotType, 0x07, 0x02}},
         [](CEditorTemplate& t, const SMergeProduct&) {
             t.GetControlState(0)->SetType(eTypeNRPN, true);
         }},
        // Momentary and step bits both set read as step; set to normal, the momentary bit must
        // not come back from the unit's byte, or the button would turn momentary.
        {"step and momentary button set to normal",
         {{ButtonFlagsA, 0x34, 0x30}, {ButtonFlagsB, 0x20, 0x00}},
         [](CEditorTemplate& t, const SMergeProduct& p) {
             t.GetControlState(p.buttonId)->SetAction(eActionNormal);
         }},
    };
    for (const SMergeProduct& p : products) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ": " + c.name);
            std::unique_ptr<CEditorTemplate> tpl = p.make();
            Bytes image = Of(tpl->BuildImage());
            for (const SMergeByte& b : c.bytes) image[b.at(p)] = b.received;
            ASSERT_TRUE(Read(*tpl, image));
            // Unchanged, the image comes back as the unit wrote it.
            ASSERT_EQ(Of(tpl->WriteSysEx()), image);
            c.edit(*tpl, p);
            Bytes expected = image;
            for (const SMergeByte& b : c.bytes) expected[b.at(p)] = b.written;
            EXPECT_EQ(Of(tpl->WriteSysEx()), expected);
        }
    }
}

// The value fields are the merge's map of the image: one outside the image, or two claiming the
// same bit, is an offset typed wrong.
TEST(WholeFieldMerge, ValueFieldsLieInTheImageAndClaimEachBitOnce) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CEditorTemplate>()> make;
        bool singleStream;
    };
    const Case cases[] = {
        {"Harmak", [] { return std::make_unique<CHarmakTemplate>(); }, false},
        {"Brisca", [] { return std::make_unique<CBriscaTemplate>(); }, false},
        {"Brisca Fenn", [] { return std::make_unique<CBriscaFennTemplate>(); }, false},
        {"Brisca Fenn single-stream", [] { return std::make_unique<CBriscaFennTemplate>(); }, true},
        {"Mordane", [] { return std::make_unique<CMordaneTemplate>(); }, false},
        {"Brisca Dune", [] { return std::make_unique<CBriscaDuneTemplate>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxGetApp().m_readingSingleStreamDump = c.singleStream;
        std::unique_ptr<CEditorTemplate> tpl = c.make();
        const size_t size = tpl->BuildImage().size();
        const std::vector<SImageField> fields = tpl->GetWholeFields();
        wxGetApp().m_readingSingleStreamDump = false;
        ASSERT_FALSE(fields.empty());
        EXPECT_FALSE(fields.back().withNext);
        std::vector<unsigned char> claimed(size, 0);
        for (const SImageField& f : fields) {
            SCOPED_TRACE(f.offset);
            ASSERT_GE(f.offset, 0);
            ASSERT_GT(f.size, 0);
            ASSERT_LE(static_cast<size_t>(f.offset + f.size), size);
            EXPECT_NE(f.mask, 0);
            EXPECT_EQ(f.mask & 0x80, 0);
            for (int i = f.offset; i < f.offset + f.size; ++i) {
                EXPECT_EQ(claimed[i] & f.mask, 0);
                claimed[i] |= f.mask;
            }
        }
    }
}
