/*
 * Carries the audio and effect records between their byte images and their members by walking two
 * tables, each entry pairing a byte offset with a member and its default. The public methods hold
 * no field logic: each hands its table, and where needed the record size, to one of five templates
 * that reset, read, write, compare or list the fields. A new table entry therefore takes part in
 * all five at once. A member left out of its table would be skipped by all of them, and would
 * start indeterminate, since the constructors rely on SetDefaults alone.
 */
#include "templates/products/harmak/HarmakAudioSettings.h"

#include <cstddef>

#include "templates/sysex/RecordOrder.h"

namespace {

// A field of a record at its byte offset; the offsets not listed are zero on writing and
// skipped on reading.
template <class Record>
struct SField {
    // Counts from the start of the record, not of the image, and must stay below the record size,
    // because the loops index with it unchecked.
    int offset;
    unsigned char Record::*field;
    unsigned char byDefault;
};

using SAudioField = SField<CAudioSettingsData>;
using SEffectField = SField<CEffectSettingsData>;

// Audio record: bytes 1, 14 and 15 are unused.
const SAudioField kAudioLayout[] = {
    {0, &CAudioSettingsData::m_inputMode, 0},        {2, &CAudioSettingsData::m_input1Gain, 64},
    {3, &CAudioSettingsData::m_input1Pan, 0},        {4, &CAudioSettingsData::m_spare1, 0},
    {5, &CAudioSettingsData::m_fx1Routing, 0},       {6, &CAudioSettingsData::m_input2Gain, 64},
    {7, &CAudioSettingsData::m_input2Pan, 127},      {8, &CAudioSettingsData::m_spare2, 0},
    {9, &CAudioSettingsData::m_fx2Routing, 0},       {10, &CAudioSettingsData::m_stereoGain, 64},
    {11, &CAudioSettingsData::m_stereoWidth, 127},   {12, &CAudioSettingsData::m_spare3, 0},
    {13, &CAudioSettingsData::m_stereoFxRouting, 0},
};

// Effect record. The unit stores some fields in another order than the model keeps them:
// reverb level before its type, chorus level before its type, compressor auto after its
// attack and decay, distortion compensation before its output, EQ high before mid.
const SEffectField kEffectLayout[] = {
    {0, &CEffectSettingsData::m_delayLevel, 0},
    {1, &CEffectSettingsData::m_delayDecay, 64},
    {2, &CEffectSettingsData::m_delayFeedback, 64},
    {3, &CEffectSettingsData::m_delayWidth, 127},
    {4, &CEffectSettingsData::m_delayType, 0},
    {10, &CEffectSettingsData::m_reverbLevel, 0},
    {11, &CEffectSettingsData::m_reverbType, 3},
    {12, &CEffectSettingsData::m_reverbDecay, 90},
    {20, &CEffectSettingsData::m_chorusLevel, 0},
    {21, &CEffectSettingsData::m_chorusType, 0},
    {22, &CEffectSettingsData::m_chorusRate, 20},
    {23, &CEffectSettingsData::m_chorusModDepth, 64},
    {24, &CEffectSettingsData::m_chorusModCentre, 64},
    {30, &CEffectSettingsData::m_compressorRatio, 0},
    {31, &CEffectSettingsData::m_compressorThreshold, 64},
    {32, &CEffectSettingsData::m_compressorAttack, 0},
    {33, &CEffectSettingsData::m_compressorDecay, 64},
    {36, &CEffectSettingsData::m_compressorAuto, 127},
    {42, &CEffectSettingsData::m_distortionLevel, 0},
    {43, &CEffectSettingsData::m_distortionCompensation, 100},
    {44, &CEffectSettingsData::m_distortionOutput, 64},
    {48, &CEffectSettingsData::m_eqLow, 64},
    {49, &CEffectSettingsData::m_eqHigh, 64},
    {50, &CEffectSettingsData::m_eqMid, 64},
};

template <class Record, size_t N>
void SetRecordDefaults(Record& record, const SField<Record> (&layout)[N]) {
    // The table length N is deduced from the array argument, so adding a row needs no count to be
    // updated.
    for (const auto& f : layout) record.*f.field = f.byDefault;
}

template <class Record, size_t N>
bool ReadRecord(Record& record, const SField<Record> (&layout)[N], int size,
                const std::vector<unsigned char>& data, int& pos) {
    // One check covers every field, as the highest offsets are 13 of 16 and 50 of 64. It comes
    // before the first store, so a short record changes neither the members nor pos.
    if (!RemainingAtLeast(data, pos, size)) return false;
    // Values are stored as they come, with no range check.
    for (const auto& f : layout) record.*f.field = data[pos + f.offset];
    // Steps over the whole record, not just to its last field: the effect table ends at offset 50,
    // yet pos moves by 64 so that the next record starts in the right place.
    pos += size;
    return true;
}

template <class Record, size_t N>
CSysExStream WriteRecord(const Record& record, const SField<Record> (&layout)[N], int size) {
    // The zero-filled buffer supplies the unlisted bytes and lets the table rows stand in any
    // order.
    std::vector<int> bytes(size, 0);
    for (const auto& f : layout) bytes[f.offset] = record.*f.field;
    CSysExStream out;
    for (int b : bytes) out.AddDataByte(b);
    return out;
}

template <class Record, size_t N>
bool RecordsEqual(const Record& a, const Record& b, const SField<Record> (&layout)[N]) {
    // The spare members are in the audio table, so a difference in one of them alone makes two
    // records unequal.
    for (const auto& f : layout)
        if (a.*f.field != b.*f.field) return false;
    return true;
}

template <class Record, size_t N>
void AddRecordWholeFields(std::vector<SImageField>& fields, int at,
                          const SField<Record> (&layout)[N]) {
    // Appends without clearing, so calls for successive records build up one list.
    for (const auto& f : layout) fields.push_back({at + f.offset, 1, kWholeByte});
}

}  // namespace

void CAudioSettingsData::SetDefaults() { SetRecordDefaults(*this, kAudioLayout); }

bool CAudioSettingsData::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    return ReadRecord(*this, kAudioLayout, kRecordSize, data, pos);
}

CSysExStream CAudioSettingsData::WriteSysEx() const {
    return WriteRecord(*this, kAudioLayout, kRecordSize);
}

bool CAudioSettingsData::operator==(const CAudioSettingsData& other) const {
    return RecordsEqual(*this, other, kAudioLayout);
}

void CAudioSettingsData::AddWholeFields(std::vector<SImageField>& fields, int at) {
    AddRecordWholeFields(fields, at, kAudioLayout);
}

void CEffectSettingsData::SetDefaults() { SetRecordDefaults(*this, kEffectLayout); }

bool CEffectSettingsData::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    return ReadRecord(*this, kEffectLayout, kRecordSize, data, pos);
}

// Effect bytes outside the table, such as 5 to 9, do not survive a read and write: they come out
// as zero.
CSysExStream CEffectSettingsData::WriteSysEx() const {
    return WriteRecord(*this, kEffectLayout, kRecordSize);
}

bool CEffectSettingsData::operator==(const CEffectSettingsData& other) const {
    return RecordsEqual(*this, other, kEffectLayout);
}

// Both effects share this table and differ only in at: reverb decay, at offset 12, lands at 81 for
// a record at 69 and at 145 for one at 133.
void CEffectSettingsData::AddWholeFields(std::vector<SImageField>& fields, int at) {
    AddRecordWholeFields(fields, at, kEffectLayout);
}
