// The headless application object of the build tools: the same Harmak answers as the window's
// application object, installed while it lives, and message boxes that nobody sees but that a
// tool can count.

#include <gtest/gtest.h>

#include <memory>

#include "Harmak/HarmakToolApp.h"
#include "TestApp.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// The checks compare addresses, so they tell which object is installed, not merely that two
// objects answer alike.
TEST(HarmakToolApp, StandsInWhileItLivesAndGivesTheApplicationBack) {
    IEditorApp* window = &GetEditorApp();
    {
        // The inner block ends the tool's life before the last check, because its destructor is
        // what has to put the earlier object back.
        CHarmakToolApp tool;
        EXPECT_EQ(&GetEditorApp(), &tool);
    }
    EXPECT_EQ(&GetEditorApp(), window);
}

TEST(HarmakToolApp, AnswersAsTheWindowsApplicationObject) {
    // This reference has to be taken before the tool is constructed. Afterwards GetEditorApp()
    // returns the tool, and every comparison below would set the tool against itself.
    IEditorApp& window = GetEditorApp();
    CHarmakToolApp tool;
    struct SQuestion {
        const char* name;
        // A pointer to a virtual member still dispatches on the object it is applied to, so one
        // table row puts the same question to both objects.
        bool (IEditorApp::*ask)();
    };
    const SQuestion kQuestions[] = {
        {"SupportsSysExControls", &IEditorApp::SupportsSysExControls},
        {"HasSynthTemplateOption", &IEditorApp::HasSynthTemplateOption},
        {"HasAudioFXSettings", &IEditorApp::HasAudioFXSettings},
        {"SupportsExpandingPages", &IEditorApp::SupportsExpandingPages},
        {"HasSecondMIDIPort", &IEditorApp::HasSecondMIDIPort},
        {"HasSecondUSBPort", &IEditorApp::HasSecondUSBPort},
        {"UsesMIDIGroups", &IEditorApp::UsesMIDIGroups},
        {"HasAutoSnapshot", &IEditorApp::HasAutoSnapshot},
        {"HasManufacturerName", &IEditorApp::HasManufacturerName},
        {"HasKeyboard", &IEditorApp::HasKeyboard},
        {"HasKeyboardZones", &IEditorApp::HasKeyboardZones},
        {"HasAftertouchSetting", &IEditorApp::HasAftertouchSetting},
        {"HasTemplatePotPickup", &IEditorApp::HasTemplatePotPickup},
        {"HasPatchLibrarian", &IEditorApp::HasPatchLibrarian},
        {"HasSynthControlOptions", &IEditorApp::HasSynthControlOptions},
        {"HasBulkDumps", &IEditorApp::HasBulkDumps},
        {"ChecksOSVersion", &IEditorApp::ChecksOSVersion},
        {"HasGroupPages", &IEditorApp::HasGroupPages},
        {"HasPadAxisTypes", &IEditorApp::HasPadAxisTypes},
        {"HasRightUpSpringMode", &IEditorApp::HasRightUpSpringMode},
        {"HasOSUpdate", &IEditorApp::HasOSUpdate},
        {"AllowsMMCControlNames", &IEditorApp::AllowsMMCControlNames},
        {"HasOnOffDisplayFormat", &IEditorApp::HasOnOffDisplayFormat},
        {"HasViewMenu", &IEditorApp::HasViewMenu},
        {"SupportsPluginMaps", &IEditorApp::SupportsPluginMaps},
        {"IsBulkDumpSingleStream", &IEditorApp::IsBulkDumpSingleStream},
    };
    IEditorApp& headless = tool;
    for (const SQuestion& q : kQuestions) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ((headless.*q.ask)(), (window.*q.ask)());
    }
    EXPECT_EQ(tool.GetAppTitle(), window.GetAppTitle());
    EXPECT_EQ(tool.GetAboutText(), window.GetAboutText());
    EXPECT_EQ(tool.GetDisplayNameLength(), window.GetDisplayNameLength());
    EXPECT_EQ(tool.GetMaxControlNameLength(), window.GetMaxControlNameLength());
    EXPECT_EQ(tool.GetResourceName(), window.GetResourceName());
    // Only agreement is checked, not which ids get a yes. The sweep starts at -1 so that a
    // negative id is compared too.
    for (int id = -1; id <= 150; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(tool.SupportsPitchBend(id), window.SupportsPitchBend(id));
        EXPECT_EQ(tool.IsTouchPadAxis(id), window.IsTouchPadAxis(id));
        EXPECT_EQ(tool.IsJoystickAxis(id), window.IsJoystickAxis(id));
    }
    // The template it makes is the edition's, and new templates are alike byte for byte.
    std::unique_ptr<CEditorTemplate> made(tool.CreateTemplate());
    // The tool is still installed here, so code that calls GetEditorApp() while this template is
    // made reaches the tool, not the window's object.
    std::unique_ptr<CEditorTemplate> windows(window.CreateTemplate());
    // The cast also gives null for a null template, so this assertion guards the dereference of
    // made on the next line.
    ASSERT_NE(dynamic_cast<CHarmakTemplate*>(made.get()), nullptr);
    EXPECT_EQ(made->WriteSysEx(), windows->WriteSysEx());
}

// Nobody can answer a box in a build step: it is counted and answered so that nothing is done.
TEST(HarmakToolApp, CountsTheMessagesItCannotShow) {
    // The hook is static and outlives the tool, so it is cleared for this test and installed again
    // at the end.
    IEditorApp::SetMessageHook(nullptr);
    {
        CHarmakToolApp tool;
        EXPECT_EQ(tool.ShowMessage("Saved", wxOK), wxOK);
        EXPECT_EQ(tool.ShowMessage("Replace?", wxYES_NO), wxNO);
        // With all three buttons offered the answer is Cancel, not the No given to a plain yes/no
        // question.
        EXPECT_EQ(tool.ShowMessage("Save changes?", wxYES_NO | wxCANCEL), wxCANCEL);
        EXPECT_EQ(tool.MessagesShown(), 3);
        // An answered box must not stay counted as open.
        EXPECT_EQ(tool.GetModalDepth(), 0);
    }
    // The checks above are EXPECTs, which carry on after a failure. An ASSERT would return early
    // and leave the hook cleared for later tests.
    InstallFailingMessageHook();
}

}  // namespace
