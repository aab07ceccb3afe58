/*
 * Passes selection and settings requests for a control to the main window, and pastes states into
 * the template's own state object.
 */
#include "templates/model/PlacedControl.h"

#include "templates/model/EditorAppInterface.h"
#include "templates/model/ControlState.h"

void CPlacedControl::Select(bool select) { GetEditorApp().MainFrameLink().SelectControl(m_id, select); }

void CPlacedControl::ShowSettings(bool deferred) {
    IMainFrameLink& frame = GetEditorApp().MainFrameLink();
    if (deferred) {
        frame.ForgetSettingsControl();
        frame.SetPendingEditControl(this);
    } else if (frame.IsShowingSettingsOf(m_id)) {
        frame.RebindSettingsPanel(this);
    } else {
        frame.BuildSettingsPanel(this);
    }
    Select(true);
}

void CPlacedControl::SetState(const CBaseControlState& state) {
    if (!m_state) return;
    *m_state = state;
    // Set after the copy, so the source's flag cannot remain, and before the clamp, which must see
    // the final state.
    m_state->SetContinuous(GetEditorApp().IsContinuousControl(this));
    m_state->ClampSnapshotValue();
}
