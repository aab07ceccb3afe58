#include "templates/products/harmak/HarmakPatch.h"

#include <algorithm>

#include "templates/sysex/DeviceText.h"

namespace {
constexpr unsigned char kPatchModel = 0x02;
}

CHarmakPatch::CHarmakPatch() : m_header(kPatchModel) {}

bool CHarmakPatch::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (pos < 0 || data.size() < static_cast<size_t>(pos) || data.size() - pos != kSize)
        return false;
    SetDefaults();
    std::copy(data.begin() + pos, data.end(), m_bytes.begin());
    m_hasDump = true;
    pos += kSize;
    // The name as stored, blanks included.
    m_name = DecodeDeviceText(m_bytes.data() + kName, kNameLength);
    m_fileName = m_name;
    m_useLocation = m_bytes[kUseLocation] == 1;
    m_location = m_bytes[kLocation];
    return true;
}

CSysExStream CHarmakPatch::WriteSysEx() const {
    std::array<unsigned char, kSize> bytes = m_bytes;
    bytes[kUseLocation] = m_useLocation ? 1 : 0;
    bytes[kLocation] = ToDataByte(m_location);
    // A name as it was read keeps its stored bytes: a field that holds a NUL (and whatever
    // follows it) reads as the shorter name, and rewriting it blank-padded would change a patch
    // that nobody renamed.
    if (!m_hasDump || m_name != DecodeDeviceText(m_bytes.data() + kName, kNameLength))
        EncodeDeviceText(m_name, bytes.data() + kName, kNameLength, ' ');
    CSysExStream stream;
    stream.reserve(kSize);
    for (unsigned char byte : bytes) stream.AddByte(byte);
    return stream;
}
