// Draws the panel's generated pictures into a resource folder: the LCD font sheet, the keyboard
// and its four zone markers, and the Harmak front panel's pictures (the background, the page
// indicators, the divider, the pane pictures and the about box's name plate). Headless: a
// console initialiser, the PNG handler and the raster routines of Raster.h, so it runs at build
// time without a display and writes the same bytes on every run. Every picture is checked before
// anything is written, and read back and checked again after; any failure ends the tool with
// status 1, which fails the build.
//
//   harmak_artwork <resource folder>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FontArtwork.h"
#include "KeyboardArtwork.h"
#include "PanelArtwork.h"
#include "panel/draw/LCDGlyphTable.h"
#include "panel/keyboard/KeyboardMeasure.h"

namespace {

struct SArtwork {
    const char* name;
    wxImage picture;
    std::function<bool(const wxImage&, std::string&)> check;
};

bool Fail(const std::string& what) {
    std::fprintf(stderr, "harmak_artwork: %s\n", what.c_str());
    return false;
}

bool Run(const wxString& folder) {
    std::vector<SArtwork> artwork;
    artwork.push_back({kLCDFontResource, DrawFontSheet(), CheckFontSheet});
    artwork.push_back({kKeyboardResource, DrawKeyboard(), CheckKeyboard});
    const struct {
        const char* name;
        bool leftEnd;
        bool active;
    } markers[] = {
        {kZoneLeftResource, true, true},
        {kZoneLeftGreyResource, true, false},
        {kZoneRightResource, false, true},
        {kZoneRightGreyResource, false, false},
    };
    for (const auto& m : markers) {
        const bool active = m.active;
        artwork.push_back({m.name, DrawZoneMarker(m.leftEnd, active),
                           [active](const wxImage& marker, std::string& fault) {
                               return CheckZoneMarker(marker, active, fault);
                           }});
    }

    std::string fault;
    for (const SArtwork& a : artwork) {
        if (!a.check(a.picture, fault)) return Fail(std::string(a.name) + ": " + fault);
    }
    const PictureSet panel = DrawPanelArtwork(DrawKeyboard());
    if (!CheckPanelArtwork(panel, fault)) return Fail(fault);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return Fail("cannot create " + folder.ToStdString());
    const auto write = [&](const std::string& name, const wxImage& picture, wxImage& written) {
        const wxString path = folder + "/" + wxString::FromUTF8(name) + ".png";
        wxLogNull quiet;
        if (!picture.SaveFile(path, wxBITMAP_TYPE_PNG))
            return Fail("cannot write " + path.ToStdString());
        if (!written.LoadFile(path, wxBITMAP_TYPE_PNG))
            return Fail("cannot read back " + path.ToStdString());
        return true;
    };
    for (const SArtwork& a : artwork) {
        wxImage written;
        if (!write(a.name, a.picture, written)) return false;
        if (!a.check(written, fault)) return Fail(std::string(a.name) + " as written: " + fault);
    }
    PictureSet writtenPanel;
    for (const auto& [name, picture] : panel) {
        if (!write(name, picture, writtenPanel[name])) return false;
    }
    if (!CheckPanelArtwork(writtenPanel, fault)) return Fail("as written: " + fault);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: harmak_artwork <resource folder>\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "harmak_artwork: cannot initialise wxWidgets\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    return Run(wxString::FromUTF8(argv[1])) ? 0 : 1;
}
