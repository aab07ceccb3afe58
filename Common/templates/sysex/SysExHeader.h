#pragma once

#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/SysExSerializable.h"
#include "templates/sysex/SysExStream.h"
#include "templates/sysex/Version.h"

// The 13 bytes that open every template and patch dump. Products with another header derive
// from it and override its operations.
class CSysExHeader : public ISysExSerializable {
public:
    // Byte offsets of the header.
    enum {
        kStart = 0,         // F0
        kManufacturer = 1,  // 1-3: M1 M2 M3
        kMessageClass = 4,  // 02 in a valid header
        kModel = 5,   // 00 Brisca family and Harmak, 03 Brisca Dune, 04 Brisca Fenn, 05 Mordane
        kMarker = 6,  // 7F in a valid header
        kUseLocation = 7,  // 1: addressed to the memory location in byte 12
        kReserved1 = 8,
        kVersion = 9,  // 9-10: the two-byte version
        kReserved2 = 11,
        kLocation = 12,
        kSize = 13
    };

    // Model bytes.
    enum {
        kModelBrisca = 0x00,
        kModelBriscaDune = 0x03,
        kModelBriscaFenn = 0x04,
        kModelMordane = 0x05
    };

    explicit CSysExHeader(unsigned char model = kModelBrisca);
    CSysExHeader(const CSysExHeader&) = default;
    CSysExHeader& operator=(const CSysExHeader&) = default;

    // Fails when fewer than 13 bytes remain; otherwise takes them, advances pos and returns
    // IsValid.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
    virtual bool IsValid() const;

    bool HasManufacturerID() const;
    eDeviceType GetDeviceType() const;
    CVersion GetVersion() const { return CVersion(m_bytes[kVersion], m_bytes[kVersion + 1]); }
    int GetLocation() const { return m_bytes[kLocation]; }
    void SetLocation(int location) { m_bytes[kLocation] = ToDataByte(location); }
    void SetUseLocation(bool use) { m_bytes[kUseLocation] = use ? 1 : 0; }

protected:
    unsigned char m_bytes[kSize];
};
