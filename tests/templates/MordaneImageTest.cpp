/*
 * Checks how a Mordane template turns into a SysEx image and back. Single control records come
 * first, through Record and ReadBack; the later tests use whole 1808-byte images and look at the
 * fixed parts, the record order, the locals and the effect of an edit. The last test covers
 * ValidateTemplate, a separate call after reading that corrects values the reader lets through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProductImageHelpers.h"
#include "TestApp.h"
#include "templates/products/mordane/MordaneControl.h"
#include "templates/products/mordane/MordaneTemplate.h"
#include "templates/sysex/ControlName.h"

using namespace product_images;

namespace {

// Offset of the first 30-byte control record. There are 54 of them, so they end at 185 + 54 * 30 =
// 1805, three bytes before the end of the image.
const int kControlsAt = 185;

const char* const kRepairText =
    "Some controls in this template contain incorrect data.  They will be changed to the correct "
    "values - please save this template again.";

Bytes Record(bool continuous, const CBaseControlState& state) {
    return Of(WriteMordaneControl(continuous, state));
}

// The position must end past the whole record, since a caller reading several in a row starts the
// next one there.
CBaseControlState ReadBack(bool continuous, const Bytes& record) {
    CBaseControlState state;
    int pos = 0;
    EXPECT_TRUE(ReadMordaneControl(continuous, state, record, pos));
    EXPECT_EQ(pos, kMordaneControlRecordSize);
    return state;
}

}  // namespace

TEST(MordaneRecord, EveryTypeAndVariantRoundTrips) {
    struct Case {
        eMIDIControlType type;
        unsigned char stored;
        eMIDIControlType readAs;
    };
    // Two rows change on the way: eTypeNoteOnOffAlt is stored as 7 but read as eTypeNoteOnOff, and
    // eTypeDrumNote shares the stored 11 with eTypeAftertouch.
    const Case cases[] = {
        {eTypeDisabled, 0, eTypeDisabled},
        {eTypeCC, 1, eTypeCC},
        {eTypeNRPN, 2, eTypeNRPN},
        {eTypeRPN, 3, eTypeRPN},
        {eTypeSysEx, 4, eTypeSysEx},
        {eTypeMMC, 5, eTypeMMC},
        {eTypeNoteOnOff, 6, eTypeNoteOnOff},
        {eTypeNoteOnOffAlt, 7, eTypeNoteOnOff},
        {eTypeBankSelect, 8, eTypeBankSelect},
        {eTypeProgramChange, 9, eTypeProgramChange},
        {eTypePitchBend, 10, eTypePitchBend},
        {eTypeDrumNote, 11, eTypeAftertouch},
        {eTypeAftertouch, 11, eTypeAftertouch},
    };
    for (const auto& c : cases) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(ControlTypeName(c.type) + (continuous ? " continuous" : " button"));
            CBaseControlState in;
            in.SetType(c.type, false);
            in.SetName("Osc 2 Detune");
            in.SetOffValue(4, false);
            in.SetOnValue(100, false);
            in.SetSnapshotValue(60);
            in.SetMIDIControlLSBNum(33);
            in.SetMIDIControlMSBNum(1);
            // 100 is not a possible channel, so the MMC rows show that a device number is stored
            // whole.
            in.SetMIDIChannelOrMMCDeviceNum(c.type == eTypeMMC ? 100 : 15);
            in.SetMMCControlType(eMMCRewind);
            in.SetAction(eActionStep);
            in.SetMultiStep(4);
            in.SetFlagA1(true);
            in.SetFlagB1(true);
            in.SetDisplayFormat(eDisplayOnStrokeOff);
            const Bytes record = Record(continuous, in);
            ASSERT_EQ(record.size(), size_t(kMordaneControlRecordSize));
            // Data bytes inside a SysEx message must have the top bit clear.
            for (unsigned char byte : record) EXPECT_LT(byte, 0x80);
            EXPECT_EQ(record[16], c.stored);
            // Byte 26 is the step size minus 1, so 4 is stored as 3.
            EXPECT_EQ(record[26], continuous ? 0 : 3);

            const CBaseControlState out = ReadBack(continuous, record);
            EXPECT_EQ(out.GetType(), c.readAs);
            EXPECT_EQ(out.GetName(), "Osc 2 Detune");
            EXPECT_TRUE(out.GetFlagA1());
            EXPECT_TRUE(out.GetFlagB1());
            EXPECT_EQ(out.GetDisplayFormat(), eDisplayOnStrokeOff);
            EXPECT_EQ(out.GetMIDIControlLSBNum(), 33);
            EXPECT_EQ(out.GetMIDIControlMSBNum(), 1);
            // A continuous record carries no step and leaves the step size alone.
            EXPECT_EQ(out.GetMultiStep(), continuous ? 1 : 4);
            const bool mmc = c.type == eTypeMMC;
            // Neither continuous nor MMC records carry the action, so it stays at its default.
            EXPECT_EQ(out.GetAction(), continuous || mmc ? eActionNormal : eActionStep);
            if (mmc) {
                EXPECT_EQ(out.GetMMCControlType(), eMMCRewind);
                EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 100);
                // An MMC button stores its command in the off value's byte, which replaces the 4
                // set above; a continuous control keeps the 4.
                EXPECT_EQ(out.GetOffValue(), continuous ? 4 : eMMCRewind);
            } else {
                EXPECT_EQ(out.GetMIDIChannelOrMMCDeviceNum(), 15);
                EXPECT_EQ(out.GetSnapshotValue(), 60);
                EXPECT_EQ(out.GetOffValue(), 4);
                // An eTypeNoteOnOff button loses its on value of 100. The condition uses c.type,
                // not c.readAs, because eTypeNoteOnOffAlt reads back as the same type but keeps
                // the 100.
                EXPECT_EQ(out.GetOnValue(), !continuous && c.type == eTypeNoteOnOff ? 0 : 100);
            }
            // Rows whose type changed are left out: the Alt row would now write 6 where the record
            // has 7.
            if (c.type == c.readAs) {
                EXPECT_EQ(Record(continuous, out), record);
            }
        }
    }
}

TEST(MordaneImage, DefaultImage) {
    CMordaneTemplate tpl;
    const Bytes image = Of(tpl.BuildImage());
    ASSERT_EQ(image.size(), 1808u);
    EXPECT_EQ(
        Bytes(image.begin(), image.begin() + 7),
        (Bytes{0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x05, 0x7F}));
    EXPECT_EQ(Field(image, 13, 16), "Untitled        ");
    // Byte 48 ends the locals (13 + 35) and holds m_extra[7], 64 by default. The 185 - 49 = 136
    // bytes up to the first record are zero.
    EXPECT_EQ(image[48], 64);
    EXPECT_EQ(Bytes(image.begin() + 49, image.begin() + kControlsAt), Bytes(136, 0));
    EXPECT_EQ(image[1805], 18);
    EXPECT_EQ(image[1806], 52);
    EXPECT_EQ(image.back(), 0xF7);
    EXPECT_EQ(tpl.GetName(), "Untitled");
    EXPECT_FALSE(tpl.GetZonesEnabled());
    EXPECT_EQ(tpl.GetKeyboardZone(0), nullptr);
}

TEST(MordaneImage, VariedImageRoundTripsByteForByte) {
    for (uint32_t seed : {31u, 32u, 33u}) {
        SCOPED_TRACE(seed);
        Bytes image = VariedImage(1808, 0x05, seed);  // byte 6 is not looked at
        CMordaneTemplate tpl;
        ASSERT_TRUE(Read(tpl, image));
        EXPECT_EQ(tpl.GetDifferenceMask().size(), 1808u);
        EXPECT_EQ(Of(tpl.WriteSysEx()), image);

        tpl.GetControlState(0)->SetName("Edited");
        const Bytes edited = Of(tpl.WriteSysEx());
        EXPECT_EQ(Field(edited, kControlsAt, 16), "Edited          ");
        // The new name may touch its own field only, bytes 185 to 200.
        for (size_t i = 0; i < image.size(); ++i)
            if (i < size_t(kControlsAt) || i >= size_t(kControlsAt + 16)) {
                ASSERT_EQ(edited[i], image[i]) << "byte " << i;
            }
    }
}

TEST(MordaneImage, RecordOrder) {
    CMordaneTemplate tpl;
    // Naming each control after its id lets the name in a record tell which control was written
    // there.
    for (int id = 0; id <= 50; ++id) tpl.GetControlState(id)->SetName(IdName(id));
    const Bytes image = Of(tpl.BuildImage());
    std::vector<int> order;
    for (int id = 0; id <= 46; ++id) order.push_back(id);
    // Controls 47 and 48 change places in the image; for the others the record number equals the
    // id.
    for (int id : {48, 47, 49, 50}) order.push_back(id);
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ReadControlName(image.data() + kControlsAt + 30 * k, 16), IdName(order[k]));
    }
    // Records 51 to 53 belong to no control and have blank names.
    for (int k = 51; k < 54; ++k)
        EXPECT_EQ(Field(image, kControlsAt + 30 * k, 16), std::string(16, ' '));
    CMordaneTemplate back;
    ASSERT_TRUE(Read(back, image));
    for (int id = 0; id <= 50; ++id) EXPECT_EQ(back.GetControlState(id)->GetName(), IdName(id));
    // Starts below and ends above the valid ids, where all three getters must return null. Inside,
    // each id belongs to either A or B, never both.
    for (int id = -1; id <= 52; ++id) {
        SCOPED_TRACE(id);
        const bool a = (id >= 0 && id <= 21) || (id >= 44 && id <= 49);
        const bool b = (id >= 22 && id <= 43) || id == 50;
        EXPECT_EQ(back.GetControlStateA(id) != nullptr, a);
        EXPECT_EQ(back.GetControlStateB(id) != nullptr, b);
        EXPECT_EQ(back.GetControlState(id) != nullptr, a || b);
    }
}

TEST(MordaneImage, LocalsRoundTrip) {
    CMordaneTemplate tpl;
    CMordaneLocals& locals = tpl.GetLocals();
    locals.SetName("Mordane Bass");
    locals.m_keyboardMIDIChannel = 5;
    locals.m_keyboardUSBPort = false;
    locals.m_synthByControl = 3;
    locals.m_synthByMIDI = 1;
    locals.m_octave = 6;
    // The extra bytes are not stored in a row: m_extra[0] is at offset 17 of the locals,
    // m_extra[2] at 25 and m_extra[7] at 35.
    for (int i = 0; i < 8; ++i) locals.m_extra[i] = static_cast<unsigned char>(10 + i);
    const Bytes image = Of(tpl.BuildImage());
    EXPECT_EQ(image[13 + 19], 5);
    // 0x20 is MIDI port 1; the USB bit, 0x10, is clear.
    EXPECT_EQ(image[13 + 20], 0x20);
    EXPECT_EQ(image[13 + 17], 10);
    EXPECT_EQ(image[13 + 25], 12);
    EXPECT_EQ(image[13 + 35], 17);
    CMordaneTemplate back;
    ASSERT_TRUE(Read(back, image));
    EXPECT_EQ(back.GetName(), "Mordane Bass");
    EXPECT_EQ(back.GetLocals().m_synthByControl, 3);
    EXPECT_EQ(back.GetLocals().m_synthByMIDI, 1);
    EXPECT_FALSE(back.GetLocals().m_keyboardUSBPort);
    EXPECT_TRUE(back.GetLocals().m_keyboardMIDIPort1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(back.GetLocals().m_extra[i], 10 + i);
    EXPECT_EQ(Of(back.BuildImage()), image);
}

TEST(MordaneImage, RepairRunsOnceAndMarksTheTemplateModified) {
    struct Case {
        const char* name;
        std::function<void(CMordaneTemplate&)> damage;
    };
    // A record can carry display format 3 and the locals a non-zero extra byte 3, as the tests
    // above show, so it takes validation to remove them.
    const Case cases[] = {
        {"FlagA0", [](CMordaneTemplate& t) { t.GetControlState(3)->SetFlagA0(true); }},
        {"MIDI port 2", [](CMordaneTemplate& t) { t.GetControlState(50)->EnableMIDIPort2(true); }},
        {"display format 3",
         [](CMordaneTemplate& t) { t.GetControlState(22)->SetDisplayFormat(eDisplayOnStrokeOff); }},
        {"synth by control 5", [](CMordaneTemplate& t) { t.GetLocals().m_synthByControl = 5; }},
        {"extra byte 3", [](CMordaneTemplate& t) { t.GetLocals().m_extra[2] = 1; }},
        {"everything at once",
         [](CMordaneTemplate& t) {
             t.GetControlState(0)->SetFlagA0(true);
             t.GetControlState(1)->EnableMIDIPort2(true);
             t.GetLocals().m_synthByControl = -1;  // above 4 as an unsigned value
             t.GetLocals().m_extra[2] = 9;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMordaneTemplate tpl;
        ASSERT_TRUE(Read(tpl, Of(CMordaneTemplate().BuildImage())));
        tpl.SetSavedMark(true);
        c.damage(tpl);
        CMessageRecorder messages;
        tpl.ValidateTemplate();
        // One message in total, even for the row with four faults.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{kRepairText});
        EXPECT_FALSE(tpl.IsUnmodified());
        for (int id = 0; id <= 50; ++id) {
            const CBaseControlState* s = tpl.GetControlState(id);
            EXPECT_FALSE(s->GetFlagA0());
            EXPECT_FALSE(s->IsMIDIPort2Enabled());
            EXPECT_NE(s->GetDisplayFormat(), eDisplayOnStrokeOff);
        }
        // The cast turns a leftover -1 into a huge number, so one comparison covers both ends of 0
        // to 4.
        EXPECT_LE(static_cast<unsigned>(tpl.GetLocals().m_synthByControl), 4u);
        EXPECT_EQ(tpl.GetLocals().m_extra[2], 0);
        // Repaired, it passes.
        CMessageRecorder again;
        tpl.ValidateTemplate();
        EXPECT_TRUE(again.Texts().empty());
    }

    CMordaneTemplate clean;
    // 4 is the highest accepted value, so nothing is repaired and the saved mark holds.
    clean.GetLocals().m_synthByControl = 4;
    CMordaneTemplate tpl;
    ASSERT_TRUE(Read(tpl, Of(clean.BuildImage())));
    tpl.SetSavedMark(true);
    CMessageRecorder messages;
    tpl.ValidateTemplate();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(tpl.IsUnmodified());
}
