#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ProductImageHelpers.h"
#include "SmallTemplate.h"
#include "TestApp.h"
#include "shell/EditorApp.h"
#include "templates/names/AutoCompleteWords.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

using namespace product_images;

namespace {

using Factory = std::function<std::unique_ptr<CEditorTemplate>()>;

template <class T>
Factory Make() {
    return [] { return std::make_unique<T>(); };
}

// A product's default image with a byte its model does not keep changed, so that a template
// which has read it writes back through its received image and difference mask.
struct SProduct {
    const char* name;
    Factory make;
    Bytes image;
    const char* keptName;  // the template's name after SetName("Kept")
};

std::vector<SProduct> Products() {
    Bytes harmak = Of(CHarmakTemplate().BuildImage());
    harmak[197] = 0x5A;           // opaque byte
    harmak[198] = 0x03;           // zones on, and a bit the model drops
    harmak[199 + 10 + 6] = 0x01;  // zone 2, bytes 6-9
    harmak[239 + 20] = 0x33;      // reserved area
    harmak[8205] = 0x01;          // trailing bytes
    harmak[8206] = 0x02;
    Bytes brisca = Of(CBriscaTemplate().BuildImage());
    brisca[127 + 5] = 0x21;  // reserved area
    Bytes fenn = Of(CBriscaFennTemplate().BuildImage());
    fenn[6 + 23] = 0x55;  // the locals' last byte
    Bytes mordane = Of(CMordaneTemplate().BuildImage());
    mordane[49 + 10] = 0x22;  // reserved area
    Bytes dune = Of(CBriscaDuneTemplate().BuildImage());
    dune[179 + 20] = 0x23;  // reserved area
    return {
        {"Harmak", Make<CHarmakTemplate>(), harmak, "Unknown - Kept"},
        {"Brisca", Make<CBriscaTemplate>(), brisca, "Unknown - Kept"},
        {"Brisca Fenn", Make<CBriscaFennTemplate>(), fenn, "Kept"},
        {"Mordane", Make<CMordaneTemplate>(), mordane, "Kept"},
        {"Brisca Dune", Make<CBriscaDuneTemplate>(), dune, "Unknown - Kept"},
    };
}

Bytes Changed(Bytes image, size_t at, unsigned char value) {
    image[at] = value;
    return image;
}
Bytes Without(Bytes image, size_t at) {
    image.erase(image.begin() + at);
    return image;
}
Bytes WithByte(Bytes image, size_t at, unsigned char value) {
    image.insert(image.begin() + at, value);
    return image;
}
Bytes Prefixed(const Bytes& image, size_t count) {
    Bytes bytes(count, 0x00);
    bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}
Bytes Part(const Bytes& image, size_t from, size_t count) {
    return Bytes(image.begin() + from, image.begin() + from + count);
}

const char* const kWillNotWork =
    "This template contains controls which will not work with this hardware.\n\nThese controls "
    "will not be loaded.";

}  // namespace

// An image a product refuses leaves the template as it was: the same image written (received
// bytes and mask included), the same model, the same name, pos where it was. The size counts from
// pos, not the buffer's start.
TEST(EveryProduct, ImagesReadOrRefused) {
    const std::vector<SProduct> products = Products();
    const SProduct& harmak = products[0];
    const SProduct& brisca = products[1];
    const SProduct& fenn = products[2];
    const SProduct& mordane = products[3];
    const SProduct& dune = products[4];
    struct Case {
        const SProduct& product;
        const char* name;
        Bytes image;
        int start;
        bool accepted;
        bool singleStream;
    };
    const Case kCases[] = {
        {harmak, "8207 bytes", Without(harmak.image, 8000), 0, false, false},
        {harmak, "8209 bytes", WithByte(harmak.image, 8000, 0), 0, false, false},
        {harmak, "byte 6 not 7F", Changed(harmak.image, 6, 0x00), 0, false, false},
        {harmak, "read at 3 after three bytes", Prefixed(harmak.image, 3), 3, true, false},
        {harmak, "read at 4 after three bytes", Prefixed(harmak.image, 3), 4, false, false},
        {brisca, "model 04", Changed(brisca.image, 5, 0x04), 0, false, false},
        {brisca, "2833 bytes", WithByte(brisca.image, 2832, 0xF7), 0, false, false},
        {brisca, "2831 bytes", Without(brisca.image, 2831), 0, false, false},
        {brisca, "read at 3 after three bytes", Prefixed(brisca.image, 3), 3, true, false},
        {fenn, "1304 bytes", Without(fenn.image, 1304), 0, false, false},
        {fenn, "model 00", Changed(fenn.image, 5, 0x00), 0, false, false},
        {fenn, "class 01", Changed(fenn.image, 4, 0x01), 0, false, false},
        {fenn, "five bytes", Part(fenn.image, 0, 5), 0, false, false},
        {fenn, "1297 single-stream bytes", Part(fenn.image, 6, 1297), 0, false, true},
        {mordane, "byte 6 00", Changed(mordane.image, 6, 0x00), 0, true, false},
        {mordane, "byte 6 12", Changed(mordane.image, 6, 0x12), 0, true, false},
        {mordane, "model 00", Changed(mordane.image, 5, 0x00), 0, false, false},
        {mordane, "model 03", Changed(mordane.image, 5, 0x03), 0, false, false},
        {mordane, "class 01", Changed(mordane.image, 4, 0x01), 0, false, false},
        {mordane, "1807 bytes", Without(mordane.image, 1807), 0, false, false},
        {mordane, "1809 bytes", WithByte(mordane.image, 1808, 0xF7), 0, false, false},
        {dune, "model 00", Changed(dune.image, 5, 0x00), 0, false, false},
        {dune, "byte 6 not 7F", Changed(dune.image, 6, 0x00), 0, false, false},
        {dune, "4113 bytes", WithByte(dune.image, 4112, 0xF7), 0, false, false},
        {dune, "4111 bytes", Without(dune.image, 4111), 0, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.product.name) + ": " + c.name);
        std::unique_ptr<CEditorTemplate> target = c.product.make();
        ASSERT_TRUE(Read(*target, c.product.image));
        target->SetName("Kept");
        target->GetControlState(0)->SetName("Kept");
        const Bytes written = Of(target->WriteSysEx());
        const Bytes built = Of(target->BuildImage());
        const bool zones = target->GetZonesEnabled();
        const eDeviceType device = target->GetSysExHeader().GetDeviceType();

        wxGetApp().m_readingSingleStreamDump = c.singleStream;
        int pos = c.start;
        const bool read = target->ReadSysEx(c.image, pos);
        wxGetApp().m_readingSingleStreamDump = false;
        EXPECT_EQ(read, c.accepted);
        if (c.accepted) {
            const int size = target->GetSysExSize();
            EXPECT_EQ(pos, c.start + size);
            // Written back byte for byte, bytes the model does not keep included.
            EXPECT_EQ(Of(target->WriteSysEx()), Part(c.image, c.start, size));
            EXPECT_EQ(target->GetName(), c.product.make()->GetName());
        } else {
            EXPECT_EQ(pos, c.start);
            EXPECT_EQ(Of(target->WriteSysEx()), written);
            EXPECT_EQ(Of(target->BuildImage()), built);
            EXPECT_EQ(target->GetName(), c.product.keptName);
            EXPECT_EQ(target->GetControlState(0)->GetName(), "Kept");
            EXPECT_EQ(target->GetZonesEnabled(), zones);
            EXPECT_EQ(target->GetSysExHeader().GetDeviceType(), device);
        }
    }
}

// Another product's template converted into a Harmak one: the names, the zones where the
// edition has them, and every control the Harmak can take, shortened and laid onto the
// continuous controls in order; the others are refused with one message.
TEST(EveryProduct, ConvertsIntoAHarmakTemplate) {
    struct Control {
        int id;
        eMIDIControlType type;
        const char* name;
    };
    struct Case {
        const char* name;
        Factory make;
        const char* templateName;
        const char* mfrName;  // null: the product's default
        bool zonesEnabled;
        std::function<void(CEditorTemplate&)> setUp;  // zones, imported parameters
        std::vector<Control> controls;
        bool received;  // read from its image first, as a template that arrived
        const char* harmakName;
        std::vector<std::string> imported;
        std::vector<std::pair<int, std::string>> placed;  // Harmak id and name
        std::vector<int> disabled;                        // Harmak ids left disabled
        std::function<void(CHarmakTemplate&)> more;
    };
    const Case kCases[] = {
        {"a made-up product",
         Make<CSmallTemplate>(),
         "Foreign",
         "Maker",
         true,
         [](CEditorTemplate& t) { t.GetKeyboardZone(1)->m_midiChannel = 7; },
         {{0, eTypeCC, "Filter Cutoff"},
          {1, eTypeDrumNote, "Kick"},
          {2, eTypeCC, "Oscillator 2 Semitone Detune"},
          {3, eTypeNoteOnOff, "Note"},
          {4, eTypeAftertouch, "Press"},
          {5, eTypeDisabled, "Off"}},
         false,
         "Maker - Foreign",
         // Names are shortened for the unit's display. The test application fills no
         // abbreviation dictionary, so the first word goes to its initial and number first.
         {"Filter Cutoff", "O2SemitoneDetune", "Note"},
         {{0, "Filter Cutoff"}, {1, "O2SemitoneDetune"}},
         {2},
         [](CHarmakTemplate& t) {
             EXPECT_EQ(t.GetKeyboardZone(1)->m_midiChannel, 7);
             EXPECT_EQ(t.GetImportedControls()[1].GetParameterName(),
                       "Oscillator 2 Semitone Detune");
             // Both names are remembered for completion.
             for (const char* word : {"O2SemitoneDetune", "Semitone"}) {
                 SCOPED_TRACE(word);
                 EXPECT_NE(std::find(g_AutoCompleteWords.begin(), g_AutoCompleteWords.end(), word),
                           g_AutoCompleteWords.end());
             }
         }},
        {"Brisca",
         Make<CBriscaTemplate>(),
         "Brisca Pads",
         "Acme",
         true,
         [](CEditorTemplate& t) {
             CKeyboardZone* zone = t.GetKeyboardZone(1);
             zone->Reset(true);
             zone->m_transpose = 52;
         },
         {{0, eTypeCC, "Volume"},
          {5, eTypePitchBend, "Bend"},
          {24, eTypeNRPN, "Width"},
          {31, eTypeMMC, "Stop"},
          {32, eTypeAftertouch, "Pressure"}},
         true,
         "Acme - Brisca Pads",
         {"Volume", "Bend", "Width", "Stop"},
         // Control 1 refuses the Pitch Bend, then takes the NRPN; the MMC is refused by
         // control 2.
         {{0, "Volume"}, {1, "Width"}},
         {2},
         [](CHarmakTemplate& t) {
             EXPECT_EQ(t.GetKeyboardZone(1)->m_transpose, 52);
             EXPECT_TRUE(t.GetKeyboardZone(1)->m_midiPort1);
         }},
        {"Mordane",
         Make<CMordaneTemplate>(),
         "Mordane Keys",
         nullptr,
         false,
         nullptr,
         {{0, eTypeCC, "Drive"},
          {1, eTypeAftertouch, "Touch"},
          {44, eTypeRPN, "Tune"},
          {22, eTypeProgramChange, "Prog"}},
         true,
         "Unknown - Mordane Keys",
         {"Drive", "Prog", "Tune"},
         // Control 1 refuses the Program Change and takes the RPN.
         {{0, "Drive"}, {1, "Tune"}},
         {},
         nullptr},
        {"Brisca Fenn",
         Make<CBriscaFennTemplate>(),
         "Fenn Lead",
         nullptr,
         false,
         nullptr,
         {{0, eTypeCC, "Cutoff"},
          {1, eTypeNRPN, "Resonance"},
          {18, eTypeNoteOnOff, "Kick"},
          {19, eTypeBankSelect, "Bank"},
          {20, eTypeProgramChange, "Patch"}},
         true,
         "Unknown - Fenn Lead",
         {"Cutoff", "Resonance", "Kick", "Patch"},
         // The Note On/Off is refused by control 2, and so is the Program Change after it.
         {{0, "Cutoff"}, {1, "Resonance"}},
         {2},
         nullptr},
        {"Brisca Dune",
         Make<CBriscaDuneTemplate>(),
         "Dune Strings",
         "Corvenna",
         true,
         [](CEditorTemplate& t) {
             CKeyboardZone* zone = t.GetKeyboardZone(2);
             zone->Reset(true);
             zone->m_midiChannel = 4;
             zone->SetTopNote(90);
             zone->SetBottomNote(30);
             CBaseControlState imported;
             imported.SetType(eTypePitchBend, false);
             imported.SetName("Bend");
             t.GetImportedControls().push_back(imported);
         },
         {{0, eTypeCC, "Attack"},
          {8, eTypeCC, "Page Two"},
          {24, eTypeRPN, "Decay"},
          {72, eTypeDrumNote, "Snare"},
          {73, eTypeNoteOnOff, "Hat"}},
         false,
         "Corvenna - Dune Strings",
         // Ids in order, the page 2 control and the imported parameters included.
         {"Attack", "Page Two", "Decay", "Hat", "Bend"},
         {{0, "Attack"}, {1, "Page Two"}, {2, "Decay"}},
         {},
         [](CHarmakTemplate& t) {
             EXPECT_EQ(t.GetKeyboardZone(2)->m_midiChannel, 4);
             EXPECT_EQ(t.GetKeyboardZone(2)->GetBottomNote(), 30);
             EXPECT_EQ(t.GetKeyboardZone(2)->GetTopNote(), 90);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditorTemplate> source = c.make();
        source->SetName(c.templateName);
        if (c.mfrName) source->GetLocalData()->SetMfrName(c.mfrName);
        source->SetZonesEnabled(c.zonesEnabled);
        if (c.setUp) c.setUp(*source);
        for (const Control& control : c.controls) {
            source->GetControlState(control.id)->SetType(control.type, false);
            source->GetControlState(control.id)->SetName(control.name);
        }
        std::unique_ptr<CEditorTemplate> received = c.make();
        if (c.received) {
            ASSERT_TRUE(Read(*received, Of(source->BuildImage())));
        }
        CEditorTemplate& from = c.received ? *received : *source;

        CHarmakTemplate harmak;
        harmak.SetZonesEnabled(!c.zonesEnabled);
        CMessageRecorder messages;
        ASSERT_TRUE(harmak.ConvertFrom(&from));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{kWillNotWork});
        EXPECT_EQ(harmak.GetName(), c.harmakName);
        EXPECT_EQ(harmak.GetLocalData()->GetName(), c.templateName);
        EXPECT_EQ(harmak.GetZonesEnabled(), c.zonesEnabled);
        std::vector<std::string> names;
        for (const CBaseControlState& s : harmak.GetImportedControls())
            names.push_back(s.GetName().ToStdString());
        EXPECT_EQ(names, c.imported);
        for (const auto& placed : c.placed) {
            SCOPED_TRACE(placed.first);
            EXPECT_EQ(harmak.GetControlState(placed.first)->GetName(), placed.second);
        }
        for (int id : c.disabled) {
            SCOPED_TRACE(id);
            EXPECT_EQ(harmak.GetControlState(id)->GetType(), eTypeDisabled);
        }
        // The foreign states may be buttons to their product; here ids 0-2 stay continuous.
        for (int id = 0; id <= 2; ++id) EXPECT_TRUE(harmak.GetControlState(id)->IsContinuous());
        if (c.more) c.more(harmak);

        // Importing the same controls again adds no duplicates; the refusal is reported again.
        EXPECT_TRUE(harmak.ImportControls(&from));
        EXPECT_EQ(harmak.GetImportedControls().size(), c.imported.size());
        EXPECT_EQ(messages.Messages().size(), 2u);
    }
}
