#include <gtest/gtest.h>

#include "TestApp.h"

TEST(HarmakAnswers, PitchBendOnTheJoystickAndPadAxesOnly) {
    CEditorApp& app = wxGetApp();
    for (int id = -1; id <= 150; ++id) {
        SCOPED_TRACE(id);
        bool expected = id == 87 || (id >= 89 && id <= 92);
        EXPECT_EQ(app.SupportsPitchBend(id), expected);
    }
}

TEST(HarmakAnswers, ImportableTypes) {
    CEditorApp& app = wxGetApp();
    for (int type = -1; type <= 13; ++type) {
        SCOPED_TRACE(type);
        bool expected = (type >= 0 && type <= 6) || type == 9 || type == 10;
        EXPECT_EQ(app.IsImportableControlType(type), expected);
    }
}

TEST(HarmakAnswers, AboutTextAndUpdateInstructions) {
    CEditorApp& app = wxGetApp();
    EXPECT_TRUE(
        app.GetAboutText().StartsWith("Corvenna Harmak Editor Version 1.2 (build 7040)\n\n"));
    EXPECT_TRUE(app.GetAboutText().EndsWith("\n"));
    wxString text = app.GetOSUpdateInstructions();
    int count = 0;
    for (size_t pos = text.find("Harmak"); pos != wxString::npos;
         pos = text.find("Harmak", pos + 1))
        ++count;
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(text.Contains("\t\"WAITING NEW O/S\"\n\n"));
}

TEST(MessageBoxHook, RecordsTextStyleAndScriptedAnswer) {
    CMessageRecorder messages;
    messages.Answer(wxNO);
    EXPECT_EQ(wxGetApp().ShowMessage("Save?", wxYES_NO), wxNO);
    EXPECT_EQ(wxGetApp().ShowMessage("Done", wxOK), wxOK);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Save?");
    EXPECT_EQ(messages.Messages()[0].style, wxYES_NO | wxCENTRE);
}
