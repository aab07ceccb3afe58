#pragma once

#include <wx/string.h>

#include "templates/model/BulkEntry.h"

// The product-independent part of a synthesizer patch: its name, file name and the memory
// location it is addressed to. Each product adds its dump bytes.
class CPatch : public IBulkEntry {
public:
    wxString GetName() const override { return m_name; }
    void SetName(const wxString& name) override { m_name = name; }
    void SetLocation(int location) override { m_location = location; }
    void SetUseLocation(bool use) override { m_useLocation = use; }
    // The file name, else the name, made safe for a file name, without trailing blanks, ending
    // in ".syx".
    wxString GetDefaultFileName() const override;
    void SetFileName(const wxString& fileName) override { m_fileName = fileName; }
    // Name, file name and address only; the patch data stays as it is.
    void SetDefaults() override;

    int GetLocation() const { return m_location; }
    bool GetUseLocation() const { return m_useLocation; }

protected:
    wxString m_name;
    wxString m_fileName;
    int m_location = 0;
    bool m_useLocation = false;
};
