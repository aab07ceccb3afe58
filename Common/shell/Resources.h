#pragma once

#include <wx/string.h>

#include <functional>

#include "templates/sysex/FileNames.h"

class wxWindow;

// The environment variable that names a resource folder of its own (tests, development).
constexpr const char* kResourceFolderVariable = "HARMAK_EDITOR_RESOURCES";

// The folder that stands for the application bundle's resources: the first that exists of the
// folder named by kResourceFolderVariable, <folder of the executable>/resources,
// <folder of the executable>/../share/harmak-editor (an installed editor wherever its prefix was
// moved) and <configured prefix>/share/harmak-editor; "" when none exists.
wxString GetResourceFolder();

// Full path of the resource file name.type, or "" when there is none. The spellings tried, in
// order: name.type, name.TYPE, lowercase-name.TYPE (file names are case-sensitive here).
wxString GetResourcePath(const wxString& name, const wxString& type);
wxString GetResourceFile(const wxString& name, const wxString& type);

// IsFileNameChar, the characters allowed in a generated file name, lives with the templates,
// which name their files with it.

// Modal file dialogs; path holds the proposed path and receives the chosen one.
bool ShowFileDialog(wxString& path, bool save, const wxString& wildcard);
bool ShowSaveFileDialog(wxString& path, const wxString& wildcard);
bool ShowOpenFileDialog(wxString& path, const wxString& wildcard);

// Modal folder chooser: path holds the proposed folder and receives the chosen one; false when
// the dialog was not closed with OK (path unchanged). The user may make a new folder in it. A
// null parent stands for the main window.
bool ShowDirDialog(wxString& path, const wxString& message, wxWindow* parent);

// Open a URL, or a local file as a file:// URL (absolute, percent-encoded), in the user's
// browser. False when nothing could be launched; an empty one opens nothing and gives false.
// The browser is started and left alone: true does not say that it showed the page.
bool OpenURL(const wxString& url);
bool OpenLocalFile(const wxString& path);

// Replaces the modal file dialog: receives its folder, file name, wildcard and style, returns
// wxID_OK with the chosen path in `chosen`, or wxID_CANCEL. Tests install one.
using FileDialogHook = std::function<int(const wxString& folder, const wxString& fileName,
                                         const wxString& wildcard, long style, wxString& chosen)>;
void SetFileDialogHook(FileDialogHook hook);

// Replaces the folder chooser: receives the proposed folder, the message, the style and the
// parent, returns wxID_OK with the chosen folder in `chosen`, or wxID_CANCEL. Tests install one.
using DirDialogHook = std::function<int(const wxString& path, const wxString& message, long style,
                                        wxWindow* parent, wxString& chosen)>;
void SetDirDialogHook(DirDialogHook hook);

// Replaces the browser: receives the URL it would open and returns whether it was launched.
// Tests install one.
using URLHook = std::function<bool(const wxString& url)>;
void SetURLHook(URLHook hook);
