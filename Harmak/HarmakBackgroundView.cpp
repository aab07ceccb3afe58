/*
 * Sizes the panel and places the base view's elements once, at construction, from the Harmak
 * layout tables. SetTemplate later changes only the template and the state tied to it, leaving
 * that geometry alone.
 */
#include "Harmak/HarmakBackgroundView.h"

#include "Harmak/HarmakPanelLayout.h"

namespace {

// The Harmak background picture's size, for a build without the picture.
constexpr HarmakPanelLayout::SLayoutSize kHarmakBackgroundSize = {800, 600};

}  // namespace

CHarmakBackgroundView::CHarmakBackgroundView() {
    // Both dimensions must be positive; a picture with either at zero counts as absent and 800 x
    // 600 goes into PanelSize instead.
    const bool pictured = GetBackground().GetWidth() > 0 && GetBackground().GetHeight() > 0;
    const HarmakPanelLayout::SLayoutSize size = HarmakPanelLayout::PanelSize(
        pictured ? HarmakPanelLayout::SLayoutSize{GetBackground().GetWidth(),
                                                  GetBackground().GetHeight()}
                 : kHarmakBackgroundSize);
    SetPanelSize(size.width, size.height);
    // The view's own elements where the Harmak has them, so its keyboard sits in its bed.
    const HarmakPanelLayout::SHarmakBaseView& at = HarmakPanelLayout::kBaseView;
    // The layout tables have their own rectangle type, so each one is copied field by field into
    // the panel's type.
    const auto rect = [](const HarmakPanelLayout::SLayoutRect& r) {
        return SPanelRect{r.x, r.y, r.width, r.height};
    };
    m_listenButton.SetRect(rect(at.listenButton));
    m_sendButton.SetRect(rect(at.sendButton));
    m_zonesButton.SetRect(rect(at.zonesButton));
    m_keyboardOrigin = wxPoint(at.keyboardOrigin.x, at.keyboardOrigin.y);
    m_zoneTableOrigin = wxPoint(at.zoneTableOrigin.x, at.zoneTableOrigin.y);
    m_zonesTextPosition = wxPoint(at.zonesTextPosition.x, at.zonesTextPosition.y);
}

void CHarmakBackgroundView::SetTemplate(CEditorTemplate* t) {
    ResetInteraction();
    // The view stays unready while buttons and panes are deleted and the pointer changes. A null
    // template leaves it unready.
    m_ready = false;
    m_selection.Clear();
    DeleteButtons();
    DeletePanes();
    m_template = t;
    AttachKeyboardZones(t);
    m_ready = t != nullptr;
}
