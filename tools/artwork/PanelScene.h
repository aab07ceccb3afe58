#pragma once

#include <vector>

#include "Harmak/HarmakPanelArt.h"

// What one panel picture holds, gathered from the tables before anything is drawn: the drawing
// breaks frame lines around it, and the checks find every face and strip through it.

struct SPlacedRow {
    const HarmakPanelLayout::SHarmakControlRow* row;
    int dx;  // where the row's coordinates start in the picture
    int dy;
};

// A frame or separator line; it breaks around titles and everything else the scene holds.
struct SArtLine {
    int x;
    int y;
    int length;
    bool horizontal;
    HarmakPanelLayout::SLayoutColour colour;
};

struct SPanelScene {
    int width = 0;
    int height = 0;
    std::vector<SPlacedRow> controls;
    std::vector<HarmakPanelLayout::SLayoutRect> ledKeys;      // the panes' page select keys
    std::vector<HarmakPanelLayout::SLayoutPoint> indicators;  // the lights' top left
    std::vector<HarmakPanelArt::SArtText> texts;              // titles and legends
    std::vector<HarmakPanelLayout::SLayoutRect> buttonKeys;   // the panel's own buttons
    std::vector<HarmakPanelLayout::SLayoutRect> lcdWindows;
    std::vector<HarmakPanelLayout::SLayoutRect> beds;
    std::vector<HarmakPanelLayout::SLayoutRect> joysticks;  // pictures of the unit's parts
    std::vector<HarmakPanelLayout::SLayoutRect> touchPads;
    std::vector<SArtLine> lines;
};

// The panel as the background shows it: every control of both layouts, every pane collapsed
// on its first page, the section frames and titles, the keys, the LCD windows and the keyboard's
// bed. Panel coordinates.
SPanelScene BackgroundScene();

// A pane's own picture: the pane expanded, its pages at their pitch with their sub-panes
// collapsed, in the pane's coordinates.
SPanelScene ExpandedPaneScene(const HarmakPanelLayout::SHarmakPaneLayout& pane);

// Where a pane lies on the panel (top-level panes at their origin, sub-panes inside their
// owner's first page).
HarmakPanelLayout::SLayoutPoint PanelOrigin(const HarmakPanelLayout::SHarmakPaneLayout& pane);

// Whether a pane-local pixel belongs to the expanded pane's shape (its rectangle, less the part
// right of and below a hit notch).
bool InPaneShape(const HarmakPanelLayout::SHarmakPaneLayout& pane, int x, int y);

// Whether a pixel of the pane's picture outside its shape is shadow; the others show what lies
// under the picture.
bool InPaneShadow(const HarmakPanelLayout::SHarmakPaneLayout& pane, int x, int y);

// Everything of the scene a line must not cross: faces, label strips, keys, indicator sockets,
// windows, beds, pictures and texts.
std::vector<HarmakPanelLayout::SLayoutRect> OccupiedRects(const SPanelScene& scene);

// The socket an indicator sits in: one pixel larger on every side.
HarmakPanelLayout::SLayoutRect SocketRect(HarmakPanelLayout::SLayoutPoint indicator);

// The one-pixel lines of a frame rectangle, its corners cut.
void AddFrameLines(SPanelScene& scene, const HarmakPanelLayout::SLayoutRect& rect,
                   HarmakPanelLayout::SLayoutColour colour);

// Each pane class once, top-level panes first.
std::vector<const HarmakPanelLayout::SHarmakPaneLayout*> AllPanes();
