#pragma once

#include <wx/string.h>

class CBaseControlState;

// The texts that summarise a control's message: the tooltip of a control button and the lines
// of the selection info.
class CControlDescription {
public:
    CControlDescription() = default;
    // The description of a state (what CBaseControlState::GetDescription returns).
    explicit CControlDescription(const CBaseControlState& state);

    // The lines joined: title (or "Unnamed"), a dashed line, the type, then each non-empty
    // text; no line break after the last.
    wxString GetText() const;

    wxString m_title;
    wxString m_channelText;
    wxString m_typeText;
    wxString m_param1Text;
    wxString m_param2Text;
    wxString m_highText;
    wxString m_lowText;
};
