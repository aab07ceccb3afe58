#pragma once

#include <wx/string.h>

#include <vector>

#include "plugins/PluginData.h"
#include "plugins/PluginExamination.h"

// Follows an examination as it runs; the progress window is one. Every call comes on the thread
// that runs the examination.
class IPluginHost {
public:
    virtual ~IPluginHost() = default;
    // Before the plug-in at path is examined (its path is already in the stored preferences).
    virtual void OnExaminePlugin(const wxString& path) = 0;
    // After an instrument was added to the results.
    virtual void OnPluginExamined(const CPluginData& data) = 0;
    // Between the slices while a plug-in's examination runs (at most kExamineSliceMs apart): the
    // place to repaint, since the examination blocks the thread.
    virtual void OnExaminationSlice() {}
};

// Finds the plug-ins in a folder, examines each in a child process and keeps the instruments.
// Before each plug-in the stored preferences say which one is being examined, and during the
// whole walk that the examination has not finished, so a start-up after a crash of the editor
// itself can name the plug-in.
class CVSTPluginExaminer {
public:
    // Replaces the results with the instruments found under folder (FindPluginFiles).
    void Examine(const wxString& folder, IPluginHost* host);
    // One plug-in file; an instrument is appended to the results. A plug-in that crashed, hung
    // or gave bad output is skipped like any other that is no instrument; one line on the
    // standard error names it and the reason.
    void ExaminePlugin(const wxString& path);

    const std::vector<CPluginData>& GetResults() const { return m_results; }

    // The time one plug-in may take (kDefaultExamineTimeLimitMs unless set).
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

private:
    std::vector<CPluginData> m_results;
    IPluginHost* m_host = nullptr;
    int m_timeLimitMs = kDefaultExamineTimeLimitMs;
};

// What the examiner keeps of an instrument found at path: the file name without its extension,
// the folder, the vendor, the name (the file name when the plug-in has none) and the named
// parameters with their short names for the edition's control name length.
CPluginData MakePluginData(const wxString& path, const SExaminedPlugin& plugin);
