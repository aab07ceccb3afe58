#include "UIActions.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "PixelCanvas.h"
#include "ScreenGrab.h"

namespace {

// The last click, so the next one is not taken for its double.
wxStopWatch& SinceLastClick() {
    static wxStopWatch watch;
    return watch;
}
bool& ClickedBefore() {
    static bool clicked = false;
    return clicked;
}

void WaitOutDoubleClickTime() {
    constexpr long kDoubleClickGap = 450;
    if (ClickedBefore()) {
        const long elapsed = SinceLastClick().Time();
        if (elapsed < kDoubleClickGap) ProcessEvents(static_cast<int>(kDoubleClickGap - elapsed));
    }
}

void NoteClick() {
    ClickedBefore() = true;
    SinceLastClick().Start();
}

// The simulator presses a character's key without Shift, so an upper-case letter or a shifted
// sign of the US layout (the one Xvfb starts with) is sent as its key with Shift.
void TypeCharacter(wxUIActionSimulator& sim, wxUniChar c) {
    static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    static const char kUnshifted[] = "`1234567890-=[]\\;',./";
    const int code = static_cast<int>(c.GetValue());
    if (code >= 'A' && code <= 'Z') {
        sim.Char(code - 'A' + 'a', wxMOD_SHIFT);
        return;
    }
    for (size_t i = 0; kShifted[i]; ++i)
        if (kShifted[i] == code) {
            sim.Char(kUnshifted[i], wxMOD_SHIFT);
            return;
        }
    sim.Char(code);
}

}  // namespace

void ProcessEvents(int milliseconds) {
    // As the main loop would: GTK's events and wx's queued calls, then the idle pass in which
    // windows do their deferred work (the generic list control lays out and scrolls there).
    auto pass = [] {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    };
    wxStopWatch watch;
    do {
        pass();
        wxMilliSleep(2);
    } while (watch.Time() < milliseconds);
    pass();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMilliseconds) {
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > timeoutMilliseconds) return condition();
        ProcessEvents(5);
    }
    return true;
}

CShownTestFrame::CShownTestFrame(const wxSize& size, const wxPoint& position)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "test", position, size)),
      m_panel(new wxPanel(m_frame)) {
    m_frame->Show();
    m_frame->Raise();
    WaitFor([this] { return m_frame->IsShownOnScreen(); });
    ProcessEvents(50);
}

CShownTestFrame::~CShownTestFrame() {
    // Destroyed at once, not at the next idle pass (the test has no event loop).
    delete m_frame;
    ProcessEvents(10);
}

bool FocusForInput(wxWindow* window) {
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (top) top->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetTopLeft() + wxPoint(3, 3));
    window->SetFocus();
    ProcessEvents(30);
    return WaitFor([window] { return wxWindow::FindFocus() == window; });
}

void TypeText(const wxString& text, int pauseMilliseconds) {
    wxUIActionSimulator sim;
    for (wxUniChar c : text) {
        TypeCharacter(sim, c);
        ProcessEvents(pauseMilliseconds);
    }
}

void TypeBurst(const wxString& text) {
    wxUIActionSimulator sim;
    for (wxUniChar c : text) TypeCharacter(sim, c);
    ProcessEvents(60);
}

void PressKey(int keyCode, int modifiers, int pauseMilliseconds) {
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    ProcessEvents(pauseMilliseconds);
}

void SelectAllText() { PressKey('A', wxMOD_CONTROL); }

void ClickAt(const wxPoint& screen) {
    WaitOutDoubleClickTime();
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    ProcessEvents(20);
    sim.MouseClick();
    NoteClick();
    ProcessEvents(40);
}

void DoubleClickAt(const wxPoint& screen) {
    WaitOutDoubleClickTime();
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    ProcessEvents(20);
    sim.MouseDblClick();
    NoteClick();
    ProcessEvents(60);
}

wxString SaveScreenArtefact(const wxString& area, const wxString& name, const wxRect& screen,
                            int scale) {
    // Whatever is drawn by now reaches the screen first.
    ProcessEvents(50);
    const wxImage image = GrabScreen(screen);
    if (!image.IsOk()) {
        ADD_FAILURE() << "cannot read the screen";
        return wxString();
    }
    return SaveTestArtefact(image, area, name, scale);
}
