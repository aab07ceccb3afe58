#pragma once

#include <vector>

#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExSerializable.h"
#include "templates/sysex/SysExStream.h"

// The Harmak's audio inputs and the routing of its effects: the 16-byte audio record of a
// Harmak template image.
class CAudioSettingsData : public ISysExSerializable {
public:
    enum { kRecordSize = 16 };

    CAudioSettingsData() { SetDefaults(); }
    CAudioSettingsData(const CAudioSettingsData&) = default;
    CAudioSettingsData& operator=(const CAudioSettingsData&) = default;

    void SetDefaults();
    // Fails only when fewer than 16 bytes remain.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    bool operator==(const CAudioSettingsData& other) const;
    bool operator!=(const CAudioSettingsData& other) const { return !(*this == other); }

    // Every field of the record is a whole byte, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);

    unsigned char m_inputMode;  // 0 two mono inputs, 2 one stereo input
    unsigned char m_input1Gain;
    unsigned char m_input1Pan;
    unsigned char m_spare1;      // not edited; kept
    unsigned char m_fx1Routing;  // 0 bypass, 1 listen and record, 2 listen without recording
    unsigned char m_input2Gain;
    unsigned char m_input2Pan;
    unsigned char m_spare2;
    unsigned char m_fx2Routing;
    unsigned char m_stereoGain;
    unsigned char m_stereoWidth;
    unsigned char m_spare3;
    unsigned char m_stereoFxRouting;
};

// One of the Harmak's two effect processors (effect 1 also serves the stereo input): the 64-byte
// effect record of a Harmak template image. Values are the raw 0..127 the unit stores.
class CEffectSettingsData : public ISysExSerializable {
public:
    enum { kRecordSize = 64 };

    CEffectSettingsData() { SetDefaults(); }
    CEffectSettingsData(const CEffectSettingsData&) = default;
    CEffectSettingsData& operator=(const CEffectSettingsData&) = default;

    void SetDefaults();
    // Fails only when fewer than 64 bytes remain; the unused bytes are skipped.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    bool operator==(const CEffectSettingsData& other) const;
    bool operator!=(const CEffectSettingsData& other) const { return !(*this == other); }

    // Every field of the record is a whole byte, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);

    unsigned char m_delayLevel;
    unsigned char m_delayDecay;
    unsigned char m_delayFeedback;
    unsigned char m_delayWidth;
    unsigned char m_delayType;
    unsigned char m_reverbType;
    unsigned char m_reverbLevel;
    unsigned char m_reverbDecay;
    unsigned char m_chorusType;
    unsigned char m_chorusLevel;
    unsigned char m_chorusRate;
    unsigned char m_chorusModDepth;
    unsigned char m_chorusModCentre;
    unsigned char m_compressorRatio;
    unsigned char m_compressorThreshold;
    unsigned char m_compressorAuto;
    unsigned char m_compressorAttack;
    unsigned char m_compressorDecay;
    unsigned char m_distortionLevel;
    unsigned char m_distortionOutput;
    unsigned char m_distortionCompensation;
    unsigned char m_eqLow;
    unsigned char m_eqMid;
    unsigned char m_eqHigh;
};
