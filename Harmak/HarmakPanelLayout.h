#pragma once

#include <array>
#include <cstddef>

#include "templates/sysex/EditorTypes.h"

// Where everything on the Harmak front panel sits: the base view's buttons and texts, the
// controls placed directly on the panel, and the section panes with their pages, controls and
// sub-panes. The panel view, the panes, the artwork generator and the layout checks all read these
// tables, so a picture, a hit rectangle and a page cannot drift apart.
//
// Every number is the one a control or pane is built with: a control's position is the top left
// of the control as handed to the control button (the panel library derives the face, the hit
// rectangle and the label place from kind, position and label offset); pane positions are
// relative to the pane's origin, a sub-pane's origin to its owner pane. The header needs no
// window library, so headless tools can include it.
namespace HarmakPanelLayout {

struct SLayoutPoint {
    int x;
    int y;
};

constexpr bool operator==(SLayoutPoint a, SLayoutPoint b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(SLayoutPoint a, SLayoutPoint b) { return !(a == b); }
constexpr SLayoutPoint operator+(SLayoutPoint a, SLayoutPoint b) { return {a.x + b.x, a.y + b.y}; }

struct SLayoutSize {
    int width;
    int height;
};

struct SLayoutRect {
    int x;
    int y;
    int width;
    int height;
};

struct SLayoutColour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

constexpr bool operator==(SLayoutColour a, SLayoutColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
constexpr bool operator!=(SLayoutColour a, SLayoutColour b) { return !(a == b); }

// (-1, -1): no indicator, no expanded LED, no hit notch, no moved sub-pane origin. As an expanded
// indicator it means "the same as the collapsed one", as the page constructor reads it.
inline constexpr SLayoutPoint kNone{-1, -1};

// A read-only view of a constant table (C++17 has no std::span).
template <class T>
struct SLayoutSpan {
    const T* first = nullptr;
    std::size_t count = 0;

    constexpr const T* begin() const { return first; }
    constexpr const T* end() const { return first + count; }
    constexpr std::size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
    constexpr const T& operator[](std::size_t i) const { return first[i]; }
};

template <class T, std::size_t N>
constexpr SLayoutSpan<T> SpanOf(const std::array<T, N>& table, std::size_t count = N) {
    return {table.data(), count < N ? count : N};
}

// ---------------------------------------------------------------------------------------------
// The base view's own elements.

struct SHarmakBaseView {
    SLayoutRect listenButton;
    SLayoutRect sendButton;
    SLayoutRect zonesButton;
    SLayoutPoint keyboardOrigin;
    SLayoutPoint zoneTableOrigin;    // the "ZONE %d:" table
    SLayoutPoint zonesTextPosition;  // "ON"; the base view draws "OFF" 3 pixels further left
};

inline constexpr SHarmakBaseView kBaseView = {
    {48, 167, 32, 28}, {100, 167, 32, 28}, {149, 261, 32, 28}, {113, 313}, {220, 251}, {160, 292},
};

// The background picture holds the panel and, below it, the area an expanded pane grows into.
inline constexpr int kRowsBelowPanel = 197;

// The panel's size for a background picture of the given size. Never below 1 x 1: a missing
// picture (0 x 0) would give a negative height, which the toolkit takes without a word.
constexpr SLayoutSize PanelSize(SLayoutSize background) {
    const int height = background.height - kRowsBelowPanel;
    return {background.width > 1 ? background.width : 1, height > 1 ? height : 1};
}

// The Harmak's extra button, which opens the audio and effects settings.
inline constexpr SLayoutRect kSettingsButton = {74, 121, 32, 28};
inline constexpr SLayoutColour kSettingsButtonColour = {0xFF, 0xFF, 0xFF};

// Drawn over the background only in the synth layout, where the amp envelope controls sit on the
// panel and the mod pane starts at x 374.
inline constexpr const char* kDividerImage = "AmpModDivider";
inline constexpr SLayoutPoint kDividerPosition = {371, 103};

// ---------------------------------------------------------------------------------------------
// Control rows.

// The page of a control on the panel itself or on a pane's fixed page; numbered pages count
// from 1.
inline constexpr int kFixedPage = 0;

// The hover (and drop-target) frame colour of every control but three touch-pad axes (Pad Y2,
// Pad X1, Pad X2), which use a darker grey.
inline constexpr SLayoutColour kHoverColour = {0xEE, 0xEE, 0xEE};
inline constexpr SLayoutColour kAxisHoverColour = {0xDD, 0xDD, 0xDD};

// The label settings a control button is built with. A label width or axis width of -1 means the
// application's default (the display name length) and unused respectively.
struct SHarmakLabelStyle {
    SLayoutColour firstColour;
    bool nameOnly;
    int labelWidth;
    int axisWidth;
};

inline constexpr SHarmakLabelStyle kDefaultStyle = {kHoverColour, false, -1, -1};

// Button arguments that are the same for every control of this edition: no outline (black second
// colour), spaced abbreviation, and the control's own name rather than a plug-in parameter's.
inline constexpr SLayoutColour kSecondColour = {0, 0, 0};
inline constexpr int kAbbreviationMode = 0;
inline constexpr bool kPluginNames = false;

// One control button: the control id, its factory name, the kind that sizes it, the page that
// holds it, its position (panel coordinates for the panel's own controls, pane-local otherwise),
// the label's offset from the control's bottom left, and where the control sits on the unit.
struct SHarmakControlRow {
    int id;
    const char* name;
    eControlKind kind;
    int page;
    SLayoutPoint position;
    SLayoutPoint labelOffset;
    const char* location;
    SHarmakLabelStyle style = kDefaultStyle;
};

// The controls that sit directly on the panel, in the order they are built. The first 19 are on
// every panel; the last eight (the amp envelope's buttons and sliders) only in the synth layout,
// whose mod pane leaves their place free.
inline constexpr std::size_t kNormalPanelControlCount = 19;

// clang-format off
inline constexpr std::array<SHarmakControlRow, 27> kPanelControls = {{
    {84, "F X Level", eKindPot, kFixedPage, {745, 111}, {3, 1}, "far right middle pot"},
    {142, "F X Select", eKindButton, kFixedPage, {744, 164}, {4, -1}, "far right bottom button"},
    {85, "F X Control", eKindPot, kFixedPage, {745, 194}, {3, 1}, "far right bottom pot"},
    {83, "Arp Tempo", eKindPot, kFixedPage, {683, 111}, {3, 1}, "right middle encoder"},
    {140, "Arp On/Off", eKindButton, kFixedPage, {682, 164}, {4, -1},
     "first button below right middle encoder"},
    {141, "Arp Latch", eKindButton, kFixedPage, {682, 195}, {4, -1},
     "second button below right middle encoder"},
    {147, "Forward", eKindTransportButton, kFixedPage, {476, 258}, {4, 0},
     "second button in the bottom group of five square buttons"},
    {148, "Rewind", eKindTransportButton, kFixedPage, {428, 258}, {4, 0},
     "first button in the bottom group of five square buttons"},
    {144, "Stop", eKindTransportButton, kFixedPage, {524, 258}, {4, 0},
     "third button in the bottom group of five square buttons"},
    {145, "Play", eKindTransportButton, kFixedPage, {572, 258}, {4, 0},
     "fourth button in the bottom group of five square buttons"},
    {146, "Record", eKindTransportButton, kFixedPage, {620, 258}, {4, 0},
     "fifth button in the bottom group of five square buttons"},
    {86, "Expression Pedal", eKindPedal, kFixedPage, {683, 258}, {3, 0},
     "jack plug next to the MIDI output"},
    {143, "Sustain Pedal", eKindPedal, kFixedPage, {746, 258}, {3, 0},
     "jack plug next to the USB socket"},
    {88, "Mod Wheel", eKindAxis, kFixedPage, {9, 268}, {-2, 3},
     "up-down axis of the joystick", {kHoverColour, true, 6, 3}},
    {91, "Pad Y1", eKindAxis, kFixedPage, {9, 313}, {-2, 3},
     "up-down axis on the touch pad", {kHoverColour, true, 6, 2}},
    {92, "Pad Y2", eKindAxis, kFixedPage, {9, 338}, {-2, 3},
     "up-down axis on the touch pad", {kAxisHoverColour, true, 6, 2}},
    {87, "Pitch Bend", eKindAxis, kFixedPage, {50, 298}, {20, -8},
     "left-right axis of the joystick", {kHoverColour, true, 6, 2}},
    {89, "Pad X1", eKindAxis, kFixedPage, {50, 362}, {20, -8},
     "left-right axis on the touch pad", {kAxisHoverColour, true, 6, 2}},
    {90, "Pad X2", eKindAxis, kFixedPage, {50, 374}, {20, -8},
     "left-right axis on the touch pad", {kAxisHoverColour, true, 6, 2}},
    {116, "Amp Env Poly", eKindButton, kFixedPage, {188, 111}, {4, 1},
     "button above the first slider from the left"},
    {117, "Amp Env Gate", eKindButton, kFixedPage, {236, 111}, {4, 1},
     "button above the second slider from the left"},
    {118, "Amp Env Hold", eKindButton, kFixedPage, {284, 111}, {4, 1},
     "button above the third slider from the left"},
    {119, "Amp Env Rel on/off", eKindButton, kFixedPage, {332, 111}, {4, 1},
     "button above the fourth slider from the left"},
    {64, "Amp Env Attack", eKindSlider, kFixedPage, {188, 138}, {4, 1},
     "first slider from the left"},
    {65, "Amp Env Decay", eKindSlider, kFixedPage, {236, 138}, {4, 1},
     "second slider from the left"},
    {66, "Amp Env Sustain", eKindSlider, kFixedPage, {284, 138}, {4, 1},
     "third slider from the left"},
    {67, "Amp Env Release", eKindSlider, kFixedPage, {332, 138}, {4, 1},
     "fourth slider from the left"},
}};
// clang-format on

constexpr SLayoutSpan<SHarmakControlRow> PanelControls(bool synthTemplate) {
    return SpanOf(kPanelControls, synthTemplate ? kPanelControls.size() : kNormalPanelControlCount);
}

// ---------------------------------------------------------------------------------------------
// Panes and pages.

// The pane classes; a page names its sub-pane by class, so the page can build it.
enum eHarmakPane : int {
    ePaneNone = -1,
    ePaneLFO,
    ePaneFilter,
    ePaneEnvVel,
    ePaneMod,
    ePaneAmpMod,
    ePaneOsc,
    ePaneOsc1PWM,
    ePaneOsc2PWM,
    ePaneOsc3PWM,
    ePaneNoisePWM,
    ePaneXModPWM
};

// The IPaneOwner a sub-pane reports its expanding and collapsing to: the pane whose page holds it,
// or that pane's own owner (the envelope velocity pane reports to the panel view, so expanding it
// collapses every top-level pane).
enum eSubPaneOwner : int { eOwnerIsPane, eOwnerIsPaneOwner };

// One page as its constructor takes it, with the sub-pane the page owns.
struct SHarmakPageLayout {
    int page;                         // kFixedPage or 1, 2, ...
    SLayoutPoint collapsedIndicator;  // kNone: no indicator
    SLayoutPoint expandedIndicator;   // kNone: the same as the collapsed one
    bool pageFlag;                    // the indicator uses the "2" images inside an expanded owner
    eHarmakPane subPane = ePaneNone;
    eSubPaneOwner subPaneOwner = eOwnerIsPane;
    SLayoutPoint subPaneOrigin = kNone;  // kNone: the sub-pane keeps its own origin
};

// One pane: the expand pane's constructor arguments in their order (the owner apart), its pages
// in the order they are built (the fixed page first, when there is one) and its controls in table
// order, each naming its page.
struct SHarmakPaneLayout {
    eHarmakPane pane;
    const char* className;
    const char* image;
    SLayoutPoint origin;
    int pagePitch;
    SLayoutPoint led;
    int minFrameHeight;  // 0: the frame keeps its height
    SLayoutPoint expandedLED;
    const char* expandedImage;  // "": none
    SLayoutPoint hitNotch;
    SLayoutSpan<SHarmakPageLayout> pages;
    SLayoutSpan<SHarmakControlRow> controls;
};

// Visits the controls of one page, in table order.
template <class Visit>
constexpr void ForEachControlOnPage(const SHarmakPaneLayout& pane, int page, Visit&& visit) {
    for (const SHarmakControlRow& row : pane.controls) {
        if (row.page == page) {
            visit(row);
        }
    }
}

// --- CEnvVelPane: envelope velocity, trigger and repeat; a sub-pane of the envelope panes.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 9> kEnvVelControls = {{
    {80, "Amp Env Vel", eKindSlider, 1, {6, 0}, {4, 1}, "ninth slider from the left"},
    {134, "Amp Env Trigger", eKindButton, 1, {54, 47}, {4, -1},
     "middle button in group of three, to the right of the ninth slider from the left (top button "
     "is page select)"},
    {135, "Amp Env Repeat", eKindButton, 1, {54, 68}, {4, -1},
     "bottom button in group of three, to the right of the ninth slider from the left (top button "
     "is page select)"},
    {81, "Mod Env Vel", eKindSlider, 2, {6, 0}, {4, 1}, "ninth slider from the left (page 2)"},
    {136, "Mod Env Trigger", eKindButton, 2, {54, 47}, {4, -1},
     "middle button in group of three, to the right of the ninth slider from the left (page 2)"},
    {137, "Mod Env Repeat", eKindButton, 2, {54, 68}, {4, -1},
     "bottom button in group of three, to the right of the ninth slider from the left (page 2)"},
    {82, " Env 3 Vel", eKindSlider, 3, {6, 0}, {4, 1}, "ninth slider from the left (page 3)"},
    {138, "Env 3 Trigger", eKindButton, 3, {54, 47}, {4, -1},
     "middle button in group of three, to the right of the ninth slider from the left (page 3)"},
    {139, "Env 3 Repeat", eKindButton, 3, {54, 68}, {4, -1},
     "bottom button in group of three, to the right of the ninth slider from the left (page 3)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 3> kEnvVelPages = {{
    {1, {59, 7}, kNone, true},
    {2, {59, 14}, kNone, false},
    {3, {59, 21}, kNone, false},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kEnvVelPane = {
    ePaneEnvVel, "CEnvVelPane", "EnvVelPane", {391, 36}, 100, {56, 28}, 450, kNone, "", kNone,
    SpanOf(kEnvVelPages), SpanOf(kEnvVelControls)};
// clang-format on

// --- The pulse-width family: five sub-panes of the oscillator pane, one per oscillator page,
// alike but for their ids, names and expanded picture.

struct SHarmakPWMMember {
    eHarmakPane pane;
    const char* className;
    int owningPage;  // the oscillator pane's page that holds it
    const char* expandedImage;
    std::array<int, 3> ids;            // pages 1, 2, 3
    std::array<const char*, 3> names;  // pages 1, 2, 3
};

// clang-format off
inline constexpr std::array<SHarmakPWMMember, 5> kPWMFamily = {{
    {ePaneOsc1PWM, "COsc1PWMPane", 1, "PWMPane", {5, 6, 7},
     {"Osc 1 PWM", "Osc 1 LFO PWM", "Osc 1 Env PWM"}},
    {ePaneOsc2PWM, "COsc2PWMPane", 2, "PWMPane", {14, 15, 16},
     {"Osc 2 PWM", "Osc 2 LFO PWM", "Osc 2 Env PWM"}},
    {ePaneOsc3PWM, "COsc3PWMPane", 3, "PWMPane", {23, 24, 25},
     {"Osc 3 PWM", "Osc 3 LFO PWM", "Osc 3 Env PWM"}},
    {ePaneNoisePWM, "CNoisePWMPane", 4, "PWMPane2", {32, 33, 34},
     {"Noise PWM", "Noise LFO PWM", "Noise Env PWM"}},
    {ePaneXModPWM, "CXModPWMPane", 5, "PWMPane3", {41, 42, 43},
     {"X Mod PWM", "X Mod LFO PWM", "X Mod Env PWM"}},
}};
// clang-format on

// What the five share. Their one picture serves collapsed and expanded alike.
inline constexpr const char* kPWMImage = "PWMPaneClosed";
inline constexpr SLayoutPoint kPWMOrigin = {199, 11};
inline constexpr int kPWMPagePitch = 55;
inline constexpr SLayoutPoint kPWMLED = {8, 64};
inline constexpr SLayoutPoint kPWMExpandedLED = {8, 162};

// Expanded, every page's indicator sits at the first page's place within that page's own offset.
inline constexpr std::array<SHarmakPageLayout, 3> kPWMPages = {{
    {1, {11, 43}, {11, 43}, false},
    {2, {11, 50}, {11, 43}, false},
    {3, {11, 57}, {11, 43}, false},
}};

// One pot per page; each member fills in its own ids and names.
// clang-format off
inline constexpr std::array<SHarmakControlRow, 3> kPWMControlSlots = {{
    {-1, nullptr, eKindPot, 1, {7, -1}, {3, 0},
     "pot above fifth slider from left, page 1 (page select button below)"},
    {-1, nullptr, eKindPot, 2, {7, -1}, {3, 0},
     "pot above fifth slider from left, page 2 (page select button below)"},
    {-1, nullptr, eKindPot, 3, {7, -1}, {3, 0},
     "pot above fifth slider from left, page 3 (page select button below)"},
}};
// clang-format on

constexpr std::array<SHarmakControlRow, 3> PWMControls(const SHarmakPWMMember& member) {
    std::array<SHarmakControlRow, 3> rows = kPWMControlSlots;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = member.ids[i];
        rows[i].name = member.names[i];
    }
    return rows;
}

// clang-format off
constexpr SHarmakPaneLayout PWMPane(const SHarmakPWMMember& member,
                                    const std::array<SHarmakControlRow, 3>& controls) {
    return {member.pane, member.className, kPWMImage, kPWMOrigin, kPWMPagePitch, kPWMLED, 0,
            kPWMExpandedLED, member.expandedImage, kNone,
            SpanOf(kPWMPages), SpanOf(controls)};
}
// clang-format on

inline constexpr std::array<SHarmakControlRow, 3> kOsc1PWMControls = PWMControls(kPWMFamily[0]);
inline constexpr std::array<SHarmakControlRow, 3> kOsc2PWMControls = PWMControls(kPWMFamily[1]);
inline constexpr std::array<SHarmakControlRow, 3> kOsc3PWMControls = PWMControls(kPWMFamily[2]);
inline constexpr std::array<SHarmakControlRow, 3> kNoisePWMControls = PWMControls(kPWMFamily[3]);
inline constexpr std::array<SHarmakControlRow, 3> kXModPWMControls = PWMControls(kPWMFamily[4]);

inline constexpr SHarmakPaneLayout kOsc1PWMPane = PWMPane(kPWMFamily[0], kOsc1PWMControls);
inline constexpr SHarmakPaneLayout kOsc2PWMPane = PWMPane(kPWMFamily[1], kOsc2PWMControls);
inline constexpr SHarmakPaneLayout kOsc3PWMPane = PWMPane(kPWMFamily[2], kOsc3PWMControls);
inline constexpr SHarmakPaneLayout kNoisePWMPane = PWMPane(kPWMFamily[3], kNoisePWMControls);
inline constexpr SHarmakPaneLayout kXModPWMPane = PWMPane(kPWMFamily[4], kXModPWMControls);

// --- CLFOPane: the three LFOs, top right.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 12> kLFOControls = {{
    {58, "LFO 1 Speed", eKindPot, 1, {14, 10}, {3, 0}, "top right pot"},
    {59, "LFO 1 Delay", eKindPot, 1, {14, 52}, {3, 0}, "second pot from top right"},
    {110, "LFO 1 Waveform", eKindButton, 1, {61, 52}, {4, -1},
     "middle button in group of three, top right (top is page select)"},
    {111, "LFO 1 Dest", eKindButton, 1, {61, 73}, {4, -1},
     "bottom button in group of three, top right (top is page select)"},
    {60, "LFO 2 Speed", eKindPot, 2, {14, 10}, {3, 0}, "top right pot (page 2)"},
    {61, "LFO 2 Delay", eKindPot, 2, {14, 52}, {3, 0}, "second pot from top right (page 2)"},
    {112, "LFO 2 Waveform", eKindButton, 2, {61, 52}, {4, -1},
     "middle button in group of three, top right (page 2)"},
    {113, "LFO 2 Dest", eKindButton, 2, {61, 73}, {4, -1},
     "bottom button in group of three, top right (page 2)"},
    {62, "LFO 3 Speed", eKindPot, 3, {14, 10}, {3, 0}, "top right pot (page 3)"},
    {63, "LFO 3 Delay", eKindPot, 3, {14, 52}, {3, 0}, "second pot from top right (page 3)"},
    {114, "LFO 3 Waveform", eKindButton, 3, {61, 52}, {4, -1},
     "middle button in group of three, top right (page 3)"},
    {115, "LFO 3 Dest", eKindButton, 3, {61, 73}, {4, -1},
     "bottom button in group of three, top right (page 3)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 3> kLFOPages = {{
    {1, {66, 12}, kNone, false},
    {2, {66, 19}, kNone, false},
    {3, {66, 26}, kNone, false},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kLFOPane = {
    ePaneLFO, "CLFOPane", "LFOPane", {683, 0}, 96, {62, 33}, 0, kNone, "", kNone,
    SpanOf(kLFOPages), SpanOf(kLFOControls)};
// clang-format on

// --- CFilterPane: the two filters; the page indicators sit side by side.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 18> kFilterControls = {{
    {46, "Filter 1 Freq", eKindPot, 1, {14, 10}, {3, 0},
     "top left pot in group of six, on top right of unit"},
    {47, "Filter 1 Resonance", eKindPot, 1, {62, 10}, {3, 0},
     "top middle pot in group of six, on top right of unit"},
    {48, "Filter 1 Key Track", eKindPot, 1, {110, 10}, {3, 0},
     "top right pot in group of six, on top right of unit"},
    {49, "Filter 1 Env", eKindPot, 1, {14, 52}, {3, 0},
     "bottom left pot in group of six, on top right of unit"},
    {50, "Filter 1 LFO", eKindPot, 1, {62, 52}, {3, 0},
     "bottom middle pot in group of six, on top right of unit"},
    {51, "Filter 1 Overdrive", eKindPot, 1, {110, 52}, {3, 0},
     "bottom right pot in group of six, on top right of unit"},
    {104, "Filter 1 Slope", eKindButton, 1, {157, 31}, {4, -1},
     "second button from top of group of four, next to group of six pots on top right of unit (top "
     "button is page select)"},
    {105, "Filter 1 Type", eKindButton, 1, {157, 52}, {4, -1},
     "third button from top of group of four, next to group of six pots on top right of unit (top "
     "button is page select)"},
    {106, "Filter 1 H P F", eKindButton, 1, {157, 73}, {4, -1},
     "fourth button from top of group of four, next to group of six pots on top right of unit (top "
     "button is page select)"},
    {52, "Filter 2 Freq", eKindPot, 2, {14, 10}, {3, 0},
     "top left pot in group of six, on top right of unit (page 2)"},
    {53, "Filter 2 Resonance", eKindPot, 2, {62, 10}, {3, 0},
     "top middle pot in group of six, on top right of unit (page 2)"},
    {54, "Filter 2 Key Track", eKindPot, 2, {110, 10}, {3, 0},
     "top right pot in group of six, on top right of unit (page 2)"},
    {55, "Filter 2 Env", eKindPot, 2, {14, 52}, {3, 0},
     "bottom left pot in group of six, on top right of unit (page 2)"},
    {56, "Filter 2 LFO", eKindPot, 2, {62, 52}, {3, 0},
     "bottom middle pot in group of six, on top right of unit (page 2)"},
    {57, "Filter 2 Overdrive", eKindPot, 2, {110, 52}, {3, 0},
     "bottom right pot in group of six, on top right of unit (page 2)"},
    {107, "Filter 2 Slope", eKindButton, 2, {157, 31}, {4, -1},
     "second button from top of group of four, next to group of six pots on top right of unit "
     "(page 2)"},
    {108, "Filter 2 Type", eKindButton, 2, {157, 52}, {4, -1},
     "third button from top of group of four, next to group of six pots on top right of unit (page "
     "2)"},
    {109, "Filter 2 H P F", eKindButton, 2, {157, 73}, {4, -1},
     "fourth button from top of group of four, next to group of six pots on top right of unit "
     "(page 2)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 2> kFilterPages = {{
    {1, {161, 5}, kNone, false},
    {2, {174, 5}, kNone, false},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kFilterPane = {
    ePaneFilter, "CFilterPane", "FilterPane", {477, 0}, 100, {159, 12}, 0, kNone, "", kNone,
    SpanOf(kFilterPages), SpanOf(kFilterControls)};
// clang-format on

// --- CModPane: mod envelope and envelope 3 (synth layout). An L-shaped pane: expanded, its area
// right of and below the notch is not part of it.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 18> kModControls = {{
    {120, "Mod Env Dest", eKindButton, 1, {6, 9}, {4, 1}, "button above fifth slider from left"},
    {121, "Mod Env Gate", eKindButton, 1, {54, 9}, {4, 1}, "button above sixth slider from left"},
    {122, "Mod Env F1", eKindButton, 1, {102, 9}, {4, 1}, "button above seventh slider from left"},
    {123, "Mod Env F2", eKindButton, 1, {150, 9}, {4, 1}, "button above eighth slider from left"},
    {124, "Mod Env F3", eKindButton, 1, {198, 9}, {4, 1},
     "button above ninth slider from left (to right is page select)"},
    {68, "Mod Env Attack", eKindSlider, 1, {6, 36}, {4, 1}, "fifth slider from left"},
    {69, "Mod Env Decay", eKindSlider, 1, {54, 36}, {4, 1}, "sixth slider from left"},
    {70, "Mod Env Sustain", eKindSlider, 1, {102, 36}, {4, 1}, "seventh slider from left"},
    {71, "Mod Env Release", eKindSlider, 1, {150, 36}, {4, 1}, "eighth slider from left"},
    {129, "Env 3 Dest", eKindButton, 2, {6, 9}, {4, 1},
     "button above fifth slider from left (page 2)"},
    {130, "Env 3 Gate", eKindButton, 2, {54, 9}, {4, 1},
     "button above sixth slider from left (page 2)"},
    {131, "Env 3 F1", eKindButton, 2, {102, 9}, {4, 1},
     "button above seventh slider from left (page 2)"},
    {132, "Env 3 F2", eKindButton, 2, {150, 9}, {4, 1},
     "button above eighth slider from left (page 2)"},
    {133, "Env 3 F3", eKindButton, 2, {198, 9}, {4, 1},
     "button above ninth slider from left (page 2)"},
    {76, "Env 3 Attack", eKindSlider, 2, {6, 36}, {4, 1}, "fifth slider from left (page 2)"},
    {77, "Env 3 Decay", eKindSlider, 2, {54, 36}, {4, 1}, "sixth slider from left (page 2)"},
    {78, "Env 3 Sustain", eKindSlider, 2, {102, 36}, {4, 1}, "seventh slider from left (page 2)"},
    {79, "Env 3 Release", eKindSlider, 2, {150, 36}, {4, 1}, "eighth slider from left (page 2)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 3> kModPages = {{
    {kFixedPage, kNone, kNone, false, ePaneEnvVel, eOwnerIsPaneOwner, {192, 36}},
    {1, {250, 6}, kNone, false},
    {2, {263, 6}, kNone, false},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kModPane = {
    ePaneMod, "CModPane", "ModPane", {374, 102}, 136, {248, 13}, 0, kNone, "", {194, 174},
    SpanOf(kModPages), SpanOf(kModControls)};
// clang-format on

// --- CAmpModPane: amp and mod envelopes (normal layout); the eight sliders stay on both pages.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 26> kAmpModControls = {{
    {64, "Amp Env Attack", eKindSlider, kFixedPage, {13, 36}, {4, 1}, "first slider from the left"},
    {65, "Amp Env Decay", eKindSlider, kFixedPage, {61, 36}, {4, 1}, "second slider from the left"},
    {66, "Amp Env Sustain", eKindSlider, kFixedPage, {109, 36}, {4, 1},
     "third slider from the left"},
    {67, "Amp Env Release", eKindSlider, kFixedPage, {157, 36}, {4, 1},
     "fourth slider from the left"},
    {68, "Mod Env Attack", eKindSlider, kFixedPage, {205, 36}, {4, 1},
     "fifth slider from the left"},
    {69, "Mod Env Decay", eKindSlider, kFixedPage, {253, 36}, {4, 1}, "sixth slider from the left"},
    {70, "Mod Env Sustain", eKindSlider, kFixedPage, {301, 36}, {4, 1},
     "seventh slider from the left"},
    {71, "Mod Env Release", eKindSlider, kFixedPage, {349, 36}, {4, 1},
     "eighth slider from the left"},
    {116, "Amp Env Poly", eKindButton, 1, {13, 9}, {4, 1},
     "button above the first slider from the left"},
    {117, "Amp Env Gate", eKindButton, 1, {61, 9}, {4, 1},
     "button above the second slider from the left"},
    {118, "Amp Env Hold", eKindButton, 1, {109, 9}, {4, 1},
     "button above the third slider from the left"},
    {119, "Amp Env Rel on/off", eKindButton, 1, {157, 9}, {4, 1},
     "button above the fourth slider from the left"},
    {120, "Mod Env Dest", eKindButton, 1, {205, 9}, {4, 1},
     "button above the fifth slider from the left"},
    {121, "Mod Env Gate", eKindButton, 1, {253, 9}, {4, 1},
     "button above the sixth slider from the left"},
    {122, "Mod Env F1", eKindButton, 1, {301, 9}, {4, 1},
     "button above the seventh slider from the left"},
    {123, "Mod Env F2", eKindButton, 1, {349, 9}, {4, 1},
     "button above the eighth slider from the left"},
    {124, "Mod Env F3", eKindButton, 1, {397, 9}, {4, 1},
     "button above the ninth slider from the left"},
    {125, "Env 3 Poly", eKindButton, 2, {13, 9}, {4, 1},
     "button above the first slider from the left (page 2)"},
    {126, "Env 3 Gate", eKindButton, 2, {61, 9}, {4, 1},
     "button above the second slider from the left (page 2)"},
    {127, "Env 3 Hold", eKindButton, 2, {109, 9}, {4, 1},
     "button above the third slider from the left (page 2)"},
    {128, "Env 3 Rel on/off", eKindButton, 2, {157, 9}, {4, 1},
     "button above the fourth slider from the left (page 2)"},
    {129, "Env 3 Dest", eKindButton, 2, {205, 9}, {4, 1},
     "button above the fifth slider from the left (page 2)"},
    {130, "Env 3 Gate 2", eKindButton, 2, {253, 9}, {4, 1},
     "button above the sixth slider from the left (page 2)"},
    {131, "Env 3 F1", eKindButton, 2, {301, 9}, {4, 1},
     "button above the seventh slider from the left (page 2)"},
    {132, "Env 3 F2", eKindButton, 2, {349, 9}, {4, 1},
     "button above the eighth slider from the left (page 2)"},
    {133, "Env 3 F3", eKindButton, 2, {397, 9}, {4, 1},
     "button above the ninth slider from the left (page 2)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 3> kAmpModPages = {{
    {kFixedPage, kNone, kNone, false, ePaneEnvVel, eOwnerIsPaneOwner},
    {1, {449, 6}, kNone, false},
    {2, {462, 6}, kNone, false},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kAmpModPane = {
    ePaneAmpMod, "CAmpModPane", "AmpModPane", {175, 102}, 136, {447, 13}, 0, kNone, "", kNone,
    SpanOf(kAmpModPages), SpanOf(kAmpModControls)};
// clang-format on

// --- COscPane: three oscillators, noise and X Mod, one per page, each page with its
// pulse-width sub-pane; portamento and unison on the fixed page.

// clang-format off
inline constexpr std::array<SHarmakControlRow, 42> kOscControls = {{
    {0, "Portamento", eKindPot, kFixedPage, {14, 52}, {3, 0}, "pot above first slider from left"},
    {93, "Unison", eKindButton, kFixedPage, {61, 73}, {4, -1},
     "second button above second slider from left"},
    {1, "Osc 1 Waveform", eKindEncoder, 1, {14, 10}, {3, 0},
     "encoder above first slider from left"},
    {2, "Osc 1 Semi", eKindEncoder, 1, {62, 10}, {3, 0}, "encoder above second slider from left"},
    {3, "Osc 1 Detune", eKindPot, 1, {110, 10}, {3, 0}, "second pot above third slider from left"},
    {4, "Osc 1 Level", eKindPot, 1, {158, 10}, {3, 0}, "second pot above fourth slider from left"},
    {94, "Osc 1 Octave", eKindButton, 1, {61, 52}, {4, -1},
     "third button above second slider from left"},
    {8, "Osc 1 Env Mod", eKindPot, 1, {110, 52}, {3, 0}, "pot above third slider from left"},
    {9, "Osc 1 LFO Mod", eKindPot, 1, {158, 52}, {3, 0}, "pot above fourth slider from left"},
    {95, "Osc 1 Sync", eKindButton, 1, {253, 73}, {4, -1},
     "second button above sixth slider from left"},
    {10, "Osc 2 Waveform", eKindEncoder, 2, {14, 10}, {3, 0},
     "encoder above first slider from left (page 2)"},
    {11, "Osc 2 Semi", eKindEncoder, 2, {62, 10}, {3, 0},
     "encoder above second slider from left (page 2)"},
    {12, "Osc 2 Detune", eKindPot, 2, {110, 10}, {3, 0},
     "second pot above third slider from left (page 2)"},
    {13, "Osc 2 Level", eKindPot, 2, {158, 10}, {3, 0},
     "second pot above fourth slider from left (page 2)"},
    {96, "Osc 2 Octave", eKindButton, 2, {61, 52}, {4, -1},
     "third button above second slider from left (page 2)"},
    {17, "Osc 2 Env Mod", eKindPot, 2, {110, 52}, {3, 0},
     "pot above third slider from left (page 2)"},
    {18, "Osc 2 LFO Mod", eKindPot, 2, {158, 52}, {3, 0},
     "pot above fourth slider from left (page 2)"},
    {97, "Osc 2 Sync", eKindButton, 2, {253, 73}, {4, -1},
     "second button above sixth slider from left (page 2)"},
    {19, "Osc 3 Waveform", eKindEncoder, 3, {14, 10}, {3, 0},
     "encoder above first slider from left (page 3)"},
    {20, "Osc 3 Semi", eKindEncoder, 3, {62, 10}, {3, 0},
     "encoder above second slider from left (page 3)"},
    {21, "Osc 3 Detune", eKindPot, 3, {110, 10}, {3, 0},
     "second pot above third slider from left (page 3)"},
    {22, "Osc 3 Level", eKindPot, 3, {158, 10}, {3, 0},
     "second pot above fourth slider from left (page 3)"},
    {98, "Osc 3 Octave", eKindButton, 3, {61, 52}, {4, -1},
     "third button above second slider from left (page 3)"},
    {26, "Osc 3 Env Mod", eKindPot, 3, {110, 52}, {3, 0},
     "pot above third slider from left (page 3)"},
    {27, "Osc 3 LFO Mod", eKindPot, 3, {158, 52}, {3, 0},
     "pot above fourth slider from left (page 3)"},
    {99, "Osc 3 Sync", eKindButton, 3, {253, 73}, {4, -1},
     "second button above sixth slider from left (page 3)"},
    {28, "Noise Waveform", eKindEncoder, 4, {14, 10}, {3, 0},
     "encoder above first slider from left (page 4)"},
    {29, "Noise Semitone", eKindEncoder, 4, {62, 10}, {3, 0},
     "encoder above second slider from left (page 4)"},
    {30, "Noise Detune", eKindPot, 4, {110, 10}, {3, 0},
     "second pot above third slider from left (page 4)"},
    {31, "Noise Level", eKindPot, 4, {158, 10}, {3, 0},
     "second pot above fourth slider from left (page 4)"},
    {100, "Noise Octave", eKindButton, 4, {61, 52}, {4, -1},
     "third button above second slider from left (page 4)"},
    {35, "Noise Env Mod", eKindPot, 4, {110, 52}, {3, 0},
     "pot above third slider from left (page 4)"},
    {36, "Noise LFO Mod", eKindPot, 4, {158, 52}, {3, 0},
     "pot above fourth slider from left (page 4)"},
    {101, "Noise Sync", eKindButton, 4, {253, 73}, {4, -1},
     "second button above sixth slider from left (page 4)"},
    {37, "X Mod Waveform", eKindEncoder, 5, {14, 10}, {3, 0},
     "encoder above first slider from left (page 5)"},
    {38, "X Mod Semi", eKindEncoder, 5, {62, 10}, {3, 0},
     "encoder above second slider from left (page 5)"},
    {39, "X Mod Detune", eKindPot, 5, {110, 10}, {3, 0},
     "second pot above third slider from left (page 5)"},
    {40, "X Mod Level", eKindPot, 5, {158, 10}, {3, 0},
     "second pot above fourth slider from left (page 5)"},
    {102, "X Mod Octave", eKindButton, 5, {61, 52}, {4, -1},
     "third button above second slider from left (page 5)"},
    {44, "X Mod Env Mod", eKindPot, 5, {110, 52}, {3, 0},
     "pot above third slider from left (page 5)"},
    {45, "X Mod LFO Mod", eKindPot, 5, {158, 52}, {3, 0},
     "pot above fourth slider from left (page 5)"},
    {103, "X Mod Sync", eKindButton, 5, {253, 73}, {4, -1},
     "second button above sixth slider from left (page 5)"},
}};
// clang-format on

inline constexpr std::array<SHarmakPageLayout, 6> kOscPages = {{
    {kFixedPage, kNone, kNone, false},
    {1, {258, 17}, kNone, false, ePaneOsc1PWM},
    {2, {258, 24}, kNone, false, ePaneOsc2PWM},
    {3, {258, 31}, kNone, false, ePaneOsc3PWM},
    {4, {258, 38}, kNone, false, ePaneNoisePWM},
    {5, {258, 45}, kNone, false, ePaneXModPWM},
}};

// clang-format off
inline constexpr SHarmakPaneLayout kOscPane = {
    ePaneOsc, "COscPane", "OscPane", {175, 0}, 96, {255, 54}, 585, kNone, "", kNone,
    SpanOf(kOscPages), SpanOf(kOscControls)};
// clang-format on

// ---------------------------------------------------------------------------------------------
// Finding panes, and the two layouts.

// The descriptor of a pane class; null for ePaneNone.
constexpr const SHarmakPaneLayout* PaneLayout(eHarmakPane pane) {
    switch (pane) {
        case ePaneLFO:
            return &kLFOPane;
        case ePaneFilter:
            return &kFilterPane;
        case ePaneEnvVel:
            return &kEnvVelPane;
        case ePaneMod:
            return &kModPane;
        case ePaneAmpMod:
            return &kAmpModPane;
        case ePaneOsc:
            return &kOscPane;
        case ePaneOsc1PWM:
            return &kOsc1PWMPane;
        case ePaneOsc2PWM:
            return &kOsc2PWMPane;
        case ePaneOsc3PWM:
            return &kOsc3PWMPane;
        case ePaneNoisePWM:
            return &kNoisePWMPane;
        case ePaneXModPWM:
            return &kXModPWMPane;
        case ePaneNone:
            break;
    }
    return nullptr;
}

// Where a page's sub-pane sits relative to the page's pane: its own origin unless the page moves
// it.
constexpr SLayoutPoint SubPaneOrigin(const SHarmakPageLayout& page) {
    return page.subPaneOrigin != kNone || page.subPane == ePaneNone
               ? page.subPaneOrigin
               : PaneLayout(page.subPane)->origin;
}

// The panel's top-level panes in the order they are built, drawn and hit-tested.
constexpr std::array<const SHarmakPaneLayout*, 4> TopPanes(bool synthTemplate) {
    return {&kLFOPane, synthTemplate ? &kModPane : &kAmpModPane, &kFilterPane, &kOscPane};
}

// Visits every control of a pane and of its sub-panes, page by page in build order: a page's own
// controls, then its sub-pane's. visit(row, pane) gets the pane whose page holds the row.
template <class Visit>
constexpr void ForEachPaneControl(const SHarmakPaneLayout& pane, Visit& visit) {
    for (const SHarmakPageLayout& page : pane.pages) {
        ForEachControlOnPage(pane, page.page,
                             [&](const SHarmakControlRow& row) { visit(row, &pane); });
        if (page.subPane != ePaneNone) {
            ForEachPaneControl(*PaneLayout(page.subPane), visit);
        }
    }
}

// Visits every control placed in one layout: the panel's own (pane null), then the panes'.
template <class Visit>
constexpr void ForEachPlacedControl(bool synthTemplate, Visit&& visit) {
    for (const SHarmakControlRow& row : PanelControls(synthTemplate)) {
        visit(row, static_cast<const SHarmakPaneLayout*>(nullptr));
    }
    for (const SHarmakPaneLayout* pane : TopPanes(synthTemplate)) {
        ForEachPaneControl(*pane, visit);
    }
}

}  // namespace HarmakPanelLayout
