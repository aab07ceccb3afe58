#pragma once

// What a dialog test needs around it: the preference globals put back afterwards, and the
// editor's layouts loaded into the application's resources for the test's life.

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/xrc/xmlres.h>

#include <vector>

#include "panel/fields/XRCLookup.h"
#include "shell/Preferences.h"

// Every preference global a dialog can change, as it was when the object was made, and put
// back when it goes: the globals outlive a test.
class CSavedPreferences {
public:
    CSavedPreferences()
        : m_ints{g_StartupAction,        g_ViewType,        g_ReleaseDriver,
                 g_UseExpandPanes,       g_ShowOldOSDialog, g_SendErrorsHome,
                 g_ShowCtrlToolTips,     g_AbbreviateNames, g_InBufSize,
                 g_OutBufSize,           g_CreateAsVSTXML,  g_PluginsEnumeratedOK,
                 g_ShouldUseAutoComplete},
          m_inputDeviceName(g_InputDeviceName),
          m_outputDeviceName(g_OutputDeviceName),
          m_vstDir(g_VSTDir),
          m_lastPlugin(g_LastPluginEnumerated),
          m_recentFiles(g_RecentFiles) {}
    ~CSavedPreferences() {
        int* globals[] = {&g_StartupAction,        &g_ViewType,        &g_ReleaseDriver,
                          &g_UseExpandPanes,       &g_ShowOldOSDialog, &g_SendErrorsHome,
                          &g_ShowCtrlToolTips,     &g_AbbreviateNames, &g_InBufSize,
                          &g_OutBufSize,           &g_CreateAsVSTXML,  &g_PluginsEnumeratedOK,
                          &g_ShouldUseAutoComplete};
        for (size_t i = 0; i < m_ints.size(); ++i) *globals[i] = m_ints[i];
        g_InputDeviceName = m_inputDeviceName;
        g_OutputDeviceName = m_outputDeviceName;
        g_VSTDir = m_vstDir;
        g_LastPluginEnumerated = m_lastPlugin;
        g_RecentFiles = m_recentFiles;
    }
    CSavedPreferences(const CSavedPreferences&) = delete;
    CSavedPreferences& operator=(const CSavedPreferences&) = delete;

private:
    std::vector<int> m_ints;
    wxString m_inputDeviceName;
    wxString m_outputDeviceName;
    wxString m_vstDir;
    wxString m_lastPlugin;
    std::vector<wxString> m_recentFiles;
};

// A layout file loaded into the application's resources (where the dialogs look their layouts
// up) while the object lives.
class CScopedLayouts {
public:
    explicit CScopedLayouts(const wxString& path) : m_path(path) {
        EXPECT_TRUE(LoadXRCFile(m_path)) << m_path;
    }
    ~CScopedLayouts() { wxXmlResource::Get()->Unload(m_path); }
    CScopedLayouts(const CScopedLayouts&) = delete;
    CScopedLayouts& operator=(const CScopedLayouts&) = delete;

private:
    wxString m_path;
};
