/*
 * Checks the test harness itself: a message box must reach the replaceable hook with its caption
 * and a raised modal depth, and a driver must be able to act on a dialog blocked in ShowModal().
 * The hook is shared state, so the message test puts the failing one back before it goes on. The
 * dialog tests build the driver before ShowModal(), because that call returns only once the dialog
 * has ended.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "DialogInput.h"
#include "ModalDriver.h"
#include "TestApp.h"
#include "shell/EditorApp.h"

// A message box counts as modal UI while it is open, and its caption reaches the hook.
TEST(ModalHarness, AMessageRaisesTheModalDepthAndCarriesItsCaption) {
    IEditorApp& app = GetEditorApp();
    // Neither start value is one expected below, so a hook that never runs fails the test.
    int depthInside = -1;
    wxString captionInside = "unset";
    IEditorApp::SetMessageHook([&](const wxString&, long, const wxString& caption) {
        depthInside = app.GetModalDepth();
        captionInside = caption;
        return wxOK;
    });
    app.ShowMessage("plain", wxOK);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(captionInside, "");
    app.ShowMessage("info", wxOK, "Selection info");
    EXPECT_EQ(captionInside, "Selection info");
    EXPECT_EQ(app.GetModalDepth(), 0);
    // The lambda refers to locals of this test, so it must not stay installed after they are gone.
    InstallFailingMessageHook();

    CMessageRecorder recorder;
    app.ShowMessage("info", wxOK, "Selection info");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].caption, "Selection info");
}

namespace {
class CSmallDialog : public wxDialog {
public:
    CSmallDialog() : wxDialog(nullptr, wxID_ANY, "small") {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(this, wxID_OK, "OK"));
        SetSizerAndFit(sizer);
    }
};
}  // namespace

TEST(ModalHarness, TheDriverActsInsideTheModalLoop) {
    CSmallDialog dialog;
    CModalDriver<CSmallDialog> driver([](CSmallDialog& shown) { Press(shown, wxID_OK); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(driver.Acted());
}

TEST(ModalHarness, TheWatchdogEndsADialogTheActionLeftOpenAndFails) {
    CSmallDialog dialog;
    ::testing::TestPartResultArray failures;
    int result = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Declared after the reporter and so destroyed before it, which keeps a failure raised as
        // late as the driver's destructor inside the interception.
        CModalDriver<CSmallDialog> driver([](CSmallDialog&) {}, 200);
        result = dialog.ShowModal();
    }
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).failed());
}
