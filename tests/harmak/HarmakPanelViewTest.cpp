// The Harmak front panel as the main frame shows it: built for a template of either layout from
// the placement tables on the pictures the build ships, driven as the frame drives it, and drawn
// through the real view. The layouts and the divider, the settings button's gesture, the
// template change mid-gesture, the refused template, Tab and the arrows over the whole panel;
// then the view in the real main window: a click, the settings panel, the audio dialog and a
// screenshot.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogInput.h"
#include "EditorFixture.h"
#include "EditorLayouts.h"
#include "GestureDriver.h"
#include "Harmak/HarmakPanelLayout.h"
#include "Harmak/dialogs/AudioSettings.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "Harmak/panel/HarmakPanes.h"
#include "ModalDriver.h"
#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "RecordingFrameLink.h"
#include "RecordingPanelHost.h"
#include "ScopedValue.h"
#include "TempFolder.h"
#include "TestApp.h"
#include "UIActions.h"
#include "panel/controls/ControlButton.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/PaneNavigation.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

using namespace HarmakPanelLayout;

namespace {

wxPoint SettingsCentre() {
    return wxPoint(kSettingsButton.x + kSettingsButton.width / 2,
                   kSettingsButton.y + kSettingsButton.height / 2);
}

std::vector<int> SelectedIDs(const CSelection& selection) {
    std::vector<int> ids;
    for (int i = 0; i < selection.GetCount(); ++i) ids.push_back(selection.GetControl(i)->GetID());
    return ids;
}

std::set<int> PlacedIDs(bool synth) {
    std::set<int> placed;
    ForEachPlacedControl(synth, [&](const SHarmakControlRow& row, const SHarmakPaneLayout*) {
        placed.insert(row.id);
    });
    return placed;
}

// The ids a collapsed pane shows: its fixed page and its current page, and what their
// collapsed sub-panes show.
void AddVisible(const CExpandPane& pane, std::set<int>& ids) {
    std::vector<const CControlPage*> pages;
    if (pane.GetFixedPage()) pages.push_back(pane.GetFixedPage());
    if (pane.GetPageCount() > 0) pages.push_back(pane.GetPage(pane.GetCurrentPage()));
    for (const CControlPage* page : pages) {
        for (CControlButton* button : page->GetButtons()) ids.insert(button->GetID());
        if (page->GetSubPane()) AddVisible(*page->GetSubPane(), ids);
    }
}

// Every control in use and named after its place.
void NameEveryControl(CHarmakTemplate& t) {
    for (bool synth : {false, true}) {
        ForEachPlacedControl(synth, [&](const SHarmakControlRow& row, const SHarmakPaneLayout*) {
            CBaseControlState* state = t.GetControlState(row.id);
            state->SetType(eTypeCC, false);
            state->SetName(wxString::FromUTF8(row.name).Trim(false));
        });
    }
}

wxPoint LEDCentre(const CExpandPane& pane, const wxPoint& base) {
    const SPanelRect led = pane.GetLEDRect();
    return base + pane.GetOrigin() + wxPoint(led.x + led.width / 2, led.y + led.height / 2);
}

class HarmakView : public ::testing::Test {
protected:
    HarmakView() {
        m_synth.GetLocalData()->m_synthTemplate = true;
        for (CHarmakTemplate* t : {&m_normal, &m_synth}) NameEveryControl(*t);
    }

    // The id the view hovers with the pointer at the point, after it came from outside; -1
    // for none.
    int HoverAt(const wxPoint& point) {
        m_driver.Move(wxPoint(-50, -50));
        m_driver.Move(point);
        const CSelection& hovered = m_view->GetHoverTarget();
        return hovered.GetCount() == 1 ? hovered.GetControl(0)->GetID() : -1;
    }

    // Paging mode: every page of the pane and of its sub-panes made current by clicks on their
    // LEDs, each control shown hovered at its face's centre; the ids hit are added.
    void HitEveryPage(const CExpandPane& pane, const wxPoint& base, std::set<int>& hit) {
        const wxPoint origin = base + pane.GetOrigin();
        for (int step = 0; step < pane.GetPageCount(); ++step) {
            EXPECT_EQ(pane.GetCurrentPage(), step);
            for (const CControlPage* page : {pane.GetFixedPage(), pane.GetPage(step)}) {
                if (!page) continue;
                for (CControlButton* button : page->GetButtons()) {
                    SCOPED_TRACE(button->GetName().ToStdString());
                    EXPECT_EQ(HoverAt(origin + button->GetCentre()), button->GetID());
                    hit.insert(button->GetID());
                }
                if (page->GetSubPane()) HitEveryPage(*page->GetSubPane(), origin, hit);
            }
            m_driver.Click(LEDCentre(pane, base));
        }
        EXPECT_EQ(pane.GetCurrentPage(), 0) << "the LED wraps to the first page";
    }

    void Show(CHarmakTemplate& t) {
        m_host.m_currentTemplate = &t;
        m_view->SetTemplate(&t);
    }

    // The ids shown with every pane collapsed.
    std::set<int> VisibleIDs() {
        std::set<int> ids;
        for (CControlButton* button : m_view->GetButtons()) ids.insert(button->GetID());
        for (const CExpandPane* pane : m_view->GetPanes()) AddVisible(*pane, ids);
        return ids;
    }

    void CollapseAll() {
        for (CExpandPane* pane : m_view->GetPanes()) pane->Collapse();
    }

    CScopedEnv m_resources{kResourceFolderVariable, HARMAK_BUILD_RESOURCES};
    CScopedLCDFont m_font;
    CEditorLayoutsLoaded m_layouts;
    CScopedValue<int> m_expanding{g_UseExpandPanes, 1};
    CScopedValue<int> m_viewType{g_ViewType, static_cast<int>(eViewName)};
    CScopedValue<int> m_abbreviate{g_AbbreviateNames, 0};
    CRecordingPanelHost m_host;
    CHarmakTemplate m_normal;
    CHarmakTemplate m_synth;
    std::unique_ptr<CHarmakPanelView> m_view = std::make_unique<CHarmakPanelView>();
    CRecordingFrameLink m_link{&m_host, m_view.get()};
    CGestureDriver m_driver{*m_view};
};

TEST_F(HarmakView, EachLayoutHasItsButtonsPanesAndDividerAndASwitchRebuildsWithNoSelection) {
    struct SCase {
        const char* name;
        CHarmakTemplate* t;
        std::size_t buttons;
        std::vector<std::string> panes;
    } const kCases[] = {
        {"normal", &m_normal, 19, {"CLFOPane", "CAmpModPane", "CFilterPane", "COscPane"}},
        {"synth", &m_synth, 27, {"CLFOPane", "CModPane", "CFilterPane", "COscPane"}},
        {"normal again", &m_normal, 19, {"CLFOPane", "CAmpModPane", "CFilterPane", "COscPane"}},
    };
    ASSERT_EQ(m_view->GetPanelSize(), wxSize(800, 403));
    EnsurePNGHandler();
    wxImage dividerPicture;
    ASSERT_TRUE(dividerPicture.LoadFile(GeneratedArtworkPath("AmpModDivider"), wxBITMAP_TYPE_PNG));
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        if (m_view->GetTemplate()) {
            ASSERT_TRUE(m_view->SelectControl(84, true));
        }
        m_host.m_settingsPanelShown = true;
        Show(*c.t);
        EXPECT_TRUE(m_view->IsReady());
        EXPECT_EQ(m_view->GetTemplate(), c.t);
        EXPECT_EQ(m_view->IsSynthLayout(), c.t == &m_synth);
        EXPECT_EQ(m_view->GetSelection().GetCount(), 0);
        EXPECT_FALSE(m_host.m_settingsPanelShown);
        ASSERT_FALSE(m_host.m_clientSizesSet.empty());
        EXPECT_EQ(m_host.m_clientSizesSet.back(), wxSize(800, 403));
        ASSERT_EQ(m_view->GetButtons().size(), c.buttons);
        for (std::size_t i = 0; i < c.buttons; ++i)
            EXPECT_EQ(m_view->GetButtons()[i]->GetID(), kPanelControls[i].id) << "row " << i + 1;
        std::vector<std::string> panes;
        for (CExpandPane* pane : m_view->GetPanes())
            panes.push_back(dynamic_cast<CHarmakPane&>(*pane).GetLayout().className);
        EXPECT_EQ(panes, c.panes);
        // Every button on the template's own state.
        for (CControlButton* button : m_view->GetButtons())
            EXPECT_EQ(button->GetControl()->GetState(), c.t->GetControlState(button->GetID()));
        // The divider exactly where the synth layout has it, under the panel's labels, which
        // are drawn after it (the label of "Amp Env Rel on/off" reaches over it); without the
        // flag the background shows there.
        CPixelCanvas canvas(800, 403, *wxBLACK);
        m_view->Draw(canvas.DC());
        const wxImage drawn = canvas.Pixels();
        std::vector<wxRect> labels;
        for (CControlButton* button : m_view->GetButtons())
            labels.emplace_back(button->GetLabel().GetPosition(), button->GetLabel().GetSize());
        int matching = 0;
        int other = 0;
        for (int y = 0; y < dividerPicture.GetHeight(); ++y) {
            for (int x = 0; x < dividerPicture.GetWidth(); ++x) {
                const wxPoint at(kDividerPosition.x + x, kDividerPosition.y + y);
                if (std::any_of(labels.begin(), labels.end(),
                                [&](const wxRect& r) { return r.Contains(at); }))
                    continue;
                ++(PixelColour(drawn, at.x, at.y) == PixelColour(dividerPicture, x, y) ? matching
                                                                                       : other);
            }
        }
        if (c.t == &m_synth) {
            EXPECT_EQ(other, 0);
            EXPECT_GT(matching, 3 * 120);
        } else {
            EXPECT_GT(other, 120) << "no divider column";
        }
    }
}

// ---- The settings button ----

TEST_F(HarmakView, ACompletedClickOnTheSettingsButtonRunsTheAudioDialogOnceAfterTheHandler) {
    Show(m_normal);
    m_host.m_settingsPanelShown = true;
    std::vector<int> idsRun;
    m_host.m_onModal = [&](wxDialog& dialog) {
        idsRun.push_back(dialog.GetId());
        EXPECT_EQ(dialog.GetTitle(), "Audio Settings");
        EXPECT_NE(dynamic_cast<CAudioSettings*>(&dialog), nullptr);
        return wxID_CANCEL;
    };
    m_driver.Press(SettingsCentre());
    m_driver.Release(SettingsCentre());
    EXPECT_TRUE(idsRun.empty()) << "not inside the mouse handler";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(idsRun, std::vector<int>{kAudioSettingsId});
    EXPECT_FALSE(m_host.m_settingsPanelShown);
    EXPECT_FALSE(m_view->GetSettingsButton().IsOn());
    EXPECT_FALSE(m_view->GetSettingsButton().IsArmed());
    EXPECT_FALSE(m_normal.CanUndo()) << "Cancel changes nothing";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(idsRun.size(), 1u) << "once per click";

    struct SGesture {
        const char* name;
        std::vector<std::pair<char, wxPoint>> steps;  // p press, m move, r release
    } const kNothing[] = {
        {"a release without a press", {{'r', SettingsCentre()}}},
        {"press, leave, return, release",
         {{'p', SettingsCentre()},
          {'m', wxPoint(300, 380)},
          {'m', SettingsCentre()},
          {'r', SettingsCentre()}}},
        {"press inside, release outside", {{'p', SettingsCentre()}, {'r', wxPoint(300, 380)}}},
    };
    for (const SGesture& g : kNothing) {
        SCOPED_TRACE(g.name);
        for (const auto& [what, at] : g.steps) {
            if (what == 'p') m_driver.Press(at);
            if (what == 'm') m_driver.Move(at);
            if (what == 'r') m_driver.Release(at);
        }
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(idsRun.size(), 1u);
        EXPECT_FALSE(m_view->GetSettingsButton().IsOn());
    }
}

TEST_F(HarmakView, NoDialogWithoutATemplateNorAfterTheViewHasGone) {
    m_view->ShowDeviceSettings();
    m_driver.Click(SettingsCentre());
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_host.m_modalRuns.empty());
    // A click whose dialog is still queued when the view goes opens nothing.
    Show(m_normal);
    m_driver.Click(SettingsCentre());
    m_link.m_view = nullptr;
    m_view.reset();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_host.m_modalRuns.empty());
}

// ---- Templates ----

TEST_F(HarmakView, ATemplateChangeMidGestureLeavesNothingOfThePreviousTemplate) {
    Show(m_normal);
    // A control picked up and dragged off, over another; the settings button armed.
    const wxPoint from = m_view->GetControlCentre(84);
    m_driver.Press(from);
    m_driver.Move(from + wxPoint(0, 40));
    m_driver.Move(m_view->GetControlCentre(85));
    ASSERT_TRUE(m_view->HasDraggedControls());
    Show(m_synth);
    EXPECT_FALSE(m_view->HasDraggedControls());
    EXPECT_EQ(m_view->GetHoverTarget().GetCount(), 0);
    EXPECT_EQ(m_view->GetSelection().GetCount(), 0);
    m_driver.Release(m_view->GetControlCentre(85));
    EXPECT_FALSE(m_synth.CanUndo());
    EXPECT_FALSE(m_normal.CanUndo());
    // A press on the settings button, then a new template: its release opens nothing.
    m_driver.Press(SettingsCentre());
    Show(m_normal);
    m_driver.Release(SettingsCentre());
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_host.m_modalRuns.empty());
}

TEST_F(HarmakView, ATemplateOfAnotherProductIsRefused) {
    Show(m_normal);
    ASSERT_TRUE(m_view->SelectControl(84, true));
    CBriscaTemplate other;
    m_view->SetTemplate(&other);
    EXPECT_EQ(m_view->GetTemplate(), nullptr);
    EXPECT_FALSE(m_view->IsReady());
    EXPECT_TRUE(m_view->GetButtons().empty());
    EXPECT_TRUE(m_view->GetPanes().empty());
    EXPECT_EQ(m_view->GetSelection().GetCount(), 0);
    // Nothing drawn, nothing opened.
    CPixelCanvas canvas(800, 403, *wxBLACK);
    m_view->Draw(canvas.DC());
    EXPECT_EQ(canvas.Pixel(400, 200), *wxBLACK);
    m_view->ShowDeviceSettings();
    EXPECT_TRUE(m_host.m_modalRuns.empty());
    // And the next Harmak template is shown again.
    Show(m_synth);
    EXPECT_TRUE(m_view->IsReady());
    EXPECT_EQ(m_view->GetButtons().size(), 27u);
}

TEST_F(HarmakView, WithoutItsPicturesThePanelIsOnePixelAndStillWorks) {
    CTempResourceFolder empty;
    wxLogNull quiet;
    CHarmakPanelView view;
    EXPECT_EQ(view.GetPanelSize(), wxSize(1, 1));
}

// ---- Tab and the arrows over the whole panel ----

TEST_F(HarmakView, TabVisitsEveryPlacedControlOnceAndEachArrowGivesAVisibleControl) {
    const std::map<int, const char*> kNames = {{0, "up"}, {1, "down"}, {2, "left"}, {3, "right"}};
    for (CHarmakTemplate* t : {&m_normal, &m_synth}) {
        const bool synth = t == &m_synth;
        SCOPED_TRACE(synth ? "synth" : "normal");
        Show(*t);
        const std::set<int> placed = PlacedIDs(synth);
        EXPECT_EQ(placed.size(), 141u);
        // Tab from an empty selection, in index order, each placed id once per cycle.
        std::vector<int> visited;
        for (std::size_t i = 0; i < 2 * placed.size(); ++i) {
            m_view->SelectNextControl(true);
            const std::vector<int> ids = SelectedIDs(m_view->GetSelection());
            ASSERT_EQ(ids.size(), 1u);
            visited.push_back(ids[0]);
        }
        std::vector<int> cycle(placed.begin(), placed.end());
        cycle.insert(cycle.end(), placed.begin(), placed.end());
        EXPECT_EQ(visited, cycle);

        // From every control the collapsed panel shows, each arrow gives a control it shows.
        m_view->SelectAll(false);
        CollapseAll();
        const std::set<int> visible = VisibleIDs();
        for (int from : visible) {
            for (const auto& [direction, name] : kNames) {
                SCOPED_TRACE(std::to_string(from) + " " + name);
                m_view->SelectAll(false);
                ASSERT_TRUE(m_view->SelectControl(from, true));
                m_view->MoveSelection(direction);
                const std::vector<int> ids = SelectedIDs(m_view->GetSelection());
                ASSERT_EQ(ids.size(), 1u);
                EXPECT_TRUE(visible.count(ids[0])) << "moved to hidden " << ids[0];
                EXPECT_EQ(VisibleIDs(), visible) << "a pane changed";
            }
        }
        // A walk over the arrows from id 0 reaches every control the collapsed panel shows.
        std::set<int> reached = {0};
        std::vector<int> todo = {0};
        while (!todo.empty()) {
            const int from = todo.back();
            todo.pop_back();
            for (int direction = 0; direction < 4; ++direction) {
                m_view->SelectAll(false);
                m_view->SelectControl(from, true);
                m_view->MoveSelection(direction);
                const int to = m_view->GetSelection().GetControl(0)->GetID();
                if (reached.insert(to).second) todo.push_back(to);
            }
        }
        std::vector<int> unreached;
        std::set_difference(visible.begin(), visible.end(), reached.begin(), reached.end(),
                            std::back_inserter(unreached));
        EXPECT_EQ(unreached, std::vector<int>{});
    }
}

// ---- Where the panel's controls react ----

// The panel's pot 84 and its six axis fields as the front panel is known by them: where each one
// reacts, where its label goes, and the frame a hover draws on it (three axes hover in a darker
// grey than every other control).
TEST_F(HarmakView, TheNamedControlsReactWhereThePanelShowsThem) {
    const wxColour kAxisGrey(0xDD, 0xDD, 0xDD);
    const wxColour kHover(0xEE, 0xEE, 0xEE);
    struct SCase {
        int id;
        wxRect face;  // where a pointer hovers it, every pixel and none around
        wxPoint label;
        wxSize labelSize;  // (0, 0): not checked
        wxColour hover;
    } const kCases[] = {
        {84, {747, 113, 31, 30}, {748, 146}, {0, 0}, kHover},
        {88, {6, 265, 26, 12}, {0, 0}, {56, 6}, kHover},
        {87, {0, 0, 19, 12}, {0, 0}, {56, 6}, kHover},
        {89, {0, 0, 19, 12}, {0, 0}, {56, 6}, kAxisGrey},
        {90, {0, 0, 19, 12}, {0, 0}, {56, 6}, kAxisGrey},
        {91, {0, 0, 19, 12}, {0, 0}, {56, 6}, kHover},
        {92, {0, 0, 19, 12}, {0, 0}, {56, 6}, kAxisGrey},
    };
    for (CHarmakTemplate* t : {&m_normal, &m_synth}) {
        SCOPED_TRACE(t == &m_synth ? "synth" : "normal");
        Show(*t);
        for (const SCase& c : kCases) {
            SCOPED_TRACE(c.id);
            CControlButton* button = nullptr;
            for (CControlButton* b : m_view->GetButtons()) {
                if (b->GetID() == c.id) button = b;
            }
            ASSERT_NE(button, nullptr) << "not on the panel";
            const SPanelRect r = button->GetRect();
            wxRect face(r.x, r.y, r.width, r.height);
            if (c.face.x != 0 || c.face.y != 0) {
                EXPECT_EQ(face, c.face);
            } else {
                EXPECT_EQ(face.GetSize(), c.face.GetSize());
            }
            if (c.label != wxPoint(0, 0)) {
                EXPECT_EQ(button->GetLabel().GetPosition(), c.label);
            }
            if (c.labelSize != wxSize(0, 0)) {
                EXPECT_EQ(button->GetLabel().GetSize(), c.labelSize);
            }
            // Hovered at each corner of the face, and not one pixel outside it.
            for (const wxPoint& in : {face.GetTopLeft(), face.GetTopRight(), face.GetBottomLeft(),
                                      face.GetBottomRight()})
                EXPECT_EQ(HoverAt(in), c.id) << "at " << in.x << "," << in.y;
            for (const wxPoint& out :
                 {face.GetTopLeft() - wxPoint(1, 1), face.GetBottomRight() + wxPoint(1, 1)})
                EXPECT_NE(HoverAt(out), c.id) << "at " << out.x << "," << out.y;
            // The hover frame as the panel draws it.
            ASSERT_EQ(HoverAt(m_view->GetControlCentre(c.id)), c.id);
            CPixelCanvas canvas(800, 403, *wxBLACK);
            m_view->Draw(canvas.DC());
            EXPECT_TRUE(HasFrame(canvas.Pixels(), face, c.hover, 2));
        }
    }
}

TEST_F(HarmakView, AHitAtEveryFacesCentreFindsItsControlInBothLEDModes) {
    for (CHarmakTemplate* t : {&m_normal, &m_synth}) {
        const bool synth = t == &m_synth;
        SCOPED_TRACE(synth ? "synth" : "normal");
        {
            SCOPED_TRACE("paging");
            CScopedValue<int> paging(g_UseExpandPanes, 0);
            Show(*t);
            std::set<int> hit;
            for (CControlButton* button : m_view->GetButtons()) {
                SCOPED_TRACE(button->GetName().ToStdString());
                EXPECT_EQ(HoverAt(button->GetCentre()), button->GetID());
                hit.insert(button->GetID());
            }
            for (const CExpandPane* pane : m_view->GetPanes()) {
                SCOPED_TRACE(dynamic_cast<const CHarmakPane&>(*pane).GetLayout().className);
                HitEveryPage(*pane, wxPoint(0, 0), hit);
                EXPECT_FALSE(pane->IsExpanded());
            }
            EXPECT_EQ(hit, PlacedIDs(synth));
        }
        {
            SCOPED_TRACE("expanding");
            Show(*t);
            for (int id : PlacedIDs(synth)) {
                SCOPED_TRACE(id);
                m_view->SelectAll(false);
                CollapseAll();
                ASSERT_TRUE(m_view->SelectControl(id, true));
                EXPECT_EQ(HoverAt(m_view->GetControlCentre(id)), id);
            }
        }
    }
}

// In the expanded oscillator pane every page shows its pulse-width pane's LED: a click on any of
// them opens that pane and leaves the selection (and the settings panel) as it was, on the
// front page and on the others alike.
TEST_F(HarmakView, ALEDOnAnyPageOfAnExpandedPaneKeepsTheSelection) {
    Show(m_normal);
    CExpandPane* osc = m_view->GetPanes()[3];
    ASSERT_EQ(dynamic_cast<CHarmakPane&>(*osc).GetLayout().pane, ePaneOsc);
    for (int page = 0; page < osc->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        CollapseAll();
        m_driver.Click(LEDCentre(*osc, {0, 0}));
        ASSERT_TRUE(osc->IsExpanded());
        m_view->SelectAll(false);
        ASSERT_TRUE(m_view->SelectControl(84, true));
        m_host.m_settingsPanelShown = true;
        CExpandPane& pwm = *osc->GetPage(page)->GetSubPane();
        m_driver.Click(LEDCentre(pwm, osc->GetOrigin() + wxPoint(0, page * osc->GetPitch())));
        EXPECT_TRUE(pwm.IsExpanded());
        EXPECT_EQ(osc->GetCurrentPage(), page);
        EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{84});
        EXPECT_TRUE(m_host.m_settingsPanelShown);
    }
}

// Drawn through the view, an expanded pane's shape shows the pane alone: none of the panel's
// own labels and frames (every panel control is selected) shows through it.
TEST_F(HarmakView, NothingOfThePanelsButtonsIsDrawnInsideAnExpandedPane) {
    struct SCase {
        const char* name;
        bool synth;
        const char* pane;  // the top-level pane's class
        int subPanePage;   // -2: the pane itself; -1: the fixed page's sub-pane; n: page n's
        bool topExpanded;  // with a sub-pane: its owner expanded first
        bool overButtons;  // some panel control lies under the expanded shape
    } const kCases[] = {
        {"LFO", false, "CLFOPane", -2, false, true},
        {"filter", false, "CFilterPane", -2, false, true},
        {"amp and mod envelopes", false, "CAmpModPane", -2, false, true},
        {"mod envelope with its notch", true, "CModPane", -2, false, true},
        {"oscillators", false, "COscPane", -2, false, true},
        {"envelope velocity, normal", false, "CAmpModPane", -1, false, true},
        {"envelope velocity, synth", true, "CModPane", -1, false, true},
        {"osc 1 pulse width, oscillators collapsed", false, "COscPane", 0, false, false},
        {"osc 1 pulse width, oscillators expanded", false, "COscPane", 0, true, true},
        {"X Mod pulse width, oscillators expanded", false, "COscPane", 4, true, true},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CHarmakTemplate& t = c.synth ? m_synth : m_normal;
        Show(t);
        CExpandPane* top = nullptr;
        for (CExpandPane* pane : m_view->GetPanes()) {
            if (std::string(dynamic_cast<CHarmakPane&>(*pane).GetLayout().className) == c.pane)
                top = pane;
        }
        ASSERT_NE(top, nullptr);
        // Expanded as a user does it: a click on the LED.
        if (c.subPanePage == -2 || c.topExpanded) m_driver.Click(LEDCentre(*top, {0, 0}));
        if (c.subPanePage != -2) {
            CControlPage* page =
                c.subPanePage == -1 ? top->GetFixedPage() : top->GetPage(c.subPanePage);
            const wxPoint base =
                top->GetOrigin() +
                wxPoint(0, top->IsExpanded() ? c.subPanePage * top->GetPitch() : 0);
            ASSERT_NE(page->GetSubPane(), nullptr);
            m_driver.Click(LEDCentre(*page->GetSubPane(), base));
            ASSERT_TRUE(page->GetSubPane()->IsExpanded());
        }
        ASSERT_TRUE(top->IsExpanded() || c.subPanePage != -2);
        for (CControlButton* button : m_view->GetButtons())
            ASSERT_TRUE(m_view->SelectControl(button->GetID(), true));
        const std::vector<SPanelRect> shape = m_view->GetExpandedShape();
        ASSERT_FALSE(shape.empty());

        // What the panel's own buttons draw: their labels and selection frames.
        int under = 0;
        for (CControlButton* button : m_view->GetButtons()) {
            const SPanelRect r = button->GetRect();
            const wxRect label(button->GetLabel().GetPosition(), button->GetLabel().GetSize());
            for (const SPanelRect& s : shape) {
                const wxRect area(s.x, s.y, s.width, s.height);
                if (area.Intersects(wxRect(r.x, r.y, r.width, r.height)) ||
                    area.Intersects(label)) {
                    ++under;
                    break;
                }
            }
        }
        EXPECT_EQ(under > 0, c.overButtons) << under << " panel controls under the pane";

        CPixelCanvas with(800, 600, *wxBLACK);
        m_view->Draw(with.DC());
        const wxImage drawn = with.Pixels();
        m_view->DeleteButtons();
        CPixelCanvas without(800, 600, *wxBLACK);
        m_view->Draw(without.DC());
        const wxImage alone = without.Pixels();
        for (const SPanelRect& s : shape) {
            SCOPED_TRACE(testing::Message()
                         << "shape " << s.x << "," << s.y << " " << s.width << "x" << s.height);
            EXPECT_TRUE(SameRegion(drawn, alone, wxRect(s.x, s.y, s.width, s.height)));
        }
        // The buttons did draw: elsewhere on the panel the two pictures differ.
        EXPECT_FALSE(SameRegion(drawn, alone, wxRect(0, 0, 800, 403)));
    }
}

// ---- In the main window ----

// The editor with the Harmak edition's own view on the pictures the build ships.
class HarmakViewInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        CTestApp::Get().m_harmakPanelView = true;
        wxDir folder(HARMAK_BUILD_RESOURCES);
        ASSERT_TRUE(folder.IsOpened());
        wxString name;
        for (bool more = folder.GetFirst(&name, "*.png", wxDIR_FILES); more;
             more = folder.GetNext(&name)) {
            ASSERT_TRUE(wxCopyFile(wxString(HARMAK_BUILD_RESOURCES) + "/" + name,
                                   m_editor.ResourceFolder() + "/" + name));
        }
        ASSERT_TRUE(m_editor.StartUp());
        m_view = dynamic_cast<CHarmakPanelView*>(Frame().GetPanelView());
        ASSERT_NE(m_view, nullptr);
        m_template = m_editor.OpenTemplate("Lead", "/songs/lead.syx");
    }

    CMainFrame& Frame() { return m_editor.Frame(); }
    wxWindow& Canvas() { return *Frame().GetCanvas(); }

    void Click(const wxPoint& at, int modifiers = 0) {
        SendMouse(Canvas(), wxEVT_MOTION, at, modifiers);
        SendMouse(Canvas(), wxEVT_LEFT_DOWN, at, modifiers);
        SendMouse(Canvas(), wxEVT_LEFT_UP, at, modifiers);
    }

    CEditorFixture m_editor;
    CHarmakPanelView* m_view = nullptr;
    CHarmakTemplate* m_template = nullptr;
};

TEST_F(HarmakViewInWindow, AClickSelectsAndTheSettingsPanelFollowsTabAndTheArrows) {
    EXPECT_EQ(Canvas().GetClientSize(), wxSize(800, 403));
    ASSERT_EQ(m_view->GetTemplate(), m_template);
    // A fixed panel control, then a pane control: each click selects it alone.
    const int paneControl = m_view->GetPanes()[2]->GetPage(0)->GetButtons().front()->GetID();
    for (int id : {84, paneControl}) {
        SCOPED_TRACE(id);
        Click(m_view->GetControlCentre(id));
        PumpPasses(1);
        EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{id});
    }
    EXPECT_FALSE(Frame().IsSettingsPanelShown());
    // A double click opens the settings of its control; with them open, a click moves them on.
    const wxPoint fx = m_view->GetControlCentre(84);
    SendMouse(Canvas(), wxEVT_MOTION, fx);
    SendMouse(Canvas(), wxEVT_LEFT_DOWN, fx);
    SendMouse(Canvas(), wxEVT_LEFT_UP, fx);
    SendMouse(Canvas(), wxEVT_LEFT_DCLICK, fx);
    SendMouse(Canvas(), wxEVT_LEFT_UP, fx);
    PumpUntil([&] { return Frame().IsSettingsPanelShown(); });
    EXPECT_EQ(Frame().GetSettingsControlId(), 84);
    Click(m_view->GetControlCentre(85));
    PumpPasses(2);
    EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{85});
    EXPECT_EQ(Frame().GetSettingsControlId(), 85);
    // Tab from the selection goes on in index order; the arrows move to a neighbour (the keys
    // are the settings panel's while it shows).
    Frame().HideSettingsPanel();
    SendKey(Canvas(), WXK_TAB);
    EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{86});
    m_view->SelectAll(false);
    m_view->SelectControl(85, true);
    SendKey(Canvas(), WXK_UP);
    EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{142});
    SendKey(Canvas(), WXK_UP);
    EXPECT_EQ(SelectedIDs(m_view->GetSelection()), std::vector<int>{84});
}

TEST_F(HarmakViewInWindow, TheSettingsButtonRunsTheAudioDialogThroughTheWindow) {
    int depth = 0;
    int runs = 0;
    CModalDriver<CAudioSettings> driver([&](CAudioSettings& shown) {
        ++runs;
        depth = GetEditorApp().GetModalDepth();
        EXPECT_EQ(shown.GetId(), kAudioSettingsId);
        EXPECT_EQ(shown.GetTitle(), "Audio Settings");
        EXPECT_EQ(shown.GetParent(), &Frame());
        Press(shown, wxID_CANCEL);
    });
    Click(SettingsCentre());
    EXPECT_EQ(runs, 0) << "not inside the mouse handler";
    PumpUntil([&] { return driver.Acted(); });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
    EXPECT_FALSE(m_template->CanUndo());
    EXPECT_FALSE(m_view->GetSettingsButton().IsOn());
}

TEST_F(HarmakViewInWindow, OnScreenScreenshots) {
    Frame().Show();
    PumpPasses(3);
    EXPECT_FALSE(SaveScreenshot(Frame(), "harmak-view-normal").empty());
    // A control selected and another hovered.
    m_view->SelectControl(47, true);
    SendMouse(Canvas(), wxEVT_MOTION, m_view->GetControlCentre(84));
    PumpPasses(3);
    EXPECT_FALSE(SaveScreenshot(Frame(), "harmak-view-selected-hovered").empty());
    // The synth layout, shown again after its flag changed.
    m_template->GetLocalData()->m_synthTemplate = true;
    m_view->SetTemplate(m_template);
    PumpPasses(3);
    EXPECT_TRUE(m_view->IsSynthLayout());
    EXPECT_FALSE(SaveScreenshot(Frame(), "harmak-view-synth").empty());
}

// Each pane expanded by a click on its LED, as the window shows it (growing where the pane
// needs it), and the other two label views, for a person to look at.
TEST_F(HarmakViewInWindow, OnScreenScreenshotsOfTheExpandedPanesAndTheLabelViews) {
    CScopedValue<int> expanding(g_UseExpandPanes, 1);
    NameEveryControl(*m_template);
    Frame().Show();
    struct SShot {
        const char* name;
        bool synth;
        const char* pane;  // the top-level pane's class
        int subPanePage;   // -2: the pane itself; -1: the fixed page's sub-pane; n: page n's
        bool topExpanded;
        int clientHeight;
    } const kShots[] = {
        {"LFO", false, "CLFOPane", -2, false, 403},
        {"Filter", false, "CFilterPane", -2, false, 403},
        {"AmpMod", false, "CAmpModPane", -2, false, 403},
        {"Mod", true, "CModPane", -2, false, 403},
        {"EnvVel", false, "CAmpModPane", -1, false, 450},
        {"Osc", false, "COscPane", -2, false, 585},
        {"PWM-in-collapsed-Osc", false, "COscPane", 0, false, 403},
        {"PWM-in-expanded-Osc", false, "COscPane", 0, true, 585},
        {"XModPWM-in-expanded-Osc", false, "COscPane", 4, true, 585},
    };
    for (const SShot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        m_template->GetLocalData()->m_synthTemplate = shot.synth;
        m_view->SetTemplate(m_template);
        PumpPasses(2);
        CExpandPane* top = nullptr;
        for (CExpandPane* pane : m_view->GetPanes()) {
            if (std::string(dynamic_cast<CHarmakPane&>(*pane).GetLayout().className) == shot.pane)
                top = pane;
        }
        ASSERT_NE(top, nullptr);
        if (shot.subPanePage == -2 || shot.topExpanded) Click(LEDCentre(*top, {0, 0}));
        if (shot.subPanePage != -2) {
            CControlPage* page =
                shot.subPanePage == -1 ? top->GetFixedPage() : top->GetPage(shot.subPanePage);
            const wxPoint base =
                top->GetOrigin() +
                wxPoint(0, top->IsExpanded() ? shot.subPanePage * top->GetPitch() : 0);
            Click(LEDCentre(*page->GetSubPane(), base));
            EXPECT_TRUE(page->GetSubPane()->IsExpanded());
        }
        PumpPasses(3);
        EXPECT_EQ(Canvas().GetClientSize(), wxSize(800, shot.clientHeight));
        EXPECT_FALSE(
            SaveScreenshot(Frame(), wxString("harmak-view-expanded-") + shot.name).empty());
    }
    m_template->GetLocalData()->m_synthTemplate = false;
    m_view->SetTemplate(m_template);
    for (const auto& [view, name] : {std::pair<int, const char*>{eViewInfo, "info"},
                                     std::pair<int, const char*>{eViewMIDIChannel, "channel"}}) {
        CScopedValue<int> labels(g_ViewType, view);
        Canvas().Refresh();
        PumpPasses(3);
        EXPECT_FALSE(SaveScreenshot(Frame(), wxString("harmak-view-") + name).empty());
    }
}

}  // namespace
