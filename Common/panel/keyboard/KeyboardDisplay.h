#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "panel/draw/LayerImage.h"
#include "panel/keyboard/KeyboardMeasure.h"
#include "templates/model/KeyboardZone.h"

class CEditorTemplate;
class iGUI;
class wxDialog;
class wxWindow;

// Clamps *value into the range between min(a, b) and max(a, b); nothing without a value.
template <typename T>
void ClampBetween(T a, T b, T* value) {
    if (!value) return;
    const T low = std::min(a, b);
    const T high = std::max(a, b);
    if (*value < low) {
        *value = low;
    } else if (*value > high) {
        *value = high;
    }
}

// The on-screen keyboard with the four zone bars above it: it maps notes to x positions of the
// picture and back, lets the user drag a bar's ends (the zone's bottom or top note) or its middle
// (the whole zone), and commits a changed zone as one "Edit Keyboard Zone" command on the host's
// current template. The key geometry is measured from the picture (MeasureKeyboard), so any
// picture with the usual layout works.
//
// The panel view owns it, draws the picture itself (GetKeyboardImage, at the keyboard origin,
// mask off), calls Draw for the bars when the template's zones are enabled, and passes mouse
// positions relative to the keyboard origin: a press to BeginDrag, moves to DragZone (while
// IsDragging, nothing else happens on the panel), the release to EndDrag, a double click to
// EditZoneAt.
//
// The zones are the template's, not owned: null until SetZone, and a null zone has no bar.
// Before a template dies, the view sets every zone to null.
class CKeyboardDisplay {
public:
    static constexpr int kZoneCount = 4;
    // A press this many pixels beyond either end of a bar still grabs it.
    static constexpr int kHitSlack = 8;

    // Loads the keyboard picture from the path (a file of any supported type) and measures it,
    // then loads the markers "zoneleft", "zoneleftgrey", "zoneright", "zonerightgrey" from the
    // bundle, each only when the one before loaded. A picture that does not load leaves the
    // display without picture: every measure 0, no marker, nothing hit or drawn.
    explicit CKeyboardDisplay(const wxString& keyboardPath);
    ~CKeyboardDisplay();
    CKeyboardDisplay(const CKeyboardDisplay&) = delete;
    CKeyboardDisplay& operator=(const CKeyboardDisplay&) = delete;

    // ---- Zones ----
    // Zone `index` (0 to 3; others are ignored) of the template being shown, or null. Setting a
    // different zone for the bar being dragged ends that drag without a command: the working
    // copy belonged to the old zone.
    void SetZone(CKeyboardZone* zone, int index);
    // The working copy for the bar being dragged, otherwise the template's zone; null for an
    // index outside 0 to 3 or a zone not set.
    const CKeyboardZone* GetZone(int index) const;

    // ---- Geometry ----
    // The point lies on the picture, both far edges included; never without a picture.
    bool IsInKeyboard(const wxPoint& point) const;
    // The right end of the note's area in the picture's upper row. A note outside 0 to 127 (a
    // zone read unchecked from a file may hold one) maps as the nearest end of the range.
    int NoteToX(int note) const;
    // The note whose area of the upper row holds x, at most 127; 0 without a usable picture.
    int TopRowNote(int x) const;
    // The bar under the point: its index, with the bar's left and right ends as hit (the
    // template's zone, never the working copy); -1 (left and right untouched) when no bar is
    // there. A bar is hit from kHitSlack pixels left of its left end to kHitSlack pixels right of
    // its right end, on its rows.
    int ZoneAtPoint(const wxPoint& point, int& left, int& right) const;
    bool IsOverZone(const wxPoint& point) const;

    // ---- Dragging a bar ----
    // Starts dragging the bar under the point, when the host's current template has its zones
    // enabled (with zones off no bar is drawn, so none can be grabbed): a press near the left
    // end drags the bottom note, near the right end the top note, in the middle the whole zone.
    void BeginDrag(const wxPoint& point);
    // Moves the dragged end (or the whole zone, keeping its width) to the note under x, on the
    // working copy only. True, with a refresh asked of the host, when the working copy changed;
    // false when nothing is dragged or nothing changed.
    bool DragZone(int x);
    // Ends the drag. When the working copy differs from the template's zone, one "Edit Keyboard
    // Zone" command replaces the zone on the host's current template (when that template still
    // holds the zone); a drag back to where it began leaves no command.
    void EndDrag();
    bool IsDragging() const { return m_dragIndex >= 0; }
    // The bar being dragged, -1 for none.
    int GetDragIndex() const { return m_dragIndex; }

    // ---- The zone dialog ----
    // Opens the zone dialog for the bar under the point: false (nothing opens) when the host has
    // no current template, its zones are disabled or no bar is there.
    bool EditZoneAt(const wxPoint& point);
    // Builds the zone dialog for zone `index` of the host's current template (through the zone
    // dialog factory), runs it through the host's modal runner, ignores its result and destroys
    // it. The dialog commits its own command. Nothing opens without a current template, for an
    // index outside 0 to 3, or when the factory builds no dialog.
    void EditZone(int index);

    // Builds the zone dialog for a zone of a template, or none. CreateKeyboardZoneDialog unless
    // replaced (tests replace it); an empty one restores it.
    using ZoneDialogFactory =
        std::function<std::unique_ptr<wxDialog>(wxWindow* parent, CEditorTemplate&, int index)>;
    void SetZoneDialogFactory(ZoneDialogFactory factory);

    // ---- Drawing ----
    // The four bars with the origin as the picture's top left: bar i from row
    // ZoneBarTop(i, marker height), the working copy for the bar being dragged. False, drawing
    // nothing, without a usable picture or markers.
    bool Draw(iGUI& gui, const wxPoint& origin);
    // One bar with its markers' top left row at position.y: a fill of exactly (right - left) x
    // (marker height - 2) at (left, y + 1), then "[" at left and "]" at right; in the active
    // colour when the zone has an output port enabled, else grey.
    void DrawBar(const CKeyboardZone& zone, iGUI& gui, const wxPoint& position);
    // The marker as it is (no transparency); a marker that did not load draws nothing.
    void DrawMarker(CLayerImage& marker, iGUI& gui, const wxPoint& point);

    // Incoming notes; they change nothing and draw nothing.
    void OnNoteOn(int /*note*/) {}
    void OnNoteOff(int /*note*/) {}

    // ---- What the view reads ----
    // The keyboard picture, which the view draws; 0 x 0 when it did not load.
    CLayerImage& GetKeyboardImage() { return m_keyboard; }
    bool HasKeyboard() const { return m_keyboard.HasOffscreen(); }
    // The picture's measures; all 0 when it did not load or does not show the expected runs
    // (MeasureKeyboard's ok false), which leaves the picture without notes and bars.
    const SKeyboardMeasures& GetMeasures() const { return m_measures; }
    int GetOctaveWidth() const { return m_octaveWidth; }
    const std::array<int, 12>& GetSemitoneBoundaries() const { return m_boundaries; }
    // The height and width of "zoneleft", 0 when it did not load.
    int GetMarkerHeight() const { return m_zoneLeft.GetHeight(); }
    int GetMarkerWidth() const { return m_zoneLeft.GetWidth(); }

private:
    explicit CKeyboardDisplay(const wxImage& picture);
    // Bars are hit and drawn only over a measured picture with the markers that give their rows.
    bool HasBars() const;

    CLayerImage m_keyboard;
    CLayerImage m_zoneLeft;
    CLayerImage m_zoneLeftGrey;
    CLayerImage m_zoneRight;
    CLayerImage m_zoneRightGrey;
    SKeyboardMeasures m_measures;
    int m_octaveWidth = 0;
    std::array<int, 12> m_boundaries{};

    std::array<CKeyboardZone*, kZoneCount> m_zones{};
    int m_dragIndex = -1;
    CKeyboardZone m_working;
    int m_dragStartNote = -1;
    enum eDragMode : int { eDragBottom = 0, eDragTop = 1, eDragWhole = 2 };
    eDragMode m_dragMode = eDragBottom;

    ZoneDialogFactory m_zoneDialogFactory;
};
