#include "Harmak/HarmakBackgroundView.h"

#include "Harmak/HarmakPanelLayout.h"

namespace {

// The Harmak background picture's size, for a build without the picture.
constexpr HarmakPanelLayout::SLayoutSize kHarmakBackgroundSize = {800, 600};

}  // namespace

CHarmakBackgroundView::CHarmakBackgroundView() {
    const bool pictured = GetBackground().GetWidth() > 0 && GetBackground().GetHeight() > 0;
    const HarmakPanelLayout::SLayoutSize size = HarmakPanelLayout::PanelSize(
        pictured ? HarmakPanelLayout::SLayoutSize{GetBackground().GetWidth(),
                                                  GetBackground().GetHeight()}
                 : kHarmakBackgroundSize);
    SetPanelSize(size.width, size.height);
}

void CHarmakBackgroundView::SetTemplate(CEditorTemplate* t) {
    ResetInteraction();
    m_ready = false;
    m_selection.Clear();
    DeleteButtons();
    DeletePanes();
    m_template = t;
    AttachKeyboardZones(t);
    m_ready = t != nullptr;
}
