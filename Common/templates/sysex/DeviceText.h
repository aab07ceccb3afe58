#pragma once

#include <wx/string.h>

#include <cstddef>

class CSysExStream;

// The one codec between the editor's text and the bytes of a unit's name fields. A character
// below U+0080 is its own byte; any other character becomes 00, the masking rule's result. No
// UTF-8 ever gets into an image, and a character is never cast to a byte.
unsigned char ToDeviceByte(wxUniChar c);

// Writes exactly width bytes: the text's characters through ToDeviceByte, then pad bytes. A
// text longer than width is cut.
void EncodeDeviceText(const wxString& text, unsigned char* out, size_t width,
                      unsigned char pad = 0);

// Appends exactly width bytes to a stream, as EncodeDeviceText.
void AddDeviceText(CSysExStream& out, const wxString& text, size_t width, unsigned char pad = 0);

// Reads at most width bytes, up to the first 00. A byte with bit 7 set counts as 00, as the
// masking rule would have written it.
wxString DecodeDeviceText(const unsigned char* bytes, size_t width);
