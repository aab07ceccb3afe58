#pragma once

#include <vector>

class CSysExStream;

// Anything that reads itself from a byte image at a moving position and writes itself back as
// bytes: headers, settings records, patches, templates.
class ISysExSerializable {
public:
    virtual ~ISysExSerializable() = default;

    // Reads the object's bytes starting at pos and advances pos past them. Readers never speak to
    // the user: they return false and the caller words the message.
    virtual bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) = 0;
    virtual CSysExStream WriteSysEx() const = 0;
};
