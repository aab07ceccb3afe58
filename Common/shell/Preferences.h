#pragma once

#include <wx/string.h>

#include <vector>

class wxFileConfig;

// What start-up does when no file is named on the command line (key StartupAction).
enum eStartupAction {
    eStartupWelcomeDialog = 0,
    eStartupBlankWindow = 1,
    eStartupNewTemplate = 2,
    eStartupOpenLastTemplate = 3,
    eStartupFileOpenDialog = 4
};

// The text shown under each control (key ViewType).
enum eViewType { eViewInfo = 0, eViewName = 1, eViewMIDIChannel = 2 };

// The number of entries of the recent-file list.
constexpr int kRecentFileCount = 8;

// The MIDI buffer sizes read from the store must lie in this range; anything else is replaced
// by the default, so a damaged file cannot make the MIDI layer ask for an absurd buffer.
constexpr int kDefaultBufSize = 4000;
constexpr int kMinBufSize = 16;
constexpr int kMaxBufSize = 1 << 20;

// The configuration store: null before LoadPreferences and after ClosePreferences.
extern wxFileConfig* g_Config;

// The working copy of every preference, read once at start-up. Flags hold 0 or 1; a value read
// outside its range (flags 0 or 1, StartupAction an eStartupAction, ViewType an eViewType, the
// buffer sizes as above) is replaced by the key's default.
extern int g_StartupAction;
extern int g_ViewType;
extern int g_ReleaseDriver;
extern int g_UseExpandPanes;
extern int g_ShowOldOSDialog;
// Defined with the data-error check (midi/ReceivedTemplate.h), which reads it.
extern int g_SendErrorsHome;
extern int g_ShowCtrlToolTips;
extern int g_AbbreviateNames;
extern wxString g_InputDeviceName;
extern wxString g_OutputDeviceName;
// Defined by the MIDI layer (midi/MIDILayer.h), which opens the streams with them.
extern int g_InBufSize;
extern int g_OutBufSize;
extern std::vector<wxString> g_RecentFiles;
extern wxString g_VSTDir;
extern int g_CreateAsVSTXML;
extern wxString g_LastPluginEnumerated;
extern int g_PluginsEnumeratedOK;
extern int g_ShouldUseAutoComplete;

// The folder scanned for VST plug-ins when none is stored: the first existing of $HOME/.vst,
// /usr/local/lib/vst and /usr/lib/vst, else $HOME/.vst. Always absolute, since the stored value
// is taken as it stands (no variables are expanded).
wxString GetDefaultVSTDir();
// The same choice with the user's folder under home and the two others given.
wxString GetDefaultVSTDir(const wxString& home, const wxString& localFolder,
                          const wxString& systemFolder);

bool LoadPreferences(const wxString& applicationName);
void SavePreferences();
void ClosePreferences();

void ClearRecentFiles();
int GetRecentFileCount();
wxString GetRecentFile(int index);
void AddRecentFile(const wxString& path);
bool RemoveRecentFile(const wxString& path);
