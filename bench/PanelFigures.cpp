// Panel repaints: the Harmak front panel (CHarmakPanelView on the build's generated pictures)
// painted as the main window paints it, set against one frame at 60 Hz. Each figure runs in a
// fresh editor started on a template file: the window's own paint (the panel's pulse advanced,
// its back buffer cleared, every control, label, pane, the keyboard, its zones and the zone
// table drawn, the buffer copied out) into a picture of the window's size, with the panel
// collapsed, during a drag of one panel control over another, and with the oscillator pane
// expanded (which grows the window). Two templates: a new one, and one as a user leaves it
// (every control named and on a controller number, the four zones set and shown).

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

#include "Bench.h"
#include "Editor.h"
#include "Harmak/HarmakPanelLayout.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "Harmak/panel/HarmakPanes.h"
#include "panel/controls/ControlButton.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

constexpr int kRepaints = 200;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kPanelWidth = 800;
constexpr int kCollapsedHeight = 403;
constexpr int kOscillatorsHeight = 585;

// The window's paint into a picture of its client size, kRepaints times.
std::vector<double> TimeRepaints(CMainFrame& frame) {
    wxBitmap screen(frame.GetCanvas()->GetClientSize());
    wxMemoryDC dc(screen);
    return bench::TimeRepeated(kRepaints, [&] { frame.PaintInto(dc); });
}

CExpandPane& OscillatorPane(CHarmakPanelView& view) {
    for (CExpandPane* pane : view.GetPanes()) {
        if (std::string(dynamic_cast<CHarmakPane&>(*pane).GetLayout().className) == "COscPane")
            return *pane;
    }
    bench::Fail("the panel has no oscillator pane");
}

// Collapsed, during a drag, the oscillator pane expanded: kRepaints samples each, in a row.
std::vector<double> PanelRepaints(const std::vector<std::string>& args) {
    if (args.size() != 1) bench::Fail("panel-repaints takes the template file");
    const std::string home = bench::PrepareHome();
    CMainFrame& frame = bench::StartWithPanel(args[0]);
    auto& view = static_cast<CHarmakPanelView&>(*frame.GetPanelView());
    bench::WaitForClientSize(*frame.GetCanvas(), kPanelWidth, kCollapsedHeight);
    std::vector<double> samples = TimeRepaints(frame);

    // The first panel control dragged over the second, the button held.
    const wxPoint from = view.GetControlCentre(view.GetButtons().at(0)->GetID());
    const wxPoint over = view.GetControlCentre(view.GetButtons().at(1)->GetID());
    view.OnMouseButton(from, false, false, true, false, false);
    view.OnMouseMove(over);
    if (!view.IsDragStarted()) bench::Fail("the drag did not start");
    for (double sample : TimeRepaints(frame)) samples.push_back(sample);
    view.ResetInteraction();

    OscillatorPane(view).Expand();
    bench::WaitForClientSize(*frame.GetCanvas(), kPanelWidth, kOscillatorsHeight);
    for (double sample : TimeRepaints(frame)) samples.push_back(sample);
    bench::StopEditor(home);
    return samples;
}
const bench::SRegisterProbe kPanelRepaints("panel-repaints", PanelRepaints);

std::vector<bench::SFigure> Figures(const std::string& file, const std::string& what) {
    const std::vector<double> row = bench::RunInFreshProcesses("panel-repaints", {file}, 1).front();
    if (row.size() != 3 * kRepaints) bench::Fail("panel-repaints gave the wrong count");
    const char* const names[] = {"collapsed, 800 x 403", "during a control drag, 800 x 403",
                                 "oscillators expanded, 800 x 585"};
    std::vector<bench::SFigure> figures;
    for (int k = 0; k < 3; ++k) {
        bench::SFigure figure{
            what + ", " + names[k],
            std::vector<double>(row.begin() + k * kRepaints, row.begin() + (k + 1) * kRepaints)};
        figure.frameMs = kFrameMs;
        figures.push_back(std::move(figure));
    }
    return figures;
}

std::vector<bench::SFigure> PanelFigures(const bench::SOptions& options) {
    CHarmakTemplate fresh;
    CHarmakTemplate used;
    bench::MakeUsedTemplate(used);
    const std::string freshFile = options.scratch + "/panel-new.syx";
    const std::string usedFile = options.scratch + "/panel-used.syx";
    bench::WriteTemplateFile(fresh, freshFile);
    bench::WriteTemplateFile(used, usedFile);
    std::vector<bench::SFigure> figures = Figures(freshFile, "new template");
    for (bench::SFigure& figure : Figures(usedFile, "used template"))
        figures.push_back(std::move(figure));
    return figures;
}
const bench::SRegisterGroup kPanel("Harmak panel repaints (medians of 200 each)", PanelFigures);

}  // namespace
