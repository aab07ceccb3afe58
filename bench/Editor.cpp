/*
 * Starts, drives and closes the real editor inside a probe's process, and makes the template files
 * it opens. PrepareHome must come first, because it sets the environment that StartEditor runs in;
 * StopEditor comes last and takes the path PrepareHome returned. In between, two waits run the
 * event loop until the window reaches the wanted state, and end the benchmark after ten seconds if
 * it does not.
 */
#include "Editor.h"

#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/window.h>

#include <filesystem>

#include "Bench.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "shell/EditorApp.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace bench {

namespace {

constexpr double kWaitLimitMs = 10000;

// The build's resource folder beside the editor: <build>/Harmak/resources, this executable
// being <build>/bench/harmak_bench.
std::string BuildResources() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) Fail("cannot find this executable");
    // readlink adds no closing zero; reading one byte less than the buffer holds leaves room for
    // it.
    self[length] = '\0';
    return (std::filesystem::path(self).parent_path().parent_path() / "Harmak" / "resources")
        .string();
}

}  // namespace

std::string PrepareHome() {
    std::string home = (wxFileName::GetTempDir() + "/harmak-bench-home-XXXXXX").ToStdString();
    // mkdtemp replaces the six X in place, so home holds the real path from here on.
    if (!::mkdtemp(home.data())) Fail("cannot make a home folder");
    wxFFile preferences(home + "/.Harmak Editor", "w");
    if (!preferences.IsOpened() || !preferences.Write("StartupAction=1\n"))
        Fail("cannot write the preferences");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    ::setenv(kResourceFolderVariable, BuildResources().c_str(), 1);
    return home;
}

CMainFrame& StartEditor(const std::string& templateFile) {
    // Set before StartUp, so that a message raised during the start already meets the hook.
    IEditorApp::SetMessageHook([](const wxString& text, long, const wxString&) -> int {
        if (text.StartsWith("Unable to find any MIDI input")) return wxOK;
        Fail("a message was shown: " + text.ToStdString());
    });
    wxArrayString args;
    if (!templateFile.empty()) args.Add(templateFile);
    if (!wxGetApp().StartUp(args)) Fail("the editor did not start");
    CMainFrame* frame = wxGetApp().m_mainFrame;
    if (!frame) Fail("the editor has no window");
    if (!templateFile.empty() && (!frame->GetCurrentTemplate() || !frame->GetPanelView()))
        Fail("the editor shows no template of " + templateFile);
    return *frame;
}

CMainFrame& StartWithPanel(const std::string& templateFile) {
    CMainFrame& frame = StartEditor(templateFile);
    // The cast also gives null for a missing view, so that case fails here too.
    if (!dynamic_cast<CHarmakPanelView*>(frame.GetPanelView()))
        Fail("the window does not show the Harmak front panel");
    WaitForPaint(*frame.GetCanvas());
    return frame;
}

void WaitForPaint(wxWindow& window) {
    bool painted = false;
    window.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        // Passes the event on to the window's own paint handler, which would otherwise not run.
        event.Skip();
    });
    const double start = NowMs();
    while (!painted) {
        if (NowMs() - start > kWaitLimitMs) Fail("the window never painted");
        wxTheApp->Yield(true);
    }
}

void WaitForClientSize(wxWindow& window, int width, int height) {
    const double start = NowMs();
    while (window.GetClientSize() != wxSize(width, height)) {
        if (NowMs() - start > kWaitLimitMs)
            Fail("the window never took the size " + std::to_string(width) + " x " +
                 std::to_string(height));
        wxTheApp->Yield(true);
    }
}

void StopEditor(const std::string& home) {
    if (CMainFrame* frame = wxGetApp().m_mainFrame) frame->Close(true);
    // wxWidgets puts off deleting a closed top-level window until idle time; this pass lets that
    // happen before ShutDown.
    static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
    wxGetApp().ShutDown();
    // With an error code remove_all reports failure without throwing, so a leftover folder does
    // not spoil a finished measurement.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

void MakeUsedTemplate(CHarmakTemplate& t) {
    t.SetName("Bench Used");
    for (int id = 0; id <= CHarmakTemplate::kMaxControlIndex; ++id) {
        CBaseControlState* state = t.GetControlState(id);
        if (!state) continue;
        state->SetType(eTypeCC, false);
        state->SetName(wxString::Format("Ctl %d", id));
        // Keeps the number in the controller range 0 to 127: an id of 130 would get 2.
        state->SetMIDIControlMSBNum(static_cast<unsigned char>(id % 128));
    }
    // Gives 0-20, 12-32, 24-44 and 36-56, so neighbouring zones share nine notes.
    for (int i = 0; i < 4; ++i) t.GetKeyboardZone(i)->AssignNotes(12 * i, 12 * i + 20);
    t.SetZonesEnabled(true);
}

void WriteTemplateFile(const CHarmakTemplate& t, const std::string& path) {
    const std::vector<unsigned char> image = t.WriteSysEx();
    wxFFile file(path, "wb");
    // Close is checked too, because a failure to write buffered bytes may show only then.
    if (!file.IsOpened() || file.Write(image.data(), image.size()) != image.size() || !file.Close())
        Fail("cannot write " + path);
}

}  // namespace bench
