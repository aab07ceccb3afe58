/*
 * Converts names to and from fixed-width device fields, passing a space as the fill and dropping
 * trailing whitespace on reading.
 */
#include "templates/ControlName.h"

#include "templates/DeviceText.h"

wxString ReadControlName(const unsigned char* bytes, size_t width) {
    wxString name = DecodeDeviceText(bytes, width);
    name.Trim(true);
    return name;
}

void EncodeControlName(const wxString& name, unsigned char* out, size_t width) {
    EncodeDeviceText(name, out, width, ' ');
}
