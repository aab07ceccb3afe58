/*
 * Handles the headers that differ from the plain one: Brisca Fenn's six-byte form and Mordane's
 * model check.
 */
#include "templates/sysex/ProductSysExHeaders.h"

#include <algorithm>

bool CBriscaFennSysExHeader::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    // pos is tested first because the unsigned subtraction would wrap if it lay past the end.
    if (pos < 0 || static_cast<size_t>(pos) > data.size() ||
        data.size() - static_cast<size_t>(pos) < kWireSize)
        return false;
    std::copy(data.begin() + pos, data.begin() + pos + kWireSize, m_bytes);
    // pos moves before validation, so a false result can also mean six bytes were taken.
    pos += kWireSize;
    return IsValid();
}

CSysExStream CBriscaFennSysExHeader::WriteSysEx() const {
    CSysExStream out;
    // As the plain header: F0, then data bytes only, whatever was read.
    out.AddByte(0xF0);
    for (int i = kStart + 1; i < kWireSize; ++i) out.AddDataByte(m_bytes[i]);
    return out;
}

bool CBriscaFennSysExHeader::IsValid() const {
    return HasManufacturerID() && m_bytes[kMessageClass] == 0x02 &&
           m_bytes[kModel] == kModelBriscaFenn;
}

bool CMordaneSysExHeader::IsValid() const {
    return HasManufacturerID() && m_bytes[kMessageClass] == 0x02 &&
           m_bytes[kModel] == kModelMordane;
}
