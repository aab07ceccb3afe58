#pragma once

#include "templates/sysex/SysExMessageList.h"
#include "templates/sysex/Version.h"

// An operating-system update file: its messages in file order. Byte 7 of each message gives its
// role: 7F the first, 7E every middle one, 7D the last.
class COSUpdateImage : public CSysExMessageList {
public:
    enum {
        kMakerIdByte = 1,  // 1-3
        kRoleByte = 7,
        kVersionByte = 9,
        kFirstRole = 0x7F,
        kMiddleRole = 0x7E,
        kLastRole = 0x7D
    };

    COSUpdateImage() = default;

    // At least two messages, each at least 8 bytes long, with the roles in order.
    bool IsValid() const override;
    // Every message carries the maker's id in bytes 1-3. IsValid looks at the roles alone, so a
    // file of another maker's messages with the same roles passes it; an update is sent only
    // when both hold. True for an image without messages (which IsValid refuses).
    bool CarriesMakerId() const;
    // From bytes 9 and 10 of the first message; 0.0.0 when there is none or it is too short.
    virtual CVersion GetVersion() const;
};
