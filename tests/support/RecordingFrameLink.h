#pragma once

#include <string>
#include <vector>

#include "templates/model/MainFrameLink.h"

class CPanelView;
class CRecordingPanelHost;

// The main frame as the template model sees it, for panel tests: installed while it lives, it
// records how the settings panel is opened, forwards CPlacedControl::Select to the view (as the
// main frame does) and keeps the recording panel host's "settings panel shown" in step with what
// it opened and hid.
class CRecordingFrameLink : public IMainFrameLink {
public:
    explicit CRecordingFrameLink(CRecordingPanelHost* host = nullptr, CPanelView* view = nullptr);
    ~CRecordingFrameLink() override;
    CRecordingFrameLink(const CRecordingFrameLink&) = delete;
    CRecordingFrameLink& operator=(const CRecordingFrameLink&) = delete;

    CRecordingPanelHost* m_host;
    CPanelView* m_view;

    // In order: "build <id>", "rebind <id>", "forget", "pending <id>", "hide", "select <id>",
    // "deselect <id>".
    std::vector<std::string> m_calls;
    // The control the settings panel shows; -1 for none.
    int m_shownControl = -1;

    // The settings opened (built or rebound) since the last Clear, in order, by control id.
    std::vector<int> SettingsOpened() const;
    void Clear() { m_calls.clear(); }

    void RequestRefresh() override { ++m_refreshRequests; }
    void HideSettingsPanel() override;
    void SetPendingEditControl(const CPlacedControl* control) override;
    void SelectControl(int controlId, bool select) override;
    void ForgetSettingsControl() override;
    bool IsShowingSettingsOf(int controlId) override;
    void RebindSettingsPanel(CPlacedControl* control) override;
    void BuildSettingsPanel(CPlacedControl* control) override;

    int m_refreshRequests = 0;
};
