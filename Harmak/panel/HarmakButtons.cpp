/*
 * Turns a row of the placement tables into a control button bound to the template's state for that
 * row's id, converting the tables' points and colours to wxWidgets types on the way.
 */
#include "Harmak/panel/HarmakButtons.h"

#include <wx/colour.h>

#include "panel/controls/ControlButton.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

namespace {

wxColour ToColour(HarmakPanelLayout::SLayoutColour colour) {
    return wxColour(colour.red, colour.green, colour.blue);
}

}  // namespace

wxPoint ToPoint(HarmakPanelLayout::SLayoutPoint point) { return wxPoint(point.x, point.y); }

CControlButton* CreateHarmakButton(const HarmakPanelLayout::SHarmakControlRow& row,
                                   CEditorTemplate* t) {
    // A null template gives null as well, so callers test the result before adding it.
    CBaseControlState* state = t ? t->GetControlState(row.id) : nullptr;
    if (!state) return nullptr;
    // The button works on the template's state, not a copy, so it must not be used once the
    // template is gone.
    return new CControlButton(ToPoint(row.position), row.kind, new CPlacedControl(row.id, state),
                              wxString::FromUTF8(row.name), wxString::FromUTF8(row.location),
                              ToPoint(row.labelOffset), ToColour(row.style.firstColour),
                              row.style.nameOnly, ToColour(HarmakPanelLayout::kSecondColour),
                              row.style.labelWidth, HarmakPanelLayout::kAbbreviationMode,
                              HarmakPanelLayout::kPluginNames, row.style.axisWidth);
}
