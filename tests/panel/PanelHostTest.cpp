// The panel host: the one that does nothing stands in until a host is installed, and never shows
// a dialog; the tests' recording host installs itself for its life.

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "RecordingPanelHost.h"
#include "panel/host/PanelHost.h"

namespace {

TEST(PanelHost, TheHostThatDoesNothingAnswersSafely) {
    IPanelHost& host = GetPanelHost();
    host.SetStatusText("ignored");
    host.SetControlToolTip("ignored");
    host.ClearControlToolTip();
    host.RequestRefresh();
    host.EnableToolTips(false);
    host.SetPanelCursor(ePanelCursorNoEntry);
    host.SetClientSize(wxSize(10, 10));
    // The 10 x 10 asked for a line earlier is not kept, so callers must cope with an empty client
    // area.
    EXPECT_EQ(host.GetClientSize(), wxSize(0, 0));
    host.HideSettingsPanel();
    EXPECT_FALSE(host.IsSettingsPanelShown());
    EXPECT_TRUE(host.GetSettingsPanelRectInClient().IsEmpty());
    host.ToggleListen();
    host.StopListening(true);
    host.SendTemplate();
    // Code that asks for the template has to expect null here.
    EXPECT_EQ(host.GetCurrentTemplate(), nullptr);
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "Keyboard zone 1 settings");
    EXPECT_EQ(host.RunModal(*dialog), wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

TEST(PanelHost, RecordingHostsInstallThemselvesAndPutBackTheOneBefore) {
    // The host in place at the start is remembered by address, to be compared once both scopes
    // below have closed.
    IPanelHost* none = &GetPanelHost();
    {
        CRecordingPanelHost outer;
        EXPECT_EQ(&GetPanelHost(), &outer);
        {
            CRecordingPanelHost inner;
            EXPECT_EQ(&GetPanelHost(), &inner);
            // Sent through GetPanelHost() and not through inner, to show that the innermost host
            // gets the call and the outer one hears nothing.
            GetPanelHost().SetStatusText("Expand pane");
            EXPECT_EQ(inner.StatusText(), "Expand pane");
            EXPECT_TRUE(outer.m_statusTexts.empty());
        }
        EXPECT_EQ(&GetPanelHost(), &outer);
    }
    EXPECT_EQ(&GetPanelHost(), none);
    EXPECT_EQ(SetPanelHost(nullptr), nullptr);
}

TEST(PanelHost, RecordingHostRecordsAndAnswersAsScripted) {
    CRecordingPanelHost host;
    IPanelHost& panel = GetPanelHost();
    panel.ClearControlToolTip();
    panel.SetControlToolTip("Filter cutoff");
    panel.RequestRefresh();
    panel.RequestRefresh();
    panel.SetClientSize(wxSize(900, 700));
    EXPECT_EQ(host.m_toolTipCalls, (std::vector<std::string>{"clear", "set: Filter cutoff"}));
    EXPECT_EQ(host.m_toolTip, "Filter cutoff");
    EXPECT_EQ(host.m_refreshRequests, 2);
    EXPECT_EQ(panel.GetClientSize(), wxSize(900, 700));
    EXPECT_TRUE(panel.GetSettingsPanelRectInClient().IsEmpty());
    host.m_settingsPanelShown = true;
    host.m_settingsPanelRect = wxRect(600, 0, 300, 700);
    EXPECT_EQ(panel.GetSettingsPanelRectInClient(), wxRect(600, 0, 300, 700));
    // The panel floats: its screen rectangle is answered relative to the client area.
    host.m_clientOrigin = wxPoint(100, 40);
    // 600 - 100 = 500 and 0 - 40 = -40: only the position moves, the size stays 300 x 700, and
    // negative coordinates are allowed.
    EXPECT_EQ(panel.GetSettingsPanelRectInClient(), wxRect(500, -40, 300, 700));
    panel.HideSettingsPanel();
    EXPECT_FALSE(panel.IsSettingsPanelShown());
    EXPECT_TRUE(panel.GetSettingsPanelRectInClient().IsEmpty());
    EXPECT_EQ(host.m_hideSettingsCalls, 1);

    EXPECT_EQ(host.Cursor(), ePanelCursorArrow);
    panel.SetPanelCursor(ePanelCursorNoEntry);
    EXPECT_EQ(host.Cursor(), ePanelCursorNoEntry);
    panel.EnableToolTips(false);
    EXPECT_EQ(host.m_toolTipSwitches, std::vector<bool>{false});
    int listens = 0;
    host.m_onToggleListen = [&] { ++listens; };
    panel.ToggleListen();
    panel.StopListening(true);
    panel.StopListening(false);
    panel.SendTemplate();
    EXPECT_EQ(listens, 1);
    EXPECT_EQ(host.m_toggleListenCalls, 1);
    EXPECT_EQ(host.m_stopListeningCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.m_sendTemplateCalls, 1);

    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "Keyboard zone 2 settings");
    // Scripted results are used up one for each run, so this single entry serves the first
    // RunModal only.
    host.m_modalResults = {wxID_OK};
    EXPECT_EQ(panel.RunModal(*dialog), wxID_OK);
    EXPECT_EQ(panel.RunModal(*dialog), wxID_CANCEL);  // nothing scripted is left
    // The callback stands in for the user: it gets the dialog while it "runs", and what it returns
    // becomes the result of RunModal.
    host.m_onModal = [](wxDialog& d) {
        d.SetTitle("changed while it ran");
        return static_cast<int>(wxID_APPLY);
    };
    EXPECT_EQ(panel.RunModal(*dialog), wxID_APPLY);
    // The cancelled run counts too. Entry 0 still has the old title after the dialog was renamed,
    // so a run keeps the text it saw.
    ASSERT_EQ(host.m_modalRuns.size(), 3u);
    EXPECT_EQ(host.m_modalRuns[0].title, "Keyboard zone 2 settings");
    EXPECT_EQ(host.m_modalRuns[0].className, "wxDialog");
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

}  // namespace
