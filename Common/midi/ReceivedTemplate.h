#pragma once

#include <wx/string.h>

#include <vector>

#include "templates/sysex/EditorTypes.h"

class CEditorTemplate;

// Template images that arrive from outside (a dump from a unit, a .syx file opened or dropped):
// which product made them, reading them into a template of this edition (converting those of
// another product), and reporting the bits of an own image that the model cannot reproduce.

// The preference SendErrorsHome: 1 offers a data error as an error report. Defined here, since
// the data-error check needs it below the shell; the preferences read and store it.
extern int g_SendErrorsHome;

// The product of an image, from its first 13 bytes: eUnknownDevice for fewer than 13 bytes or
// another maker's id; otherwise the header's model, where a Brisca model on a message exactly
// as long as a Harmak image is a Harmak (Harmak templates carry the Brisca model byte). The
// rest of the header is not judged.
eDeviceType GetTemplateDeviceCode(const std::vector<unsigned char>& message);

// The product's name for GetTemplateDeviceCode ("Brisca", "Brisca Fenn", "Brisca Dune",
// "Harmak", "Mordane"), "Unknown" for any other.
wxString GetTemplateDeviceName(const std::vector<unsigned char>& message);

// Reads the message into target, an empty template of this edition's product, and returns
// whether the image could be read. converted tells whether the image came from another product;
// callers look at the result first, for an unknown image leaves it true. An own image is read
// into target and, whatever the read gave, checked for data errors and validated. Another
// product's image is read into a template of its own, then converted into target and validated;
// it gets no data-error check.
bool LoadReceivedTemplate(const std::vector<unsigned char>& message, CEditorTemplate* target,
                          bool& converted);

// When the template's difference mask holds a set bit, writes the mask (its bytes alone) to
// "<user state folder>/<title>SyxDiff.bin", replacing the previous dump, and, when that worked
// and g_SendErrorsHome is 1, offers it with SendErrorReport as a "Data Error". Without a usable
// state folder, or when the write fails, there is no dump and no report.
void CheckTemplateDataErrors(CEditorTemplate* target);
