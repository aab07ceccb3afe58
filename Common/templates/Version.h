#pragma once

// Placeholder: a unit's operating-system version, made from its two version bytes.
class CVersion {
public:
    CVersion() = default;
    CVersion(unsigned char, unsigned char) {}
};
