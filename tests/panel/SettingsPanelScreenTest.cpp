// The shown settings panel of every page set, on the screen: screenshots for the developer to
// look at, and the layout checks a picture makes plain (no control over another, no label cut).

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsPanelFixture.h"
#include "TestApp.h"
#include "UIActions.h"
#include "panel/pages/TypePages.h"

namespace {

// Every shown control of the panel, with its rectangle on the screen.
void CollectShownControls(wxWindow* window, std::vector<wxWindow*>& controls) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        if (dynamic_cast<wxControl*>(child))
            controls.push_back(child);
        else
            CollectShownControls(child, controls);
    }
}

std::string NameOf(wxWindow* window) {
    return (window->GetName() + " \"" + window->GetLabel() + "\"").ToStdString();
}

// No two shown controls overlap, every one lies inside the panel's client area, and every
// label, check box and radio gets at least the size its text needs.
void ExpectClearLayout(CEditControlDialog* panel) {
    std::vector<wxWindow*> controls;
    CollectShownControls(panel, controls);
    const wxRect client(panel->GetScreenPosition(), panel->GetClientSize());
    for (size_t i = 0; i < controls.size(); ++i) {
        const wxRect a = controls[i]->GetScreenRect();
        EXPECT_TRUE(client.Contains(a)) << NameOf(controls[i]) << " leaves the panel";
        const bool text = dynamic_cast<wxStaticText*>(controls[i]) ||
                          dynamic_cast<wxCheckBox*>(controls[i]) ||
                          dynamic_cast<wxRadioButton*>(controls[i]);
        if (text) {
            const wxSize best = controls[i]->GetBestSize();
            EXPECT_GE(a.width, best.x) << NameOf(controls[i]) << " is cut";
            EXPECT_GE(a.height, best.y) << NameOf(controls[i]) << " is cut";
        }
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(a.Intersects(controls[j]->GetScreenRect()))
                << NameOf(controls[i]) << " overlaps " << NameOf(controls[j]);
    }
}

}  // namespace

TEST_F(CSettingsPanelTest, ScreenshotOfEachPageSetRealInput) {
    struct Case {
        const char* name;
        int id;
        eMIDIControlType type;
        std::function<void()> answers;
    };
    const Case kCases[] = {
        {"disabled", kButton, eTypeDisabled, nullptr},
        {"cc-button", kButton, eTypeCC, nullptr},
        {"nrpn-pot", kPot, eTypeNRPN, nullptr},
        {"sysex-pot", kPot, eTypeSysEx, nullptr},
        {"mmc-button", kButton, eTypeMMC, nullptr},
        {"note-button", kButton, eTypeNoteOnOff, nullptr},
        {"drum-button", kButton, eTypeDrumNote,
         [] { CTestApp::Get().Answers().supportsDrumNote = [](int) { return true; }; }},
        {"program-change-button", kButton, eTypeProgramChange, nullptr},
        {"aftertouch-pot", kPot, eTypeAftertouch,
         [] { CTestApp::Get().Answers().supportsAftertouch = [](int) { return true; }; }},
        {"pitch-bend-87", kPitchBendAxis, eTypePitchBend, nullptr},
    };
    m_main->Show();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestApp::Get().ResetAnswers();
        if (c.answers) c.answers();
        ShowControl(c.id, c.type);
        ASSERT_TRUE(m_panel->IsShown());
        ASSERT_TRUE(WaitFor([this] { return m_panel->IsShownOnScreen(); }));
        ProcessEvents(80);
        ExpectClearLayout(m_panel);
        EXPECT_NE(SaveScreenArtefact("settings-panel", c.name, m_panel->GetScreenRect(), 1), "");
    }
    {
        SCOPED_TRACE("name page");
        Template().SetPluginMap(true);
        CPlacedControl control = ControlOf(kPot);
        m_panel->SetControl(nullptr);
        control.ShowSettings(false);
        ASSERT_NE(m_panel->FindPage<CNameDialog>(), nullptr);
        ProcessEvents(80);
        ExpectClearLayout(m_panel);
        EXPECT_NE(SaveScreenArtefact("settings-panel", "name-page", m_panel->GetScreenRect(), 1),
                  "");
    }
}
