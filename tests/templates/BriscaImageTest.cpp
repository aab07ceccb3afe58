/*
 * Checks the Brisca control record and the whole template image built from such records. The
 * record tests write one state and parse it back, with a look at the bits that depend on type and
 * kind. The image tests go through CBriscaTemplate: BuildImage makes the bytes from the fields,
 * Read takes an image in, and WriteSysEx must then return what was received, apart from edits. The
 * last test turns a current image into the earlier layout by hand and follows its upgrade and
 * repair on reading.
 */
#include <gtest/gtest.h>

#include "ProductImageHelpers.h"
#include "templates/model/SysExControlData.h"
#include "templates/products/brisca/BriscaControl.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/sysex/ControlName.h"

using namespace product_images;

namespace {

// Offset of the first control record. Records are 44 bytes long and there are 61 of them, so they
// end at 145 + 61 * 44 = 2829, where the closing bytes of the image start.
const int kControlsAt = 145;

Bytes Record(bool continuous, const CBaseControlState& state) {
    return Of(WriteBriscaControl(continuous, state));
}

CBaseControlState ReadBack(bool continuous, const Bytes& record) {
    CBaseControlState state;
    int pos = 0;
    EXPECT_TRUE(ReadBriscaControl(continuous, state, record, pos));
    EXPECT_EQ(pos, kBriscaControlRecordSize);
    return state;
}

// Names each control after its id, so a record found in the image tells which control it belongs
// to. Steps run from 1 to 7 and differ between neighbours, so a step byte that is one place off
// shows up.
void Populate(CBriscaTemplate& tpl) {
    for (int id = 0; id <= tpl.GetMaxControlIndex(); ++id) {
        CBaseControlState* s = tpl.GetControlState(id);
        s->SetName(IdName(id));
        s->SetType(eTypeCC, false);
        s->SetMultiStep(static_cast<unsigned char>(1 + id % 7));
    }
}

}  // namespace

TEST(BriscaRecord, EveryTypeAndVariantRoundTrips) {
    const eMIDIControlType types[] = {eTypeDisabled,  eTypeCC,         eTypeNRPN,
                                      eTypeRPN,       eTypeSysEx,      eTypeMMC,
                                      eTypeNoteOnOff, eTypeBankSelect, eTypeProgramChange,
                                      eTypePitchBend, eTypeDrumNote,   eTypeAftertouch};
    for (eMIDIControlType type : types) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(ControlTypeName(type) + (continuous ? " continuous" : " button"));
            CBaseControlState in;
            in.SetType(type, false);
            in.SetName("Filter Envelope");
            in.SetOffValue(3, false);
            in.SetOnValue(99, false);
            in.SetSnapshotValue(50);
            in.SetMIDIControlLSBNum(74);
            in.SetMIDIControlMSBNum(2);
            // MMC has a device number up to 127 here, too wide for the four channel bits that the
            // other types use. It therefore has a byte of its own, and the high bits 0x30 must
            // survive beside either form.
            in.SetMIDIChannelOrMMCDeviceNum(type == eTypeMMC ? 127 : 10);
            in.SetChannelHighBits(0x30);
            in.SetMMCControlType(eMMCPlay);
            in.SetAction(eActionMomentary);
            in.SetPotCatchup(eCatchupPickup);
            in.SetFlagA0(true);
            in.SetFlagB6(true);
            in.SetFlagB2(false);
            in.EnableMIDIPort2(true);
            in.SetDisplayFormat(eDisplayMinus64To63);
            in.SetFormatFlag(false);
            CSysExControlData sysex;
            wxString message;
            // The parse stands on the left of the || and so runs for each type, leaving the same
            // message in the state, but its result counts for SysEx alone.
            ASSERT_TRUE(sysex.ParseText("70 01 DV 05", message) || type != eTypeSysEx);
            in.SetSysExData(sysex);

            const Bytes record = Record(continuous, in);
            ASSERT_EQ(record.size(), size_t(kBriscaControlRecordSize));
            for (unsigned char byte : record) EXPECT_LT(byte, 0x80);
            const CBaseControlState out = ReadBack(continuous, record);
            EXPECT_EQ(out.GetType(), type);
            EXPECT_EQ(out.GetName(), "Filter Envelope");
            EXPECT_TRUE(out.GetFlagA0());
            EXPECT_TRUE(out.GetFlagB6());
            EXPECT_FALSE(out.GetFlagB2());
            EXPECT_TRUE(out.IsMIDIPort2Enabled());
            EXPECT_EQ(out.GetPotCatchup(), eCatchupPickup);
            EXPECT_EQ(out.GetDisplayFormat(), eDisplayMinus64To63);
            EXPECT_EQ(out.GetAction(),
                      continuous || type == eTypeMMC ? eActionNormal : eActionMomentary);
            switch (type) {
                // An MMC record writes its command in place of the off value and the snapshot, so
                // the off value 3 set above is gone and reads back as the command.
                case eTypeMMC:
                    EXPECT_EQ(out.GetOffValue(), eMMCPlay);
                    EXPECT_EQ(out.GetMMCControlType(), eMMCPlay);
                    EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 127);
                    EXPECT_EQ(out.GetChannelHighBits(), 0x30);
                    break;
                case eTypeSysEx:
                    // DV is the third item of the message text, and its position 3 lies in the
                    // byte where other types keep channel - 1. The reader adds 1 and gets channel
                    // 4, not the 10 set above.
                    EXPECT_EQ(out.GetSysExData(), sysex);
                    EXPECT_EQ(out.GetMIDIControlLSBNum(), 0);
                    // The channel comes from the message's value position.
                    EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 3 + 1);
                    break;
                default:
                    EXPECT_EQ(out.GetOffValue(), 3);
                    // Note On/Off does not bring the 99 back. The state read, with 0, still writes
                    // the same bytes in the comparison below.
                    EXPECT_EQ(out.GetOnValue(), type == eTypeNoteOnOff ? 0 : 99);
                    EXPECT_EQ(out.GetSnapshotValue(), 50);
                    EXPECT_EQ(out.GetMIDIControlLSBNum(), 74);
                    EXPECT_EQ(out.GetMIDIControlMSBNum(), 2);
                    EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 10);
                    EXPECT_EQ(out.GetChannelHighBits(), 0x30);
                    break;
            }
            if (type != eTypeSysEx) {
                EXPECT_EQ(Record(continuous, out), record);
            }
        }
    }
}

TEST(BriscaRecord, ActionAndFormatBits) {
    CBaseControlState toggle;
    toggle.SetType(eTypeCC, false);
    toggle.SetAction(eActionToggle);
    // Mask 0x0C covers the momentary bit 0x04 and the toggle bit 0x08 of byte 19. A continuous
    // record leaves both clear, whatever action the state holds.
    EXPECT_EQ(Record(false, toggle)[19] & 0x0C, 0x08);
    EXPECT_EQ(Record(true, toggle)[19] & 0x0C, 0x00);

    CBaseControlState mmc;
    mmc.SetType(eTypeMMC, false);
    mmc.SetAction(eActionToggle);
    const Bytes mmcRecord = Record(false, mmc);
    EXPECT_EQ(mmcRecord[19] & 0x0C, 0);
    EXPECT_EQ(ReadBack(false, mmcRecord).GetAction(), eActionNormal);

    CBaseControlState step;
    step.SetAction(eActionStep);
    // Step has no bit in byte 19; it uses 0x20 in byte 20.
    EXPECT_EQ(Record(false, step)[20] & 0x20, 0x20);
    EXPECT_EQ(ReadBack(false, Record(false, step)).GetAction(), eActionStep);

    // The record has a single catch-up bit, set for pick-up. The default 2 is written as a clear
    // bit and comes back as 0, so this value does not survive a round trip.
    CBaseControlState pot;  // catch-up 2, the default
    const Bytes potRecord = Record(true, pot);
    EXPECT_EQ(potRecord[20] & 0x08, 0);
    EXPECT_EQ(ReadBack(true, potRecord).GetPotCatchup(), 0);

    struct Case {
        int format;
        unsigned char bits;
        int readBack;
    };
    // Formats above 2 are written as 0, not masked: 9 & 3 would give 1, but the expected bits are
    // 0. The 0x40 in the check is the format flag, which must stay set beside each format.
    const Case formats[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 0, 0}, {9, 0, 0}};
    for (const auto& c : formats) {
        SCOPED_TRACE(c.format);
        CBaseControlState s;
        s.SetDisplayFormat(static_cast<eDisplayFormat>(c.format));
        s.SetFormatFlag(true);
        const Bytes record = Record(true, s);
        EXPECT_EQ(record[43], c.bits | 0x40);
        EXPECT_EQ(ReadBack(true, record).GetDisplayFormat(), c.readBack);
    }
}

TEST(BriscaImage, DefaultImage) {
    CBriscaTemplate tpl;
    const Bytes image = Of(tpl.BuildImage());
    ASSERT_EQ(image.size(), 2832u);
    EXPECT_EQ(
        Bytes(image.begin(), image.begin() + 7),
        (Bytes{0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x00, 0x7F}));
    EXPECT_EQ(image[126], 1);
    // The 18 bytes between the layout marker and the first record stay zero.
    EXPECT_EQ(Bytes(image.begin() + 127, image.begin() + kControlsAt), Bytes(18, 0));
    EXPECT_EQ(image[2829], 18);
    EXPECT_EQ(image[2830], 52);
    EXPECT_EQ(image.back(), 0xF7);
    EXPECT_EQ(Field(image, 13, 16), "Untitled        ");
    EXPECT_EQ(Field(image, 13 + 25, 13), "Unknown      ");
    EXPECT_EQ(tpl.GetName(), "Unknown - Untitled");
    // Zone 1 is on (channel 0, USB and both MIDI ports), the others are off.
    EXPECT_EQ(Bytes(image.begin() + 86, image.begin() + 96),
              (Bytes{0x70, 2, 0, 127, 64, 7, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(image.begin() + 96, image.begin() + 106),
              (Bytes{0x00, 2, 0, 127, 64, 7, 0, 0, 0, 0}));
}

TEST(BriscaImage, VariedImageRoundTripsByteForByte) {
    for (uint32_t seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(seed);
        Bytes image = VariedImage(2832, 0x00, seed);
        // Bytes 6 and 126 are put right after the random fill: byte 6 must match the header, and
        // bit 0 of byte 126 must be set or the image would be taken for the earlier layout and
        // shifted.
        image[6] = 0x7F;
        image[126] |= 0x01;  // the current layout
        CBriscaTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        EXPECT_EQ(tpl.GetDifferenceMask().size(), 2832u);
        EXPECT_EQ(Of(tpl.WriteSysEx()), image);

        // An edit after reading may change the 16 name bytes of record 0 and nothing else; bytes
        // the fields do not describe must still come from the received image.
        tpl.GetControlState(0)->SetName("Edited");
        const Bytes edited = Of(tpl.WriteSysEx());
        EXPECT_EQ(Field(edited, kControlsAt, 16), "Edited          ");
        for (size_t i = 0; i < image.size(); ++i)
            if (i < size_t(kControlsAt) || i >= size_t(kControlsAt + 16)) {
                ASSERT_EQ(edited[i], image[i]) << "byte " << i;
            }
    }
}

TEST(BriscaImage, RecordOrderAndStepBytes) {
    CBriscaTemplate tpl;
    Populate(tpl);
    const Bytes image = Of(tpl.BuildImage());
    // Records do not follow the ids. Ids 0-23 come first, then 31-54, then 13 in an order of their
    // own. Record 26 is thus id 31 + 2 = 33, and record 49 is id 60.
    std::vector<int> order;
    for (int id = 0; id <= 23; ++id) order.push_back(id);
    for (int id = 31; id <= 54; ++id) order.push_back(id);
    for (int id : {24, 60, 26, 25, 27, 29, 55, 56, 57, 58, 59, 28, 30}) order.push_back(id);
    ASSERT_EQ(order.size(), 61u);
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ReadControlName(image.data() + kControlsAt + 44 * k, 16), IdName(order[k]));
    }
    // Step bytes do go by id, from 31 at byte 54 to 60 at byte 83, and hold step - 1. Ids below 31
    // have no step byte, so the loop after the read skips their steps.
    for (int id = 31; id <= 60; ++id) EXPECT_EQ(image[54 + id - 31], id % 7) << id;

    CBriscaTemplate back;
    ASSERT_TRUE(Read(back, image));
    for (int id = 0; id <= 60; ++id) {
        EXPECT_EQ(back.GetControlState(id)->GetName(), IdName(id));
        if (id >= 31) {
            EXPECT_EQ(back.GetControlState(id)->GetMultiStep(), 1 + id % 7);
        }
    }
    EXPECT_EQ(back.GetControlState(61), nullptr);
    EXPECT_EQ(back.GetControlState(-1), nullptr);
    EXPECT_EQ(back.GetControlStateA(31), nullptr);
    EXPECT_EQ(back.GetControlStateB(30), nullptr);
}

TEST(BriscaImage, EarlierLayoutIsUpgraded) {
    // A template in the current layout, and the same image in the earlier layout: the locals
    // three bytes shorter, everything from the step bytes to the zones three bytes lower, and
    // bit 0 of byte 126 clear.
    CBriscaTemplate tpl;
    Populate(tpl);
    tpl.GetLocals().m_overrideMIDIChannel = 9;
    tpl.GetLocals().m_padXAxisType = 2;
    tpl.SetZonesEnabled(true);
    // Zone index 3 is the last one and ends at byte 125, so it proves that the upgrade moves the
    // block up to its very end.
    tpl.GetKeyboardZone(3)->Reset(true);
    tpl.GetKeyboardZone(3)->m_midiChannel = 6;
    tpl.GetControlState(31)->SetAction(eActionStep);
    tpl.GetControlState(32)->SetAction(eActionToggle);
    tpl.GetControlState(33)->SetAction(eActionStep);
    const Bytes current = Of(tpl.BuildImage());
    Bytes earlier = current;
    // Drops the three newest locals at 51-53 and closes the gap: the step byte of control 31 goes
    // from 54 to 51, the zones flag from 85 to 82. The next loop zeroes the rest up to the
    // records, which clears the layout bit.
    for (int i = 51; i <= 122; ++i) earlier[i] = current[i + 3];
    for (int i = 123; i < kControlsAt; ++i) earlier[i] = 0;
    const Bytes original = earlier;

    CBriscaTemplate back;
    ASSERT_TRUE(Read(back, earlier));
    EXPECT_EQ(earlier, original);  // the caller's buffer is not changed
    EXPECT_TRUE(back.GetZonesEnabled());
    EXPECT_EQ(*back.GetKeyboardZone(3), *tpl.GetKeyboardZone(3));
    EXPECT_EQ(back.GetControlState(40)->GetMultiStep(), tpl.GetControlState(40)->GetMultiStep());
    // Bytes 52-54 keep their old values: the step bytes of controls 32-34 of the earlier
    // layout. Control 31 is a step button, so the override channel it lands on is cleared;
    // control 32 is not, so it gets step 1; control 33 clears the pad X type.
    EXPECT_EQ(back.GetLocals().m_overrideMIDIChannel, 0);
    EXPECT_EQ(back.GetLocals().m_padXAxisType, 0);
    // Populate's steps make these checks concrete: byte 53 holds 33 % 7 = 5, which is read as the
    // pad Y type, and byte 54 holds 34 % 7 = 6, which gives control 31 step 7.
    EXPECT_EQ(back.GetLocals().m_padYAxisType, current[56]);
    EXPECT_EQ(back.GetControlState(31)->GetMultiStep(), current[57] + 1);
    EXPECT_EQ(back.GetControlState(32)->GetMultiStep(), 1);

    // The mask is taken against the upgraded bytes: the template writes back in the current
    // layout, with the repaired settings as repaired.
    EXPECT_EQ(back.GetReceivedImage()[126] & 0x01, 0x01);
    const Bytes written = Of(back.WriteSysEx());
    EXPECT_EQ(written[126] & 0x01, 0x01);
    // Starts at 56 because bytes 51-55 are the ones touched by the kept values and the repair.
    // From there to 125 each byte is the earlier one from three places lower. The records from 145
    // on never move.
    EXPECT_EQ(Bytes(written.begin() + 56, written.begin() + 126),
              Bytes(original.begin() + 53, original.begin() + 123));
    EXPECT_EQ(written[51], 0);  // the override channel
    EXPECT_EQ(written[52], 0);  // the pad X type
    EXPECT_EQ(written[55], 0);  // control 32's step 1
    EXPECT_EQ(Bytes(written.begin() + kControlsAt, written.end()),
              Bytes(original.begin() + kControlsAt, original.end()));

    // The written image carries the layout bit, so a second read must not shift or repair it
    // again.
    CBriscaTemplate again;
    ASSERT_TRUE(Read(again, written));
    EXPECT_EQ(Of(again.WriteSysEx()), written);
    EXPECT_EQ(again.GetControlState(32)->GetMultiStep(), 1);

    // Read directly, without the base, the image is upgraded and repaired the same way.
    CBriscaTemplate direct;
    int pos = 0;
    ASSERT_TRUE(direct.ParseImage(original, pos));
    EXPECT_EQ(Of(direct.BuildImage()), Of(back.BuildImage()));
}
