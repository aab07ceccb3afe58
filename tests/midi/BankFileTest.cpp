/*
 * Saves banks of entries to disk, reads them back and compares the two by the SysEx images their
 * entries write. Helpers fill a bank with distinguishable entries and turn it into a list of
 * images; the tests then write whole, cut, padded or mismatched files and check what a load
 * returns, what the bank's loaded and modified marks say and which entries were replaced. Two
 * layouts are covered: one message per entry, and a single message holding sixteen entries under
 * one header. The single-message path shares a flag on the application object, which has to be off
 * again after success and failure alike.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../shell/TempFolder.h"
#include "BankFixtures.h"
#include "OddFiles.h"
#include "TestApp.h"
#include "midi/BankFile.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakBanks.h"

namespace {

using namespace bank_fixtures;

// A template bank whose entries differ in name and in a byte the model keeps only through the
// received image (the opaque byte).
std::unique_ptr<CHarmakTemplateBank> FilledTemplateBank() {
    // The index goes into both the name and byte 197, so an entry stored in the wrong slot or
    // rebuilt from its name alone shows up as a differing image. Indices stay below 40, so the
    // byte remains a valid 7-bit data byte. A failed read is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    auto bank = std::make_unique<CHarmakTemplateBank>();
    for (int k = 0; k < bank->GetCount(); ++k) {
        Bytes image = TemplateImage(wxString::Format("Template %02d", k), 0);
        image[197] = static_cast<unsigned char>(k);
        CHarmakTemplate t;
        int pos = 0;
        EXPECT_TRUE(t.ReadSysEx(image, pos));
        bank->SetEntry(t, k);
    }
    return bank;
}

// Gives patches 0 to 99 distinct names and passes the index to the dump as well, so that two
// swapped entries cannot compare equal. SetEntry leaves the bank modified, which the save test
// relies on.
std::unique_ptr<CHarmakPatchBank> FilledPatchBank() {
    auto bank = std::make_unique<CHarmakPatchBank>();
    for (int k = 0; k < bank->GetCount(); ++k)
        bank->SetEntry(ReadPatch(PatchDump(k, "Patch " + std::to_string(k), 0, 0)), k);
    return bank;
}

// Compares entry by entry, naming the first entry that differs rather than printing banks.
void ExpectImages(IBulkBank& bank, const std::vector<Bytes>& expected) {
    // The count is checked first because the loop indexes expected by the bank's own count. A
    // failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(static_cast<size_t>(bank.GetCount()), expected.size());
    for (int k = 0; k < bank.GetCount(); ++k) {
        if (Of(bank.GetEntry(k)->WriteSysEx()) != expected[k]) {
            ADD_FAILURE() << "entry " << k << " differs";
            return;
        }
    }
}

// Takes a snapshot: the images are copies, so they outlive the bank and can be compared after it
// has changed or gone.
std::vector<Bytes> Images(IBulkBank& bank) {
    std::vector<Bytes> images;
    for (int k = 0; k < bank.GetCount(); ++k) images.push_back(Of(bank.GetEntry(k)->WriteSysEx()));
    return images;
}

// Images follow each other with no header, separator or padding, which is the layout the tests
// expect of a multi-message bank file.
Bytes Concatenated(const std::vector<Bytes>& images) {
    Bytes file;
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Hidden files are listed too, so a temporary file left behind under a dot name would be noticed.
// Subfolders are not listed, and the order is whatever the file system gives, so a comparison is
// dependable just for a single name.
std::vector<wxString> FilesIn(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, "", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

}  // namespace

TEST(BankFile, SavesEveryImageInOrderAndReadsBackAnEqualBank) {
    CTempFolder folder;
    struct Case {
        const char* name;
        // Both functions build the same kind of bank: filled supplies the one to save, empty a
        // fresh target whose contents can have come from nowhere but the file.
        std::function<std::unique_ptr<IBulkBank>()> filled, empty;
        size_t imageSize, fileSize;
    };
    // The file sizes are entry count times image size: 40 * 8208 = 328320 for templates and 100 *
    // 270 = 27000 for patches.
    const Case kCases[] = {
        {"template bank", [] { return std::unique_ptr<IBulkBank>(FilledTemplateBank()); },
         [] { return std::unique_ptr<IBulkBank>(new CHarmakTemplateBank); }, 8208, 328320},
        {"patch bank", [] { return std::unique_ptr<IBulkBank>(FilledPatchBank()); },
         [] { return std::unique_ptr<IBulkBank>(new CHarmakPatchBank); }, 270, 27000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBulkBank> bank = c.filled();
        // Filling must have set the mark, or the check after the save would pass without the save
        // having cleared anything.
        ASSERT_TRUE(bank->IsModified());
        const wxString path = folder / c.name;
        ASSERT_TRUE(SaveDumpFile(*bank, path));
        EXPECT_FALSE(bank->IsModified());

        const Bytes file = ReadFile(path);
        ASSERT_EQ(file.size(), c.fileSize);
        const std::vector<Bytes> images = Images(*bank);
        for (int k = 0; k < bank->GetCount(); ++k) {
            SCOPED_TRACE(k);
            // Images have a fixed size, so entry k starts at a multiple of it: patch 2 at 540,
            // template 39 at 320112. The byte at offset 12 must then equal k, which ties the
            // position in the file to the index written in the image.
            const size_t at = c.imageSize * k;
            EXPECT_EQ(file[at], 0xF0);
            EXPECT_EQ(file[at + 7], 1);
            EXPECT_EQ(file[at + 12], k);
            EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + c.imageSize), images[k]);
        }

        std::unique_ptr<IBulkBank> read = c.empty();
        // The target is new and so unmodified beforehand; the checks below show that a good load
        // does not set that mark as a side effect of replacing entries.
        ASSERT_TRUE(LoadBankFile(*read, path));
        EXPECT_TRUE(read->IsLoaded());
        EXPECT_FALSE(read->IsModified());
        ExpectImages(*read, images);
        for (int k = 0; k < bank->GetCount(); ++k)
            EXPECT_EQ(read->GetEntry(k)->GetName(), bank->GetEntry(k)->GetName());
        // A file with one message per entry has to leave the single-stream flag off, or later
        // reads elsewhere would expect images without a header.
        EXPECT_FALSE(wxGetApp().m_readingSingleStreamDump);
    }
}

TEST(BankFile, EditionEntriesAreOfTheBanksKinds) {
    // The argument selects the kind: true makes templates, false patches. A dynamic_cast to the
    // wrong class gives null, so the checks fail if the two are swapped.
    std::unique_ptr<IBulkEntry> t = EditionEntryFactory(true)();
    std::unique_ptr<IBulkEntry> p = EditionEntryFactory(false)();
    EXPECT_TRUE(dynamic_cast<CHarmakTemplate*>(t.get()));
    EXPECT_TRUE(dynamic_cast<CHarmakPatch*>(p.get()));
}

TEST(BankFile, ReadsBadFilesWithoutReadingAnEntryTwiceOrLosingOne) {
    CTempFolder folder;
    // The temporary bank lives until the end of the statement, long enough for Images to copy its
    // contents out.
    const std::vector<Bytes> templates = Images(*FilledTemplateBank());
    const std::vector<Bytes> patches = Images(*FilledPatchBank());
    // Stray bytes hold anything but F0: data bytes, an F7, other status bytes.
    const unsigned char kStray[] = {0x00, 0xF7, 0x7F, 0x90, 0x42, 0xFE};
    // The counter n runs on across images, so the stray bytes rotate. With count 1, image 0 is
    // preceded by 00 and image 1 by F7; with count 3, image 0 gets 00 F7 7F, image 1 gets 90 42
    // FE, and image 2 starts over.
    auto strayBefore = [&](const std::vector<Bytes>& images, size_t count) {
        Bytes file;
        size_t n = 0;
        for (const Bytes& image : images) {
            for (size_t i = 0; i < count; ++i) file.push_back(kStray[n++ % sizeof kStray]);
            file.insert(file.end(), image.begin(), image.end());
        }
        return file;
    };
    // Cutting 100 bytes leaves image 39 with 8108 of its 8208 bytes, while images 0 to 38 stay
    // whole. The patch file loses just its final byte, the smallest possible cut.
    Bytes truncatedTemplates = Concatenated(templates);
    truncatedTemplates.resize(truncatedTemplates.size() - 100);
    Bytes truncatedPatches = Concatenated(patches);
    truncatedPatches.pop_back();
    // The junk contains an F0, so it looks like the start of another message that has no end. It
    // must not spoil a bank whose forty entries have been read.
    Bytes trailingJunk = Concatenated(templates);
    trailingJunk.insert(trailingJunk.end(), {0x01, 0xF0, 0x02});
    // One image more than a template bank holds: the surplus is ignored and the first forty must
    // still match.
    std::vector<Bytes> fortyOne = templates;
    fortyOne.push_back(TemplateImage("Extra", 40));
    // The opposite case: each message is complete but the last entry is missing, so the load fails
    // after replacing the 99 before it.
    std::vector<Bytes> ninetyNine(patches.begin(), patches.end() - 1);

    // A new bank is unmodified; a failed load that replaced entries marks it modified, one that
    // replaced none leaves it so, and a load that succeeds leaves the mark to its caller.
    struct Case {
        const char* name;
        bool templateBank;
        Bytes file;
        bool loads;
        bool modified;
    };
    const Case kCases[] = {
        {"one stray byte before every template", true, strayBefore(templates, 1), true, false},
        {"three stray bytes before every patch", false, strayBefore(patches, 3), true, false},
        {"junk after the last image", true, trailingJunk, true, false},
        {"template file truncated in its last image", true, truncatedTemplates, false, true},
        {"patch file truncated in its last image", false, truncatedPatches, false, true},
        {"41 template images", true, Concatenated(fortyOne), true, false},
        {"99 patches", false, Concatenated(ninetyNine), false, true},
        {"templates in a patch bank", false, Concatenated(templates), false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder / "bank";
        WriteFile(path, c.file);
        std::unique_ptr<IBulkBank> bank;
        if (c.templateBank)
            bank.reset(new CHarmakTemplateBank);
        else
            bank.reset(new CHarmakPatchBank);
        const std::vector<Bytes>& expected = c.templateBank ? templates : patches;
        EXPECT_EQ(LoadBankFile(*bank, path), c.loads);
        EXPECT_EQ(bank->IsLoaded(), c.loads);
        EXPECT_EQ(bank->IsModified(), c.modified);
        // After a failed load just the marks are compared here; which entries a partial read
        // replaced shows in the modified mark alone.
        if (c.loads) {
            ExpectImages(*bank, expected);
        }
    }

    // A file that cannot be read replaces nothing: the marks of a bank edited before stay.
    CHarmakPatchBank edited;
    // Both marks start set so the two effects can be told apart: the failed load clears the loaded
    // mark and leaves the modified one.
    edited.SetModified(true);
    edited.SetLoaded(true);
    EXPECT_FALSE(LoadBankFile(edited, folder / "missing.syx"));
    EXPECT_FALSE(edited.IsLoaded());
    EXPECT_TRUE(edited.IsModified());
}

TEST(BankFile, FailedSaveKeepsThePreviousFile) {
    CTempFolder folder;
    const wxString path = folder / "bank.blk";
    std::unique_ptr<CHarmakTemplateBank> bank = FilledTemplateBank();
    ASSERT_TRUE(SaveDumpFile(*bank, path));
    const Bytes previous = ReadFile(path);

    // The disk fills up a third of the way into the next save.
    CHarmakTemplate t;
    // The first save cleared the modified mark; this change sets it again and makes the new
    // contents differ from the old, so a file that was replaced after all could not pass for the
    // previous one.
    t.SetName("Changed");
    bank->SetEntry(t, 0);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // The soft limit alone is lowered, since an unprivileged process may raise it again up to the
    // unchanged hard limit. A template bank needs 328320 bytes, so writing stops at 100000.
    small.rlim_cur = 100000;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the save can report, so this has to come before the
    // limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: the limit and the handler apply to the whole process
    // and must be restored before anything else is written or a failed check can leave the test.
    const bool saved = SaveDumpFile(*bank, path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(bank->IsModified());
    EXPECT_EQ(ReadFile(path), previous);
    // The bank must be the sole file in the folder: a failed save may not leave a partial file
    // beside it.
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<wxString>{"bank.blk"});
    EXPECT_FALSE(wxGetApp().m_readingSingleStreamDump);
}

TEST(BankFile, SaveReplacesTheFileAFolderOrLinkNames) {
    CTempFolder folder;
    CHarmakPatchBank bank;
    const Bytes expected = Concatenated(Images(bank));

    // An existing file is replaced and keeps its permissions.
    const wxString kept = folder / "kept.syx";
    WriteFile(kept, {1, 2, 3});
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so permissions
    // that were not carried over would be noticed.
    ASSERT_EQ(chmod(kept.fn_str(), 0640), 0);
    ASSERT_TRUE(SaveDumpFile(bank, kept));
    EXPECT_EQ(ReadFile(kept), expected);
    struct stat info {};
    ASSERT_EQ(stat(kept.fn_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Saving through a link replaces the file it names; the link stays a link.
    const wxString link = folder / "link.syx";
    ASSERT_EQ(symlink(kept.fn_str(), link.fn_str()), 0);
    // Puts other contents back first; otherwise the file would still hold the result of the
    // previous save and a save that missed it would go unseen.
    WriteFile(kept, {4, 5});
    ASSERT_TRUE(SaveDumpFile(bank, link));
    // lstat describes the link itself, where stat would follow it and report a regular file even
    // if the link were intact.
    ASSERT_EQ(lstat(link.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(kept), expected);

    // A read-only file and a missing folder are refused, and the bank stays modified.
    const wxString readOnly = folder / "read-only.syx";
    WriteFile(readOnly, {6});
    ASSERT_EQ(chmod(readOnly.fn_str(), 0444), 0);
    bank.SetModified(true);
    // Root may write to a file whatever its permission bits say, so the refusal is expected of
    // other users alone. The missing folder fails for root too.
    if (geteuid() != 0) {
        EXPECT_FALSE(SaveDumpFile(bank, readOnly));
    }
    EXPECT_FALSE(SaveDumpFile(bank, folder / "missing/bank.syx"));
    EXPECT_TRUE(bank.IsModified());
    if (geteuid() != 0) {
        EXPECT_EQ(ReadFile(readOnly), Bytes{6});
    }
}

namespace {

// A single-stream edition's bank: Brisca Fenn templates.
template <int Count>
using CFennBank = CBulkBankOf<CBriscaFennTemplate, Count>;
using CSingleStreamBank = CFennBank<kSingleStreamEntryCount>;

// Each call of the factory hands the caller ownership of a fresh entry, giving the parser an
// object of the right class to read into without knowing that class.
BulkEntryFactory FennEntries() {
    return [] { return std::unique_ptr<IBulkEntry>(new CBriscaFennTemplate); };
}

// Sixteen entries named "Fenn 00" to "Fenn 15", so that a shift by one entry within the shared
// message changes a name.
std::unique_ptr<CSingleStreamBank> FilledFennBank() {
    auto bank = std::make_unique<CSingleStreamBank>();
    for (int k = 0; k < bank->GetCount(); ++k) {
        CBriscaFennTemplate t;
        t.SetName(wxString::Format("Fenn %02d", k));
        bank->SetEntry(t, k);
    }
    return bank;
}

// A template read elsewhere in the editor, with its header, as after any bank operation.
void ExpectTemplatesReadWithTheirHeader() {
    // With the flag on, a template would be read as a headerless image. So besides the flag
    // itself, a full message of 6 header bytes, 1298 bytes of image and the closing F7, 1305 in
    // all, is written and read back.
    EXPECT_FALSE(wxGetApp().m_readingSingleStreamDump);
    CBriscaFennTemplate fenn;
    const CSysExStream image = fenn.WriteSysEx();
    EXPECT_EQ(image.size(), 1305u);
    int pos = 0;
    EXPECT_TRUE(CBriscaFennTemplate().ReadSysEx(image, pos));
}

}  // namespace

TEST(SingleStreamDump, SavesOneMessageAndReadsItBack) {
    CTempFolder folder;
    const wxString path = folder / "fenn.syx";
    std::unique_ptr<CSingleStreamBank> bank = FilledFennBank();
    // The third argument asks for the single-message layout; without it SaveDumpFile writes one
    // message per entry.
    ASSERT_TRUE(SaveDumpFile(*bank, path, true));
    EXPECT_FALSE(bank->IsModified());
    ExpectTemplatesReadWithTheirHeader();

    // The header of entry 0, sixteen headerless images, one F7.
    const Bytes file = ReadFile(path);
    // That makes 6 + 20768 + 1 = 20775 bytes, where sixteen separate messages of 1305 would take
    // 20880.
    ASSERT_EQ(file.size(), 6u + 16 * 1298 + 1);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 6),
              (Bytes{0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x04}));
    EXPECT_TRUE(CSysExStream(file.data(), file.size()).IsValid());
    // The stream must span the file to its last byte, so no F7 may occur between entries.
    EXPECT_EQ(CSysExStream(file.data(), file.size()).size(), file.size());

    CSingleStreamBank read;
    // Set beforehand so that clearing it is visible: unlike LoadBankFile, this loader resets the
    // modified mark itself on success.
    read.SetModified(true);
    ASSERT_TRUE(LoadSingleStreamFile(read, path, FennEntries()));
    EXPECT_TRUE(read.IsLoaded());
    EXPECT_FALSE(read.IsModified());
    ExpectImages(read, Images(*bank));
    EXPECT_EQ(read.GetEntry(15)->GetName(), "Fenn 15");
    ExpectTemplatesReadWithTheirHeader();

    // The same stream as a unit sends it.
    CSingleStreamBank received;
    ASSERT_TRUE(ParseDumpStream(received, file, FennEntries()));
    ExpectImages(received, Images(*bank));
    ExpectTemplatesReadWithTheirHeader();
}

TEST(SingleStreamDump, RefusedDumpsLeaveTheFlagOffAndTheUnreadEntriesAlone) {
    CTempFolder folder;
    std::unique_ptr<CSingleStreamBank> source = FilledFennBank();
    ASSERT_TRUE(SaveDumpFile(*source, folder / "good.syx", true));
    const Bytes good = ReadFile(folder / "good.syx");
    // Cut inside entry 5: entries 0-4 are read, 5 is not.
    const Bytes cut(good.begin(), good.begin() + 6 + 5 * 1298 + 700);
    Bytes badHeader = good;
    // Changes the last header byte from 04 to 00 and leaves the images intact, so a refusal can
    // come from the header alone.
    badHeader[5] = 0x00;

    struct Case {
        const char* name;
        int bankSize;
        Bytes stream;
        int entriesRead;
    };
    // The last two cases pair a good stream with a bank of the wrong size. They expect zero
    // entries read, so the size has to be checked before the first entry is replaced.
    const Case kCases[] = {
        {"empty stream", 16, {}, 0},
        {"header of another product", 16, badHeader, 0},
        {"stream cut in entry 5", 16, cut, 5},
        {"bank larger than a single-stream bank", 40, good, 0},
        {"bank smaller than a single-stream bank", 8, good, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBulkBank> bank;
        if (c.bankSize == 40)
            bank.reset(new CFennBank<40>);
        else if (c.bankSize == 8)
            bank.reset(new CFennBank<8>);
        else
            bank.reset(new CSingleStreamBank);
        // Taken before parsing, because entries from entriesRead on must still equal what the bank
        // held at the start. For the cut stream, 0 to 4 match the source and 5 to 15 match this
        // snapshot.
        const std::vector<Bytes> before = Images(*bank);
        // Set first so the check below proves that a refused dump clears it.
        bank->SetLoaded(true);
        EXPECT_FALSE(ParseDumpStream(*bank, c.stream, FennEntries()));
        EXPECT_FALSE(bank->IsLoaded());
        ExpectTemplatesReadWithTheirHeader();
        for (int k = 0; k < bank->GetCount(); ++k) {
            SCOPED_TRACE(k);
            const Bytes now = Of(bank->GetEntry(k)->WriteSysEx());
            EXPECT_EQ(now, k < c.entriesRead ? Images(*source)[k] : before[k]);
        }
    }

    // A file that cannot be read and a save that cannot be written end the same way.
    CSingleStreamBank bank;
    EXPECT_FALSE(LoadSingleStreamFile(bank, folder / "missing.syx", FennEntries()));
    ExpectTemplatesReadWithTheirHeader();
    EXPECT_FALSE(SaveDumpFile(bank, folder / "missing/fenn.syx", true));
    ExpectTemplatesReadWithTheirHeader();
}

// Opening a single-stream file: only a bank that now is the file's counts as unmodified. After a
// failure the bank is not loaded and its modified mark says whether entries were replaced (or
// the bank was modified before), so unsaved contents are never taken for saved ones.
TEST(SingleStreamDump, OpeningAFileMarksTheBankUnmodifiedOnlyWhenItWasRead) {
    CTempFolder folder;
    std::unique_ptr<CSingleStreamBank> source = FilledFennBank();
    const wxString good = folder / "good.syx";
    ASSERT_TRUE(SaveDumpFile(*source, good, true));
    const Bytes bytes = ReadFile(good);
    const wxString cut = folder / "cut.syx";
    WriteFile(cut, Bytes(bytes.begin(), bytes.begin() + 6 + 5 * 1298 + 700));
    const wxString badHeader = folder / "bad-header.syx";
    Bytes changed = bytes;
    changed[5] = 0x00;
    WriteFile(badHeader, changed);

    struct Case {
        const char* name;
        wxString path;
        bool modifiedBefore;
        bool loads, modifiedAfter;
    };
    // Together the rows cover both starting marks. The good file is opened into a modified bank to
    // show the mark being cleared; the cut file into an unmodified one to show it being set by the
    // five replaced entries. Where nothing is replaced, the mark stays as it was.
    const Case kCases[] = {
        {"whole file", good, true, true, false},
        {"file cut in entry 5", cut, false, false, true},
        {"header of another product", badHeader, false, false, false},
        {"header of another product, bank edited before", badHeader, true, false, true},
        {"missing file", folder / "missing.syx", false, false, false},
        {"missing file, bank edited before", folder / "missing.syx", true, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSingleStreamBank bank;
        bank.SetModified(c.modifiedBefore);
        bank.SetLoaded(true);
        EXPECT_EQ(LoadSingleStreamFile(bank, c.path, FennEntries()), c.loads);
        EXPECT_EQ(bank.IsLoaded(), c.loads);
        EXPECT_EQ(bank.IsModified(), c.modifiedAfter);
        ExpectTemplatesReadWithTheirHeader();
    }
}

namespace {

// A bank file that is good up to its last entry and then has a hole up to size bytes. Data after
// the last entry is ignored, so only the size can make the reader refuse it.
wxString PaddedBank(const CTempFolder& folder, const char* name, const Bytes& bank, off_t size) {
    const wxString path = folder / name;
    // The hole takes up almost no disk space yet counts towards the file size, so a file of 16 MiB
    // is cheap to make. It reads as zeros.
    odd_files::MakeSparseFile(path, bank, size);
    return path;
}

}  // namespace

// A bank is read only from a regular file of at most 16 MiB, an entry only from one of at most
// 1 MiB; a FIFO given as either returns at once.
TEST(BankFile, OnlyRegularFilesUpToTheirCapsAreRead) {
    using namespace odd_files;
    CTempFolder folder;
    const Bytes templates = Concatenated(Images(*FilledTemplateBank()));
    const Bytes patch = PatchDump(3, "Capped", 1, 0);
    const wxString fifo = folder / "x.blk";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and here
    // nothing has. A loader that simply opened it would hang.
    MakeFifo(fifo);
    const off_t bankCap = static_cast<off_t>(kMaxBankFileSize);
    const off_t entryCap = static_cast<off_t>(kMaxTemplateFileSize);

    struct BankCase {
        const char* name;
        wxString path;
        bool loads;
    };
    // The pair at the cap and one byte above it pins the limit as inclusive. Both files start with
    // the same complete bank, so their size is the sole difference that can decide.
    const BankCase kBanks[] = {
        {"at the cap", PaddedBank(folder, "at-cap.blk", templates, bankCap), true},
        {"one byte over the cap", PaddedBank(folder, "over-cap.blk", templates, bankCap + 1),
         false},
        {"a FIFO", fifo, false},
        {"a folder", folder.Path(), false},
    };
    for (const BankCase& c : kBanks) {
        SCOPED_TRACE(c.name);
        CHarmakTemplateBank bank;
        // The load's own result comes back through ReturnsAtOnce, so one check covers both the
        // outcome and the promptness.
        EXPECT_EQ(ReturnsAtOnce(fifo, [&] { return LoadBankFile(bank, c.path); }), c.loads);
        EXPECT_EQ(bank.IsLoaded(), c.loads);
    }

    struct EntryCase {
        const char* name;
        wxString path;
        bool read;
    };
    const EntryCase kEntries[] = {
        {"at the cap", PaddedBank(folder, "at-cap.syx", patch, entryCap), true},
        {"one byte over the cap", PaddedBank(folder, "over-cap.syx", patch, entryCap + 1), false},
        {"a FIFO", fifo, false},
    };
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        CHarmakPatchBank bank;
        int offset = 0;
        // The patch was built with index 3 but is read into slot 4, so the slot comes from the
        // caller and not from the dump.
        EXPECT_EQ(ReturnsAtOnce(fifo, [&] { return bank.LoadEntryFromFile(4, c.path, offset); }),
                  c.read);
        // On success the offset moves to the end of the patch, 270, and not to the end of the
        // padded file; a refused file leaves it at 0.
        EXPECT_EQ(offset, c.read ? static_cast<int>(patch.size()) : 0);
        // Compares two truth values: the name must match after a read and must not match after a
        // refusal, which shows the slot was left alone.
        EXPECT_EQ(bank.GetEntry(4)->GetName() == ReadPatch(patch).GetName(), c.read);
    }
}

// A single-stream bank is one message, read with a bank's cap, not a template's.
TEST(SingleStreamDump, AFileIsReadUpToTheBankCap) {
    using namespace odd_files;
    CTempFolder folder;
    std::unique_ptr<CSingleStreamBank> source = FilledFennBank();
    const wxString good = folder / "good.syx";
    ASSERT_TRUE(SaveDumpFile(*source, good, true));
    const Bytes bytes = ReadFile(good);
    const off_t bankCap = static_cast<off_t>(kMaxBankFileSize);
    const wxString fifo = folder / "x.syx";
    MakeFifo(fifo);
    struct Case {
        const char* name;
        wxString path;
        bool loads;
    };
    // The first file is 2 << 20 = 2097152 bytes, twice the entry cap and well under the bank cap,
    // so it loads only if the bank's limit is the one applied. The zeros after the closing F7 are
    // ignored.
    const Case kCases[] = {
        {"beyond a template's cap", PaddedBank(folder, "two-mib.syx", bytes, 2 << 20), true},
        {"over the bank cap", PaddedBank(folder, "over-cap.syx", bytes, bankCap + 1), false},
        {"a FIFO", fifo, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSingleStreamBank bank;
        EXPECT_EQ(
            ReturnsAtOnce(fifo, [&] { return LoadSingleStreamFile(bank, c.path, FennEntries()); }),
            c.loads);
        EXPECT_EQ(bank.IsLoaded(), c.loads);
    }
}
