/*
 * Applies the device text codec to control names, padding with blanks where the codec's default is
 * 00.
 */
#include "templates/sysex/ControlName.h"

#include "templates/sysex/DeviceText.h"
#include "templates/sysex/SysExStream.h"

wxString ReadControlName(const unsigned char* bytes, size_t width) {
    wxString name = DecodeDeviceText(bytes, width);
    // Blanks typed at the end of a name are lost as well.
    name.Trim(true);
    return name;
}

void EncodeControlName(const wxString& name, unsigned char* out, size_t width) {
    EncodeDeviceText(name, out, width, ' ');
}

void WriteControlName(CSysExStream& out, const wxString& name, size_t width) {
    AddDeviceText(out, name, width, ' ');
}
