/*
 * Holds a bitmap and lends it to a memory context while it is locked. The first Lock selects the
 * bitmap, further ones only count, and the last Unlock takes it out again. LoadFile and Reset
 * refuse to replace the bitmap during that time, since the context still has it selected.
 */
#include "panel/draw/LayerImage.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/log.h>

#include "shell/Resources.h"

void EnsurePNGHandler() {
    // The lookup prevents a second registration; wxImage owns the handler once it is added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

void SetPixelExact(wxDC& dc) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

CLayerImage::CLayerImage() = default;

CLayerImage::CLayerImage(const wxImage& image) {
    if (image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0) m_bitmap = wxBitmap(image);
}

CLayerImage::CLayerImage(const wxBitmap& bitmap) {
    if (bitmap.IsOk() && bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0) m_bitmap = bitmap;
}

CLayerImage::CLayerImage(int width, int height, const wxColour& colour) {
    if (width <= 0 || height <= 0) return;
    // The pixels are left uncleared because SetRGB fills them all.
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    m_bitmap = wxBitmap(image);
}

CLayerImage::~CLayerImage() {
    if (m_dc) m_dc->SelectObject(wxNullBitmap);
}

bool CLayerImage::LoadFile(const wxString& path, bool maskFromWhite) {
    if (IsLocked()) return false;
    EnsurePNGHandler();
    wxImage image;
    {
        wxLogNull quiet;
        // Reading into a local image keeps the current picture when the file fails.
        if (path.empty() || !image.LoadFile(path, wxBITMAP_TYPE_ANY)) return false;
    }
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
    if (maskFromWhite) {
        image.SetMaskColour(255, 255, 255);
        image.SetMask(true);
    }
    m_bitmap = wxBitmap(image);
    return m_bitmap.IsOk();
}

bool CLayerImage::LoadResource(const wxString& name, bool maskFromWhite) {
    return LoadFile(GetResourcePath(name, "png"), maskFromWhite);
}

bool CLayerImage::Reset() {
    if (IsLocked()) return false;
    m_bitmap = wxNullBitmap;
    return true;
}

int CLayerImage::GetWidth() const { return m_bitmap.IsOk() ? m_bitmap.GetWidth() : 0; }

int CLayerImage::GetHeight() const { return m_bitmap.IsOk() ? m_bitmap.GetHeight() : 0; }

bool CLayerImage::HasMask() const { return m_bitmap.IsOk() && m_bitmap.GetMask() != nullptr; }

bool CLayerImage::Lock() {
    if (!m_bitmap.IsOk()) return false;
    if (m_locks == 0) {
        if (!m_dc) m_dc = std::make_unique<wxMemoryDC>();
        m_dc->SelectObject(m_bitmap);
        // Returns before counting, so a failed lock needs no Unlock.
        if (!m_dc->IsOk()) return false;
        // Repeated at each first lock, because selecting a bitmap can give the context a new
        // graphics context.
        SetPixelExact(*m_dc);
    }
    ++m_locks;
    return true;
}

void CLayerImage::Unlock() {
    // An Unlock without a lock is ignored, so the count cannot go negative.
    if (m_locks == 0) return;
    if (--m_locks == 0) m_dc->SelectObject(wxNullBitmap);
}

wxImage CLayerImage::ConvertToImage() {
    if (!m_bitmap.IsOk()) return wxImage();
    if (m_locks == 0) return m_bitmap.ConvertToImage();
    // The lock count stays unchanged during this detour, so callers holding locks can go on
    // drawing through the same context afterwards.
    m_dc->SelectObject(wxNullBitmap);
    wxImage image = m_bitmap.ConvertToImage();
    m_dc->SelectObject(m_bitmap);
    SetPixelExact(*m_dc);
    return image;
}
