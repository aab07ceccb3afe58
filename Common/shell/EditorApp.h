#pragma once

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include "templates/model/EditorAppInterface.h"

class CMainFrame;
class CPanelView;

// The parent of a message box: the innermost modal dialog shown, so that a box asked from a
// dialog (or from a dialog over a dialog) is centred on it and keeps it below; null without one,
// which lets wx choose the active window or the main window.
wxWindow* GetModalMessageParent();

// The abstract application object. Each edition derives its own and answers the product
// questions of IEditorApp; the window reaches it through wxGetApp(), the template model and the
// MIDI layer through GetEditorApp(), which the constructor installs.
class CEditorApp : public wxApp, public IEditorApp {
public:
    // A second application object (a test's variant of the edition) stands in for the first
    // while it lives, and gives it back when it goes.
    CEditorApp() : m_previousApp(HasEditorApp() ? &GetEditorApp() : nullptr) { SetEditorApp(this); }
    ~CEditorApp() override {
        if (HasEditorApp() && &GetEditorApp() == this) SetEditorApp(m_previousApp);
    }

    CMainFrame* m_mainFrame = nullptr;
    bool m_deviceLossReported = false;
    bool m_wasActive = false;

    // A MIDI device that no longer answers. Said once per run: the flag is shared, so at most
    // one of the two messages is shown.
    void ReportInputDeviceLost() { ReportDeviceLost("input"); }
    void ReportOutputDeviceLost() { ReportDeviceLost("output"); }

    // The questions only the window asks.
    virtual CPanelView* CreatePanelView() = 0;
    virtual void OnMainFrameCreated() {}

    // Shows the welcome dialog modally (id 10052, "Welcome"; its parent the main window, still
    // hidden at start-up), then runs what the user chose through the main window's commands.
    // Defined with the dialog, in the frame library.
    void ShowWelcomeDialog();

protected:
    int ShowMessageBox(const wxString& text, long style, const wxString& caption) override {
        return wxMessageBox(text, caption, style, GetModalMessageParent());
    }

private:
    void ReportDeviceLost(const char* direction) {
        if (m_deviceLossReported) return;
        ShowMessage(wxString("The ") + direction +
                        " MIDI device is no longer accessible!\n\nPlease ensure the device is "
                        "turned on and plugged in correctly, then restart the editor",
                    wxOK);
        m_deviceLossReported = true;
    }

    IEditorApp* m_previousApp;
};

// The one application object, whichever edition created it.
inline CEditorApp& wxGetApp() { return *static_cast<CEditorApp*>(wxApp::GetInstance()); }
