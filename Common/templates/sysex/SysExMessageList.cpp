#include "templates/sysex/SysExMessageList.h"

bool CSysExMessageList::LoadFromFile(const wxString& path) {
    clear();
    std::vector<unsigned char> bytes;
    if (ReadFileBytes(path, bytes, kMaxBankFileSize)) {
        // Each message is sought from just after the F7 that ended the previous one, so bytes
        // before a message are skipped once and never make it read twice.
        size_t pos = 0;
        CSysExStream message;
        while (message.ReadFromBytes(bytes, pos)) push_back(message);
    }
    return IsValid();
}

bool CSysExMessageList::IsValid() const {
    for (const CSysExStream& message : *this) {
        if (!message.IsValid()) return false;
    }
    return true;
}
