#include "PanelArtwork.h"

#include <cmath>
#include <string>

#include "FontArtwork.h"
#include "PanelScene.h"
#include "Raster.h"

using namespace HarmakPanelLayout;
using namespace HarmakPanelArt;

namespace {

constexpr SRGB ToRGB(SLayoutColour c) { return {c.red, c.green, c.blue}; }

// ---- Texts and small patterns ----

void DrawText(wxImage& picture, const char* text, int x, int y, int scale, SRGB colour) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const char* const* rows = LCDGlyphRows(text[i]);
        if (!rows) continue;
        const int left = x + i * TextAdvance(scale);
        for (int row = 0; row < kLCDGlyphSize; ++row) {
            for (int column = 0; rows[row][column] != '\0'; ++column) {
                if (rows[row][column] == '#')
                    FillPixels(picture, left + column * scale, y + row * scale, scale, scale,
                               colour);
            }
        }
    }
}

// A pattern centred in the rectangle.
template <int Rows>
void StampCentred(wxImage& picture, const SLayoutRect& r, const char* const (&rows)[Rows],
                  SRGB ink) {
    const int width = static_cast<int>(std::char_traits<char>::length(rows[0]));
    StampPattern(picture, r.x + (r.width - width) / 2, r.y + (r.height - Rows) / 2, rows, Rows,
                 ink);
}

// ---- Faces ----

// A raised key: lit from the top left, its corners left to what lies under it.
void DrawKey(wxImage& picture, const SLayoutRect& r) {
    FillPixels(picture, r.x + 1, r.y, r.width - 2, 1, ToRGB(kKeyLightRGB));
    FillPixels(picture, r.x, r.y + 1, 1, r.height - 2, ToRGB(kKeyLightRGB));
    FillPixels(picture, r.x + 1, r.y + 1, r.width - 2, r.height - 2, ToRGB(kKeyRGB));
    FillPixels(picture, r.x + r.width - 1, r.y + 1, 1, r.height - 2, ToRGB(kKeyDarkRGB));
    FillPixels(picture, r.x + 1, r.y + r.height - 1, r.width - 2, 1, ToRGB(kKeyDarkRGB));
}

// A pot or an encoder: a dark rim, a skirt (notched on an encoder), a cap with a highlight and a
// pointer at twelve o'clock.
void DrawKnob(wxImage& picture, const SLayoutRect& r, bool encoder) {
    const int cx2 = 2 * r.x + r.width;
    const int cy2 = 2 * r.y + r.height;
    FillDisc(picture, cx2, cy2, 29, ToRGB(kKnobRimRGB));
    FillDisc(picture, cx2, cy2, 25, ToRGB(kKnobSkirtRGB));
    if (encoder) {
        // Twenty-four notches around the skirt.
        constexpr double kPi = 3.14159265358979323846;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (!InDisc(x, y, cx2, cy2, 25) || InDisc(x, y, cx2, cy2, 19)) continue;
                const double angle = std::atan2(2.0 * y + 1 - cy2, 2.0 * x + 1 - cx2);
                const int sector = static_cast<int>(std::floor((angle + kPi) * 12.0 / kPi));
                if (sector % 2 == 0) SetPixel(picture, x, y, ToRGB(kKnobNotchRGB));
            }
        }
    }
    FillDisc(picture, cx2, cy2, encoder ? 17 : 19, ToRGB(kKnobCapRGB));
    FillDisc(picture, cx2 - 5, cy2 - 5, 7, ToRGB(kKnobCapLightRGB));
    const int x = (cx2 - 1) / 2;
    if (encoder)
        FillPixels(picture, x, r.y + 5, 1, 5, ToRGB(kPointerRGB));
    else
        FillPixels(picture, x, r.y + 2, 1, 11, ToRGB(kPointerRGB));
}

// A slider: a slot with scale marks either side and a cap across it.
void DrawSlider(wxImage& picture, const SLayoutRect& r) {
    const int centre = r.x + r.width / 2;
    FillPixels(picture, centre - 2, r.y + 3, 5, r.height - 6, ToRGB(kSlotRGB));
    for (int y = r.y + 6; y < r.y + r.height - 5; y += 8) {
        const int length = (y - r.y - 6) % 32 == 0 ? 6 : 4;
        FillPixels(picture, centre - 5 - length, y, length, 1, ToRGB(kScaleRGB));
        FillPixels(picture, centre + 6, y, length, 1, ToRGB(kScaleRGB));
    }
    const SLayoutRect cap = {centre - 12, r.y + r.height / 2 - 6, 25, 12};
    FillPixels(picture, cap.x, cap.y, cap.width, cap.height, ToRGB(kCapRGB));
    FillPixels(picture, cap.x, cap.y, cap.width, 1, ToRGB(kCapLightRGB));
    FillPixels(picture, cap.x, cap.y, 1, cap.height, ToRGB(kCapLightRGB));
    FillPixels(picture, cap.x, cap.y + cap.height - 1, cap.width, 1, ToRGB(kCapDarkRGB));
    FillPixels(picture, cap.x + cap.width - 1, cap.y, 1, cap.height, ToRGB(kCapDarkRGB));
    FillPixels(picture, cap.x + 1, cap.y + cap.height / 2 - 1, cap.width - 2, 2,
               ToRGB(kCapLineRGB));
}

// Right- or left-pointing triangle, 6 wide and 11 high, from (x, y).
void DrawTriangle(wxImage& picture, int x, int y, bool right, SRGB ink) {
    for (int i = 0; i < 11; ++i) {
        const int width = 6 - std::abs(i - 5);
        FillPixels(picture, right ? x : x + 6 - width, y + i, width, 1, ink);
    }
}

// A transport key with the symbol of its function.
void DrawTransport(wxImage& picture, const SLayoutRect& r, int id) {
    DrawKey(picture, r);
    const SRGB ink = ToRGB(kKeyInkRGB);
    const int cx = r.x + r.width / 2;
    const int top = r.y + (r.height - 11) / 2;
    switch (id) {
        case 148:  // rewind
            DrawTriangle(picture, cx - 6, top, false, ink);
            DrawTriangle(picture, cx, top, false, ink);
            break;
        case 147:  // forward
            DrawTriangle(picture, cx - 6, top, true, ink);
            DrawTriangle(picture, cx, top, true, ink);
            break;
        case 144:  // stop
            FillPixels(picture, cx - 4, top + 1, 9, 9, ink);
            break;
        case 145:  // play
            DrawTriangle(picture, cx - 2, top, true, ink);
            break;
        case 146:  // record
            FillDisc(picture, 2 * cx + 1, 2 * top + 11, 11, ToRGB(kRecordRGB));
            break;
        default:
            break;
    }
}

// A pedal's jack socket: a nut, a ring and the hole.
void DrawJack(wxImage& picture, const SLayoutRect& r) {
    const int cx2 = 2 * r.x + r.width;
    const int cy2 = 2 * r.y + r.height;
    FillDisc(picture, cx2, cy2, 27, ToRGB(kJackNutDarkRGB));
    FillDisc(picture, cx2 - 1, cy2 - 1, 24, ToRGB(kJackNutRGB));
    FillDisc(picture, cx2, cy2, 15, ToRGB(kJackRingRGB));
    FillDisc(picture, cx2, cy2, 9, ToRGB(kJackHoleRGB));
}

// An LCD area in a one-pixel bezel.
void DrawLCDWindow(wxImage& picture, const SLayoutRect& r, SLayoutColour lcd = kLCDRGB) {
    FrameRectPixels(picture, r.x, r.y, r.width, r.height, ToRGB(kLCDBezelRGB));
    FillPixels(picture, r.x + 1, r.y + 1, r.width - 2, r.height - 2, ToRGB(lcd));
}

// The joystick seen from above: its collar, the cross of its gate and the ball of its stick.
void DrawJoystick(wxImage& picture, const SLayoutRect& r) {
    const int cx2 = 2 * r.x + r.width;
    const int cy2 = 2 * r.y + r.height;
    FillDisc(picture, cx2, cy2, r.width, ToRGB(kKnobRimRGB));
    FillDisc(picture, cx2, cy2, r.width - 4, ToRGB(kJackRingRGB));
    const int cx = (cx2 - 1) / 2;
    const int cy = (cy2 - 1) / 2;
    FillPixels(picture, cx - 1, r.y + 4, 3, r.height - 8, ToRGB(kSlotRGB));
    FillPixels(picture, r.x + 4, cy - 1, r.width - 8, 3, ToRGB(kSlotRGB));
    FillDisc(picture, cx2, cy2, 11, ToRGB(kKnobCapRGB));
    FillDisc(picture, cx2 - 3, cy2 - 3, 5, ToRGB(kKnobCapLightRGB));
}

// The touch pad's surface in its bezel, with a faint grid.
void DrawTouchPad(wxImage& picture, const SLayoutRect& r) {
    FrameRectPixels(picture, r.x, r.y, r.width, r.height, ToRGB(kLCDBezelRGB));
    FillPixels(picture, r.x + 1, r.y + 1, r.width - 2, r.height - 2, ToRGB(kPadRGB));
    for (int x = r.x + 8; x < r.x + r.width - 4; x += 8)
        FillPixels(picture, x, r.y + 1, 1, r.height - 2, ToRGB(kPadGridRGB));
    for (int y = r.y + 8; y < r.y + r.height - 4; y += 8)
        FillPixels(picture, r.x + 1, y, r.width - 2, 1, ToRGB(kPadGridRGB));
}

void DrawFace(wxImage& picture, const SPlacedRow& placed) {
    const SLayoutRect face = FaceRect(*placed.row, placed.dx, placed.dy);
    switch (placed.row->kind) {
        case eKindPot:
            DrawKnob(picture, face, false);
            break;
        case eKindEncoder:
            DrawKnob(picture, face, true);
            break;
        case eKindSlider:
            DrawSlider(picture, face);
            break;
        case eKindButton:
            DrawKey(picture, face);
            break;
        case eKindPedal:
            DrawJack(picture, face);
            break;
        case eKindTransportButton:
            DrawTransport(picture, face, placed.row->id);
            break;
        case eKindAxis:
            DrawLCDWindow(picture, face, kAxisLCDRGB);
            break;
    }
}

// The panel's own buttons: a key inside the frame the button draws, with a symbol for what it
// does: receive a dump, send one, the zones, the audio and effects settings.
void DrawButtonKey(wxImage& picture, const SLayoutRect& button, int index) {
    static const char* const kListen[] = {
        "....###....", "....###....", "....###....", ".#########.", "..#######..",
        "...#####...", "....###....", ".....#.....", "...........", "###########"};
    static const char* const kSend[] = {".....#.....", "....###....", "...#####...", "..#######..",
                                        ".#########.", "....###....", "....###....", "....###....",
                                        "...........", "###########"};
    static const char* const kZones[] = {"##.......##", "#.........#", "#.#######.#", "#.........#",
                                         "#.#######.#", "#.........#", "#.#######.#", "#.........#",
                                         "#.#######.#", "#.........#", "##.......##"};
    static const char* const kAudio[] = {".#...#...#.", ".#...#..###", ".#...#...#.",
                                         "###..#...#.", ".#...#...#.", ".#..###..#.",
                                         ".#...#...#.", ".#...#...#.", ".#...#...#."};
    const SLayoutRect key = {button.x + kButtonKeyInset, button.y + kButtonKeyInset,
                             button.width - 2 * kButtonKeyInset,
                             button.height - 2 * kButtonKeyInset};
    DrawKey(picture, key);
    const SRGB ink = ToRGB(kKeyInkRGB);
    switch (index) {
        case 0:
            StampCentred(picture, key, kListen, ink);
            break;
        case 1:
            StampCentred(picture, key, kSend, ink);
            break;
        case 2:
            StampCentred(picture, key, kZones, ink);
            break;
        default:
            StampCentred(picture, key, kAudio, ink);
            break;
    }
}

void DrawLEDKey(wxImage& picture, const SLayoutRect& r) {
    DrawKey(picture, r);
    DrawText(picture, kLEDLegend, r.x + (r.width - TextWidth(kLEDLegend, 1)) / 2,
             r.y + (r.height - TextHeight(1)) / 2, 1, ToRGB(kKeyInkRGB));
}

// A light of the indicator size: its corners in the socket's colour so it looks round in its
// socket, whatever lies around the socket.
wxImage DrawLight(SRGB colour, SRGB core) {
    wxImage light = MakePicture(kIndicatorSize.width, kIndicatorSize.height, colour);
    const int w = kIndicatorSize.width - 1;
    const int h = kIndicatorSize.height - 1;
    const SLayoutPoint corners[] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const SLayoutPoint& corner : corners)
        SetPixel(light, corner.x, corner.y, ToRGB(kSocketRGB));
    SetPixel(light, 1, 1, core);
    SetPixel(light, 2, 1, core);
    SetPixel(light, 1, 2, core);
    return light;
}

void DrawSocket(wxImage& picture, SLayoutPoint indicator) {
    const SLayoutRect socket = SocketRect(indicator);
    FillPixels(picture, socket.x, socket.y, socket.width, socket.height, ToRGB(kSocketRGB));
    const wxImage off = DrawLight(ToRGB(kIndicatorOffRGB), ToRGB(kIndicatorOffRGB));
    CopyPixels(off, 0, 0, picture, indicator.x, indicator.y, off.GetWidth(), off.GetHeight());
}

bool Inside(const SLayoutRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// Frame lines break where anything of the scene lies (they may touch it), and kTitleGap pixels
// either side of a title.
void DrawLines(wxImage& picture, const SPanelScene& scene) {
    std::vector<SLayoutRect> keepOut = OccupiedRects(scene);
    for (const SArtText& text : scene.texts) {
        const SLayoutRect r = TextRect(text);
        keepOut.push_back({r.x - kTitleGap, r.y, r.width + 2 * kTitleGap, r.height});
    }
    for (const SArtLine& line : scene.lines) {
        for (int i = 0; i < line.length; ++i) {
            const int x = line.horizontal ? line.x + i : line.x;
            const int y = line.horizontal ? line.y : line.y + i;
            bool blocked = false;
            for (const SLayoutRect& r : keepOut) blocked = blocked || Inside(r, x, y);
            if (!blocked) SetPixel(picture, x, y, ToRGB(line.colour));
        }
    }
}

wxImage Render(const SPanelScene& scene) {
    wxImage picture = MakePicture(scene.width, scene.height, ToRGB(kBodyRGB));
    DrawLines(picture, scene);
    for (const SLayoutRect& bed : scene.beds)
        FillPixels(picture, bed.x, bed.y, bed.width, bed.height, ToRGB(kBedRGB));
    for (const SLayoutRect& r : scene.joysticks) DrawJoystick(picture, r);
    for (const SLayoutRect& r : scene.touchPads) DrawTouchPad(picture, r);
    for (const SArtText& text : scene.texts)
        DrawText(picture, text.text, text.position.x, text.position.y, text.scale,
                 ToRGB(text.colour));
    for (std::size_t i = 0; i < scene.buttonKeys.size(); ++i)
        DrawButtonKey(picture, scene.buttonKeys[i], static_cast<int>(i));
    for (const SLayoutRect& window : scene.lcdWindows) DrawLCDWindow(picture, window);
    for (const SPlacedRow& placed : scene.controls) DrawFace(picture, placed);
    for (const SLayoutRect& key : scene.ledKeys) DrawLEDKey(picture, key);
    for (const SLayoutPoint& indicator : scene.indicators) DrawSocket(picture, indicator);
    // The strips last: nothing may cover a label's ground.
    for (const SPlacedRow& placed : scene.controls) {
        const SLayoutRect strip = LabelStripRect(*placed.row, placed.dx, placed.dy);
        FillPixels(picture, strip.x, strip.y, strip.width, strip.height, ToRGB(kLCDRGB));
    }
    return picture;
}

// A pane's picture: the expanded pane in its shape, its shadow in the margin, and elsewhere in
// the margin what lies under the picture where it is drawn (the picture is copied without
// transparency), so the shadow is all that shows of the margin.
wxImage DrawPanePicture(const SHarmakPaneLayout& pane, const wxImage& under, int underX,
                        int underY) {
    const SPanelScene scene = ExpandedPaneScene(pane);
    const wxImage content = Render(scene);
    wxImage picture = MakePicture(scene.width, scene.height, ToRGB(kBodyRGB));
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            if (InPaneShape(pane, x, y))
                SetPixel(picture, x, y, PixelAt(content, x, y));
            else if (InPaneShadow(pane, x, y))
                SetPixel(picture, x, y, ToRGB(kShadowRGB));
            else if (underX + x < under.GetWidth() && underY + y < under.GetHeight())
                SetPixel(picture, x, y, PixelAt(under, underX + x, underY + y));
        }
    }
    return picture;
}

// The synth layout's divider: the envelope section's frame line between the amp envelope's
// fixed controls and the mod pane, running through the label strips it crosses.
wxImage DrawDivider(const wxImage& background) {
    wxImage divider = MakePicture(kDividerSize.width, kDividerSize.height, ToRGB(kBodyRGB));
    CopyPixels(background, kDividerPosition.x, kDividerPosition.y, divider, 0, 0,
               kDividerSize.width, kDividerSize.height);
    const int column = kDividerSize.width - 1;
    for (int y = 0; y < kDividerSize.height; ++y) {
        if (!(PixelAt(divider, column, y) == ToRGB(kLCDRGB)))
            SetPixel(divider, column, y, ToRGB(kFrameRGB));
    }
    return divider;
}

// The about box's picture: the editor's name on a plate of the panel.
wxImage DrawSignatures() {
    wxImage plate = MakePicture(kSignaturesSize.width, kSignaturesSize.height, ToRGB(kBodyRGB));
    SPanelScene frame;
    AddFrameLines(frame, {3, 3, kSignaturesSize.width - 6, kSignaturesSize.height - 6}, kFrameRGB);
    DrawLines(plate, frame);
    // "HARMAK" three times and "EDITOR" twice the glyph size, on one baseline.
    const char* name = "HARMAK";
    const char* editor = "EDITOR";
    const int gap = 12;
    const int width = TextWidth(name, 3) + gap + TextWidth(editor, 2);
    const int x = (kSignaturesSize.width - width) / 2;
    DrawText(plate, name, x, 14, 3, ToRGB(kTitleRGB));
    DrawText(plate, editor, x + TextWidth(name, 3) + gap, 14 + TextHeight(3) - TextHeight(2), 2,
             ToRGB(kTitleRGB));
    const char* line = "FOR THE HARMAK SYNTHESIZER";
    DrawText(plate, line, (kSignaturesSize.width - TextWidth(line, 1)) / 2, 40, 1,
             ToRGB(kLegendRGB));
    return plate;
}

}  // namespace

PictureSet DrawPanelArtwork(const wxImage& keyboard) {
    PictureSet pictures;
    const wxImage background = Render(BackgroundScene());
    pictures["Background"] = background;
    pictures["LEDOn"] = DrawLight(ToRGB(kIndicatorOnRGB), ToRGB(kIndicatorOnCoreRGB));
    pictures["LEDBleed"] = DrawLight(ToRGB(kIndicatorBleedRGB), ToRGB(kIndicatorBleedRGB));
    // Expanded panes share the panel's body colour, so the lights of an expanded owner are the
    // same lights.
    pictures["LEDOn2"] = pictures["LEDOn"].Copy();
    pictures["LEDBleed2"] = pictures["LEDBleed"].Copy();
    pictures[kDividerImage] = DrawDivider(background);
    // What lies under an expanded pane when it is drawn: the background with the keyboard,
    // which the panel draws before the panes.
    wxImage under = background.Copy();
    CopyPixels(keyboard, 0, 0, under, kBaseView.keyboardOrigin.x, kBaseView.keyboardOrigin.y,
               keyboard.GetWidth(), keyboard.GetHeight());
    for (const SHarmakPaneLayout* pane :
         {&kLFOPane, &kFilterPane, &kAmpModPane, &kModPane, &kOscPane, &kEnvVelPane}) {
        const SLayoutPoint at = PanelOrigin(*pane);
        pictures[pane->image] = DrawPanePicture(*pane, under, at.x, at.y);
    }
    // The pulse-width sub-panes: expanded over the collapsed oscillator pane (the panel), or,
    // with their expanded pictures, over the expanded oscillator pane's page 1 to 3, 4 and 5.
    const SLayoutPoint pwm = PanelOrigin(kOsc1PWMPane);
    pictures[kPWMImage] = DrawPanePicture(kOsc1PWMPane, under, pwm.x, pwm.y);
    const wxImage& osc = pictures[kOscPane.image];
    for (const SHarmakPWMMember& member : kPWMFamily) {
        if (pictures.count(member.expandedImage)) continue;
        pictures[member.expandedImage] =
            DrawPanePicture(*PaneLayout(member.pane), osc, kPWMOrigin.x,
                            kPWMOrigin.y + (member.owningPage - 1) * kOscPane.pagePitch);
    }
    pictures[kSignaturesImage] = DrawSignatures();
    return pictures;
}
