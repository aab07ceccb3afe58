#pragma once

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/string.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "../shell/TempFolder.h"

inline std::string ReadTextFile(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder holding copies of fake plug-ins (tests/fakevst), so no test loads a library
// another test loaded, and a log that every dispatcher call of the plug-ins is appended to.
class CFakePluginFolder {
public:
    explicit CFakePluginFolder(std::initializer_list<const char*> variants = {}) {
        for (const char* variant : variants) Add(variant);
    }

    // Copies the variant's library in as fileName (default <variant>.so).
    wxString Add(const char* variant, const wxString& fileName = wxString()) {
        const wxString target =
            m_folder / (fileName.empty() ? wxString(variant) + ".so" : fileName);
        EXPECT_TRUE(wxCopyFile(wxString(HARMAK_FAKEVST_DIR) + "/" + variant + ".so", target))
            << variant;
        return target;
    }

    const wxString& Path() const { return m_folder.Path(); }
    wxString operator/(const wxString& name) const { return m_folder / name; }

    // Every dispatcher call so far, as "opcode:index:value:opt;" entries.
    std::string Log() const { return ReadTextFile(m_logFile); }
    void ClearLog() const { wxRemoveFile(m_logFile); }

private:
    CTempFolder m_folder;
    CTempFolder m_logFolder;
    wxString m_logFile = m_logFolder / "calls.log";
    CScopedEnv m_logEnv{"HARMAK_FAKEVST_LOG", m_logFile};
};
