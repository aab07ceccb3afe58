#include "shell/Preferences.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>

wxFileConfig* g_Config = nullptr;

int g_StartupAction = eStartupWelcomeDialog;
int g_ViewType = eViewName;
int g_ReleaseDriver = 1;
int g_UseExpandPanes = 1;
int g_ShowOldOSDialog = 1;
// g_SendErrorsHome is defined with the data-error check (midi/ReceivedTemplate.cpp), which
// reads it below the shell.
int g_ShowCtrlToolTips = 1;
int g_AbbreviateNames = 1;
wxString g_InputDeviceName;
wxString g_OutputDeviceName;
// g_InBufSize and g_OutBufSize are defined by the MIDI layer (midi/MIDILayer.cpp), which opens
// the streams with them and must not depend on the shell.
std::vector<wxString> g_RecentFiles;
wxString g_VSTDir;
int g_CreateAsVSTXML = 0;
wxString g_LastPluginEnumerated;
int g_PluginsEnumeratedOK = 1;
int g_ShouldUseAutoComplete = 1;

namespace {

// An integer key whose value must lie in [low, high]; anything else, as a damaged file may hold,
// is replaced by the default, so the windows and the MIDI layer only ever see values they know.
void ReadInt(const wxString& key, int& value, long defaultValue, long low, long high) {
    long read = defaultValue;
    g_Config->Read(key, &read, defaultValue);
    value = static_cast<int>(read >= low && read <= high ? read : defaultValue);
}

// A flag: 0 or 1.
void ReadFlag(const wxString& key, int& value, long defaultValue) {
    ReadInt(key, value, defaultValue, 0, 1);
}

void ReadString(const wxString& key, wxString& value, const wxString& defaultValue) {
    value = g_Config->Read(key, defaultValue);
}

wxString RecentFileKey(int index) { return wxString::Format("RecentFile%d", index); }

}  // namespace

wxString GetDefaultVSTDir(const wxString& home, const wxString& localFolder,
                          const wxString& systemFolder) {
    wxFileName user = wxFileName::DirName(home);
    user.AppendDir(".vst");
    user.MakeAbsolute();
    const wxString userFolder = user.GetPath();
    for (const wxString& folder : {userFolder, localFolder, systemFolder})
        if (wxDirExists(folder)) return folder;
    return userFolder;
}

wxString GetDefaultVSTDir() {
    return GetDefaultVSTDir(wxGetHomeDir(), "/usr/local/lib/vst", "/usr/lib/vst");
}

bool LoadPreferences(const wxString& applicationName) {
    g_Config = new wxFileConfig(applicationName, "Corvenna", wxEmptyString, wxEmptyString,
                                wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Every key read with its default is written back, so the file always lists every key.
    g_Config->SetRecordDefaults(true);
    // Stored paths are kept as written: a '$' in a file name is not an environment variable.
    g_Config->SetExpandEnvVars(false);

    ReadInt("StartupAction", g_StartupAction, eStartupWelcomeDialog, eStartupWelcomeDialog,
            eStartupFileOpenDialog);
    ReadInt("ViewType", g_ViewType, eViewName, eViewInfo, eViewMIDIChannel);
    ReadFlag("ReleaseDriver", g_ReleaseDriver, 1);
    ReadFlag("UseExpandPanes", g_UseExpandPanes, 1);
    ReadFlag("ShowOldOSDialog", g_ShowOldOSDialog, 1);
    ReadFlag("SendErrorsHome", g_SendErrorsHome, 1);
    ReadFlag("ShowCtrlToolTips", g_ShowCtrlToolTips, 1);
    ReadFlag("AbbreviateNames", g_AbbreviateNames, 1);
    ReadString("InputDevice", g_InputDeviceName, "");
    ReadString("OutputDevice", g_OutputDeviceName, "");
    ReadInt("InBufSize", g_InBufSize, kDefaultBufSize, kMinBufSize, kMaxBufSize);
    ReadInt("OutBufSize", g_OutBufSize, kDefaultBufSize, kMinBufSize, kMaxBufSize);
    // The list read is the list: a second load (a second start-up in one process) does not
    // keep the entries of the first behind it.
    g_RecentFiles.clear();
    for (int i = 0; i < kRecentFileCount; ++i) {
        wxString path;
        ReadString(RecentFileKey(i), path, "");
        g_RecentFiles.push_back(path);
    }
    ReadString("VSTDir", g_VSTDir, GetDefaultVSTDir());
    ReadFlag("CreateAsVSTXML", g_CreateAsVSTXML, 0);
    ReadString("LastPluginEnumerated", g_LastPluginEnumerated, "");
    ReadFlag("PluginsEnumeratedOK", g_PluginsEnumeratedOK, 1);
    ReadFlag("ShouldUseAutoComplete", g_ShouldUseAutoComplete, 1);
    return true;
}

void SavePreferences() {
    if (!g_Config) return;
    wxFileConfig& c = *g_Config;
    c.Write("StartupAction", static_cast<long>(g_StartupAction));
    c.Write("ViewType", static_cast<long>(g_ViewType));
    c.Write("ReleaseDriver", static_cast<long>(g_ReleaseDriver));
    c.Write("UseExpandPanes", static_cast<long>(g_UseExpandPanes));
    c.Write("InputDevice", g_InputDeviceName);
    c.Write("OutputDevice", g_OutputDeviceName);
    c.Write("ShowOldOSDialog", static_cast<long>(g_ShowOldOSDialog));
    c.Write("SendErrorsHome", static_cast<long>(g_SendErrorsHome));
    c.Write("ShowCtrlToolTips", static_cast<long>(g_ShowCtrlToolTips));
    c.Write("AbbreviateNames", static_cast<long>(g_AbbreviateNames));
    c.Write("InBufSize", static_cast<long>(g_InBufSize));
    c.Write("OutBufSize", static_cast<long>(g_OutBufSize));
    for (int i = 0; i < kRecentFileCount; ++i) c.Write(RecentFileKey(i), GetRecentFile(i));
    c.Write("VSTDir", g_VSTDir);
    c.Write("CreateAsVSTXML", static_cast<long>(g_CreateAsVSTXML));
    c.Write("LastPluginEnumerated", g_LastPluginEnumerated);
    c.Write("PluginsEnumeratedOK", static_cast<long>(g_PluginsEnumeratedOK));
    c.Write("ShouldUseAutoComplete", static_cast<long>(g_ShouldUseAutoComplete));
    // Written out at once: the plug-in examination relies on what it saved surviving a crash.
    c.Flush();
}

void ClosePreferences() {
    SavePreferences();
    delete g_Config;
    g_Config = nullptr;
}

void ClearRecentFiles() {
    for (auto& path : g_RecentFiles) path.clear();
}

int GetRecentFileCount() {
    int count = 0;
    while (count < static_cast<int>(g_RecentFiles.size()) && !g_RecentFiles[count].empty()) ++count;
    return count;
}

wxString GetRecentFile(int index) {
    if (index < 0 || index >= static_cast<int>(g_RecentFiles.size())) return wxString();
    return g_RecentFiles[index];
}

void AddRecentFile(const wxString& path) {
    auto found = std::find(g_RecentFiles.begin(), g_RecentFiles.end(), path);
    if (found != g_RecentFiles.end())
        g_RecentFiles.erase(found);
    else if (static_cast<int>(g_RecentFiles.size()) >= kRecentFileCount)
        g_RecentFiles.pop_back();
    g_RecentFiles.insert(g_RecentFiles.begin(), path);
}

bool RemoveRecentFile(const wxString& path) {
    auto found = std::find(g_RecentFiles.begin(), g_RecentFiles.end(), path);
    if (found == g_RecentFiles.end()) return false;
    g_RecentFiles.erase(found);
    g_RecentFiles.push_back(wxString());
    return true;
}
