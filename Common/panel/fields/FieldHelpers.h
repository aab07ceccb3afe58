#pragma once

#include <wx/string.h>

class wxWindow;

// Removes a window from its layout so the space it took closes: when hide is true and the
// window sits in a sizer, that sizer hides it, detaches it and lays itself out again. With hide
// false, or for a window outside any sizer, nothing happens (it never shows a window).
void HideInSizer(wxWindow* window, bool hide);

// Sets the window's label to itself with every occurrence of `from` replaced by `to`. In a
// control's label "&" marks a mnemonic, so `to` (a product, entry or template name) is escaped
// there and shows as typed; a window title has no mnemonics and takes `to` as it stands.
void ReplaceInLabel(wxWindow* window, const wxString& from, const wxString& to);
