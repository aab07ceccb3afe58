#pragma once

#include <wx/string.h>

#include "templates/sysex/SysExHeader.h"
#include "templates/sysex/SysExSerializable.h"

// Anything that can stand in a bank and travel as one SysEx message: templates and patches.
// A single item sent to the unit or saved alone carries use-location 0; entries of a bank carry
// 1 and their bank index as location.
class IBulkEntry : public ISysExSerializable {
public:
    // The name shown in lists.
    virtual wxString GetName() const = 0;
    virtual void SetName(const wxString& name) = 0;
    // The memory location the image is addressed to (header byte 12).
    virtual void SetLocation(int /*location*/) {}
    // Whether the image is addressed to that location (header byte 7).
    virtual void SetUseLocation(bool /*use*/) {}
    // The name offered when saving.
    virtual wxString GetDefaultFileName() const { return GetName(); }
    virtual void SetFileName(const wxString& /*name*/) {}
    // The exact size of the item's image in bytes.
    virtual int GetSysExSize() const = 0;
    // Resets the item to a new, default item.
    virtual void SetDefaults() = 0;
    virtual CSysExHeader& GetSysExHeader() = 0;
};
