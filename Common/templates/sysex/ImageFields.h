#pragma once

#include <vector>

// A field of an image that holds one value of several bits (a type, a display format, a note, a
// number, a channel, a name): size bytes from offset, the bits of mask in each of them. Writing
// back merges the bits of an edited image one by one, except inside such a field, which is
// written whole once any of its bits changed: merging the bits of two values gives a third.
// A value whose bits lie in separate bytes (the button action of the flags bytes) is given as
// several parts, each but the last with withNext set.
struct SImageField {
    int offset;
    int size;
    unsigned char mask;
    bool withNext = false;
};

// Every bit a data byte can hold.
constexpr unsigned char kWholeByte = 0x7F;

// Appends count fields of one byte each, from offset on: a run of bytes that each hold a value
// of their own (the bytes of a SysEx message, step sizes).
void AddByteFields(std::vector<SImageField>& fields, int offset, int count);

// Appends recordFields, given within a record, for each of count records of recordSize bytes
// starting at firstAt.
void AddRecordFields(std::vector<SImageField>& fields, int firstAt, int recordSize, int count,
                     const std::vector<SImageField>& recordFields);
