#pragma once

#include <array>
#include <cstddef>

#include "Harmak/HarmakPanelLayout.h"
#include "panel/draw/PanelGeometry.h"

// What the Harmak front panel's pictures look like beyond the placements: the picture sizes, the
// palette, the label strips, the section frames and titles, the LCD windows and the keys of the
// panel's own buttons. The artwork generator draws from these and the layout checks test the
// pictures against them, so a title, a strip or a picture size has one source. Like the layout
// tables, the header needs no window library.
namespace HarmakPanelArt {

using HarmakPanelLayout::SLayoutColour;
using HarmakPanelLayout::SLayoutPoint;
using HarmakPanelLayout::SLayoutRect;
using HarmakPanelLayout::SLayoutSize;

// ---------------------------------------------------------------------------------------------
// Picture sizes.

// The background: the panel (800 x 403) and, below it, the 197 rows an expanded pane grows the
// window into. Wide enough for the keyboard at (113, 313), tall enough for the oscillator pane's
// frame height of 585.
inline constexpr SLayoutSize kBackgroundSize = {800, 600};

// The page indicators, all four pictures; neighbours sit 7 pixels apart in a column and 13 in a
// row, so a 5 x 5 light leaves a gap either way.
inline constexpr SLayoutSize kIndicatorSize = {5, 5};
inline constexpr const char* kIndicatorImages[] = {"LEDOn", "LEDBleed", "LEDOn2", "LEDBleed2"};

// The synth layout's divider: between the fourth envelope slider and the mod pane at x 374.
inline constexpr SLayoutSize kDividerSize = {3, 135};

// The about box's picture.
inline constexpr const char* kSignaturesImage = "signatures";
inline constexpr SLayoutSize kSignaturesSize = {240, 60};

// Each pane picture is the pane's rectangle plus the 9-pixel margin at its right and bottom.
struct SPaneImage {
    const char* name;
    SLayoutSize size;
};

// The pulse-width sub-panes share one size: at most 65 wide (their rectangle at x 374 ends
// before the "Osc n Sync" face at 430) and at most 190 high (page 5 of the oscillator pane at
// 384, the sub-pane 11 below, inside the frame height of 585). 59 wide, the margin ends on the
// socket of the oscillator pane's indicators at x 432: drawn after them while the oscillator
// pane is expanded, it would otherwise cover its lit light.
inline constexpr SLayoutSize kPWMImageSize = {59, 188};

inline constexpr std::array<SPaneImage, 10> kPaneImages = {{
    {"LFOPane", {117, 299}},
    {"FilterPane", {213, 209}},
    {"EnvVelPane", {109, 309}},
    {"ModPane", {303, 281}},
    {"AmpModPane", {502, 183}},
    {"OscPane", {309, 585}},
    {"PWMPaneClosed", kPWMImageSize},
    {"PWMPane", kPWMImageSize},
    {"PWMPane2", kPWMImageSize},
    {"PWMPane3", kPWMImageSize},
}};

constexpr bool SameName(const char* a, const char* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The size of a pane picture by name; 0 x 0 for a name that is none.
constexpr SLayoutSize PaneImageSize(const char* name) {
    for (const SPaneImage& image : kPaneImages) {
        if (SameName(image.name, name)) return image.size;
    }
    return {0, 0};
}

// The pane's rectangle relative to its origin, as the pane derives it from its picture.
constexpr SLayoutRect PaneLocalRect(const HarmakPanelLayout::SHarmakPaneLayout& pane) {
    const SLayoutSize size = PaneImageSize(pane.image);
    const SPanelRect rect = PaneRect(0, 0, size.width, size.height);
    return {rect.x, rect.y, rect.width, rect.height};
}

// An expanded pane's shadow in its margin: the pane's shape moved this far right and down. The
// rest of the margin shows what lies under the picture.
inline constexpr int kShadowOffset = 4;

// The pulse-width panes' margin is all shadow at their right: one expanded picture serves
// oscillator pages 1 to 3, and on page 1 alone the oscillator pane's page select key lies under
// that margin.
constexpr int RightShadowWidth(HarmakPanelLayout::eHarmakPane pane) {
    return pane >= HarmakPanelLayout::ePaneOsc1PWM ? kPaneImageMargin : kShadowOffset;
}

// ---------------------------------------------------------------------------------------------
// Palette. None of these is an interaction colour (selection, hover, axis hover, rubber band,
// the lit animated buttons) nor the inactive zone grey, so frames drawn in those colours always
// stand out and a pixel test can find them by colour.

inline constexpr SLayoutColour kBodyRGB = {46, 50, 57};          // the panel, and expanded panes
inline constexpr SLayoutColour kShadowRGB = {20, 22, 26};        // an expanded pane's shadow
inline constexpr SLayoutColour kFrameRGB = {112, 121, 134};      // section frames
inline constexpr SLayoutColour kPaneFrameRGB = {176, 184, 194};  // an expanded pane's frame
inline constexpr SLayoutColour kTitleRGB = {206, 212, 220};      // section and page titles
inline constexpr SLayoutColour kLegendRGB = {160, 168, 179};     // small legends
inline constexpr SLayoutColour kLCDRGB = {203, 219, 176};        // label strips and LCD windows
inline constexpr SLayoutColour kLCDBezelRGB = {16, 18, 21};
inline constexpr SLayoutColour kAxisLCDRGB = {164, 186, 132};  // the axes' small LCD fields
inline constexpr SLayoutColour kPadRGB = {34, 38, 44};         // the touch pad's surface
inline constexpr SLayoutColour kPadGridRGB = {44, 48, 55};
inline constexpr SLayoutColour kKeyRGB = {104, 111, 121};  // buttons, raised keys
inline constexpr SLayoutColour kKeyLightRGB = {146, 153, 163};
inline constexpr SLayoutColour kKeyDarkRGB = {58, 63, 70};
inline constexpr SLayoutColour kKeyInkRGB = {24, 26, 30};  // symbols and legends on keys
inline constexpr SLayoutColour kKnobRimRGB = {14, 15, 17};
inline constexpr SLayoutColour kKnobSkirtRGB = {70, 75, 83};
inline constexpr SLayoutColour kKnobNotchRGB = {36, 39, 44};  // an encoder rim's notches
inline constexpr SLayoutColour kKnobCapRGB = {98, 104, 113};
inline constexpr SLayoutColour kKnobCapLightRGB = {124, 130, 139};
inline constexpr SLayoutColour kPointerRGB = {242, 236, 222};
inline constexpr SLayoutColour kSlotRGB = {10, 11, 13};      // a slider's slot
inline constexpr SLayoutColour kScaleRGB = {118, 126, 137};  // its scale marks
inline constexpr SLayoutColour kCapRGB = {188, 192, 198};    // its cap
inline constexpr SLayoutColour kCapLightRGB = {216, 219, 224};
inline constexpr SLayoutColour kCapDarkRGB = {118, 122, 129};
inline constexpr SLayoutColour kCapLineRGB = {30, 32, 36};
inline constexpr SLayoutColour kJackNutRGB = {148, 152, 159};  // a pedal's jack socket
inline constexpr SLayoutColour kJackNutDarkRGB = {100, 104, 111};
inline constexpr SLayoutColour kJackRingRGB = {54, 57, 62};
inline constexpr SLayoutColour kJackHoleRGB = {6, 6, 8};
inline constexpr SLayoutColour kRecordRGB = {198, 48, 42};
inline constexpr SLayoutColour kBedRGB = {12, 13, 15};     // the keyboard's bed
inline constexpr SLayoutColour kSocketRGB = {16, 18, 21};  // around an indicator
inline constexpr SLayoutColour kIndicatorOffRGB = {58, 26, 22};
inline constexpr SLayoutColour kIndicatorBleedRGB = {132, 46, 30};
inline constexpr SLayoutColour kIndicatorOnRGB = {250, 92, 44};
inline constexpr SLayoutColour kIndicatorOnCoreRGB = {255, 196, 140};

// ---------------------------------------------------------------------------------------------
// Label strips: the pale LCD strip under a control's label, so its black text reads. It covers
// the ink of every text the label can show, in the control's own coordinates, one row above the
// text: texts of up to the display name length (7) centred by the label rule, or, for a
// name-only label, left aligned. A trailing point moves a text 2 pixels right, but the point's
// own ink ends within its cell's first three columns, so it never reaches beyond this.

inline constexpr int kDisplayNameLength = 7;  // CHarmakApp::GetDisplayNameLength

// The longest text a label shows: its name (abbreviated to the label width, or cut to the
// display name length) or a type or channel text of five characters.
constexpr int LabelTextCharacters(const HarmakPanelLayout::SHarmakControlRow& row) {
    const int nameLength =
        row.style.labelWidth > kDisplayNameLength ? row.style.labelWidth : kDisplayNameLength;
    return nameLength > 5 ? nameLength : 5;
}

constexpr SLayoutRect LabelStripRect(const HarmakPanelLayout::SHarmakControlRow& row, int dx = 0,
                                     int dy = 0) {
    const int g = kLCDGlyphSize;
    const SPanelPoint label =
        ControlLabelPosition(row.kind, row.position.x + dx, row.position.y + dy, row.labelOffset.x,
                             row.labelOffset.y, g, g, row.style.axisWidth);
    int left = 1 << 20;
    int right = -(1 << 20);
    for (int n = 1; n <= LabelTextCharacters(row); ++n) {
        const int offset = LabelTextOffset(n, g, false, row.style.nameOnly);
        // The last glyph's ink ends before its cell's last column.
        const int end = offset + (n - 1) * (g + 1) + g - 1;
        left = offset < left ? offset : left;
        right = end > right ? end : right;
    }
    return {label.x + left, label.y - 1, right - left, g + 1};
}

// The face of a control placed with the given offset (panel or pane coordinates).
constexpr SLayoutRect FaceRect(const HarmakPanelLayout::SHarmakControlRow& row, int dx = 0,
                               int dy = 0) {
    const SPanelRect face = ControlFaceRect(row.kind, row.position.x + dx, row.position.y + dy,
                                            kLCDGlyphSize, kLCDGlyphSize, row.style.axisWidth);
    return {face.x, face.y, face.width, face.height};
}

// ---------------------------------------------------------------------------------------------
// Texts drawn with the LCD glyphs, scaled: section titles by 2 (12 pixels high), the name plate
// by 3, legends unscaled. A scaled glyph advances by its scaled cell; unscaled legends keep the
// labels' spacing of one pixel.

constexpr int TextAdvance(int scale) {
    return scale == 1 ? kLCDGlyphSize + 1 : kLCDGlyphSize * scale;
}

constexpr int TextLength(const char* text) {
    int n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// The width of a text's ink: the last glyph ends before its cell's last column.
constexpr int TextWidth(const char* text, int scale) {
    const int n = TextLength(text);
    return n == 0 ? 0 : (n - 1) * TextAdvance(scale) + (kLCDGlyphSize - 1) * scale;
}

constexpr int TextHeight(int scale) { return kLCDGlyphSize * scale; }

struct SArtText {
    const char* text;
    int scale;
    SLayoutPoint position;  // the top left of the first glyph
    SLayoutColour colour;
};

constexpr SLayoutRect TextRect(const SArtText& text) {
    return {text.position.x, text.position.y, TextWidth(text.text, text.scale),
            TextHeight(text.scale)};
}

// A section frame: a one-pixel line around the section, its corners cut. Titles sit on its top
// line, which breaks around them.
inline constexpr int kTitleGap = 3;  // pixels of broken line either side of a title

// Where a frame's top line runs through a title: its sixth row.
constexpr int TitleLineRow(const SArtText& title) { return title.position.y + 5; }

// ---------------------------------------------------------------------------------------------
// The panel (background picture, panel coordinates).

// Section frames: x, y, width, height of the line rectangle (the line is its border).
struct SArtFrame {
    const char* section;
    SLayoutRect rect;
};

// clang-format off
inline constexpr std::array<SArtFrame, 11> kPanelFrames = {{
    {"oscillators", {177, 5, 297, 93}},
    {"filter", {478, 5, 203, 93}},
    {"lfo", {684, 5, 107, 93}},
    {"envelopes", {177, 104, 490, 134}},
    {"arp", {677, 104, 51, 134}},
    {"fx", {739, 104, 52, 134}},
    {"joystick", {1, 245, 116, 63}},
    {"touch pad", {1, 307, 111, 89}},
    {"zones", {140, 245, 229, 63}},
    {"transport", {422, 245, 244, 63}},
    {"pedals", {677, 245, 114, 63}},
}};

inline constexpr std::array<SArtText, 14> kPanelTitles = {{
    {"OSCILLATORS", 2, {183, 0}, kTitleRGB},
    {"FILTER", 2, {484, 0}, kTitleRGB},
    {"LFO", 2, {690, 0}, kTitleRGB},
    {"AMP ENV", 2, {237, 99}, kTitleRGB},
    {"MOD ENV / ENV 3", 2, {381, 99}, kTitleRGB},
    {"VEL", 2, {574, 99}, kTitleRGB},
    {"ARP", 2, {686, 99}, kTitleRGB},
    {"FX", 2, {754, 99}, kTitleRGB},
    {"JOYSTICK", 2, {10, 240}, kTitleRGB},
    {"TOUCH PAD", 2, {4, 390}, kTitleRGB},
    {"ZONES", 2, {147, 240}, kTitleRGB},
    {"TRANSPORT", 2, {491, 240}, kTitleRGB},
    {"PEDALS", 2, {699, 240}, kTitleRGB},
    {"HARMAK", 3, {35, 24}, kTitleRGB},
}};

// Legends in the glyphs' own size: the name plate's second line, and what the panel's own
// buttons do.
inline constexpr std::array<SArtText, 4> kPanelLegends = {{
    {"TEMPLATE EDITOR", 1, {36, 50}, kLegendRGB},
    {"AUDIO", 1, {73, 152}, kLegendRGB},
    {"LISTEN", 1, {44, 198}, kLegendRGB},
    {"SEND", 1, {103, 198}, kLegendRGB},
}};
// clang-format on

// The raised keys under the panel's own buttons (listen, send, zones and the audio settings
// button): each key leaves the button's outer two pixels to the frame the button draws.
inline constexpr std::array<SLayoutRect, 4> kPanelButtonRects = {{
    HarmakPanelLayout::kBaseView.listenButton,
    HarmakPanelLayout::kBaseView.sendButton,
    HarmakPanelLayout::kBaseView.zonesButton,
    HarmakPanelLayout::kSettingsButton,
}};
inline constexpr int kButtonKeyInset = 2;

// The LCD windows the base view writes into: the zone table (four rows 15 apart: "ZONE n:", the
// port letters at +50, the notes at +80 and +110, each up to four characters) and the zones
// "ON" / "OFF" text (from x 157, three characters). Each is the LCD area inside a one-pixel
// bezel.
inline constexpr SLayoutRect kZoneTableWindow = {216, 248, 146, 57};
inline constexpr SLayoutRect kZonesTextWindow = {155, 290, 26, 11};

// The keyboard lies in a bed two pixels wider on every side.
inline constexpr int kKeyboardBedMargin = 2;

// Pictures of the joystick and of the touch pad's surface, in the free room beside their axes.
inline constexpr SLayoutRect kJoystickArt = {70, 263, 29, 29};
inline constexpr SLayoutRect kTouchPadArt = {57, 311, 50, 46};

// ---------------------------------------------------------------------------------------------
// Panes.

// What an expanded pane's picture shows on each page: a title in the page's first rows (none
// for the envelope velocity pane and the pulse-width panes, whose pages leave no room). The
// first page of the envelope panes keeps the panel's titles; their second page holds the
// envelope 3 buttons.
struct SPaneTitles {
    HarmakPanelLayout::eHarmakPane pane;
    int titleRow;  // relative to each page's first row
    std::array<const char*, 5> pages;
};

// clang-format off
inline constexpr std::array<SPaneTitles, 5> kPaneTitles = {{
    {HarmakPanelLayout::ePaneLFO, 0, {"LFO 1", "LFO 2", "LFO 3", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneFilter, 0, {"FILTER 1", "FILTER 2", nullptr, nullptr, nullptr}},
    {HarmakPanelLayout::ePaneOsc, 0, {"OSC 1", "OSC 2", "OSC 3", "NOISE", "X MOD"}},
    {HarmakPanelLayout::ePaneAmpMod, -2, {nullptr, "ENV 3", nullptr, nullptr, nullptr}},
    {HarmakPanelLayout::ePaneMod, -2, {nullptr, "ENV 3", nullptr, nullptr, nullptr}},
}};
// clang-format on

// A page title's left edge, relative to the pane's frame.
inline constexpr int kPageTitleIndent = 6;

// Small legends beside a pane's page indicators, one per page (the indicator's right edge, one
// pixel of socket, then two of gap). The filter's two indicators sit in a row 13 apart, which
// leaves no room for one.
struct SIndicatorLegends {
    HarmakPanelLayout::eHarmakPane pane;
    std::array<const char*, 5> pages;
};

// clang-format off
inline constexpr std::array<SIndicatorLegends, 8> kIndicatorLegends = {{
    {HarmakPanelLayout::ePaneLFO, {"1", "2", "3", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneOsc, {"1", "2", "3", "N", "X"}},
    {HarmakPanelLayout::ePaneEnvVel, {"AMP", "MOD", "ENV3", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneOsc1PWM, {"PW", "LFO", "ENV", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneOsc2PWM, {"PW", "LFO", "ENV", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneOsc3PWM, {"PW", "LFO", "ENV", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneNoisePWM, {"PW", "LFO", "ENV", nullptr, nullptr}},
    {HarmakPanelLayout::ePaneXModPWM, {"PW", "LFO", "ENV", nullptr, nullptr}},
}};
// clang-format on

constexpr SLayoutPoint IndicatorLegendPosition(SLayoutPoint indicator) {
    return {indicator.x + kIndicatorSize.width + 3, indicator.y - 1};
}

// A key to the indicator legends, where the expanded oscillator pane leaves room below its
// last page (its rectangle reaches down to its fifth page's pulse-width pane expanded), left of
// that pane.
struct SPaneNote {
    HarmakPanelLayout::eHarmakPane pane;
    SArtText text;
};

// clang-format off
inline constexpr std::array<SPaneNote, 5> kPaneNotes = {{
    {HarmakPanelLayout::ePaneOsc, {"PW   PULSE WIDTH", 1, {9, 492}, kLegendRGB}},
    {HarmakPanelLayout::ePaneOsc, {"LFO  LFO TO PULSE WIDTH", 1, {9, 501}, kLegendRGB}},
    {HarmakPanelLayout::ePaneOsc, {"ENV  ENV TO PULSE WIDTH", 1, {9, 510}, kLegendRGB}},
    {HarmakPanelLayout::ePaneOsc, {"N    NOISE", 1, {9, 522}, kLegendRGB}},
    {HarmakPanelLayout::ePaneOsc, {"X    X MOD", 1, {9, 531}, kLegendRGB}},
}};
// clang-format on

// The legend on a pane's LED, the page select key.
inline constexpr const char* kLEDLegend = "PAGE";

// The section frame a top-level pane continues when it expands: the panel frame its collapsed
// look sits in.
struct SPaneSection {
    HarmakPanelLayout::eHarmakPane pane;
    const char* section;
};
inline constexpr std::array<SPaneSection, 5> kPaneSections = {{
    {HarmakPanelLayout::ePaneLFO, "lfo"},
    {HarmakPanelLayout::ePaneFilter, "filter"},
    {HarmakPanelLayout::ePaneOsc, "oscillators"},
    {HarmakPanelLayout::ePaneAmpMod, "envelopes"},
    {HarmakPanelLayout::ePaneMod, "envelopes"},
}};

}  // namespace HarmakPanelArt
