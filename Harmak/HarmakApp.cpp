/*
 * Creates a new Harmak front panel view on each call.
 */
#include "Harmak/HarmakApp.h"

#include "Harmak/panel/HarmakPanelView.h"

CPanelView* CHarmakApp::CreatePanelView() { return new CHarmakPanelView; }
