/*
 * Builds a patch's default file name, trimming trailing blanks before the extension is added, and
 * resets its name and address.
 */
#include "templates/model/Patch.h"

#include "templates/sysex/FileNames.h"

wxString CPatch::GetDefaultFileName() const {
    wxString name = ReplaceNonFileNameChars(m_fileName.empty() ? m_name : m_fileName);
    name.Trim(true);
    if (!name.Contains(".syx")) name += ".syx";
    return name;
}

void CPatch::SetDefaults() {
    m_name.clear();
    m_fileName.clear();
    m_location = 0;
    m_useLocation = false;
}
