#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "TempFolder.h"

// Pictures the panel tests draw from, made by the tests themselves (never by the artwork
// generator), and a resource folder to put them in.

// A picture of that size in one colour.
wxImage SolidPicture(int width, int height, const wxColour& colour);
// A picture in the background colour with the area in the second colour.
wxImage TwoColourPicture(int width, int height, const wxColour& background, const wxColour& colour,
                         const wxRect& area);

// A keyboard picture drawn by the measuring rules: white keys bright (red 255) with a dark
// separator (red 0) closing each one, the black keys dark from the top over their semitone's
// area of the upper row (KeyboardSemitoneBoundaries of c, k, d, octaves of 7 x pitch).
struct SKeyboardFixture {
    int c;
    int k;
    int d;
    int pitch;
    int height;
    int blackHeight;
    int whiteKeys = 75;
};
wxImage KeyboardPicture(const SKeyboardFixture& keyboard);

// A font sheet of 8 x 8 cells of cellSize pixels (6 or more) whose every cell, the blank and the
// empty ones too, carries a pattern of its own: its top row and left column in ink, and its
// index (row x 8 + column) in bits along its third and fourth rows. Black on white.
wxImage FixtureFontSheet(int cellSize);
// The index of the fixture cell drawn with its top left at (x, y) in any colour but the
// background; -1 when no cell is there (its top row or left column is not all ink).
int FixtureCellAt(const wxImage& pixels, int x, int y, int cellSize, const wxColour& background);

// A temporary folder that HARMAK_EDITOR_RESOURCES names while it lives, so the bundle's
// resource lookup finds the pictures written into it. Removed with everything in it.
class CTempResourceFolder {
public:
    CTempResourceFolder();
    CTempResourceFolder(const CTempResourceFolder&) = delete;
    CTempResourceFolder& operator=(const CTempResourceFolder&) = delete;

    const wxString& Path() const { return m_folder.Path(); }

    // Writes <name>.png and returns its path (empty, with a test failure, when it cannot).
    wxString WritePNG(const wxString& name, const wxImage& picture);
    wxString WriteSolidPNG(const wxString& name, int width, int height, const wxColour& colour);
    wxString WriteTwoColourPNG(const wxString& name, int width, int height,
                               const wxColour& background, const wxColour& colour,
                               const wxRect& area);
    wxString WriteKeyboard(const wxString& name, const SKeyboardFixture& keyboard);
    wxString WriteFixtureFont(const wxString& name, int cellSize);
    // A file of the name that holds no picture.
    wxString WriteJunk(const wxString& fileName);

private:
    CTempFolder m_folder;
    CScopedEnv m_variable;
};

// The path of a picture the artwork generator drew into the build's resource folder.
wxString GeneratedArtworkPath(const wxString& name);

// Loads the LCD font from the path for the life of the object (a failed load fails the test)
// and frees it afterwards.
class CScopedLCDFont {
public:
    explicit CScopedLCDFont(const wxString& path);
    // The generated "Font".
    CScopedLCDFont();
    ~CScopedLCDFont();
    CScopedLCDFont(const CScopedLCDFont&) = delete;
    CScopedLCDFont& operator=(const CScopedLCDFont&) = delete;
};
