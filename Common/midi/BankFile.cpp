#include "midi/BankFile.h"

#include "templates/model/BulkBank.h"
#include "templates/model/BulkEntry.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/sysex/SysExHeader.h"
#include "templates/sysex/SysExStream.h"

const char* const kUnableToReadDumpMessage =
    "Unable to read dump - either it is not a valid dump or the dump was started before "
    "listening for it.\n\nPlease exit the program, restart it, listen for the dump and then send "
    "the dump again.";

namespace {

// The application's single-stream flag, which the product templates consult while they read or
// write an image. It must be false outside these operations, whatever way they end.
class CSingleStreamFlag {
public:
    explicit CSingleStreamFlag(bool on) { Set(on); }
    ~CSingleStreamFlag() { Set(false); }
    CSingleStreamFlag(const CSingleStreamFlag&) = delete;
    CSingleStreamFlag& operator=(const CSingleStreamFlag&) = delete;

    void Set(bool on) { GetEditorApp().m_readingSingleStreamDump = on; }
};

void AppendImage(std::vector<unsigned char>& file, const CSysExStream& image) {
    file.insert(file.end(), image.begin(), image.end());
}

}  // namespace

BulkEntryFactory EditionEntryFactory(bool templateMode) {
    if (templateMode)
        return [] { return std::unique_ptr<IBulkEntry>(GetEditorApp().CreateTemplate()); };
    return [] { return std::unique_ptr<IBulkEntry>(GetEditorApp().CreatePatch()); };
}

bool SaveDumpFile(IBulkBank& bank, const wxString& path, bool singleStream) {
    const int count = bank.GetCount();
    if (count <= 0) return false;
    std::vector<unsigned char> file;
    {
        CSingleStreamFlag flag(singleStream);
        if (singleStream) AppendImage(file, bank.GetEntry(0)->GetSysExHeader().WriteSysEx());
        for (int index = 0; index < count; ++index)
            AppendImage(file, bank.GetEntry(index)->WriteSysEx());
    }
    if (singleStream) file.push_back(0xF7);
    if (!WriteFileReplacing(path, file)) return false;
    bank.SetModified(false);
    return true;
}

bool SaveDumpFile(IBulkBank& bank, const wxString& path) {
    return SaveDumpFile(bank, path, GetEditorApp().IsBulkDumpSingleStream());
}

bool LoadBankFile(IBulkBank& bank, const wxString& path) {
    bank.SetLoaded(false);
    // Read once; each entry takes its message from where the previous one ended.
    std::vector<unsigned char> file;
    if (!ReadFileBytes(path, file, kMaxBankFileSize)) return false;
    int offset = 0;
    for (int index = 0; index < bank.GetCount(); ++index) {
        if (!bank.LoadEntryFromBytes(index, file, offset)) {
            // The entries read so far stay replaced: the bank no longer is what it was.
            if (index > 0) bank.SetModified(true);
            return false;
        }
    }
    bank.SetLoaded(true);
    return true;
}

bool ParseDumpStream(IBulkBank& bank, const std::vector<unsigned char>& bytes,
                     const BulkEntryFactory& newEntry) {
    CSingleStreamFlag flag(false);
    bool ok = bank.GetCount() == kSingleStreamEntryCount;
    int pos = 0;
    // Entry 0 carries the header; the others follow it without one, each where the previous
    // one ended.
    for (int count = 0; ok && count < kSingleStreamEntryCount; ++count) {
        flag.Set(count > 0);
        std::unique_ptr<IBulkEntry> entry = newEntry();
        ok = entry && entry->ReadSysEx(bytes, pos);
        if (ok) bank.SetEntry(*entry, count);
    }
    bank.SetLoaded(ok);
    return ok;
}

bool LoadSingleStreamFile(IBulkBank& bank, const wxString& path, const BulkEntryFactory& newEntry) {
    CSysExStream message;
    message.ReadFromFile(path, 0, nullptr, kMaxBankFileSize);
    // Only a bank that now is the file's counts as unmodified; a failed read has marked the bank
    // modified if it replaced any entry.
    const bool ok = ParseDumpStream(bank, message, newEntry);
    if (ok) bank.SetModified(false);
    return ok;
}
