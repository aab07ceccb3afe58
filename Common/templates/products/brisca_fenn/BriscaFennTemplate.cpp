#include "templates/products/brisca_fenn/BriscaFennTemplate.h"

#include "templates/model/EditorAppInterface.h"
#include "templates/products/brisca_fenn/BriscaFennControl.h"
#include "templates/sysex/DeviceText.h"
#include "templates/sysex/RecordOrder.h"

namespace {

// The image as a single message (offsets from the F0). Inside a single-stream bulk dump the
// header and the F7 are left out and the locals start the entry.
enum {
    kHeaderAt = 0,     // 6: F0 M1 M2 M3 02 04
    kLocalsAt = 6,     // 24: locals record
    kControlsAt = 30,  // 1274: 49 control records of 26 bytes
    kEndAt = 1304      // F7
};
static_assert(kControlsAt + CBriscaFennTemplate::kControlCount * kBriscaFennControlRecordSize ==
                  kEndAt,
              "control records fill the image up to the F7");
static_assert(kEndAt + 1 == CBriscaFennTemplate::kImageSize, "image size");
static_assert(kEndAt - kLocalsAt == CBriscaFennTemplate::kSingleStreamSize, "single-stream size");

// Records in image order; controls 36 and 38 trade places.
constexpr SRecordRun kRecordRuns[] = {{0, 35}, {38, 38}, {37, 37}, {36, 36}, {39, 48}};
constexpr auto kRecordOrder = ExpandRecordRuns<CBriscaFennTemplate::kControlCount>(kRecordRuns);

// Locals record.
enum {
    kLocName = 0,  // 16: template name, blank-padded
    kLocVelocityCurve = 16,
    kLocOverrideChannel = 17,
    kLocKeyboardChannel = 18,
    kLocKeyboardPorts = 19,  // port code
    kLocPadX = 20,
    kLocPadY = 21,
    kLocOctave = 22,
    kLocZero = 23
};

bool ReadingSingleStream() { return GetEditorApp().m_readingSingleStreamDump; }

}  // namespace

// ---- locals record --------------------------------------------------------------------------

bool CBriscaFennLocals::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    SetName(DecodeDeviceText(b + kLocName, kNameSize));
    m_velocityCurve = b[kLocVelocityCurve];
    m_overrideMIDIChannel = b[kLocOverrideChannel];
    m_keyboardMIDIChannel = b[kLocKeyboardChannel];
    m_keyboardPortCode = b[kLocKeyboardPorts];
    ApplyBriscaFennPortCode(m_keyboardPortCode, m_keyboardUSBPort, m_keyboardMIDIPort1);
    m_padXAxisType = b[kLocPadX];
    m_padYAxisType = b[kLocPadY];
    m_octave = b[kLocOctave];
    pos += kRecordSize;
    return true;
}

CSysExStream CBriscaFennLocals::WriteSysEx() const {
    CSysExStream out;
    out.reserve(kRecordSize);
    AddDeviceText(out, GetName(), kNameSize, ' ');
    out.AddDataByte(m_velocityCurve);
    out.AddDataByte(m_overrideMIDIChannel);
    out.AddDataByte(m_keyboardMIDIChannel);
    out.AddDataByte(BriscaFennPortCode(m_keyboardUSBPort, m_keyboardMIDIPort1, m_keyboardPortCode));
    out.AddDataByte(m_padXAxisType & 0xFF);
    out.AddDataByte(m_padYAxisType & 0xFF);
    out.AddDataByte(m_octave);
    out.AddDataByte(0);
    return out;
}

// ---- template -------------------------------------------------------------------------------

CBriscaFennTemplate::CBriscaFennTemplate() {
    for (int id = 0; id < kControlCount; ++id) m_states[id].SetContinuous(IsControlBlockA(id));
    SetDefaults();
}

CBriscaFennTemplate::CBriscaFennTemplate(const CBriscaFennTemplate& other) : CBriscaFennTemplate() {
    Assign(&other);
}

bool CBriscaFennTemplate::IsControlBlockA(int id) {
    return (id >= 0 && id <= 17) || (id >= 42 && id <= 47);
}

bool CBriscaFennTemplate::IsControlBlockB(int id) { return (id >= 18 && id <= 41) || id == 48; }

void CBriscaFennTemplate::SetDefaults() {
    m_header = CBriscaFennSysExHeader();
    m_locals.SetDefaults();
    m_locals.m_keyboardPortCode = 0;
    for (CBaseControlState& state : m_states) state.Reset();
    m_fileName.clear();
}

CBaseControlState* CBriscaFennTemplate::GetControlState(int id) {
    return IsControlBlockA(id) ? GetControlStateA(id) : GetControlStateB(id);
}

CBaseControlState* CBriscaFennTemplate::GetControlStateA(int id) {
    return IsControlBlockA(id) ? &m_states[id] : nullptr;
}

CBaseControlState* CBriscaFennTemplate::GetControlStateB(int id) {
    return IsControlBlockB(id) ? &m_states[id] : nullptr;
}

bool CBriscaFennTemplate::ParseImage(const std::vector<unsigned char>& data, int& pos) {
    const bool singleStream = ReadingSingleStream();
    // A longer buffer is accepted: a bulk dump carries its entries back to back.
    if (!RemainingAtLeast(data, pos, singleStream ? kSingleStreamSize : kImageSize)) return false;
    // Read into copies and commit only when everything was read, so a refused image leaves the
    // template as it was.
    int p = pos;
    CBriscaFennSysExHeader header(m_header);
    if (!singleStream && !header.ReadSysEx(data, p)) return false;
    CBriscaFennLocals locals(m_locals);
    if (!locals.ReadSysEx(data, p)) return false;
    std::vector<CBaseControlState> states(m_states, m_states + kControlCount);
    for (int id : kRecordOrder)
        if (!ReadBriscaFennControl(IsControlBlockA(id), states[id], data, p)) return false;
    // A message of its own ends with the F7 that belongs to it. Inside a bulk dump the next
    // entry follows at once, and a data byte is never F7, so the two cannot be confused.
    if (!singleStream && static_cast<size_t>(p) < data.size() && data[p] == 0xF7) ++p;

    m_header = header;
    m_locals = locals;
    for (int id = 0; id < kControlCount; ++id) m_states[id] = states[id];
    pos = p;
    return true;
}

CSysExStream CBriscaFennTemplate::BuildImage() const {
    const bool singleStream = ReadingSingleStream();
    CSysExStream out;
    out.reserve(kImageSize);
    if (!singleStream) out.Append(m_header.WriteSysEx());
    out.Append(m_locals.WriteSysEx());
    for (int id : kRecordOrder)
        out.Append(WriteBriscaFennControl(IsControlBlockA(id), m_states[id]));
    if (!singleStream) out.AddByte(0xF7);
    return out;
}

std::vector<SImageField> CBriscaFennTemplate::GetWholeFields() const {
    // Inside a single-stream dump the image starts with the locals.
    const int start = ReadingSingleStream() ? kLocalsAt : 0;
    const int locals = kLocalsAt - start;
    std::vector<SImageField> fields = {
        {locals + kLocName, CBriscaFennLocals::kNameSize, kWholeByte}};
    AddByteFields(fields, locals + kLocVelocityCurve, kLocZero - kLocVelocityCurve);
    AddRecordFields(fields, kControlsAt - start, kBriscaFennControlRecordSize, kControlCount,
                    BriscaFennControlFields());
    return fields;
}
