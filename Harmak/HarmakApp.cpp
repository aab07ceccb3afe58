#include "Harmak/HarmakApp.h"

#include "Harmak/HarmakBackgroundView.h"

// The front panel: the background-only panel until the Harmak panel view replaces it.
CPanelView* CHarmakApp::CreatePanelView() { return new CHarmakBackgroundView; }
