#pragma once

#include <wx/string.h>

// A path named on the command line as an absolute one, against the folder (the working folder
// at start-up), with "." and ".." taken out: the recent list keeps a path that works at the
// next run, whatever folder that starts in.
wxString AbsoluteCommandLinePath(const wxString& path, const wxString& folder);

