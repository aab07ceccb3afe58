/*
 * Converts a whole Mordane template between its SysEx image and the editor's model, and repairs
 * settings the unit cannot use. ParseImage and BuildImage walk the same sequence: header, locals
 * record, reserved zeros, control records in kRecordOrder, two trailing bytes and F7. A change to
 * one therefore needs the same change in the other. CMordaneLocals reads and writes its own record
 * through one set of offsets, and GetWholeFields reports those offsets, moved to their place in
 * the image, for write-back.
 */
#include "templates/products/mordane/MordaneTemplate.h"

#include <algorithm>
#include <iterator>

#include "templates/model/EditorAppInterface.h"
#include "templates/products/SharedRecords.h"
#include "templates/products/mordane/MordaneControl.h"
#include "templates/sysex/DeviceText.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// The image (offsets from the F0).
enum {
    kHeaderAt = 0,       // 13: header, model byte 05
    kLocalsAt = 13,      // 36: locals record
    kReservedAt = 49,    // 136: zeros
    kControlsAt = 185,   // 1620: 54 control records of 30 bytes
    kTrailingAt = 1805,  // 2: kept and written back
    kEndAt = 1807        // F7
};
// ParseImage and BuildImage step by sizes and do not use the offsets above, so these checks tie
// the two together: 13 + 36 = 49, 49 + 136 = 185, 185 + 54 * 30 = 1805.
static_assert(kLocalsAt + CMordaneLocals::kRecordSize == kReservedAt, "locals size");
static_assert(kReservedAt + CMordaneTemplate::kReservedSize == kControlsAt, "reserved size");
static_assert(kControlsAt + CMordaneTemplate::kRecordCount * kMordaneControlRecordSize ==
                  kTrailingAt,
              "control records fill the image up to the trailing bytes");
static_assert(kEndAt + 1 == CMordaneTemplate::kImageSize, "image size");

// Records in image order; controls 47 and 48 trade places, the unindexed states come last.
constexpr SRecordRun kRecordRuns[] = {{0, 46}, {48, 48}, {47, 47}, {49, 53}};
// Maps a record's position in the image to its index in m_states. Position 47, at offset 185 + 47
// * 30 = 1595, belongs to state 48, and position 48, at 1625, to state 47.
constexpr auto kRecordOrder = ExpandRecordRuns<CMordaneTemplate::kRecordCount>(kRecordRuns);

// Locals record.
enum {
    kLocName = 0,  // 16: template name, blank-padded
    kLocSpare1 = 16,
    kLocExtra1 = 17,
    kLocExtra2 = 18,
    kLocKeyboardChannel = 19,
    kLocKeyboardPorts = 20,  // bit 4 USB, bit 5 MIDI port 1
    kLocSpare2 = 21,
    kLocSpare3 = 22,
    kLocVelocityCurve = 23,
    kLocOctave = 24,
    kLocExtra3 = 25,
    kLocOverrideChannel = 26,
    kLocPadX = 27,
    kLocPadY = 28,
    kLocExtra4 = 29,
    kLocExtra5 = 30,
    kLocSynthByControl = 31,
    kLocSynthByMIDI = 32,
    kLocExtra6 = 33,
    kLocExtra7 = 34,
    kLocExtra8 = 35
};
// With both ports on the byte is 0x30. Its other bits are ignored on reading and written as zero.
const unsigned char kPortUSB = 0x10;
const unsigned char kPortMIDI1 = 0x20;

// Where each extra byte sits in the locals record.
const int kExtraAt[CMordaneLocals::kExtraCount] = {kLocExtra1, kLocExtra2, kLocExtra3, kLocExtra4,
                                                   kLocExtra5, kLocExtra6, kLocExtra7, kLocExtra8};
const int kExtra3 = 2;  // index of extra byte 3, which the repair clears

// The same values as the initialiser of m_extra in the header; change both together.
const unsigned char kExtraDefaults[CMordaneLocals::kExtraCount] = {0, 0, 0, 0, 0, 0, 0, 64};

// The values the repair accepts for synth by control.
const unsigned kMaxSynthByControl = 4;

}  // namespace

// ---- locals record --------------------------------------------------------------------------

void CMordaneLocals::SetDefaults() {
    CTemplateLocalData::SetDefaults();
    std::copy(kExtraDefaults, kExtraDefaults + kExtraCount, m_extra);
}

// One length check covers all the fixed offsets below, and pos moves only on success.
bool CMordaneLocals::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    // The blank padding is not trimmed here: a stored "Lead" is handed to SetName with its 12
    // blanks.
    SetName(DecodeDeviceText(b + kLocName, kNameSize));
    m_spare1 = b[kLocSpare1];
    m_keyboardMIDIChannel = b[kLocKeyboardChannel];
    m_keyboardUSBPort = (b[kLocKeyboardPorts] & kPortUSB) != 0;
    m_keyboardMIDIPort1 = (b[kLocKeyboardPorts] & kPortMIDI1) != 0;
    m_spare2 = b[kLocSpare2];
    m_spare3 = b[kLocSpare3];
    m_velocityCurve = b[kLocVelocityCurve];
    m_octave = b[kLocOctave];
    m_overrideMIDIChannel = b[kLocOverrideChannel];
    m_padXAxisType = b[kLocPadX];
    m_padYAxisType = b[kLocPadY];
    m_synthByControl = b[kLocSynthByControl];
    // Any nonzero byte is stored as 1, so a 5 in the image is written back as 1.
    m_synthByMIDI = b[kLocSynthByMIDI] != 0 ? 1 : 0;
    for (int i = 0; i < kExtraCount; ++i) m_extra[i] = b[kExtraAt[i]];
    pos += kRecordSize;
    return true;
}

CSysExStream CMordaneLocals::WriteSysEx() const {
    unsigned char r[kRecordSize] = {};
    EncodeDeviceText(GetName(), r + kLocName, kNameSize, ' ');
    r[kLocSpare1] = m_spare1;
    r[kLocKeyboardChannel] = m_keyboardMIDIChannel;
    r[kLocKeyboardPorts] =
        (m_keyboardUSBPort ? kPortUSB : 0) | (m_keyboardMIDIPort1 ? kPortMIDI1 : 0);
    r[kLocSpare2] = m_spare2;
    r[kLocSpare3] = m_spare3;
    r[kLocVelocityCurve] = m_velocityCurve;
    r[kLocOctave] = m_octave;
    r[kLocOverrideChannel] = m_overrideMIDIChannel;
    r[kLocPadX] = static_cast<unsigned char>(m_padXAxisType & 0xFF);
    r[kLocPadY] = static_cast<unsigned char>(m_padYAxisType & 0xFF);
    r[kLocSynthByControl] = static_cast<unsigned char>(m_synthByControl & 0xFF);
    r[kLocSynthByMIDI] = m_synthByMIDI;
    for (int i = 0; i < kExtraCount; ++i) r[kExtraAt[i]] = m_extra[i];

    CSysExStream out;
    out.reserve(kRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// ---- template -------------------------------------------------------------------------------

CMordaneTemplate::CMordaneTemplate() {
    // States 51-53 lie outside block A and so are set up as buttons.
    for (int i = 0; i < kRecordCount; ++i) m_states[i].SetContinuous(IsControlBlockA(i));
    SetDefaults();
}

// Delegating gives each state its kind, and m_trailing, which has no initialiser, its values
// before Assign runs.
CMordaneTemplate::CMordaneTemplate(const CMordaneTemplate& other) : CMordaneTemplate() {
    Assign(&other);
}

bool CMordaneTemplate::IsControlBlockA(int id) {
    return (id >= 0 && id <= 21) || (id >= 44 && id <= 49);
}

bool CMordaneTemplate::IsControlBlockB(int id) { return (id >= 22 && id <= 43) || id == 50; }

void CMordaneTemplate::SetDefaults() {
    m_header = CMordaneSysExHeader();
    m_locals.SetDefaults();
    for (CBaseControlState& state : m_states) state.Reset();
    // kDefaultTrailingBytes must hold no more than the two bytes m_trailing has room for.
    std::copy(std::begin(kDefaultTrailingBytes), std::end(kDefaultTrailingBytes), m_trailing);
    m_fileName.clear();
}

// Ids 0-50 each fall in exactly one block. Any other id, 51-53 included, ends in block B's test
// and gives nullptr.
CBaseControlState* CMordaneTemplate::GetControlState(int id) {
    return IsControlBlockA(id) ? GetControlStateA(id) : GetControlStateB(id);
}

CBaseControlState* CMordaneTemplate::GetControlStateA(int id) {
    return IsControlBlockA(id) ? &m_states[id] : nullptr;
}

CBaseControlState* CMordaneTemplate::GetControlStateB(int id) {
    return IsControlBlockB(id) ? &m_states[id] : nullptr;
}

bool CMordaneTemplate::ParseImage(const std::vector<unsigned char>& data, int& pos) {
    if (!ExactlyRemaining(data, pos, kImageSize)) return false;
    // Read into copies and commit only when everything was read, so a refused image leaves the
    // template as it was.
    int p = pos;
    CMordaneSysExHeader header;
    // Starts from the current locals, so a setting the record does not carry keeps its value after
    // the commit.
    CMordaneLocals locals(m_locals);
    if (!header.ReadSysEx(data, p) || !locals.ReadSysEx(data, p)) return false;
    // The reserved bytes are skipped unread and BuildImage writes zeros there, so other contents
    // do not survive a round trip.
    p += kReservedSize;
    std::vector<CBaseControlState> states(m_states, m_states + kRecordCount);
    for (int index : kRecordOrder)
        if (!ReadMordaneControl(IsControlBlockA(index), states[index], data, p)) return false;
    // Read without a check of their own: the size test at the top covers these two bytes and the
    // F7.
    const unsigned char trailing0 = data[p++];
    const unsigned char trailing1 = data[p++];
    ++p;  // the final F7 is not examined

    m_header = header;
    m_locals = locals;
    for (int i = 0; i < kRecordCount; ++i) m_states[i] = states[i];
    m_trailing[0] = trailing0;
    m_trailing[1] = trailing1;
    pos = p;
    return true;
}

CSysExStream CMordaneTemplate::BuildImage() const {
    CSysExStream out;
    out.reserve(kImageSize);
    out.Append(m_header.WriteSysEx());
    out.Append(m_locals.WriteSysEx());
    out.AddZeros(kReservedSize);
    for (int index : kRecordOrder)
        out.Append(WriteMordaneControl(IsControlBlockA(index), m_states[index]));
    out.AddDataByte(m_trailing[0]);
    out.AddDataByte(m_trailing[1]);
    // F7 ends the message and has bit 7 set, so it goes out through AddByte, not as a data byte.
    out.AddByte(0xF7);
    return out;
}

void CMordaneTemplate::ValidateTemplate() {
    CEditorTemplate::ValidateTemplate();
    bool changed = false;
    // Stops at id 50, so the three unindexed states are not repaired.
    for (int id = 0; id <= GetMaxControlIndex(); ++id) {
        CBaseControlState* state = GetControlState(id);
        if (!state) continue;
        // The unit has neither the first device flag nor a second MIDI port.
        if (state->GetFlagA0() || state->IsMIDIPort2Enabled()) {
            state->SetFlagA0(false);
            state->EnableMIDIPort2(false);
            changed = true;
        }
        if (state->GetDisplayFormat() == eDisplayOnStrokeOff) {
            state->SetDisplayFormat(eDisplay0To127);
            changed = true;
        }
    }
    // The cast makes a negative value huge, so one comparison catches both ends: -1 and 5 become
    // 0, while 0 to 4 stay.
    if (static_cast<unsigned>(m_locals.m_synthByControl) > kMaxSynthByControl) {
        m_locals.m_synthByControl = 0;
        changed = true;
    }
    if (m_locals.m_extra[kExtra3] != 0) {
        m_locals.m_extra[kExtra3] = 0;
        changed = true;
    }
    // However many values were repaired, the user sees one message; with no repair here the saved
    // mark is left alone.
    if (!changed) return;
    GetEditorApp().ShowMessage(
        "Some controls in this template contain incorrect data.  They will be changed to the "
        "correct values - please save this template again.",
        wxOK);
    SetSavedMark(false);
}

std::vector<SImageField> CMordaneTemplate::GetWholeFields() const {
    // Every byte of the locals but the ports byte (two flags) holds a value, synth by MIDI too:
    // it reads as set whenever it is not zero.
    std::vector<SImageField> fields = {
        {kLocalsAt + kLocName, CMordaneLocals::kNameSize, kWholeByte}};
    // Bytes 16-19 of the record, 29-32 in the image. The ports byte at 33 is left out so that its
    // two flags can merge separately.
    AddByteFields(fields, kLocalsAt + kLocSpare1, kLocKeyboardPorts - kLocSpare1);
    // The remaining 36 - 21 = 15 bytes, 34-48 in the image.
    AddByteFields(fields, kLocalsAt + kLocSpare2, CMordaneLocals::kRecordSize - kLocSpare2);
    AddRecordFields(fields, kControlsAt, kMordaneControlRecordSize, kRecordCount,
                    MordaneControlFields());
    AddByteFields(fields, kTrailingAt, 2);
    return fields;
}
