// The Harmak section panes as their constructors build them on a default template, with the
// pictures the build ships: the buttons each page holds and where, what can be seen together
// without two faces or LEDs meeting, a hover at every face's centre finding its control in both
// LED modes, and the facts the front panel is known by (the notch, the envelope velocity pane's
// place, the oscillator pane's growth, the pulse-width panes' expanded look).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakePaneOwner.h"
#include "Harmak/HarmakPanelArt.h"
#include "Harmak/HarmakPanelLayout.h"
#include "Harmak/panel/HarmakButtons.h"
#include "Harmak/panel/HarmakPanes.h"
#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "RecordingPanelHost.h"
#include "ScopedValue.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "panel/controls/ControlButton.h"
#include "panel/controls/ControlSpinner.h"
#include "panel/panes/ControlPage.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

using namespace HarmakPanelLayout;

namespace {

wxRect ToRect(const SPanelRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

const char* const kAllPanes[] = {"CLFOPane",     "CFilterPane",   "CEnvVelPane",  "CModPane",
                                 "CAmpModPane",  "COscPane",      "COsc1PWMPane", "COsc2PWMPane",
                                 "COsc3PWMPane", "CNoisePWMPane", "CXModPWMPane"};

// A control as it can be seen: its rectangle in panel coordinates and the pages it needs
// showing, outermost pane first.
struct SStep {
    const CExpandPane* pane;
    int page;  // -1: the fixed page, shown whatever page is current
    bool expanded;
};
struct SSeen {
    int id;  // -1 for a pane's LED
    std::string what;
    wxRect rect;
    std::vector<SStep> path;
};

bool InExpandedSubPane(const std::vector<SStep>& path, std::size_t from) {
    for (std::size_t i = from; i < path.size(); ++i) {
        if (path[i].expanded) return true;
    }
    return false;
}

// Two things are seen together unless they lie on different pages of one collapsed pane. An
// expanded pane shows all its pages, but a sub-pane expanded on one of them covers the others:
// it is seen with its own page only.
bool SeenTogether(const SSeen& a, const SSeen& b) {
    for (std::size_t i = 0; i < a.path.size() && i < b.path.size(); ++i) {
        if (a.path[i].pane != b.path[i].pane) return true;
        const int pa = a.path[i].page;
        const int pb = b.path[i].page;
        if (pa == pb) continue;
        if (pa == -1 || pb == -1) return true;
        return a.path[i].expanded && !InExpandedSubPane(a.path, i + 1) &&
               !InExpandedSubPane(b.path, i + 1);
    }
    return true;
}

// Where the ink of the widest text a label can show lies, in its owner's coordinates: a name
// of up to its characters, or a type or channel text of five, each placed by the label's own
// text offset.
wxRect LabelReach(const CControlButton& button) {
    const CControlSpinner& label = button.GetLabel();
    int left = 1 << 20;
    int right = -(1 << 20);
    for (int n = 1; n <= std::max(label.GetCharacters(), 5); ++n) {
        const int offset = label.GetTextOffset(wxString('W', n));
        left = std::min(left, offset);
        // The last glyph's ink ends before its cell's last column.
        right = std::max(right, offset + (n - 1) * (kLCDGlyphSize + 1) + kLCDGlyphSize - 2);
    }
    return wxRect(label.GetPosition().x + left, label.GetPosition().y, right - left + 1,
                  kLCDGlyphSize);
}

enum class eSeen { kFaces, kLabels };

// Everything a pane shows, as it stands (collapsed or expanded, on its pages), with the origin
// of its owner at `base` in panel coordinates: the faces and LEDs, or the labels' reach.
void Collect(const CExpandPane& pane, wxPoint base, std::vector<SStep> path,
             std::vector<SSeen>& seen, eSeen what = eSeen::kFaces) {
    const wxPoint origin = base + pane.GetOrigin();
    auto add = [&](const CControlPage& page, int pageKey, int shift) {
        auto pagePath = path;
        pagePath.push_back({&pane, pageKey, pane.IsExpanded()});
        for (CControlButton* button : page.GetButtons()) {
            wxRect r = what == eSeen::kFaces ? ToRect(button->GetRect()) : LabelReach(*button);
            r.Offset(origin.x, origin.y + shift);
            seen.push_back({button->GetID(), button->GetName().ToStdString(), r, pagePath});
        }
        if (page.GetSubPane())
            Collect(*page.GetSubPane(), origin + wxPoint(0, shift), pagePath, seen, what);
    };
    auto ledPath = path;
    ledPath.push_back({&pane, -1, pane.IsExpanded()});
    wxRect led = ToRect(pane.GetLEDRect());
    led.Offset(origin);
    if (what == eSeen::kFaces)
        seen.push_back(
            {-1, "LED of the pane at " + std::to_string(origin.x) + "," + std::to_string(origin.y),
             led, ledPath});
    if (pane.GetFixedPage()) add(*pane.GetFixedPage(), -1, 0);
    for (int i = 0; i < pane.GetPageCount(); ++i)
        add(*pane.GetPage(i), i, pane.IsExpanded() ? i * pane.GetPitch() : 0);
}

// With `gap`, the two must also keep that many clear pixels between them.
void ExpectNoTwoMeet(const std::vector<SSeen>& seen, int gap = 0) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const SSeen& a = seen[i];
            const SSeen& b = seen[j];
            if (SeenTogether(a, b) && a.rect.Intersects(wxRect(b.rect).Inflate(gap)))
                ADD_FAILURE() << a.what << " (" << a.id << ") meets " << b.what << " (" << b.id
                              << ")";
        }
    }
}

// A template of another edition may lack states; this one has none for the given ids.
class CTemplateWithout : public CHarmakTemplate {
public:
    explicit CTemplateWithout(std::set<int> missing) : m_missing(std::move(missing)) {}
    CBaseControlState* GetControlState(int id) override {
        return m_missing.count(id) ? nullptr : CHarmakTemplate::GetControlState(id);
    }

private:
    std::set<int> m_missing;
};

class HarmakPanes : public ::testing::Test {
protected:
    HarmakPanes() { m_host.m_clientSize = wxSize(800, 403); }

    std::unique_ptr<CHarmakPane> Make(eHarmakPane pane) {
        return std::unique_ptr<CHarmakPane>(CreateHarmakPane(pane, &m_owner, &m_template));
    }

    // The top-level panes of a layout, the fake view knowing them as the view would.
    std::vector<std::unique_ptr<CHarmakPane>> MakeTopPanes(bool synth) {
        std::vector<std::unique_ptr<CHarmakPane>> panes;
        m_owner.m_panes.clear();
        for (const SHarmakPaneLayout* layout : TopPanes(synth)) {
            panes.push_back(Make(layout->pane));
            m_owner.m_panes.push_back(panes.back().get());
        }
        return panes;
    }

    // The id of the control a pointer at the point hovers, after it came from nowhere; -1 for
    // none.
    int HoverAt(CExpandPane& pane, wxPoint point) {
        pane.OnMouseMove(wxPoint(-1000, -1000));
        m_owner.m_hoverTarget.Clear();
        pane.OnMouseMove(point);
        if (m_owner.m_hoverTarget.GetCount() != 1) return -1;
        return m_owner.m_hoverTarget.GetControl(0)->GetID();
    }

    static void Click(CExpandPane& pane, wxPoint point) {
        pane.OnMouseButton(point, false, false, false, false);
        pane.OnMouseButton(point, false, false, false, true);
    }

    static wxPoint LEDCentre(const CExpandPane& pane, wxPoint base) {
        const SPanelRect led = pane.GetLEDRect();
        return base + pane.GetOrigin() + wxPoint(led.x + led.width / 2, led.y + led.height / 2);
    }

    // Paging mode: every page of the pane and of its sub-panes made current by LED clicks on the
    // top pane, each shown control hovered at its face's centre. Returns the ids hit.
    void HitEveryPage(CExpandPane& top, CExpandPane& pane, wxPoint base, std::set<int>& hit) {
        const wxPoint origin = base + pane.GetOrigin();
        const int pages = pane.GetPageCount();
        for (int step = 0; step < pages; ++step) {
            EXPECT_EQ(pane.GetCurrentPage(), step);
            for (CControlPage* page : {pane.GetFixedPage(), pane.GetPage(step)}) {
                if (!page) continue;
                for (CControlButton* button : page->GetButtons()) {
                    SCOPED_TRACE(button->GetName().ToStdString());
                    EXPECT_EQ(HoverAt(top, origin + button->GetCentre()), button->GetID());
                    hit.insert(button->GetID());
                }
                if (page->GetSubPane()) HitEveryPage(top, *page->GetSubPane(), origin, hit);
            }
            Click(top, LEDCentre(pane, base));
        }
        EXPECT_EQ(pane.GetCurrentPage(), 0) << "the LED wraps to the first page";
    }

    // The background with the keyboard on it, as the view draws both first; the given height.
    static wxImage PanelPicture(int height) {
        EnsurePNGHandler();
        wxImage background;
        wxImage keyboard;
        EXPECT_TRUE(background.LoadFile(GeneratedArtworkPath("Background"), wxBITMAP_TYPE_PNG));
        EXPECT_TRUE(keyboard.LoadFile(GeneratedArtworkPath("Keyboard"), wxBITMAP_TYPE_PNG));
        background.Paste(keyboard, kBaseView.keyboardOrigin.x, kBaseView.keyboardOrigin.y);
        return background.GetSubImage(wxRect(0, 0, 800, height));
    }

    // Every control in use and named as the unit names it, as a received template shows it.
    void NameEveryControl() {
        for (bool synth : {false, true}) {
            ForEachPlacedControl(synth,
                                 [&](const SHarmakControlRow& row, const SHarmakPaneLayout*) {
                                     CBaseControlState* state = m_template.GetControlState(row.id);
                                     state->SetType(eTypeCC, false);
                                     state->SetName(wxString::FromUTF8(row.name).Trim(false));
                                 });
        }
    }

    // The panel's own buttons of a layout, drawn as the view draws them: labels, then the hover
    // frame of the hovered one and the selection frame of the selected one.
    std::vector<std::unique_ptr<CControlButton>> PanelButtons(bool synth) {
        std::vector<std::unique_ptr<CControlButton>> buttons;
        for (const SHarmakControlRow& row : PanelControls(synth))
            buttons.emplace_back(CreateHarmakButton(row, &m_template));
        return buttons;
    }

    // The panel with its panes (both passes) and its own buttons.
    wxImage Draw(const std::vector<std::unique_ptr<CHarmakPane>>& panes,
                 const std::vector<std::unique_ptr<CControlButton>>& buttons, int height,
                 int hoveredButton = -1, int selectedButton = -1) {
        CPixelCanvas canvas(PanelPicture(height));
        for (const auto& pane : panes) pane->Draw(canvas.Layer(), true, false, wxPoint(0, 0));
        for (const auto& button : buttons) {
            button->Draw(canvas.Layer(), *wxBLACK, wxPoint(0, 0));
            if (button->GetID() == hoveredButton) button->DrawSelected(canvas.Layer(), {0, 0});
            if (button->GetID() == selectedButton) button->DrawHighlight(canvas.Layer(), {0, 0});
        }
        for (const auto& pane : panes) pane->Draw(canvas.Layer(), false, false, wxPoint(0, 0));
        return canvas.Pixels();
    }

    CScopedEnv m_resources{kResourceFolderVariable, HARMAK_BUILD_RESOURCES};
    CScopedLCDFont m_font;
    CScopedValue<int> m_expanding{g_UseExpandPanes, 1};
    CScopedValue<int> m_view{g_ViewType, static_cast<int>(eViewName)};
    CScopedValue<int> m_abbreviate{g_AbbreviateNames, 0};
    CRecordingPanelHost m_host;
    CFakePaneOwner m_owner;
    CHarmakTemplate m_template;
};

TEST_F(HarmakPanes, EachClassBuildsItsTableOnTheTemplatesStates) {
    for (const char* name : kAllPanes) {
        SCOPED_TRACE(name);
        const SHarmakPaneLayout* layout = nullptr;
        for (int p = ePaneLFO; p <= ePaneXModPWM; ++p) {
            if (std::string(PaneLayout(static_cast<eHarmakPane>(p))->className) == name)
                layout = PaneLayout(static_cast<eHarmakPane>(p));
        }
        ASSERT_NE(layout, nullptr);
        const std::unique_ptr<CHarmakPane> pane = Make(layout->pane);
        EXPECT_EQ(&pane->GetLayout(), layout);
        // The rectangle is the picture's less its margin.
        const SLayoutRect local = HarmakPanelArt::PaneLocalRect(*layout);
        EXPECT_FALSE(local.width == 0 || local.height == 0) << "the picture is missing";
        EXPECT_EQ(pane->GetRect(),
                  (SPanelRect{layout->origin.x, layout->origin.y, local.width, local.height}));
        EXPECT_EQ(pane->GetPitch(), layout->pagePitch);
        EXPECT_EQ(pane->GetMinFrameHeight(), layout->minFrameHeight);
        EXPECT_EQ(pane->GetHitNotch(), ToPoint(layout->hitNotch));
        EXPECT_EQ(pane->HasExpandedImage(), *layout->expandedImage != '\0');
        EXPECT_EQ(pane->IsExpanded(), false);
        EXPECT_EQ(pane->GetCurrentPage(), 0);
        EXPECT_EQ(pane->GetOwner(), &m_owner);

        // Each page holds its rows in table order, each on the template's own state, with the
        // face the shared geometry gives the row.
        for (const SHarmakPageLayout& pageLayout : layout->pages) {
            SCOPED_TRACE("page " + std::to_string(pageLayout.page));
            const CControlPage* page = pageLayout.page == kFixedPage
                                           ? pane->GetFixedPage()
                                           : pane->GetPage(pageLayout.page - 1);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetCollapsedIndicator(), ToPoint(pageLayout.collapsedIndicator));
            EXPECT_EQ(page->HasPageFlag(), pageLayout.pageFlag);
            std::vector<const SHarmakControlRow*> rows;
            ForEachControlOnPage(*layout, pageLayout.page,
                                 [&](const SHarmakControlRow& row) { rows.push_back(&row); });
            ASSERT_EQ(page->GetButtons().size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                CControlButton& button = *page->GetButtons()[i];
                const SHarmakControlRow& row = *rows[i];
                SCOPED_TRACE(row.name);
                EXPECT_EQ(button.GetID(), row.id);
                EXPECT_EQ(button.GetState(), m_template.GetControlState(row.id));
                EXPECT_EQ(button.GetName(), wxString::FromUTF8(row.name));
                EXPECT_EQ(button.GetLocation(), wxString::FromUTF8(row.location));
                EXPECT_EQ(button.GetKind(), row.kind);
                const SLayoutRect face = HarmakPanelArt::FaceRect(row);
                EXPECT_EQ(button.GetRect(), (SPanelRect{face.x, face.y, face.width, face.height}));
                EXPECT_EQ(button.GetFirstColour(), wxColour(0xEE, 0xEE, 0xEE));
                EXPECT_EQ(button.GetSecondColour(), *wxBLACK);
            }
            EXPECT_EQ(page->GetSubPane() != nullptr, pageLayout.subPane != ePaneNone);
        }
        EXPECT_EQ(pane->GetPageCount() + (pane->GetFixedPage() ? 1 : 0),
                  static_cast<int>(layout->pages.size()));
    }
}

TEST_F(HarmakPanes, SubPanesReportToTheirOwnersAndTheEnvelopeVelocityPaneSitsAtOnePlace) {
    // The envelope velocity pane reports to the panel view, not to the envelope pane holding it,
    // and lies at (566, 138) on the panel in both layouts.
    for (eHarmakPane envelope : {ePaneAmpMod, ePaneMod}) {
        SCOPED_TRACE(PaneLayout(envelope)->className);
        const std::unique_ptr<CHarmakPane> pane = Make(envelope);
        ASSERT_NE(pane->GetFixedPage(), nullptr);
        CExpandPane* velocity = pane->GetFixedPage()->GetSubPane();
        ASSERT_NE(velocity, nullptr);
        EXPECT_NE(dynamic_cast<CEnvVelPane*>(velocity), nullptr);
        EXPECT_EQ(velocity->GetOwner(), &m_owner);
        EXPECT_EQ(pane->GetOrigin() + velocity->GetOrigin(), wxPoint(566, 138));
        EXPECT_EQ(pane->GetControlCentre(80),
                  wxPoint(566, 138) + velocity->FindButton(80)->GetCentre());
        // Expanding it is the view's news: every top-level pane collapses first.
        velocity->Expand();
        EXPECT_EQ(m_owner.Count("expanding"), 1);
        EXPECT_EQ(m_host.m_clientSizesSet.back(), wxSize(800, 450));
        velocity->Collapse();
        m_owner.m_calls.clear();
    }
    // The pulse-width panes report to the oscillator pane, one per page, in the family's order.
    const std::unique_ptr<CHarmakPane> osc = Make(ePaneOsc);
    const char* const kFamily[] = {"COsc1PWMPane", "COsc2PWMPane", "COsc3PWMPane", "CNoisePWMPane",
                                   "CXModPWMPane"};
    ASSERT_EQ(osc->GetPageCount(), 5);
    EXPECT_EQ(osc->GetFixedPage()->GetSubPane(), nullptr);
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(kFamily[page]);
        auto* pwm = dynamic_cast<CHarmakPane*>(osc->GetPage(page)->GetSubPane());
        ASSERT_NE(pwm, nullptr);
        EXPECT_STREQ(pwm->GetLayout().className, kFamily[page]);
        EXPECT_EQ(pwm->GetOwner(), osc.get());
        EXPECT_EQ(pwm->GetOrigin(), wxPoint(199, 11));
    }
    // A new oscillator pane shows oscillator 1, whose pulse-width pane shows "Osc 1 PWM".
    const CExpandPane& first = *osc->GetPage(0)->GetSubPane();
    EXPECT_EQ(first.GetCurrentPage(), 0);
    EXPECT_EQ(first.GetPage(0)->GetButtons().at(0)->GetName(), "Osc 1 PWM");
}

TEST_F(HarmakPanes, NamesThatDifferByPlacement) {
    const std::unique_ptr<CHarmakPane> mod = Make(ePaneMod);
    const std::unique_ptr<CHarmakPane> ampMod = Make(ePaneAmpMod);
    const std::unique_ptr<CHarmakPane> osc = Make(ePaneOsc);
    struct SCase {
        const CExpandPane* pane;
        int id;
        const char* name;
        const char* location;  // null: not checked
    } const kCases[] = {
        {mod.get(), 130, "Env 3 Gate", nullptr},
        {ampMod.get(), 130, "Env 3 Gate 2", nullptr},
        {mod.get(), 82, " Env 3 Vel", nullptr},
        {ampMod.get(), 82, " Env 3 Vel", nullptr},
        {osc.get(), 29, "Noise Semitone", nullptr},
        {mod.get(), 124, "Mod Env F3",
         "button above ninth slider from left (to right is page select)"},
        {ampMod.get(), 124, "Mod Env F3", "button above the ninth slider from the left"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.name);
        CControlButton* button = c.pane->FindButton(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetName(), wxString::FromUTF8(c.name));
        if (c.location) {
            EXPECT_EQ(button->GetLocation(), c.location);
        }
    }
}

TEST_F(HarmakPanes, WhatStaysInViewWhenThePageChanges) {
    CScopedValue<int> paging(g_UseExpandPanes, 0);
    const std::unique_ptr<CHarmakPane> mod = Make(ePaneMod);
    const std::unique_ptr<CHarmakPane> ampMod = Make(ePaneAmpMod);
    const std::unique_ptr<CHarmakPane> osc = Make(ePaneOsc);
    // Page 2 of the envelope panes: the mod envelope's sliders stay only in the normal layout.
    mod->OnLEDClick();
    ampMod->OnLEDClick();
    for (int id : {68, 69, 70, 71}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(mod->GetControlCentre(id), wxPoint(0, 0));
        EXPECT_NE(ampMod->GetControlCentre(id), wxPoint(0, 0));
    }
    // Portamento and Unison on every oscillator page.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(osc->GetCurrentPage(), page);
        EXPECT_NE(osc->GetControlCentre(0), wxPoint(0, 0));
        EXPECT_NE(osc->GetControlCentre(93), wxPoint(0, 0));
        osc->OnLEDClick();
    }
}

TEST_F(HarmakPanes, AStatelessIdGetsNoButton) {
    CTemplateWithout lacking({59, 5});
    const std::unique_ptr<CHarmakPane> lfo(CreateHarmakPane(ePaneLFO, &m_owner, &lacking));
    EXPECT_EQ(lfo->FindButton(59), nullptr);
    EXPECT_EQ(lfo->GetPage(0)->GetButtons().size(), 3u);
    EXPECT_NE(lfo->FindButton(58), nullptr);
    const std::unique_ptr<CHarmakPane> osc(CreateHarmakPane(ePaneOsc, &m_owner, &lacking));
    EXPECT_EQ(osc->FindButton(5), nullptr);
    EXPECT_NE(osc->FindButton(6), nullptr);
    EXPECT_TRUE(osc->GetPage(0)->GetSubPane()->GetPage(0)->GetButtons().empty());
    EXPECT_EQ(CreateHarmakButton(kPanelControls[0], nullptr), nullptr);
}

// ---- Placement over the built panes ----

struct SLayoutCase {
    const char* name;
    bool synth;
};
const SLayoutCase kLayouts[] = {{"normal layout", false}, {"synth layout", true}};

TEST_F(HarmakPanes, EachLayoutPlacesEveryIdOnceOnAStateAndTheCollapsedPanelKeepsFacesApart) {
    for (const SLayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const auto panes = MakeTopPanes(layout.synth);
        std::vector<std::unique_ptr<CControlButton>> buttons;
        std::vector<SSeen> seen;
        for (const SHarmakControlRow& row : PanelControls(layout.synth)) {
            buttons.emplace_back(CreateHarmakButton(row, &m_template));
            seen.push_back({row.id, row.name, ToRect(buttons.back()->GetRect()), {}});
        }
        for (const auto& pane : panes) Collect(*pane, wxPoint(0, 0), {}, seen);

        std::map<int, int> count;
        for (const SSeen& s : seen) {
            if (s.id >= 0) ++count[s.id];
        }
        std::set<int> missing;
        for (int id = 0; id <= 148; ++id) {
            if (!count.count(id)) missing.insert(id);
        }
        EXPECT_EQ(count.size(), 141u);
        const std::set<int> kUnplaced = layout.synth
                                            ? std::set<int>{72, 73, 74, 75, 125, 126, 127, 128}
                                            : std::set<int>{72, 73, 74, 75, 76, 77, 78, 79};
        EXPECT_EQ(missing, kUnplaced);
        for (const auto& [id, n] : count) {
            SCOPED_TRACE(id);
            EXPECT_EQ(n, 1);
            EXPECT_LE(id, 148);
        }
        // Everything seen on the collapsed panel lies inside it, apart from everything else seen
        // with it.
        for (const SSeen& s : seen) {
            SCOPED_TRACE(s.what);
            EXPECT_TRUE(wxRect(0, 0, 800, 403).Contains(s.rect));
        }
        ExpectNoTwoMeet(seen);

        // The synth layout's amp envelope on the panel is where the normal layout's pane has it.
        if (layout.synth) {
            const std::unique_ptr<CHarmakPane> ampMod = Make(ePaneAmpMod);
            for (const auto& button : buttons) {
                const int id = button->GetID();
                if (!((id >= 116 && id <= 119) || (id >= 64 && id <= 67))) continue;
                SCOPED_TRACE(id);
                if (id >= 116) ampMod->SelectControl(id, false);  // page 1 is current anyway
                const CControlButton* inPane = ampMod->FindButton(id);
                ASSERT_NE(inPane, nullptr);
                wxRect r = ToRect(inPane->GetRect());
                r.Offset(ampMod->GetOrigin());
                EXPECT_EQ(ToRect(button->GetRect()), r);
            }
        }
    }
}

// Expanded, a pane shows every page at its pitch; an expanded sub-pane its pages over its
// owner's page. Nothing seen together meets, every face lies inside the pane's rectangle, and the
// pane inside the frame height the window grows to.
TEST_F(HarmakPanes, ExpandedPanesKeepFacesApartAndInsideThemselvesAndTheFrame) {
    struct SExpanded {
        const char* name;
        eHarmakPane top;
        int subPanePage;  // the page whose sub-pane is expanded (-1 the fixed page); -2 none
        bool topExpanded;
        int frameHeight;
    } const kCases[] = {
        {"LFO", ePaneLFO, -2, true, 403},
        {"filter", ePaneFilter, -2, true, 403},
        {"amp and mod envelopes", ePaneAmpMod, -2, true, 403},
        {"mod envelope", ePaneMod, -2, true, 403},
        {"oscillators", ePaneOsc, -2, true, 585},
        {"envelope velocity in the amp and mod pane", ePaneAmpMod, -1, false, 450},
        {"envelope velocity in the mod pane", ePaneMod, -1, false, 450},
        {"osc 1 pulse width, oscillators collapsed", ePaneOsc, 0, false, 403},
        {"X Mod pulse width, oscillators collapsed", ePaneOsc, 4, false, 403},
        {"osc 1 pulse width, oscillators expanded", ePaneOsc, 0, true, 585},
        {"noise pulse width, oscillators expanded", ePaneOsc, 3, true, 585},
        {"X Mod pulse width, oscillators expanded", ePaneOsc, 4, true, 585},
    };
    for (const SExpanded& c : kCases) {
        SCOPED_TRACE(c.name);
        m_host.m_clientSize = wxSize(800, 403);
        const std::unique_ptr<CHarmakPane> top = Make(c.top);
        if (c.topExpanded) top->Expand();
        CExpandPane* expanded = top.get();
        wxPoint base(0, 0);
        if (c.subPanePage != -2) {
            if (!c.topExpanded && c.subPanePage > 0) {
                // A collapsed pane shows the sub-pane of its current page only.
                CScopedValue<int> paging(g_UseExpandPanes, 0);
                for (int i = 0; i < c.subPanePage; ++i) top->OnLEDClick();
            }
            CControlPage* page =
                c.subPanePage == -1 ? top->GetFixedPage() : top->GetPage(c.subPanePage);
            expanded = page->GetSubPane();
            base = top->GetOrigin() + wxPoint(0, c.topExpanded && c.subPanePage > 0
                                                     ? c.subPanePage * top->GetPitch()
                                                     : 0);
            expanded->Expand();
        }
        std::vector<SSeen> seen;
        Collect(*top, wxPoint(0, 0), {}, seen);
        ExpectNoTwoMeet(seen);
        // The expanded pane's faces lie inside its rectangle, on every page.
        std::vector<SSeen> own;
        Collect(*expanded, base, {}, own);
        wxRect rect = ToRect(expanded->GetRect());
        rect.Offset(base);
        for (const SSeen& s : own) {
            SCOPED_TRACE(s.what);
            EXPECT_TRUE(rect.Contains(s.rect));
        }
        // With its shadow, inside the window the frame height gives.
        const int frame = std::max(403, m_host.m_clientSize.GetHeight());
        EXPECT_EQ(frame, c.frameHeight);
        EXPECT_LE(rect.GetBottom() + 1 + kPaneImageMargin, frame);
        EXPECT_LE(rect.GetRight() + 1 + kPaneImageMargin, 800);
        top->Collapse();
        expanded->Collapse();
    }
}

// Labels are read side by side: the widest text of each keeps a clear pixel to every label
// seen with it, collapsed and with each pane expanded.
TEST_F(HarmakPanes, LabelsSeenTogetherKeepApart) {
    struct SCase {
        const char* name;
        bool synth;
        eHarmakPane expand;  // ePaneNone: all collapsed
        int subPanePage;     // the page of `expand` whose sub-pane expands (-1 the fixed page),
                             // -2 none
        bool topExpanded;
    } const kCases[] = {
        {"collapsed, normal", false, ePaneNone, -2, false},
        {"collapsed, synth", true, ePaneNone, -2, false},
        {"LFO", false, ePaneLFO, -2, true},
        {"filter", false, ePaneFilter, -2, true},
        {"amp and mod envelopes", false, ePaneAmpMod, -2, true},
        {"mod envelope", true, ePaneMod, -2, true},
        {"oscillators", false, ePaneOsc, -2, true},
        {"envelope velocity, normal", false, ePaneAmpMod, -1, false},
        {"envelope velocity, synth", true, ePaneMod, -1, false},
        {"osc 1 pulse width, oscillators collapsed", false, ePaneOsc, 0, false},
        {"X Mod pulse width, oscillators expanded", false, ePaneOsc, 4, true},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        m_host.m_clientSize = wxSize(800, 403);
        const auto panes = MakeTopPanes(c.synth);
        std::vector<SSeen> seen;
        const auto buttons = PanelButtons(c.synth);
        for (const auto& pane : panes) {
            if (pane->GetLayout().pane != c.expand) continue;
            if (c.topExpanded) pane->Expand();
            if (c.subPanePage == -2) continue;
            CControlPage* page =
                c.subPanePage == -1 ? pane->GetFixedPage() : pane->GetPage(c.subPanePage);
            page->GetSubPane()->Expand();
        }
        // The panel's own labels are left off an expanded pane (the view keeps them off it).
        if (c.expand == ePaneNone) {
            for (const auto& button : buttons)
                seen.push_back(
                    {button->GetID(), button->GetName().ToStdString(), LabelReach(*button), {}});
        }
        for (const auto& pane : panes) Collect(*pane, wxPoint(0, 0), {}, seen, eSeen::kLabels);
        ExpectNoTwoMeet(seen, 1);
    }
}

// ---- Hits ----

TEST_F(HarmakPanes, AHoverAtEveryFacesCentreFindsItsControlInBothLEDModes) {
    for (const SLayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        for (const SHarmakPaneLayout* topLayout : TopPanes(layout.synth)) {
            SCOPED_TRACE(topLayout->className);
            std::set<int> all;
            auto collect = [&](const SHarmakControlRow& row, const SHarmakPaneLayout*) {
                all.insert(row.id);
            };
            ForEachPaneControl(*topLayout, collect);
            {
                SCOPED_TRACE("paging");
                CScopedValue<int> paging(g_UseExpandPanes, 0);
                const std::unique_ptr<CHarmakPane> pane = Make(topLayout->pane);
                std::set<int> hit;
                HitEveryPage(*pane, *pane, wxPoint(0, 0), hit);
                EXPECT_EQ(hit, all);
            }
            {
                SCOPED_TRACE("expanding");
                const std::unique_ptr<CHarmakPane> pane = Make(topLayout->pane);
                for (int id : all) {
                    SCOPED_TRACE(id);
                    EXPECT_TRUE(pane->SelectControl(id, true));
                    EXPECT_EQ(HoverAt(*pane, pane->GetControlCentre(id)), id);
                    pane->SelectAll(false);
                    pane->Collapse();
                }
            }
        }
    }
}

// ---- The front panel's facts ----

TEST_F(HarmakPanes, TheModPaneExpandedLeavesItsNotchOpen) {
    const std::unique_ptr<CHarmakPane> mod = Make(ePaneMod);
    EXPECT_GT(mod->GetRect().width, 194);
    EXPECT_GT(mod->GetRect().height, 174);
    mod->Expand();
    EXPECT_FALSE(mod->HitShape(wxPoint(574, 282)));
    EXPECT_TRUE(mod->HitShape(wxPoint(474, 282)));
    // A pointer in the notch hovers nothing of the pane.
    EXPECT_EQ(HoverAt(*mod, wxPoint(574, 282)), -1);
}

TEST_F(HarmakPanes, TheOscillatorPaneGrowsTheWindowAndLaysItsPagesOutDown) {
    const std::unique_ptr<CHarmakPane> osc = Make(ePaneOsc);
    const wxPoint collapsed = osc->GetControlCentre(1);
    osc->Expand();
    ASSERT_FALSE(m_host.m_clientSizesSet.empty());
    EXPECT_EQ(m_host.m_clientSizesSet.back(), wxSize(800, 585));
    // Page n lies (n - 1) x 96 lower; the fixed page stays.
    const int kFirstIds[] = {1, 10, 19, 28, 37};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(osc->GetControlCentre(kFirstIds[page]), collapsed + wxPoint(0, 96 * page));
    }
}

TEST_F(HarmakPanes,
       APulseWidthPaneExpandedMovesItsLEDAndPotsAndInsideTheExpandedOscillatorsShowsItsOwnPicture) {
    const std::unique_ptr<CHarmakPane> osc = Make(ePaneOsc);
    CExpandPane& pwm = *osc->GetPage(0)->GetSubPane();
    EXPECT_EQ(pwm.GetLEDRect(), (SPanelRect{8, 64, 34, 14}));
    const wxPoint first = osc->GetControlCentre(5);
    pwm.Expand();
    EXPECT_EQ(pwm.GetLEDRect(), (SPanelRect{8, 162, 34, 14}));
    EXPECT_EQ(osc->GetControlCentre(6), first + wxPoint(0, 55));
    EXPECT_EQ(osc->GetControlCentre(7), first + wxPoint(0, 110));
    EXPECT_EQ(HoverAt(*osc, osc->GetControlCentre(7)), 7);

    // Inside the expanded oscillator pane it draws "PWMPane" where the collapsed oscillator pane
    // shows "PWMPaneClosed". The two differ in the margin, which shows what lies beneath: the
    // background pass draws it.
    EnsurePNGHandler();
    wxImage closed;
    wxImage open;
    ASSERT_TRUE(closed.LoadFile(GeneratedArtworkPath("PWMPaneClosed"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(open.LoadFile(GeneratedArtworkPath("PWMPane"), wxBITMAP_TYPE_PNG));
    const wxRect inside(0, 0, closed.GetWidth(), closed.GetHeight());
    wxPoint differs(-1, -1);
    for (int y = inside.y; y <= inside.GetBottom() && differs.x < 0; ++y) {
        for (int x = inside.x; x <= inside.GetRight() && differs.x < 0; ++x) {
            if (PixelColour(closed, x, y) != PixelColour(open, x, y)) differs = wxPoint(x, y);
        }
    }
    ASSERT_GE(differs.x, 0) << "the expanded picture looks like the closed one";
    const wxPoint at = osc->GetOrigin() + pwm.GetOrigin() + differs;
    for (bool oscExpanded : {false, true}) {
        SCOPED_TRACE(oscExpanded ? "oscillators expanded" : "oscillators collapsed");
        if (oscExpanded) {
            osc->Expand();
            pwm.Expand();
        }
        CPixelCanvas canvas(800, 600, wxColour(1, 2, 3));
        osc->Draw(canvas.Layer(), true, false, wxPoint(0, 0));
        EXPECT_EQ(canvas.Pixel(at.x, at.y),
                  PixelColour(oscExpanded ? open : closed, differs.x, differs.y));
    }
}

// The real panes drawn over the real background, collapsed and expanded, in the three label
// views and with a control selected and another hovered, for a person to look at
// (test-artefacts/harmak/panes-*.png).
TEST_F(HarmakPanes, ScreenshotsOfThePanesDrawnByThePanes) {
    NameEveryControl();
    struct SShot {
        const char* name;
        bool synth;
        eHarmakPane expand;  // ePaneNone: all collapsed
        int subPanePage;     // the oscillator page whose pulse-width pane expands, -1 none
        int view;
    } const kShots[] = {
        {"collapsed-normal", false, ePaneNone, -1, eViewName},
        {"collapsed-synth", true, ePaneNone, -1, eViewName},
        {"collapsed-info", false, ePaneNone, -1, eViewInfo},
        {"collapsed-channel", false, ePaneNone, -1, eViewMIDIChannel},
        {"LFO", false, ePaneLFO, -1, eViewName},
        {"Filter", false, ePaneFilter, -1, eViewName},
        {"AmpMod", false, ePaneAmpMod, -1, eViewName},
        {"Mod", true, ePaneMod, -1, eViewName},
        {"EnvVel", false, ePaneEnvVel, -1, eViewName},
        {"Osc", false, ePaneOsc, -1, eViewName},
        {"PWM-in-collapsed-Osc", false, ePaneNone, 0, eViewName},
        {"PWM-in-expanded-Osc", false, ePaneOsc, 0, eViewName},
    };
    for (const SShot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        CScopedValue<int> view(g_ViewType, shot.view);
        m_host.m_clientSize = wxSize(800, 403);
        const auto panes = MakeTopPanes(shot.synth);
        for (const auto& pane : panes) {
            if (pane->GetLayout().pane == shot.expand) pane->Expand();
            if (shot.expand == ePaneEnvVel && pane->GetFixedPage() &&
                pane->GetFixedPage()->GetSubPane())
                pane->GetFixedPage()->GetSubPane()->Expand();
            if (shot.subPanePage >= 0 && pane->GetLayout().pane == ePaneOsc)
                pane->GetPage(shot.subPanePage)->GetSubPane()->Expand();
        }
        // The view keeps its own buttons off an expanded pane; these shots leave them out then.
        const bool anyExpanded = shot.expand != ePaneNone || shot.subPanePage >= 0;
        const auto buttons =
            anyExpanded ? decltype(PanelButtons(false))() : PanelButtons(shot.synth);
        const int height = std::max(403, m_host.m_clientSize.GetHeight());
        EXPECT_FALSE(SaveTestArtefact(Draw(panes, buttons, height), "harmak",
                                      wxString("panes-") + shot.name, 2)
                         .empty());
    }
    // A pane control selected, another hovered, and a panel control of each.
    const auto panes = MakeTopPanes(false);
    const auto buttons = PanelButtons(false);
    ASSERT_TRUE(panes[2]->SelectControl(47, true));
    ASSERT_EQ(HoverAt(*panes[3], panes[3]->GetControlCentre(3)), 3);
    EXPECT_FALSE(SaveTestArtefact(Draw(panes, buttons, 403, 89, 84), "harmak",
                                  "panes-selected-and-hovered", 2)
                     .empty());
}

// The selection and hover frames are the only pixels of their colours on the panel: the
// pictures hold none of them, so every frame stands out wherever it lies.
TEST_F(HarmakPanes, TheFramesAreTheOnlyPixelsOfTheirColours) {
    NameEveryControl();
    struct SCase {
        const char* name;
        bool synth;
        int selectedInPane;
        int hoveredInPane;
        int selectedOnPanel;
        int hoveredOnPanel;  // an axis with the darker hover colour, or not
    } const kCases[] = {
        {"filter and oscillator pots, F X Level and Pad X1", false, 47, 3, 84, 89},
        {"envelope velocity slider and pulse width pot, Arp Latch and Mod Wheel", false, 80, 5, 141,
         88},
        {"mod envelope button and LFO button, Amp Env Attack and Record", true, 120, 110, 64, 146},
    };
    const wxColour kSelection(213, 23, 143);
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        m_owner.m_selection.Clear();
        const auto panes = MakeTopPanes(c.synth);
        const auto buttons = PanelButtons(c.synth);
        CHarmakPane* selectedPane = nullptr;
        CHarmakPane* hoveredPane = nullptr;
        for (const auto& pane : panes) {
            if (pane->FindButton(c.selectedInPane)) selectedPane = pane.get();
            if (pane->FindButton(c.hoveredInPane)) hoveredPane = pane.get();
        }
        ASSERT_TRUE(selectedPane && hoveredPane);
        ASSERT_TRUE(selectedPane->SelectControl(c.selectedInPane, true));
        ASSERT_EQ(HoverAt(*hoveredPane, hoveredPane->GetControlCentre(c.hoveredInPane)),
                  c.hoveredInPane);
        const wxImage pixels = Draw(panes, buttons, 403, c.hoveredOnPanel, c.selectedOnPanel);

        // Each frame is the 2-pixel ring just inside its face, where the panel shows it.
        auto faceOnPanel = [&](int id) {
            for (const auto& button : buttons) {
                if (button->GetID() == id) return ToRect(button->GetRect());
            }
            for (const auto& pane : panes) {
                if (CControlButton* button = pane->FindButton(id)) {
                    const wxPoint centre = pane->GetControlCentre(id);
                    const wxRect face = ToRect(button->GetRect());
                    return wxRect(centre.x - face.width / 2, centre.y - face.height / 2, face.width,
                                  face.height);
                }
            }
            return wxRect();
        };
        struct SFrame {
            wxRect face;
            wxColour colour;
        };
        const wxColour panelHover = buttons.at(0)->GetFirstColour();
        wxColour axisHover;
        for (const auto& button : buttons) {
            if (button->GetID() == c.hoveredOnPanel) axisHover = button->GetFirstColour();
        }
        const std::vector<SFrame> frames = {
            {faceOnPanel(c.selectedInPane), kSelection},
            {faceOnPanel(c.hoveredInPane), panelHover},
            {faceOnPanel(c.selectedOnPanel), kSelection},
            {faceOnPanel(c.hoveredOnPanel), axisHover},
        };
        for (const wxColour& colour : {kSelection, panelHover, wxColour(0xDD, 0xDD, 0xDD)}) {
            SCOPED_TRACE(colour.GetAsString().ToStdString());
            std::set<std::pair<int, int>> expected;
            for (const SFrame& frame : frames) {
                if (frame.colour != colour) continue;
                ASSERT_TRUE(HasFrame(pixels, frame.face, colour, 2));
                for (int y = frame.face.y; y <= frame.face.GetBottom(); ++y) {
                    for (int x = frame.face.x; x <= frame.face.GetRight(); ++x) {
                        const bool inner = x >= frame.face.x + 2 &&
                                           x <= frame.face.GetRight() - 2 &&
                                           y >= frame.face.y + 2 && y <= frame.face.GetBottom() - 2;
                        if (!inner) expected.insert({x, y});
                    }
                }
            }
            std::set<std::pair<int, int>> found;
            for (int y = 0; y < pixels.GetHeight(); ++y) {
                for (int x = 0; x < pixels.GetWidth(); ++x) {
                    if (PixelColour(pixels, x, y) == colour) found.insert({x, y});
                }
            }
            EXPECT_EQ(found, expected);
        }
    }
}

}  // namespace
