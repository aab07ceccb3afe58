#pragma once

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include "templates/model/EditorAppInterface.h"

class CMainFrame;
class CPanelView;

// The parent of a message box: the innermost modal dialog shown, so that a box asked from a
// dialog (or from a dialog over a dialog) is centred on it and keeps it below; null without one,
// which lets wx choose the active window or the main window.
wxWindow* GetModalMessageParent();

// The abstract application object. Each edition derives its own and answers the product
// questions of IEditorApp; the window reaches it through wxGetApp(), the template model and the
// MIDI layer through GetEditorApp(), which the constructor installs.
class CEditorApp : public wxApp, public IEditorApp {
public:
    // A second application object (a test's variant of the edition) stands in for the first
    // while it lives, and gives it back when it goes.
    CEditorApp() : m_previousApp(HasEditorApp() ? &GetEditorApp() : nullptr) { SetEditorApp(this); }
    ~CEditorApp() override {
        if (HasEditorApp() && &GetEditorApp() == this) SetEditorApp(m_previousApp);
    }

    CMainFrame* m_mainFrame = nullptr;
    bool m_deviceLossReported = false;
    bool m_wasActive = false;

    // Start-up: the names and the crash handler, the report mode of a crashed run (which ends
    // the process quietly), then StartUp with argv[1..] as they stand (wx's own command-line
    // parser would refuse a file named "-x.syx").
    bool OnInit() override;
    // The rest of start-up: dictionary, layouts, preferences, font, MIDI, devices, the main
    // window, the start-up action or the files named. False when start-up ends early (one line
    // on stderr says why; what had started is stopped again).
    bool StartUp(const wxArrayString& args);
    // The exit sequence without the GUI library's: preferences saved and closed, the MIDI layer
    // terminated when it had started, the font freed. Never touches the main window.
    void ShutDown();
    // What start-up does when no file is named: the welcome dialog (0), nothing (1), File > New
    // (2), the most recent file (3, when there is one), File > Open (4); any other value
    // nothing.
    void PerformStartupAction(int action);
    int OnExit() override;
    // One idle pass: activation changes, the MIDI poll, the main window's idle update and
    // deferred refresh, the 20 ms pause, the GUI library's idle processing. Always true.
    bool ProcessIdle() override;

    // Once per run, whichever direction is lost first.
    void ReportOutputDeviceLost();
    void ReportInputDeviceLost();
    // The stored devices, or the default, or the first of each direction (start-up).
    void SelectStartupMIDIDevices();

    // The questions only the window asks.
    virtual CPanelView* CreatePanelView() = 0;
    virtual void OnMainFrameCreated() {}

    // Shows the welcome dialog modally (id 10052, "Welcome"; its parent the main window, still
    // hidden at start-up), then runs what the user chose through the main window's commands.
    // Defined with the dialog, in the frame library.
    void ShowWelcomeDialog();

protected:
    int ShowMessageBox(const wxString& text, long style, const wxString& caption) override {
        return wxMessageBox(text, caption, style, GetModalMessageParent());
    }

private:
    IEditorApp* m_previousApp;
    // What start-up got as far as, so an early end and the exit undo exactly that.
    bool m_midiInitialised = false;
    bool m_fontLoaded = false;
};

// The one application object, whichever edition created it.
inline CEditorApp& wxGetApp() { return *static_cast<CEditorApp*>(wxApp::GetInstance()); }
