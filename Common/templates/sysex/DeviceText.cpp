/*
 * Converts text to fixed-width name fields and back, one byte per character. AddDeviceText goes
 * through EncodeDeviceText, so both cut and pad alike.
 */
#include "templates/sysex/DeviceText.h"

#include <vector>

#include "templates/sysex/SysExStream.h"

unsigned char ToDeviceByte(wxUniChar c) {
    const wxUniChar::value_type code = c.GetValue();
    return code < 0x80 ? static_cast<unsigned char>(code) : 0;
}

void EncodeDeviceText(const wxString& text, unsigned char* out, size_t width, unsigned char pad) {
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end() && i < width; ++it)
        out[i++] = ToDeviceByte(*it);
    while (i < width) out[i++] = pad;
}

wxString DecodeDeviceText(const unsigned char* bytes, size_t width) {
    wxString text;
    // A character encoded as 00 ends the name on reading: "A", U+00E9, "B" comes back as "A".
    for (size_t i = 0; i < width && bytes[i] != 0 && bytes[i] < 0x80; ++i)
        text += wxUniChar(static_cast<unsigned>(bytes[i]));
    return text;
}

void AddDeviceText(CSysExStream& out, const wxString& text, size_t width, unsigned char pad) {
    std::vector<unsigned char> bytes(width);
    EncodeDeviceText(text, bytes.data(), width, pad);
    for (unsigned char byte : bytes) out.AddByte(byte);
}
