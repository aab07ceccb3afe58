#pragma once

#include <wx/image.h>

#include <map>
#include <string>

// The Harmak front panel's pictures: "Background", the four page indicators, the synth
// layout's "AmpModDivider", the ten pane pictures and the about box's "signatures". Drawn from
// the placement tables (Harmak/HarmakPanelLayout.h), the panel's geometry and the art-only
// constants (Harmak/HarmakPanelArt.h), so every face lies under its control's hit rectangle and
// every label strip under its label.
using PictureSet = std::map<std::string, wxImage>;

// Every picture above, by resource name. The keyboard picture is what the panel shows under an
// expanded pane's margin besides the background.
PictureSet DrawPanelArtwork(const wxImage& keyboard);

// The pictures' rules: each one's size; every control's face and label strip, in the collapsed
// look of the background and on every page of every pane picture; the LCD windows and the keys
// of the panel's own buttons; the layout's own demands on the sizes (the keyboard inside the
// panel, panes inside the frame they get, sub-panes clear of their page's faces, indicators
// apart); no interaction colour anywhere. False with the first broken rule in `fault`.
bool CheckPanelArtwork(const PictureSet& pictures, std::string& fault);
