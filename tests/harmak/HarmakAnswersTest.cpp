/*
 * Pins down the answers the Harmak edition gives through IEditorApp: titles, length limits, yes/no
 * features, and which control ids and types qualify for what. Tests that ask these questions fetch
 * the app with GetEditorApp() and only query it, so they need no particular order. Id and type
 * questions are swept over a range that starts at -1, so refusals are checked as well as
 * acceptances. One further test covers CMessageRecorder, which captures ShowMessage calls and
 * supplies their answers.
 */
#include <gtest/gtest.h>

#include "TestApp.h"

TEST(HarmakAnswers, PitchBendOnTheJoystickAndPadAxesOnly) {
    IEditorApp& app = GetEditorApp();
    for (int id = -1; id <= 150; ++id) {
        SCOPED_TRACE(id);
        // Joystick axis 88 is deliberately outside the set: 87 gives true, 88 false, 89 to 92
        // true, 93 false again.
        bool expected = id == 87 || (id >= 89 && id <= 92);
        EXPECT_EQ(app.SupportsPitchBend(id), expected);
    }
}

TEST(HarmakAnswers, ImportableTypes) {
    IEditorApp& app = GetEditorApp();
    for (int type = -1; type <= 13; ++type) {
        SCOPED_TRACE(type);
        // The accepted types have a gap: 6 passes, 7 and 8 are refused, 9 and 10 pass, 11 is
        // refused.
        bool expected = (type >= 0 && type <= 6) || type == 9 || type == 10;
        EXPECT_EQ(app.IsImportableControlType(type), expected);
    }
}

TEST(HarmakAnswers, AboutTextAndUpdateInstructions) {
    IEditorApp& app = GetEditorApp();
    EXPECT_TRUE(
        app.GetAboutText().StartsWith("Corvenna Harmak Editor Version 1.2 (build 7040)\n\n"));
    EXPECT_TRUE(app.GetAboutText().EndsWith("\n"));
    wxString text = app.GetOSUpdateInstructions();
    int count = 0;
    // Resuming one character past each hit finds the next occurrence; the search is
    // case-sensitive, so "HARMAK" would not add to the count.
    for (size_t pos = text.find("Harmak"); pos != wxString::npos;
         pos = text.find("Harmak", pos + 1))
        ++count;
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(text.Contains("\t\"WAITING NEW O/S\"\n\n"));
}

TEST(MessageBoxHook, RecordsTextStyleAndScriptedAnswer) {
    CMessageRecorder messages;
    // Scripts a single answer, which the first call uses up; the wxOK box after it gets wxOK
    // without a script.
    messages.Answer(wxNO);
    EXPECT_EQ(wxGetApp().ShowMessage("Save?", wxYES_NO), wxNO);
    EXPECT_EQ(wxGetApp().ShowMessage("Done", wxOK), wxOK);
    // ASSERT stops the test here, since indexing entry 0 below would be invalid if nothing had
    // been recorded.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Save?");
    // The caller passed only wxYES_NO; wxCENTRE is added on the way, and the recorded style
    // includes it.
    EXPECT_EQ(messages.Messages()[0].style, wxYES_NO | wxCENTRE);
}

TEST(HarmakAnswers, WhatTheEditionOffers) {
    IEditorApp& app = GetEditorApp();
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
        // Points to a non-const member taking no arguments, so making one of the listed methods
        // const, or giving it a parameter, stops this table compiling.
        bool (IEditorApp::*question)();
        bool answer;
    };
    const Case kCases[] = {
        {"SupportsSysExControls", &IEditorApp::SupportsSysExControls, true},
        {"HasSynthTemplateOption", &IEditorApp::HasSynthTemplateOption, true},
        {"HasAudioFXSettings", &IEditorApp::HasAudioFXSettings, true},
        {"SupportsExpandingPages", &IEditorApp::SupportsExpandingPages, true},
        {"HasSecondMIDIPort", &IEditorApp::HasSecondMIDIPort, true},
        {"HasSecondUSBPort", &IEditorApp::HasSecondUSBPort, false},
        {"UsesMIDIGroups", &IEditorApp::UsesMIDIGroups, false},
        {"HasAutoSnapshot", &IEditorApp::HasAutoSnapshot, true},
        {"HasManufacturerName", &IEditorApp::HasManufacturerName, true},
        {"HasKeyboard", &IEditorApp::HasKeyboard, true},
        {"HasKeyboardZones", &IEditorApp::HasKeyboardZones, true},
        {"HasAftertouchSetting", &IEditorApp::HasAftertouchSetting, true},
        {"HasTemplatePotPickup", &IEditorApp::HasTemplatePotPickup, false},
        {"HasPatchLibrarian", &IEditorApp::HasPatchLibrarian, true},
        {"HasSynthControlOptions", &IEditorApp::HasSynthControlOptions, false},
        {"HasBulkDumps", &IEditorApp::HasBulkDumps, true},
        {"ChecksOSVersion", &IEditorApp::ChecksOSVersion, true},
        {"HasGroupPages", &IEditorApp::HasGroupPages, false},
        {"HasPadAxisTypes", &IEditorApp::HasPadAxisTypes, true},
        {"HasRightUpSpringMode", &IEditorApp::HasRightUpSpringMode, false},
        {"HasOSUpdate", &IEditorApp::HasOSUpdate, true},
        {"AllowsMMCControlNames", &IEditorApp::AllowsMMCControlNames, false},
        {"HasOnOffDisplayFormat", &IEditorApp::HasOnOffDisplayFormat, true},
        {"HasViewMenu", &IEditorApp::HasViewMenu, true},
        {"SupportsPluginMaps", &IEditorApp::SupportsPluginMaps, false},
        {"IsBulkDumpSingleStream", &IEditorApp::IsBulkDumpSingleStream, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The parentheses around app.*c.question are required because a call binds tighter than
        // the .* operator.
        EXPECT_EQ((app.*c.question)(), c.answer);
    }
}

TEST(HarmakAnswers, WhatEachControlOffers) {
    IEditorApp& app = GetEditorApp();
    for (int id = -1; id <= 150; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(app.IsJoystickAxis(id), id == 87 || id == 88);
        EXPECT_EQ(app.IsTouchPadAxis(id), id >= 89 && id <= 92);
        // From here on the answer is the same for every id, even -1, so adding a range check to
        // one of the two true answers would fail this test.
        EXPECT_FALSE(app.SupportsAftertouch(id));
        EXPECT_FALSE(app.Supports14BitValues(id));
        EXPECT_TRUE(app.SupportsCatchup(id));
        EXPECT_TRUE(app.SupportsSnapshotValue(id));
        EXPECT_FALSE(app.SupportsDrumNote(id));
        EXPECT_FALSE(app.IsFixedControl(id));
    }
}
