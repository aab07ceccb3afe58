#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Harmak/HarmakApp.h"

// The application object of the test executables: the real Harmak answers, no event loop, no
// window. Created by the test main before any test runs.
//
// A test may switch single answers (`Answers()`), or every optional product question at once
// (`m_allOptionalFalse`), to reach what another edition offers; the test main puts every switch
// back before each test, so no answer leaks into the next test.
class CTestApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }

    static CTestApp& Get() { return static_cast<CTestApp&>(wxGetApp()); }

    // The main window's panel is the test edition's (CRecordingTestView, EditorFixture.h), or
    // with m_harmakPanelView the Harmak edition's own.
    CPanelView* CreatePanelView() override;
    bool m_harmakPanelView = false;

    // Makes the edition's new templates when set (a test's own variant of the Harmak template).
    std::function<CEditorTemplate*()> m_createTemplate;
    CEditorTemplate* CreateTemplate() override {
        return m_createTemplate ? m_createTemplate() : CHarmakApp::CreateTemplate();
    }

    // The Harmak locks no control; tests that need locked controls name them here.
    std::set<int> m_fixedControls;
    bool IsFixedControl(int controlId) override {
        return m_fixedControls.count(controlId) > 0 || CHarmakApp::IsFixedControl(controlId);
    }

    // Answers a test has switched; an empty one keeps the Harmak's.
    struct SAnswers {
        std::optional<bool> hasSecondMIDIPort, hasSecondUSBPort, usesMIDIGroups, hasKeyboard,
            hasKeyboardZones, hasAftertouchSetting, hasTemplatePotPickup, hasSynthControlOptions,
            hasSynthTemplateOption, hasGroupPages, hasPadAxisTypes, hasRightUpSpringMode,
            hasAutoSnapshot, hasManufacturerName, hasAudioFXSettings, hasBulkDumps,
            hasPatchLibrarian, hasOSUpdate, hasViewMenu, supportsPluginMaps, supportsExpandingPages,
            supportsSysExControls, allowsMMCControlNames, hasOnOffDisplayFormat, checksOSVersion,
            isBulkDumpSingleStream;
        std::function<bool(int)> supports14BitValues, supportsSnapshotValue, supportsAftertouch,
            supportsDrumNote, supportsCatchup, supportsPitchBend;
    };
    SAnswers& Answers() { return m_answers; }
    // Every optional product question answers false (no view menu, bulk dumps, patches, OS
    // update, groups, audio, zones, plug-in maps, second ports...): the plainest edition.
    bool m_allOptionalFalse = false;

    // Back to the Harmak's answers (the test main calls it before each test).
    void ResetAnswers() {
        m_answers = SAnswers();
        m_allOptionalFalse = false;
        m_harmakPanelView = false;
        m_createTemplate = nullptr;
        m_fixedControls.clear();
    }

    bool HasSecondMIDIPort() override {
        return Pick(m_answers.hasSecondMIDIPort,
                    [this] { return CHarmakApp::HasSecondMIDIPort(); });
    }
    bool HasSecondUSBPort() override {
        return Pick(m_answers.hasSecondUSBPort, [this] { return CHarmakApp::HasSecondUSBPort(); });
    }
    bool UsesMIDIGroups() override {
        return Pick(m_answers.usesMIDIGroups, [this] { return CHarmakApp::UsesMIDIGroups(); });
    }
    bool HasKeyboard() override {
        return Pick(m_answers.hasKeyboard, [this] { return CHarmakApp::HasKeyboard(); });
    }
    bool HasKeyboardZones() override {
        return Pick(m_answers.hasKeyboardZones, [this] { return CHarmakApp::HasKeyboardZones(); });
    }
    bool HasAftertouchSetting() override {
        return Pick(m_answers.hasAftertouchSetting,
                    [this] { return CHarmakApp::HasAftertouchSetting(); });
    }
    bool HasTemplatePotPickup() override {
        return Pick(m_answers.hasTemplatePotPickup,
                    [this] { return CHarmakApp::HasTemplatePotPickup(); });
    }
    bool HasSynthControlOptions() override {
        return Pick(m_answers.hasSynthControlOptions,
                    [this] { return CHarmakApp::HasSynthControlOptions(); });
    }
    bool HasSynthTemplateOption() override {
        return Pick(m_answers.hasSynthTemplateOption,
                    [this] { return CHarmakApp::HasSynthTemplateOption(); });
    }
    bool HasGroupPages() override {
        return Pick(m_answers.hasGroupPages, [this] { return CHarmakApp::HasGroupPages(); });
    }
    bool HasPadAxisTypes() override {
        return Pick(m_answers.hasPadAxisTypes, [this] { return CHarmakApp::HasPadAxisTypes(); });
    }
    bool HasRightUpSpringMode() override {
        return Pick(m_answers.hasRightUpSpringMode,
                    [this] { return CHarmakApp::HasRightUpSpringMode(); });
    }
    bool HasAutoSnapshot() override {
        return Pick(m_answers.hasAutoSnapshot, [this] { return CHarmakApp::HasAutoSnapshot(); });
    }
    bool HasManufacturerName() override {
        return Pick(m_answers.hasManufacturerName,
                    [this] { return CHarmakApp::HasManufacturerName(); });
    }
    bool HasAudioFXSettings() override {
        return Pick(m_answers.hasAudioFXSettings,
                    [this] { return CHarmakApp::HasAudioFXSettings(); });
    }
    bool HasBulkDumps() override {
        return Pick(m_answers.hasBulkDumps, [this] { return CHarmakApp::HasBulkDumps(); });
    }
    bool HasPatchLibrarian() override {
        return Pick(m_answers.hasPatchLibrarian,
                    [this] { return CHarmakApp::HasPatchLibrarian(); });
    }
    bool HasOSUpdate() override {
        return Pick(m_answers.hasOSUpdate, [this] { return CHarmakApp::HasOSUpdate(); });
    }
    bool HasViewMenu() override {
        return Pick(m_answers.hasViewMenu, [this] { return CHarmakApp::HasViewMenu(); });
    }
    bool SupportsPluginMaps() override {
        return Pick(m_answers.supportsPluginMaps,
                    [this] { return CHarmakApp::SupportsPluginMaps(); });
    }
    bool SupportsExpandingPages() override {
        return Pick(m_answers.supportsExpandingPages,
                    [this] { return CHarmakApp::SupportsExpandingPages(); });
    }
    bool SupportsSysExControls() override {
        return Pick(m_answers.supportsSysExControls,
                    [this] { return CHarmakApp::SupportsSysExControls(); });
    }
    bool AllowsMMCControlNames() override {
        return Pick(m_answers.allowsMMCControlNames,
                    [this] { return CHarmakApp::AllowsMMCControlNames(); });
    }
    bool HasOnOffDisplayFormat() override {
        return Pick(m_answers.hasOnOffDisplayFormat,
                    [this] { return CHarmakApp::HasOnOffDisplayFormat(); });
    }
    bool ChecksOSVersion() override {
        return Pick(m_answers.checksOSVersion, [this] { return CHarmakApp::ChecksOSVersion(); });
    }
    bool IsBulkDumpSingleStream() override {
        // Not an optional feature: the all-false edition keeps the normal bulk form.
        return m_answers.isBulkDumpSingleStream.value_or(CHarmakApp::IsBulkDumpSingleStream());
    }
    bool Supports14BitValues(int id) override {
        return PickId(m_answers.supports14BitValues, id,
                      [this](int i) { return CHarmakApp::Supports14BitValues(i); });
    }
    bool SupportsSnapshotValue(int id) override {
        return PickId(m_answers.supportsSnapshotValue, id,
                      [this](int i) { return CHarmakApp::SupportsSnapshotValue(i); });
    }
    bool SupportsAftertouch(int id) override {
        return PickId(m_answers.supportsAftertouch, id,
                      [this](int i) { return CHarmakApp::SupportsAftertouch(i); });
    }
    bool SupportsDrumNote(int id) override {
        return PickId(m_answers.supportsDrumNote, id,
                      [this](int i) { return CHarmakApp::SupportsDrumNote(i); });
    }
    bool SupportsCatchup(int id) override {
        return PickId(m_answers.supportsCatchup, id,
                      [this](int i) { return CHarmakApp::SupportsCatchup(i); });
    }
    bool SupportsPitchBend(int id) override {
        return PickId(m_answers.supportsPitchBend, id,
                      [this](int i) { return CHarmakApp::SupportsPitchBend(i); });
    }

private:
    // harmak calls the edition's own answer (not virtually, or it would come back here).
    template <class Harmak>
    bool Pick(const std::optional<bool>& switched, Harmak harmak) {
        if (switched) return *switched;
        if (m_allOptionalFalse) return false;
        return harmak();
    }
    template <class Harmak>
    bool PickId(const std::function<bool(int)>& switched, int id, Harmak harmak) {
        return switched ? switched(id) : harmak(id);
    }

    SAnswers m_answers;
};

// Records every message box shown while it lives and answers from a script. A question that
// finds no scripted answer fails the test. Outside a recorder, any message box fails the test,
// so no modal box can ever open and hang a run.
class CMessageRecorder {
public:
    struct Message {
        std::string text;
        long style;
        std::string caption;  // empty: the application title
    };

    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    // Queue the buttons to press (wxYES, wxNO, wxCANCEL, wxOK), in order.
    void Answer(int button) { m_answers.push_back(button); }
    // Runs inside the next box, while it is open (its modal depth raised), before it is
    // answered: what may happen while the user reads a question, e.g. idle passes that poll
    // the MIDI layer.
    void WhileShown(std::function<void()> action) { m_whileShown = std::move(action); }

    const std::vector<Message>& Messages() const { return m_messages; }
    std::vector<std::string> Texts() const;

private:
    int Show(const wxString& text, long style, const wxString& caption);

    std::vector<Message> m_messages;
    std::deque<int> m_answers;
    std::function<void()> m_whileShown;
};

// The hook in force between recorders: fails the test that showed a message.
void InstallFailingMessageHook();

// The file-dialog, folder-dialog and browser hooks in force at the start of every test: a file or
// folder dialog or a URL launch that the test did not expect fails it instead of opening a window
// or a browser.
void InstallFailingDialogHooks();
