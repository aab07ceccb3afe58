#include "templates/products/harmak/HarmakTemplate.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "templates/products/SharedRecords.h"
#include "templates/products/harmak/HarmakControl.h"
#include "templates/products/harmak/HarmakControlBlocks.h"
#include "templates/sysex/RecordLayout.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// The image (offsets from the F0).
enum {
    kHeaderAt = 0,       // 13: header, model byte 00
    kLocalsAt = 13,      // 40: locals record
    kAudioAt = 53,       // 16: audio settings
    kFX1At = 69,         // 64: effect 1
    kFX2At = 133,        // 64: effect 2
    kOpaqueAt = 197,     // 1: kept and written back
    kZonesFlagAt = 198,  // 1: bit 0 zones enabled
    kZonesAt = 199,      // 40: four zone records
    kReservedAt = 239,   // 166: zeros
    kControlsAt = 405,   // 7800: 150 control records of 52 bytes
    kTrailingAt = 8205,  // 2: kept and written back
    kEndAt = 8207        // F7
};
static_assert(kControlsAt + CHarmakTemplate::kRecordCount * kHarmakControlRecordSize == kTrailingAt,
              "control records fill the image up to the trailing bytes");
static_assert(kEndAt + 1 == CHarmakTemplate::kImageSize, "image size");

const int kSpare = CHarmakTemplate::kControlCount;  // index of the spare state

// The records follow the front panel rather than the ids: runs of ids in image order. Ids up to
// 92 are continuous-format records, the others (and the spare one) button-format.
constexpr SRecordRun kRecordRuns[] = {
    {0, 0},   {93, 93},   {1, 7},   {94, 94},   {8, 9},     {95, 95},         {10, 16}, {96, 96},
    {17, 18}, {97, 97},   {19, 25}, {98, 98},   {26, 27},   {99, 99},         {28, 34}, {100, 100},
    {35, 36}, {101, 101}, {37, 43}, {102, 102}, {44, 45},   {103, 103},       {46, 51}, {104, 106},
    {52, 57}, {107, 109}, {58, 59}, {110, 111}, {60, 61},   {112, 113},       {62, 63}, {114, 115},
    {64, 71}, {116, 124}, {72, 79}, {125, 133}, {80, 80},   {134, 135},       {81, 81}, {136, 137},
    {82, 82}, {138, 139}, {83, 83}, {140, 141}, {84, 84},   {142, 142},       {85, 85}, {143, 143},
    {86, 89}, {91, 91},   {90, 90}, {92, 92},   {144, 148}, {kSpare, kSpare},
};

// State index of every record, in image order.
constexpr auto kRecordOrder = ExpandRecordRuns<CHarmakTemplate::kRecordCount>(kRecordRuns);

bool IsContinuousRecord(int stateIndex) { return CHarmakTemplate::IsControlBlockA(stateIndex); }

}  // namespace

// ---- locals record --------------------------------------------------------------------------

namespace {

enum {
    kLocName = 0,  // 16: template name, blank-padded
    kLocSpare1 = 16,
    kLocMfrName = 17,  // 13: manufacturer name, blank-padded
    kLocSpare4 = 30,
    kLocKeyboard = 31,  // the channel and ports byte
    kLocSpare2 = 32,
    kLocSpare3 = 33,
    kLocVelocityCurve = 34,
    kLocOctave = 35,   // stored plus 4
    kLocOptions = 36,  // bit 0 auto snapshot, bit 1 not synth template, bit 2 no aftertouch
    kLocOverrideChannel = 37,
    kLocPadX = 38,  // low byte
    kLocPadY = 39   // low byte
};

// The fields of CTemplateLocalData not named here (spare byte 5, pot pickup, group pages,
// standard template, synth by control and by MIDI) are not in the record and keep their values.
using L = CTemplateLocalData;
const SLayoutField<L> kLocalsLayout[] = {
    TextField<L>(kLocName, CHarmakLocals::kNameSize, &L::GetName, &L::SetName),
    ByteField<&L::m_spare1>(kLocSpare1),
    TextField<L>(kLocMfrName, CHarmakLocals::kMfrNameSize, &L::GetMfrName, &L::SetMfrName),
    ByteField<&L::m_spare4>(kLocSpare4),
    ByteField<&L::m_keyboardMIDIChannel>(kLocKeyboard, kChannelBits),
    FlagField<&L::m_keyboardUSBPort>(kLocKeyboard, kPortUSBBit),
    FlagField<&L::m_keyboardMIDIPort1>(kLocKeyboard, kPortMIDI1Bit),
    FlagField<&L::m_keyboardMIDIPort2>(kLocKeyboard, kPortMIDI2Bit),
    ByteField<&L::m_spare2>(kLocSpare2),
    ByteField<&L::m_spare3>(kLocSpare3),
    ByteField<&L::m_velocityCurve>(kLocVelocityCurve),
    ByteField<&L::m_octave>(kLocOctave),
    FlagField<&L::m_autoSnapshot>(kLocOptions, 0x01),
    InvertedFlagField<&L::m_synthTemplate>(kLocOptions, 0x02),
    InvertedFlagField<&L::m_aftertouch>(kLocOptions, 0x04),
    ByteField<&L::m_overrideMIDIChannel>(kLocOverrideChannel),
    LowByteField<&L::m_padXAxisType>(kLocPadX),
    LowByteField<&L::m_padYAxisType>(kLocPadY),
};

}  // namespace

bool CHarmakLocals::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    return ReadLayout(*this, kLocalsLayout, kRecordSize, data, pos);
}

CSysExStream CHarmakLocals::WriteSysEx() const {
    return WriteLayout(*this, kLocalsLayout, kRecordSize);
}

void CHarmakLocals::AddWholeFields(std::vector<SImageField>& fields, int at) {
    AddLayoutFields(fields, at, kLocalsLayout);
}

// ---- template -------------------------------------------------------------------------------

CHarmakTemplate::CHarmakTemplate() {
    // Whether a state is a continuous control is a fact of its id; the spare record is a button.
    for (int i = 0; i < kRecordCount; ++i) m_states[i].SetContinuous(IsControlBlockA(i));
    SetDefaults();
}

CHarmakTemplate::CHarmakTemplate(const CHarmakTemplate& other) : CHarmakTemplate() {
    Assign(&other);
}

bool CHarmakTemplate::IsControlBlockA(int id) { return HarmakControlBlocks::IsControlBlockA(id); }

bool CHarmakTemplate::IsControlBlockB(int id) { return HarmakControlBlocks::IsControlBlockB(id); }

wxString CHarmakTemplate::GetName() const {
    return m_locals.GetMfrName() + " - " + m_locals.GetName();
}

void CHarmakTemplate::SetName(const wxString& name) { m_locals.SetName(name); }

void CHarmakTemplate::SetDefaults() {
    m_header = CSysExHeader(CSysExHeader::kModelBrisca);
    m_locals.SetDefaults();
    m_audio.SetDefaults();
    m_fx1.SetDefaults();
    m_fx2.SetDefaults();
    m_fileName.clear();
    m_opaque = 0;
    m_zonesEnabled = false;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i].Reset(i == 0);
    for (CBaseControlState& state : m_states) state.Reset();
    std::copy(std::begin(kDefaultTrailingBytes), std::end(kDefaultTrailingBytes), m_trailing);
}

CKeyboardZone* CHarmakTemplate::GetKeyboardZone(int i) {
    return i >= 0 && i < kZoneCount ? &m_zones[i] : nullptr;
}

CBaseControlState* CHarmakTemplate::GetControlState(int id) {
    return IsControlBlockA(id) ? GetControlStateA(id) : GetControlStateB(id);
}

CBaseControlState* CHarmakTemplate::GetControlStateA(int id) {
    return IsControlBlockA(id) ? &m_states[id] : nullptr;
}

CBaseControlState* CHarmakTemplate::GetControlStateB(int id) {
    return id > kLastBlockAId && id <= kMaxControlIndex ? &m_states[id] : nullptr;
}

bool CHarmakTemplate::ParseImage(const std::vector<unsigned char>& data, int& pos) {
    // The image must be exactly what remains from pos; anything else is another product's or a
    // damaged one.
    if (!ExactlyRemaining(data, pos, kImageSize)) return false;
    // Everything is read into copies and committed only when the whole image was read, so a
    // refused image leaves the template as it was.
    int p = pos;
    CSysExHeader header;
    CHarmakLocals locals(m_locals);
    CAudioSettingsData audio(m_audio);
    CEffectSettingsData fx1(m_fx1), fx2(m_fx2);
    if (!header.ReadSysEx(data, p) || !locals.ReadSysEx(data, p) || !audio.ReadSysEx(data, p) ||
        !fx1.ReadSysEx(data, p) || !fx2.ReadSysEx(data, p))
        return false;
    const unsigned char opaque = data[p++];
    const bool zonesEnabled = (data[p++] & 0x01) != 0;
    std::array<CHarmakKeyboardZone, kZoneCount> zones;
    for (int i = 0; i < kZoneCount; ++i) {
        zones[i] = m_zones[i];
        if (!zones[i].ReadSysEx(data, p)) return false;
    }
    p += kReservedSize;
    std::vector<CBaseControlState> states(m_states, m_states + kRecordCount);
    for (int index : kRecordOrder)
        if (!ReadHarmakControl(IsContinuousRecord(index), states[index], data, p)) return false;
    if (!RemainingAtLeast(data, p, 3)) return false;
    const unsigned char trailing0 = data[p++];
    const unsigned char trailing1 = data[p++];
    ++p;  // the final F7 is not examined

    m_header = header;
    m_locals = locals;
    m_audio = audio;
    m_fx1 = fx1;
    m_fx2 = fx2;
    m_opaque = opaque;
    m_zonesEnabled = zonesEnabled;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i] = zones[i];
    for (int i = 0; i < kRecordCount; ++i) m_states[i] = states[i];
    m_trailing[0] = trailing0;
    m_trailing[1] = trailing1;
    pos = p;
    return true;
}

CSysExStream CHarmakTemplate::BuildImage() const {
    CSysExStream out;
    out.reserve(kImageSize);
    out.Append(m_header.WriteSysEx());
    out.Append(m_locals.WriteSysEx());
    out.Append(m_audio.WriteSysEx());
    out.Append(m_fx1.WriteSysEx());
    out.Append(m_fx2.WriteSysEx());
    out.AddDataByte(m_opaque);
    out.AddDataByte(m_zonesEnabled ? 1 : 0);
    for (const CHarmakKeyboardZone& zone : m_zones) out.Append(zone.WriteSysEx());
    out.AddZeros(kReservedSize);
    for (int index : kRecordOrder)
        out.Append(WriteHarmakControl(IsContinuousRecord(index), m_states[index]));
    out.AddDataByte(m_trailing[0]);
    out.AddDataByte(m_trailing[1]);
    out.AddByte(0xF7);
    return out;
}

std::vector<SImageField> CHarmakTemplate::GetWholeFields() const {
    std::vector<SImageField> fields;
    CHarmakLocals::AddWholeFields(fields, kLocalsAt);
    CAudioSettingsData::AddWholeFields(fields, kAudioAt);
    CEffectSettingsData::AddWholeFields(fields, kFX1At);
    CEffectSettingsData::AddWholeFields(fields, kFX2At);
    fields.push_back({kOpaqueAt, 1, kWholeByte});
    // Byte 198 holds only the zones-enabled flag the model knows (bit 0): its other bits are
    // merged one by one.
    for (int i = 0; i < kZoneCount; ++i)
        CHarmakKeyboardZone::AddWholeFields(fields,
                                            kZonesAt + i * CHarmakKeyboardZone::kRecordSize);
    AddRecordFields(fields, kControlsAt, kHarmakControlRecordSize, kRecordCount,
                    HarmakControlFields());
    AddByteFields(fields, kTrailingAt, 2);
    return fields;
}
