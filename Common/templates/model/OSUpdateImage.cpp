/*
 * Checks the framing of an update file and reads its version. Each check tests a message's length
 * before indexing into it, so short or empty input gives false or a default version.
 */
#include "templates/model/OSUpdateImage.h"

#include "templates/sysex/EditorTypes.h"

bool COSUpdateImage::IsValid() const {
    if (size() < 2) return false;
    for (size_t i = 0; i < size(); ++i) {
        const CSysExStream& message = (*this)[i];
        if (message.size() <= kRoleByte) return false;
        // The first test wins, then the last: two messages need 7F 7D, four need 7F 7E 7E 7D.
        const unsigned char role = i == 0 ? kFirstRole : i + 1 == size() ? kLastRole : kMiddleRole;
        if (message[kRoleByte] != role) return false;
    }
    return true;
}

bool COSUpdateImage::CarriesMakerId() const {
    for (const CSysExStream& message : *this) {
        if (message.size() <= kMakerIdByte + 2 || message[kMakerIdByte] != kManufacturerId1 ||
            message[kMakerIdByte + 1] != kManufacturerId2 ||
            message[kMakerIdByte + 2] != kManufacturerId3)
            return false;
    }
    return true;
}

CVersion COSUpdateImage::GetVersion() const {
    // Byte 10 is read too, so the first message needs at least 11 bytes.
    if (empty() || front().size() <= kVersionByte + 1) return CVersion();
    return CVersion(front()[kVersionByte], front()[kVersionByte + 1]);
}
