#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CEditorTemplate;
class wxDialog;

// The pointer shapes the panel asks for: the arrow, and the no-entry sign over a control that
// cannot take what is being dragged.
enum ePanelCursor : int { ePanelCursorArrow = 0, ePanelCursorNoEntry = 1 };

// What the panel's building blocks (buttons, panes, keyboard, view) ask of the main window. The
// main frame implements it and installs itself with SetPanelHost; until then, and after it
// removes itself, GetPanelHost answers with a host that does nothing, so every block works and
// draws without a window. Kept apart from the main-frame link the template model uses, which
// knows nothing of status texts, tooltips or cursors.
//
// The main frame's side of the contract, which the panel view relies on:
// - The panel is drawn into one canvas that fills the client area and maps client coordinates
//   one to one onto panel coordinates: every point the frame passes to the view is a client
//   point, and the view draws with its origin at the client area's top left.
// - The frame calls the view's Animate with the milliseconds since the last call before each
//   paint and on each idle pass, and repaints when it returns true.
// - The frame calls the view's SetTemplate whenever the current template changes (null when no
//   template is left), and DetachTemplate before it deletes the template the view shows, so the
//   view holds nothing of a template that is about to die. A template may change in the middle
//   of a gesture (a dump received while the button is held); the view ends the gesture itself.
// - Mouse events go to the view as the frame's table has them; a release outside the client
//   area after a press inside reaches the window through X's implicit grab, and the frame then
//   clears its held-inside mark, so its idle pass sends no second release.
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
    // Whether the panel's tooltips may show. On GTK, where the global switch does nothing,
    // false clears the canvas's tooltip; true leaves the settings panel's widgets their own
    // tooltips and changes nothing else.
    virtual void EnableToolTips(bool /*enable*/) {}

    // The pointer over the canvas.
    virtual void SetPanelCursor(ePanelCursor /*cursor*/) {}

    // Repaint at the next idle pass (never at once).
    virtual void RequestRefresh() {}

    // The main window's client area. GetClientSize answers the size last asked for with
    // SetClientSize (the window's own size before the first request): without a window manager
    // the window takes a new size at once, with one it may come late, and a late resize must not
    // be read back as the size a pane asked for.
    virtual wxSize GetClientSize() { return wxSize(0, 0); }
    virtual void SetClientSize(const wxSize& /*size*/) {}

    // The control-settings panel, a floating frame of its own. Its rectangle is answered in the
    // main window's client coordinates (the host converts the frame's screen rectangle), empty
    // when the panel is not shown. HideSettingsPanel hides it and gives the canvas the keyboard
    // focus back.
    virtual bool IsSettingsPanelShown() { return false; }
    virtual wxRect GetSettingsPanelRectInClient() { return wxRect(); }
    virtual void HideSettingsPanel() {}

    // The template the main window edits; null without one.
    virtual CEditorTemplate* GetCurrentTemplate() { return nullptr; }

    // The listen and send buttons' commands, as the Device menu runs them. ToggleListen starts
    // listening for a template dump, or stops it; StopListening stops it (with the status text
    // when showStatus is set). SendTemplate sends the current template. The frame tells the view
    // when listening and sending start and end (Start/Stop...Animation); the view still sets its
    // buttons from the MIDI layer's state afterwards, so a listen or send that failed to start
    // leaves its button dark.
    virtual void ToggleListen() {}
    virtual void StopListening(bool /*showStatus*/) {}
    virtual void SendTemplate() {}

    // Runs the dialog modally and returns its result. The main frame wraps it in its modal-depth
    // guard; the host that does nothing shows nothing and answers wxID_CANCEL.
    virtual int RunModal(wxDialog& /*dialog*/) { return wxID_CANCEL; }
};

// The installed host, or the one that does nothing.
IPanelHost& GetPanelHost();
// Installs the host (null puts back the one that does nothing) and returns the one it replaces.
// The main frame installs itself once it is built and puts back null before it is destroyed.
IPanelHost* SetPanelHost(IPanelHost* host);
