#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "panel/host/PanelHost.h"

// The panel host of the tests: installed while it lives (the host before it comes back after),
// it records what the blocks ask of the main window and answers from what the test set.
class CRecordingPanelHost : public IPanelHost {
public:
    CRecordingPanelHost();
    ~CRecordingPanelHost() override;
    CRecordingPanelHost(const CRecordingPanelHost&) = delete;
    CRecordingPanelHost& operator=(const CRecordingPanelHost&) = delete;

    // A modal run: the dialog's title and class name, as it was asked to run.
    struct ModalRun {
        std::string title;
        std::string className;
    };

    // ---- What the blocks asked ----
    // Every status text, in order; the last is the one showing.
    std::vector<std::string> m_statusTexts;
    // Every tooltip change in order: "clear", or "set: <text>".
    std::vector<std::string> m_toolTipCalls;
    // The tooltip showing now ("" after a clear).
    std::string m_toolTip;
    int m_refreshRequests = 0;
    std::vector<wxSize> m_clientSizesSet;
    std::vector<ModalRun> m_modalRuns;

    // ---- What the host answers ----
    wxSize m_clientSize{800, 600};
    bool m_settingsPanelShown = false;
    wxRect m_settingsPanelRect;
    CEditorTemplate* m_currentTemplate = nullptr;
    // Results of the next modal runs, in order; wxID_CANCEL when none is left. A test that must
    // look at or fill in the dialog before it "closes" sets m_onModal, which runs with the
    // dialog (never shown) and whose result is used in place of the queue's.
    std::deque<int> m_modalResults;
    std::function<int(wxDialog&)> m_onModal;

    std::string StatusText() const { return m_statusTexts.empty() ? "" : m_statusTexts.back(); }

    void SetStatusText(const wxString& text) override;
    void SetControlToolTip(const wxString& text) override;
    void ClearControlToolTip() override;
    void RequestRefresh() override { ++m_refreshRequests; }
    wxSize GetClientSize() override { return m_clientSize; }
    void SetClientSize(const wxSize& size) override;
    bool IsSettingsPanelShown() override { return m_settingsPanelShown; }
    wxRect GetSettingsPanelRect() override {
        return m_settingsPanelShown ? m_settingsPanelRect : wxRect();
    }
    CEditorTemplate* GetCurrentTemplate() override { return m_currentTemplate; }
    int RunModal(wxDialog& dialog) override;

private:
    IPanelHost* m_previous;
};
