#include "templates/products/brisca/BriscaTemplate.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "templates/products/SharedRecords.h"
#include "templates/products/brisca/BriscaControl.h"
#include "templates/sysex/DeviceText.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// The image (offsets from the F0).
enum {
    kHeaderAt = 0,         // 13: header, model byte 00
    kLocalsAt = 13,        // 41: locals record
    kStepsAt = 54,         // 24: step size - 1 of controls 31-54
    kMoreStepsAt = 78,     // 6: step size - 1 of controls 55-60
    kTemplateByteAt = 84,  // 1: kept and written back
    kZonesFlagAt = 85,     // 1: bit 0 zones enabled
    kZonesAt = 86,         // 40: four zone records
    kLayoutAt = 126,       // 1: bit 0 set in the current layout
    kReservedAt = 127,     // 18: zeros
    kControlsAt = 145,     // 2684: 61 control records of 44 bytes
    kTrailingAt = 2829,    // 2: kept and written back
    kEndAt = 2831          // F7
};
enum { kStepCount = kTemplateByteAt - kStepsAt, kReservedSize = kControlsAt - kReservedAt };
static_assert(kLocalsAt + CBriscaLocals::kRecordSize == kStepsAt, "locals size");
static_assert(kZonesAt + CBriscaTemplate::kZoneCount * CBriscaKeyboardZone::kRecordSize ==
                  kLayoutAt,
              "zone records end at the layout marker");
static_assert(kControlsAt + CBriscaTemplate::kControlCount * kBriscaControlRecordSize ==
                  kTrailingAt,
              "control records fill the image up to the trailing bytes");
static_assert(kEndAt + 1 == CBriscaTemplate::kImageSize, "image size");

// The earlier layout lacked the last three bytes of the locals record: everything from its
// byte 52 to the end of its zone records sits three bytes lower.
enum { kEarlierMoveFrom = 52, kEarlierMoveTo = 122, kEarlierShift = 3 };
const unsigned char kCurrentLayoutBit = 0x01;

// The step bytes belong to the buttons 31-60, in id order.
const int kFirstStepId = 31;

// Records in image order.
constexpr SRecordRun kRecordRuns[] = {{0, 23},  {31, 54}, {24, 24}, {60, 60}, {26, 26}, {25, 25},
                                      {27, 27}, {29, 29}, {55, 59}, {28, 28}, {30, 30}};
constexpr auto kRecordOrder = ExpandRecordRuns<CBriscaTemplate::kControlCount>(kRecordRuns);

// Locals record.
enum {
    kLocName = 0,  // 16: template name, blank-padded
    kLocSpare1 = 16,
    kLocKeyboard = 17,  // bits 0-3 channel, bit 4 USB, bit 5 MIDI port 1, bit 6 MIDI port 2
    kLocSpare2 = 18,
    kLocSpare3 = 19,
    kLocVelocityCurve = 20,
    kLocOctave = 21,
    kLocOptions = 22,  // bit 0 auto snapshot, bit 1 pot pickup, bit 2 no aftertouch
    kLocSpare5 = 23,
    kLocSpare4 = 24,
    kLocMfrName = 25,  // 13: manufacturer name, blank-padded
    kLocOverrideChannel = 38,
    kLocPadX = 39,
    kLocPadY = 40
};
const unsigned char kOptionAutoSnapshot = 0x01;
const unsigned char kOptionPotPickup = 0x02;
const unsigned char kOptionNoAftertouch = 0x04;

bool IsEarlierLayout(const std::vector<unsigned char>& data, int pos) {
    return (data[pos + kLayoutAt] & kCurrentLayoutBit) == 0;
}

// The image of pos in the current layout; bytes 52-54 keep their old values.
std::vector<unsigned char> UpgradeEarlierLayout(const std::vector<unsigned char>& data, int pos) {
    std::vector<unsigned char> image(data);
    image[pos + kLayoutAt] |= kCurrentLayoutBit;
    for (int i = kEarlierMoveTo; i >= kEarlierMoveFrom; --i)
        image[pos + i + kEarlierShift] = image[pos + i];
    return image;
}

bool HasImageSize(const std::vector<unsigned char>& data, int pos) {
    return ExactlyRemaining(data, pos, CBriscaTemplate::kImageSize);
}

}  // namespace

// ---- locals record --------------------------------------------------------------------------

bool CBriscaLocals::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    SetName(DecodeDeviceText(b + kLocName, kNameSize));
    m_spare1 = b[kLocSpare1];
    int channel = 0;
    UnpackChannelPorts(b[kLocKeyboard], channel, m_keyboardUSBPort, m_keyboardMIDIPort1,
                       m_keyboardMIDIPort2);
    m_keyboardMIDIChannel = static_cast<unsigned char>(channel);
    m_spare2 = b[kLocSpare2];
    m_spare3 = b[kLocSpare3];
    m_velocityCurve = b[kLocVelocityCurve];
    m_octave = b[kLocOctave];
    m_autoSnapshot = (b[kLocOptions] & kOptionAutoSnapshot) != 0;
    m_potPickup = (b[kLocOptions] & kOptionPotPickup) != 0;
    m_aftertouch = (b[kLocOptions] & kOptionNoAftertouch) == 0;
    m_spare5 = b[kLocSpare5];
    m_spare4 = b[kLocSpare4];
    SetMfrName(DecodeDeviceText(b + kLocMfrName, kMfrNameSize));
    m_overrideMIDIChannel = b[kLocOverrideChannel];
    m_padXAxisType = b[kLocPadX];
    m_padYAxisType = b[kLocPadY];
    pos += kRecordSize;
    return true;
}

CSysExStream CBriscaLocals::WriteSysEx() const {
    unsigned char r[kRecordSize] = {};
    EncodeDeviceText(GetName(), r + kLocName, kNameSize, ' ');
    r[kLocSpare1] = m_spare1;
    r[kLocKeyboard] = PackChannelPorts(m_keyboardMIDIChannel, m_keyboardUSBPort,
                                       m_keyboardMIDIPort1, m_keyboardMIDIPort2);
    r[kLocSpare2] = m_spare2;
    r[kLocSpare3] = m_spare3;
    r[kLocVelocityCurve] = m_velocityCurve;
    r[kLocOctave] = m_octave;
    r[kLocOptions] = (m_autoSnapshot ? kOptionAutoSnapshot : 0) |
                     (m_potPickup ? kOptionPotPickup : 0) |
                     (m_aftertouch ? 0 : kOptionNoAftertouch);
    r[kLocSpare5] = m_spare5;
    r[kLocSpare4] = m_spare4;
    EncodeDeviceText(GetMfrName(), r + kLocMfrName, kMfrNameSize, ' ');
    r[kLocOverrideChannel] = m_overrideMIDIChannel;
    r[kLocPadX] = static_cast<unsigned char>(m_padXAxisType & 0xFF);
    r[kLocPadY] = static_cast<unsigned char>(m_padYAxisType & 0xFF);

    CSysExStream out;
    out.reserve(kRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// ---- template -------------------------------------------------------------------------------

CBriscaTemplate::CBriscaTemplate() {
    for (int id = 0; id < kControlCount; ++id) m_states[id].SetContinuous(IsControlBlockA(id));
    SetDefaults();
}

CBriscaTemplate::CBriscaTemplate(const CBriscaTemplate& other) : CBriscaTemplate() {
    Assign(&other);
}

bool CBriscaTemplate::IsControlBlockA(int id) { return id >= 0 && id <= kLastBlockAId; }

bool CBriscaTemplate::IsControlBlockB(int id) {
    return id > kLastBlockAId && id <= kMaxControlIndex;
}

wxString CBriscaTemplate::GetName() const {
    return m_locals.GetMfrName() + " - " + m_locals.GetName();
}

void CBriscaTemplate::SetDefaults() {
    m_header = CSysExHeader(CSysExHeader::kModelBrisca);
    m_locals.SetDefaults();
    m_fileName.clear();
    m_templateByte = 0;
    m_zonesEnabled = false;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i].Reset(i == 0);
    for (CBaseControlState& state : m_states) state.Reset();
    std::copy(std::begin(kDefaultTrailingBytes), std::end(kDefaultTrailingBytes), m_trailing);
}

CKeyboardZone* CBriscaTemplate::GetKeyboardZone(int i) {
    return i >= 0 && i < kZoneCount ? &m_zones[i] : nullptr;
}

CBaseControlState* CBriscaTemplate::GetControlState(int id) {
    return IsControlBlockA(id) ? GetControlStateA(id) : GetControlStateB(id);
}

CBaseControlState* CBriscaTemplate::GetControlStateA(int id) {
    return IsControlBlockA(id) ? &m_states[id] : nullptr;
}

CBaseControlState* CBriscaTemplate::GetControlStateB(int id) {
    return IsControlBlockB(id) ? &m_states[id] : nullptr;
}

bool CBriscaTemplate::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!HasImageSize(data, pos) || !IsEarlierLayout(data, pos))
        return CEditorTemplate::ReadSysEx(data, pos);
    const std::vector<unsigned char> upgraded = UpgradeEarlierLayout(data, pos);
    if (!CEditorTemplate::ReadSysEx(upgraded, pos)) return false;
    // Repaired after the base has kept what the model built at read time, so the repaired
    // settings count as changes and are written as repaired.
    RepairUpgradedSteps();
    return true;
}

bool CBriscaTemplate::ParseImage(const std::vector<unsigned char>& data, int& pos) {
    if (!HasImageSize(data, pos)) return false;
    if (!IsEarlierLayout(data, pos)) return ParseCurrentLayout(data, pos);
    // The caller's buffer is never changed: the upgrade works on a copy.
    if (!ParseCurrentLayout(UpgradeEarlierLayout(data, pos), pos)) return false;
    RepairUpgradedSteps();
    return true;
}

bool CBriscaTemplate::ParseCurrentLayout(const std::vector<unsigned char>& data, int& pos) {
    // Read into copies and commit only when everything was read, so a refused image leaves the
    // template as it was.
    int p = pos;
    CSysExHeader header;
    CBriscaLocals locals(m_locals);
    if (!header.ReadSysEx(data, p) || !locals.ReadSysEx(data, p)) return false;
    std::vector<CBaseControlState> states(m_states, m_states + kControlCount);
    for (int i = 0; i < kStepCount; ++i)
        states[kFirstStepId + i].SetMultiStep(static_cast<unsigned char>(data[p++] + 1));
    const unsigned char templateByte = data[p++];
    const bool zonesEnabled = (data[p++] & 0x01) != 0;
    std::array<CBriscaKeyboardZone, kZoneCount> zones;
    for (int i = 0; i < kZoneCount; ++i) {
        zones[i] = m_zones[i];
        if (!zones[i].ReadSysEx(data, p)) return false;
    }
    p += 1 + kReservedSize;  // the layout marker and the reserved bytes
    for (int id : kRecordOrder)
        if (!ReadBriscaControl(IsControlBlockA(id), states[id], data, p)) return false;
    const unsigned char trailing0 = data[p++];
    const unsigned char trailing1 = data[p++];
    ++p;  // the final F7 is not examined

    m_header = header;
    m_locals = locals;
    m_templateByte = templateByte;
    m_zonesEnabled = zonesEnabled;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i] = zones[i];
    for (int id = 0; id < kControlCount; ++id) m_states[id] = states[id];
    m_trailing[0] = trailing0;
    m_trailing[1] = trailing1;
    pos = p;
    return true;
}

void CBriscaTemplate::RepairUpgradedSteps() {
    for (int id = kFirstStepId; id < kFirstStepId + 3; ++id) {
        CBaseControlState& state = m_states[id];
        if (state.GetAction() != eActionStep) {
            state.SetMultiStep(1);
            continue;
        }
        if (id == kFirstStepId)
            m_locals.m_overrideMIDIChannel = 0;
        else
            m_locals.m_padXAxisType = 0;  // both the second and third clear the pad X type
    }
}

CSysExStream CBriscaTemplate::BuildImage() const {
    CSysExStream out;
    out.reserve(kImageSize);
    out.Append(m_header.WriteSysEx());
    out.Append(m_locals.WriteSysEx());
    for (int i = 0; i < kStepCount; ++i)
        out.AddDataByte(m_states[kFirstStepId + i].GetMultiStep() - 1);
    out.AddDataByte(m_templateByte);
    out.AddDataByte(m_zonesEnabled ? 1 : 0);
    for (const CBriscaKeyboardZone& zone : m_zones) out.Append(zone.WriteSysEx());
    out.AddDataByte(kCurrentLayoutBit);
    out.AddZeros(kReservedSize);
    for (int id : kRecordOrder) out.Append(WriteBriscaControl(IsControlBlockA(id), m_states[id]));
    out.AddDataByte(m_trailing[0]);
    out.AddDataByte(m_trailing[1]);
    out.AddByte(0xF7);
    return out;
}

std::vector<SImageField> CBriscaTemplate::GetWholeFields() const {
    std::vector<SImageField> fields = {
        {kLocalsAt + kLocName, CBriscaLocals::kNameSize, kWholeByte},
        {kLocalsAt + kLocSpare1, 1, kWholeByte},
        {kLocalsAt + kLocKeyboard, 1, kChannelBits},
    };
    // Spare bytes 2 and 3, velocity curve and octave; byte 22 (options) holds flags only.
    AddByteFields(fields, kLocalsAt + kLocSpare2, kLocOptions - kLocSpare2);
    AddByteFields(fields, kLocalsAt + kLocSpare5, kLocMfrName - kLocSpare5);
    fields.push_back({kLocalsAt + kLocMfrName, CBriscaLocals::kMfrNameSize, kWholeByte});
    AddByteFields(fields, kLocalsAt + kLocOverrideChannel,
                  CBriscaLocals::kRecordSize - kLocOverrideChannel);
    AddByteFields(fields, kStepsAt, kStepCount);
    fields.push_back({kTemplateByteAt, 1, kWholeByte});
    // Byte 85 holds only the zones-enabled flag the model knows (bit 0).
    for (int i = 0; i < kZoneCount; ++i)
        CBriscaKeyboardZone::AddWholeFields(fields,
                                            kZonesAt + i * CBriscaKeyboardZone::kRecordSize);
    AddRecordFields(fields, kControlsAt, kBriscaControlRecordSize, kControlCount,
                    BriscaControlFields());
    AddByteFields(fields, kTrailingAt, 2);
    return fields;
}
