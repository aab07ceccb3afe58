#include <gtest/gtest.h>

#include "ProductImageHelpers.h"
#include "shell/EditorApp.h"
#include "templates/products/brisca_fenn/BriscaFennControl.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/sysex/ControlName.h"

using namespace product_images;

namespace {

const int kLocalsAt = 6;
const int kControlsAt = 30;

// Sets the application's single-stream flag for one scope.
class CSingleStream {
public:
    CSingleStream() { wxGetApp().m_readingSingleStreamDump = true; }
    ~CSingleStream() { wxGetApp().m_readingSingleStreamDump = false; }
};

Bytes WireHeader() {
    return {0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x04};
}

// A template whose every control has a name and a type.
void Populate(CBriscaFennTemplate& tpl) {
    tpl.SetName("Fenn Bank");
    for (int id = 0; id <= tpl.GetMaxControlIndex(); ++id) {
        CBaseControlState* s = tpl.GetControlState(id);
        s->SetName(IdName(id));
        s->SetType(id % 2 ? eTypeCC : eTypeNoteOnOff, false);
        s->SetMIDIControlLSBNum(static_cast<unsigned char>(id));
    }
}

}  // namespace

TEST(BriscaFennImage, DefaultImage) {
    CBriscaFennTemplate tpl;
    const Bytes image = Of(tpl.BuildImage());
    ASSERT_EQ(image.size(), 1305u);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 6), WireHeader());
    EXPECT_EQ(Field(image, kLocalsAt, 16), "Untitled        ");
    // Velocity curve 2, override channel 0, channel 0, port code 2 (both ports), pads, octave 4.
    EXPECT_EQ(Bytes(image.begin() + kLocalsAt + 16, image.begin() + kControlsAt),
              (Bytes{2, 0, 0, 2, 0, 0, 4, 0}));
    EXPECT_EQ(image.back(), 0xF7);
    EXPECT_EQ(tpl.GetSysExSize(), 1305);
    EXPECT_EQ(tpl.GetName(), "Untitled");

    CSingleStream single;
    const Bytes entry = Of(tpl.BuildImage());
    EXPECT_EQ(entry, Bytes(image.begin() + kLocalsAt, image.end() - 1));
    EXPECT_EQ(entry.size(), 1298u);
}

TEST(BriscaFennImage, VariedImageRoundTripsByteForByte) {
    // Every byte the model does not keep (the locals' last byte, unknown type codes, actions and
    // port codes, name bytes after a NUL) comes back from the received image.
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Bytes image = VariedImage(1305, 0x04, seed);
        CBriscaFennTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        EXPECT_EQ(tpl.GetDifferenceMask().size(), 1305u);
        EXPECT_EQ(Of(tpl.WriteSysEx()), image);

        // An edit is written as edited; the rest stays as received.
        tpl.GetControlState(0)->SetName("Edited");
        const Bytes edited = Of(tpl.WriteSysEx());
        EXPECT_EQ(Field(edited, kControlsAt + 10, 16), "Edited          ");
        for (size_t i = 0; i < image.size(); ++i)
            if (i < size_t(kControlsAt + 10) || i >= size_t(kControlsAt + 26)) {
                ASSERT_EQ(edited[i], image[i]) << "byte " << i;
            }
    }
}

// Found by fuzzing: in the single-stream form the last byte is a name byte, not the F7 of a
// message, and a value the model does not keep there was lost on writing back.
TEST(BriscaFennImage, SingleStreamEntryRoundTripsItsFirstAndLastBytes) {
    CSingleStream single;
    Bytes entry = Of(CBriscaFennTemplate().BuildImage());
    ASSERT_EQ(entry.size(), 1298u);
    // The last control name as the fuzzer found it: a NUL, so the model keeps no name, and a
    // last byte that only the received image can give back.
    const Bytes name = {0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x24};
    std::copy(name.begin(), name.end(), entry.end() - 16);
    entry.front() = 0x00;  // the template name, likewise
    entry[1] = 0x41;
    CBriscaFennTemplate tpl;
    ASSERT_TRUE(Read(tpl, entry));
    EXPECT_EQ(Of(tpl.WriteSysEx()), entry);
}

TEST(BriscaFennImage, RecordOrder) {
    CBriscaFennTemplate tpl;
    Populate(tpl);
    const Bytes image = Of(tpl.BuildImage());
    const int order[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                         17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                         34, 35, 38, 37, 36, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
    for (int k = 0; k < 49; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ReadControlName(image.data() + kControlsAt + 26 * k + 10, 16), IdName(order[k]));
    }
    CBriscaFennTemplate back;
    ASSERT_TRUE(Read(back, image));
    for (int id = 0; id <= 48; ++id) EXPECT_EQ(back.GetControlState(id)->GetName(), IdName(id));
}

TEST(BriscaFennImage, ControlBlocks) {
    CBriscaFennTemplate tpl;
    EXPECT_EQ(tpl.GetMaxControlIndex(), 48);
    for (int id = -1; id <= 50; ++id) {
        SCOPED_TRACE(id);
        const bool a = (id >= 0 && id <= 17) || (id >= 42 && id <= 47);
        const bool b = (id >= 18 && id <= 41) || id == 48;
        EXPECT_EQ(tpl.GetControlStateA(id) != nullptr, a);
        EXPECT_EQ(tpl.GetControlStateB(id) != nullptr, b);
        EXPECT_EQ(tpl.GetControlState(id) != nullptr, a || b);
        if (a || b) {
            EXPECT_EQ(tpl.GetControlState(id)->IsContinuous(), a);
        }
    }
    EXPECT_FALSE(tpl.GetZonesEnabled());
    EXPECT_EQ(tpl.GetKeyboardZone(0), nullptr);
    EXPECT_EQ(tpl.GetGroupData(), nullptr);
}

TEST(BriscaFennImage, LocalsKeepTheirPortCode) {
    CBriscaFennTemplate tpl;
    Bytes image = Of(tpl.BuildImage());
    image[kLocalsAt + 19] = 7;  // a code the editor does not know
    ASSERT_TRUE(Read(tpl, image));
    EXPECT_EQ(tpl.GetLocals().m_keyboardPortCode, 7);
    EXPECT_EQ(Of(tpl.BuildImage())[kLocalsAt + 19], 7);
    image[kLocalsAt + 19] = 1;
    ASSERT_TRUE(Read(tpl, image));
    EXPECT_FALSE(tpl.GetLocals().m_keyboardUSBPort);
    EXPECT_TRUE(tpl.GetLocals().m_keyboardMIDIPort1);
}

TEST(BriscaFennImage, SingleStreamBankReadAsOneMessage) {
    // A single-stream bank: the header, sixteen entries without header or F7, one F7; 20,775
    // bytes. Opened as a single template it gives the first entry and nothing is read past
    // the buffer; the mask is not taken, since the consumed bytes are not a whole image.
    CBriscaFennTemplate entry;
    Populate(entry);
    Bytes bank = WireHeader();
    {
        CSingleStream single;
        for (int i = 0; i < 16; ++i) {
            entry.SetName(wxString::Format("Entry %d", i));
            const Bytes e = Of(entry.BuildImage());
            bank.insert(bank.end(), e.begin(), e.end());
        }
    }
    bank.push_back(0xF7);
    ASSERT_EQ(bank.size(), 20775u);

    CBriscaFennTemplate tpl;
    int pos = 0;
    ASSERT_TRUE(tpl.ReadSysEx(bank, pos));
    EXPECT_EQ(pos, 1304);
    EXPECT_EQ(tpl.GetName(), "Entry 0");
    EXPECT_TRUE(tpl.GetDifferenceMask().empty());
    EXPECT_EQ(Of(tpl.WriteSysEx()).size(), 1305u);

    // The bank's other entries follow one after another in single-stream form.
    CSingleStream single;
    for (int i = 1; i < 16; ++i) {
        SCOPED_TRACE(i);
        CBriscaFennTemplate next;
        ASSERT_TRUE(next.ReadSysEx(bank, pos));
        EXPECT_EQ(next.GetName(), wxString::Format("Entry %d", i));
        EXPECT_EQ(next.GetDifferenceMask().size(), 1298u);
    }
    EXPECT_EQ(pos, 20774);
    CBriscaFennTemplate past;
    EXPECT_FALSE(past.ReadSysEx(bank, pos));
}

TEST(BriscaFennImage, OneByteLongerMessage) {
    CBriscaFennTemplate tpl;
    Populate(tpl);
    Bytes image = Of(tpl.BuildImage());
    image[kLocalsAt + 23] = 0x55;  // a byte the model does not keep
    Bytes longer = image;
    longer.push_back(0x00);
    ASSERT_EQ(longer.size(), 1306u);
    CBriscaFennTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(longer, pos));
    EXPECT_EQ(pos, 1305);
    EXPECT_EQ(back.GetDifferenceMask().size(), 1305u);
    EXPECT_EQ(Of(back.WriteSysEx()), image);
}
