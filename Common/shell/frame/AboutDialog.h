#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

// The border around the about box's text and button.
constexpr int kAboutBorder = 26;

// The about box, built in code on a white background: the image at the top left (when it
// loads), the about text and an OK button beside it. The image is drawn on every paint straight
// into the window, so it is always drawn at the dialog's final size; an image that cannot be
// read leaves the text-only layout, and nothing is logged (no log box appears).
class CAboutDialog : public wxDialog {
public:
    // The editor's about box: the resource "signatures" of type "png", the title "About " + the
    // application's title, the application's about text and kAboutBorder.
    explicit CAboutDialog(wxWindow* parent);
    // An empty imagePath is a box without an image.
    CAboutDialog(wxWindow* parent, const wxString& imagePath, const wxString& title,
                 const wxString& text, int border);

    void OnPaint(wxPaintEvent& event);
    void OnOK(wxCommandEvent& event);

    bool HasImage() const { return m_bitmap.IsOk(); }

private:
    wxBitmap m_bitmap;
};
