#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "DialogInput.h"
#include "shell/ErrorReportDialog.h"

// Acts on the report dialog from inside its modal loop: a timer looks for a shown MyDialog and
// runs the action on it once.
class CReportDialogDriver {
public:
    explicit CReportDialogDriver(std::function<void(MyDialog&)> action)
        : m_action(std::move(action)) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }

    bool Acted() const { return m_acted; }

private:
    void Look() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = wxDynamicCast(window, MyDialog);
            if (dialog && dialog->IsModal()) {
                m_timer.Stop();
                m_acted = true;
                m_action(*dialog);
                return;
            }
        }
    }

    std::function<void(MyDialog&)> m_action;
    wxTimer m_timer;
    bool m_acted = false;
};

inline wxString StatusText(wxWindow& dialog) {
    wxWindow* status = wxWindow::FindWindowByName("status", &dialog);
    return status ? status->GetLabel() : wxString("<no status>");
}
