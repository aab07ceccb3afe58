/*
 * Stands in for the main frame and logs calls from the template model as short strings, passing
 * some on to a recording host and a view when these are given. Whether settings are showing is
 * split in two: m_shownControl holds the control's id, the host's flag holds the visibility.
 */
#include "RecordingFrameLink.h"

#include "RecordingPanelHost.h"
#include "panel/view/PanelView.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/PlacedControl.h"

CRecordingFrameLink::CRecordingFrameLink(CRecordingPanelHost* host, CPanelView* view)
    : m_host(host), m_view(view) {
    GetEditorApp().SetMainFrameLink(this);
}

// Clears the link instead of restoring an earlier one, so these objects should not be nested.
CRecordingFrameLink::~CRecordingFrameLink() { GetEditorApp().SetMainFrameLink(nullptr); }

std::vector<int> CRecordingFrameLink::SettingsOpened() const {
    std::vector<int> ids;
    for (const std::string& call : m_calls) {
        for (const char* kind : {"build ", "rebind "}) {
            // The prefix includes the space, so "build 12" leaves "12", which becomes 12; entries
            // such as "forget" match neither prefix.
            const std::string prefix(kind);
            if (call.compare(0, prefix.size(), prefix) == 0)
                ids.push_back(std::stoi(call.substr(prefix.size())));
        }
    }
    return ids;
}

void CRecordingFrameLink::HideSettingsPanel() {
    m_calls.push_back("hide");
    // m_shownControl keeps its id; with a host, its cleared flag makes IsShowingSettingsOf answer
    // false.
    if (m_host) m_host->HideSettingsPanel();
}

void CRecordingFrameLink::SetPendingEditControl(const CPlacedControl* control) {
    // A null control is recorded as "pending -1".
    m_calls.push_back("pending " + std::to_string(control ? control->GetID() : -1));
}

void CRecordingFrameLink::SelectControl(int controlId, bool select) {
    m_calls.push_back((select ? "select " : "deselect ") + std::to_string(controlId));
    if (m_view) m_view->SelectControl(controlId, select);
}

void CRecordingFrameLink::ForgetSettingsControl() {
    m_calls.push_back("forget");
    m_shownControl = -1;
}

bool CRecordingFrameLink::IsShowingSettingsOf(int controlId) {
    // Without a host the panel counts as shown, and the id alone decides.
    const bool shown = !m_host || m_host->m_settingsPanelShown;
    return shown && m_shownControl == controlId;
}

void CRecordingFrameLink::RebindSettingsPanel(CPlacedControl* control) {
    m_calls.push_back("rebind " + std::to_string(control->GetID()));
}

void CRecordingFrameLink::BuildSettingsPanel(CPlacedControl* control) {
    m_calls.push_back("build " + std::to_string(control->GetID()));
    m_shownControl = control->GetID();
    if (m_host) m_host->m_settingsPanelShown = true;
}
