#include "templates/sysex/SysExHeader.h"

#include <algorithm>

CSysExHeader::CSysExHeader(unsigned char model) {
    const unsigned char defaults[kSize] = {
        0xF0,              // start
        kManufacturerId1,  // manufacturer id
        kManufacturerId2,
        kManufacturerId3,
        0x02,   // message class
        model,  // model
        0x7F,   // marker
        0x00,   // use location
        0x00,   // reserved
        0x11,   // version 2.1.02
        0x02,
        0x00,  // reserved
        0x01,  // location
    };
    std::copy(defaults, defaults + kSize, m_bytes);
}

bool CSysExHeader::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (pos < 0 || static_cast<size_t>(pos) > data.size() ||
        data.size() - static_cast<size_t>(pos) < kSize)
        return false;
    std::copy(data.begin() + pos, data.begin() + pos + kSize, m_bytes);
    pos += kSize;
    return IsValid();
}

CSysExStream CSysExHeader::WriteSysEx() const {
    CSysExStream out;
    // Byte 0 and bytes 7-12 are not checked on reading, so a damaged image can bring any byte
    // into them: the header always opens its message with F0 and carries only data bytes after
    // it, or the message it starts would be no SysEx message or would end early.
    out.AddByte(0xF0);
    for (int i = kStart + 1; i < kSize; ++i) out.AddDataByte(m_bytes[i]);
    return out;
}

bool CSysExHeader::HasManufacturerID() const {
    return m_bytes[kManufacturer] == kManufacturerId1 &&
           m_bytes[kManufacturer + 1] == kManufacturerId2 &&
           m_bytes[kManufacturer + 2] == kManufacturerId3;
}

bool CSysExHeader::IsValid() const {
    return HasManufacturerID() && m_bytes[kMessageClass] == 0x02 &&
           (m_bytes[kModel] == kModelBrisca || m_bytes[kModel] == kModelBriscaDune) &&
           m_bytes[kMarker] == 0x7F;
}

eDeviceType CSysExHeader::GetDeviceType() const {
    switch (m_bytes[kModel]) {
        case kModelBrisca:
            // The Harmak shares the Brisca model byte; only a message class of 01 tells it apart.
            return m_bytes[kMessageClass] == 0x01 ? eHarmak : eBrisca;
        case kModelBriscaDune:
            return eBriscaDune;
        case kModelBriscaFenn:
            return eBriscaFenn;
        case kModelMordane:
            return eMordane;
        default:
            return eUnknownDevice;
    }
}
