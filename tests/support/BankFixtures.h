#pragma once

// Entry images for the bank and bank-file tests.

#include <gtest/gtest.h>
#include <wx/string.h>

#include <fstream>
#include <string>
#include <vector>

#include "templates/sysex/EditorTypes.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/sysex/SysExStream.h"

namespace bank_fixtures {

using Bytes = std::vector<unsigned char>;

inline Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

// A patch dump as a unit sends it: F0, the maker's id, varied 7-bit sound data, the address, a
// blank-padded name and F7.
inline Bytes PatchDump(int seed, const std::string& name, unsigned char useLocation = 1,
                       unsigned char location = 0) {
    Bytes dump(CHarmakPatch::kSize);
    for (size_t i = 4; i + 1 < dump.size(); ++i)
        dump[i] = static_cast<unsigned char>((seed * 37 + i * 11) & 0x7F);
    dump[0] = 0xF0;
    dump[1] = kManufacturerId1;
    dump[2] = kManufacturerId2;
    dump[3] = kManufacturerId3;
    dump[CHarmakPatch::kUseLocation] = useLocation;
    dump[CHarmakPatch::kLocation] = location;
    for (int i = 0; i < CHarmakPatch::kNameLength; ++i)
        dump[CHarmakPatch::kName + i] = i < static_cast<int>(name.size()) ? name[i] : ' ';
    dump.back() = 0xF7;
    return dump;
}

inline CHarmakPatch ReadPatch(const Bytes& dump) {
    CHarmakPatch patch;
    int pos = 0;
    EXPECT_TRUE(patch.ReadSysEx(dump, pos));
    return patch;
}

// A default template with a name of its own, addressed as a bank entry.
inline Bytes TemplateImage(const wxString& name, int location) {
    CHarmakTemplate t;
    t.SetName(name);
    t.SetLocation(location);
    t.SetUseLocation(true);
    return Of(t.WriteSysEx());
}

inline void WriteFile(const wxString& path, const Bytes& bytes) {
    std::ofstream(path.ToStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

inline Bytes ReadFile(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bank_fixtures
