#pragma once

#include <wx/string.h>

class CEditorApp;

// The environment variable that carries the crash log's path to the fresh copy of the program
// that offers the report (report mode).
constexpr const char* kCrashLogVariable = "HARMAK_CRASH_LOG";

// The application whose reports are offered; null until InstallCrashHandler ran.
extern CEditorApp* g_CrashApp;

// This program's crash log: <user state folder>/CrashReporter/<process name>.crash.log, the
// state folder being GetUserStateFolder of the application title. Empty when no handler is
// installed or the state folder cannot be used.
extern wxString g_CrashLogPath;

// The crash log path for the given application title and process name; "" when the user's state
// folder cannot be used (it is created when missing).
wxString GetCrashLogPathFor(const wxString& appTitle, const wxString& processName);

// Installs the fatal-signal handler (SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGXFSZ) and
// connects CEditorApp::SendErrorReport to the report dialog. On a fatal signal the handler
// writes the crash log, runs a fresh copy of the program in report mode, waits for it and ends
// the process with status 0. The log is written only into a folder of the user's own that
// nobody else may write to, and never through a link; otherwise there is no log and no report.
void InstallCrashHandler(CEditorApp* app);

// Report mode: when the process was started by the crash handler, offers this program's crash
// log (a plain file in a folder as the handler requires) with OfferErrorReport and returns
// true; the caller then ends the process. Returns false in a normal start.
bool RunCrashReportMode(CEditorApp* app);
