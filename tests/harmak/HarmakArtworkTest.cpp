// The Harmak front panel's generated pictures as the build ships them, checked against the
// placement tables and the art-only constants: sizes, opaque RGB, no interaction colour, a face
// under every control and a whole label strip under every label on the collapsed panel and on
// every page of every pane picture. The screenshots to look at (the panel collapsed and with
// each pane expanded, and each picture on its own) land in test-artefacts/harmak/.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "Harmak/HarmakPanelArt.h"
#include "Harmak/HarmakPanelLayout.h"
#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "TestApp.h"
#include "files/FileBytes.h"
#include "panel/draw/LCDFont.h"
#include "panel/draw/LayerImage.h"
#include "panel/keyboard/KeyboardMeasure.h"

using namespace HarmakPanelLayout;
using namespace HarmakPanelArt;

namespace {

wxColour Colour(SLayoutColour c) { return wxColour(c.red, c.green, c.blue); }
wxColour Colour(SPanelRGB c) { return wxColour(c.red, c.green, c.blue); }
wxRect ToRect(const SLayoutRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

wxImage Load(const wxString& name) {
    EnsurePNGHandler();
    wxImage picture;
    EXPECT_TRUE(picture.LoadFile(GeneratedArtworkPath(name), wxBITMAP_TYPE_PNG)) << name;
    return picture;
}

// A control as the collapsed panel shows it, in panel coordinates.
struct SPlaced {
    const SHarmakControlRow* row;
    int dx;
    int dy;
};

// Where a pane lies on the collapsed panel: a top-level pane at its origin, a sub-pane inside
// the first page of its owner.
SLayoutPoint PanelOriginOf(const SHarmakPaneLayout* pane) {
    for (bool synth : {false, true}) {
        for (const SHarmakPaneLayout* top : TopPanes(synth)) {
            if (top == pane) return top->origin;
            for (const SHarmakPageLayout& page : top->pages) {
                if (page.subPane == pane->pane && page.page <= 1)
                    return top->origin + SubPaneOrigin(page);
            }
        }
    }
    return kNone;
}

// The panel's own controls and every pane control of a fixed or first page, of both layouts
// (the synth layout's fixed envelope controls lie where the normal layout's pane shows them).
std::vector<SPlaced> CollapsedControls() {
    std::vector<SPlaced> placed;
    for (bool synth : {false, true}) {
        ForEachPlacedControl(synth,
                             [&](const SHarmakControlRow& row, const SHarmakPaneLayout* pane) {
                                 if (!pane) {
                                     placed.push_back({&row, 0, 0});
                                     return;
                                 }
                                 const SLayoutPoint at = PanelOriginOf(pane);
                                 if (row.page <= 1 && at != kNone)
                                     placed.push_back({&row, at.x, at.y});
                             });
    }
    return placed;
}

// A face: the centre and at least a quarter of the rectangle are not the panel's body.
::testing::AssertionResult HasFace(const wxImage& picture, const SLayoutRect& face) {
    const wxColour body = Colour(kBodyRGB);
    if (!wxRect(0, 0, picture.GetWidth(), picture.GetHeight()).Contains(ToRect(face)))
        return ::testing::AssertionFailure() << "the face leaves the picture";
    int drawn = 0;
    for (int y = face.y; y < face.y + face.height; ++y) {
        for (int x = face.x; x < face.x + face.width; ++x)
            drawn += PixelColour(picture, x, y) == body ? 0 : 1;
    }
    if (PixelColour(picture, face.x + face.width / 2, face.y + face.height / 2) == body ||
        drawn * 4 < face.width * face.height)
        return ::testing::AssertionFailure() << "no face under (" << face.x << ", " << face.y
                                             << ", " << face.width << ", " << face.height << ")";
    return ::testing::AssertionSuccess();
}

void ExpectFacesAndStrips(const wxImage& picture, const std::vector<SPlaced>& controls) {
    for (const SPlaced& p : controls) {
        SCOPED_TRACE(std::string(p.row->name) + " (" + std::to_string(p.row->id) + ")");
        EXPECT_TRUE(HasFace(picture, FaceRect(*p.row, p.dx, p.dy)));
        EXPECT_TRUE(
            AllColour(picture, ToRect(LabelStripRect(*p.row, p.dx, p.dy)), Colour(kLCDRGB)));
    }
}

// A pane's picture shows every page at its pitch, with its sub-panes' first pages.
std::vector<SPlaced> ExpandedControls(const SHarmakPaneLayout& pane) {
    std::vector<SPlaced> placed;
    for (const SHarmakPageLayout& page : pane.pages) {
        const int dy = page.page == kFixedPage ? 0 : (page.page - 1) * pane.pagePitch;
        ForEachControlOnPage(pane, page.page, [&](const SHarmakControlRow& row) {
            placed.push_back({&row, 0, dy});
        });
        if (page.subPane == ePaneNone) continue;
        const SHarmakPaneLayout& sub = *PaneLayout(page.subPane);
        const SLayoutPoint at = SubPaneOrigin(page);
        for (const SHarmakPageLayout& subPage : sub.pages) {
            if (subPage.page > 1) continue;
            ForEachControlOnPage(sub, subPage.page, [&](const SHarmakControlRow& row) {
                placed.push_back({&row, at.x, at.y + dy});
            });
        }
    }
    return placed;
}

std::vector<const SHarmakPaneLayout*> EveryPane() {
    return {&kLFOPane,     &kFilterPane,  &kAmpModPane,  &kModPane,      &kOscPane,    &kEnvVelPane,
            &kOsc1PWMPane, &kOsc2PWMPane, &kOsc3PWMPane, &kNoisePWMPane, &kXModPWMPane};
}

// The colour type byte of a PNG's header chunk: 2 is RGB without alpha.
int PNGColourType(const wxString& name) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(GeneratedArtworkPath(name), bytes, kMaxBankFileSize) || bytes.size() < 26)
        return -1;
    return bytes[25];
}

struct SPicture {
    const char* name;
    SLayoutSize size;
};

std::vector<SPicture> HarmakPictures() {
    std::vector<SPicture> pictures = {{"Background", {800, 600}},
                                      {"AmpModDivider", kDividerSize},
                                      {"signatures", kSignaturesSize}};
    for (const char* light : kIndicatorImages) pictures.push_back({light, kIndicatorSize});
    for (const SPaneImage& image : kPaneImages) pictures.push_back({image.name, image.size});
    return pictures;
}

TEST(HarmakArtwork, PicturesHaveTheirSizesAreOpaqueRGBAndHoldNoInteractionColour) {
    std::vector<wxColour> forbidden = {Colour(kSelectionRGB), Colour(kHoverRGB),
                                       wxColour(0xDD, 0xDD, 0xDD), Colour(kRubberBandRGB),
                                       Colour(kInactiveZoneRGB)};
    for (int phase = 0; phase <= 4; ++phase) forbidden.push_back(Colour(AnimatedButtonRGB(phase)));
    for (const SPicture& p : HarmakPictures()) {
        SCOPED_TRACE(p.name);
        const wxImage picture = Load(p.name);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(p.size.width, p.size.height));
        EXPECT_FALSE(picture.HasAlpha());
        EXPECT_EQ(PNGColourType(p.name), 2);
        bool clean = true;
        for (int y = 0; y < picture.GetHeight() && clean; ++y) {
            for (int x = 0; x < picture.GetWidth() && clean; ++x) {
                const wxColour c = PixelColour(picture, x, y);
                for (const wxColour& f : forbidden) {
                    if (c == f) {
                        ADD_FAILURE() << ColourText(c) << " at (" << x << ", " << y << ")";
                        clean = false;
                    }
                }
            }
        }
    }
}

// The sizes the placements demand, from the layout's own numbers.
TEST(HarmakArtwork, SizesLeaveRoomForWhatThePanelDraws) {
    const wxImage background = Load("Background");
    // The panel is the background less 197 rows; the keyboard at (113, 313) is 675 x 80 and the
    // pad area ends at row 383; the oscillator pane grows the window to 585.
    EXPECT_GE(background.GetWidth(), 113 + 675);
    EXPECT_GE(background.GetHeight() - 197, 313 + 80);
    EXPECT_GE(background.GetHeight(), 585);
    struct SCase {
        const char* name;
        int panelY;  // where the pane's picture starts on the panel
        int frame;   // the frame height it may reach
    } const kCases[] = {
        {"LFOPane", 0, 403},
        {"FilterPane", 0, 403},
        {"ModPane", 102, 403},
        {"AmpModPane", 102, 403},
        {"EnvVelPane", 138, 450},
        {"OscPane", 0, 585},
        // Page 5 of the oscillator pane at 384, the sub-pane 11 below it.
        {"PWMPaneClosed", 384 + 11, 585},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(c.panelY + Load(c.name).GetHeight(), c.frame);
    }
    // The pulse-width pane at panel x 374 ends before the "Osc n Sync" face at 430.
    EXPECT_LE(374 + Load("PWMPaneClosed").GetWidth() - 9, 430);
    for (const char* expanded : {"PWMPane", "PWMPane2", "PWMPane3"})
        EXPECT_EQ(Load(expanded).GetSize(), Load("PWMPaneClosed").GetSize()) << expanded;
    // The mod pane's notch at (194, 174) lies inside its rectangle.
    EXPECT_GT(Load("ModPane").GetWidth() - 9, 194);
    EXPECT_GT(Load("ModPane").GetHeight() - 9, 174);
    // Indicators 7 apart in a column and 13 in a row never touch; the divider at x 371 stays
    // left of the mod pane at 374.
    EXPECT_LE(Load("LEDOn").GetWidth(), 12);
    EXPECT_LE(Load("LEDOn").GetHeight(), 6);
    EXPECT_LE(Load("AmpModDivider").GetWidth(), 374 - 371);
}

TEST(HarmakArtwork, TheCollapsedPanelHasAFaceUnderEveryControlAndAStripUnderEveryLabel) {
    const wxImage background = Load("Background");
    ASSERT_TRUE(background.IsOk());
    const std::vector<SPlaced> controls = CollapsedControls();
    ExpectFacesAndStrips(background, controls);
    // The panel's own buttons, and the pane LEDs, which are keys of the panel.
    for (const SLayoutRect& button : kPanelButtonRects) {
        EXPECT_TRUE(
            HasFace(background, {button.x + 2, button.y + 2, button.width - 4, button.height - 4}));
    }
    // The pulse-width sub-panes of oscillator pages 2 to 5 lie where the first page's does.
    for (const SHarmakPaneLayout* pane : {&kLFOPane, &kFilterPane, &kAmpModPane, &kModPane,
                                          &kOscPane, &kEnvVelPane, &kOsc1PWMPane}) {
        const SLayoutPoint at = PanelOriginOf(pane);
        SCOPED_TRACE(pane->className);
        ASSERT_NE(at, kNone);
        EXPECT_TRUE(HasFace(background, {at.x + pane->led.x, at.y + pane->led.y, 34, 14}));
    }
}

TEST(HarmakArtwork, EveryPanePictureShowsEveryPageWithItsFacesAndStrips) {
    for (const SHarmakPaneLayout* pane : EveryPane()) {
        for (const char* name : {pane->image, pane->expandedImage}) {
            if (name[0] == '\0') continue;
            SCOPED_TRACE(std::string(pane->className) + " in " + name);
            const wxImage picture = Load(name);
            ASSERT_TRUE(picture.IsOk());
            ExpectFacesAndStrips(picture, ExpandedControls(*pane));
            const SLayoutPoint led = pane->expandedLED == kNone ? pane->led : pane->expandedLED;
            EXPECT_TRUE(HasFace(picture, {led.x, led.y, 34, 14}));
        }
    }
}

// The zone table's four rows 15 apart ("ZONE n:", the port letters at +50, the notes at +80 and
// +110, up to four characters each) and "ON" / "OFF" lie on LCD windows.
TEST(HarmakArtwork, TheZoneTextsLieOnLCDWindows) {
    const wxImage background = Load("Background");
    const wxColour lcd = Colour(kLCDRGB);
    for (int zone = 0; zone < 4; ++zone) {
        SCOPED_TRACE(zone);
        const int y = 251 + 15 * zone;
        EXPECT_TRUE(AllColour(background, wxRect(220 - 1, y - 1, 7 * 7 + 1, 8), lcd));
        for (int x : {270, 300, 330})
            EXPECT_TRUE(AllColour(background, wxRect(x - 1, y - 1, 4 * 7 + 1, 8), lcd));
    }
    EXPECT_TRUE(AllColour(background, wxRect(157 - 1, 292 - 1, 3 * 7 + 1, 8), lcd));
}

// The divider is the envelope section's frame line between the fourth slider and the mod pane:
// the panel's pixels beside it, the line running through the label strips it crosses.
TEST(HarmakArtwork, TheDividerContinuesThePanelBesideItsLine) {
    const wxImage background = Load("Background");
    const wxImage divider = Load("AmpModDivider");
    ASSERT_EQ(divider.GetSize(), wxSize(3, 135));
    EXPECT_TRUE(SameRegion(divider, background.GetSubImage(wxRect(371, 103, 3, 135)),
                           wxRect(0, 0, 2, 135)));
    EXPECT_TRUE(OnlyColours(divider, wxRect(2, 0, 1, 135), {Colour(kFrameRGB), Colour(kLCDRGB)}));
    // Through the strips of "Amp Env Rel on/off" (129) and "Amp Env Release" (228).
    EXPECT_EQ(PixelColour(divider, 2, 129 - 103), Colour(kLCDRGB));
    EXPECT_EQ(PixelColour(divider, 2, 228 - 103), Colour(kLCDRGB));
    EXPECT_EQ(PixelColour(divider, 2, 180 - 103), Colour(kFrameRGB));
}

// ---- Screenshots ----

// The label of a control named as the factory names it, in the Name view without abbreviation.
wxString LabelText(const SHarmakControlRow& row) {
    wxString text = wxString(row.name).Upper().Left(kDisplayNameLength);
    text.Trim(true);
    return text;
}

void DrawLabel(CPixelCanvas& canvas, const SHarmakControlRow& row, int dx, int dy) {
    const wxString text = LabelText(row);
    const SPanelPoint at =
        ControlLabelPosition(row.kind, row.position.x + dx, row.position.y + dy, row.labelOffset.x,
                             row.labelOffset.y, kLCDGlyphSize, kLCDGlyphSize, row.style.axisWidth);
    const int offset = LabelTextOffset(static_cast<int>(text.length()), kLCDGlyphSize,
                                       text.EndsWith("."), row.style.nameOnly);
    DrawLCDText(canvas.Layer(), text, wxPoint(at.x + offset, at.y), 1, *wxBLACK);
}

// The indicators of a pane on its first page: lit, and the second page's bleeding.
void DrawIndicators(wxImage& panel, const SHarmakPaneLayout& pane, SLayoutPoint at,
                    const wxImage& on, const wxImage& bleed) {
    int index = 0;
    for (const SHarmakPageLayout& page : pane.pages) {
        if (page.page == kFixedPage || page.collapsedIndicator == kNone) continue;
        if (index < 2)
            panel.Paste(index == 0 ? on : bleed, at.x + page.collapsedIndicator.x,
                        at.y + page.collapsedIndicator.y);
        ++index;
    }
}

// The panel as the view will draw it for a template whose every control is named as the
// factory names it: background, divider, keyboard, indicators, labels, the zone table.
wxImage CollapsedPanel(bool synth, int height) {
    wxImage panel = Load("Background").GetSubImage(wxRect(0, 0, 800, height));
    if (synth) panel.Paste(Load("AmpModDivider"), 371, 103);
    panel.Paste(Load("Keyboard"), 113, 313);
    const wxImage on = Load("LEDOn");
    const wxImage bleed = Load("LEDBleed");
    for (const SHarmakPaneLayout* pane : TopPanes(synth)) {
        DrawIndicators(panel, *pane, pane->origin, on, bleed);
        for (const SHarmakPageLayout& page : pane->pages) {
            if (page.subPane != ePaneNone && page.page <= 1)
                DrawIndicators(panel, *PaneLayout(page.subPane), pane->origin + SubPaneOrigin(page),
                               on, bleed);
        }
    }
    CPixelCanvas canvas(panel);
    for (const SPlaced& p : CollapsedControls()) {
        bool inLayout = false;
        ForEachPlacedControl(synth, [&](const SHarmakControlRow& row, const SHarmakPaneLayout*) {
            inLayout = inLayout || &row == p.row;
        });
        if (inLayout) DrawLabel(canvas, *p.row, p.dx, p.dy);
    }
    const char* const kNotes[] = {"C-2", "C3", "C#4", "G8"};
    for (int zone = 0; zone < 4; ++zone) {
        const int y = 251 + 15 * zone;
        DrawLCDText(canvas.Layer(), wxString::Format("ZONE %d:", zone + 1), wxPoint(220, y), 1,
                    *wxBLACK);
        DrawLCDText(canvas.Layer(), zone == 0 ? "U12" : "U--", wxPoint(270, y), 1, *wxBLACK);
        DrawLCDText(canvas.Layer(), kNotes[zone], wxPoint(300, y), 1, *wxBLACK);
        DrawLCDText(canvas.Layer(), "G8", wxPoint(330, y), 1, *wxBLACK);
    }
    DrawLCDText(canvas.Layer(), "ON", wxPoint(160, 292), 1, *wxBLACK);
    return canvas.Pixels();
}

// The pane expanded over the panel: its picture, margin and all, at its origin, then its pages'
// labels and its current page's indicators.
wxImage Expanded(wxImage panel, const SHarmakPaneLayout& pane, SLayoutPoint at,
                 const wxString& image) {
    const wxImage picture = Load(image);
    if (pane.hitNotch == kNone) {
        panel.Paste(picture, at.x, at.y);
    } else {
        // Only the band above the notch and the part left of it are drawn, margin and all.
        const SLayoutPoint n = pane.hitNotch;
        panel.Paste(picture.GetSubImage(wxRect(0, 0, picture.GetWidth(), n.y + 9)), at.x, at.y);
        panel.Paste(picture.GetSubImage(wxRect(0, n.y, n.x + 9, picture.GetHeight() - n.y)), at.x,
                    at.y + n.y);
    }
    const wxImage on = Load("LEDOn");
    if (pane.pages[pane.pages[0].page == kFixedPage ? 1 : 0].collapsedIndicator != kNone) {
        const SHarmakPageLayout& first = pane.pages[pane.pages[0].page == kFixedPage ? 1 : 0];
        panel.Paste(on, at.x + first.collapsedIndicator.x, at.y + first.collapsedIndicator.y);
    }
    CPixelCanvas canvas(panel);
    for (const SPlaced& p : ExpandedControls(pane))
        DrawLabel(canvas, *p.row, at.x + p.dx, at.y + p.dy);
    return canvas.Pixels();
}

TEST(HarmakArtwork, ScreenshotsOfThePanelAndItsPanes) {
    CScopedLCDFont font;
    for (bool synth : {false, true}) {
        const wxImage panel = CollapsedPanel(synth, 403);
        EXPECT_FALSE(
            SaveTestArtefact(panel, "harmak", synth ? "panel-synth" : "panel-normal", 2).empty());
    }
    struct SCase {
        const SHarmakPaneLayout* pane;
        bool synth;
        int height;  // the frame height the expanded pane gets
    } const kCases[] = {
        {&kLFOPane, false, 403}, {&kFilterPane, false, 403}, {&kAmpModPane, false, 403},
        {&kModPane, true, 403},  {&kEnvVelPane, false, 450}, {&kOscPane, false, 585},
    };
    for (const SCase& c : kCases) {
        const wxImage shot = Expanded(CollapsedPanel(c.synth, c.height), *c.pane,
                                      PanelOriginOf(c.pane), c.pane->image);
        EXPECT_FALSE(
            SaveTestArtefact(shot, "harmak", wxString("expanded-") + c.pane->image, 2).empty());
    }
    // A pulse-width sub-pane expanded over the collapsed oscillator pane, and inside the
    // expanded one.
    const SLayoutPoint pwm = PanelOriginOf(&kOsc1PWMPane);
    EXPECT_FALSE(SaveTestArtefact(
                     Expanded(CollapsedPanel(false, 403), kOsc1PWMPane, pwm, kOsc1PWMPane.image),
                     "harmak", "expanded-PWMPaneClosed", 2)
                     .empty());
    const wxImage osc = Expanded(CollapsedPanel(false, 585), kOscPane, kOscPane.origin, "OscPane");
    EXPECT_FALSE(SaveTestArtefact(Expanded(osc, kOsc1PWMPane, pwm, kOsc1PWMPane.expandedImage),
                                  "harmak", "expanded-OscPane-PWMPane", 2)
                     .empty());
    for (const SPicture& p : HarmakPictures()) {
        const int scale = p.size.width < 20 ? 8 : p.size.width <= 240 ? 3 : 2;
        EXPECT_FALSE(
            SaveTestArtefact(Load(p.name), "harmak", wxString("picture-") + p.name, scale).empty());
    }
}

}  // namespace
