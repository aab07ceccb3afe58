#pragma once

#include <wx/string.h>

#include <tuple>

// A unit's operating-system version: major.minor.build.
class CVersion {
public:
    CVersion() = default;
    // The two-byte form of headers and OS images: major and minor packed in the first byte
    // (5 and 3 bits), the build in the second. The default header bytes 11 02 read 2.1.02.
    CVersion(unsigned char b0, unsigned char b1)
        : m_major((b0 >> 3) & 0x1F), m_minor(b0 & 0x07), m_build(b1) {}

    int GetMajor() const { return m_major; }
    int GetMinor() const { return m_minor; }
    int GetBuild() const { return m_build; }

    wxString ToString() const { return wxString::Format("%d.%d.%2.2d", m_major, m_minor, m_build); }

    bool operator==(const CVersion& o) const { return Key() == o.Key(); }
    bool operator!=(const CVersion& o) const { return Key() != o.Key(); }
    bool operator<(const CVersion& o) const { return Key() < o.Key(); }
    bool operator>(const CVersion& o) const { return Key() > o.Key(); }
    bool operator<=(const CVersion& o) const { return Key() <= o.Key(); }
    bool operator>=(const CVersion& o) const { return Key() >= o.Key(); }

private:
    std::tuple<int, int, int> Key() const { return std::make_tuple(m_major, m_minor, m_build); }

    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
};
