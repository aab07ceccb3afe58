#pragma once

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include "templates/model/EditorAppInterface.h"

class CMainFrame;
class CPanelView;

// The abstract application object. Each edition derives its own and answers the product
// questions of IEditorApp; the window reaches it through wxGetApp(), the template model and the
// MIDI layer through GetEditorApp(), which the constructor installs.
class CEditorApp : public wxApp, public IEditorApp {
public:
    // A second application object (a test's variant of the edition) stands in for the first
    // while it lives, and gives it back when it goes.
    CEditorApp() : m_previousApp(HasEditorApp() ? &GetEditorApp() : nullptr) {
        SetEditorApp(this);
    }
    ~CEditorApp() override {
        if (HasEditorApp() && &GetEditorApp() == this) SetEditorApp(m_previousApp);
    }

    CMainFrame* m_mainFrame = nullptr;
    bool m_deviceLossReported = false;
    bool m_wasActive = false;

    // The questions only the window asks.
    virtual CPanelView* CreatePanelView() = 0;
    virtual void OnMainFrameCreated() {}

    // Shows the welcome dialog modally (id 10052, "Welcome"; its parent the main window, still
    // hidden at start-up), then runs what the user chose through the main window's commands.
    // Defined with the dialog, in the frame library.
    void ShowWelcomeDialog();

protected:
    int ShowMessageBox(const wxString& text, long style, const wxString& caption) override {
        return wxMessageBox(text, caption, style, nullptr);
    }

private:
    IEditorApp* m_previousApp;
};

// The one application object, whichever edition created it.
inline CEditorApp& wxGetApp() { return *static_cast<CEditorApp*>(wxApp::GetInstance()); }
