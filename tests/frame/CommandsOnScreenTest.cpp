// The commands with real input and on the screen: the context menu chosen from with the keyboard,
// and the window after opening a converted file (a screenshot to look at).

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <vector>

#include "EditorFixture.h"
#include "ScreenGrab.h"
#include "UIActions.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

TEST(CommandsRealInput, TheKeyboardContextMenuOpensAtTheSelectionAndRunsTheChosenItem) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    frame.Show();
    CHarmakTemplate* t = editor.OpenTemplate("Popup");
    frame.SelectControl(CTestPanelView::kCutoff, true);
    ASSERT_TRUE(FocusForInput(frame.GetCanvas()));
    int depth = -1;
    // Inside the menu's own loop: the first item (Cut) chosen as the user would.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        depth = wxGetApp().GetModalDepth();
        wxUIActionSimulator sim;
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    timer.StartOnce(300);
    wxContextMenuEvent keyboard(wxEVT_CONTEXT_MENU, frame.GetId(), wxDefaultPosition);
    frame.OnContextMenu(keyboard);
    PumpPasses(5);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
    EXPECT_EQ(t->GetUndoDescription(), "Cut Control");
}

// A right click opens the menu where the pointer is: a click just inside the menu's top left
// corner, the first item, chooses Cut; a menu placed anywhere else would take no item.
TEST(CommandsRealInput, ARightClickOpensTheMenuAtThePointer) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    frame.Show();
    // Away from the screen's corner, so screen and window coordinates differ.
    frame.Move(200, 150);
    CHarmakTemplate* t = editor.OpenTemplate("Popup");
    wxWindow& canvas = editor.Canvas();
    ASSERT_TRUE(FocusForInput(&canvas));
    const wxPoint at = canvas.ClientToScreen(editor.View().At(CTestPanelView::kCutoff));
    int depth = -1;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        depth = wxGetApp().GetModalDepth();
        wxUIActionSimulator sim;
        sim.MouseMove(at + wxPoint(24, 12));
        wxYield();
        sim.MouseClick();
    });
    timer.StartOnce(400);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    ProcessEvents(60);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitFor([&] { return t->GetUndoDescription() == "Cut Control"; }, 3000));
    EXPECT_EQ(depth, 1);
    PumpPasses(3);
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
}

TEST(CommandsOnScreen, TheWindowAfterOpeningAConvertedBriscaFile) {
    CTempFolder files;
    CBriscaTemplate brisca;
    brisca.SetName("Brisca Lead");
    brisca.GetControlState(0)->SetType(eTypeCC, true);
    brisca.GetControlState(0)->SetName("Cutoff");
    const CSysExStream image = brisca.WriteSysEx();
    const wxString path = files / "brisca.syx";
    {
        std::ofstream out(path.fn_str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
    }
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    frame.Show();
    ASSERT_TRUE(frame.OpenTemplateFile(path, true));
    EXPECT_EQ(frame.GetTitle(), "Harmak Editor - " + path + "*");
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0), "Opened template: " + path);
    PumpPasses(3);
    EXPECT_FALSE(SaveScreenshot(frame, "converted-brisca").empty());
}
