/*
 * Pins the byte layout of two SysEx records, 16 bytes of audio settings and 64 bytes of effect
 * settings, by reading and writing them. Both types read from a byte vector at a position passed
 * by reference: success moves the position past the record, and refusal leaves it and the fields
 * alone. Two tests fill the input with a running count, so the value of a field gives away the
 * offset it was read from, and the written bytes show which offsets are kept.
 */
#include <gtest/gtest.h>

#include "templates/products/harmak/HarmakAudioSettings.h"

namespace {
std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
    return std::vector<unsigned char>(values.begin(), values.end());
}
}  // namespace

TEST(HarmakAudioSettings, DefaultRecordsAsTheUnitStoresThem) {
    EXPECT_EQ(CAudioSettingsData().WriteSysEx(),
              Bytes({0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x7F, 0x00, 0x00, 0x40, 0x7F, 0x00,
                     0x00, 0x00, 0x00}));

    std::vector<unsigned char> effect;
    // The record is built from runs of values and gaps of zeros, so positions follow from the
    // lengths: 5 values and 5 zeros put the next group at offset 10.
    auto add = [&](std::initializer_list<int> values) {
        effect.insert(effect.end(), values.begin(), values.end());
    };
    auto zeros = [&](int n) { effect.insert(effect.end(), n, 0); };
    add({0x00, 0x40, 0x40, 0x7F, 0x00});
    zeros(5);
    add({0x00, 0x03, 0x5A});
    zeros(7);
    add({0x00, 0x00, 0x14, 0x40, 0x40});
    zeros(5);
    add({0x00, 0x40, 0x00, 0x40});
    zeros(2);
    add({0x7F});
    zeros(5);
    add({0x00, 0x64, 0x40});
    zeros(3);
    add({0x40, 0x40, 0x40});
    zeros(13);
    ASSERT_EQ(effect.size(), 64u);
    EXPECT_EQ(CEffectSettingsData().WriteSysEx(), effect);
}

TEST(HarmakAudioSettings, EffectFieldsSitAtTheirSwappedOffsets) {
    // Every byte holds its own offset, so each field shows where it was read from.
    std::vector<unsigned char> bytes(2 + 64);
    for (int i = 0; i < 64; ++i) bytes[2 + i] = static_cast<unsigned char>(i);
    CEffectSettingsData fx;
    int pos = 2;
    ASSERT_TRUE(fx.ReadSysEx(bytes, pos));
    EXPECT_EQ(pos, 66);
    struct Case {
        const char* name;
        unsigned char value;
        int offset;
    };
    const Case kCases[] = {
        {"delay level", fx.m_delayLevel, 0},
        {"delay type", fx.m_delayType, 4},
        {"reverb level", fx.m_reverbLevel, 10},
        {"reverb type", fx.m_reverbType, 11},
        {"reverb decay", fx.m_reverbDecay, 12},
        {"chorus level", fx.m_chorusLevel, 20},
        {"chorus type", fx.m_chorusType, 21},
        {"chorus mod centre", fx.m_chorusModCentre, 24},
        {"comp ratio", fx.m_compressorRatio, 30},
        {"comp attack", fx.m_compressorAttack, 32},
        {"comp decay", fx.m_compressorDecay, 33},
        {"comp auto", fx.m_compressorAuto, 36},
        {"dist level", fx.m_distortionLevel, 42},
        {"dist comp", fx.m_distortionCompensation, 43},
        {"dist output", fx.m_distortionOutput, 44},
        {"eq low", fx.m_eqLow, 48},
        {"eq high", fx.m_eqHigh, 49},
        {"eq mid", fx.m_eqMid, 50},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.offset);
    }
    // Written back, only the listed offsets carry values.
    CSysExStream out = fx.WriteSysEx();
    ASSERT_EQ(out.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        // These ranges also take in offsets the table above does not name, such as 1 to 3, 22 and
        // 23, which still have to survive the round trip.
        const bool used = (i <= 4) || (i >= 10 && i <= 12) || (i >= 20 && i <= 24) ||
                          (i >= 30 && i <= 33) || i == 36 || (i >= 42 && i <= 44) ||
                          (i >= 48 && i <= 50);
        EXPECT_EQ(out[i], used ? i : 0);
    }
}

TEST(HarmakAudioSettings, AudioFieldsAndSkippedBytes) {
    std::vector<unsigned char> bytes(16);
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(0x10 + i);
    CAudioSettingsData audio;
    int pos = 0;
    ASSERT_TRUE(audio.ReadSysEx(bytes, pos));
    EXPECT_EQ(pos, 16);
    EXPECT_EQ(audio.m_inputMode, 0x10);
    EXPECT_EQ(audio.m_input1Gain, 0x12);
    EXPECT_EQ(audio.m_fx1Routing, 0x15);
    EXPECT_EQ(audio.m_stereoFxRouting, 0x1D);
    std::vector<unsigned char> expected = bytes;
    // Offsets 1, 14 and 15 come in as 0x11, 0x1E and 0x1F but go out as zero.
    expected[1] = expected[14] = expected[15] = 0;
    EXPECT_EQ(audio.WriteSysEx(), expected);

    CAudioSettingsData other = audio;
    EXPECT_TRUE(other == audio);
    other.m_spare2 = 1;
    EXPECT_TRUE(other != audio);
}

TEST(HarmakAudioSettings, ShortInputIsRefusedWithoutReading) {
    std::vector<unsigned char> bytes(70, 0x11);
    CEffectSettingsData fx;
    // One byte too few for the record. No default value is 0x11, so a partial read would show in
    // the comparison.
    int pos = 7;  // 63 bytes remain
    EXPECT_FALSE(fx.ReadSysEx(bytes, pos));
    EXPECT_EQ(pos, 7);
    EXPECT_TRUE(fx == CEffectSettingsData());
    CAudioSettingsData audio;
    // Beyond the end, an unsigned 70 - 71 would wrap to a huge remaining count, so the position
    // needs its own check.
    pos = 71;
    EXPECT_FALSE(audio.ReadSysEx(bytes, pos));
    pos = -1;
    EXPECT_FALSE(audio.ReadSysEx(bytes, pos));
    EXPECT_TRUE(audio == CAudioSettingsData());
}

TEST(HarmakAudioSettings, ValuesAboveDataRangeNeverBecomeStatusBytes) {
    CEffectSettingsData fx;
    // In MIDI a byte of 0x80 or more is a status byte, and 0xF7 would end the message early. The
    // test asks only for results below 0x80, not for a particular way of getting there.
    fx.m_delayLevel = 0xF7;
    fx.m_eqMid = 0xF0;
    fx.m_reverbDecay = 0x85;
    CSysExStream out = fx.WriteSysEx();
    for (unsigned char b : out) EXPECT_LT(b, 0x80);
}
