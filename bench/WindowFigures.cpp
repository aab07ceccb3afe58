// The main window: start-up to the first painted window with a template open, each run a fresh
// process through the real CEditorApp::StartUp (the build's resources, a temporary home, the
// template file as the argument), set against an empty wxWidgets frame shown and painted by the
// same executable, so with the same libraries loaded; both timed by the benchmark from the
// spawn of the process to the paint. And the processor time of the open window over 10 s of
// the application's own main loop, as a percentage of one core: the editor's idle handler runs
// as in the product.

#include <sys/resource.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench.h"
#include "Editor.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

constexpr int kIdleMilliseconds = 10000;

// User and system time of this process, in milliseconds (to the microsecond, where
// /proc/<pid>/stat counts in clock ticks of 10 ms).
double ProcessorMilliseconds() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) bench::Fail("cannot read the processor time");
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::string TemplateArgument(const std::vector<std::string>& args) {
    if (args.size() != 1) bench::Fail("a window probe takes the template file");
    return args[0];
}

const bench::SRegisterProbe kStartUpProbe("window-startup",
                                          [](const std::vector<std::string>& args) {
                                              const std::string home = bench::PrepareHome();
                                              bench::StartWithPanel(TemplateArgument(args));
                                              bench::Mark();
                                              bench::StopEditor(home);
                                              return std::vector<double>{};
                                          });

// The size of the editor's window with its panel collapsed.
const bench::SRegisterProbe kEmptyFrameProbe("window-empty", [](const std::vector<std::string>&) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "empty");
    frame->SetClientSize(800, 403);
    auto* child = new wxWindow(frame, wxID_ANY);
    child->Bind(wxEVT_PAINT, [child](wxPaintEvent&) {
        wxPaintDC dc(child);
        dc.Clear();
    });
    frame->Show();
    bench::WaitForPaint(*child);
    bench::Mark();
    frame->Destroy();
    static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
    return std::vector<double>{};
});

const bench::SRegisterProbe kIdleProbe("window-idle", [](const std::vector<std::string>& args) {
    const std::string home = bench::PrepareHome();
    bench::StartWithPanel(TemplateArgument(args));
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
    const double cpuBefore = ProcessorMilliseconds();
    const double wallBefore = bench::NowMs();
    timer.StartOnce(kIdleMilliseconds);
    // The waits for the first paint yielded, which suspends the idle passes until the next
    // event; in the editor the window's own events after showing bring them back.
    wxWakeUpIdle();
    wxTheApp->MainLoop();
    const double cpu = ProcessorMilliseconds() - cpuBefore;
    const double wall = bench::NowMs() - wallBefore;
    bench::StopEditor(home);
    return std::vector<double>{100.0 * cpu / wall};
});

const bench::SRegisterGroup kWindowGroup("main window", [](const bench::SOptions& options) {
    CHarmakTemplate fresh;
    const std::string file = options.scratch + "/window.syx";
    bench::WriteTemplateFile(fresh, file);
    bench::SFigure startUp{
        "start-up to the first paint, a template open",
        bench::TimeToMarkInFreshProcesses("window-startup", {file}, options.runs)};
    bench::SFigure empty{"an empty wxWidgets frame shown and painted",
                         bench::TimeToMarkInFreshProcesses("window-empty", {}, options.runs)};
    startUp.againstName = "the empty frame";
    startUp.againstMs = bench::Median(empty.samples);
    bench::SFigure idle{
        "open window idle for 10 s, share of a core",
        bench::Column(bench::RunInFreshProcesses("window-idle", {file}, std::min(options.runs, 3)),
                      0)};
    idle.percent = true;
    return std::vector<bench::SFigure>{startUp, empty, idle};
});

}  // namespace
