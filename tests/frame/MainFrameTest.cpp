// The main window's open templates: current template, title, closing one and closing all, and
// what the window keeps of a template that is gone.

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "PixelCanvas.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// One undoable edit: the control's name.
void Rename(CEditorTemplate& t, int id, const wxString& name) {
    // This object ends with the function, while the command stays in the history for later Undo
    // and Redo calls.
    CPlacedControl control(id, t.GetControlState(id));
    // The template takes over the command, so it is not deleted here.
    t.ExecuteCommand(new CSetNameCommand(&control, name, false));
}

// InputTest.cpp has a function of the same name. Both stand in unnamed namespaces, so they do not
// clash when the tests are linked together.
std::vector<std::string> Names(CMainFrame& frame) {
    std::vector<std::string> names;
    for (CEditorTemplate* t : frame.GetTemplates()) names.push_back(t->GetName().ToStdString());
    return names;
}

class MainFrameTest : public ::testing::Test {
protected:
    // No template is opened here, because several tests look at the empty window first.
    void SetUp() override { ASSERT_TRUE(m_editor.StartUp()); }
    CMainFrame& Frame() { return m_editor.Frame(); }

    CEditorFixture m_editor;
};

}  // namespace

TEST_F(MainFrameTest, TheTitleCarriesAStarExactlyWhileTheTemplateIsModified) {
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - No Template Loaded");
    CHarmakTemplate* t = m_editor.OpenTemplate("Lead", "/songs/lead.syx");
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - /songs/lead.syx");
    Rename(*t, CTestPanelView::kCutoff, "Bright");
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - /songs/lead.syx*");
    // Undoing the only edit takes the star away again, so the title follows the position in the
    // history and not merely the fact that something was once edited.
    t->Undo();
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - /songs/lead.syx");
    t->Redo();
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - /songs/lead.syx*");
    // Without a file the default file name stands in.
    m_editor.OpenTemplate("Pad Two");
    EXPECT_EQ(Frame().GetTitle(), "Harmak Editor - Unknown - Pad Two.syx");
}

TEST_F(MainFrameTest, AddingPutsTheNewTemplateFirstAndClosingMakesTheFirstCurrent) {
    CHarmakTemplate* first = m_editor.OpenTemplate("First");
    CHarmakTemplate* second = m_editor.OpenTemplate("Second");
    EXPECT_EQ(Names(Frame()), (std::vector<std::string>{"Unknown - Second", "Unknown - First"}));
    EXPECT_EQ(Frame().GetCurrentTemplate(), second);
    EXPECT_EQ(Frame().GetCurrentIndex(), 0);
    EXPECT_EQ(m_editor.View().GetTemplate(), second);

    // The template was not edited, so it closes without a question; the last line of the test
    // checks that no message appeared.
    Frame().CloseCurrentTemplate();
    EXPECT_EQ(Names(Frame()), std::vector<std::string>{"Unknown - First"});
    EXPECT_EQ(Frame().GetCurrentTemplate(), first);
    EXPECT_EQ(m_editor.View().GetTemplate(), first);

    Frame().CloseCurrentTemplate();
    EXPECT_TRUE(Frame().GetTemplates().empty());
    EXPECT_EQ(Frame().GetCurrentTemplate(), nullptr);
    // With no template left the index is -1, which must not be used to look into the list.
    EXPECT_EQ(Frame().GetCurrentIndex(), -1);
    EXPECT_EQ(m_editor.View().GetTemplate(), nullptr);
    EXPECT_TRUE(m_editor.Messages().Texts().empty());
}

TEST_F(MainFrameTest, ClosingAModifiedTemplateAsksAndDeletesTheOneAskedAbout) {
    CHarmakTemplate* kept = m_editor.OpenTemplate("Kept");
    CHarmakTemplate* asked = m_editor.OpenTemplate("Asked", "/songs/asked.syx");
    Rename(*asked, CTestPanelView::kCutoff, "Dark");
    // The question is answered No; meanwhile another template became current (a dump arriving
    // under the question does that): the one asked about is the one that goes.
    IEditorApp::SetMessageHook([&](const wxString& text, long, const wxString&) {
        EXPECT_EQ(text, "Save changes to template \"/songs/asked.syx\"?");
        // Index 1 is "Kept", which becomes current while the question about "Asked" is still open.
        // If closing looked up the current template again after the answer, it would delete "Kept"
        // and its pointer would dangle.
        Frame().SelectTemplate(1);
        return wxNO;
    });
    Frame().CloseCurrentTemplate();
    EXPECT_EQ(Names(Frame()), std::vector<std::string>{"Unknown - Kept"});
    EXPECT_EQ(Frame().GetCurrentTemplate(), kept);
}

TEST_F(MainFrameTest, AFailedSaveKeepsTheTemplateOpen) {
    CHarmakTemplate* t = m_editor.OpenTemplate("Unsaved");
    Rename(*t, CTestPanelView::kCutoff, "Dark");
    // The save asks for a name, and the dialog is cancelled.
    SetFileDialogHook([](const wxString&, const wxString&, const wxString&, long, wxString&) {
        return static_cast<int>(wxID_CANCEL);
    });
    // Yes leads to a save, the save needs a file name, and the cancelled dialog gives none. The
    // close has to stop there, or the edit would be lost.
    m_editor.Messages().Answer(wxYES);
    Frame().CloseCurrentTemplate();
    EXPECT_EQ(m_editor.Messages().Texts(),
              std::vector<std::string>{"Save changes to template \"Unknown - Unsaved\"?"});
    EXPECT_EQ(Frame().GetCurrentTemplate(), t);
}

// A plain TEST is used because each row needs a new editor: some rows end with the window deleted.
TEST(MainFrame, ClosingTheWindowAsksForEachModifiedTemplateUntilCancel) {
    struct SCase {
        const char* name;
        // The answers are used up in the order in which the questions come.
        std::vector<int> answers;
        bool canVeto;
        size_t questions;
        bool closed;
    };
    const SCase cases[] = {
        {"Cancel at the first keeps the window and asks nothing more", {wxCANCEL}, true, 1, false},
        {"No twice closes it", {wxNO, wxNO}, true, 2, true},
        {"a failed save keeps the window", {wxYES}, true, 1, false},
        {"a close that cannot be refused asks nothing", {}, false, 0, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEditorFixture editor;
        ASSERT_TRUE(editor.StartUp());
        CMainFrame& frame = editor.Frame();
        CHarmakTemplate* a = editor.OpenTemplate("A");
        CHarmakTemplate* b = editor.OpenTemplate("B");
        Rename(*a, CTestPanelView::kCutoff, "x");
        Rename(*b, CTestPanelView::kCutoff, "y");
        for (int answer : c.answers) editor.Messages().Answer(answer);
        // The save asks for a name, and the dialog is cancelled.
        SetFileDialogHook([](const wxString&, const wxString&, const wxString&, long, wxString&) {
            return static_cast<int>(wxID_CANCEL);
        });
        // Close takes a force flag, the reverse of canVeto. When forced, the window may not
        // refuse, so asking would be pointless and both edits are dropped.
        frame.Close(!c.canVeto);
        EXPECT_EQ(editor.Messages().Texts().size(), c.questions);
        // "B" was opened last and stands first in the list, so it is asked about first.
        if (c.questions == 2) {
            EXPECT_EQ(editor.Messages().Texts(),
                      (std::vector<std::string>{"Save changes to template \"Unknown - B\"?",
                                                "Save changes to template \"Unknown - A\"?"}));
        }
        EXPECT_EQ(frame.IsClosing(), c.closed);
        // The qualified call runs the idle processing of wxWidgets alone and bypasses the
        // application's override. That is enough to delete a closed window, since wxWidgets puts
        // off the deletion of a top-level window until idle time.
        static_cast<wxApp*>(wxTheApp)->wxApp::ProcessIdle();
        // Closing and deletion go together: a window that stayed open must still be reachable both
        // ways, and a deleted one must have cleared both pointers.
        EXPECT_EQ(wxGetApp().m_mainFrame == nullptr, c.closed);
        EXPECT_EQ(wxGetApp().MainFrameLink().Window() == nullptr, c.closed);
    }
}

TEST_F(MainFrameTest, IsFileNameInUseIgnoresTheCurrentTemplate) {
    m_editor.OpenTemplate("Other", "/songs/other.syx");
    m_editor.OpenTemplate("Mine", "/songs/mine.syx");
    // Saving a template under its own name has to stay possible, so only the other open templates
    // count.
    EXPECT_TRUE(Frame().IsFileNameInUse("/songs/other.syx"));
    EXPECT_FALSE(Frame().IsFileNameInUse("/songs/mine.syx"));
    // The comparison is case-sensitive: a name differing only in case counts as a different file.
    EXPECT_FALSE(Frame().IsFileNameInUse("/songs/OTHER.syx"));
}

TEST_F(MainFrameTest, ThePendingControlIsAnOwnCopyThatOpensTheSettingsAtTheNextPass) {
    m_editor.OpenTemplate("Lead");
    CEditorTemplate* t = Frame().GetCurrentTemplate();
    // The command's own copy, which dies with the command when the history drops it.
    auto* commandCopy = new CPlacedControl(CTestPanelView::kResonance,
                                           t->GetControlState(CTestPanelView::kResonance));
    // With true the settings wait for the next idle pass, unlike the direct opening with false.
    commandCopy->ShowSettings(true);
    // The object is gone before the pass that opens the settings, so the window needs a copy of
    // its own and not this pointer.
    delete commandCopy;
    EXPECT_FALSE(Frame().IsSettingsPanelShown());
    PumpPasses(1);
    EXPECT_TRUE(Frame().IsSettingsPanelShown());
    EXPECT_EQ(Frame().GetSettingsControlId(), CTestPanelView::kResonance);
    // The pending control is used up by opening the settings; if it stayed, later passes would
    // open them again.
    EXPECT_EQ(Frame().GetPendingEditControl(), nullptr);
}

TEST_F(MainFrameTest, NothingIsKeptOfATemplateThatWentOrStoppedBeingCurrent) {
    CHarmakTemplate* first = m_editor.OpenTemplate("First");
    m_editor.OpenTemplate("Second");
    CRecordingTestView& view = m_editor.View();
    wxWindow& canvas = m_editor.Canvas();

    // In the middle of a drag: switch, then close.
    SendMouse(canvas, wxEVT_LEFT_DOWN, view.At(CTestPanelView::kCutoff));
    SendMouse(canvas, wxEVT_MOTION, view.At(CTestPanelView::kResonance));
    // Index 1 is "First". The switch has to drop the drag, because the dragged controls belong to
    // the template that is no longer current.
    Frame().SelectTemplate(1);
    EXPECT_EQ(view.GetTemplate(), first);
    EXPECT_EQ(view.GetDraggedControls(), nullptr);
    SendMouse(canvas, wxEVT_LEFT_DOWN, view.At(CTestPanelView::kCutoff));
    SendMouse(canvas, wxEVT_MOTION, view.At(CTestPanelView::kResonance));
    Frame().CloseCurrentTemplate();
    // The button is still down from the user's point of view, so a motion and a release arrive
    // after the template has been deleted. They now meet "Second" and must find nothing of the old
    // drag.
    SendMouse(canvas, wxEVT_MOTION, view.At(CTestPanelView::kLocked));
    SendMouse(canvas, wxEVT_LEFT_UP, view.At(CTestPanelView::kLocked));

    // With the settings open and a control pending: close the last one.
    CPlacedControl control(CTestPanelView::kCutoff,
                           Frame().GetCurrentTemplate()->GetControlState(CTestPanelView::kCutoff));
    control.ShowSettings(false);
    EXPECT_TRUE(Frame().IsSettingsPanelShown());
    // The settings are already open and a second request is left waiting, so closing has to clear
    // both.
    control.ShowSettings(true);
    Frame().CloseCurrentTemplate();
    EXPECT_EQ(Frame().GetPendingEditControl(), nullptr);
    EXPECT_EQ(Frame().GetSettingsControlId(), -1);
    EXPECT_FALSE(Frame().IsSettingsPanelShown());
    EXPECT_EQ(view.GetTemplate(), nullptr);
    // A request that survived the close would open the settings in one of these passes, for a
    // control whose template no longer exists.
    PumpPasses(3);
    EXPECT_FALSE(Frame().IsSettingsPanelShown());
}

TEST_F(MainFrameTest, TheCanvasShowsTheViewWithATemplateAndGreyWithout) {
    const wxSize size = Frame().GetCanvas()->GetClientSize();
    EXPECT_EQ(size, wxSize(CTestPanelPictures::kWidth, CTestPanelPictures::kHeight));
    {
        // The picture starts black, so grey in the middle proves that the window painted there.
        CPixelCanvas canvas(size.x, size.y, *wxBLACK);
        Frame().PaintInto(canvas.DC());
        EXPECT_EQ(canvas.Pixel(size.x / 2, size.y / 2), wxColour(170, 170, 170));
    }
    m_editor.OpenTemplate("Lead");
    CPixelCanvas canvas(size.x, size.y, *wxBLACK);
    Frame().PaintInto(canvas.DC());
    EXPECT_NE(canvas.Pixel(size.x / 2, size.y / 2), wxColour(170, 170, 170));
    const wxPoint empty = CTestPanelView::Empty();
    // This point lies beside the controls, so the panel's own background colour shows that the
    // view was drawn and not just something other than grey.
    EXPECT_EQ(canvas.Pixel(empty.x, empty.y), CTestPanelPictures::kPanel);
}

TEST_F(MainFrameTest, TheWindowHasTheViewsSizeFixedAndFiveStatusFields) {
    CMainFrame& frame = Frame();
    EXPECT_EQ(frame.GetCanvas()->GetSize(), wxSize(480, 400));
    EXPECT_EQ(frame.GetCanvas()->GetPosition(), wxPoint(0, 0));
    EXPECT_FALSE(frame.HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame.HasFlag(wxMAXIMIZE_BOX));
    // Equal minimum, maximum and current sizes keep the window from being resized, in addition to
    // the missing border and maximise box.
    EXPECT_EQ(frame.GetMinSize(), frame.GetSize());
    EXPECT_EQ(frame.GetMaxSize(), frame.GetSize());
    wxStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetFieldsCount(), 5);
    // The four fixed fields take 3 * 74 + 84 = 306 pixels and field 0 gets the rest, here 480 -
    // 306 = 174.
    const int widths[] = {480 - 306, 74, 74, 74, 84};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->GetStatusWidth(i), widths[i]) << "field " << i;
    EXPECT_FALSE(bar->HasFlag(wxSTB_SIZEGRIP));

    // A pane that grows the window goes through the same one operation.
    frame.SetClientSize(wxSize(600, 520));
    EXPECT_EQ(frame.GetCanvas()->GetSize(), wxSize(600, 520));
    EXPECT_EQ(frame.GetClientSize(), wxSize(600, 520));
    // The limits have to move along with the new size, or the old maximum would hold the window
    // back.
    EXPECT_EQ(frame.GetMinSize(), frame.GetSize());
    EXPECT_EQ(bar->GetStatusWidth(0), 600 - 306);
    // A panel narrower than the fixed fields gives field 0 nothing, never a proportion.
    frame.SetClientSize(wxSize(200, 300));
    // The subtraction would give 200 - 306 = -106, and wxWidgets reads a negative field width as a
    // share of the free space, so the width has to stop at 0.
    EXPECT_EQ(bar->GetStatusWidth(0), 0);
}
