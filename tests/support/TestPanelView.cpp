/*
 * Builds a small panel of known layout on the real base view, together with the pictures,
 * preferences, host and template it needs. CTestPanel fills its template from kControls, then Show
 * makes it the host's current one and hands it to SetTemplate, which drops the old buttons and
 * panes and builds new ones on that template's control states. The view's m_withControls and
 * m_leftOut are read during that build, so a change to them shows only after another SetTemplate.
 */
#include "TestPanelView.h"

#include <gtest/gtest.h>

#include "TestApp.h"
#include "panel/controls/ControlButton.h"
#include "panel/keyboard/KeyboardMeasure.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/ExpandPane.h"
#include "shell/Preferences.h"
#include "templates/model/ControlState.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"

namespace {

// The editor's keyboard layout, five octaves: 315 x 60.
const SKeyboardFixture kTestKeyboard{5, 6, 4, 9, 60, 40, 35};

struct SControl {
    int id;
    const char* name;
    eMIDIControlType type;
};

// FillTemplate writes these into the template. A new control needs a row here as well as a button
// in SetTemplate, or its state keeps whatever the template held.
const SControl kControls[] = {
    {CTestPanelView::kCutoff, "Cutoff", eTypeCC},
    {CTestPanelView::kResonance, "Reso", eTypeCC},
    {CTestPanelView::kUnused, "", eTypeDisabled},
    {CTestPanelView::kLocked, "Locked", eTypeCC},
    {CTestPanelView::kEnvelope, "Env", eTypeCC},
    {CTestPanelView::kRelease, "Release", eTypeCC},
    {CTestPanelView::kNotched, "Notch", eTypeCC},
    {CTestPanelView::kFixed, "Fixed", eTypeCC},
    {CTestPanelView::kPage1A, "P1 A", eTypeCC},
    {CTestPanelView::kPage1B, "P1 B", eTypeCC},
    {CTestPanelView::kPage2, "P2", eTypeCC},
    {CTestPanelView::kPage3, "P3", eTypeCC},
    {CTestPanelView::kSubPaneControl, "Sub", eTypeCC},
    {CTestPanelView::kPlay, "Play", eTypeMMC},
};

// The panel's own buttons, in drawing order.
const int kPanelIDs[] = {CTestPanelView::kCutoff,  CTestPanelView::kResonance,
                         CTestPanelView::kUnused,  CTestPanelView::kLocked,
                         CTestPanelView::kPlay,    CTestPanelView::kEnvelope,
                         CTestPanelView::kRelease, CTestPanelView::kNotched};

CControlPage* Page(wxPoint indicator) { return new CControlPage(indicator); }

}  // namespace

const wxColour CTestPanelPictures::kPanel(176, 172, 160);
const wxColour CTestPanelPictures::kPaneBody(40, 60, 120);
const wxColour CTestPanelPictures::kPaneShadow(25, 25, 30);
const wxColour CTestPanelPictures::kSubPaneBody(60, 140, 60);
const wxColour CTestPanelPictures::kSubPaneShadow(10, 50, 10);
const wxColour CTestPanelPictures::kLEDOn(255, 0, 0);
const wxColour CTestPanelPictures::kLEDBleed(120, 0, 0);

CTestPanelPictures::CTestPanelPictures(bool withBackground) {
    if (withBackground) m_folder.WriteSolidPNG("Background", kWidth, kHeight, kPanel);
    // The picture is 9 pixels larger each way than its body (249 - 240 and 179 - 170), which
    // leaves the shadow margin; the sub-pane's keeps the same 9 (89 - 80 and 53 - 44).
    m_folder.WriteTwoColourPNG("TestPane", 249, 179, kPaneShadow, kPaneBody, {0, 0, 240, 170});
    m_folder.WriteTwoColourPNG("TestSubPane", 89, 53, kSubPaneShadow, kSubPaneBody, {0, 0, 80, 44});
    m_folder.WriteSolidPNG("LEDOn", 4, 3, kLEDOn);
    m_folder.WriteSolidPNG("LEDBleed", 4, 3, kLEDBleed);
    m_folder.WriteSolidPNG("LEDOn2", 4, 3, kLEDOn);
    m_folder.WriteSolidPNG("LEDBleed2", 4, 3, kLEDBleed);
    m_folder.WriteKeyboard(kKeyboardResource, kTestKeyboard);
    m_folder.WriteSolidPNG(kZoneLeftResource, 4, 8, wxColour(0, 200, 0));
    m_folder.WriteSolidPNG(kZoneLeftGreyResource, 4, 8, wxColour(0, 110, 0));
    m_folder.WriteSolidPNG(kZoneRightResource, 4, 8, wxColour(0, 0, 200));
    m_folder.WriteSolidPNG(kZoneRightGreyResource, 4, 8, wxColour(0, 0, 110));
}

// Three places depend on the pane, whose 240 x 170 body at (20, 80) spans x 20 to 260 and y 80 to
// 250. Env at (60, 170) lies inside it, Release at (245, 140) starts 15 pixels before its right
// edge, and Notch at (185, 205) lies beyond the notch corner at panel (170, 180). If the pane
// moves, these must move with it.
wxPoint CTestPanelView::PanelPlace(int id) {
    switch (id) {
        case kCutoff:
            return wxPoint(20, 20);
        case kResonance:
            return wxPoint(70, 20);
        case kUnused:
            return wxPoint(120, 20);
        case kLocked:
            return wxPoint(170, 20);
        case kPlay:
            return wxPoint(220, 28);
        case kEnvelope:
            return wxPoint(60, 170);
        case kRelease:
            return wxPoint(245, 140);
        case kNotched:
            return wxPoint(185, 205);
        // Controls on the pane have no place on the panel; SetTemplate gives theirs page by page.
        default:
            return wxPoint(-1, -1);
    }
}

void CTestPanelView::FillTemplate(CEditorTemplate& t) {
    for (const SControl& c : kControls) {
        CBaseControlState* state = t.GetControlState(c.id);
        // An id the template has no state for is passed over, and the rest are still filled.
        if (!state) continue;
        state->Reset();
        state->SetType(c.type, false);
        state->SetName(c.name);
    }
}

CTestPanelView::CTestPanelView() {
    // The lock is kept in the application object, not in the view, so it outlasts the view until
    // ResetAnswers clears it before the next test. A view kept from one test to another would lose
    // it.
    CTestApp::Get().m_fixedControls.insert(kLocked);
    m_listenButton.SetRect(ListenRect());
    m_sendButton.SetRect(SendRect());
    m_zonesButton.SetRect(ZonesRect());
    m_zonesTextPosition = ZonesText();
    m_zoneTableOrigin = ZoneTable();
    m_keyboardOrigin = KeyboardAt();
}

// The button is tied to the state of this one template, which is why SetTemplate rebuilds every
// button instead of keeping them for the next template.
CControlButton* CTestPanelView::MakeButton(CEditorTemplate& t, int id, const wxPoint& at,
                                           int kind) const {
    const char* location = id == kPlay ? "transport row" : "";
    return new CControlButton(at, kind, new CPlacedControl(id, t.GetControlState(id)),
                              wxString::Format("Control %d", id), location, wxPoint(3, 1),
                              wxColour(238, 238, 238), false, *wxBLACK, -1, 0, false, -1);
}

// Runs in a fixed order: interaction and selection refer to the present controls, so both are
// cleared before the buttons and panes are deleted. m_ready stays false from then until the new
// panel is complete. A null template stops after the clearing, leaving an empty panel that is not
// ready, though the call is still counted.
void CTestPanelView::SetTemplate(CEditorTemplate* t) {
    ++m_setTemplateCalls;
    ResetInteraction();
    m_ready = false;
    m_selection.Clear();
    DeleteButtons();
    DeletePanes();
    m_template = t;
    AttachKeyboardZones(t);
    if (!t) return;
    if (m_withControls) {
        for (int id : kPanelIDs) {
            // Only panel buttons can be left out; the controls on the pane are built whatever
            // m_leftOut holds.
            if (m_leftOut.count(id)) continue;
            AddButton(MakeButton(*t, id, PanelPlace(id), id == kPlay ? eKindButton : eKindPot));
        }
        auto* pane = new CExpandPane("TestPane", PaneOrigin(), kPanePitch, this, PaneLED(), 0,
                                     kNoPanePoint, "", PaneNotch());
        CControlPage* fixed = new CControlPage(kNoPanePoint);
        fixed->AddButton(MakeButton(*t, kFixed, wxPoint(200, 22), eKindPot));
        pane->SetFixedPage(fixed);
        // Button places are local to their page, so the first buttons of all three pages can share
        // (5, 5): the page pitch of 50 keeps them apart. The indicators are pane points, 8 apart
        // from y 6 to 22.
        CControlPage* page1 = Page(wxPoint(180, 6));
        page1->AddButton(MakeButton(*t, kPage1A, wxPoint(5, 5), eKindPot));
        page1->AddButton(MakeButton(*t, kPage1B, wxPoint(45, 5), eKindPot));
        pane->AddPage(page1);
        CControlPage* page2 = Page(wxPoint(180, 14));
        page2->AddButton(MakeButton(*t, kPage2, wxPoint(5, 5), eKindPot));
        // The sub-pane has the pane as its parent but hangs on page 2, where SubPane looks for it.
        auto* sub = new CExpandPane("TestSubPane", SubPaneOrigin(), 40, pane, SubPaneLED(), 0);
        CControlPage* subPage = Page(kNoPanePoint);
        subPage->AddButton(MakeButton(*t, kSubPaneControl, wxPoint(40, 4), eKindPot));
        sub->AddPage(subPage);
        page2->SetSubPane(sub);
        pane->AddPage(page2);
        CControlPage* page3 = Page(wxPoint(180, 22));
        page3->AddButton(MakeButton(*t, kPage3, wxPoint(5, 5), eKindPot));
        pane->AddPage(page3);
        AddPane(pane);
    }
    m_ready = true;
}

// SetTemplate adds one pane at most, so the first is the only one; null when built without
// controls or before a template is set.
CExpandPane* CTestPanelView::Pane() const { return m_panes.empty() ? nullptr : m_panes.front(); }

CExpandPane* CTestPanelView::SubPane() const {
    CExpandPane* pane = Pane();
    // Pages count from 0 in the order they were added, and the fixed page is set apart from them,
    // so 1 is page 2.
    CControlPage* page = pane ? pane->GetPage(1) : nullptr;
    return page ? page->GetSubPane() : nullptr;
}

CControlButton* CTestPanelView::PanelButton(int id) const {
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == id) return button;
    }
    return nullptr;
}

CTestPanel::CTestPanel() : CTestPanel(SOptions()) {}

// The members are built in the order they are declared and destroyed in reverse, so the driver
// goes before the view it drives, the view before the template and host, and the preferences get
// their old values back after all of these.
CTestPanel::CTestPanel(const SOptions& options)
    : m_pictures(options.withBackground),
      m_expanding(g_UseExpandPanes, 1),
      m_viewType(g_ViewType, static_cast<int>(eViewName)),
      m_abbreviate(g_AbbreviateNames, 0),
      m_toolTips(g_ShowCtrlToolTips, 1),
      m_link(&m_host) {
    CTestPanelView::FillTemplate(m_template);
    m_view = std::make_unique<CTestPanelView>();
    // Must come before Show, because SetTemplate reads the flag while it builds.
    m_view->m_withControls = options.withControls;
    m_link.m_view = m_view.get();
    m_driver = std::make_unique<CGestureDriver>(*m_view);
    if (options.show) Show(m_template);
}

void CTestPanel::Show(CEditorTemplate& t) {
    // Set first, so that the host already names this template while the view builds its panel.
    m_host.m_currentTemplate = &t;
    m_view->SetTemplate(&t);
}

void CTestPanel::Select(const std::vector<int>& ids) {
    m_view->GetSelection().Clear();
    // An id without a button fails the test but does not stop the loop, so the remaining ids are
    // still selected.
    for (int id : ids) EXPECT_TRUE(m_view->SelectControl(id, true)) << "no button has id " << id;
}

std::vector<int> CTestPanel::Selected() const { return SelectionIDs(m_view->GetSelection()); }

std::vector<int> SelectionIDs(const CSelection& selection) {
    std::vector<int> ids;
    for (int i = 0; i < selection.GetCount(); ++i) ids.push_back(selection.GetControl(i)->GetID());
    return ids;
}
