#pragma once

#include <wx/gdicmn.h>

#include <memory>

#include "panel/controls/ToggleButton.h"
#include "panel/draw/LayerImage.h"
#include "panel/view/PanelView.h"

class CEditorTemplate;
class CHarmakTemplate;

// The Harmak front panel: the base view's buttons and texts at their places, the 19 controls on
// the panel (27 in the synth layout, whose mod pane leaves the amp envelope to the panel), the
// four section panes, the divider of the synth layout and the button that opens the audio and
// effects settings. Everything is placed from the tables of Harmak/HarmakPanelLayout.h.
class CHarmakPanelView : public CPanelView {
public:
    CHarmakPanelView();
    ~CHarmakPanelView() override;

    // Builds the panel for a Harmak template: any gesture under way ends first, so nothing the
    // view holds points into the previous template's states. Any other template is refused
    // (nothing shown); null leaves no template and no panel. The layout follows the template's
    // synth-template flag as it stands now; a later change of the flag waits for the next call.
    void SetTemplate(CEditorTemplate* t) override;
    CEditorTemplate* GetTemplate() override;
    // Hides the settings panel and runs the audio dialog for the template shown, through the
    // host's modal runner, then destroys it; nothing without a template.
    void ShowDeviceSettings() override;
    // The divider in the synth layout, then the settings button.
    void DrawExtras(iGUI& gui) override;
    // A completed click on the settings button opens the audio dialog once the mouse handler has
    // returned (the press may still hold the pointer); then the base view's buttons.
    void OnButtonClick(const wxPoint& point, bool released) override;
    bool OnButtonHover(const wxPoint& point) override;

    const CToggleButton& GetSettingsButton() const { return m_settingsButton; }
    // The panel shown is the synth layout.
    bool IsSynthLayout() const { return m_synthLayout; }

private:
    void CreatePanes();

    CHarmakTemplate* m_template = nullptr;
    CLayerImage m_divider;
    CToggleButton m_settingsButton;
    bool m_synthLayout = false;
    // Expires with the view: a queued opening of the dialog then finds nothing to open.
    std::shared_ptr<CHarmakPanelView*> m_self;
};
