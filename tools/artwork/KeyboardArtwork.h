#pragma once

#include <wx/image.h>

#include <string>

// The "Keyboard" picture: 75 white keys from C, pitch 9, black keys 50 high, drawn so that
// MeasureKeyboard finds exactly the proposal's measures.
wxImage DrawKeyboard();

// A zone marker, 4 x 8: "[" for a bar's left end, "]" for its right end, in the active colour or
// in grey.
wxImage DrawZoneMarker(bool leftEnd, bool active);

// The picture's rules: its size; every pixel bright (red 200 and above) or dark (red 40 and
// below), so none is the threshold red 100; the measures are the proposal's. False with the
// first broken rule in `fault`.
bool CheckKeyboard(const wxImage& picture, std::string& fault);

// A marker's size and its two colours only.
bool CheckZoneMarker(const wxImage& marker, bool active, std::string& fault);
