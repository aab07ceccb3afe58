#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "templates/model/MainFrameLink.h"
#include "templates/model/Observer.h"

class CBaseControlState;
class CEditControlDialog;
class CEditorTemplate;
class CPlacedControl;

// The main frame as the settings panel and the commands meet it, for the panel's tests: it
// installs itself as the application's main-frame link while it lives. It has a current
// template, the observer lists (a real registry), forwards the settings calls to a real panel
// (SetPanel), keeps its own clone of the control whose pages wait for the idle pass and runs
// that step on request (RunIdle), and records hides, selections and Edit menu updates.
class CFakeFrameLink : public IMainFrameLink {
public:
    CFakeFrameLink();
    ~CFakeFrameLink() override;
    CFakeFrameLink(const CFakeFrameLink&) = delete;
    CFakeFrameLink& operator=(const CFakeFrameLink&) = delete;

    void SetPanel(CEditControlDialog* panel) { m_panel = panel; }
    // Only the template is switched; detaching the panel is the test's (or the frame's) part.
    void SetCurrentTemplate(CEditorTemplate* editorTemplate) { m_current = editorTemplate; }
    // The selection's first entry, as the panel view would answer it.
    void SetFirstSelected(int controlId, const CBaseControlState* state) {
        m_firstSelected = {controlId, state};
    }

    // The idle pass's step for a pending control: the panel forgets its control, then the
    // control's settings are shown (built). Returns whether a control was pending.
    bool RunIdle();
    const CPlacedControl* PendingControl() const { return m_pending.get(); }

    CObserverRegistry& Observers() { return m_observers; }
    int HideCount() const { return m_hides; }
    const std::vector<std::pair<int, bool>>& Selections() const { return m_selections; }
    // Each UpdateEditMenu (can undo, can redo).
    const std::vector<std::pair<bool, bool>>& EditMenuUpdates() const { return m_editMenus; }
    int RefreshRequests() const { return m_refreshes; }

    // IMainFrameLink
    void UpdateEditMenu(bool canUndo, bool canRedo) override;
    void RequestRefresh() override { ++m_refreshes; }
    void NotifyActionObservers() override { m_observers.NotifyActionObservers(); }
    void NotifySnapshotObserver() override { m_observers.NotifySnapshotObserver(); }
    void SetSnapshotObserver(IObserver* observer) override;
    void AddActionObserver(IObserver* observer) override;
    void ClearObservers() override { m_observers.Clear(); }
    CEditorTemplate* GetCurrentTemplate() override { return m_current; }
    bool IsFirstSelectedControl(int controlId, const CBaseControlState* state) override;
    void HideSettingsPanel() override;
    void SetPendingEditControl(const CPlacedControl* control) override;
    void SelectControl(int controlId, bool select) override;
    void ForgetSettingsControl() override;
    bool IsShowingSettingsOf(int controlId) override;
    void RebindSettingsPanel(CPlacedControl* control) override;
    void BuildSettingsPanel(CPlacedControl* control) override;

private:
    CEditControlDialog* m_panel = nullptr;
    CEditorTemplate* m_current = nullptr;
    CObserverRegistry m_observers;
    std::unique_ptr<CPlacedControl> m_pending;
    std::pair<int, const CBaseControlState*> m_firstSelected{-1, nullptr};
    int m_hides = 0;
    int m_refreshes = 0;
    std::vector<std::pair<int, bool>> m_selections;
    std::vector<std::pair<bool, bool>> m_editMenus;
};
