#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "TestApp.h"
#include "shell/EditorApp.h"
#include "templates/model/MainFrameLink.h"
#include "templates/model/PlacedControl.h"

// Stands in for the main window while it lives and records what commands asked of it. Like the
// real frame and settings panel it keeps its own clone of every control handed over, since the
// command that handed it over may be deleted first.
class CCommandFrameLink : public IMainFrameLink {
public:
    CCommandFrameLink() { wxGetApp().SetMainFrameLink(this); }
    ~CCommandFrameLink() override { wxGetApp().SetMainFrameLink(nullptr); }
    CCommandFrameLink(const CCommandFrameLink&) = delete;
    CCommandFrameLink& operator=(const CCommandFrameLink&) = delete;

    void HideSettingsPanel() override { ++hideSettingsCount; }
    void RefreshCurrentTemplate() override { ++refreshTemplateCount; }
    void SelectControl(int controlId, bool select) override {
        selections.emplace_back(controlId, select);
    }
    void SetPendingEditControl(const CPlacedControl* control) override {
        pendingEdit.reset(control ? control->Clone() : nullptr);
        ++pendingEditCount;
    }
    void BuildSettingsPanel(CPlacedControl* control) override {
        settingsControl.reset(control->Clone());
        ++settingsShownCount;
    }
    void NotifySnapshotObserver() override { ++snapshotToldCount; }
    void NotifyActionObservers() override { ++actionsToldCount; }

    void Forget() {
        selections.clear();
        pendingEdit.reset();
        settingsControl.reset();
        hideSettingsCount = refreshTemplateCount = pendingEditCount = settingsShownCount = 0;
        snapshotToldCount = actionsToldCount = 0;
    }

    int hideSettingsCount = 0;
    int refreshTemplateCount = 0;
    int pendingEditCount = 0;
    int settingsShownCount = 0;
    int snapshotToldCount = 0;
    int actionsToldCount = 0;
    std::vector<std::pair<int, bool>> selections;
    std::unique_ptr<CPlacedControl> pendingEdit;
    std::unique_ptr<CPlacedControl> settingsControl;
};

// Locks the given control ids while it lives.
class CFixedControls {
public:
    explicit CFixedControls(std::set<int> ids) {
        static_cast<CTestApp&>(wxGetApp()).m_fixedControls = std::move(ids);
    }
    ~CFixedControls() { static_cast<CTestApp&>(wxGetApp()).m_fixedControls.clear(); }
    CFixedControls(const CFixedControls&) = delete;
    CFixedControls& operator=(const CFixedControls&) = delete;
};
