#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "midi/MIDILayer.h"
#include "panel/host/PanelHost.h"
#include "shell/frame/FrameCommands.h"
#include "templates/model/MainFrameLink.h"
#include "templates/model/Observer.h"

class CEditControlDialog;
class CEditorTemplate;
class CPanelCanvas;
class CPanelView;
class CPlacedControl;
class wxMenu;
class wxMenuBar;

// The editor's one main window: the front panel of the current template drawn into one canvas
// that fills the client area, the menu bar, a status bar of five fields, and the open templates,
// most recently added first, one of them current. It is the receiver of the MIDI layer's
// callbacks, the main-frame link of the template model, the panel's host and the commands the
// start-up dialogs run.
//
// Files: MainFrame.cpp (the window, its open templates, the link and host operations, modal
// runs and deferred calls), MainFrameMenus.cpp (the menus and the event table),
// MainFrameInput.cpp (painting, mouse, keys, idle update), PanelCanvas.cpp; one file per command
// family: FileCommands.cpp, EditCommands.cpp (Edit, View, Template), DeviceCommands.cpp,
// HelpCommands.cpp.
class CMainFrame : public wxFrame,
                   public IProgressListener,
                   public IMessageListener,
                   public ISysExListener,
                   public IMainFrameLink,
                   public IPanelHost,
                   public IFrameCommands {
public:
    // Caption, system menu, minimise and close boxes; the user cannot resize the window (the
    // program sizes it to the panel).
    static constexpr long kFixedSizeStyle =
        wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;

    CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Builds the canvas, the panel view (the edition's), menus, status bar and the hidden
    // control-settings window, sizes the window to the panel and installs the frame as the
    // link, host and commands. Always true.
    bool Init();

    // ---- Open templates ----
    CEditorTemplate* GetCurrentTemplate() override { return m_currentTemplate; }
    // Entry index becomes current (-1: none). The view and the settings window let go of the
    // template shown before, and the pending edit control is dropped.
    void SelectTemplate(int index);
    void RefreshCurrentTemplate() override { SelectTemplate(m_currentIndex); }
    // The frame owns t from now on; it becomes entry 0 and current.
    void AddTemplate(CEditorTemplate* t);
    void MoveCurrentTemplateToFront();
    // Deletes every open template without asking (the view is told first).
    void CloseAllTemplates();
    // File > Close: asks to save a modified template; the template asked about is the one
    // deleted, whatever became current meanwhile.
    void CloseCurrentTemplate();
    bool IsFileNameInUse(const wxString& path) override;
    void UpdateTitle() override;
    const std::vector<CEditorTemplate*>& GetTemplates() const { return m_templates; }
    int GetCurrentIndex() const { return m_currentIndex; }

    // ---- Repaints ----
    void RequestRefresh() override { m_refreshPending = true; }
    // Repaints the canvas when a refresh was asked for.
    void DoPendingRefresh();
    bool IsRefreshPending() const { return m_refreshPending; }

    // ---- The model's side ----
    // A clone of the control, kept until the next idle pass opens its settings.
    void SetPendingEditControl(const CPlacedControl* control) override;
    const CPlacedControl* GetPendingEditControl() const { return m_pendingEditControl.get(); }
    void SelectControl(int controlId, bool select) override;
    bool IsFirstSelectedControl(int controlId, const CBaseControlState* state) override;
    void SetSnapshotObserver(IObserver* observer) override {
        m_observers.SetSnapshotObserver(observer);
    }
    void AddActionObserver(IObserver* observer) override {
        m_observers.AddActionObserver(observer);
    }
    void ClearObservers() override { m_observers.Clear(); }
    void NotifyActionObservers() override { m_observers.NotifyActionObservers(); }
    void NotifySnapshotObserver() override { m_observers.NotifySnapshotObserver(); }
    const CObserverRegistry& GetObservers() const { return m_observers; }
    // The settings window's calls, forwarded to it.
    void HideSettingsPanel() override;
    void ForgetSettingsControl() override;
    bool IsShowingSettingsOf(int controlId) override;
    void RebindSettingsPanel(CPlacedControl* control) override;
    void BuildSettingsPanel(CPlacedControl* control) override;
    wxWindow* Window() override { return this; }
    void ResumeListening() override;

    // ---- The panel's host ----
    void SetStatusText(const wxString& text) override {
        if (GetStatusBar()) wxFrame::SetStatusText(text, 0);
    }
    void SetControlToolTip(const wxString& text) override;
    void ClearControlToolTip() override;
    void EnableToolTips(bool enable) override;
    void SetPanelCursor(ePanelCursor cursor) override;
    wxSize GetClientSize() override { return m_clientSize; }
    // Every change of the client size: the size hints fixed to the new size, the canvas and the
    // status widths with it.
    void SetClientSize(const wxSize& size) override;
    bool IsSettingsPanelShown() override;
    wxRect GetSettingsPanelRectInClient() override;
    void ToggleListen() override;
    void StopListening(bool showStatus) override;
    void SendTemplate() override;
    // Every own modal dialog runs here, inside the modal-depth guard.
    int RunModal(wxDialog& dialog) override;
    // A pop-up menu, inside the modal-depth guard.
    bool PopupMenuModal(wxMenu& menu, const wxPoint& position);

    // ---- Work that must not run under a question ----
    // At modal depth 0 the call runs at once; otherwise it waits for the first idle pass with
    // no modal UI open. Queued calls run in arrival order.
    void DeferWhileModal(std::function<void()> call);
    size_t DeferredCallCount() const { return m_deferredCalls.size(); }

    // ---- Start-up dialogs' commands ----
    void NewTemplate() override;
    void SelectMIDIDevices() override;
    void ViewHelp() override;
    void SendMenuCommand(int id) override;

    // ---- Menus (MainFrameMenus.cpp) ----
    void CreateMenuBar();
    void UpdateFileMenu() override;
    void UpdateEditMenu(bool canUndo, bool canRedo) override;
    // UpdateEditMenu with the current template's history.
    void UpdateEditMenuFromTemplate();
    void UpdateDeviceMenu();
    void UpdateViewMenu();
    void UpdateTemplateMenu() override;
    void SetListenChecked(bool tick);

    // ---- Painting, input, idle (MainFrameInput.cpp); the canvas forwards its events ----
    void OnPaint(wxPaintEvent& event);
    // What a paint does, into any drawing context of the canvas's size: the back buffer drawn
    // (the panel, or grey without a template) and copied to the context at (0, 0).
    void PaintInto(wxDC& dc);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // Every idle pass, before DoPendingRefresh: the deferred calls (with no modal UI open), the
    // pointer outside the window, the animation, the pending settings.
    void OnIdleUpdate();
    // The application lost the focus: a drag or rubber band ends as a release where the
    // pointer is now.
    void EndGestureOnDeactivation();
    // Command = Ctrl here.
    static bool IsCommandDown(const wxMouseEvent& event) { return event.ControlDown(); }

    // ---- Close ----
    void OnCloseWindow(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnCloseTemplate(wxCommandEvent& event);

    // ---- File commands (FileCommands.cpp) ----
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnImportControls(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExportSysEx(wxCommandEvent& event);
    void OnNewFromSelection(wxCommandEvent& event);
    void OnImportPluginNames(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    // Opens the file as a new open template (openAsNew), or adds its imported controls to the
    // current template (Import Controls); a file already open is shown, and read again when
    // modified and the user agrees. The path is stored absolute and normalised. True when a
    // template was shown or imported into.
    bool OpenTemplateFile(const wxString& path, bool openAsNew);
    // File > Save on the template (asking for a name when it has none); afterwards it is
    // unmodified when the save worked.
    void SaveTemplate(CEditorTemplate* t);
    // The one spelling of a template's path: absolute, dots resolved.
    static wxString AbsoluteTemplatePath(const wxString& path);

    // ---- Edit, View and Template commands (EditCommands.cpp) ----
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnEditSelection(wxCommandEvent& event);
    void OnGetInfo(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnTemplateSettings(wxCommandEvent& event);
    void OnMIDIGroups(wxCommandEvent& event);
    void OnAudioFXSettings(wxCommandEvent& event);
    void OnEnableZones(wxCommandEvent& event);
    void OnEditKeyboardZone(wxCommandEvent& event);
    void OnSelectOpenTemplate(wxCommandEvent& event);
    void OnAssignImportedControl(wxCommandEvent& event);
    void OnViewInfo(wxCommandEvent& event);
    void OnViewName(wxCommandEvent& event);
    void OnViewMIDIChannel(wxCommandEvent& event);
    // The context menu for the current selection, not shown (the caller owns it); none without
    // a template or a selection. Its imported-control items act only on the template it was
    // built for.
    wxMenu* BuildContextMenu();

    // ---- Device and Help commands (DeviceCommands.cpp, HelpCommands.cpp) ----
    void OnToggleListen(wxCommandEvent& event);
    void OnSendTemplate(wxCommandEvent& event);
    void OnMIDIDevices(wxCommandEvent& event);
    void OnBulkDumps(wxCommandEvent& event);
    void OnPatchLibrarian(wxCommandEvent& event);
    void OnUpdateOS(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnWebsite(wxCommandEvent& event);
    void OnOnlineSupport(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    // After every dialog that may have changed the layer's listening: the Listen tick from the
    // layer's real state, and no listen animation unless it listens.
    void SyncListenWithLayer();

    // ---- The MIDI layer's callbacks (DeviceCommands.cpp) ----
    void OnTransferIdle() override;
    void OnTransferProgress() override;
    void OnTransferComplete() override;
    void OnTransferFailed() override;
    void OnMIDIMessage(int status, int data1, int data2) override;
    void OnSysExReceived(const std::vector<unsigned char>& message) override;
    void OnSysExInterrupted() override;

    // ---- What the frame holds ----
    CPanelView* GetPanelView() const { return m_panelView; }
    CPanelCanvas* GetCanvas() const { return m_canvas; }
    CEditControlDialog* GetSettingsPanel() const { return m_settingsPanel; }
    // The control the settings window shows; -1 for none.
    int GetSettingsControlId() const;
    bool IsCyclingTemplates() const { return m_cyclingTemplates; }
    // The window is on its way out (closed and waiting for its deletion, or being deleted):
    // nothing may drive it any more. wx marks a top-level window as being deleted only once
    // its deletion has begun.
    bool IsClosing() const { return m_closing || IsBeingDeleted(); }

private:
    // OnIdleUpdate's part for a pointer outside the window: drags and hovering go on, and a
    // button released there ends the gesture.
    void FollowPointerOutside();
    // The label of a data text in a menu: '&' kept as written, a tab never read as the start
    // of an accelerator.
    static wxString MenuLabelOf(const wxString& text);
    // The name of a template in the close question: its file name when it has a file, else
    // its own name.
    static wxString QuestionNameOf(const CEditorTemplate* t);
    // Before the view or the settings window could keep a template that goes or stops being
    // current: the view ends its gestures, the settings window lets go of the template's pages,
    // the pending control is dropped. next: the template that becomes current (null for none);
    // the settings window keeps its pages when that is the current one again.
    void LetGoOfCurrentTemplate(const CEditorTemplate* next);
    // Removes and deletes exactly this template; the first remaining becomes current.
    void DeleteTemplate(CEditorTemplate* t);
    // A received dump made into a new open template (or refused), at modal depth 0.
    void HandleReceivedDump(const std::vector<unsigned char>& message);
    // A revert: the template read afresh takes the old one's place in the list, which goes.
    void ReplaceTemplate(CEditorTemplate* old, CEditorTemplate* fresh);
    // Runs the calls queued while modal UI was open.
    void RunDeferredCalls();
    // Milliseconds since the last reading; restarts the stopwatch.
    long ElapsedMilliseconds();
    void UpdateStatusWidths();
    // The settings panel is a window of its own, and GTK gives its keys to it alone: it takes
    // the menus' accelerators (but for the text-editing ones, its fields' own) and passes them
    // on here. After the menu bar and the settings panel are built.
    void ShareAcceleratorsWithSettingsPanel();

    wxMemoryDC m_offscreenDC;
    wxBitmap m_backBuffer;
    CPanelView* m_panelView = nullptr;  // owned
    CPanelCanvas* m_canvas = nullptr;
    // The control-settings window: a floating frame of its own, child of this one, hidden
    // until a control's settings are shown.
    CEditControlDialog* m_settingsPanel = nullptr;
    CObserverRegistry m_observers;
    int m_currentIndex = -1;
    std::vector<CEditorTemplate*> m_templates;  // owned
    CEditorTemplate* m_currentTemplate = nullptr;
    bool m_cyclingTemplates = false;
    std::unique_ptr<CPlacedControl> m_pendingEditControl;
    bool m_refreshPending = true;
    bool m_buttonHeldInside = false;
    wxStopWatch m_stopwatch;
    wxSize m_clientSize{0, 0};
    std::deque<std::function<void()>> m_deferredCalls;
    bool m_runningDeferredCalls = false;
    bool m_closing = false;
    // The template the last context menu was built for; reset when the current one changes.
    CEditorTemplate* m_contextMenuTemplate = nullptr;
    IPanelHost* m_previousHost = nullptr;
    IFrameCommands* m_previousCommands = nullptr;

    wxDECLARE_EVENT_TABLE();
};
