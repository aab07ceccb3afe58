#pragma once

// The front panel's shared geometry: control rectangles by kind, labels, LEDs, panes and zone
// bars. Pure constexpr, so the panel's blocks, the edition's layout checks and the artwork
// generator compute the same rectangles from the same numbers, and hit rectangles cannot drift
// from what the pictures show.

// Panel rectangles and points are x, y, width, height in panel (or page) pixels.
struct SPanelPoint {
    int x = 0;
    int y = 0;
};

struct SPanelSize {
    int width = 0;
    int height = 0;
};

struct SPanelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Left and top inclusive, right and bottom exclusive.
    constexpr bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

constexpr bool operator==(const SPanelPoint& a, const SPanelPoint& b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator==(const SPanelSize& a, const SPanelSize& b) {
    return a.width == b.width && a.height == b.height;
}
constexpr bool operator==(const SPanelRect& a, const SPanelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The panel's colours, as red, green, blue.
struct SPanelRGB {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};
constexpr bool operator==(const SPanelRGB& a, const SPanelRGB& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Selection frames, active zone bars, lit listen and send buttons.
constexpr SPanelRGB kSelectionRGB{213, 23, 143};
// Hover frames.
constexpr SPanelRGB kHoverRGB{238, 238, 238};
// Inactive zone bars.
constexpr SPanelRGB kInactiveZoneRGB{153, 153, 153};
// The rubber band (dotted).
constexpr SPanelRGB kRubberBandRGB{68, 68, 68};
// A lit animated button at its phase 0 to 4: from the selection colour to (253, 143, 183).
constexpr SPanelRGB AnimatedButtonRGB(int phase) {
    return {static_cast<unsigned char>(213 + 10 * phase),
            static_cast<unsigned char>(23 + 30 * phase),
            static_cast<unsigned char>(143 + 10 * phase)};
}

// Width and height of one glyph cell of the LCD font the panel is drawn for. Six pixels keep the
// Harmak's pad X1 and X2 axis fields apart, and every label size below assumes it.
constexpr int kLCDGlyphSize = 6;

// ---- Control buttons ----

// The kinds with a size of their own (eControlKind values 0 to 10); kind 6, the axis, takes its
// size from the axis width instead.
constexpr int kFirstButtonKind = 0;
constexpr int kLastButtonKind = 10;
constexpr int kAxisKind = 6;

// The size of a control's area by kind, before the shrink to its face. The axis kind and kinds
// outside 0 to 10 give 0 x 0.
constexpr SPanelSize ControlButtonSize(int kind) {
    switch (kind) {
        case 0:  // pot
        case 1:  // encoder
        case 4:  // pedal
            return {34, 34};
        case 2:  // slider
            return {36, 90};
        case 3:  // button
            return {36, 18};
        case 5:  // transport button
            return {36, 34};
        case 7:
            return {41, 27};
        case 8:
            return {43, 44};
        case 9:
            return {44, 90};
        case 10:
            return {43, 42};
        default:
            return {0, 0};
    }
}

// An axis (a small LCD field of the unit) of axisWidth characters placed at (x, y): a frame of
// 3 pixels around the characters.
constexpr SPanelRect AxisRect(int x, int y, int glyphWidth, int glyphHeight, int axisWidth) {
    return {x - 3, y - 3, (glyphWidth + 1) * axisWidth + 5, glyphHeight + 6};
}

// The area of a control placed at (x, y), before the shrink: the one the label sits under.
// Kinds outside 0 to 10 give an empty rectangle at (x, y).
constexpr SPanelRect ControlAreaRect(int kind, int x, int y, int glyphWidth, int glyphHeight,
                                     int axisWidth) {
    if (kind == kAxisKind) return AxisRect(x, y, glyphWidth, glyphHeight, axisWidth);
    const SPanelSize size = ControlButtonSize(kind);
    return {x, y, size.width, size.height};
}

// The control's face: the rectangle that reacts to the mouse and that frames are drawn around.
// Every kind of the table shrinks to its face; an axis keeps its rectangle, and so does the
// empty rectangle of an unknown kind (a shrink would make it negative).
constexpr SPanelRect ControlFaceRect(int kind, int x, int y, int glyphWidth, int glyphHeight,
                                     int axisWidth) {
    const SPanelRect area = ControlAreaRect(kind, x, y, glyphWidth, glyphHeight, axisWidth);
    if (kind == kAxisKind || kind < kFirstButtonKind || kind > kLastButtonKind) return area;
    return {area.x + 2, area.y + 2, area.width - 3, area.height - 4};
}

// Where the control's label goes: under its area, moved by the edition's label offset.
constexpr SPanelPoint ControlLabelPosition(int kind, int x, int y, int labelDx, int labelDy,
                                           int glyphWidth, int glyphHeight, int axisWidth) {
    const SPanelRect area = ControlAreaRect(kind, x, y, glyphWidth, glyphHeight, axisWidth);
    return {area.x + labelDx, area.y + area.height + labelDy};
}

// ---- Labels ----

// The characters a label has room for: the application's display name length for the default
// width (-1), else the label width + 2.
constexpr int LabelCharacters(int labelWidth, int displayNameLength) {
    return labelWidth == -1 ? displayNameLength : labelWidth + 2;
}

// A label's size for that many characters. Without a font (glyph size 0) the label is 0 high
// and draws nothing.
constexpr SPanelSize LabelSize(int characters, int glyphWidth, int glyphHeight) {
    return {(characters > 5 ? characters + 1 : 7) * glyphWidth + 2, glyphHeight};
}

// The x offset of a text of `characters` characters from the label's position: centred on a
// point 2.5 cells right of it, 2 pixels further for a text ending in "."; 0 for a name-only
// label. Computed in single precision and truncated, so long texts give negative offsets.
constexpr int LabelTextOffset(int characters, int glyphWidth, bool endsWithPoint, bool nameOnly) {
    if (nameOnly) return 0;
    const float cells = static_cast<float>(1 - characters) * 0.5f + 2.0f;
    const int offset = static_cast<int>(static_cast<float>(glyphWidth + 1) * cells);
    return offset + (characters > 0 && endsWithPoint ? 2 : 0);
}

// The rows between the lines of a three-line label: glyph height + 2.
constexpr int LabelLinePitch(int glyphHeight) { return glyphHeight + 2; }

// ---- Pane LEDs and panes ----

// A pane's LED rectangle (collapsed or expanded) is this size at its LED position.
constexpr SPanelSize kLEDSize{34, 14};

// A pane picture carries this margin at its right and bottom: the background pass draws it,
// the pane rectangle leaves it out.
constexpr int kPaneImageMargin = 9;

// The pane's rectangle at its origin for a picture of that size; a missing picture (0 x 0) or
// one no larger than the margin gives an empty rectangle, never hit.
constexpr SPanelRect PaneRect(int originX, int originY, int imageWidth, int imageHeight) {
    return {originX, originY, imageWidth > kPaneImageMargin ? imageWidth - kPaneImageMargin : 0,
            imageHeight > kPaneImageMargin ? imageHeight - kPaneImageMargin : 0};
}

// ---- Zone bars over the keyboard picture ----

// The first row of zone bar `index` (0 to 3) relative to the keyboard picture: the bars are
// stacked one marker height + 2 apart, from row 2.
constexpr int ZoneBarTop(int index, int markerHeight) { return index * (markerHeight + 2) + 2; }

// The last row (inclusive) a press may land on to hit bar `index`.
constexpr int ZoneBarHitBottom(int index, int markerHeight) {
    return ZoneBarTop(index, markerHeight) + markerHeight;
}

// The filled part of a bar drawn at row barTop from x = left to x = right (exclusive): one row
// below the markers' top, two rows less than their height.
constexpr SPanelRect ZoneBarFillRect(int left, int right, int barTop, int markerHeight) {
    return {left, barTop + 1, right - left, markerHeight - 2};
}
