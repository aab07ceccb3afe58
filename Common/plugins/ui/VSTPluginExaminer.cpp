/*
 * Turns a folder of plug-in files into a list of instrument records. Examine clears the list and
 * passes each path to ExaminePlugin, which runs the child examination and has MakePluginData
 * convert an instrument's result. The progress flag and current path are saved before the work
 * they describe.
 */
#include "plugins/ui/VSTPluginExaminer.h"

#include <wx/filename.h>

#include <cstdio>

#include "plugins/PluginFolder.h"
#include "shell/Preferences.h"
#include "templates/model/EditorAppInterface.h"

void CVSTPluginExaminer::Examine(const wxString& folder, IPluginHost* host) {
    g_PluginsEnumeratedOK = 0;
    SavePreferences();
    m_results.clear();
    m_host = host;
    for (const auto& path : FindPluginFiles(folder)) ExaminePlugin(path);
    g_PluginsEnumeratedOK = 1;
    SavePreferences();
}

void CVSTPluginExaminer::ExaminePlugin(const wxString& path) {
    g_LastPluginEnumerated = path;
    SavePreferences();
    if (m_host) m_host->OnExaminePlugin(path);

    SExamineOptions options;
    options.timeLimitMs = m_timeLimitMs;
    IPluginHost* host = m_host;
    // Without a host, onSlice keeps its default.
    if (host) options.onSlice = [host] { host->OnExaminationSlice(); };
    const SExaminedPlugin plugin = ExaminePluginInChild(path, options);
    if (plugin.outcome == ePluginFailed) {
        std::fprintf(stderr, "Plug-in skipped: %s: %s\n", static_cast<const char*>(path.utf8_str()),
                     static_cast<const char*>(plugin.reason.utf8_str()));
        return;
    }
    // Other non-instruments are dropped without a line on standard error.
    if (plugin.outcome != ePluginInstrument) return;

    m_results.push_back(MakePluginData(path, plugin));
    // The reference points into m_results, so a host must copy what it keeps: a later push_back or
    // clear can invalidate it.
    if (m_host) m_host->OnPluginExamined(m_results.back());
}

CPluginData MakePluginData(const wxString& path, const SExaminedPlugin& plugin) {
    const wxFileName file(path);
    CPluginData data;
    data.m_fileName = file.GetName();
    data.m_folder = file.GetPath();
    data.m_vendor = plugin.vendor;
    data.m_name = plugin.name.empty() ? data.m_fileName : plugin.name;
    IEditorApp& app = GetEditorApp();
    const int maxLength = app.GetMaxControlNameLength();
    for (const auto& param : plugin.params) {
        // Skipping leaves gaps, so rely on the stored index, not the list position: with index 1
        // unnamed among 0, 1, 2, entries 0 and 2 remain.
        if (param.name.empty()) continue;
        data.m_params.emplace_back(
            param.name, app.m_abbreviator.Abbreviate(param.name, maxLength, eAbbrevCamelCase),
            param.index);
    }
    return data;
}
