// The main window: start-up to the first painted window, each run a fresh process through the
// real CEditorApp::StartUp (the build's resources, a temporary home, the start-up action of a
// blank window), set against an empty wxWidgets frame shown and painted by the same executable;
// and the processor time of the open window over 10 s of its own event loop, as a percentage of
// one core (the goal is at most 1 %).

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "shell/EditorApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"

namespace {

// As near to the process's start as this program gets: static initialisation.
const double g_processStart = bench::NowMs();

constexpr double kIdleMilliseconds = 10000.0;

// The build's resource folder beside the editor: <build>/Harmak/resources, this executable
// being <build>/bench/harmak_bench.
std::string BuildResources() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) bench::Fail("cannot find this executable");
    self[length] = '\0';
    return (std::filesystem::path(self).parent_path().parent_path() / "Harmak" / "resources")
        .string();
}

// A home of the probe's own, with a blank window as the start-up action.
std::string PrepareHome() {
    std::string home = (wxFileName::GetTempDir() + "/harmak-bench-home-XXXXXX").ToStdString();
    if (!::mkdtemp(home.data())) bench::Fail("cannot make a home folder");
    wxFFile preferences(home + "/.Harmak Editor", "w");
    if (!preferences.IsOpened() || !preferences.Write("StartupAction=1\n"))
        bench::Fail("cannot write the preferences");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    ::setenv("HARMAK_EDITOR_RESOURCES", BuildResources().c_str(), 1);
    return home;
}

// Runs the GUI library's events until the window has painted once; the paint is complete when
// the pass that dispatched it returns.
void WaitForPaint(wxWindow& window) {
    bool painted = false;
    window.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });
    const double start = bench::NowMs();
    while (!painted) {
        if (bench::NowMs() - start > 10000) bench::Fail("the window never painted");
        wxTheApp->Yield(true);
    }
}

// The editor started as a user starts it (a device-less machine's box answered).
CMainFrame& StartEditor() {
    IEditorApp::SetMessageHook([](const wxString&, long, const wxString&) { return wxOK; });
    if (!wxGetApp().StartUp(wxArrayString())) bench::Fail("the editor did not start");
    CMainFrame* frame = wxGetApp().m_mainFrame;
    if (!frame) bench::Fail("the editor has no window");
    return *frame;
}

void StopEditor(const std::string& home) {
    if (CMainFrame* frame = wxGetApp().m_mainFrame) frame->Close(true);
    static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
    wxGetApp().ShutDown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

// User and system time of this process, in milliseconds (to the microsecond, where
// /proc/<pid>/stat counts in clock ticks of 10 ms).
double ProcessorMilliseconds() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) bench::Fail("cannot read the processor time");
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

const bench::SRegisterProbe kStartUpProbe("window-startup", [](const std::vector<std::string>&) {
    const std::string home = PrepareHome();
    CMainFrame& frame = StartEditor();
    WaitForPaint(*frame.GetCanvas());
    const double elapsed = bench::NowMs() - g_processStart;
    StopEditor(home);
    return std::vector<double>{elapsed};
});

const bench::SRegisterProbe kEmptyFrameProbe("window-empty", [](const std::vector<std::string>&) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "empty", wxDefaultPosition, wxSize(480, 400));
    auto* child = new wxWindow(frame, wxID_ANY);
    child->Bind(wxEVT_PAINT, [child](wxPaintEvent&) {
        wxPaintDC dc(child);
        dc.Clear();
    });
    frame->Show();
    WaitForPaint(*child);
    const double elapsed = bench::NowMs() - g_processStart;
    frame->Destroy();
    static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
    return std::vector<double>{elapsed};
});

const bench::SRegisterProbe kIdleProbe("window-idle", [](const std::vector<std::string>&) {
    const std::string home = PrepareHome();
    CMainFrame& frame = StartEditor();
    WaitForPaint(*frame.GetCanvas());
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    const double cpuBefore = ProcessorMilliseconds();
    const double wallBefore = bench::NowMs();
    timer.StartOnce(static_cast<int>(kIdleMilliseconds));
    loop.Run();
    const double cpu = ProcessorMilliseconds() - cpuBefore;
    const double wall = bench::NowMs() - wallBefore;
    StopEditor(home);
    return std::vector<double>{100.0 * cpu / wall};
});

const bench::SRegisterGroup kWindowGroup("main window", [](const bench::SOptions& options) {
    bench::SFigure startUp{
        "start-up to the first painted window",
        bench::Column(bench::RunInFreshProcesses("window-startup", {}, options.runs), 0)};
    bench::SFigure empty{
        "an empty wxWidgets frame shown and painted",
        bench::Column(bench::RunInFreshProcesses("window-empty", {}, options.runs), 0)};
    startUp.againstName = "the empty frame";
    startUp.againstMs = bench::Median(empty.samples);
    bench::SFigure idle{
        "open window idle for 10 s, share of a core",
        bench::Column(bench::RunInFreshProcesses("window-idle", {}, std::min(options.runs, 3)), 0)};
    idle.percent = true;
    return std::vector<bench::SFigure>{startUp, empty, idle};
});

}  // namespace
