#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class wxDC;
class wxMemoryDC;

// A picture the drawing layer draws from and into (its "offscreen world"). A missing picture
// (never loaded, or one that failed to load) is 0 x 0: it locks never and draws nothing, so no
// caller reaches wx's assertions on an unloaded bitmap.
//
// Locking selects the picture into a memory context of its own, with anti-aliasing off; locks
// nest, and the picture leaves the context at the last unlock. While it is locked, draw it only
// through the layer, which uses that context.
class CLayerImage {
public:
    CLayerImage();
    // A copy of the picture, with its mask when it has one; a picture that is not ok, or has no
    // pixels, is a missing one.
    explicit CLayerImage(const wxImage& image);
    explicit CLayerImage(const wxBitmap& bitmap);
    // A new picture of that size, all in the colour; a size without pixels is a missing one.
    CLayerImage(int width, int height, const wxColour& colour);
    ~CLayerImage();
    CLayerImage(const CLayerImage&) = delete;
    CLayerImage& operator=(const CLayerImage&) = delete;

    // Reads a picture file of any supported type without log messages. When maskFromWhite is
    // set, white (255, 255, 255) becomes its transparent colour. False (and the picture stays as
    // it was) when the file cannot be read, or while the picture is locked.
    bool LoadFile(const wxString& path, bool maskFromWhite = false);
    // The bundle's image `name` of type "png" (see shell/Resources.h).
    bool LoadResource(const wxString& name, bool maskFromWhite = false);
    // Makes the picture a missing one; false while it is locked.
    bool Reset();

    // Whether there is a picture.
    bool HasOffscreen() const { return m_bitmap.IsOk(); }
    int GetWidth() const;
    int GetHeight() const;
    bool HasMask() const;

    // Selects the picture into its context (the first lock) and counts the lock; false for a
    // missing picture.
    bool Lock();
    void Unlock();
    bool IsLocked() const { return m_locks > 0; }
    // The context the picture is selected into while it is locked; null otherwise.
    wxMemoryDC* GetDC() const { return m_locks > 0 ? m_dc.get() : nullptr; }

    // The pixels as they are now; an image that is not ok when missing. While the picture is
    // locked it leaves its context for the read and is selected again (the bitmap would
    // otherwise answer from a copy made before the drawing).
    wxImage ConvertToImage();
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    wxBitmap m_bitmap;
    std::unique_ptr<wxMemoryDC> m_dc;
    int m_locks = 0;
};

// Registers the PNG reader and writer once; every picture of the panel is a PNG, and the panel
// must not depend on the start-up having registered the handlers first.
void EnsurePNGHandler();

// Switches anti-aliasing off on a context's graphics context, so lines, frames and fills land on
// whole pixels. Called after every SelectObject on a memory context.
void SetPixelExact(wxDC& dc);
