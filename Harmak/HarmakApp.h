#pragma once

#include "Harmak/HarmakAnswers.h"
#include "shell/EditorApp.h"

// The Harmak edition's application object: the Harmak answers (HarmakAnswers.h) on the shell's
// application base, and the one question only the window asks, its front panel. It holds no
// data of its own.
class CHarmakApp : public THarmakAnswers<CEditorApp> {
public:
    CPanelView* CreatePanelView() override;
};
