#pragma once

#include <wx/gdicmn.h>

#include "Harmak/HarmakPanelLayout.h"

class CControlButton;
class CEditorTemplate;

// The control button of one placement row, on the template's own state for the row's id: the
// button owns its placed control, the template keeps the state. Null when the template has no
// state for the id (a Harmak template has one for every id; the guard keeps a template of
// another edition from handing the button a control without a state).
CControlButton* CreateHarmakButton(const HarmakPanelLayout::SHarmakControlRow& row,
                                   CEditorTemplate* t);

wxPoint ToPoint(HarmakPanelLayout::SLayoutPoint point);
