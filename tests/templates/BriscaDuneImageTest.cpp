/*
 * Checks the 4112-byte SysEx image of a CBriscaDuneTemplate against literal offsets and values, in
 * both directions. Most of the work follows one path: set up a template, build its image, look at
 * chosen bytes, then read the image into a second template and compare the settings there. One
 * test goes the other way, from a generated image through a template and back to bytes. Two tests
 * leave the image aside and check which ids have a control state and which mapped controls count.
 */
#include <gtest/gtest.h>

#include "ProductImageHelpers.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/sysex/ControlName.h"

using namespace product_images;

namespace {

// There are 90 control records of 41 bytes from here, so they end at 419 + 90 * 41 = 4109, where
// the last three bytes of the image begin.
const int kControlsAt = 419;
// A zone record takes 10 bytes, so the zone with index 1 starts at 121.
const int kZonesAt = 111;
// The locals record starts at 13 and has the group bytes 86 bytes in: keyboard channel, keyboard
// ports, common channel, common ports, in that order.
const int kGroupsAt = 13 + 86;

// Every hardware id that has a record, named after its id.
void Populate(CBriscaDuneTemplate& tpl) {
    // The loop also names the controls of pages 2 and 3, which get no record, so that RecordOrder
    // can show that their names do not travel. A failed ASSERT_NE leaves this helper only, not the
    // test that called it.
    for (int id = 0; id < CBriscaDuneTemplate::kFirstImportedId; ++id) {
        CBaseControlState* s = tpl.GetControlState(id);
        ASSERT_NE(s, nullptr) << id;
        s->SetName(IdName(id));
        s->SetType(eTypeCC, false);
    }
}

}  // namespace

TEST(BriscaDuneImage, DefaultImage) {
    CBriscaDuneTemplate tpl;
    const Bytes image = Of(tpl.BuildImage());
    ASSERT_EQ(image.size(), 4112u);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 6),
              (Bytes{0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x03}));
    // Bytes 55 and 56 of the locals record (13 + 55 = 68), kept as m_NUMCMN and m_PGCNSIZE. The
    // defaults equal the number of control records and the size of one.
    EXPECT_EQ(image[68], 90);
    EXPECT_EQ(image[69], 41);
    // The 16 row-select bytes start at 13 + 68 = 81; the two row-select settings follow at 97 and
    // 98.
    EXPECT_EQ(Bytes(image.begin() + 81, image.begin() + 97),
              (Bytes{0x00, 0x19, 0x00, 0x01, 0x00, 0x21, 0x00, 0x09, 0x00, 0x39, 0x00, 0x11, 0x00,
                     0x29, 0x00, 0x31}));
    EXPECT_EQ(image[97], 3);
    EXPECT_EQ(image[98], 5);
    // The drum settings end at 178, and the 240 bytes from there to the first control record are
    // zero.
    EXPECT_EQ(Bytes(image.begin() + 179, image.begin() + kControlsAt), Bytes(240, 0));
    EXPECT_EQ(image[4109], 18);
    EXPECT_EQ(image[4110], 52);
    EXPECT_EQ(image.back(), 0xF7);
    EXPECT_EQ(Field(image, 13, 35), "Untitled" + std::string(27, ' '));
    EXPECT_EQ(tpl.GetName(), "Unknown - Untitled");
    // One group page is written as none.
    EXPECT_EQ(image[13 + 52], 0);
    EXPECT_EQ(image[13 + 53], 0);
    CBriscaDuneTemplate back;
    ASSERT_TRUE(Read(back, image));
    EXPECT_EQ(back.GetLocals().m_groupPages, 0);
    EXPECT_EQ(back.GetLocals().m_groupPageNumber, 0);
    EXPECT_EQ(back.GetLocals().m_standardTemplate, 0);
}

TEST(BriscaDuneImage, VariedImageRoundTripsByteForByte) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        Bytes image = VariedImage(4112, 0x03, seed);
        image[6] = 0x7F;
        CBriscaDuneTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        EXPECT_EQ(tpl.GetDifferenceMask().size(), 4112u);
        EXPECT_EQ(Of(tpl.WriteSysEx()), image);

        // Renaming one control may change only the eight name bytes of its record, 419 to 426. The
        // rest of the image that was read must come out of the second write as it went in.
        tpl.GetControlState(24)->SetName("Edited");  // record 0
        const Bytes edited = Of(tpl.WriteSysEx());
        EXPECT_EQ(Field(edited, kControlsAt, 8), "Edited  ");
        for (size_t i = 0; i < image.size(); ++i)
            if (i < size_t(kControlsAt) || i >= size_t(kControlsAt + 8)) {
                ASSERT_EQ(edited[i], image[i]) << "byte " << i;
            }
    }
}

TEST(BriscaDuneImage, RecordOrder) {
    CBriscaDuneTemplate tpl;
    Populate(tpl);
    const Bytes image = Of(tpl.BuildImage());
    // Record k belongs to the control order[k]. The runs add up to 8 + 8 + 8 + 32 + 8 + 8 + 6 = 78
    // records, which is the 126 ids less the 48 on pages 2 and 3. Id 2, for example, is record 8 +
    // 2 = 10.
    std::vector<int> order;
    for (int id = 24; id <= 31; ++id) order.push_back(id);
    for (int id = 0; id <= 7; ++id) order.push_back(id);
    for (int id = 48; id <= 55; ++id) order.push_back(id);
    for (int id = 72; id <= 103; ++id) order.push_back(id);
    for (int id = 118; id <= 125; ++id) order.push_back(id);
    // This run does not ascend, so here a record's place cannot be worked out from its id by
    // adding an offset.
    for (int id : {111, 110, 113, 112, 114, 116, 115, 117}) order.push_back(id);
    for (int id = 104; id <= 109; ++id) order.push_back(id);
    ASSERT_EQ(order.size(), 78u);
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ReadControlName(image.data() + kControlsAt + 41 * k, 8), IdName(order[k]));
    }
    // The twelve unindexed records of a default template are blank.
    for (int k = 78; k < 90; ++k)
        EXPECT_EQ(Field(image, kControlsAt + 41 * k, 8), std::string(8, ' '));

    CBriscaDuneTemplate back;
    ASSERT_TRUE(Read(back, image));
    for (int id : order) EXPECT_EQ(back.GetControlState(id)->GetName(), IdName(id));
    // Pages 2 and 3 are not in the image.
    EXPECT_EQ(back.GetControlState(8)->GetName(), "");
}

TEST(BriscaDuneImage, IndicesAndBlocks) {
    CBriscaDuneTemplate tpl;
    EXPECT_EQ(tpl.GetMaxControlIndex(), 253);
    // The range goes one past both ends of 0 to 253. At -1 the index counts as primary although no
    // state exists for it, so callers cannot take one for the other.
    for (int id = -1; id <= 254; ++id) {
        SCOPED_TRACE(id);
        const bool pages =
            (id >= 8 && id <= 23) || (id >= 32 && id <= 47) || (id >= 56 && id <= 71);
        EXPECT_EQ(tpl.IsPrimaryControlIndex(id), id < 126 && !pages);
        const bool a = (id >= 0 && id <= 71) || (id >= 111 && id <= 117);
        const bool b = (id >= 72 && id <= 110) || (id >= 118 && id <= 125);
        EXPECT_EQ(tpl.GetControlStateA(id) != nullptr, a);
        EXPECT_EQ(tpl.GetControlStateB(id) != nullptr, b);
        EXPECT_EQ(tpl.GetControlState(id) != nullptr, a || b);
        // The two blocks differ in kind: the controls of block A are continuous, those of block B
        // are not.
        if (a || b) {
            EXPECT_EQ(tpl.GetControlState(id)->IsContinuous(), a);
        }
    }
    // Ids from 126 reach the imported list while it lasts.
    for (int i = 0; i < 3; ++i) {
        // Imported control i answers to id 126 + i, so with three of them 128 is the last valid id
        // and 129 gives null.
        CBaseControlState s;
        s.SetName(IdName(i));
        tpl.GetImportedControls().push_back(s);
    }
    ASSERT_NE(tpl.GetControlState(128), nullptr);
    EXPECT_EQ(tpl.GetControlState(128)->GetName(), "N2");
    EXPECT_EQ(tpl.GetControlState(129), nullptr);
    EXPECT_NE(tpl.GetGroupData(), nullptr);
}

TEST(BriscaDuneImage, MappedParameters) {
    struct Case {
        int id;
        bool mapped;
    };
    // The ids sit at the edges of the ranges: a parameter mapped to 104-109 or 118-125 does not
    // count. Each case takes a new template, so that an earlier mapping cannot make it pass.
    const Case cases[] = {{0, true},   {20, true},  {103, true},  {104, false}, {109, false},
                          {110, true}, {117, true}, {118, false}, {125, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CBriscaDuneTemplate tpl;
        EXPECT_FALSE(tpl.HasMappedParameters());
        CPluginData::Param param;
        param.m_name = "Cutoff";
        param.m_shortName = "Cutoff";
        param.m_index = 3;
        tpl.GetControlState(c.id)->SetPluginParam(param);
        EXPECT_EQ(tpl.HasMappedParameters(), c.mapped);
    }
}

TEST(BriscaDuneImage, OwnChannelOneReadsBackAsWritten) {
    // An own-group zone on channel 1, and a keyboard group on channel 1 that does not follow
    // the common group, are written with the own-channel mark, so that they do not read back
    // as the common group.
    CBriscaDuneTemplate tpl;
    // Zone channels count from 0, while the group channels below count from 1. Both first channels
    // therefore become 0x40, and common channel 9 is written as 8.
    CKeyboardZone* zone = tpl.GetKeyboardZone(1);
    zone->m_chanGroup = eGroupAsBelow;
    zone->m_midiChannel = 0;
    zone->m_portGroup = eGroupCommon;
    CTemplateGroupData& groups = *tpl.GetGroupData();
    groups.m_keyboardChannel = 1;
    groups.m_keyboardChannelAsCommon = 0;
    groups.m_keyboardPortsAsCommon = 1;
    groups.m_commonChannel = 9;
    const Bytes image = Of(tpl.BuildImage());
    EXPECT_EQ(image[kZonesAt + 10], 0x40);
    EXPECT_EQ(image[kGroupsAt], 0x40);
    EXPECT_EQ(image[kGroupsAt + 1] & 0x40, 0);
    EXPECT_EQ(image[kGroupsAt + 2], 8);
    EXPECT_EQ(image[kGroupsAt + 3] & 0x40, 0x40);

    CBriscaDuneTemplate back;
    ASSERT_TRUE(Read(back, image));
    EXPECT_EQ(back.GetKeyboardZone(1)->m_chanGroup, eGroupAsBelow);
    EXPECT_EQ(back.GetKeyboardZone(1)->m_midiChannel, 0);
    EXPECT_EQ(back.GetKeyboardZone(1)->m_portGroup, eGroupCommon);
    EXPECT_EQ(*back.GetKeyboardZone(1), *zone);
    EXPECT_EQ(*back.GetGroupData(), groups);

    // The readers take an unmarked channel as an own channel too, and 00 and 20 as the groups.
    struct Case {
        unsigned char byte;
        eMIDIGroup group;
        int channel;
    };
    const Case cases[] = {{0x00, eGroupCommon, 0},
                          {0x20, eGroupKeyboard, 0},
                          {0x05, eGroupAsBelow, 5},
                          {0x4F, eGroupAsBelow, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        Bytes changed = image;
        changed[kZonesAt] = c.byte;
        CBriscaDuneTemplate t;
        ASSERT_TRUE(Read(t, changed));
        EXPECT_EQ(t.GetKeyboardZone(0)->m_chanGroup, c.group);
        EXPECT_EQ(t.GetKeyboardZone(0)->m_midiChannel, c.channel);
    }
    // A zero channel byte means that the keyboard follows the common group. The template read into
    // still holds the opposite setting from the image above, so the 1 must come from this read.
    Bytes follows = image;
    follows[kGroupsAt] = 0;
    ASSERT_TRUE(Read(back, follows));
    EXPECT_EQ(back.GetGroupData()->m_keyboardChannelAsCommon, 1);
}

TEST(BriscaDuneImage, TemplateSettingsRoundTrip) {
    CBriscaDuneTemplate tpl;
    CBriscaDuneLocals& locals = tpl.GetLocals();
    // The name fills its 35-byte field exactly, so it must come back with no padding and nothing
    // cut off.
    locals.SetName("A name of exactly thirty-five chars");
    locals.SetMfrName("Makers United");
    locals.m_groupPages = 3;
    locals.m_groupPageNumber = 2;
    locals.m_padXAxisType = 2;
    locals.m_padYAxisType = 3;
    locals.m_potPickup = true;
    locals.m_aftertouch = false;
    // This is extra byte 3, and a non-zero value there reads back as m_standardTemplate 1.
    locals.m_extra[2] = 1;
    tpl.SetZonesEnabled(true);
    for (int k = 0; k < 8; ++k) {
        tpl.GetControlState(118 + k)->SetDrumAutoOffTime(200 + 1000 * k);
        tpl.GetControlState(118 + k)->SetDrumOffSync(k);
    }
    const Bytes image = Of(tpl.BuildImage());
    EXPECT_EQ(image[110] & 0x01, 1);
    EXPECT_EQ(image[151], 2);
    EXPECT_EQ(image[152], 3);
    // Times are split into 7-bit halves, high half first: 200 gives 1 and 72, as 1 * 128 + 72 =
    // 200. The longest one here, 7200, gives 56 and 32.
    EXPECT_EQ(image[155], (200 >> 7) & 0x7F);
    EXPECT_EQ(image[156], 200 & 0x7F);
    EXPECT_EQ(image[171 + 7], 7);
    EXPECT_EQ(image[13 + 94], 0x05);

    CBriscaDuneTemplate back;
    ASSERT_TRUE(Read(back, image));
    EXPECT_EQ(back.GetLocals().GetName(), "A name of exactly thirty-five chars");
    EXPECT_EQ(back.GetLocals().GetMfrName(), "Makers United");
    EXPECT_EQ(back.GetLocals().m_groupPages, 3);
    EXPECT_EQ(back.GetLocals().m_groupPageNumber, 2);
    EXPECT_EQ(back.GetLocals().m_standardTemplate, 1);
    EXPECT_EQ(back.GetLocals().m_padYAxisType, 3);
    EXPECT_TRUE(back.GetLocals().m_potPickup);
    EXPECT_FALSE(back.GetLocals().m_aftertouch);
    EXPECT_TRUE(back.GetZonesEnabled());
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(back.GetControlState(118 + k)->GetDrumAutoOffTime(), 200 + 1000 * k);
        EXPECT_EQ(back.GetControlState(118 + k)->GetDrumOffSync(), k);
    }
    EXPECT_EQ(Of(back.BuildImage()), image);
}
