#pragma once

#include <wx/frame.h>
#include <wx/string.h>

#include <functional>

// Real input for the GUI smoke tests: keys and clicks through wxUIActionSimulator (XTest under
// Xvfb), with the short yields GTK needs to deliver them. The events go to the window that has
// the focus, so a test shows a frame, focuses the field (FocusForInput), then types.
//
// Every test that sends input has "RealInput" in its name: CTest runs it alone, as the tests
// share one display, its focus, keyboard and pointer (tests/CMakeLists.txt).

// Processes events (GTK's, wx's queued calls and the idle pass, as the main loop would) for
// about the given time.
void ProcessEvents(int milliseconds = 30);
// Processes events until the condition holds or the time runs out; returns the condition.
bool WaitFor(const std::function<bool()>& condition, int timeoutMilliseconds = 2000);

// A frame (at the screen's top left unless told otherwise), shown and mapped, with a panel as its
// only child (the parent of the test's fields); destroyed with the test.
class CShownTestFrame {
public:
    explicit CShownTestFrame(const wxSize& size = wxSize(400, 300),
                             const wxPoint& position = wxPoint(0, 0));
    ~CShownTestFrame();
    CShownTestFrame(const CShownTestFrame&) = delete;
    CShownTestFrame& operator=(const CShownTestFrame&) = delete;

    wxFrame* Frame() const { return m_frame; }
    wxWindow* Panel() const { return m_panel; }

private:
    wxFrame* m_frame;
    wxWindow* m_panel;
};

// Gives the window the keyboard focus (its frame raised, the pointer over it) and waits until
// wx reports it.
bool FocusForInput(wxWindow* window);

// Types the text one key per character (ASCII only; shifted characters get their Shift), with a
// pause after each key so each is handled on its own.
void TypeText(const wxString& text, int pauseMilliseconds = 40);
// Types the text with no pause between the keys, then pauses once: the keys may be handled in
// one pass.
void TypeBurst(const wxString& text);
// Presses and releases one key (a WXK_ code or a character) with modifiers (wxMOD_*), then
// pauses.
void PressKey(int keyCode, int modifiers = 0, int pauseMilliseconds = 40);
// Ctrl+A: selects the whole text of a field.
void SelectAllText();

// Clicks at a point in screen coordinates. GTK takes two clicks on one spot within 400 ms for a
// double click, so every click waits until 450 ms have passed since the previous one.
void ClickAt(const wxPoint& screen);
void DoubleClickAt(const wxPoint& screen);

// Saves what the screen shows in the rectangle (screen coordinates) as a PNG under the build
// folder's test-artefacts/<area>/, enlarged `scale` times (SaveTestArtefact), for a developer to
// look at (never compared); returns the path, or "" (with a test failure).
wxString SaveScreenArtefact(const wxString& area, const wxString& name, const wxRect& screen,
                            int scale = 1);
