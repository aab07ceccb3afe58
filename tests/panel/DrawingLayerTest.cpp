// The drawing layer on wxWidgets: rectangles and lines land on exactly the pixels they name,
// offscreen pictures nest and end only what they began, pictures copy plainly or through their
// mask and never past their edges, the clipboard keeps each flavour apart and never overflows a
// buffer, and keys and the pointer are read from the real input state.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstring>
#include <string>
#include <vector>

#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "panel/draw/GUI.h"
#include "panel/draw/LayerImage.h"

namespace {

// Pixels are compared with these colours for exact equality, so a blended or rounded shade counts
// as a mismatch. The tests pair colours that differ clearly, such as a red pen on a white or blue
// canvas, to tell drawn, erased and untouched pixels apart.
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kGreen(0, 160, 0);

// A small picture of the canvas as text: '#' for the colour, '.' for anything else.
std::vector<std::string> Art(const wxImage& pixels, const wxRect& area, const wxColour& colour) {
    // Rows run from top to bottom and characters from left to right, so element [y][x] is the
    // pixel at (area.x + x, area.y + y). An area of height zero gives no rows, which is why cases
    // that draw nothing expect an empty list. A '.' does not say which other colour was found, so
    // callers check that separately.
    std::vector<std::string> rows;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::string row;
        for (int x = area.x; x < area.x + area.width; ++x)
            row += PixelColour(pixels, x, y) == colour ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(DrawingLayer, RectanglesCoverExactlyTheirPixels) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; whatever a case
        // needs beyond the layer has to be set inside its own lambda.
        void (*draw)(iGUI&);
        wxRect changed;                // where the drawing may change pixels
        std::vector<std::string> art;  // the changed area, '#' in red
    };
    // Rectangles exclude their right and bottom edges: left 2, right 7, top 1, bottom 5 cover 5 x
    // 4 pixels. Lines include both ends, and slanted ones take the nearest pixel on the longer
    // axis. From (0, 0) to (7, 2), x = 1 gives y = 2/7, rounded to 0, and x = 2 gives 4/7, rounded
    // to 1, so the rows hold 2, 4 and 2 pixels.
    const Case kCases[] = {
        {"frame (left, right, top, bottom) = (2, 7, 1, 5)",
         [](iGUI& gui) {
             gui.FrameRect({2, 7, 1, 5});
         },
         {2, 1, 5, 4},
         {"#####", "#...#", "#...#", "#####"}},
        {"frame of XYWH (2, 1, 5, 4) is the same",
         [](iGUI& gui) { gui.FrameRectXYWH(2, 1, 5, 4); },
         {2, 1, 5, 4},
         {"#####", "#...#", "#...#", "#####"}},
        {"fill", [](iGUI& gui) { gui.FillRectXYWH(3, 2, 3, 2); }, {3, 2, 3, 2}, {"###", "###"}},
        {"one-pixel frame", [](iGUI& gui) { gui.FrameRectXYWH(4, 4, 1, 1); }, {4, 4, 1, 1}, {"#"}},
        {"frame one pixel high",
         [](iGUI& gui) { gui.FrameRectXYWH(1, 3, 4, 1); },
         {1, 3, 4, 1},
         {"####"}},
        {"empty frame",
         [](iGUI& gui) {
             // Left equals right, so the width is zero, and even a tall rectangle must leave no
             // stray vertical line.
             gui.FrameRect({5, 5, 1, 9});
         },
         {0, 0, 0, 0},
         {}},
        {"inverted fill",
         [](iGUI& gui) {
             // Left 6 lies beyond right 2. Such a rectangle counts as empty; its edges are not
             // swapped to make it valid.
             gui.FillRect({6, 2, 1, 3});
         },
         {0, 0, 0, 0},
         {}},
        {"dotted frame: 2 on, 2 off from the top left",
         [](iGUI& gui) {
             // A pixel is on when its distance right plus its distance down from the top left
             // corner, modulo 4, is 0 or 1. The right side is 6 across, so its top pixel gives 6
             // mod 4 = 2 and is off, while two rows lower 8 mod 4 = 0 is on. The bottom row is 4
             // down and therefore repeats the top row.
             gui.SetPenStyle(ePenDotted);
             gui.FrameRectXYWH(1, 1, 7, 5);
         },
         {1, 1, 7, 5},
         {"##..##.", "#......", "......#", "......#", "##..##."}},
        {"horizontal line, both ends",
         [](iGUI& gui) { gui.DrawLine(6, 2, 2, 2); },
         {2, 2, 5, 1},
         {"#####"}},
        {"vertical line, both ends",
         [](iGUI& gui) { gui.DrawLine(3, 1, 3, 4); },
         {3, 1, 1, 4},
         {"#", "#", "#", "#"}},
        {"a line of one point", [](iGUI& gui) { gui.DrawLine(5, 5, 5, 5); }, {5, 5, 1, 1}, {"#"}},
        {"diagonal",
         [](iGUI& gui) { gui.DrawLine(1, 1, 4, 4); },
         {1, 1, 4, 4},
         {"#...", ".#..", "..#.", "...#"}},
        {"shallow line",
         [](iGUI& gui) { gui.DrawLine(0, 0, 7, 2); },
         {0, 0, 8, 3},
         {"##......", "..####..", "......##"}},
        {"steep line upwards",
         [](iGUI& gui) { gui.DrawLine(2, 6, 0, 0); },
         {0, 0, 3, 7},
         {"#..", "#..", ".#.", ".#.", ".#.", "..#", "..#"}},
        {"dotted line",
         [](iGUI& gui) {
             // The pattern starts at the first point and both ends count, so the line has nine
             // pixels; the last, at x = 8, begins a new pair of dots because 8 mod 4 = 0.
             gui.SetPenStyle(ePenDotted);
             gui.DrawLine(0, 3, 8, 3);
         },
         {0, 3, 9, 1},
         {"##..##..#"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case keeps the pen style and pixels of one case out of the next;
        // the dotted cases do not restore the pen.
        CPixelCanvas canvas(12, 10);
        const wxImage before = canvas.Pixels();
        canvas.Layer().SetForeColour(kRed);
        c.draw(canvas.Layer());
        const wxImage after = canvas.Pixels();
        // Three checks work together: nothing changed outside the area, nothing but pen and
        // background colour appears inside it, and the red pixels form the expected shape. For the
        // empty rectangles the changed area is empty too, so the first check covers the whole
        // canvas.
        EXPECT_TRUE(UnchangedOutside(after, before, {c.changed}));
        EXPECT_TRUE(OnlyColours(after, c.changed, {kRed, kWhite}));
        EXPECT_EQ(Art(after, c.changed, kRed), c.art);
    }
}

TEST(DrawingLayer, EraseUsesThePortsBackgroundAndFillTheForeColour) {
    CPixelCanvas canvas(10, 10, kBlue);
    GUI& gui = canvas.Layer();
    // Filling the whole canvas first makes the later erasures visible, since erasing blue on the
    // original blue would prove nothing.
    gui.FillRectXYWH(0, 0, 10, 10);  // the fore colour starts black
    gui.EraseRectXYWH(2, 2, 3, 3);   // the window port's background is the context's
    gui.SetBackColour(kGreen);
    // The order is left, right, top, bottom, so this covers x 6 to 7 and y 6 to 8, the 2 x 3 area
    // checked below. The new background applies from here on; the area erased earlier stays blue.
    gui.EraseRect({6, 8, 6, 9});
    const wxImage pixels = canvas.Pixels();
    EXPECT_TRUE(AllColour(pixels, {2, 2, 3, 3}, kBlue));
    EXPECT_TRUE(AllColour(pixels, {6, 6, 2, 3}, kGreen));
    // Comparing with a solid black picture also proves that the fill reached the canvas edges and
    // that neither erasure spilled over.
    EXPECT_TRUE(
        UnchangedOutside(pixels, SolidPicture(10, 10, kBlack), {{2, 2, 3, 3}, {6, 6, 2, 3}}));
}

TEST(DrawingLayer, OffscreenPicturesNestAndGiveEveryPortBack) {
    CPixelCanvas canvas(20, 20);
    GUI& gui = canvas.Layer();
    CLayerImage outer(10, 10, kWhite);
    CLayerImage inner(6, 6, kWhite);
    // The port's address is kept so that the end of the test can show that the very same port came
    // back, not merely one that draws alike.
    wxDC* window = gui.GetCurrentPort();
    ASSERT_NE(window, nullptr);

    // Red is set on the window port before the first begin. It must neither leak into the
    // offscreen ports nor be lost while they are current.
    gui.SetForeColour(kRed);
    gui.BeginOffscreen(outer, 0, 0);
    EXPECT_EQ(gui.GetSavedPortCount(), 1u);
    EXPECT_TRUE(outer.IsLocked());
    gui.FillRectXYWH(0, 0, 2, 2);  // a new port starts black
    gui.SetForeColour(kBlue);
    gui.BeginOffscreen(inner, -1, -2);  // offsets add up
    EXPECT_EQ(gui.GetSavedPortCount(), 2u);
    EXPECT_EQ(gui.GetOrigin(), wxPoint(-1, -2));
    // The origin is added to the coordinates: (1, 2) plus (-1, -2) gives (0, 0). The 3 x 3 square
    // therefore fits inside the 6 x 6 picture.
    gui.FillRectXYWH(1, 2, 3, 3);  // lands at (0, 0) of the inner picture, black again
    // Begins and ends pair up in reverse order, and the end receives the same picture and offsets
    // as its begin. Ending the inner picture brings back the outer port together with its own fore
    // colour and origin.
    gui.EndOffscreen(inner, -1, -2);
    EXPECT_FALSE(inner.IsLocked());
    EXPECT_EQ(gui.GetOrigin(), wxPoint(0, 0));
    gui.FillRectXYWH(8, 8, 2, 2);  // back in the outer picture, in its own blue
    gui.EndOffscreen(outer, 0, 0);
    EXPECT_FALSE(outer.IsLocked());
    EXPECT_EQ(gui.GetCurrentPort(), window);
    EXPECT_EQ(gui.GetSavedPortCount(), 0u);
    gui.FillRectXYWH(18, 18, 2, 2);  // the window port kept its red

    const wxImage o = outer.ConvertToImage();
    EXPECT_TRUE(AllColour(o, {0, 0, 2, 2}, kBlack));
    EXPECT_TRUE(AllColour(o, {8, 8, 2, 2}, kBlue));
    EXPECT_TRUE(UnchangedOutside(o, SolidPicture(10, 10, kWhite), {{0, 0, 2, 2}, {8, 8, 2, 2}}));
    const wxImage i = inner.ConvertToImage();
    EXPECT_TRUE(AllColour(i, {0, 0, 3, 3}, kBlack));
    EXPECT_TRUE(UnchangedOutside(i, SolidPicture(6, 6, kWhite), {{0, 0, 3, 3}}));
    const wxImage w = canvas.Pixels();
    // The window is checked last and as a whole, so a fill meant for one of the pictures that
    // landed in the window would show up as a changed pixel.
    EXPECT_TRUE(UnchangedOutside(w, SolidPicture(20, 20, kWhite), {{18, 18, 2, 2}}));
    EXPECT_TRUE(AllColour(w, {18, 18, 2, 2}, kRed));
}

TEST(DrawingLayer, EndOffscreenEndsOnlyWhatABeginTook) {
    struct Case {
        const char* name;
        // The first picture has pixels and is already locked by the test; the second has none, so
        // a begin on it has no port to open.
        void (*run)(GUI&, CLayerImage& picture, CLayerImage& missing);
    };
    const Case kCases[] = {
        {"an end without any begin",
         [](GUI& gui, CLayerImage& picture, CLayerImage&) { gui.EndOffscreen(picture, 3, 3); }},
        {"a begin on a missing picture, then its end",
         [](GUI& gui, CLayerImage&, CLayerImage& missing) {
             // With no pixels to draw into, the begin changes just the origin. The matching end
             // must still take the offset back, or later drawing would stay shifted by (4, 4).
             gui.BeginOffscreen(missing, 4, 4);
             EXPECT_EQ(gui.GetOrigin(), wxPoint(4, 4));  // the origin moves all the same
             gui.EndOffscreen(missing, 4, 4);
         }},
        {"two ends after one begin",
         [](GUI& gui, CLayerImage& picture, CLayerImage&) {
             gui.BeginOffscreen(picture, 0, 0);
             gui.EndOffscreen(picture, 0, 0);
             gui.EndOffscreen(picture, 0, 0);
         }},
        {"an end naming another picture is ignored",
         [](GUI& gui, CLayerImage& picture, CLayerImage& missing) {
             gui.BeginOffscreen(picture, 0, 0);
             // The name decides whether the end matches: the port begun for the first picture
             // stays saved until an end names that picture.
             gui.EndOffscreen(missing, 0, 0);
             EXPECT_EQ(gui.GetSavedPortCount(), 1u);
             gui.EndOffscreen(picture, 0, 0);
         }},
        {"an end drawing began is not ended by EndOffscreen",
         [](GUI& gui, CLayerImage& picture, CLayerImage&) {
             gui.BeginDrawing();
             // BeginDrawing also saves a port, so counting saved ports would not be enough; the
             // layer has to tell which kind of begin it is ending.
             gui.EndOffscreen(picture, 0, 0);
             EXPECT_EQ(gui.GetSavedPortCount(), 1u);
             gui.EndDrawing();
             // This second end has nothing left to end. The shared checks after the case require
             // that it leaves the window port and the empty stack alone.
             gui.EndDrawing();
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPixelCanvas canvas(10, 10);
        GUI& gui = canvas.Layer();
        wxDC* window = gui.GetCurrentPort();
        // The picture is held locked by its owner (as the font's sheet is): a stray end must
        // not unlock it.
        CLayerImage picture(4, 4, kWhite);
        // Some cases begin an offscreen on the picture while this lock is held, so locks must
        // nest: the end gives back the layer's own lock, and the owner's remains until the Unlock
        // below.
        ASSERT_TRUE(picture.Lock());
        CLayerImage missing;
        c.run(gui, picture, missing);
        // These checks hold for every case: whatever mix of begins and ends ran, the layer must be
        // back at the window port, with nothing saved, a zero origin and the owner's lock intact.
        EXPECT_EQ(gui.GetCurrentPort(), window);
        EXPECT_EQ(gui.GetSavedPortCount(), 0u);
        EXPECT_EQ(gui.GetOrigin(), wxPoint(0, 0));
        EXPECT_TRUE(picture.IsLocked());
        picture.Unlock();
        EXPECT_FALSE(picture.IsLocked());
        gui.SetForeColour(kRed);
        gui.FillRectXYWH(1, 1, 1, 1);  // still drawing into the window, unmoved
        EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    }
}

TEST(DrawingLayer, ALayerWithoutAPortDrawsNothingAndEndsItsOffscreens) {
    // The picture is declared outside the inner block so that it outlives the layer, whose
    // destruction has to release the lock taken by the unfinished offscreen.
    CLayerImage picture(4, 4, kWhite);
    {
        GUI gui;
        EXPECT_EQ(gui.GetCurrentPort(), nullptr);
        gui.SetForeColour(kRed);
        // Drawing without a port must be harmless, because callers get no error to react to. The
        // picture check at the end confirms that these fills are not kept and drawn later.
        gui.FillRectXYWH(0, 0, 4, 4);  // nowhere
        gui.BeginDrawing();            // no window port either
        gui.FillRectXYWH(0, 0, 4, 4);
        gui.EndDrawing();
        gui.BeginOffscreen(picture, 0, 0);
        gui.FillRectXYWH(1, 1, 2, 2);  // a new port: black
        // The layer ends here without EndOffscreen.
    }
    // Only the layer's destruction can have unlocked the picture, since no EndOffscreen ran.
    EXPECT_FALSE(picture.IsLocked());
    const wxImage p = picture.ConvertToImage();
    EXPECT_TRUE(AllColour(p, {1, 1, 2, 2}, kBlack));
    EXPECT_TRUE(UnchangedOutside(p, SolidPicture(4, 4, kWhite), {{1, 1, 2, 2}}));
}

TEST(DrawingLayer, PicturesCopyPlainlyOrThroughTheirMaskAndNeverPastTheirEdges) {
    // A 4 x 4 picture: red with a white (transparent) centre column pair.
    wxImage source = TwoColourPicture(4, 4, kRed, kWhite, {1, 0, 2, 4});
    // The mask marks white as transparent but leaves the pixels white. A plain copy therefore
    // still shows W in columns 1 and 2, while a masked copy lets the blue canvas through there.
    source.SetMaskColour(255, 255, 255);
    source.SetMask(true);
    CLayerImage picture(source);
    ASSERT_TRUE(picture.HasMask());
    CLayerImage missing;
    EXPECT_EQ(missing.GetWidth(), 0);
    EXPECT_EQ(missing.GetHeight(), 0);
    struct Case {
        const char* name;
        void (*draw)(iGUI&, CLayerImage&, CLayerImage&);
        std::vector<std::string> art;  // the 8 x 6 canvas: R red, W white, . blue
    };
    const Case kCases[] = {
        {"plain copy",
         [](iGUI& g, CLayerImage& p, CLayerImage&) { g.DrawImageXY(p, 1, 1); },
         {"........", ".RWWR...", ".RWWR...", ".RWWR...", ".RWWR...", "........"}},
        {"masked copy",
         [](iGUI& g, CLayerImage& p, CLayerImage&) { g.DrawImageMaskedXY(p, 1, 1); },
         {"........", ".R..R...", ".R..R...", ".R..R...", ".R..R...", "........"}},
        {"from a source point",
         [](iGUI& g, CLayerImage& p, CLayerImage&) {
             // The destination is 2 x 1 and the source starts at (3, 1). The picture is 4 wide, so
             // just column 3 remains: one red pixel lands at (0, 0) and its right neighbour keeps
             // the canvas colour.
             g.DrawImage(p, {0, 2, 0, 1}, wxPoint(3, 1));
         },
         {"R.......", "........", "........", "........", "........", "........"}},
        {"a source reaching past the right and bottom",
         [](iGUI& g, CLayerImage& p, CLayerImage&) {
             // From source (2, 2) a 4 x 4 picture has 2 x 2 pixels left. Columns 2 and 3 are white
             // and red, giving WR at x 5 and 6; the third row and column of the destination stay
             // blue.
             g.DrawImage(p, SLayerRect::XYWH(5, 3, 3, 3), wxPoint(2, 2));
         },
         {"........", "........", "........", ".....WR.", ".....WR.", "........"}},
        {"a source starting left of and above the picture",
         [](iGUI& g, CLayerImage& p, CLayerImage&) {
             // Clipping on the left and top must shift the destination as well. Source column 0
             // belongs at x = 1 and source row 0 at y = 2, so one row reading R, W remains, and it
             // is not pulled to the corner.
             g.DrawImage(p, SLayerRect::XYWH(0, 0, 3, 3), wxPoint(-1, -2));
         },
         {"........", "........", ".RW.....", "........", "........", "........"}},
        {"a destination moved by the origin",
         [](iGUI& g, CLayerImage& p, CLayerImage&) {
             CLayerImage none;
             // A begin on a picture without pixels moves the origin but keeps the window as the
             // port, so the 1 x 2 copy meant for (0, 0) lands at (4, 2) on the canvas.
             g.BeginOffscreen(none, 4, 2);
             g.DrawImage(p, SLayerRect::XYWH(0, 0, 1, 2));
             g.EndOffscreen(none, 4, 2);
         },
         {"........", "........", "....R...", "....R...", "........", "........"}},
        {"a missing picture",
         [](iGUI& g, CLayerImage&, CLayerImage& m) {
             g.DrawImageXY(m, 0, 0);
             g.DrawImageMasked(m, SLayerRect::XYWH(0, 0, 5, 5), wxPoint(1, 1));
         },
         {"........", "........", "........", "........", "........", "........"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPixelCanvas canvas(8, 6, kBlue);
        c.draw(canvas.Layer(), picture, missing);
        const wxImage pixels = canvas.Pixels();
        std::vector<std::string> art;
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x) {
                const wxColour p = PixelColour(pixels, x, y);
                // An unexpected colour becomes '?', which matches no expected row, so a blended
                // edge or stray black fails instead of passing as background.
                row += p == kRed ? 'R' : p == kWhite ? 'W' : p == kBlue ? '.' : '?';
            }
            art.push_back(row);
        }
        EXPECT_EQ(art, c.art);
        // The picture is shared by the cases, so a lock left behind by a copy would carry over
        // into the next one.
        EXPECT_FALSE(picture.IsLocked());
    }
}

TEST(DrawingLayer, PicturesLoadFromTheResourceFolderAndKeepWhatTheyHadOnAFailure) {
    CTempResourceFolder resources;
    // The left 10 columns are red and the rest is white. The size of 30 x 20 differs in both
    // directions, so swapped width and height would be noticed.
    resources.WriteTwoColourPNG("pane", 30, 20, kWhite, kRed, {0, 0, 10, 20});
    // The file exists but is no image, which separates a failure to decode from the missing file
    // tried under another name.
    resources.WriteJunk("broken.png");
    CLayerImage picture;
    EXPECT_FALSE(picture.HasOffscreen());
    EXPECT_FALSE(picture.Lock());  // a missing picture never locks
    ASSERT_TRUE(picture.LoadResource("pane"));
    EXPECT_EQ(wxSize(picture.GetWidth(), picture.GetHeight()), wxSize(30, 20));
    EXPECT_FALSE(picture.HasMask());
    // Failed loads leave the picture as it was.
    EXPECT_FALSE(picture.LoadResource("none"));
    EXPECT_FALSE(picture.LoadResource("broken"));
    EXPECT_EQ(picture.GetWidth(), 30);
    // A locked picture keeps its pixels until it is unlocked.
    ASSERT_TRUE(picture.Lock());
    // The same name loaded before, so this refusal can only come from the lock. Reset is refused
    // for the same reason.
    EXPECT_FALSE(picture.LoadResource("pane"));
    EXPECT_FALSE(picture.Reset());
    picture.Unlock();
    // White becomes transparent on request.
    ASSERT_TRUE(picture.LoadResource("pane", true));
    EXPECT_TRUE(picture.HasMask());
    CPixelCanvas canvas(40, 20, kBlue);
    canvas.Layer().DrawImageMaskedXY(picture, 5, 0);
    const wxImage pixels = canvas.Pixels();
    // Drawn at x = 5, the red columns 0 to 9 land on 5 to 14. The white columns would cover 15 to
    // 34 but are transparent, so blue continues up to the canvas edge.
    EXPECT_TRUE(AllColour(pixels, {5, 0, 10, 20}, kRed));
    EXPECT_TRUE(AllColour(pixels, {15, 0, 25, 20}, kBlue));
    EXPECT_TRUE(picture.Reset());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_FALSE(picture.ConvertToImage().IsOk());
}

TEST(DrawingLayer, CrossedBoxAndSelectionHandles) {
    {
        SCOPED_TRACE("crossed box");
        CPixelCanvas canvas(10, 10, kBlue);
        GUI& gui = canvas.Layer();
        gui.SetBackColour(kWhite);
        gui.SetForeColour(kRed);
        // The rectangle spans x 2 to 7 and y 1 to 6. The diagonals run from corner to corner of
        // this 6 x 6 square and cross in its two middle rows.
        gui.DrawCrossedBox({2, 8, 1, 7});
        EXPECT_EQ(Art(canvas.Pixels(), {0, 0, 10, 10}, kRed),
                  (std::vector<std::string>{"..........", "..######..", "..##..##..", "..#.##.#..",
                                            "..#.##.#..", "..##..##..", "..######..", "..........",
                                            "..........", ".........."}));
        const wxImage pixels = canvas.Pixels();
        // The canvas is blue and the background white, so white between the red lines shows that
        // the inside was erased and not just drawn over.
        EXPECT_TRUE(OnlyColours(pixels, {2, 1, 6, 6}, {kRed, kWhite}));  // erased first
        EXPECT_TRUE(UnchangedOutside(pixels, SolidPicture(10, 10, kBlue), {{2, 1, 6, 6}}));
    }
    {
        SCOPED_TRACE("selection handles");
        CPixelCanvas canvas(50, 50, kBlue);
        GUI& gui = canvas.Layer();
        gui.SetBackColour(kWhite);
        gui.SetForeColour(kRed);
        gui.DrawSelectionHandles({10, 40, 10, 40});
        const wxImage pixels = canvas.Pixels();
        // The frame and the eight handles, at the corners and the middles of the sides
        // (middle 25, so the handles start at 20).
        const std::vector<wxRect> frames = {
            {10, 10, 30, 30}, {10, 10, 10, 10}, {30, 10, 10, 10},
            {10, 30, 10, 10}, {30, 30, 10, 10}, {10, 20, 10, 10},
            {30, 20, 10, 10}, {20, 10, 10, 10}, {20, 30, 10, 10},
        };
        // The expected picture is built separately: a white square for the erased inside, then the
        // outlines in red. Comparing the full canvas also catches handles that stick out of the
        // rectangle or are filled in.
        wxImage expected = SolidPicture(50, 50, kBlue);
        expected.SetRGB(wxRect(10, 10, 30, 30), 255, 255, 255);
        for (const wxRect& f : frames) {
            EXPECT_TRUE(HasFrame(pixels, f, kRed, 1));
            // GetBottom and GetRight name the last row and column inside a wxRect, for example 10
            // + 30 - 1 = 39, so each strip lies within the frame.
            for (const wxRect& edge :
                 {wxRect(f.x, f.y, f.width, 1), wxRect(f.x, f.GetBottom(), f.width, 1),
                  wxRect(f.x, f.y, 1, f.height), wxRect(f.GetRight(), f.y, 1, f.height)})
                expected.SetRGB(edge, 255, 0, 0);
        }
        EXPECT_TRUE(SameRegion(pixels, expected, {0, 0, 50, 50}));
    }
}

TEST(DrawingLayer, ClipboardRoundTripKeepsEachFlavourAndEveryBufferBound) {
    GUI gui;
    const char data[] = "template controls";
    // The terminating zero is left out, so 17 bytes go to the clipboard and the exact-size case
    // has no spare room for a terminator.
    const std::size_t size = sizeof data - 1;
    ASSERT_TRUE(gui.PutClipboard(data, size, "CTRL"));
    EXPECT_EQ(gui.GetClipboardSize("CTRL"), size);

    struct Case {
        const char* name;
        const char* flavour;
        std::size_t capacity;
        // The expected result is the number of bytes copied, cut to the capacity; -1 means the
        // flavour is absent, which differs from 0 for a buffer without room.
        long copied;
        std::string text;
    };
    const Case kCases[] = {
        {"a buffer large enough", "CTRL", 64, static_cast<long>(size), "template controls"},
        {"the exact size", "CTRL", size, static_cast<long>(size), "template controls"},
        {"a small capacity", "CTRL", 8, 8, "template"},
        {"no capacity", "CTRL", 0, 0, ""},
        {"a missing flavour", "STAT", 64, -1, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        char buffer[80];
        // The filler character does not occur in the data, so any byte written past the copied
        // part, including a terminating zero, is noticed. The buffer is larger than the largest
        // capacity, leaving guard bytes behind it.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(gui.GetClipboardData(buffer, c.capacity, c.flavour), c.copied);
        // A result of -1 has to become 0 before the conversion, since as an unsigned size it would
        // be huge and the string would read far past the buffer.
        const std::size_t copied = c.copied > 0 ? static_cast<std::size_t>(c.copied) : 0;
        EXPECT_EQ(std::string(buffer, copied), c.text);
        for (std::size_t i = copied; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << i;
    }
    EXPECT_EQ(gui.GetClipboardSize("STAT"), 0u);

    // Putting a flavour clears the clipboard first: the earlier flavour is gone.
    const unsigned char states[] = {1, 2, 3};
    ASSERT_TRUE(gui.PutClipboard(states, sizeof states, "STAT"));
    EXPECT_EQ(gui.GetClipboardSize("CTRL"), 0u);
    unsigned char back[3] = {};
    EXPECT_EQ(gui.GetClipboardData(back, sizeof back, "STAT"), 3);
    EXPECT_EQ(std::memcmp(back, states, sizeof states), 0);
}

// Gives the X server and GTK time to see synthesised input.
void Settle() {
    // Five rounds give at least 100 ms in total. Each one waits first and then dispatches what has
    // arrived, so events that come in late or trigger further events still get a turn.
    for (int i = 0; i < 5; ++i) {
        wxMilliSleep(20);
        wxYield();
    }
}

// Real input on the display: run alone (the test's name says RealInput).
TEST(DrawingLayerRealInput, ReadsModifiersMouseButtonAndPointer) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "layer", wxPoint(0, 0), wxSize(300, 200));
    // The child sits away from the frame's corner so that its coordinates differ from the frame's
    // and the screen's. The frame owns it and deletes it.
    wxWindow* child = new wxWindow(frame, wxID_ANY, wxPoint(40, 30), wxSize(100, 80));
    frame->Show();
    Settle();
    // A layer built on a window reports the pointer in that window's coordinates, and one built
    // without a window in screen coordinates. The same pointer position is read through both.
    GUI onChild(child);
    GUI onScreen;
    wxUIActionSimulator sim;

    const wxPoint screen = child->ClientToScreen(wxPoint(7, 5));
    ASSERT_TRUE(sim.MouseMove(screen));
    Settle();
    int x = 0, y = 0;
    onChild.GetMousePosition(x, y);
    EXPECT_EQ(wxPoint(x, y), wxPoint(7, 5));
    onScreen.GetMousePosition(x, y);
    EXPECT_EQ(wxPoint(x, y), screen);

    // The state before the press is checked too, so that a button already held cannot make the
    // next check pass.
    EXPECT_FALSE(onScreen.IsMouseButtonDown());
    ASSERT_TRUE(sim.MouseDown());
    Settle();
    EXPECT_TRUE(onScreen.IsMouseButtonDown());
    ASSERT_TRUE(sim.MouseUp());
    Settle();
    EXPECT_FALSE(onScreen.IsMouseButtonDown());

    struct Key {
        const char* name;
        wxKeyCode code;
        // A pointer to member lets one loop call the three queries by table entry. The call needs
        // the extra parentheses because .* binds more loosely than the function call.
        bool (iGUI::*down)();
    };
    const Key kKeys[] = {
        {"Command is Ctrl", WXK_CONTROL, &iGUI::IsCommandKeyDown},
        {"Option is Alt", WXK_ALT, &iGUI::IsOptionKeyDown},
        {"Shift", WXK_SHIFT, &iGUI::IsShiftKeyDown},
    };
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE((onScreen.*k.down)());
        ASSERT_TRUE(sim.KeyDown(k.code));
        Settle();
        EXPECT_TRUE((onScreen.*k.down)());
        // While one key is held, the other two queries must stay false; this catches a mix-up
        // between modifiers that checking the pressed key alone would miss.
        for (const Key& other : kKeys) {
            if (other.code != k.code) {
                EXPECT_FALSE((onScreen.*other.down)()) << other.name;
            }
        }
        // The key must be up before the next round, or a Ctrl still held would fail the check of
        // the other keys while Alt is tested.
        ASSERT_TRUE(sim.KeyUp(k.code));
        Settle();
        EXPECT_FALSE((onScreen.*k.down)());
    }
    // Destroy defers the deletion of a top-level window, so events are processed once more before
    // the test returns.
    frame->Destroy();
    Settle();
}

}  // namespace
