#pragma once

#include <wx/string.h>

#include <cstddef>

class CSysExStream;

// The name field of a control record: the name's first width characters, blank-padded. Read
// back without the padding (trailing white space is dropped).
wxString ReadControlName(const unsigned char* bytes, size_t width);
void EncodeControlName(const wxString& name, unsigned char* out, size_t width);
// Appends the name field to a record: exactly width bytes.
void WriteControlName(CSysExStream& out, const wxString& name, size_t width);
