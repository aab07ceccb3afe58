#pragma once

#include <wx/string.h>

// A path named on the command line as an absolute one, against the folder (the working folder
// at start-up), with "." and ".." taken out: the recent list keeps a path that works at the
// next run, whatever folder that starts in.
wxString AbsoluteCommandLinePath(const wxString& path, const wxString& folder);

// Set at start-up from the environment variable HARMAK_EDITOR_MARK_FIRST_PAINT (read once):
// the main window then prints one line, "first paint", on stdout when its first paint is
// complete, so a benchmark can time start-up to the first painted window from outside.
extern bool g_MarkFirstPaint;
