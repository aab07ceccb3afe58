// The main window on the screen: what a new user sees (screenshots for the developer to look
// at), and real input through the X server (run alone: they share the display).

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "ScreenGrab.h"
#include "UIActions.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/PanelCanvas.h"

TEST(MainWindowOnScreen, ScreenshotsOfTheEmptyWindowAndOfATemplate) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    EXPECT_EQ(MenuTitles(frame),
              (std::vector<std::string>{"File", "Edit", "View", "Device", "Template", "Help"}));
    ASSERT_NE(frame.GetStatusBar(), nullptr);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldsCount(), 5);
    EXPECT_FALSE(SaveScreenshot(frame, "main-frame-empty").empty());

    editor.OpenTemplate("Lead", "/songs/lead.syx");
    frame.wxFrame::SetStatusText("Opened template: /songs/lead.syx", 0);
    PumpPasses(3);
    EXPECT_FALSE(SaveScreenshot(frame, "main-frame-template").empty());
    // The panel as the screen shows it: the test panel's background where no control is.
    const wxPoint empty = frame.GetCanvas()->ClientToScreen(CTestPanelView::Empty());
    const wxImage seen = GrabScreen(wxRect(empty, wxSize(1, 1)));
    ASSERT_TRUE(seen.IsOk());
    EXPECT_EQ(wxColour(seen.GetRed(0, 0), seen.GetGreen(0, 0), seen.GetBlue(0, 0)),
              CTestPanelPictures::kPanel);
}

TEST(MainWindowOnScreen, TheHarmakEditionsOwnWindow) {
    // The Harmak's own panel and pictures: the window is its panel, the background picture less
    // the rows an expanded pane grows into.
    CEditorFixture::SOptions options;
    options.harmakPanel = true;
    CEditorFixture editor(options);
    ASSERT_TRUE(editor.StartUp());
    EXPECT_FALSE(editor.HarmakView().IsSynthLayout());
    CMainFrame& frame = editor.Frame();
    EXPECT_EQ(frame.GetCanvas()->GetSize(), wxSize(800, 403));
    editor.OpenTemplate("Lead", "/songs/lead.syx");
    PumpPasses(3);
    EXPECT_FALSE(SaveScreenshot(frame, "main-frame-harmak").empty());
}

TEST(MainWindowRealInput, ClickTabSelectAllAndADragReleasedOutside) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    editor.OpenTemplate("Lead");
    CRecordingTestView& view = editor.View();
    wxWindow& canvas = editor.Canvas();
    frame.Show();
    frame.Raise();
    ASSERT_TRUE(FocusForInput(&canvas));

    // A click selects the control under it; the idle pass runs as in the editor.
    ClickAt(canvas.ClientToScreen(view.At(CTestPanelView::kCutoff)));
    ASSERT_TRUE(WaitFor([&] {
        return SelectionIDs(view.GetSelection()) == std::vector<int>{CTestPanelView::kCutoff};
    }));
    // Tab moves on to the next control.
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] {
        return SelectionIDs(view.GetSelection()) == std::vector<int>{CTestPanelView::kResonance};
    }));
    // Ctrl+A is the menu's accelerator, also with the canvas focused.
    int selectAll = 0;
    frame.Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++selectAll; }, kMenuSelectAll);
    PressKey('a', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return selectAll == 1; }));

    // A drag released outside the window ends as one release at the outside point.
    view.Clear();
    wxUIActionSimulator sim;
    const wxPoint from = canvas.ClientToScreen(view.At(CTestPanelView::kCutoff));
    const wxPoint outside = frame.GetScreenRect().GetBottomRight() + wxPoint(40, 40);
    sim.MouseMove(from);
    ProcessEvents(60);
    sim.MouseDown();
    ProcessEvents(60);
    sim.MouseMove(from + wxPoint(20, 5));
    ProcessEvents(60);
    sim.MouseMove(outside);
    ProcessEvents(100);
    sim.MouseUp();
    ProcessEvents(200);
    PumpPasses(5);
    std::vector<CRecordingTestView::SButton> releases;
    for (const auto& button : view.m_buttons)
        if (button.released) releases.push_back(button);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].point, canvas.ScreenToClient(outside));
    EXPECT_EQ(view.GetDraggedControls(), nullptr);
}

TEST(MainWindowRealInput, APopUpMenuRaisesTheModalDepth) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    frame.Show();
    ASSERT_TRUE(FocusForInput(frame.GetCanvas()));
    wxMenu menu;
    menu.Append(kMenuCopy, "&Copy");
    int seen = -1;
    // Inside the menu's own loop: note the depth, then close the menu as the user would.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        seen = wxGetApp().GetModalDepth();
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    timer.StartOnce(300);
    frame.PopupMenuModal(menu, wxPoint(20, 20));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
}
