#include <gtest/gtest.h>

#include <functional>

#include "TestApp.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/sysex/EditorTypes.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Append(Bytes& out, std::initializer_list<int> values) {
    out.insert(out.end(), values.begin(), values.end());
}
void AppendRepeated(Bytes& out, int count, int value) {
    out.insert(out.end(), count, static_cast<unsigned char>(value));
}

// The image of a new template, written out from the format rather than from the code.
Bytes NewTemplateImage() {
    Bytes b;
    Append(b, {0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x00, 0x7F, 0x00,
               0x00, 0x11, 0x02, 0x00, 0x01});
    Append(b, {0x55, 0x6E, 0x74, 0x69, 0x74, 0x6C, 0x65, 0x64});  // Untitled
    AppendRepeated(b, 8, 0x20);
    Append(b, {0x00, 0x55, 0x6E, 0x6B, 0x6E, 0x6F, 0x77, 0x6E});  // Unknown
    AppendRepeated(b, 6, 0x20);
    Append(b, {0x00, 0x70, 0x00, 0x00, 0x02, 0x04, 0x02, 0x00, 0x00, 0x00});
    // Audio record.
    Append(b, {0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x7F, 0x00, 0x00, 0x40, 0x7F, 0x00, 0x00,
               0x00, 0x00});
    for (int fx = 0; fx < 2; ++fx) {
        Append(b, {0x00, 0x40, 0x40, 0x7F, 0x00});
        AppendRepeated(b, 5, 0);
        Append(b, {0x00, 0x03, 0x5A});
        AppendRepeated(b, 7, 0);
        Append(b, {0x00, 0x00, 0x14, 0x40, 0x40});
        AppendRepeated(b, 5, 0);
        Append(b, {0x00, 0x40, 0x00, 0x40});
        AppendRepeated(b, 2, 0);
        Append(b, {0x7F});
        AppendRepeated(b, 5, 0);
        Append(b, {0x00, 0x64, 0x40});
        AppendRepeated(b, 3, 0);
        Append(b, {0x40, 0x40, 0x40});
        AppendRepeated(b, 13, 0);
    }
    Append(b, {0x00, 0x00});  // opaque byte, zones off
    // Zone 1 has MIDI port 2 because the Harmak has a second MIDI port.
    Append(b, {0x70, 0x02, 0x00, 0x7F, 0x40, 0x07, 0x00, 0x00, 0x00, 0x00});
    for (int z = 0; z < 3; ++z)
        Append(b, {0x00, 0x02, 0x00, 0x7F, 0x40, 0x07, 0x00, 0x00, 0x00, 0x00});
    AppendRepeated(b, 166, 0);
    for (int r = 0; r < 150; ++r) {
        AppendRepeated(b, 16, 0x20);
        Append(b, {0x00, 0x00, 0x7F, 0x30, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});
        AppendRepeated(b, 24, 0);
    }
    Append(b, {0x12, 0x34, 0xF7});
    return b;
}

int RecordOffset(int n) { return 405 + 52 * n; }

// A fixture with every byte the model does not keep changed, and one type stored as 7.
Bytes UnitImage() {
    Bytes b = NewTemplateImage();
    b[197] = 0x5A;           // opaque byte
    b[198] = 0x03;           // zones on, and a bit the model drops
    b[199 + 10 + 6] = 0x01;  // zone 2, bytes 6-9
    b[199 + 10 + 9] = 0x7E;
    b[239 + 20] = 0x33;           // reserved area
    b[RecordOffset(5) + 16] = 7;  // record 5 (id 4): Note On/Off stored as 7
    b[8205] = 0x01;               // trailing bytes
    b[8206] = 0x02;
    return b;
}

void ExpectSameBytes(const Bytes& actual, const Bytes& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i << ": " << int(actual[i])
                          << " instead of " << int(expected[i]);
            return;
        }
}

}  // namespace

TEST(HarmakTemplate, NewTemplateImage) {
    CHarmakTemplate t;
    CSysExStream image = t.WriteSysEx();
    EXPECT_EQ(image.size(), 8208u);
    EXPECT_EQ(t.GetSysExSize(), 8208);
    ExpectSameBytes(image, NewTemplateImage());
    EXPECT_EQ(t.GetName(), "Unknown - Untitled");
    EXPECT_EQ(t.GetDefaultFileName(), "Unknown - Untitled.syx");
}

TEST(HarmakTemplate, ReadingAndWritingBackKeepsWhatTheModelDoesNot) {
    const Bytes unit = UnitImage();
    CHarmakTemplate t;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(unit, pos));
    EXPECT_EQ(pos, 8208);
    EXPECT_TRUE(t.GetZonesEnabled());
    EXPECT_EQ(t.GetControlState(4)->GetType(), eTypeNoteOnOff);
    EXPECT_TRUE(HasNonZeroByte(t.GetDifferenceMask()));
    ExpectSameBytes(t.WriteSysEx(), unit);
    // Built by the model alone, the image is what the model keeps.
    CSysExStream built = t.BuildImage();
    EXPECT_EQ(built[198], 1);
    EXPECT_EQ(built[RecordOffset(5) + 16], eTypeNoteOnOff);
    EXPECT_EQ(built[239 + 20], 0);
}

TEST(HarmakTemplate, ADamagedImageIsNeverWrittenBackAsABrokenMessage) {
    Bytes damaged = UnitImage();
    damaged[8207] = 0x00;  // the final F7 is not examined on reading
    damaged[197] = 0xF7;   // an end of message inside the data
    damaged[239 + 5] = 0x85;
    CHarmakTemplate t;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(damaged, pos));
    EXPECT_TRUE(HasNonZeroByte(t.GetDifferenceMask()));
    Bytes expected = UnitImage();
    expected[197] = 0x00;
    ExpectSameBytes(t.WriteSysEx(), expected);
    EXPECT_TRUE(t.WriteSysEx().IsValid());
}

// Template files as a cut transfer or a damaged disk leaves them (tests/data), opened the way a
// file is: each is refused and leaves the template as it was, and without its one fault the same
// bytes are a new template's image again.
TEST(HarmakTemplate, DamagedFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* file;
        bool whole;                        // the file holds a message from F0 to F7
        std::function<void(Bytes&)> mend;  // takes the fault out
    };
    const Case kCases[] = {
        {"harmak_truncated.syx", false, [](Bytes& b) { b.push_back(0xF7); }},
        {"harmak_stray_byte.syx", true, [](Bytes& b) { b.erase(b.begin() + 4000); }},
        {"harmak_bad_header.syx", true, [](Bytes& b) { b[6] = 0x7F; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        CSysExStream file;
        EXPECT_EQ(file.ReadFromFile(std::string(HARMAK_TEST_DATA) + "/" + c.file, 0), c.whole);
        ASSERT_FALSE(file.empty()) << "the fixture cannot be read";
        Bytes bytes(file.begin(), file.end());
        // The fixtures carry the maker id 00 21 3C; a build for another id lays its own over it,
        // so that each file keeps only its own fault.
        bytes[1] = kManufacturerId1;
        bytes[2] = kManufacturerId2;
        bytes[3] = kManufacturerId3;

        CHarmakTemplate t;
        int pos = 0;
        ASSERT_TRUE(t.ReadSysEx(UnitImage(), pos));
        const CSysExStream before = t.WriteSysEx();
        pos = 0;
        EXPECT_FALSE(t.ReadSysEx(bytes, pos));
        EXPECT_EQ(pos, 0);
        ExpectSameBytes(t.WriteSysEx(), before);
        EXPECT_TRUE(t.GetZonesEnabled());

        c.mend(bytes);
        CHarmakTemplate mended;
        pos = 0;
        EXPECT_TRUE(mended.ReadSysEx(bytes, pos));
        ExpectSameBytes(bytes, NewTemplateImage());
    }
}

TEST(HarmakTemplate, AnEditedFieldIsWrittenAsSet) {
    const Bytes unit = UnitImage();
    CHarmakTemplate t;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(unit, pos));
    // 7 was read as 6; the user picks NRPN (2). Merging bits of 7 into 2 would give RPN (3).
    t.GetControlState(4)->SetType(eTypeNRPN, true);
    t.GetControlState(0)->SetName("Cutoff");
    t.SetZonesEnabled(false);
    Bytes expected = unit;
    expected[RecordOffset(5) + 16] = eTypeNRPN;
    expected[RecordOffset(5) + 20] = 0x00;  // flags B: FlagB0 clear for NRPN (was clear already)
    const char* name = "Cutoff          ";
    for (int i = 0; i < 16; ++i)
        expected[RecordOffset(0) + i] = static_cast<unsigned char>(name[i]);
    expected[198] = 0x02;  // zones off; bit 1, which the model drops, stays as the unit wrote it
    ExpectSameBytes(t.WriteSysEx(), expected);
    // Setting it back to what was read gives the unit's byte again.
    t.GetControlState(4)->SetType(eTypeNoteOnOff, true);
    EXPECT_EQ(t.WriteSysEx()[RecordOffset(5) + 16], 7);
}

TEST(HarmakTemplate, RecordOrderFollowsThePanel) {
    CHarmakTemplate t;
    for (int id = 0; id <= 148; ++id) t.GetControlState(id)->SetName(wxString::Format("id%d", id));
    CSysExStream image = t.WriteSysEx();
    auto nameAt = [&](int n) {
        return std::string(image.begin() + RecordOffset(n), image.begin() + RecordOffset(n) + 16);
    };
    // Every id appears exactly once; the last record is the spare one.
    std::vector<int> seen(149, 0);
    std::vector<int> order;
    for (int n = 0; n < 149; ++n) {
        int id = -1;
        ASSERT_EQ(std::sscanf(nameAt(n).c_str(), "id%d", &id), 1) << n;
        ASSERT_TRUE(id >= 0 && id <= 148);
        ++seen[id];
        order.push_back(id);
    }
    EXPECT_EQ(seen, std::vector<int>(149, 1));
    EXPECT_EQ(nameAt(149), std::string(16, ' '));
    struct Case {
        int record;
        int id;
    };
    const Case kCases[] = {{0, 0},    {1, 93},   {2, 1},   {8, 7},    {9, 94},
                           {63, 104}, {65, 106}, {66, 52}, {141, 91}, {142, 90}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(order[c.record], c.id);
    }
    auto at = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_EQ(at(91) + 1, at(90));
    EXPECT_EQ(at(89) + 1, at(91));
    EXPECT_EQ(at(90) + 1, at(92));
    EXPECT_EQ(order.back(), 148);
    // Records of ids up to 92 are continuous-format, the others button-format (step byte).
    t.GetControlState(92)->SetMultiStep(9);
    t.GetControlState(144)->SetMultiStep(9);
    image = t.WriteSysEx();
    EXPECT_EQ(image[RecordOffset(at(92)) + 47], 0);
    EXPECT_EQ(image[RecordOffset(at(144)) + 47], 8);
}

TEST(HarmakTemplate, ControlBlocksAndStates) {
    CHarmakTemplate t;
    EXPECT_EQ(t.GetMaxControlIndex(), 148);
    for (int id = -2; id <= 151; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CHarmakTemplate::IsControlBlockA(id), id >= 0 && id <= 92);
        EXPECT_EQ(CHarmakTemplate::IsControlBlockB(id), id >= 93 && id <= 149);
        const bool hasState = id >= 0 && id <= 148;
        EXPECT_EQ(t.GetControlState(id) != nullptr, hasState);
        EXPECT_EQ(t.GetControlStateA(id) != nullptr, id >= 0 && id <= 92);
        EXPECT_EQ(t.GetControlStateB(id) != nullptr, id >= 93 && id <= 148);
        if (hasState) {
            EXPECT_EQ(t.GetControlState(id)->IsContinuous(), id <= 92);
        }
        EXPECT_TRUE(t.IsPrimaryControlIndex(id));
    }
    EXPECT_EQ(t.GetGroupData(), nullptr);
    EXPECT_NE(t.GetKeyboardZone(3), nullptr);
    EXPECT_EQ(t.GetKeyboardZone(4), nullptr);
}

TEST(HarmakTemplate, ZoneRecords) {
    Bytes image = NewTemplateImage();
    const int zone2 = 199 + 10;
    image[zone2 + 0] = 0x15;  // channel 5, USB
    image[zone2 + 2] = 70;    // bottom above top: the unit's values as stored
    image[zone2 + 3] = 60;
    image[zone2 + 4] = 0x3A;
    image[zone2 + 5] = 0x02;  // mod wheel only
    CHarmakTemplate t;
    t.GetKeyboardZone(1)->m_usbPort2 = true;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(image, pos));
    const CKeyboardZone* z = t.GetKeyboardZone(1);
    EXPECT_EQ(z->m_midiChannel, 5);
    EXPECT_TRUE(z->m_usbPort);
    EXPECT_FALSE(z->m_midiPort1);
    EXPECT_TRUE(z->m_usbPort2);  // not in the record: stays as it was
    EXPECT_EQ(z->GetBottomNote(), 70);
    EXPECT_EQ(z->GetTopNote(), 60);
    EXPECT_EQ(z->m_transpose, 0x3A);
    EXPECT_FALSE(z->m_pitchBend);
    EXPECT_TRUE(z->m_modWheel);
    EXPECT_FALSE(z->m_aftertouch);
    ExpectSameBytes(t.BuildImage(), image);
}

TEST(HarmakTemplate, LocalsRecordCutsNamesToTheirWidth) {
    CHarmakTemplate t;
    t.GetLocalData()->SetName("A name far longer than sixteen");
    t.GetLocalData()->SetMfrName("Manufacturer13X");
    CSysExStream image = t.WriteSysEx();
    EXPECT_EQ(std::string(image.begin() + 13, image.begin() + 29), "A name far longe");
    EXPECT_EQ(image[29], 0);  // spare byte 1 in its place
    EXPECT_EQ(std::string(image.begin() + 30, image.begin() + 43), "Manufacturer1");
    EXPECT_EQ(image[44], 0x70);  // keyboard byte in its place
    CHarmakTemplate back;
    int pos = 0;
    ASSERT_TRUE(back.ReadSysEx(image, pos));
    EXPECT_EQ(back.GetName(), "Manufacturer1 - A name far longe");

    CTemplateLocalData* locals = back.GetLocalData();
    locals->m_autoSnapshot = true;
    locals->m_synthTemplate = true;
    locals->m_aftertouch = false;
    locals->m_keyboardMIDIChannel = 9;
    locals->m_keyboardMIDIPort2 = false;
    locals->m_padXAxisType = 3;
    image = back.WriteSysEx();
    EXPECT_EQ(image[13 + 31], 0x39);
    EXPECT_EQ(image[13 + 36], 0x05);
    EXPECT_EQ(image[13 + 38], 3);
}

TEST(HarmakTemplate, LocalsRecordBitsAreReadAndTheOtherSettingsKept) {
    struct Case {
        const char* name;
        int keyboard;  // byte 31
        int options;   // byte 36
        int channel;
        bool usb, midi1, midi2;
        bool autoSnapshot, synthTemplate, aftertouch;
    };
    const Case kCases[] = {
        {"new template", 0x70, 0x02, 0, true, true, true, false, false, true},
        {"channel 9, USB, MIDI 1", 0x39, 0x05, 9, true, true, false, true, true, false},
        {"channel 16, MIDI 2 only", 0x4F, 0x07, 15, false, false, true, true, false, false},
        {"nothing set", 0x00, 0x00, 0, false, false, false, false, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes image = NewTemplateImage();
        image[13 + 31] = static_cast<unsigned char>(c.keyboard);
        image[13 + 36] = static_cast<unsigned char>(c.options);
        image[13 + 35] = 0x06;  // octave +2, stored plus 4
        CHarmakTemplate t;
        CTemplateLocalData* locals = t.GetLocalData();
        // Settings the record does not carry.
        locals->m_potPickup = true;
        locals->m_spare5 = 9;
        locals->m_groupPages = 3;
        locals->m_groupPageNumber = 2;
        locals->m_standardTemplate = 1;
        locals->m_synthByControl = 5;
        locals->m_synthByMIDI = 6;
        int pos = 0;
        ASSERT_TRUE(t.ReadSysEx(image, pos));
        EXPECT_EQ(locals->m_keyboardMIDIChannel, c.channel);
        EXPECT_EQ(locals->m_keyboardUSBPort, c.usb);
        EXPECT_EQ(locals->m_keyboardMIDIPort1, c.midi1);
        EXPECT_EQ(locals->m_keyboardMIDIPort2, c.midi2);
        EXPECT_EQ(locals->m_autoSnapshot, c.autoSnapshot);
        EXPECT_EQ(locals->m_synthTemplate, c.synthTemplate);
        EXPECT_EQ(locals->m_aftertouch, c.aftertouch);
        EXPECT_EQ(locals->m_octave, 6);
        EXPECT_TRUE(locals->m_potPickup);
        EXPECT_EQ(locals->m_spare5, 9);
        EXPECT_EQ(locals->m_groupPages, 3);
        EXPECT_EQ(locals->m_groupPageNumber, 2);
        EXPECT_EQ(locals->m_standardTemplate, 1);
        EXPECT_EQ(locals->m_synthByControl, 5);
        EXPECT_EQ(locals->m_synthByMIDI, 6);
        // The model itself rebuilds the record, not only the difference mask.
        ExpectSameBytes(t.BuildImage(), image);
    }
}

TEST(HarmakTemplate, UnchangedTemplateWithAnMMCButtonValidatesSilently) {
    CHarmakTemplate source;
    CBaseControlState* mmc = source.GetControlState(100);
    mmc->SetType(eTypeMMC, false);
    mmc->SetMMCControlType(eMMCPause);
    mmc->SetOffValue(0, false);
    CBaseControlState* mom = source.GetControlState(101);
    mom->SetType(eTypeMMC, false);
    mom->SetMMCControlType(eMMCRecord);
    mom->SetAction(eActionMomentary);
    CSysExStream image = source.WriteSysEx();

    CHarmakTemplate t;
    int pos = 0;
    ASSERT_TRUE(t.ReadSysEx(image, pos));
    t.SetSavedMark(true);
    t.ValidateTemplate();  // any message box fails the test
    EXPECT_TRUE(t.IsUnmodified());
    EXPECT_EQ(t.GetControlState(100)->GetOffValue(), eMMCPause);
    ExpectSameBytes(t.WriteSysEx(), image);
}

TEST(HarmakTemplate, CopiesGoThroughTheImage) {
    CHarmakTemplate a;
    int pos = 0;
    const Bytes unit = UnitImage();
    ASSERT_TRUE(a.ReadSysEx(unit, pos));
    a.GetControlState(3)->SetName("Copied");
    CHarmakTemplate b(a);
    ExpectSameBytes(b.WriteSysEx(), a.WriteSysEx());
    EXPECT_EQ(b.GetControlState(3)->GetName(), "Copied");
    EXPECT_FALSE(b.IsUnmodified());
    EXPECT_TRUE(b.GetControlState(3)->IsContinuous());
    EXPECT_FALSE(b.GetControlState(93)->IsContinuous());
}

TEST(HarmakTemplate, SetDefaultsKeepsHistoryAndResetsTheRest) {
    CHarmakTemplate t;
    int pos = 0;
    Bytes unit = UnitImage();
    // The last record belongs to no id: only the spare state carries it, and it must not
    // outlive the defaults either.
    const int spare = RecordOffset(149);
    const std::string name = "Spare record    ";
    std::copy(name.begin(), name.end(), unit.begin() + spare);
    unit[spare + 16] = eTypeCC;
    unit[spare + 17] = 0x05;
    unit[spare + 47] = 0x03;
    ASSERT_TRUE(t.ReadSysEx(unit, pos));
    const CSysExStream read = t.BuildImage();
    ASSERT_EQ(std::string(read.begin() + spare, read.begin() + spare + 16), name);
    ASSERT_EQ(read[spare + 47], 0x03);
    t.SetDefaults();
    ExpectSameBytes(t.BuildImage(), NewTemplateImage());
}

TEST(HarmakTemplate, BuildFromPluginData) {
    CPluginData plugin;
    plugin.m_name = "Big Synth";
    plugin.m_vendor = "Vendor";
    for (int i = 0; i < 160; ++i)
        plugin.m_params.emplace_back(wxString::Format("Param %d", i), wxString::Format("P%d", i),
                                     i);
    CHarmakTemplate t;
    t.SetSavedMark(true);
    {
        CMessageRecorder messages;
        t.BuildFromPluginData(plugin);
        EXPECT_EQ(
            messages.Texts(),
            std::vector<std::string>{
                "Too many parameters - 11 were not mapped out of a total of 160.\n\nYou can map "
                "the other "
                "parameters by right-clicking on a control and choosing \"Imported Controls\".  "
                "The menu "
                "shows all the parameters from the plugin - those which have been assigned to the "
                "template have a check mark next to them."});
    }
    EXPECT_EQ(t.GetName(), "Vendor - Big Synth");
    EXPECT_FALSE(t.IsUnmodified());
    EXPECT_EQ(t.GetImportedControls().size(), 160u);
    EXPECT_EQ(t.GetControlState(0)->GetName(), "P0");
    EXPECT_EQ(t.GetControlState(0)->GetType(), eTypeCC);
    EXPECT_EQ(t.GetControlState(148)->GetParameterName(), "Param 148");

    CPluginData small;
    small.m_params = {{"Cutoff", "Cut", 0}, {"Res", "Res", 1}};
    CHarmakTemplate u;
    u.BuildFromPluginData(small);  // all fit: no message
    EXPECT_EQ(u.GetControlState(1)->GetName(), "Res");
    EXPECT_EQ(u.GetControlState(2)->GetType(), eTypeDisabled);
}
