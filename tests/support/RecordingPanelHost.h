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
    // Every tooltip switch and every cursor asked for, in order.
    std::vector<bool> m_toolTipSwitches;
    std::vector<ePanelCursor> m_cursors;
    int m_hideSettingsCalls = 0;
    // The Device commands: how often each ran; StopListening's showStatus in order.
    int m_toggleListenCalls = 0;
    std::vector<bool> m_stopListeningCalls;
    int m_sendTemplateCalls = 0;

    // ---- What the host answers ----
    // The size last asked for (the window's size before any request).
    wxSize m_clientSize{800, 600};
    bool m_settingsPanelShown = false;
    // The settings panel is a floating frame: its rectangle on the screen, and the client
    // area's top left on the screen, from which the host answers the rectangle in client
    // coordinates. Both start at the screen's origin, where screen and client agree.
    wxRect m_settingsPanelRect;
    wxPoint m_clientOrigin{0, 0};
    // What the Device commands do besides being counted (a test makes them listen or send
    // through the MIDI layer); nothing when empty.
    std::function<void()> m_onToggleListen;
    std::function<void(bool)> m_onStopListening;
    std::function<void()> m_onSendTemplate;
    CEditorTemplate* m_currentTemplate = nullptr;
    // Results of the next modal runs, in order; wxID_CANCEL when none is left. A test that must
    // look at or fill in the dialog before it "closes" sets m_onModal, which runs with the
    // dialog (never shown) and whose result is used in place of the queue's.
    std::deque<int> m_modalResults;
    std::function<int(wxDialog&)> m_onModal;

    std::string StatusText() const { return m_statusTexts.empty() ? "" : m_statusTexts.back(); }
    // The cursor asked for last (the arrow before any request).
    ePanelCursor Cursor() const { return m_cursors.empty() ? ePanelCursorArrow : m_cursors.back(); }

    void SetStatusText(const wxString& text) override;
    void SetControlToolTip(const wxString& text) override;
    void ClearControlToolTip() override;
    void EnableToolTips(bool enable) override { m_toolTipSwitches.push_back(enable); }
    void SetPanelCursor(ePanelCursor cursor) override { m_cursors.push_back(cursor); }
    void RequestRefresh() override { ++m_refreshRequests; }
    wxSize GetClientSize() override { return m_clientSize; }
    void SetClientSize(const wxSize& size) override;
    bool IsSettingsPanelShown() override { return m_settingsPanelShown; }
    wxRect GetSettingsPanelRectInClient() override;
    // Hides the panel: it is no longer shown.
    void HideSettingsPanel() override;
    CEditorTemplate* GetCurrentTemplate() override { return m_currentTemplate; }
    void ToggleListen() override;
    void StopListening(bool showStatus) override;
    void SendTemplate() override;
    int RunModal(wxDialog& dialog) override;

private:
    IPanelHost* m_previous;
};
