/*
 * Shows a template as a front panel and rebuilds that panel whenever SetTemplate is called. The
 * synth flag is read once there, and the panes, the loose controls and the divider all follow that
 * stored value, so they agree with each other. Mouse events go to the settings button and also to
 * the base view. A click on the settings button only queues the dialog, which ShowDeviceSettings
 * later runs for the template then shown.
 */
#include "Harmak/panel/HarmakPanelView.h"

#include <wx/app.h>

#include "Harmak/HarmakPanelLayout.h"
#include "Harmak/dialogs/AudioSettings.h"
#include "Harmak/panel/HarmakButtons.h"
#include "Harmak/panel/HarmakPanes.h"
#include "panel/controls/ControlButton.h"
#include "panel/draw/iGUI.h"
#include "panel/host/PanelHost.h"
#include "shell/EditorApp.h"
#include "shell/frame/MainFrame.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/harmak/HarmakTemplate.h"

using namespace HarmakPanelLayout;

namespace {

SPanelRect ToPanelRect(const SLayoutRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

CHarmakPanelView::CHarmakPanelView()
    : m_settingsButton(ToPanelRect(kSettingsButton),
                       wxColour(kSettingsButtonColour.red, kSettingsButtonColour.green,
                                kSettingsButtonColour.blue)),
      m_self(std::make_shared<CHarmakPanelView*>(this)) {
    // A missing divider stays empty and draws nothing.
    m_divider.LoadResource(kDividerImage);
    m_listenButton.SetRect(ToPanelRect(kBaseView.listenButton));
    m_sendButton.SetRect(ToPanelRect(kBaseView.sendButton));
    m_zonesButton.SetRect(ToPanelRect(kBaseView.zonesButton));
    m_keyboardOrigin = ToPoint(kBaseView.keyboardOrigin);
    m_zoneTableOrigin = ToPoint(kBaseView.zoneTableOrigin);
    m_zonesTextPosition = ToPoint(kBaseView.zonesTextPosition);
    const SLayoutSize panel = PanelSize({m_background.GetWidth(), m_background.GetHeight()});
    SetPanelSize(panel.width, panel.height);
}

CHarmakPanelView::~CHarmakPanelView() = default;

CEditorTemplate* CHarmakPanelView::GetTemplate() { return m_template; }

// Interaction is reset first, while the old buttons and panes still exist. m_ready stays false
// until the last control is added, and also when the template is null or refused.
void CHarmakPanelView::SetTemplate(CEditorTemplate* t) {
    ResetInteraction();
    m_settingsButton.SetArmed(false);
    m_ready = false;
    // The cast gives null both for a null template and for one of another type, so t is tested
    // too: null goes on to clear the panel below.
    auto* harmak = dynamic_cast<CHarmakTemplate*>(t);
    if (t && !harmak) {
        // Only a Harmak template has the states and the flag this panel reads.
        DetachTemplate();
        return;
    }
    m_selection.Clear();
    DeleteButtons();
    DeletePanes();
    m_template = harmak;
    // Set before CreatePanes and PanelControls, which both choose their tables by it.
    m_synthLayout = harmak && harmak->GetLocalData()->m_synthTemplate;
    if (!harmak) {
        AttachKeyboardZones(nullptr);
        return;
    }
    IPanelHost& host = GetPanelHost();
    host.SetClientSize(GetPanelSize());
    CreatePanes();
    host.HideSettingsPanel();
    AttachKeyboardZones(harmak);
    for (const SHarmakControlRow& row : PanelControls(m_synthLayout)) {
        if (CControlButton* button = CreateHarmakButton(row, harmak)) AddButton(button);
    }
    m_ready = true;
}

void CHarmakPanelView::CreatePanes() {
    DeletePanes();
    for (const SHarmakPaneLayout* pane : TopPanes(m_synthLayout))
        AddPane(CreateHarmakPane(pane->pane, this, m_template));
}

void CHarmakPanelView::ShowDeviceSettings() {
    if (!m_template) return;
    IPanelHost& host = GetPanelHost();
    host.HideSettingsPanel();
    wxWindow* parent = wxTheApp ? wxGetApp().m_mainFrame : nullptr;
    CAudioSettings* dialog = CreateAudioSettingsDialog(parent, m_template);
    if (!dialog) return;
    host.RunModal(*dialog);
    // The dialog is on the heap and wxWidgets windows are disposed of with Destroy, not delete.
    dialog->Destroy();
}

void CHarmakPanelView::DrawExtras(iGUI& gui) {
    if (m_synthLayout) gui.DrawImageMaskedXY(m_divider, kDividerPosition.x, kDividerPosition.y);
    m_settingsButton.Draw(gui);
}

void CHarmakPanelView::OnButtonClick(const wxPoint& point, bool released) {
    // IsOn is asked after HitClick, so it sees the state the click left. Switching the button off
    // again makes this toggle act as a push button, ready for the next click.
    if (m_settingsButton.HitClick(point, released) && m_settingsButton.IsOn()) {
        m_settingsButton.SetOn(false);
        m_settingsButton.SetArmed(false);
        // The press may still hold the pointer: the dialog opens once this handler has returned.
        std::weak_ptr<CHarmakPanelView*> view = m_self;
        wxTheApp->CallAfter([view] {
            if (const auto alive = view.lock()) (*alive)->ShowDeviceSettings();
        });
    }
    CPanelView::OnButtonClick(point, released);
}

bool CHarmakPanelView::OnButtonHover(const wxPoint& point) {
    // Called first and kept, because writing it after || would skip the base view's hover handling
    // whenever the settings button is hit.
    const bool base = CPanelView::OnButtonHover(point);
    return m_settingsButton.HitHover(point) || base;
}
