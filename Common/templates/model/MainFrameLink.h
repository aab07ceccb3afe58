#pragma once

class CBaseControlState;
class CEditorTemplate;
class CPlacedControl;
class IObserver;
class wxString;
class wxWindow;

// What the template model and the commands ask of the main window. The main frame implements it
// and registers itself with the application object; until then (start-up, bank building, tests)
// the application answers with a link that does nothing, so every call is safe without a window.
class IMainFrameLink {
public:
    virtual ~IMainFrameLink() = default;

    virtual void UpdateEditMenu(bool /*canUndo*/, bool /*canRedo*/) {}
    virtual void UpdateTitle() {}
    virtual void UpdateTemplateMenu() {}
    virtual void RequestRefresh() {}
    virtual void RefreshCurrentTemplate() {}
    virtual void NotifyActionObservers() {}
    virtual void NotifySnapshotObserver() {}
    // The observer lists (Observer.h; the main frame keeps a CObserverRegistry). The settings
    // pages register; a registration never outlives its page: the settings panel clears both
    // before it forgets its control or removes its pages.
    virtual void SetSnapshotObserver(IObserver* /*observer*/) {}
    // Appends the observer unless it is registered already.
    virtual void AddActionObserver(IObserver* /*observer*/) {}
    virtual void ClearObservers() {}
    // The template the main window edits, where every edit is executed; null without one.
    virtual CEditorTemplate* GetCurrentTemplate() { return nullptr; }
    // The panel view's selection is not empty and its first entry is this control: this id
    // with this state (controls are compared by what they are, never by which copy they are).
    virtual bool IsFirstSelectedControl(int /*controlId*/, const CBaseControlState* /*state*/) {
        return false;
    }
    virtual void HideSettingsPanel() {}
    // The main frame keeps its own clone of the control until its next idle pass.
    virtual void SetPendingEditControl(const CPlacedControl* /*control*/) {}
    virtual void SelectControl(int /*controlId*/, bool /*select*/) {}

    // The control-settings panel (the main frame forwards these to its CEditControlDialog). The
    // control handed over may be a command's own copy, which dies with the command when the
    // history drops it: the panel keeps its own clone.
    // Forget the control shown (CEditControlDialog::SetControl with none).
    virtual void ForgetSettingsControl() {}
    // The panel is shown and shows the control with this id.
    virtual bool IsShowingSettingsOf(int /*controlId*/) { return false; }
    // Take this control and repaint the pages already there.
    virtual void RebindSettingsPanel(CPlacedControl* /*control*/) {}
    // Hide the panel, point it at this control, replace its pages by the set for the control's
    // family and type, lay it out and show it.
    virtual void BuildSettingsPanel(CPlacedControl* /*control*/) {}
    // The main window itself, as parent of dialogs; null without one.
    virtual wxWindow* Window() { return nullptr; }
    // True when an open template other than the current one has this file name.
    virtual bool IsFileNameInUse(const wxString& /*path*/) { return false; }
    // Listen for template dumps again, as the main window does when the user starts a listen,
    // after a dialog that took the MIDI input over gives it back.
    virtual void ResumeListening() {}
};
