#pragma once

#include <wx/string.h>

#include <vector>

#include "templates/sysex/SysExStream.h"

// The SysEx messages of one file, in file order. Base of the operating-system image.
class CSysExMessageList : public std::vector<CSysExStream> {
public:
    virtual ~CSysExMessageList() = default;

    // Reads every message of the file in turn; the first read that yields no valid message ends
    // the list. A file that is no regular file or is larger than kMaxBankFileSize gives an empty
    // list. Returns IsValid.
    virtual bool LoadFromFile(const wxString& path);
    // Every message valid; true for an empty list.
    virtual bool IsValid() const;

protected:
    CSysExMessageList() = default;
    CSysExMessageList(const CSysExMessageList&) = default;
    CSysExMessageList& operator=(const CSysExMessageList&) = default;
};
