/*
 * Answers message boxes, file and folder dialogs and URL launches from code, so that a test never
 * waits for a user. There is one message hook: a CMessageRecorder takes it over while it lives,
 * and outside that the failing hook reports the box and returns the mildest button the style
 * offers.
 */
#include "TestApp.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "shell/Resources.h"

CMessageRecorder::CMessageRecorder() {
    IEditorApp::SetMessageHook([this](const wxString& text, long style, const wxString& caption) {
        return Show(text, style, caption);
    });
}

// The hook captured this, so it must be replaced before the object goes. The failing hook comes
// back, not the one set before, so recorders do not nest.
CMessageRecorder::~CMessageRecorder() { InstallFailingMessageHook(); }

std::vector<std::string> CMessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : m_messages) texts.push_back(m.text);
    return texts;
}

int CMessageRecorder::Show(const wxString& text, long style, const wxString& caption) {
    m_messages.push_back({text.ToStdString(), style, caption.ToStdString()});
    // A plain notice takes a queued answer too. With only wxYES queued, a notice shown before the
    // question uses it up and the question then fails the test.
    if (!m_answers.empty()) {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if ((style & (wxYES_NO | wxCANCEL)) == 0) return wxOK;
    ADD_FAILURE() << "question without a scripted answer: " << text.ToStdString();
    return (style & wxCANCEL) ? wxCANCEL : wxNO;
}

void InstallFailingMessageHook() {
    IEditorApp::SetMessageHook([](const wxString& text, long style, const wxString&) {
        ADD_FAILURE() << "unexpected message box: " << text.ToStdString();
        return (style & wxCANCEL) ? wxCANCEL : (style & wxYES_NO) ? wxNO : wxOK;
    });
}

void InstallFailingDialogHooks() {
    SetFileDialogHook(
        [](const wxString& folder, const wxString& fileName, const wxString&, long, wxString&) {
            ADD_FAILURE() << "unexpected file dialog: " << (folder + "/" + fileName).ToStdString();
            // The failure does not stop the test, so the caller still gets an answer: cancel, as
            // if the user had closed the dialog.
            return static_cast<int>(wxID_CANCEL);
        });
    SetDirDialogHook([](const wxString& path, const wxString& message, long, wxWindow*, wxString&) {
        ADD_FAILURE() << "unexpected folder dialog: " << message.ToStdString() << " at "
                      << path.ToStdString();
        return static_cast<int>(wxID_CANCEL);
    });
    SetURLHook([](const wxString& url) {
        ADD_FAILURE() << "unexpected URL: " << url.ToStdString();
        return false;
    });
}

CPanelView* CTestApp::CreatePanelView() {
    if (m_harmakPanelView) return CHarmakApp::CreatePanelView();
    return new CRecordingTestView;
}
