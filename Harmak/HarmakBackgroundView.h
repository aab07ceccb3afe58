#pragma once

#include "panel/view/PanelView.h"

// The Harmak edition's panel until its front panel is built: the base view's own drawing (the
// background picture, the keyboard, the listen, send and zones buttons where the Harmak has
// them) with no control placed, so the editor starts and shows a template. Without the
// background picture the panel keeps the Harmak's size.
class CHarmakBackgroundView : public CPanelView {
public:
    CHarmakBackgroundView();

    void SetTemplate(CEditorTemplate* t) override;
    CEditorTemplate* GetTemplate() override { return m_template; }

private:
    CEditorTemplate* m_template = nullptr;
};
