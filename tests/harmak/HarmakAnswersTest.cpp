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

TEST(HarmakAnswers, WhatTheEditionOffers) {
    CEditorApp& app = wxGetApp();
    EXPECT_EQ(app.GetAppTitle(), "Harmak Editor");
    EXPECT_EQ(app.GetProductName(), "Harmak");
    EXPECT_EQ(app.GetMaxControlNameLength(), 16);
    EXPECT_EQ(app.GetDisplayNameLength(), 7);
    EXPECT_EQ(app.GetDeviceType(), eHarmak);
    EXPECT_EQ(app.GetMaxSysExLength(), 18);
    EXPECT_EQ(app.GetDefaultMIDIDeviceName(), "Brisca");
    EXPECT_EQ(app.GetResourceName(), "HarmakEditor");

    struct Case {
        const char* name;
        bool (CEditorApp::*question)();
        bool answer;
    };
    const Case kCases[] = {
        {"SupportsSysExControls", &CEditorApp::SupportsSysExControls, true},
        {"HasSynthTemplateOption", &CEditorApp::HasSynthTemplateOption, true},
        {"HasAudioFXSettings", &CEditorApp::HasAudioFXSettings, true},
        {"SupportsExpandingPages", &CEditorApp::SupportsExpandingPages, true},
        {"HasSecondMIDIPort", &CEditorApp::HasSecondMIDIPort, true},
        {"HasSecondUSBPort", &CEditorApp::HasSecondUSBPort, false},
        {"UsesMIDIGroups", &CEditorApp::UsesMIDIGroups, false},
        {"HasAutoSnapshot", &CEditorApp::HasAutoSnapshot, true},
        {"HasManufacturerName", &CEditorApp::HasManufacturerName, true},
        {"HasKeyboard", &CEditorApp::HasKeyboard, true},
        {"HasKeyboardZones", &CEditorApp::HasKeyboardZones, true},
        {"HasAftertouchSetting", &CEditorApp::HasAftertouchSetting, true},
        {"HasTemplatePotPickup", &CEditorApp::HasTemplatePotPickup, false},
        {"HasPatchLibrarian", &CEditorApp::HasPatchLibrarian, true},
        {"HasSynthControlOptions", &CEditorApp::HasSynthControlOptions, false},
        {"HasBulkDumps", &CEditorApp::HasBulkDumps, true},
        {"ChecksOSVersion", &CEditorApp::ChecksOSVersion, true},
        {"HasGroupPages", &CEditorApp::HasGroupPages, false},
        {"HasPadAxisTypes", &CEditorApp::HasPadAxisTypes, true},
        {"HasRightUpSpringMode", &CEditorApp::HasRightUpSpringMode, false},
        {"HasOSUpdate", &CEditorApp::HasOSUpdate, true},
        {"AllowsMMCControlNames", &CEditorApp::AllowsMMCControlNames, false},
        {"HasOnOffDisplayFormat", &CEditorApp::HasOnOffDisplayFormat, true},
        {"HasViewMenu", &CEditorApp::HasViewMenu, true},
        {"SupportsPluginMaps", &CEditorApp::SupportsPluginMaps, false},
        {"IsBulkDumpSingleStream", &CEditorApp::IsBulkDumpSingleStream, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((app.*c.question)(), c.answer);
    }
}

TEST(HarmakAnswers, WhatEachControlOffers) {
    CEditorApp& app = wxGetApp();
    for (int id = -1; id <= 150; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(app.IsJoystickAxis(id), id == 87 || id == 88);
        EXPECT_EQ(app.IsTouchPadAxis(id), id >= 89 && id <= 92);
        EXPECT_FALSE(app.SupportsAftertouch(id));
        EXPECT_FALSE(app.Supports14BitValues(id));
        EXPECT_TRUE(app.SupportsCatchup(id));
        EXPECT_TRUE(app.SupportsSnapshotValue(id));
        EXPECT_FALSE(app.SupportsDrumNote(id));
        EXPECT_FALSE(app.IsFixedControl(id));
    }
}
