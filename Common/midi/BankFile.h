#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

#include "templates/sysex/SysExStream.h"

class IBulkBank;
class IBulkEntry;

// Bank files (.blk for templates, .syx for patches) and single-stream bulk dumps: the logic
// behind the bulk-dump dialog's open, save and receive, kept free of windows.
//
// Normal form: the image of every entry in bank order, each exactly as the entry writes it, with
// no header, separator or padding. Single-stream form: one SysEx message holding the header of
// entry 0, then the image of every entry written in the single-stream form, then F7.

// A single-stream bank always holds this many entries.
constexpr int kSingleStreamEntryCount = 16;

// Shown by the dialog when a received or opened dump cannot be read.
extern const char* const kUnableToReadDumpMessage;

// Makes a new, default entry of the bank's kind (a template or a patch).
using BulkEntryFactory = std::function<std::unique_ptr<IBulkEntry>()>;

// The edition's template (bulk dump mode) or patch (librarian mode).
BulkEntryFactory EditionEntryFactory(bool templateMode);

// Writes the whole bank in the given form; on success the bank counts as unmodified. The file is
// replaced only once it is completely written, so a failed save keeps the previous file.
bool SaveDumpFile(IBulkBank& bank, const wxString& path, bool singleStream);
// The same, in the edition's form (IsBulkDumpSingleStream).
bool SaveDumpFile(IBulkBank& bank, const wxString& path);

// Bank files are regular files of at most kMaxBankFileSize bytes; anything else is refused
// unread.
//
// Reads a normal-form file, in one read, and hands each entry in turn the next message (sought
// from just past the F7 of the previous one, bytes before its F0 skipped). The bank is loaded
// exactly when it returns true; on failure the entries read so far stay replaced, and when
// there are any the bank is marked modified. Data after the last entry is ignored; a load that
// succeeds leaves the modified mark to the caller.
bool LoadBankFile(IBulkBank& bank, const wxString& path);

// Reads a single-stream bank (entry 0 with its header, then 15 entries without) from bytes into
// a bank of kSingleStreamEntryCount entries, each entry made by newEntry. The bank is loaded
// exactly when it returns true. The dialog then ends its progress display, rebuilds its list and,
// on failure, shows kUnableToReadDumpMessage.
bool ParseDumpStream(IBulkBank& bank, const std::vector<unsigned char>& bytes,
                     const BulkEntryFactory& newEntry);

// Opens a single-stream file: its first SysEx message through ParseDumpStream. When it was
// read the bank counts as unmodified; after a failure the bank is not loaded and is marked
// modified exactly when entries were replaced (or it was modified before).
bool LoadSingleStreamFile(IBulkBank& bank, const wxString& path, const BulkEntryFactory& newEntry);
