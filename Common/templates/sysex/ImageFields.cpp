/*
 * Builds lists of image fields, turning offsets within a record into offsets within the image.
 */
#include "templates/sysex/ImageFields.h"

#include <cstddef>

void AddByteFields(std::vector<SImageField>& fields, int offset, int count) {
    for (int i = 0; i < count; ++i) fields.push_back({offset + i, 1, kWholeByte});
}

void AddRecordFields(std::vector<SImageField>& fields, int firstAt, int recordSize, int count,
                     const std::vector<SImageField>& recordFields) {
    fields.reserve(fields.size() + static_cast<std::size_t>(count) * recordFields.size());
    for (int k = 0; k < count; ++k)
        for (SImageField field : recordFields) {
            // The field is a copy, so recordFields stays unchanged. With firstAt 185 and
            // recordSize 30, record 2 adds 245.
            field.offset += firstAt + k * recordSize;
            fields.push_back(field);
        }
}
