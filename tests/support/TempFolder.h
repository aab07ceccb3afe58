#pragma once

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "WxPrint.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class CTempFolder {
public:
    CTempFolder() {
        std::string pattern = (wxFileName::GetTempDir() + "/harmak-test-XXXXXX").ToStdString();
        if (mkdtemp(pattern.data())) m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "cannot create a temporary folder";
    }
    ~CTempFolder() {
        if (!m_path.empty()) wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const wxString& Path() const { return m_path; }
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Sets an environment variable for the life of the object, then puts back what was there.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const wxString& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_hadValue = true;
            m_old = old;
        }
        setenv(name, value.utf8_str(), 1);
    }
    ~CScopedEnv() {
        if (m_hadValue)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadValue = false;
};
