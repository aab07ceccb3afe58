// The Help menu: the local help page and the maker's pages through the browser hook, what the
// user is told when nothing opens, and the About and Preferences dialogs run from the menu.

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "DialogInput.h"
#include "EditorFixture.h"
#include "ModalDriver.h"
#include "PanelFixtures.h"
#include "TempFolder.h"
#include "UIActions.h"
#include "panel/pages/EditControlDialog.h"
#include "shell/Resources.h"
#include "shell/frame/AboutDialog.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "shell/frame/PreferencesDialog.h"

namespace {

// The tests send menu events straight to the window and check what comes out at its edges: the
// URLs given to the browser hook, the messages shown and the dialogs opened. Each test starts its
// own editor, and the objects that catch the output are created before the command, because the
// command has finished, dialog included, by the time it returns. The help page is copied into the
// resource folder first, since opening it depends on the file being there.
void Command(CMainFrame& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(event);
}

// The browser: records each URL it is asked to open and answers with launched.
class CRecordingBrowser {
public:
    // The hook keeps a pointer to this object, which is why the class cannot be copied. The
    // parameter launched is captured by value because it is gone by the time the hook runs.
    explicit CRecordingBrowser(bool launched = true) {
        SetURLHook([this, launched](const wxString& url) {
            m_urls.push_back(url.ToStdString());
            return launched;
        });
    }
    // The hook must not outlive the object it points to, so another one is installed here, at the
    // end of each case's scope.
    ~CRecordingBrowser() { InstallFailingDialogHooks(); }
    CRecordingBrowser(const CRecordingBrowser&) = delete;
    CRecordingBrowser& operator=(const CRecordingBrowser&) = delete;

    std::vector<std::string> m_urls;
};

// A failed assertion in a helper returns from the helper only; the calling test carries on.
// ASSERT_TRUE also requires the function to return void.
void CopyHelpPage(const wxString& folder) {
    ASSERT_TRUE(wxCopyFile(HARMAK_SOURCE_RESOURCES "/help.html", folder + "/help.html"));
}

}  // namespace

TEST(HelpCommands, TheHelpPageOpensAsAFileURLOfTheResourceFolder) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    CopyHelpPage(editor.ResourceFolder());
    // A folder whose path holds a space and a '#', named as the resource folder.
    CTempFolder other;
    // An unescaped '#' would begin the URL's fragment and cut the path off after "Harmak resources
    // ", so this name shows whether the path is escaped.
    const wxString spaced = other.Path() + "/Harmak resources #2";
    ASSERT_TRUE(wxFileName::Mkdir(spaced));
    CopyHelpPage(spaced);

    struct SCase {
        const char* name;
        wxString folder;  // empty: the fixture's own
        bool fromWelcome;
    };
    const SCase kCases[] = {
        {"View help, the resource folder", "", false},
        {"the welcome dialog's choice", "", true},
        {"a resource folder with a space and a '#'", spaced, false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The override of the resource folder lasts for one turn of the loop. While the pointer is
        // null, the folder set up by the editor fixture applies.
        std::unique_ptr<CScopedEnv> folder;
        if (!c.folder.empty())
            folder = std::make_unique<CScopedEnv>(kResourceFolderVariable, c.folder);
        const wxString page =
            (c.folder.empty() ? editor.ResourceFolder() : c.folder) + "/help.html";
        CRecordingBrowser browser;
        if (c.fromWelcome)
            frame.ViewHelp();
        else
            Command(frame, kMenuHelp);
        ASSERT_EQ(browser.m_urls.size(), 1u);
        const wxString url = wxString::FromUTF8(browser.m_urls[0]);
        EXPECT_TRUE(url.StartsWith("file:///")) << url;
        EXPECT_FALSE(url.Contains(" ")) << url;
        // Turning the URL back into a path checks the escaping without spelling out the escaped
        // form here.
        EXPECT_EQ(wxFileName::URLToFileName(url).GetFullPath(), page);
    }
    EXPECT_TRUE(editor.Messages().Texts().empty());
}

TEST(HelpCommands, WhatCannotBeOpenedIsNamedInAMessage) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    const wxString page = editor.ResourceFolder() + "/help.html";
    struct SCase {
        const char* name;
        int command;
        bool pageThere;
        bool launched;
        std::vector<std::string> urls;
        std::vector<std::string> messages;
    };
    const std::string helpURL = wxFileName::FileNameToURL(wxFileName(page)).ToStdString();
    // One text serves both failures of the help command: the page is missing, or it is there and
    // the browser does not start.
    const std::string noPage = "Unable to open the help file: " + page.ToStdString();
    // In the first case the browser would answer true, yet no URL is expected: a missing page has
    // to be noticed before the browser is asked.
    const SCase kCases[] = {
        {"no help page", kMenuHelp, false, true, {}, {noPage}},
        {"the help page, no browser", kMenuHelp, true, false, {helpURL}, {noPage}},
        {"the web site", kMenuWebsite, true, true, {HARMAK_WEBSITE_URL}, {}},
        {"the web site, no browser",
         kMenuWebsite,
         true,
         false,
         {HARMAK_WEBSITE_URL},
         {std::string("Unable to open ") + HARMAK_WEBSITE_URL}},
        {"online support", kMenuOnlineSupport, true, true, {HARMAK_SUPPORT_URL}, {}},
        {"online support, no browser",
         kMenuOnlineSupport,
         true,
         false,
         {HARMAK_SUPPORT_URL},
         {std::string("Unable to open ") + HARMAK_SUPPORT_URL}},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The page is removed and copied anew, so no case depends on what the one before it left
        // in the folder.
        if (wxFileExists(page)) wxRemoveFile(page);
        if (c.pageThere) CopyHelpPage(editor.ResourceFolder());
        CMessageRecorder messages;
        CRecordingBrowser browser(c.launched);
        Command(frame, c.command);
        EXPECT_EQ(browser.m_urls, c.urls);
        EXPECT_EQ(messages.Texts(), c.messages);
    }
}

TEST(HelpCommands, AboutAndPreferencesRunModallyWithTheSettingsHidden) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    editor.OpenTemplate("Lead");

    // About. The shown settings window is mapped first (GTK's events processed): a map that
    // arrived only inside the dialog's loop would mark the hidden window shown again.
    frame.GetSettingsPanel()->Show();
    ProcessEvents(150);
    // Both values start as the opposite of what is expected, so the checks also fail if the dialog
    // never runs.
    bool settingsShown = true;
    int depth = -1;
    CModalDriver<CAboutDialog> about([&](CAboutDialog& dialog) {
        // This is read inside the dialog because the hidden state is of interest only while the
        // modal loop runs.
        settingsShown = frame.IsSettingsPanelShown();

        depth = wxGetApp().GetModalDepth();
        EXPECT_EQ(dialog.GetTitle(), "About Harmak Editor");
        const std::vector<wxString> texts = StaticTexts(dialog);
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(texts[0].StartsWith("Corvenna Harmak Editor Version 1.2 (build 7040)"))
            << texts[0];
        // The command returns only after the dialog has ended, so the driver has to press a
        // button.
        Press(dialog, wxID_OK);
    });
    Command(frame, wxID_ABOUT);
    EXPECT_TRUE(about.Acted());
    EXPECT_FALSE(settingsShown);
    EXPECT_EQ(depth, 1);

    // Preferences: cancelled, and the panel is repainted in case a view preference changed.
    frame.GetSettingsPanel()->Show();
    ProcessEvents(150);
    // This pass uses up any repaint still waiting. The pending repaint checked after the dialog
    // can then only come from the Preferences command.
    PumpPasses(1);
    ASSERT_FALSE(frame.IsRefreshPending());
    settingsShown = true;
    depth = -1;
    CModalDriver<CPreferencesDialog> preferences([&](CPreferencesDialog& dialog) {
        settingsShown = frame.IsSettingsPanelShown();
        depth = wxGetApp().GetModalDepth();
        EXPECT_EQ(dialog.GetId(), kPreferencesDialogId);
        EXPECT_EQ(dialog.GetTitle(), "Harmak Editor preferences");
        Press(dialog, wxID_CANCEL);
    });
    Command(frame, wxID_PREFERENCES);
    EXPECT_TRUE(preferences.Acted());
    EXPECT_FALSE(settingsShown);
    EXPECT_EQ(depth, 1);
    // The repaint is requested although the dialog was cancelled.
    EXPECT_TRUE(frame.IsRefreshPending());
    EXPECT_EQ(wxGetApp().GetModalDepth(), 0);
    EXPECT_TRUE(editor.Messages().Texts().empty());
}
