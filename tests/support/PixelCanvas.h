#pragma once

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <vector>

#include "panel/draw/GUI.h"

// A bitmap of a given size in a memory context (anti-aliasing off) with a drawing layer on it:
// tests draw through the real panel code into it and read the pixels back.
class CPixelCanvas {
public:
    CPixelCanvas(int width, int height, const wxColour& background = *wxWHITE);
    // A canvas starting from these pixels.
    explicit CPixelCanvas(const wxImage& start);
    CPixelCanvas(const CPixelCanvas&) = delete;
    CPixelCanvas& operator=(const CPixelCanvas&) = delete;

    GUI& Layer() { return *m_layer; }
    wxMemoryDC& DC() { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const wxColour& Background() const { return m_background; }

    // The pixels as they are now. The bitmap leaves its context for the read and is selected
    // again: read while selected, it would answer from a copy made at an earlier read.
    wxImage Pixels();
    wxColour Pixel(int x, int y);

    // Saves the pixels, enlarged `scale` times, as <build>/test-artefacts/<area>/<name>.png;
    // returns the path.
    wxString SaveArtefact(const wxString& area, const wxString& name, int scale = 1);

private:
    int m_width;
    int m_height;
    wxColour m_background;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    std::unique_ptr<GUI> m_layer;
};

// ---- Pixel checks (each names the first pixel that breaks it) ----

// The rectangle's outer `thickness` rings are all in the colour.
::testing::AssertionResult HasFrame(const wxImage& pixels, const wxRect& outer,
                                    const wxColour& colour, int thickness);
// Every pixel of the area is one of the colours.
::testing::AssertionResult OnlyColours(const wxImage& pixels, const wxRect& area,
                                       const std::vector<wxColour>& colours);
// Every pixel of the area is the colour.
::testing::AssertionResult AllColour(const wxImage& pixels, const wxRect& area,
                                     const wxColour& colour);
// The pixels equal those of `before` everywhere outside the changed rectangles.
::testing::AssertionResult UnchangedOutside(const wxImage& pixels, const wxImage& before,
                                            const std::vector<wxRect>& changed);
// Both pictures have the same pixels in the area (clipped to both).
::testing::AssertionResult SameRegion(const wxImage& pixels, const wxImage& expected,
                                      const wxRect& area);
// The pixels show the text in the colour at the point, exactly as DrawLCDText draws it into a
// canvas that held `before`. The text's cells and a margin around them are compared, so a text
// drawn elsewhere, in another colour or with extra ink fails. The LCD font must be loaded.
::testing::AssertionResult ShowsLCDText(const wxImage& pixels, const wxImage& before,
                                        const wxString& text, const wxPoint& at,
                                        const wxColour& colour, int margin = 2);

// The colour of a pixel, and a printable name of a colour.
wxColour PixelColour(const wxImage& pixels, int x, int y);
std::string ColourText(const wxColour& colour);

// ---- Screenshot artefacts (for the developer to open and look at, never compared whole) ----

// The picture enlarged `scale` times, every pixel a square.
wxImage EnlargeImage(const wxImage& picture, int scale);
// Saves the picture, enlarged, as <build>/test-artefacts/<area>/<name>.png; returns the path,
// empty (with a test failure) when it cannot be written.
wxString SaveTestArtefact(const wxImage& picture, const wxString& area, const wxString& name,
                          int scale = 1);
