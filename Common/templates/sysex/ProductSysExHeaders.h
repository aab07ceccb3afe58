#pragma once

#include "templates/sysex/SysExHeader.h"

// The headers of the products whose dumps do not open with the plain 13-byte header rules.

// Brisca Dune: the 13-byte header with model byte 03; reading, writing and validation are the
// plain header's.
class CBriscaDuneSysExHeader : public CSysExHeader {
public:
    CBriscaDuneSysExHeader() : CSysExHeader(kModelBriscaDune) {}
};

// Brisca Fenn: in memory the default 13 bytes with model byte 04, but on the wire only the first
// six (F0 M1 M2 M3 02 04); the flag and location bytes are never sent.
class CBriscaFennSysExHeader : public CSysExHeader {
public:
    enum { kWireSize = 6 };

    CBriscaFennSysExHeader() : CSysExHeader(kModelBriscaFenn) {}

    // Fails when no more than five bytes remain; otherwise takes six and returns IsValid.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
    bool IsValid() const override;
};

// Mordane: the 13-byte header with model byte 05; byte 6 is not looked at.
class CMordaneSysExHeader : public CSysExHeader {
public:
    CMordaneSysExHeader() : CSysExHeader(kModelMordane) {}

    bool IsValid() const override;
};
