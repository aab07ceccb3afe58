#pragma once

// The editor as a user starts it, for the probes that measure the window: a home of the probe's
// own, the build's resource folder, the real start-up with a template file argument, and the
// templates those files hold.

#include <string>

class CHarmakTemplate;
class CMainFrame;
class wxWindow;

namespace bench {

// A new temporary home (a blank window as the start-up action, the user state folder inside),
// made the process's HOME, with the build's resource folder as the editor's resources; its path.
std::string PrepareHome();

// CEditorApp::StartUp with the file as its one argument (none when empty); the main window,
// with the file's template shown when one was given. The box of a machine without MIDI devices
// is answered; any other box fails the benchmark.
CMainFrame& StartEditor(const std::string& templateFile);

// StartEditor with the template file, then the first paint of the window, which must show the
// Harmak edition's own front panel.
CMainFrame& StartWithPanel(const std::string& templateFile);

// Runs the GUI library's events until the window has painted once; the paint is complete when
// the pass that dispatched it returns.
void WaitForPaint(wxWindow& window);

// Runs the GUI library's events until the window's client area has the size.
void WaitForClientSize(wxWindow& window, int width, int height);

// Closes the window, shuts the editor down and removes the home.
void StopEditor(const std::string& home);

// The templates the window probes open: a new default template, and one as a user leaves it
// (every control named and on a controller number, the four zones set and shown).
void MakeUsedTemplate(CHarmakTemplate& t);
// Writes the template's image as a .syx file.
void WriteTemplateFile(const CHarmakTemplate& t, const std::string& path);

}  // namespace bench
