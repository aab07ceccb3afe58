#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// What a path that names a symbolic link has replaced.
enum class eLinkAtPath {
    kReplaceTarget,  // the file the link points to; the link stays
    kReplaceLink     // the link itself; what it points to is not touched
};

// Writes bytes to a temporary file in the folder of path and renames it over path, so the
// previous file survives any failure. By default a path that names a link replaces the file it
// links to. An existing file keeps its permission bits (not set-user-id, set-group-id or
// sticky); one that is not writable is refused, and so is one that is no regular file.
bool WriteFileReplacing(const wxString& path, const std::vector<unsigned char>& bytes,
                        eLinkAtPath link = eLinkAtPath::kReplaceTarget);

// The largest files the editor reads from a path the user chose.
constexpr std::size_t kMaxTemplateFileSize = std::size_t{1} << 20;  // a template or bank entry
constexpr std::size_t kMaxBankFileSize = std::size_t{16} << 20;     // a bank or an OS image
constexpr std::size_t kMaxPluginMapFileSize = std::size_t{16} << 20;  // a .vstxml map

// The contents of a regular file of at most maxBytes bytes. Anything else is refused before a
// byte is read: a folder, a device, a FIFO (which would block until a writer came) or a larger
// file. False, with bytes empty, when the file is refused or cannot be read.
bool ReadFileBytes(const wxString& path, std::vector<unsigned char>& bytes, std::size_t maxBytes);
