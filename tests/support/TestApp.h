#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "Harmak/HarmakApp.h"

// The application object of the test executables: the real Harmak answers, no event loop, no
// window. Created by the test main before any test runs.
class CTestApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }

    // The Harmak locks no control; tests that need locked controls name them here.
    std::set<int> m_fixedControls;
    bool IsFixedControl(int controlId) override {
        return m_fixedControls.count(controlId) > 0 || CHarmakApp::IsFixedControl(controlId);
    }
};

// Records every message box shown while it lives and answers from a script. A question that
// finds no scripted answer fails the test. Outside a recorder, any message box fails the test,
// so no modal box can ever open and hang a run.
class CMessageRecorder {
public:
    struct Message {
        std::string text;
        long style;
    };

    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    // Queue the buttons to press (wxYES, wxNO, wxCANCEL, wxOK), in order.
    void Answer(int button) { m_answers.push_back(button); }

    const std::vector<Message>& Messages() const { return m_messages; }
    std::vector<std::string> Texts() const;

private:
    int Show(const wxString& text, long style);

    std::vector<Message> m_messages;
    std::deque<int> m_answers;
};

// The hook in force between recorders: fails the test that showed a message.
void InstallFailingMessageHook();

// The file-dialog and browser hooks in force at the start of every test: a file dialog or a URL
// launch that the test did not expect fails it instead of opening a window or a browser.
void InstallFailingDialogHooks();
