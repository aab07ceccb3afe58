#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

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

// Presses a button as the user would: a button event from the button itself.
inline void Press(wxWindow& dialog, int id) {
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, &dialog));
    if (!button || !button->IsEnabled()) return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

inline void Type(wxWindow& dialog, int id, const wxString& text) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(id, &dialog)))
        field->SetValue(text);
}

// The labels of the dialog's static texts, top to bottom.
inline std::vector<wxString> StaticTexts(wxWindow& dialog) {
    std::vector<wxString> texts;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel());
    }
    return texts;
}

inline wxString StatusText(wxWindow& dialog) {
    wxWindow* status = wxWindow::FindWindowByName("status", &dialog);
    return status ? status->GetLabel() : wxString("<no status>");
}
