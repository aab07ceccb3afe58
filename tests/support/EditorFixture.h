#pragma once

// The editor as a program run, for the tests of the main window and everything reached through
// it (file, edit and template commands, device commands, dumps, journeys end to end).
//
//   CEditorFixture editor;                        // temporary HOME, resources, "Harmak In/Out"
//   editor.WritePreferences("StartupAction=1\n"); // optional, before StartUp
//   ASSERT_TRUE(editor.StartUp());                // the real CEditorApp::StartUp(args)
//   CMainFrame& frame = editor.Frame();
//   CHarmakTemplate* t = editor.OpenTemplate("Lead");  // a test-panel template, current
//   SendMouse(frame, wxEVT_LEFT_DOWN, editor.View().At(CTestPanelView::kCutoff));
//   PumpUntil([&] { return ...; });                // idle passes of the real ProcessIdle
//   EXPECT_EQ(ReadMenus(frame), expectedTable);
//
// Message boxes go to editor.Messages() (a CMessageRecorder; script answers with Answer before
// the step that asks). The panel view is the test edition's (CRecordingTestView over
// CTestPanelView, on the pictures of CTestPanelPictures), recording what the frame forwarded.
// At the end the fixture closes the window (not vetoable), deletes it, and runs the real exit
// sequence (ShutDown), so the preferences file can be read afterwards (PreferencesText).

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestApp.h"
#include "TestPanelView.h"

class CMainFrame;
class CHarmakTemplate;
class CHarmakPanelView;
class wxMenuBar;
class wxWindow;

// The test edition's view, recording every call the main frame makes on it (and still doing
// what the real view does).
class CRecordingTestView : public CTestPanelView {
public:
    struct SButton {
        wxPoint point;
        bool command, doubleClick, select, released, secondary;
        bool operator==(const SButton& o) const {
            return point == o.point && command == o.command && doubleClick == o.doubleClick &&
                   select == o.select && released == o.released && secondary == o.secondary;
        }
    };
    std::vector<SButton> m_buttons;
    // In order: "tab", "shift-tab", "edit", "page up", "page down", "move <direction>",
    // "wheel <steps>".
    std::vector<std::string> m_calls;
    int m_detachCalls = 0;

    bool OnMouseButton(const wxPoint& point, bool command, bool doubleClick, bool select,
                       bool released, bool secondary) override;
    bool OnMouseWheel(int steps) override;
    bool OnPageUp() override;
    bool OnPageDown() override;
    void SelectNextControl(bool forward) override;
    void EditSelection() override;
    void MoveSelection(int direction) override;
    void Clear() {
        m_buttons.clear();
        m_calls.clear();
    }
};

class CEditorFixture {
public:
    struct SOptions {
        // The simulated unit offers "Harmak In" (input) and "Harmak Out" (output).
        bool withDevices = true;
        // The Harmak edition's own front panel (CHarmakPanelView) on the build's resource folder
        // (the installed layout: layouts, pictures, help page, factory bank), in place of the
        // test panel and its pictures. View() is then unavailable; use HarmakView().
        bool harmakPanel = false;
    };
    CEditorFixture();
    explicit CEditorFixture(const SOptions& options);
    ~CEditorFixture();
    CEditorFixture(const CEditorFixture&) = delete;
    CEditorFixture& operator=(const CEditorFixture&) = delete;

    // The preferences file (~/.Harmak Editor) as it stands before start-up, e.g.
    // "StartupAction=1\nInputDevice=Harmak In\n". Without one start-up writes the defaults
    // (whose start-up action is the welcome dialog; StartUp then answers it with Cancel unless
    // the test drives it itself).
    void WritePreferences(const std::string& text);
    std::string PreferencesText() const;
    wxString PreferencesPath() const;
    // The test resource folder (layouts, the generated LCD font, the test panel's pictures).
    wxString ResourceFolder() const;
    wxString Home() const { return m_home.Path(); }
    // The simulated unit's "Harmak In" and "Harmak Out" (-1 without devices).
    int InputDevice() const { return m_input; }
    int OutputDevice() const { return m_output; }

    // Runs CEditorApp::StartUp(args). With no preferences written, StartupAction=1 is written
    // first, so no welcome dialog opens unasked.
    bool StartUp(const wxArrayString& args = wxArrayString());
    // Closes and deletes the window and runs ShutDown (the fixture's end does it too).
    void ShutDown();
    bool IsStarted() const { return m_started; }

    CMainFrame& Frame();
    CRecordingTestView& View();
    // With SOptions::harmakPanel.
    CHarmakPanelView& HarmakView();
    wxWindow& Canvas();
    CMessageRecorder& Messages() { return *m_messages; }

    // A Harmak template filled for the test panel, named and (with a path) as read from that
    // file, added to the frame: entry 0 and current.
    CHarmakTemplate* OpenTemplate(const wxString& name, const wxString& path = wxString());

private:
    class CModalWatchdog;
    CTempFolder m_home;
    CScopedEnv m_homeVariable;
    CScopedEnv m_stateVariable;
    std::unique_ptr<CTestPanelPictures> m_pictures;
    std::unique_ptr<CMessageRecorder> m_messages;
    // Any modal dialog open for 5 s (one no test drives: the welcome dialog of a start-up that
    // was not meant to show it) is ended with wxID_CANCEL and fails the test.
    std::unique_ptr<CModalWatchdog> m_watchdog;
    int m_input = -1;
    int m_output = -1;
    bool m_preferencesWritten = false;
    bool m_started = false;
    bool m_shutDown = false;
};

// Idle passes of the real CEditorApp::ProcessIdle (with GTK's pending events between them)
// until the condition holds; false, with a test failure, after maxPasses passes.
bool PumpUntil(const std::function<bool()>& condition, int maxPasses = 200);
// Exactly this many idle passes.
void PumpPasses(int passes);
// The pauses of SleepMilliseconds since the test began that are at least this long (so
// PausesAtLeast(21) leaves out the idle pass's 20 ms).
std::vector<int> PausesAtLeast(int milliseconds);

// Synthesised events sent to the canvas's own handlers (as GTK delivers them to the focused
// canvas). Keys: a key down (and, with up, its key up); a WXK_ code or a character; modifiers
// wxMOD_*. Mouse: wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
// wxEVT_MOTION at a canvas point. Each returns whether the event was skipped (passed on).
bool SendKey(wxWindow& canvas, int keyCode, int modifiers = 0);
bool SendKeyUp(wxWindow& canvas, int keyCode, int modifiers = 0);
bool SendMouse(wxWindow& canvas, wxEventType type, const wxPoint& point, int modifiers = 0);
bool SendWheel(wxWindow& canvas, const wxPoint& point, int rotation, int delta = 120);

// One menu item as the user sees it. The label is the item's text with mnemonics and
// accelerator, as built ("&Undo\tCtrl+Z"); submenus follow their item, menu "File/Recent
// files...".
struct SMenuItem {
    std::string menu;
    int id;
    std::string label;
    char kind;  // 'n' normal, 'c' check, 'r' radio, 's' separator, 'm' submenu
    bool enabled;
    bool checked;
    bool operator==(const SMenuItem& o) const {
        return menu == o.menu && id == o.id && label == o.label && kind == o.kind &&
               enabled == o.enabled && checked == o.checked;
    }
};
void PrintTo(const SMenuItem& item, std::ostream* os);
// Every item of every menu, menus left to right, items top to bottom.
std::vector<SMenuItem> ReadMenus(wxFrame& frame);
// The menu titles without mnemonics, left to right.
std::vector<std::string> MenuTitles(wxFrame& frame);

// The window as the screen shows it (read from the X server), saved as
// <build>/screenshots/<name>.png for the developer to look at; returns the path ("" with a
// failure). The window is raised and painted first.
wxString SaveScreenshot(wxWindow& window, const wxString& name);
