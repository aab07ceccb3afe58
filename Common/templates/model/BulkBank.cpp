#include "templates/model/BulkBank.h"

#include <climits>

#include "templates/sysex/SysExStream.h"

bool IBulkBank::LoadEntryFromFile(int index, const wxString& path, int& offset) {
    std::vector<unsigned char> file;
    if (!GetEntry(index) || offset < 0 || !ReadFileBytes(path, file, kMaxTemplateFileSize))
        return false;
    return LoadEntryFromBytes(index, file, offset);
}

bool IBulkBank::LoadEntryFromBytes(int index, const std::vector<unsigned char>& file, int& offset) {
    IBulkEntry* entry = GetEntry(index);
    if (!entry || offset < 0) return false;
    CSysExStream message;
    size_t next = static_cast<size_t>(offset);
    // What was read is the entry's to judge: a message cut short by the end of the file is too
    // short for any entry.
    message.ReadFromBytes(file, next);
    int pos = 0;
    if (next > INT_MAX || !entry->ReadSysEx(message, pos)) return false;
    offset = static_cast<int>(next);
    return true;
}
