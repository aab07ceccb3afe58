// The on-screen keyboard: notes to x and back on pictures the tests draw, pictures that cannot be
// used, hits on the zone bars, drags that end in one "Edit Keyboard Zone" command on the host's
// current template, the zone dialog through the host's modal runner, and the bars' pixels.

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "RecordingPanelHost.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "panel/keyboard/KeyboardZoneDialogFactory.h"
#include "shell/Resources.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// The editor's layout (c 5, k 6, d 4, pitch 9), 80 high with black keys 50 high.
const SKeyboardFixture kEditorKeyboard{5, 6, 4, 9, 80, 50};

// Fixture markers: solid 4 x 8, a colour each, so a test sees which one was drawn where.
const wxColour kLeftColour(0, 200, 0);
const wxColour kLeftGreyColour(0, 110, 0);
const wxColour kRightColour(0, 0, 200);
const wxColour kRightGreyColour(0, 0, 110);
const wxColour kActive(213, 23, 143);
const wxColour kInactive(153, 153, 153);

struct SMarkers {
    bool left = true;
    bool leftGrey = true;
    bool right = true;
    bool rightGrey = true;
};

// A resource folder holding a keyboard picture and the markers.
class CKeyboardFolder {
public:
    explicit CKeyboardFolder(const SKeyboardFixture& keyboard = kEditorKeyboard,
                             const SMarkers& markers = {}) {
        m_keyboard = m_folder.WriteKeyboard("Keyboard", keyboard);
        WriteMarkers(markers);
    }
    explicit CKeyboardFolder(const wxImage& keyboard) {
        m_keyboard = m_folder.WritePNG("Keyboard", keyboard);
        WriteMarkers({});
    }
    const wxString& Keyboard() const { return m_keyboard; }
    CTempResourceFolder& Folder() { return m_folder; }

private:
    void WriteMarkers(const SMarkers& m) {
        if (m.left) m_folder.WriteSolidPNG("zoneleft", 4, 8, kLeftColour);
        if (m.leftGrey) m_folder.WriteSolidPNG("zoneleftgrey", 4, 8, kLeftGreyColour);
        if (m.right) m_folder.WriteSolidPNG("zoneright", 4, 8, kRightColour);
        if (m.rightGrey) m_folder.WriteSolidPNG("zonerightgrey", 4, 8, kRightGreyColour);
    }

    CTempResourceFolder m_folder;
    wxString m_keyboard;
};

// The last x of the note's area in the upper row of the editor's layout, from the layout's
// numbers alone: octave 63 wide, areas ending at 5 11 15 21 26 32 38 42 48 52 58 63.
int Inside(int note) {
    constexpr int kEnds[12] = {5, 11, 15, 21, 26, 32, 38, 42, 48, 52, 58, 63};
    return note / 12 * 63 + kEnds[note % 12] - 1;
}

void SetNotes(CKeyboardZone& zone, int bottom, int top) { zone.AssignNotes(bottom, top); }

// A Harmak template with zones on, current on the recording host, its zones on the display.
struct SShownTemplate {
    CRecordingPanelHost host;
    CHarmakTemplate tmpl;

    explicit SShownTemplate(CKeyboardDisplay& display) {
        tmpl.SetZonesEnabled(true);
        host.m_currentTemplate = &tmpl;
        for (int i = 0; i < 4; ++i) display.SetZone(tmpl.GetKeyboardZone(i), i);
    }
    CKeyboardZone& Zone(int i) { return *tmpl.GetKeyboardZone(i); }
};

TEST(KeyboardDisplay, ClampBetweenTakesTheEndsInEitherOrder) {
    struct Case {
        const char* name;
        int a, b, value, expected;
    };
    const Case kCases[] = {
        {"inside", 0, 127, 64, 64},
        {"below", 0, 127, -3, 0},
        {"above", 0, 127, 200, 127},
        {"ends swapped, above", 127, 0, 130, 127},
        {"ends swapped, below", 127, 0, -1, 0},
        {"on an end", 10, 20, 20, 20},
        {"one-value range", 5, 5, 9, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int value = c.value;
        ClampBetween(c.a, c.b, &value);
        EXPECT_EQ(value, c.expected);
    }
    ClampBetween(0, 1, static_cast<int*>(nullptr));  // no value: nothing to clamp
}

TEST(KeyboardDisplay, TheWorkedExampleMapsNotesToItsAreas) {
    CKeyboardFolder folder({8, 6, 4, 14, 60, 40});
    CKeyboardDisplay display(folder.Keyboard());
    const SKeyboardMeasures& m = display.GetMeasures();
    EXPECT_EQ(m.c, 8);
    EXPECT_EQ(m.k, 6);
    EXPECT_EQ(m.d, 4);
    EXPECT_EQ(m.pitch, 14);
    EXPECT_EQ(m.blackHeight, 40);
    EXPECT_EQ(display.GetOctaveWidth(), 98);
    const std::array<int, 12> boundaries{8, 14, 18, 24, 32, 41, 47, 51, 57, 61, 67, 75};
    EXPECT_EQ(display.GetSemitoneBoundaries(), boundaries);
    struct Case {
        int x, note;
    };
    // x = 100 is in the second octave's C; past the last area of an octave (75 to 97) is B.
    const Case kTopRow[] = {{100, 12}, {0, 0},   {7, 0},   {8, 1},      {74, 11},
                            {75, 11},  {97, 11}, {98, 12}, {1000, 123}, {100000, 127}};
    for (const Case& c : kTopRow) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        EXPECT_EQ(display.TopRowNote(c.x), c.note);
    }
    EXPECT_EQ(display.NoteToX(0), 8);
    EXPECT_EQ(display.NoteToX(13), 98 + 14);
    EXPECT_EQ(display.NoteToX(127), 10 * 98 + 51);
}

TEST(KeyboardDisplay, EveryNoteOfTheEditorsLayoutComesBackFromItsArea) {
    CKeyboardFolder folder;
    CKeyboardDisplay display(folder.Keyboard());
    for (int note = 0; note <= 127; ++note) {
        SCOPED_TRACE("note " + std::to_string(note));
        EXPECT_EQ(display.NoteToX(note), Inside(note) + 1);
        EXPECT_EQ(display.TopRowNote(Inside(note)), note);
        // The areas tile the octave: the right end is where the next note begins.
        if (note < 127) {
            EXPECT_EQ(display.TopRowNote(Inside(note) + 1), note + 1);
        }
    }
    // A note read unchecked from a file maps as the nearest end of the range.
    EXPECT_EQ(display.NoteToX(-5), display.NoteToX(0));
    EXPECT_EQ(display.NoteToX(200), display.NoteToX(127));
    // Left of the picture (a drag may go there) the upper row starts with C.
    EXPECT_EQ(display.TopRowNote(-4), 0);
}

TEST(KeyboardDisplay, PicturesWithoutTheRunsGiveNoNotesAndNoBars) {
    const wxImage allBright = SolidPicture(200, 60, wxColour(255, 255, 255));
    const wxImage neither = SolidPicture(200, 60, wxColour(100, 100, 100));
    const wxImage keysToTheBottom = KeyboardPicture({5, 6, 4, 9, 50, 50});
    struct Case {
        const char* name;
        std::function<wxString(CKeyboardFolder&)> write;
        bool hasPicture;
    };
    const Case kCases[] = {
        {"no file", [](CKeyboardFolder& f) { return f.Folder().Path() + "/none.png"; }, false},
        {"not a picture", [](CKeyboardFolder& f) { return f.Folder().WriteJunk("junk.png"); },
         false},
        {"without runs: red 100 is neither bright nor dark",
         [&](CKeyboardFolder& f) { return f.Folder().WritePNG("grey", neither); }, true},
        {"the first run reaches the right edge",
         [&](CKeyboardFolder& f) { return f.Folder().WritePNG("bright", allBright); }, true},
        {"the black keys reach the bottom edge",
         [&](CKeyboardFolder& f) { return f.Folder().WritePNG("tall", keysToTheBottom); }, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder;
        CKeyboardDisplay display(c.write(folder));
        SShownTemplate shown(display);
        EXPECT_EQ(display.HasKeyboard(), c.hasPicture);
        const SKeyboardMeasures& m = display.GetMeasures();
        EXPECT_EQ(m.c + m.k + m.d + m.pitch + m.blackHeight, 0);
        EXPECT_FALSE(m.ok);
        EXPECT_EQ(display.GetOctaveWidth(), 0);
        EXPECT_EQ(display.TopRowNote(100), 0);
        EXPECT_EQ(display.NoteToX(60), 0);
        // A missing picture is 0 x 0: not even (0, 0) lies on it.
        EXPECT_EQ(display.IsInKeyboard({0, 0}), c.hasPicture);
        // Without a picture no marker is loaded.
        EXPECT_EQ(display.GetMarkerHeight(), c.hasPicture ? 8 : 0);
        // Zone 0 spans the whole range; its bar's rows are 2 to 10.
        EXPECT_FALSE(display.IsOverZone({4, 5}));
        display.BeginDrag({4, 5});
        EXPECT_FALSE(display.IsDragging());
        EXPECT_FALSE(display.DragZone(60));
        display.EndDrag();
        EXPECT_FALSE(shown.tmpl.CanUndo());
        CPixelCanvas canvas(220, 70);
        const wxImage before = canvas.Pixels();
        EXPECT_FALSE(display.Draw(canvas.Layer(), {0, 0}));
        EXPECT_TRUE(UnchangedOutside(canvas.Pixels(), before, {}));
    }
}

TEST(KeyboardDisplay, ThePressFindsTheBarOnItsRowsAndEightPixelsBeyondItsEnds) {
    CKeyboardFolder folder;
    CKeyboardDisplay display(folder.Keyboard());
    CHarmakTemplate tmpl;
    CKeyboardZone& zone = *tmpl.GetKeyboardZone(1);
    // Notes 24 to 47: the bar is hit from NoteToX(24) - d = 127 to NoteToX(47) = 252.
    SetNotes(zone, 24, 47);
    display.SetZone(&zone, 1);
    // Bar 1's rows are 12 to 20 (marker 8 high).
    struct Case {
        const char* name;
        wxPoint point;
        int index;
    };
    const Case kCases[] = {
        {"on the left end", {127, 15}, 1},
        {"8 pixels left of the left end", {119, 15}, 1},
        {"9 pixels left of the left end", {118, 15}, -1},
        {"8 pixels right of the right end", {260, 15}, 1},
        {"9 pixels right of the right end", {261, 15}, -1},
        {"first row", {190, 12}, 1},
        {"last row", {190, 20}, 1},
        {"the row between bars 1 and 2", {190, 21}, -1},
        {"the row between bars 0 and 1", {190, 11}, -1},
        {"bar 0's rows, whose zone is not set", {190, 5}, -1},
        {"bar 2's rows, whose zone is not set", {190, 25}, -1},
        {"row 1, above every bar", {190, 1}, -1},
        {"outside the picture", {190, -3}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int left = -100;
        int right = -100;
        EXPECT_EQ(display.ZoneAtPoint(c.point, left, right), c.index);
        EXPECT_EQ(display.IsOverZone(c.point), c.index >= 0);
        EXPECT_EQ(left, c.index >= 0 ? 127 : -100);
        EXPECT_EQ(right, c.index >= 0 ? 252 : -100);
    }
    // Both far edges of the picture belong to it.
    EXPECT_TRUE(display.IsInKeyboard({675, 80}));
    EXPECT_FALSE(display.IsInKeyboard({676, 80}));
    EXPECT_FALSE(display.IsInKeyboard({675, 81}));
    EXPECT_FALSE(display.IsInKeyboard({-1, 0}));
}

TEST(KeyboardDisplay, ADragEndsInOneZoneCommandThatUndoes) {
    struct Case {
        const char* name;
        int bar;
        int bottom, top;  // the zone before
        wxPoint press;
        std::vector<int> moves;
        int newBottom, newTop;
        int refreshes;
    };
    // Bar rows: 2-10, 12-20, 22-30, 32-40. Zone 24..47: ends at 127 and 248 (252 for hits),
    // the left end's grab up to x = 138, the right end's from x = 241.
    const Case kCases[] = {
        {"the left end moves the bottom note", 0, 24, 47, {130, 5}, {Inside(12)}, 12, 47, 1},
        {"the bottom note stops at the top note", 0, 24, 47, {138, 5}, {Inside(60)}, 47, 47, 1},
        {"the bottom note stops at 0", 0, 24, 47, {130, 5}, {-50}, 0, 47, 1},
        {"the right end moves the top note", 1, 24, 47, {245, 15}, {Inside(72)}, 24, 72, 1},
        {"the top note stops at the bottom note", 1, 24, 47, {241, 15}, {Inside(10)}, 24, 24, 1},
        {"the top note stops at 127", 2, 24, 47, {245, 25}, {5000}, 24, 127, 1},
        {"the middle moves the whole zone", 3, 24, 47, {190, 35}, {Inside(41)}, 29, 52, 1},
        {"the whole zone stops at 0 and keeps its width",
         0,
         24,
         47,
         {190, 5},
         {Inside(20), -50},
         0,
         23,
         2},
        // Zone 100..120: whole-zone grab from x = 538 to 623; x = 580 is note 110.
        {"top note 120 moved by +10 moves by 7", 0, 100, 120, {580, 5}, {Inside(120)}, 107, 127, 1},
        {"at 127 a further move changes nothing",
         0,
         100,
         120,
         {580, 5},
         {Inside(120), Inside(125)},
         107,
         127,
         1},
        // One-note zones: at 60 (ends at 316 and 320) the top end, at 70 (369) the bottom end.
        {"a one-note zone at 60 is dragged by its top end",
         0,
         60,
         60,
         {318, 5},
         {Inside(64)},
         60,
         64,
         1},
        {"a one-note zone at 70 is dragged by its bottom end",
         0,
         70,
         70,
         {371, 5},
         {Inside(65)},
         65,
         70,
         1},
        {"a one-note zone at 64 is dragged by its top end",
         0,
         64,
         64,
         {339, 5},
         {Inside(50)},
         64,
         64,
         0},
        {"a one-note zone at 65 is dragged by its bottom end",
         0,
         65,
         65,
         {345, 5},
         {Inside(50)},
         50,
         65,
         1},
        {"a drag back to where it began leaves no command",
         0,
         24,
         47,
         {190, 5},
         {Inside(41), Inside(36)},
         24,
         47,
         2},
        {"a press without a move leaves no command", 0, 24, 47, {190, 5}, {}, 24, 47, 0},
        {"a move within the start note changes nothing",
         0,
         24,
         47,
         {190, 5},
         {191, 193},
         24,
         47,
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder;
        CKeyboardDisplay display(folder.Keyboard());
        SShownTemplate shown(display);
        CKeyboardZone& zone = shown.Zone(c.bar);
        SetNotes(zone, c.bottom, c.top);
        const CKeyboardZone before = zone;

        display.BeginDrag(c.press);
        ASSERT_TRUE(display.IsDragging());
        EXPECT_EQ(display.GetDragIndex(), c.bar);
        for (int x : c.moves) display.DragZone(x);
        // Until the release only the working copy moves.
        EXPECT_EQ(display.GetZone(c.bar)->GetBottomNote(), c.newBottom);
        EXPECT_EQ(display.GetZone(c.bar)->GetTopNote(), c.newTop);
        EXPECT_TRUE(zone == before);
        EXPECT_EQ(shown.host.m_refreshRequests, c.refreshes);

        display.EndDrag();
        EXPECT_FALSE(display.IsDragging());
        EXPECT_EQ(display.GetZone(c.bar), &zone);
        const bool changed = c.newBottom != c.bottom || c.newTop != c.top;
        EXPECT_EQ(shown.tmpl.CanUndo(), changed);
        EXPECT_EQ(zone.GetBottomNote(), c.newBottom);
        EXPECT_EQ(zone.GetTopNote(), c.newTop);
        if (changed) {
            // One command, undone in one step.
            EXPECT_EQ(shown.tmpl.GetUndoDescription(), "Edit Keyboard Zone");
            shown.tmpl.Undo();
            EXPECT_FALSE(shown.tmpl.CanUndo());
            EXPECT_TRUE(zone == before);
        }
        // Every other zone is as it was.
        for (int i = 0; i < 4; ++i) {
            if (i != c.bar) {
                EXPECT_EQ(shown.Zone(i).GetBottomNote(), 0);
            }
        }
    }
}

TEST(KeyboardDisplay, OnlyAPressOnAShownBarDrags) {
    struct Case {
        const char* name;
        bool zonesEnabled;
        bool hasTemplate;
    };
    // With zones off no bar is drawn: the press grabs nothing and the release commits nothing.
    const Case kCases[] = {
        {"zones off", false, true},
        {"no current template", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder;
        CKeyboardDisplay display(folder.Keyboard());
        SShownTemplate shown(display);
        shown.tmpl.SetZonesEnabled(c.zonesEnabled);
        if (!c.hasTemplate) shown.host.m_currentTemplate = nullptr;
        SetNotes(shown.Zone(0), 24, 47);
        display.BeginDrag({130, 5});
        EXPECT_FALSE(display.IsDragging());
        EXPECT_FALSE(display.DragZone(Inside(12)));
        display.EndDrag();
        EXPECT_FALSE(shown.tmpl.CanUndo());
        EXPECT_EQ(shown.Zone(0).GetBottomNote(), 24);
        EXPECT_EQ(shown.host.m_refreshRequests, 0);
        EXPECT_EQ(display.GetZone(0), &shown.Zone(0));
    }
}

TEST(KeyboardDisplay, ADragWhoseZoneGoesAwayCommitsNothing) {
    struct Case {
        const char* name;
        std::function<void(CKeyboardDisplay&, SShownTemplate&, CHarmakTemplate& other)> during;
        bool stillDragging;
    };
    const Case kCases[] = {
        {"every zone set to null (the template is about to go)",
         [](CKeyboardDisplay& d, SShownTemplate&, CHarmakTemplate&) {
             for (int i = 0; i < 4; ++i) d.SetZone(nullptr, i);
         },
         false},
        {"another template's zones shown",
         [](CKeyboardDisplay& d, SShownTemplate& s, CHarmakTemplate& other) {
             other.SetZonesEnabled(true);
             s.host.m_currentTemplate = &other;
             for (int i = 0; i < 4; ++i) d.SetZone(other.GetKeyboardZone(i), i);
         },
         false},
        {"another template current, the zones not yet given",
         [](CKeyboardDisplay&, SShownTemplate& s, CHarmakTemplate& other) {
             s.host.m_currentTemplate = &other;
         },
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder;
        CKeyboardDisplay display(folder.Keyboard());
        SShownTemplate shown(display);
        CHarmakTemplate other;
        SetNotes(shown.Zone(0), 24, 47);
        display.BeginDrag({130, 5});
        ASSERT_TRUE(display.DragZone(Inside(12)));
        c.during(display, shown, other);
        EXPECT_EQ(display.IsDragging(), c.stillDragging);
        display.EndDrag();
        EXPECT_FALSE(shown.tmpl.CanUndo());
        EXPECT_FALSE(other.CanUndo());
        EXPECT_EQ(shown.Zone(0).GetBottomNote(), 24);
        EXPECT_EQ(other.GetKeyboardZone(0)->GetBottomNote(), 0);
    }
    // Giving the same zones again (the view refreshing the same template) keeps the drag.
    CKeyboardFolder folder;
    CKeyboardDisplay display(folder.Keyboard());
    SShownTemplate shown(display);
    SetNotes(shown.Zone(0), 24, 47);
    display.BeginDrag({130, 5});
    display.DragZone(Inside(12));
    for (int i = 0; i < 4; ++i) display.SetZone(shown.tmpl.GetKeyboardZone(i), i);
    display.EndDrag();
    EXPECT_EQ(shown.Zone(0).GetBottomNote(), 12);
    EXPECT_TRUE(shown.tmpl.CanUndo());
}

// A dialog that notes its destruction.
class CProbeDialog : public wxDialog {
public:
    CProbeDialog(wxWindow* parent, int index, bool& destroyed)
        : wxDialog(parent, kKeyboardZoneDialogId, KeyboardZoneDialogTitle(index), wxDefaultPosition,
                   wxSize(kKeyboardZoneDialogWidth, kKeyboardZoneDialogHeight),
                   kKeyboardZoneDialogStyle),
          m_destroyed(destroyed) {}
    ~CProbeDialog() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

TEST(KeyboardDisplay, ADoubleClickOnAShownBarRunsTheZoneDialog) {
    struct Case {
        const char* name;
        bool zonesEnabled;
        wxPoint point;
        bool opened;
        int index;
    };
    const Case kCases[] = {
        {"on bar 2", true, {300, 25}, true, 2},
        {"on bar 0", true, {300, 5}, true, 0},
        {"zones off", false, {300, 25}, false, -1},
        {"between the bars", true, {300, 21}, false, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder;
        CKeyboardDisplay display(folder.Keyboard());
        SShownTemplate shown(display);
        shown.tmpl.SetZonesEnabled(c.zonesEnabled);
        shown.host.m_modalResults = {wxID_OK};
        std::vector<int> built;
        bool destroyed = false;
        display.SetZoneDialogFactory(
            [&](wxWindow* parent, CEditorTemplate& tmpl, int index) -> std::unique_ptr<wxDialog> {
                EXPECT_EQ(&tmpl, &shown.tmpl);
                built.push_back(index);
                return std::make_unique<CProbeDialog>(parent, index, destroyed);
            });
        EXPECT_EQ(display.EditZoneAt(c.point), c.opened);
        if (c.opened) {
            EXPECT_EQ(built, std::vector<int>{c.index});
            ASSERT_EQ(shown.host.m_modalRuns.size(), 1u);
            EXPECT_EQ(shown.host.m_modalRuns[0].title, KeyboardZoneDialogTitle(c.index));
            EXPECT_TRUE(destroyed);
        } else {
            EXPECT_TRUE(built.empty());
            EXPECT_TRUE(shown.host.m_modalRuns.empty());
        }
        // The dialog's OK is its own business: the display commits nothing.
        EXPECT_FALSE(shown.tmpl.CanUndo());
        EXPECT_FALSE(display.IsDragging());
    }
    EXPECT_EQ(KeyboardZoneDialogTitle(0), "Keyboard zone 1 settings");
    EXPECT_EQ(KeyboardZoneDialogTitle(3), "Keyboard zone 4 settings");
}

TEST(KeyboardDisplay, EditZoneBuildsADialogOnlyForAZoneOfTheCurrentTemplate) {
    CKeyboardFolder folder;
    CKeyboardDisplay display(folder.Keyboard());
    SShownTemplate shown(display);
    int built = 0;
    display.SetZoneDialogFactory([&](wxWindow*, CEditorTemplate&, int) {
        ++built;
        return std::unique_ptr<wxDialog>();
    });
    display.EditZone(-1);
    display.EditZone(4);
    EXPECT_EQ(built, 0);
    display.EditZone(3);
    EXPECT_EQ(built, 1);
    // A factory that builds nothing opens nothing.
    EXPECT_TRUE(shown.host.m_modalRuns.empty());
    shown.host.m_currentTemplate = nullptr;
    display.EditZone(3);
    EXPECT_EQ(built, 1);

    // Without the layouts the library's factory (the zone dialog's) builds none: nothing opens,
    // though the double click was on a bar.
    CKeyboardDisplay plain(folder.Keyboard());
    SShownTemplate other(plain);
    EXPECT_TRUE(plain.EditZoneAt({300, 5}));
    EXPECT_TRUE(other.host.m_modalRuns.empty());
}

// The pixels of one bar drawn from (left, top): the fill and both markers.
struct SBarPixels {
    wxRect fill;
    wxRect leftMarker;
    wxRect rightMarker;
};

TEST(KeyboardDisplay, BarsAreDrawnExactlyInTheirColoursWithTheirMarkers) {
    CKeyboardFolder folder;
    CKeyboardDisplay display(folder.Keyboard());
    SShownTemplate shown(display);
    // Zone 0 active, 24..47; zone 1 inactive (no port), 0..11; zone 2 none; zone 3 active,
    // one note (60).
    SetNotes(shown.Zone(0), 24, 47);
    SetNotes(shown.Zone(1), 0, 11);
    ASSERT_FALSE(shown.Zone(1).HasAnyPortEnabled());
    display.SetZone(nullptr, 2);
    shown.Zone(3).Reset(true);
    SetNotes(shown.Zone(3), 60, 60);

    const wxColour paper(40, 90, 160);
    CPixelCanvas canvas(700, 80, paper);
    const wxImage before = canvas.Pixels();
    // Drawn at origin (10, 20): bar i's markers from row 20 + 2 + 10 i, the fill one row lower
    // and 6 rows high, from x = 10 + NoteToX(bottom) - 4 to 10 + NoteToX(top) - 4 (exclusive).
    ASSERT_TRUE(display.Draw(canvas.Layer(), {10, 20}));
    const wxImage pixels = canvas.Pixels();
    SaveTestArtefact(pixels, "panel", "keyboard-bars-fixture", 2);

    const SBarPixels bar0{{137, 23, 121, 6}, {137, 22, 4, 8}, {258, 22, 4, 8}};
    const SBarPixels bar1{{11, 33, 58, 6}, {11, 32, 4, 8}, {69, 32, 4, 8}};
    const wxRect bar3{326, 52, 4, 8};
    EXPECT_TRUE(AllColour(pixels, bar0.fill.Intersect({141, 0, 700, 80}), kActive));
    EXPECT_TRUE(AllColour(pixels, bar0.leftMarker, kLeftColour));
    EXPECT_TRUE(AllColour(pixels, bar0.rightMarker, kRightColour));
    EXPECT_TRUE(AllColour(pixels, bar1.fill.Intersect({15, 0, 700, 80}), kInactive));
    EXPECT_TRUE(AllColour(pixels, bar1.leftMarker, kLeftGreyColour));
    EXPECT_TRUE(AllColour(pixels, bar1.rightMarker, kRightGreyColour));
    // A one-note bar has no fill; its right marker covers its left one.
    EXPECT_TRUE(AllColour(pixels, bar3, kRightColour));
    // Nothing else: not a pixel right of or below a fill, nothing for the zone not set.
    EXPECT_TRUE(UnchangedOutside(pixels, before,
                                 {bar0.fill, bar0.leftMarker, bar0.rightMarker, bar1.fill,
                                  bar1.leftMarker, bar1.rightMarker, bar3}));

    // During a drag the bar shows the working copy.
    display.BeginDrag({130, 5});
    ASSERT_TRUE(display.DragZone(Inside(12)));
    CPixelCanvas dragged(700, 80, paper);
    ASSERT_TRUE(display.Draw(dragged.Layer(), {10, 20}));
    // Bottom note 12: left end 10 + 68 - 4 = 74.
    EXPECT_TRUE(AllColour(dragged.Pixels(), {74, 22, 4, 8}, kLeftColour));
    EXPECT_TRUE(AllColour(dragged.Pixels(), {78, 23, 180, 6}, kActive));
    display.EndDrag();
}

TEST(KeyboardDisplay, MarkersLoadInOrderEachAfterTheOneBefore) {
    struct Case {
        const char* name;
        SMarkers markers;
        int markerHeight;
        bool drawn;
        bool rightMarker;
    };
    const Case kCases[] = {
        {"all four", {}, 8, true, true},
        {"no zoneleft: no bar rows, no bars", {false, true, true, true}, 0, false, false},
        {"no zoneleftgrey: zoneright is not loaded either",
         {true, false, true, true},
         8,
         true,
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CKeyboardFolder folder(kEditorKeyboard, c.markers);
        CKeyboardDisplay display(folder.Keyboard());
        SShownTemplate shown(display);
        SetNotes(shown.Zone(0), 24, 47);
        for (int i = 1; i < 4; ++i) display.SetZone(nullptr, i);
        EXPECT_EQ(display.GetMarkerHeight(), c.markerHeight);
        EXPECT_EQ(display.IsOverZone({190, 5}), c.drawn);
        CPixelCanvas canvas(700, 60);
        const wxImage before = canvas.Pixels();
        EXPECT_EQ(display.Draw(canvas.Layer(), {0, 0}), c.drawn);
        const wxImage pixels = canvas.Pixels();
        if (!c.drawn) {
            EXPECT_TRUE(UnchangedOutside(pixels, before, {}));
            continue;
        }
        EXPECT_TRUE(AllColour(pixels, {127, 2, 4, 8}, kLeftColour));
        EXPECT_TRUE(AllColour(pixels, {131, 3, 117, 6}, kActive));
        if (c.rightMarker) {
            EXPECT_TRUE(AllColour(pixels, {248, 2, 4, 8}, kRightColour));
        } else {
            EXPECT_TRUE(UnchangedOutside(pixels, before, {{127, 2, 4, 8}, {127, 3, 121, 6}}));
        }
    }
}

TEST(KeyboardDisplay, ScreenshotTheGeneratedKeyboardWithFourBars) {
    // The build's own artwork, as the panel shows it: the view draws the picture, then the bars.
    CScopedEnv resources(kResourceFolderVariable, wxString(HARMAK_BUILD_RESOURCES));
    CKeyboardDisplay display(GeneratedArtworkPath(kKeyboardResource));
    ASSERT_TRUE(display.HasKeyboard());
    ASSERT_EQ(display.GetMarkerHeight(), kZoneMarkerHeight);
    SShownTemplate shown(display);
    const int notes[4][2] = {{0, 47}, {48, 59}, {36, 84}, {60, 127}};
    for (int i = 0; i < 4; ++i) {
        shown.Zone(i).Reset(i != 1);
        SetNotes(shown.Zone(i), notes[i][0], notes[i][1]);
    }
    const wxColour panel(60, 60, 64);
    const int margin = 12;
    CPixelCanvas canvas(kKeyboardWidth + 2 * margin, kKeyboardHeight + 2 * margin, panel);
    canvas.Layer().DrawImageXY(display.GetKeyboardImage(), margin, margin);
    ASSERT_TRUE(display.Draw(canvas.Layer(), {margin, margin}));
    const wxImage pixels = canvas.Pixels();
    SaveTestArtefact(pixels, "panel", "keyboard-zone-bars", 2);
    // Bar 1 (inactive, 48..59): its fill from x = 12 + NoteToX(48) - 4 = 12 + 253 (the marker
    // covers 4 columns) to 12 + NoteToX(59) - 4 = 12 + 311, on rows 12 + 13 to 12 + 18.
    EXPECT_TRUE(AllColour(pixels, {12 + 257, 12 + 13, 311 - 257, 6}, kInactive));
    // Bar 3 (active, 60..127): its fill to NoteToX(127) - 4 = 668.
    EXPECT_TRUE(AllColour(pixels, {12 + 320, 12 + 33, 668 - 320, 6}, kActive));
    EXPECT_EQ(PixelColour(pixels, 12 + 668, 12 + 32), kActive);  // the "]" marker's top row
}

}  // namespace
