/*
 * Builds a dialog with an optional picture at the left and a text above an OK button beside it.
 * One constructor looks up the picture, title and text and delegates to the other, which does the
 * building. The picture is no child window: the sizer only keeps room for it, and the paint
 * handler draws it there.
 */
#include "shell/frame/AboutDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "panel/fields/DialogEnd.h"
#include "shell/EditorApp.h"
#include "shell/Resources.h"

CAboutDialog::CAboutDialog(wxWindow* parent)
    : CAboutDialog(parent, GetResourcePath("signatures", "png"),
                   "About " + wxGetApp().GetAppTitle(), wxGetApp().GetAboutText(), kAboutBorder) {}

CAboutDialog::CAboutDialog(wxWindow* parent, const wxString& imagePath, const wxString& title,
                           const wxString& text, int border) {
    Create(parent, 0, title, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
    SetBackgroundColour(*wxWHITE);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);

    if (!imagePath.empty()) {
        // A missing or damaged picture is no reason for a log box.
        wxLogNull quiet;
        wxImage image;
        if (image.LoadFile(imagePath, wxBITMAP_TYPE_ANY) && image.IsOk()) {
            m_bitmap = wxBitmap(image);
            // The space the image is painted into, at the dialog's top left.
            auto* imageColumn = new wxBoxSizer(wxVERTICAL);
            // A spacer of the picture's size, without a border, so it matches the drawing at (0,
            // 0): a 300 by 200 picture puts the second column at x = 300.
            imageColumn->Add(image.GetWidth(), image.GetHeight());
            sizer->Add(imageColumn);
        }
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // SetLabelText shows an '&' in the text as it is, where SetLabel would take it for a mnemonic.
    label->SetLabelText(text);
    // A left border too, so the text touches neither the image nor, without one, the edge.
    column->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, border);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    sizer->Add(column);
    // Sized once everything is added, and centred afterwards, as centring depends on the final
    // size.
    sizer->Fit(this);
    sizer->SetSizeHints(this);
    Centre(wxBOTH);

    Bind(wxEVT_PAINT, &CAboutDialog::OnPaint, this);
    Bind(wxEVT_BUTTON, &CAboutDialog::OnOK, this, wxID_OK);
}

void CAboutDialog::OnPaint(wxPaintEvent&) {
    // Made even without a picture: a paint handler must create a wxPaintDC, or the window may be
    // asked to repaint endlessly.
    wxPaintDC dc(this);
    if (HasImage()) dc.DrawBitmap(m_bitmap, 0, 0, true);
}

// The event is not skipped, so wxDialog's own handling of wxID_OK does not run too.
void CAboutDialog::OnOK(wxCommandEvent&) { FinishDialog(*this, 0); }
