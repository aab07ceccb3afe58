#pragma once

#include <array>

#include "templates/model/Patch.h"
#include "templates/sysex/SysExHeader.h"

// One Harmak synthesizer patch: the 270 bytes of its dump, kept as they came, with the address
// and the name laid over them when it is written.
class CHarmakPatch : public CPatch {
public:
    // The patch dump, one SysEx message; offsets from the F0. Every byte not named here is kept
    // from the stored dump (0-6 begin with F0 M1 M2 M3; the sound parameters; the final F7).
    enum {
        kUseLocation = 7,  // 1: store to the location in byte 12; 0: the unit's current patch
        kLocation = 12,    // patch number 0..99
        kName = 164,       // 16 characters, blank-padded
        kNameLength = 16,
        kSize = 270
    };

    CHarmakPatch();

    // Takes exactly the kSize bytes from pos on; anything else is refused and leaves the patch
    // as it was.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
    int GetSysExSize() const override { return kSize; }
    CSysExHeader& GetSysExHeader() override { return m_header; }

    const std::array<unsigned char, kSize>& GetBytes() const { return m_bytes; }

private:
    // Zero-filled until a dump is read, so a patch never read is no valid message.
    std::array<unsigned char, kSize> m_bytes{};
    bool m_hasDump = false;  // m_bytes came from a dump
    CSysExHeader m_header;
};
