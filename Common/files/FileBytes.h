#pragma once

#include <wx/string.h>

#include <vector>

// Writes bytes to a temporary file in the folder of path and renames it over path, so the
// previous file survives any failure. A path that names a link replaces the file it links to.
// An existing file keeps its permission bits (not set-user-id, set-group-id or sticky); one that
// is not writable is refused, and so is one that is no regular file.
bool WriteFileReplacing(const wxString& path, const std::vector<unsigned char>& bytes);

// The whole contents of a file; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::vector<unsigned char>& bytes);
