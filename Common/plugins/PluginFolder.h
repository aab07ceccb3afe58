#pragma once

#include <wx/string.h>

#include <vector>

// The plug-in files under a folder, in the order they are examined: every entry whose name ends
// in ".so" and that is a regular file (a link to one counts, under the link's path), found in
// the folder and, before its own files, in each of its subfolders, hidden ones included. Links
// to folders are not followed, so a link loop cannot make the walk endless. Names are sorted
// byte by byte within each folder, so the order does not depend on the file system. A folder
// that cannot be read is passed over; a folder that does not exist gives no files.
std::vector<wxString> FindPluginFiles(const wxString& folder);
