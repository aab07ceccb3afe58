/*
 * Replaces the installed panel host for its lifetime, recording requests and answering from fields
 * the test sets. Requests also update the answers: a new client size or a hidden settings panel
 * shows in later queries.
 */
#include "RecordingPanelHost.h"

CRecordingPanelHost::CRecordingPanelHost() : m_previous(SetPanelHost(this)) {}

// Nested hosts must go in reverse order of creation, or the wrong one is put back.
CRecordingPanelHost::~CRecordingPanelHost() { SetPanelHost(m_previous); }

void CRecordingPanelHost::SetStatusText(const wxString& text) {
    m_statusTexts.push_back(text.ToStdString());
}

void CRecordingPanelHost::SetControlToolTip(const wxString& text) {
    m_toolTip = text.ToStdString();
    m_toolTipCalls.push_back("set: " + m_toolTip);
}

void CRecordingPanelHost::ClearControlToolTip() {
    m_toolTip.clear();
    m_toolTipCalls.push_back("clear");
}

void CRecordingPanelHost::SetClientSize(const wxSize& size) {
    m_clientSizesSet.push_back(size);
    m_clientSize = size;
}

int CRecordingPanelHost::RunModal(wxDialog& dialog) {
    m_modalRuns.push_back({dialog.GetTitle().ToStdString(),
                           wxString(dialog.GetClassInfo()->GetClassName()).ToStdString()});
    // The callback's result leaves the queue of prepared results untouched.
    if (m_onModal) return m_onModal(dialog);
    if (m_modalResults.empty()) return wxID_CANCEL;
    const int result = m_modalResults.front();
    m_modalResults.pop_front();
    return result;
}

wxRect CRecordingPanelHost::GetSettingsPanelRectInClient() {
    if (!m_settingsPanelShown) return wxRect();
    wxRect inClient = m_settingsPanelRect;
    // Screen to client: a panel at (500, 300) with the client origin at (120, 80) gives (380,
    // 220); the size stays the same.
    inClient.Offset(-m_clientOrigin.x, -m_clientOrigin.y);
    return inClient;
}

void CRecordingPanelHost::HideSettingsPanel() {
    ++m_hideSettingsCalls;
    m_settingsPanelShown = false;
}

void CRecordingPanelHost::ToggleListen() {
    // Counted before the callback runs, so the callback already sees this call included.
    ++m_toggleListenCalls;
    if (m_onToggleListen) m_onToggleListen();
}

void CRecordingPanelHost::StopListening(bool showStatus) {
    m_stopListeningCalls.push_back(showStatus);
    if (m_onStopListening) m_onStopListening(showStatus);
}

void CRecordingPanelHost::SendTemplate() {
    ++m_sendTemplateCalls;
    if (m_onSendTemplate) m_onSendTemplate();
}
