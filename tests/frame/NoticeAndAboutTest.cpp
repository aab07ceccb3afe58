// The old-OS notice and the about box: the notice's switch, the about box's title and text, its
// image painted at the top left of the shown dialog, and an image that cannot be read.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "DialogInput.h"
#include "ModalDriver.h"
#include "PanelFixtures.h"
#include "ScreenGrab.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/fields/XRCLookup.h"
#include "shell/Preferences.h"
#include "shell/frame/AboutDialog.h"
#include "shell/frame/OldOSDialog.h"

namespace {

class OldOSDialogTest : public ::testing::Test {
protected:
    CSavedPreferences saved;
    CScopedLayouts layouts{HARMAK_SOURCE_RESOURCES "/Common.xrc"};
};

wxString AboutText(CAboutDialog& dialog) {
    const std::vector<wxString> texts = StaticTexts(dialog);
    return texts.empty() ? wxString() : texts[0];
}

// The screen's pixels of the shown dialog's client area.
wxImage ShownPixels(wxWindow& dialog) {
    dialog.Show();
    dialog.Raise();
    ProcessEvents(150);
    const wxPoint origin = dialog.ClientToScreen(wxPoint(0, 0));
    return GrabScreen(wxRect(origin, dialog.GetClientSize()));
}

}  // namespace

TEST_F(OldOSDialogTest, TickingDontShowTurnsTheNoticeOff) {
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "not ticked");
        g_ShowOldOSDialog = 1;
        COldOSDialog dialog(nullptr);
        EXPECT_EQ(dialog.GetId(), 10057);
        EXPECT_EQ(dialog.GetTitle(), "Old operating system detected");
        CModalDriver<COldOSDialog> driver([&](COldOSDialog& shown) {
            FindXRCControl<wxCheckBox>(&shown, "Dont_Show_This_Message_Again")->SetValue(tick);
            Press(shown, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), 0);
        EXPECT_EQ(g_ShowOldOSDialog, tick ? 0 : 1);
    }
}

TEST(AboutDialogTest, TheEditorsBoxHasItsTitleAndText) {
    CTempResourceFolder resources;
    CAboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About Harmak Editor");
    EXPECT_TRUE(AboutText(dialog).StartsWith("Corvenna Harmak Editor Version 1.2 (build 7040)"))
        << AboutText(dialog);
    EXPECT_NE(wxWindow::FindWindowById(wxID_OK, &dialog), nullptr);
    CModalDriver<CAboutDialog> driver([](CAboutDialog& shown) { Press(shown, wxID_OK); });
    EXPECT_EQ(dialog.ShowModal(), 0);
}

// A missing or unreadable picture leaves the text-only layout and logs nothing (the test main
// fails a test on any logged error, which would have become a log box).
TEST(AboutDialogTest, AnImageThatCannotBeReadLeavesTheTextOnly) {
    struct Case {
        const char* name;
        bool writeJunk;
    };
    for (const Case& c : {Case{"no picture", false}, Case{"not a picture", true}}) {
        SCOPED_TRACE(c.name);
        CTempResourceFolder resources;
        if (c.writeJunk) resources.WriteJunk("signatures.png");
        CAboutDialog dialog(nullptr);
        EXPECT_FALSE(dialog.HasImage());
        EXPECT_EQ(dialog.GetSizer()->GetItemCount(), 1u);
        EXPECT_TRUE(AboutText(dialog).StartsWith("Corvenna Harmak Editor"));
    }
}

// The picture is painted into the shown dialog at its top left, beside the text, on the white
// background; so is a picture the size of the whole text column.
TEST(AboutDialogTest, TheImageIsPaintedAtTheTopLeftOnScreen) {
    const wxColour red(200, 30, 40), blue(20, 40, 210);
    struct Case {
        const char* name;
        wxSize size;
    };
    for (const Case& c :
         {Case{"a small picture", wxSize(60, 40)}, Case{"a tall picture", wxSize(90, 420)}}) {
        SCOPED_TRACE(c.name);
        CTempResourceFolder resources;
        // A blue square in the picture's bottom right, so a picture drawn elsewhere or cut shows.
        const wxRect square(c.size.x - 10, c.size.y - 10, 10, 10);
        resources.WriteTwoColourPNG("signatures", c.size.x, c.size.y, red, blue, square);
        CAboutDialog dialog(nullptr);
        ASSERT_TRUE(dialog.HasImage());
        EXPECT_EQ(dialog.GetSizer()->GetItemCount(), 2u);
        EXPECT_GE(dialog.GetClientSize().y, c.size.y);

        const wxImage pixels = ShownPixels(dialog);
        ASSERT_TRUE(pixels.IsOk());
        auto colourAt = [&](int x, int y) {
            return wxColour(pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y));
        };
        EXPECT_EQ(colourAt(0, 0), red);
        EXPECT_EQ(colourAt(c.size.x - 11, c.size.y - 11), red);
        EXPECT_EQ(colourAt(c.size.x - 1, c.size.y - 1), blue);
        EXPECT_EQ(colourAt(c.size.x - 10, c.size.y - 10), blue);
        // Beside and under the picture: the white background.
        EXPECT_EQ(colourAt(c.size.x + 1, 1), *wxWHITE);
        if (pixels.GetHeight() > c.size.y + 1) {
            EXPECT_EQ(colourAt(1, c.size.y + 1), *wxWHITE);
        }
        if (c.size.y < 100) {
            EXPECT_NE(SaveScreenArtefact("frame", "about", dialog.GetScreenRect(), 1), "");
        }
        dialog.Hide();
    }
}

TEST(AboutDialogTest, TheBoxWithoutAPictureOnScreen) {
    CTempResourceFolder resources;
    CAboutDialog dialog(nullptr);
    dialog.Show();
    ProcessEvents(100);
    EXPECT_NE(SaveScreenArtefact("frame", "about-text-only", dialog.GetScreenRect(), 1), "");
    dialog.Hide();
}

TEST_F(OldOSDialogTest, TheShownNoticeOnScreen) {
    COldOSDialog dialog(nullptr);
    dialog.Show();
    ProcessEvents(100);
    EXPECT_NE(SaveScreenArtefact("frame", "old-os", dialog.GetScreenRect(), 2), "");
    dialog.Hide();
}
