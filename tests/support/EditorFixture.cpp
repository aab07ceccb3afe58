/*
 * Runs the real editor application inside a test, against a temporary home, its own resource
 * folder and simulated MIDI devices. The constructor prepares these surroundings, StartUp starts
 * the application, and ShutDown closes the window before the application's own exit sequence. In
 * between, the Send functions put synthesised events straight into a window's handlers, and the
 * Pump functions run idle passes until a condition holds or a count is reached. The recording view
 * notes what the frame forwards and hands it on to the base view, while a timer ends a modal
 * dialog that would otherwise block the test.
 */
#include "EditorFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <ostream>

#include "FakePortMidi.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "ScreenGrab.h"
#include "UIActions.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/products/harmak/HarmakTemplate.h"

// ---- The recording view ----

bool CRecordingTestView::OnMouseButton(const wxPoint& point, bool command, bool doubleClick,
                                       bool select, bool released, bool secondary) {
    // Noted before the base view acts, so calls its handling makes on this object are listed
    // later. Buttons have their own list, so their order relative to the entries of m_calls is not
    // kept.
    m_buttons.push_back({point, command, doubleClick, select, released, secondary});
    return CTestPanelView::OnMouseButton(point, command, doubleClick, select, released, secondary);
}

bool CRecordingTestView::OnMouseWheel(int steps) {
    // The sign is part of the text: -2 steps give "wheel -2".
    m_calls.push_back("wheel " + std::to_string(steps));
    return CTestPanelView::OnMouseWheel(steps);
}

bool CRecordingTestView::OnPageUp() {
    m_calls.push_back("page up");
    return CTestPanelView::OnPageUp();
}

bool CRecordingTestView::OnPageDown() {
    m_calls.push_back("page down");
    return CTestPanelView::OnPageDown();
}

void CRecordingTestView::SelectNextControl(bool forward) {
    m_calls.push_back(forward ? "tab" : "shift-tab");
    CTestPanelView::SelectNextControl(forward);
}

void CRecordingTestView::EditSelection() {
    m_calls.push_back("edit");
    CTestPanelView::EditSelection();
}

void CRecordingTestView::MoveSelection(int direction) {
    m_calls.push_back("move " + std::to_string(direction));
    CTestPanelView::MoveSelection(direction);
}

// ---- The fixture ----

class CEditorFixture::CModalWatchdog {
public:
    // A modal dialog runs its own event loop, which still delivers timer events, so Look runs even
    // while the test's code is stuck in ShowModal.
    CModalWatchdog() {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(100);
    }

private:
    void Look() {
        wxDialog* open = nullptr;
        // The last modal dialog in the list wins, so with nested dialogs the later entry is the
        // one timed.
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal()) open = dialog;
        }
        // Each change, including to no dialog at all, restarts the clock, so the limit applies to
        // one dialog and not to several short ones in a row.
        if (open != m_seen) {
            m_seen = open;
            m_clock.Start();
            return;
        }
        if (open && m_clock.Time() > 5000) {
            ADD_FAILURE() << "the modal dialog \"" << open->GetTitle().ToStdString()
                          << "\" was open for 5 s; ended with wxID_CANCEL";
            open->EndModal(wxID_CANCEL);
            // Forgotten here so that a dialog shown again at the same address is timed from the
            // start.
            m_seen = nullptr;
        }
    }

    wxTimer m_timer;
    wxStopWatch m_clock;
    wxDialog* m_seen = nullptr;
};

namespace {

// A failed copy is reported but does not stop the test. A file of the same name in the folder is
// overwritten.
bool CopyInto(const wxString& from, const wxString& folder) {
    const bool copied = wxCopyFile(from, folder + "/" + wxFileName(from).GetFullName());
    EXPECT_TRUE(copied) << "cannot copy " << from << " into the test resources";
    return copied;
}

}  // namespace

CEditorFixture::CEditorFixture() : CEditorFixture(SOptions()) {}

// Members are built in the order of their declaration: the home folder exists before the variables
// point to it. They go in reverse, so the watchdog is the first of these to go and the home folder
// the last.
CEditorFixture::CEditorFixture(const SOptions& options)
    : m_homeVariable("HOME", m_home.Path()),
      m_stateVariable("XDG_STATE_HOME", m_home.Path() + "/state"),
      m_pictures(std::make_unique<CTestPanelPictures>()),
      m_messages(std::make_unique<CMessageRecorder>()),
      m_watchdog(std::make_unique<CModalWatchdog>()) {
    const wxString folder = ResourceFolder();
    CopyInto(HARMAK_SOURCE_RESOURCES "/Common.xrc", folder);
    CopyInto(HARMAK_SOURCE_RESOURCES "/HarmakEditor.xrc", folder);
    CopyInto(GeneratedArtworkPath("Font"), folder);
    if (options.harmakPanel) {
        CTestApp::Get().m_harmakPanelView = true;
        wxArrayString files;
        // Without wxDIR_DIRS the listing stays in the top folder, and the empty file mask takes
        // every file name.
        wxDir::GetAllFiles(HARMAK_BUILD_RESOURCES, &files, wxEmptyString, wxDIR_FILES);
        EXPECT_FALSE(files.empty()) << "the build's resource folder is empty";
        for (const wxString& file : files) {
            const wxString to = folder + "/" + wxFileName(file).GetFullName();
            // Overwriting is on because the folder already holds the layouts and the font copied
            // above; the build's file of the same name replaces them.
            EXPECT_TRUE(wxCopyFile(file, to, true)) << "cannot copy " << file;
        }
    }
    if (options.withDevices) {
        m_input = CSimulatedMIDIUnit::Get().AddDevice("Harmak In", true, false);
        m_output = CSimulatedMIDIUnit::Get().AddDevice("Harmak Out", false, true);
    }
}

CEditorFixture::~CEditorFixture() {
    // Must come first: closing the window and saving still need the folders, the message recorder
    // and the watchdog, which are destroyed after this body.
    ShutDown();
    // The layouts came from this fixture's folder, which goes now.
    wxLogNull quiet;
    // The resource object outlives the fixture, so entries left in it would reach the next test.
    // Unload needs the same full path the layout was loaded from.
    for (const char* layout : {"Common.xrc", "HarmakEditor.xrc"})
        wxXmlResource::Get()->Unload(ResourceFolder() + "/" + layout);
}

wxString CEditorFixture::ResourceFolder() const { return m_pictures->Folder().Path(); }

wxString CEditorFixture::PreferencesPath() const { return m_home.Path() + "/.Harmak Editor"; }

void CEditorFixture::WritePreferences(const std::string& text) {
    // Mode "w" empties the file, so a second call replaces the first text. If opening fails, the
    // assertion returns before m_preferencesWritten is set.
    wxFFile file(PreferencesPath(), "w");
    ASSERT_TRUE(file.IsOpened());
    file.Write(wxString::FromUTF8(text));
    m_preferencesWritten = true;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string CEditorFixture::PreferencesText() const {
    wxFFile file(PreferencesPath(), "r");
    wxString text;
    if (file.IsOpened()) file.ReadAll(&text);
    return text.ToStdString();
}

bool CEditorFixture::StartUp(const wxArrayString& args) {
    if (!m_preferencesWritten) WritePreferences("StartupAction=1\n");
    // The result is kept because ShutDown chooses its clean-up by it.
    m_started = wxGetApp().StartUp(args);
    return m_started;
}

void CEditorFixture::ShutDown() {
    // A test may shut down early to read the saved preferences; the destructor's second call then
    // does nothing.
    if (m_shutDown) return;
    m_shutDown = true;
    CEditorApp& app = wxGetApp();
    // The window goes before the application's exit sequence. The qualified wxApp::ProcessIdle
    // call bypasses virtual dispatch, so the editor's own idle pass does not run on a closing
    // window.
    if (CMainFrame* frame = app.m_mainFrame) {
        if (!frame->IsClosing()) frame->Close(true);
        // The window's deletion was queued: the GUI library's own idle processing does it.
        static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
        EXPECT_EQ(app.m_mainFrame, nullptr) << "the main window outlived its close";
    }
    if (m_started) {
        app.ShutDown();
    } else if (g_Config) {
        // A start-up that ended early leaves the preferences as loaded, unsaved.
        delete g_Config;
        // Cleared because the pointer is global: the next fixture tests it here too and would
        // delete it twice.
        g_Config = nullptr;
    }
}

// Returns a reference, so there is no null to hand back: without a window the failure is recorded
// and the whole test process aborts.
CMainFrame& CEditorFixture::Frame() {
    CMainFrame* frame = wxGetApp().m_mainFrame;
    if (!frame) {
        ADD_FAILURE() << "the editor has no main window";
        std::abort();
    }
    return *frame;
}

CRecordingTestView& CEditorFixture::View() {
    // The cast also fails when the fixture was made with harmakPanel, since the frame then holds
    // another view class.
    auto* view = dynamic_cast<CRecordingTestView*>(Frame().GetPanelView());
    if (!view) {
        ADD_FAILURE() << "the main window has no test view";
        std::abort();
    }
    return *view;
}

CHarmakPanelView& CEditorFixture::HarmakView() {
    auto* view = dynamic_cast<CHarmakPanelView*>(Frame().GetPanelView());
    if (!view) {
        ADD_FAILURE() << "the main window has no Harmak front panel";
        std::abort();
    }
    return *view;
}

wxWindow& CEditorFixture::Canvas() { return *Frame().GetCanvas(); }

CHarmakTemplate* CEditorFixture::OpenTemplate(const wxString& name, const wxString& path) {
    auto* t = new CHarmakTemplate;
    CTestPanelView::FillTemplate(*t);
    t->SetName(name);
    if (!path.empty()) {
        t->SetFileName(path);
        t->SetHasFile(true);
    }
    // Marked as saved after the filling and naming, just before the frame receives it. The frame
    // gets the raw pointer and nothing here deletes it; the returned pointer is for the test to
    // look at.
    t->SetSavedMark(true);
    Frame().AddTemplate(t);
    return t;
}

// ---- Idle passes ----

namespace {

void OnePass() {
    // GTK's pending events (paints, the window's own), then one idle pass as the main loop
    // runs it.
    wxTheApp->ProcessPendingEvents();
    // The result, which asks for more idle time, is ignored, so each call is exactly one pass.
    wxTheApp->ProcessIdle();
}

}  // namespace

// The condition is tested before each pass and once after the last, so one that already holds
// costs no pass, and 200 passes allow 201 tests.
bool PumpUntil(const std::function<bool()>& condition, int maxPasses) {
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (condition()) return true;
        OnePass();
    }
    if (condition()) return true;
    ADD_FAILURE() << "the condition did not hold after " << maxPasses << " idle passes";
    return false;
}

void PumpPasses(int passes) {
    for (int pass = 0; pass < passes; ++pass) OnePass();
}

std::vector<int> PausesAtLeast(int milliseconds) {
    std::vector<int> pauses;
    for (int pause : CSimulatedMIDIUnit::Get().Sleeps())
        if (pause >= milliseconds) pauses.push_back(pause);
    return pauses;
}

// ---- Input ----

namespace {

// All four keys are set either way: wxMOD_CONTROL | wxMOD_SHIFT turns those two on and clears Alt
// and Meta.
void SetModifiers(wxKeyboardState& state, int modifiers) {
    state.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    state.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    state.SetAltDown((modifiers & wxMOD_ALT) != 0);
    state.SetMetaDown((modifiers & wxMOD_META) != 0);
}

bool Send(wxWindow& window, wxEvent& event) {
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    const bool handled = window.GetEventHandler()->ProcessEvent(event);
    // The reverse of ProcessEvent's sense: true means that no handler kept the event, either
    // because none matched or because one skipped it.
    return !handled || event.GetSkipped();
}

bool SendKeyEvent(wxWindow& canvas, wxEventType type, int keyCode, int modifiers) {
    // Just this one event is dispatched; no wxEVT_CHAR or key up follows from it, so a test sends
    // a key up itself.
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    SetModifiers(event, modifiers);
    return Send(canvas, event);
}

}  // namespace

bool SendKey(wxWindow& canvas, int keyCode, int modifiers) {
    return SendKeyEvent(canvas, wxEVT_KEY_DOWN, keyCode, modifiers);
}

bool SendKeyUp(wxWindow& canvas, int keyCode, int modifiers) {
    return SendKeyEvent(canvas, wxEVT_KEY_UP, keyCode, modifiers);
}

bool SendMouse(wxWindow& canvas, wxEventType type, const wxPoint& point, int modifiers) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    SetModifiers(event, modifiers);
    // The button counts as held only for presses and double clicks, so a wxEVT_MOTION sent here is
    // a plain move, not a drag.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    event.m_rightDown = type == wxEVT_RIGHT_DOWN;
    return Send(canvas, event);
}

bool SendWheel(wxWindow& canvas, const wxPoint& point, int rotation, int delta) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetPosition(point);
    // Rotation is measured against delta: 240 with a delta of 120 is two notches, and a negative
    // value turns the wheel towards the user.
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = delta;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    return Send(canvas, event);
}

// ---- Menus ----

void PrintTo(const SMenuItem& item, std::ostream* os) {
    *os << "{\"" << item.menu << "\", " << item.id << ", \"" << item.label << "\", '" << item.kind
        << "', " << (item.enabled ? "on" : "off") << (item.checked ? ", ticked" : "") << "}";
}

namespace {

void ReadMenu(const wxMenu& menu, const std::string& title, std::vector<SMenuItem>& items) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // IsCheckable is asked first because wxWidgets allows IsChecked only on checkable items.
        SMenuItem read{title, item->GetId(),     item->GetItemLabel().ToStdString(),
                       'n',   item->IsEnabled(), item->IsCheckable() && item->IsChecked()};
        if (item->IsSeparator()) {
            // A separator gets fixed values in place of its own id and state, so expected tables
            // can spell it out.
            read = SMenuItem{title, 0, "", 's', true, false};
        } else if (item->IsSubMenu()) {
            read.kind = 'm';
        } else if (item->GetKind() == wxITEM_CHECK) {
            read.kind = 'c';
        } else if (item->GetKind() == wxITEM_RADIO) {
            read.kind = 'r';
        }
        // Added before the recursion, so a submenu's entries follow it. Their title grows by one
        // level each time, with mnemonics and accelerator removed.
        items.push_back(read);
        if (item->IsSubMenu())
            ReadMenu(*item->GetSubMenu(), title + "/" + item->GetItemLabelText().ToStdString(),
                     items);
    }
}

}  // namespace

std::vector<SMenuItem> ReadMenus(wxFrame& frame) {
    std::vector<SMenuItem> items;
    wxMenuBar* bar = frame.GetMenuBar();
    // A frame without a menu bar gives an empty list, not a failure.
    if (!bar) return items;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        ReadMenu(*bar->GetMenu(i), bar->GetMenuLabelText(i).ToStdString(), items);
    return items;
}

std::vector<std::string> MenuTitles(wxFrame& frame) {
    std::vector<std::string> titles;
    if (wxMenuBar* bar = frame.GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(bar->GetMenuLabelText(i).ToStdString());
    return titles;
}

// ---- Screenshots ----

wxString SaveScreenshot(wxWindow& window, const wxString& name) {
    window.Show();
    window.Raise();
    // The picture is read from the screen, not from the window, so the window must be visible and
    // in front first.
    WaitFor([&] { return window.IsShownOnScreen(); });
    window.Refresh();
    window.Update();
    // Leaves time for the painted content to reach the screen before it is read.
    ProcessEvents(200);
    const wxImage picture = GrabScreen(window.GetScreenRect());
    if (!picture.IsOk()) {
        ADD_FAILURE() << "the screen could not be read";
        return wxString();
    }
    const wxString folder = HARMAK_SCREENSHOTS;
    // Creates missing parent folders too, and accepts a folder that already exists.
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/" + name + ".png";
    if (!picture.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "cannot save " << path;
        return wxString();
    }
    return path;
}
