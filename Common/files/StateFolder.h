#pragma once

#include <wx/string.h>

// The folder where the editor keeps what it writes for the user alone (data-error dumps, crash
// logs): ${XDG_STATE_HOME:-$HOME/.local/state}/<appTitle>, where a relative XDG_STATE_HOME is
// ignored. Created with mode 0700 (with any missing folder above it) when it does not exist.
// Returned only when it is a folder of this user's that neither group nor others may write to,
// so no other user can put a file or a link in it; otherwise "" and nothing may be written.
wxString GetUserStateFolder(const wxString& appTitle);
