/*
 * Turns mouse positions on the keyboard picture into zone edits and draws the zone bars.
 * Construction measures the picture, and those measures drive both directions of the mapping
 * between notes and pixels. A press finds a bar and copies its zone, moves change only that copy,
 * and the release turns the difference into a command on the current template. Drawing takes its
 * zones through GetZone, so the bar being dragged shows the copy, while hit tests read the
 * template's zones. The zone pointers are borrowed and must be cleared or replaced before their
 * template goes.
 */
#include "panel/keyboard/KeyboardDisplay.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>

#include "panel/draw/PanelGeometry.h"
#include "panel/draw/iGUI.h"
#include "panel/host/PanelHost.h"
#include "panel/keyboard/KeyboardZoneDialogFactory.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/EditorTemplate.h"

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;
// A one-note zone below this note is dragged by its top end, from it by its bottom end, so the
// end that moves is the one with room to move.
constexpr int kOneNoteSplit = 65;

wxImage ReadPicture(const wxString& path) {
    EnsurePNGHandler();
    wxImage picture;
    // Silences wx's own load errors; the invalid image returned is the only sign of failure.
    wxLogNull quiet;
    if (path.empty() || !picture.LoadFile(path, wxBITMAP_TYPE_ANY)) return wxImage();
    return picture;
}

wxColour ToColour(const SPanelRGB& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

bool ZonesEnabled(const CEditorTemplate* tmpl) { return tmpl && tmpl->GetZonesEnabled(); }

}  // namespace

// The file is read once, and the same image then serves for both display and measuring.
CKeyboardDisplay::CKeyboardDisplay(const wxString& keyboardPath)
    : CKeyboardDisplay(ReadPicture(keyboardPath)) {}

CKeyboardDisplay::CKeyboardDisplay(const wxImage& picture) : m_keyboard(picture) {
    if (!m_keyboard.HasOffscreen()) return;
    const SKeyboardMeasures measures = MeasureKeyboard(picture);
    // A failed measurement is not stored, so m_measures keeps its defaults and HasBars stays false
    // even if the markers load.
    if (measures.ok) {
        m_measures = measures;
        m_octaveWidth = KeyboardOctaveWidth(measures.pitch);
        m_boundaries = KeyboardSemitoneBoundaries(measures.c, measures.k, measures.d);
    }
    // In this order, each only when the one before loaded.
    if (m_zoneLeft.LoadResource(kZoneLeftResource) &&
        m_zoneLeftGrey.LoadResource(kZoneLeftGreyResource) &&
        m_zoneRight.LoadResource(kZoneRightResource))
        m_zoneRightGrey.LoadResource(kZoneRightGreyResource);
}

CKeyboardDisplay::~CKeyboardDisplay() = default;

void CKeyboardDisplay::SetZone(CKeyboardZone* zone, int index) {
    if (index < 0 || index >= kZoneCount) return;
    // Setting the same pointer again leaves the drag running, so refreshing the zones in mid-drag
    // does not lose the working copy.
    if (index == m_dragIndex && zone != m_zones[index]) m_dragIndex = -1;
    m_zones[index] = zone;
}

const CKeyboardZone* CKeyboardDisplay::GetZone(int index) const {
    if (index < 0 || index >= kZoneCount) return nullptr;
    if (index == m_dragIndex) return &m_working;
    return m_zones[index];
}

bool CKeyboardDisplay::IsInKeyboard(const wxPoint& point) const {
    // A missing picture is 0 x 0, which the inclusive ends would otherwise let (0, 0) hit.
    if (!m_keyboard.HasOffscreen()) return false;
    return point.x >= 0 && point.x <= m_keyboard.GetWidth() && point.y >= 0 &&
           point.y <= m_keyboard.GetHeight();
}

int CKeyboardDisplay::NoteToX(int note) const {
    // Besides bounding x, the clamp protects the array index: -1 % 12 is -1 in C++. Note 60
    // becomes five octave widths plus boundary 0.
    ClampBetween(kLowestNote, kHighestNote, &note);
    return note / 12 * m_octaveWidth + m_boundaries[note % 12];
}

// Divides x into octaves of seven pitches, then takes the first semitone whose boundary lies
// beyond the rest. With a pitch of 10, x = 75 gives octave 1 and a rest of 5, so the result is 12
// plus the index found. A rest equal to a boundary counts as past it, and one beyond them all
// stays at index 11. Only the upper end is capped: an x far enough left of the picture gives a
// negative note, which callers must handle.
int CKeyboardDisplay::TopRowNote(int x) const {
    const int pitch = m_measures.pitch;
    if (pitch <= 0) return 0;
    const int octave = x / pitch / 7;
    const int rel = x - 7 * pitch * octave;
    int index = 11;
    for (int i = 0; i < 12; ++i) {
        if (m_boundaries[i] > rel) {
            index = i;
            break;
        }
    }
    return std::min(12 * octave + index, kHighestNote);
}

bool CKeyboardDisplay::HasBars() const { return m_measures.ok && GetMarkerHeight() > 0; }

int CKeyboardDisplay::ZoneAtPoint(const wxPoint& point, int& left, int& right) const {
    if (!HasBars() || !IsInKeyboard(point) || point.y <= 1) return -1;
    const int markerHeight = GetMarkerHeight();
    int bar = -1;
    // The loop runs to the end, so where the hit rows of two bars overlap, the higher index wins.
    for (int i = 0; i < kZoneCount; ++i) {
        if (point.y >= ZoneBarTop(i, markerHeight) && point.y <= ZoneBarHitBottom(i, markerHeight))
            bar = i;
    }
    if (bar < 0 || !m_zones[bar]) return -1;
    const CKeyboardZone& zone = *m_zones[bar];
    // With the bottom note at x 100, the top note at x 200 and d = 4, the bar spans 96 to 200 and
    // is hit from 88 to 208. DrawBar puts the right marker's left edge at 196.
    const int barLeft = NoteToX(zone.GetBottomNote()) - m_measures.d;
    const int barRight = NoteToX(zone.GetTopNote());
    if (point.x < barLeft - kHitSlack || point.x > barRight + kHitSlack) return -1;
    left = barLeft;
    right = barRight;
    return bar;
}

bool CKeyboardDisplay::IsOverZone(const wxPoint& point) const {
    int left = 0;
    int right = 0;
    return ZoneAtPoint(point, left, right) >= 0;
}

void CKeyboardDisplay::BeginDrag(const wxPoint& point) {
    // With zones off the bars are not drawn: a press must not grab one, nor its release commit
    // an edit the user never saw.
    if (!ZonesEnabled(GetPanelHost().GetCurrentTemplate())) return;
    int left = 0;
    int right = 0;
    const int index = ZoneAtPoint(point, left, right);
    if (index < 0) return;
    m_dragIndex = index;
    // From here until EndDrag the template's zone stays unchanged, so dropping the drag needs no
    // undo.
    m_working = *m_zones[index];
    const int bottom = m_working.GetBottomNote();
    const int top = m_working.GetTopNote();
    // Both ends coincide and neither can cross the other, so this choice also fixes the direction:
    // a zone at note 64 can only grow upwards, one at 65 only downwards.
    if (top == bottom) {
        m_dragMode = bottom < kOneNoteSplit ? eDragTop : eDragBottom;
        return;
    }
    const int innerLeft = left + GetMarkerWidth();
    const int innerRight = right - GetMarkerWidth();
    const int inner = innerRight - innerLeft;
    // Each end's grab area reaches up to 8 pixels inside its marker. With ends 96 and 200 and
    // markers 6 wide, inner is 92: x below 110 takes the bottom note, above 186 the top note, and
    // between them the whole zone. When inner is 15 or less the two areas meet around the middle,
    // leaving at most a pixel or two for moving the whole zone.
    const int grab = inner > 15 ? 8 : inner / 2;
    if (point.x < innerLeft + grab) {
        m_dragMode = eDragBottom;
    } else if (point.x > innerRight - grab) {
        m_dragMode = eDragTop;
    } else {
        m_dragMode = eDragWhole;
        m_dragStartNote = TopRowNote(point.x);
    }
}

bool CKeyboardDisplay::DragZone(int x) {
    if (m_dragIndex < 0) return false;
    int note = TopRowNote(x);
    const int bottom = m_working.GetBottomNote();
    const int top = m_working.GetTopNote();
    switch (m_dragMode) {
        case eDragBottom:
            // TopRowNote can go below 0 when the pointer is left of the picture.
            ClampBetween(kLowestNote, kHighestNote, &note);
            if (note == bottom) return false;
            // The end stops at the other end.
            m_working.SetBottomNote(std::min(note, top));
            break;
        case eDragTop:
            ClampBetween(kLowestNote, kHighestNote, &note);
            if (note == top) return false;
            m_working.SetTopNote(std::max(note, bottom));
            break;
        case eDragWhole: {
            // The move is relative to the note of the last step, not to the press, because
            // m_working has already taken the earlier steps.
            int delta = note - m_dragStartNote;
            if (delta == 0) return false;
            // The zone keeps its width and stops at either end of the note range; the end in
            // the direction of the move goes first, so the setters never see the ends crossed.
            if (delta > 0) {
                int newTop = top + delta;
                // Cutting delta along with the top keeps the width: zone 100 to 120 moved by 10
                // would reach 130, so delta becomes 7 and the zone ends at 107 to 127.
                if (newTop > kHighestNote) {
                    delta = kHighestNote - top;
                    newTop = kHighestNote;
                }
                if (newTop >= bottom) {
                    m_working.SetTopNote(newTop);
                    const int newBottom = bottom + delta;
                    if (newBottom >= kLowestNote && newBottom <= newTop)
                        m_working.SetBottomNote(newBottom);
                }
            } else {
                int newBottom = bottom + delta;
                if (newBottom < kLowestNote) {
                    delta = kLowestNote - bottom;
                    newBottom = kLowestNote;
                }
                if (newBottom <= top) {
                    m_working.SetBottomNote(newBottom);
                    const int newTop = top + delta;
                    if (newTop >= newBottom && newTop <= kHighestNote) m_working.SetTopNote(newTop);
                }
            }
            // The start note follows the pointer even when the move was cut short, so turning back
            // moves the zone at once. A note outside the range leaves it as it was.
            if (note >= kLowestNote && note <= kHighestNote) m_dragStartNote = note;
            break;
        }
    }
    // Catches moves fully absorbed by a limit, such as an end already resting against the other,
    // so they cause no repaint.
    if (m_working.GetBottomNote() == bottom && m_working.GetTopNote() == top) return false;
    GetPanelHost().RequestRefresh();
    return true;
}

void CKeyboardDisplay::EndDrag() {
    if (m_dragIndex < 0) return;
    const int index = m_dragIndex;
    // Cleared before the checks and the command, so the drag is over on every return path and
    // GetZone already answers with the template's zone while the command runs.
    m_dragIndex = -1;
    CKeyboardZone* zone = m_zones[index];
    CEditorTemplate* tmpl = GetPanelHost().GetCurrentTemplate();
    // The command goes into the history of the template that holds the zone, never another's.
    if (!zone || !tmpl || tmpl->GetKeyboardZone(index) != zone) return;
    if (m_working != *zone) tmpl->ExecuteCommand(new CSetKeyboardZoneCommand(*zone, m_working));
}

bool CKeyboardDisplay::EditZoneAt(const wxPoint& point) {
    if (!ZonesEnabled(GetPanelHost().GetCurrentTemplate())) return false;
    int left = 0;
    int right = 0;
    const int index = ZoneAtPoint(point, left, right);
    if (index < 0) return false;
    // The result says that a bar was hit, so it is true even if EditZone then opens nothing.
    EditZone(index);
    return true;
}

void CKeyboardDisplay::EditZone(int index) {
    if (index < 0 || index >= kZoneCount) return;
    CEditorTemplate* tmpl = GetPanelHost().GetCurrentTemplate();
    // Asks the template rather than m_zones, so this works for a zone never passed to SetZone, and
    // whether or not zones are enabled.
    if (!tmpl || !tmpl->GetKeyboardZone(index)) return;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    std::unique_ptr<wxDialog> dialog = m_zoneDialogFactory
                                           ? m_zoneDialogFactory(parent, *tmpl, index)
                                           : CreateKeyboardZoneDialog(parent, *tmpl, index);
    if (!dialog) return;
    // The dialog commits its own command on OK; its result tells the display nothing.
    GetPanelHost().RunModal(*dialog);
}

void CKeyboardDisplay::SetZoneDialogFactory(ZoneDialogFactory factory) {
    m_zoneDialogFactory = std::move(factory);
}

bool CKeyboardDisplay::Draw(iGUI& gui, const wxPoint& origin) {
    // Only the left marker's height is required here; any other marker that did not load is
    // skipped by DrawMarker.
    if (!HasBars()) return false;
    for (int i = 0; i < kZoneCount; ++i) {
        const CKeyboardZone* zone = GetZone(i);
        if (!zone) continue;
        DrawBar(*zone, gui, wxPoint(origin.x, origin.y + ZoneBarTop(i, GetMarkerHeight())));
    }
    return true;
}

void CKeyboardDisplay::DrawBar(const CKeyboardZone& zone, iGUI& gui, const wxPoint& position) {
    const int left = position.x + NoteToX(zone.GetBottomNote()) - m_measures.d;
    // For a one-note zone left equals right, so both markers land on the same spot with the right
    // one on top.
    const int right = position.x + NoteToX(zone.GetTopNote()) - m_measures.d;
    const bool active = zone.HasAnyPortEnabled();
    gui.SetForeColour(ToColour(active ? kSelectionRGB : kInactiveZoneRGB));
    const SPanelRect fill = ZoneBarFillRect(left, right, position.y, GetMarkerHeight());
    if (!fill.IsEmpty()) gui.FillRectXYWH(fill.x, fill.y, fill.width, fill.height);
    // Drawn after the fill, which starts at the same x and would otherwise paint over the left
    // marker.
    DrawMarker(active ? m_zoneLeft : m_zoneLeftGrey, gui, wxPoint(left, position.y));
    DrawMarker(active ? m_zoneRight : m_zoneRightGrey, gui, wxPoint(right, position.y));
}

void CKeyboardDisplay::DrawMarker(CLayerImage& marker, iGUI& gui, const wxPoint& point) {
    if (!marker.HasOffscreen()) return;
    gui.DrawImageXY(marker, point.x, point.y);
}
