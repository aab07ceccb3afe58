#pragma once

#include <wx/defs.h>

#include <cstdio>

#include "Harmak/HarmakAnswers.h"

// An application object without the GUI library's application: the template model's
// IEditorApp alone, for build steps that make data without a display. It installs itself while
// it lives, as the window's application object does, and gives the previous one back. Nobody
// can answer a message box here: each is written to stderr, counted and answered with Cancel,
// No or OK, so a tool can fail when one was shown.
class CHeadlessEditorApp : public IEditorApp {
public:
    CHeadlessEditorApp() : m_previousApp(HasEditorApp() ? &GetEditorApp() : nullptr) {
        SetEditorApp(this);
    }
    ~CHeadlessEditorApp() override {
        if (HasEditorApp() && &GetEditorApp() == this) SetEditorApp(m_previousApp);
    }
    CHeadlessEditorApp(const CHeadlessEditorApp&) = delete;
    CHeadlessEditorApp& operator=(const CHeadlessEditorApp&) = delete;

    int MessagesShown() const { return m_messagesShown; }

protected:
    int ShowMessageBox(const wxString& text, long style, const wxString& caption) override {
        ++m_messagesShown;
        std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), text.utf8_str().data());
        if (style & wxCANCEL) return wxCANCEL;
        return (style & wxYES_NO) ? wxNO : wxOK;
    }

private:
    IEditorApp* m_previousApp;
    int m_messagesShown = 0;
};

// The Harmak edition for tools: the same answers as CHarmakApp.
class CHarmakToolApp final : public THarmakAnswers<CHeadlessEditorApp> {};
