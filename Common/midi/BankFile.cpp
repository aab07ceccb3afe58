#include "midi/BankFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "shell/EditorApp.h"
#include "templates/BulkBank.h"
#include "templates/BulkEntry.h"
#include "templates/SysExHeader.h"
#include "templates/SysExStream.h"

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

    void Set(bool on) { wxGetApp().m_readingSingleStreamDump = on; }
};

void AppendImage(std::vector<unsigned char>& file, const CSysExStream& image) {
    file.insert(file.end(), image.begin(), image.end());
}

// Creates a new file next to target with a name no other file has; -1 when none can be made.
int CreateTemporaryBeside(const wxString& target, wxString& temporary) {
    wxFileName name(target);
    const wxString stem = name.GetPathWithSep() + "." + name.GetFullName() + ".";
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + wxString::Format("%ld-%u.tmp", static_cast<long>(::getpid()), serial++);
        int fd = ::open(temporary.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

BulkEntryFactory EditionEntryFactory(bool templateMode) {
    if (templateMode)
        return [] { return std::unique_ptr<IBulkEntry>(wxGetApp().CreateTemplate()); };
    return [] { return std::unique_ptr<IBulkEntry>(wxGetApp().CreatePatch()); };
}

bool WriteFileReplacing(const wxString& path, const std::vector<unsigned char>& bytes) {
    wxString target = path;
    struct stat linkInfo;
    if (::lstat(path.fn_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char* resolved = ::realpath(path.fn_str(), nullptr);
        if (!resolved) return false;
        target = wxString(resolved, *wxConvFileName);
        std::free(resolved);
    }
    struct stat targetInfo;
    const bool exists = ::stat(target.fn_str(), &targetInfo) == 0;
    // A read-only file stays what its owner made it.
    if (exists && (!S_ISREG(targetInfo.st_mode) || ::access(target.fn_str(), W_OK) != 0))
        return false;

    wxString temporary;
    int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return false;
    bool ok = !exists || ::fchmod(fd, targetInfo.st_mode & 07777) == 0;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ok = false;
    } else {
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // Only what has reached the disk may replace the previous file.
        ok = ok && std::fflush(file) == 0 && ::fsync(fd) == 0;
        ok = (std::fclose(file) == 0) && ok;
    }
    ok = ok && ::rename(temporary.fn_str(), target.fn_str()) == 0;
    if (!ok) ::unlink(temporary.fn_str());
    return ok;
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
    return SaveDumpFile(bank, path, wxGetApp().IsBulkDumpSingleStream());
}

bool LoadBankFile(IBulkBank& bank, const wxString& path) {
    bank.SetLoaded(false);
    int offset = 0;
    for (int index = 0; index < bank.GetCount(); ++index) {
        if (!bank.LoadEntryFromFile(index, path, offset)) return false;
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
    message.ReadFromFile(path, 0);
    bool ok = ParseDumpStream(bank, message, newEntry);
    bank.SetModified(false);
    return ok;
}
