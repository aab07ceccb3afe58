// Panel repaints: a full paint of a stand-in panel with the Harmak's counts into a back buffer,
// as the main frame paints, set against one frame at 60 Hz. The stand-in has the real view's
// code and the Harmak's numbers of everything it draws (19 panel buttons, four panes holding 122
// buttons over their pages, the keyboard with four zone bars and the zone table) on plain
// pictures of the Harmak's sizes; the Harmak edition's own view can take its place.

#include <stdlib.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench.h"
#include "panel/controls/ControlButton.h"
#include "panel/draw/LCDFont.h"
#include "panel/draw/LCDGlyphTable.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "panel/keyboard/KeyboardMeasure.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/ExpandPane.h"
#include "panel/view/PanelView.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

constexpr int kPanelWidth = 800;
constexpr int kCollapsedHeight = 403;
constexpr int kExpandedHeight = 585;
constexpr int kRepaints = 200;
constexpr double kFrameMs = 1000.0 / 60.0;

// The panes: origin, picture size, and buttons on their pages (fixed page first; 122 in all).
struct SPaneLayout {
    const char* picture;
    wxPoint origin;
    wxSize size;
    int pitch;
    int fixed;
    std::vector<int> pages;
};
const SPaneLayout kPanes[] = {
    {"BenchOsc", {20, 120}, {380, 455}, 130, 6, {12, 12, 12}},  // 42; the one that expands
    {"BenchFilter", {410, 120}, {180, 150}, 45, 2, {10, 10, 8}},
    {"BenchEnv", {600, 120}, {180, 150}, 45, 2, {8, 8, 8}},
    {"BenchMod", {410, 280}, {370, 110}, 45, 0, {12, 12}},
};
constexpr int kPanelButtons = 19;
constexpr int kPaneButtons = 122;

void WritePicture(const wxString& folder, const wxString& name, int width, int height,
                  unsigned char red, unsigned char green, unsigned char blue) {
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    if (!picture.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG))
        bench::Fail("cannot write the picture " + name.ToStdString());
}

// The pictures of the stand-in, with the generated font, keyboard and zone markers beside them.
void WritePictures(const wxString& folder) {
    wxImage::AddHandler(new wxPNGHandler);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        bench::Fail("cannot make " + folder.ToStdString());
    WritePicture(folder, "Background", kPanelWidth, kCollapsedHeight, 176, 172, 160);
    for (const SPaneLayout& pane : kPanes)
        WritePicture(folder, pane.picture, pane.size.x + kPaneImageMargin,
                     pane.size.y + kPaneImageMargin, 40, 60, 120);
    WritePicture(folder, "LEDOn", 4, 3, 255, 0, 0);
    WritePicture(folder, "LEDBleed", 4, 3, 120, 0, 0);
    const wxString generated = HARMAK_BUILD_RESOURCES;
    for (const char* name : {kLCDFontResource, kKeyboardResource, kZoneLeftResource,
                             kZoneLeftGreyResource, kZoneRightResource, kZoneRightGreyResource}) {
        const wxString from = generated + "/" + name + ".png";
        if (!wxCopyFile(from, folder + "/" + name + ".png"))
            bench::Fail("no generated artwork " + from.ToStdString());
    }
}

class CStandInView : public CPanelView {
public:
    CStandInView() {
        SetPanelSize(kPanelWidth, kCollapsedHeight);
        m_listenButton.SetRect({600, 20, 40, 30});
        m_sendButton.SetRect({650, 20, 40, 30});
        m_zonesButton.SetRect({700, 20, 40, 30});
        m_zonesTextPosition = wxPoint(750, 30);
        m_zoneTableOrigin = wxPoint(600, 60);
        m_keyboardOrigin = wxPoint(20, 330);
    }

    void SetTemplate(CEditorTemplate* t) override {
        ResetInteraction();
        m_ready = false;
        m_selection.Clear();
        DeleteButtons();
        DeletePanes();
        m_template = t;
        AttachKeyboardZones(t);
        if (!t) return;
        int id = 0;
        for (int i = 0; i < kPanelButtons; ++i, ++id)
            AddButton(Button(*t, id, wxPoint(20 + (i % 10) * 55, 20 + (i / 10) * 45)));
        for (const SPaneLayout& layout : kPanes) {
            auto* pane = new CExpandPane(layout.picture, layout.origin, layout.pitch, this,
                                         {layout.size.x - 40, 4}, kExpandedHeight);
            if (layout.fixed > 0) {
                auto* fixed = new CControlPage(kNoPanePoint);
                for (int i = 0; i < layout.fixed; ++i, ++id)
                    fixed->AddButton(Button(*t, id, wxPoint(layout.size.x - 45, 20 + i * 40)));
                pane->SetFixedPage(fixed);
            }
            for (size_t p = 0; p < layout.pages.size(); ++p) {
                auto* page = new CControlPage(wxPoint(layout.size.x - 20, 6 + 8 * int(p)));
                for (int i = 0; i < layout.pages[p]; ++i, ++id)
                    page->AddButton(Button(*t, id, wxPoint(5 + (i % 6) * 52, 5 + (i / 6) * 42)));
                pane->AddPage(page);
            }
            AddPane(pane);
        }
        m_ready = true;
    }
    CEditorTemplate* GetTemplate() override { return m_template; }

private:
    static CControlButton* Button(CEditorTemplate& t, int id, const wxPoint& at) {
        return new CControlButton(at, eKindPot, new CPlacedControl(id, t.GetControlState(id)),
                                  wxString::Format("Control %d", id), "", wxPoint(3, 1),
                                  wxColour(238, 238, 238), false, *wxBLACK, -1, 0, false, -1);
    }

    CEditorTemplate* m_template = nullptr;
};

// A template as a user leaves it: every control named and in use, the zones on.
void FillTemplate(CHarmakTemplate& t) {
    for (int id = 0; id <= CHarmakTemplate::kMaxControlIndex; ++id) {
        CBaseControlState* state = t.GetControlState(id);
        if (!state) continue;
        state->SetType(eTypeCC, false);
        state->SetName(wxString::Format("Ctl %d", id));
        state->SetMIDIControlMSBNum(static_cast<unsigned char>(id % 128));
    }
    for (int i = 0; i < 4; ++i) t.GetKeyboardZone(i)->AssignNotes(12 * i, 12 * i + 20);
    t.SetZonesEnabled(true);
}

// One paint as the main frame makes it: a new back buffer of the client size, the view drawn
// into it.
void Repaint(CPanelView& view, wxMemoryDC& dc, const wxSize& client) {
    wxBitmap buffer(client);
    dc.SelectObject(buffer);
    view.Draw(dc);
    dc.SelectObject(wxNullBitmap);
}

bench::SFigure Figure(const std::string& name, CPanelView& view, const wxSize& client) {
    wxMemoryDC dc;
    bench::SFigure figure{name, bench::TimeRepeated(kRepaints, [&] { Repaint(view, dc, client); }),
                          0};
    figure.frameMs = kFrameMs;
    return figure;
}

std::vector<bench::SFigure> PanelFigures(const bench::SOptions& options) {
    const wxString folder = options.scratch + "/panel";
    WritePictures(folder);
    wxSetEnv(kResourceFolderVariable, folder);
    if (!LoadLCDFont(folder + "/" + kLCDFontResource + ".png")) bench::Fail("no LCD font");
    g_UseExpandPanes = 1;

    std::vector<bench::SFigure> figures;
    {
        CHarmakTemplate t;
        FillTemplate(t);
        CStandInView view;
        view.SetTemplate(&t);
        int paneButtons = 0;
        for (const SPaneLayout& layout : kPanes) {
            paneButtons += layout.fixed;
            for (int count : layout.pages) paneButtons += count;
        }
        if (view.GetButtons().size() != kPanelButtons || view.GetPanes().size() != 4 ||
            paneButtons != kPaneButtons)
            bench::Fail("the stand-in panel is not the Harmak's");
        view.GetSelection().Clear();
        view.SelectControl(3, true);
        figures.push_back(
            Figure("repaint, collapsed, 800 x 403", view, wxSize(kPanelWidth, kCollapsedHeight)));

        view.GetPanes()[0]->Expand();
        figures.push_back(Figure("repaint, a pane expanded, 800 x 585", view,
                                 wxSize(kPanelWidth, kExpandedHeight)));
        view.GetPanes()[0]->Collapse();

        // A drag of one panel control over another.
        const wxPoint from = view.GetControlCentre(0);
        const wxPoint over = view.GetControlCentre(1);
        view.OnMouseButton(from, false, false, true, false, false);
        view.OnMouseMove(over);
        if (!view.IsDragStarted()) bench::Fail("the drag did not start");
        figures.push_back(Figure("repaint during a control drag, 800 x 403", view,
                                 wxSize(kPanelWidth, kCollapsedHeight)));
        view.DetachTemplate();
    }
    FreeLCDFont();
    wxUnsetEnv(kResourceFolderVariable);
    return figures;
}
const bench::SRegisterGroup kPanel("panel repaints (medians of 200 each)", PanelFigures);

}  // namespace
