#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "templates/model/EditorTemplate.h"
#include "templates/sysex/EditorTypes.h"

// Helpers shared by the image tests of the Brisca, Brisca Fenn, Mordane and Brisca Dune
// templates.
namespace product_images {

using Bytes = std::vector<unsigned char>;

inline Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

// Pseudo-random data bytes (below 80 hex), the same for the same seed.
inline Bytes VariedDataBytes(size_t size, uint32_t seed) {
    Bytes bytes(size);
    for (unsigned char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>((seed >> 16) & 0x7F);
    }
    return bytes;
}

// A message of size bytes: F0, the maker's id, class 02, the model byte, then varied data bytes
// and F7.
inline Bytes VariedImage(size_t size, unsigned char model, uint32_t seed) {
    Bytes image = VariedDataBytes(size, seed);
    image[0] = 0xF0;
    image[1] = kManufacturerId1;
    image[2] = kManufacturerId2;
    image[3] = kManufacturerId3;
    image[4] = 0x02;
    image[5] = model;
    image.back() = 0xF7;
    return image;
}

// Writes a blank-padded name into a record's name field.
inline void PutName(Bytes& image, size_t at, size_t width, const std::string& name) {
    for (size_t i = 0; i < width; ++i) image[at + i] = i < name.size() ? name[i] : ' ';
}

inline bool Read(CEditorTemplate& tpl, const Bytes& image, int start = 0) {
    int pos = start;
    return tpl.ReadSysEx(image, pos);
}

// The name field of a record, blanks and all.
inline std::string Field(const Bytes& image, size_t at, size_t width) {
    return std::string(image.begin() + at, image.begin() + at + width);
}

// "N" and the id, as a control name.
inline wxString IdName(int id) { return wxString::Format("N%d", id); }

}  // namespace product_images
