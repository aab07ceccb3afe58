#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "templates/sysex/DeviceText.h"
#include "templates/sysex/ImageFields.h"
#include "templates/sysex/RecordOrder.h"
#include "templates/sysex/SysExStream.h"

// A record laid out as one table of its fields, each at its offset: reading, writing and the
// fields that write-back keeps whole all come from the table, so the layout is written once.
// Offsets the table does not name are written as zero and skipped on reading.
//
// A field is a text (a blank-padded name of size bytes), a whole byte (mask kWholeByte: read as
// it stands, written as a data byte) or some bits of a byte (read shifted down from the mask,
// written shifted up into it); a single bit is a flag.
template <class Record>
struct SLayoutField {
    int offset;
    int size;
    unsigned char mask;
    int (*get)(const Record&);
    void (*set)(Record&, int);
    wxString (Record::*getText)() const;
    void (Record::*setText)(const wxString&);
};

namespace record_layout {

// Keeps a parameter out of template argument deduction: a record is read through the table of
// the base class whose members it names.
template <class T>
struct SSame {
    using Type = T;
};

template <class>
struct SMember;
template <class C, class V>
struct SMember<V C::*> {
    using Class = C;
    using Value = V;
};
template <auto M>
using ClassOf = typename SMember<decltype(M)>::Class;
template <auto M>
using ValueOf = typename SMember<decltype(M)>::Value;

template <auto M>
int Get(const ClassOf<M>& r) {
    return static_cast<int>(r.*M);
}
template <auto M>
void Set(ClassOf<M>& r, int value) {
    r.*M = static_cast<ValueOf<M>>(value);
}
template <auto M>
int GetLowByte(const ClassOf<M>& r) {
    return static_cast<int>(r.*M) & 0xFF;
}
template <auto M>
int GetInverted(const ClassOf<M>& r) {
    return r.*M ? 0 : 1;
}
template <auto M>
void SetInverted(ClassOf<M>& r, int value) {
    r.*M = value == 0;
}

constexpr int Shift(unsigned char mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask = static_cast<unsigned char>(mask >> 1);
        ++shift;
    }
    return shift;
}

constexpr bool IsSingleBit(unsigned char mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

}  // namespace record_layout

// A member kept in the bits of mask (the whole byte by default).
template <auto M>
constexpr SLayoutField<record_layout::ClassOf<M>> ByteField(int offset,
                                                            unsigned char mask = kWholeByte) {
    return {offset, 1, mask, &record_layout::Get<M>, &record_layout::Set<M>, nullptr, nullptr};
}

// An int member of which the record keeps the low byte (reading sets the whole int).
template <auto M>
constexpr SLayoutField<record_layout::ClassOf<M>> LowByteField(int offset) {
    return {offset,  1,      kWholeByte, &record_layout::GetLowByte<M>, &record_layout::Set<M>,
            nullptr, nullptr};
}

// A bool member kept as one bit, set when the member is true.
template <auto M>
constexpr SLayoutField<record_layout::ClassOf<M>> FlagField(int offset, unsigned char bit) {
    return {offset, 1, bit, &record_layout::Get<M>, &record_layout::Set<M>, nullptr, nullptr};
}

// A bool member kept as one bit, set when the member is false.
template <auto M>
constexpr SLayoutField<record_layout::ClassOf<M>> InvertedFlagField(int offset, unsigned char bit) {
    return {offset,  1,      bit, &record_layout::GetInverted<M>, &record_layout::SetInverted<M>,
            nullptr, nullptr};
}

// A name kept as size blank-padded characters.
template <class Record>
constexpr SLayoutField<Record> TextField(int offset, int size, wxString (Record::*get)() const,
                                         void (Record::*set)(const wxString&)) {
    return {offset, size, kWholeByte, nullptr, nullptr, get, set};
}

// Reads a record of size bytes at pos; false, with nothing read, when fewer remain.
template <class Record, size_t N>
bool ReadLayout(typename record_layout::SSame<Record>::Type& record,
                const SLayoutField<Record> (&layout)[N], int size,
                const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, static_cast<size_t>(size))) return false;
    const unsigned char* b = data.data() + pos;
    for (const SLayoutField<Record>& f : layout) {
        if (f.setText)
            (record.*f.setText)(DecodeDeviceText(b + f.offset, static_cast<size_t>(f.size)));
        else if (f.mask == kWholeByte)
            f.set(record, b[f.offset]);
        else
            f.set(record, (b[f.offset] & f.mask) >> record_layout::Shift(f.mask));
    }
    pos += size;
    return true;
}

template <class Record, size_t N>
CSysExStream WriteLayout(const typename record_layout::SSame<Record>::Type& record,
                         const SLayoutField<Record> (&layout)[N], int size) {
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0);
    for (const SLayoutField<Record>& f : layout) {
        if (f.getText)
            EncodeDeviceText((record.*f.getText)(), bytes.data() + f.offset,
                             static_cast<size_t>(f.size), ' ');
        else if (f.mask == kWholeByte)
            bytes[f.offset] = ToDataByte(f.get(record));
        else
            bytes[f.offset] |= static_cast<unsigned char>(
                (f.get(record) << record_layout::Shift(f.mask)) & f.mask);
    }
    CSysExStream out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) out.AddDataByte(byte);
    return out;
}

// Appends, for a record at offset at, every field of the layout that holds a value of several
// bits; flags are left to the bit-by-bit merge.
template <class Record, size_t N>
void AddLayoutFields(std::vector<SImageField>& fields, int at,
                     const SLayoutField<Record> (&layout)[N]) {
    for (const SLayoutField<Record>& f : layout)
        if (f.size > 1 || !record_layout::IsSingleBit(f.mask))
            fields.push_back({at + f.offset, f.size, f.mask});
}
