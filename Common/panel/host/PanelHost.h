#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CEditorTemplate;
class wxDialog;

// What the panel's building blocks (buttons, panes, keyboard, view) ask of the main window. The
// main frame implements it and installs itself with SetPanelHost; until then, and after it
// removes itself, GetPanelHost answers with a host that does nothing, so every block works and
// draws without a window. Kept apart from the main-frame link the template model uses, which
// knows nothing of status texts, tooltips or cursors.
class IPanelHost {
public:
    virtual ~IPanelHost() = default;

    // Field 0 of the status bar.
    virtual void SetStatusText(const wxString& /*text*/) {}

    // The tooltip of the control under the pointer. GTK ignores wx's global tooltip switch and
    // delay, so "tooltips off and on again" is a clear followed by the new text; the delay is
    // GTK's own.
    virtual void SetControlToolTip(const wxString& /*text*/) {}
    virtual void ClearControlToolTip() {}

    // Repaint at the next idle pass (never at once).
    virtual void RequestRefresh() {}

    // The main window's client area.
    virtual wxSize GetClientSize() { return wxSize(0, 0); }
    virtual void SetClientSize(const wxSize& /*size*/) {}

    // The control-settings panel: whether it is shown, and its rectangle in client
    // coordinates (empty when it is not shown).
    virtual bool IsSettingsPanelShown() { return false; }
    virtual wxRect GetSettingsPanelRect() { return wxRect(); }

    // The template the main window edits; null without one.
    virtual CEditorTemplate* GetCurrentTemplate() { return nullptr; }

    // Runs the dialog modally and returns its result. The main frame wraps it in its modal-depth
    // guard; the host that does nothing shows nothing and answers wxID_CANCEL.
    virtual int RunModal(wxDialog& /*dialog*/) { return wxID_CANCEL; }
};

// The installed host, or the one that does nothing.
IPanelHost& GetPanelHost();
// Installs the host (null puts back the one that does nothing) and returns the one it replaces.
// The main frame installs itself once it is built and puts back null before it is destroyed.
IPanelHost* SetPanelHost(IPanelHost* host);
