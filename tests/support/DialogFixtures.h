#pragma once

// What a dialog test needs around it: the preference globals put back afterwards, the editor's
// layouts loaded into the application's resources for the test's life, and scripted answers of
// the file and folder dialogs.

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/string.h>
#include <wx/xrc/xmlres.h>

#include <deque>
#include <string>
#include <vector>

#include "TestApp.h"
#include "panel/fields/XRCLookup.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"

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

// The answers of the file and folder dialogs, in order: a path is chosen, an empty one cancels.
// Each dialog also records the wildcard or message it was opened with. Any dialog beyond the
// script fails the test.
class CScriptedChoosers {
public:
    CScriptedChoosers() {
        SetFileDialogHook([this](const wxString& folder, const wxString& fileName,
                                 const wxString& wildcard, long style, wxString& chosen) {
            m_shown.push_back({wildcard.ToStdString(),
                               (folder.empty() ? fileName : folder + "/" + fileName).ToStdString(),
                               (style & wxFD_SAVE) != 0});
            return Next(chosen);
        });
        SetDirDialogHook(
            [this](const wxString&, const wxString& message, long, wxWindow*, wxString& chosen) {
                m_shown.push_back({message.ToStdString(), "", false});
                return Next(chosen);
            });
    }
    ~CScriptedChoosers() { InstallFailingDialogHooks(); }
    CScriptedChoosers(const CScriptedChoosers&) = delete;
    CScriptedChoosers& operator=(const CScriptedChoosers&) = delete;

    void Choose(const wxString& path) { m_answers.push_back(path); }
    void Cancel() { m_answers.push_back(wxString()); }

    struct Shown {
        std::string wildcardOrMessage;
        std::string proposed;
        bool save;
    };
    const std::vector<Shown>& ShownDialogs() const { return m_shown; }

private:
    int Next(wxString& chosen) {
        if (m_answers.empty()) {
            ADD_FAILURE() << "a file or folder dialog without a scripted answer";
            return wxID_CANCEL;
        }
        chosen = m_answers.front();
        m_answers.pop_front();
        return chosen.empty() ? wxID_CANCEL : wxID_OK;
    }

    std::deque<wxString> m_answers;
    std::vector<Shown> m_shown;
};
