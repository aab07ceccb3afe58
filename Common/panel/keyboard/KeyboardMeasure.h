#pragma once

#include <array>

class wxImage;

// The on-screen keyboard's geometry is measured from its picture, so any picture with the usual
// layout works: five scans of the upper rows find the widths of the first key's white top (c),
// of the first black key (k) and of the second white key's top (d), the black keys' height and
// the white key pitch. MeasureKeyboard is pure; the keyboard display, the tests and the artwork
// generator's self-check all use it.

struct SKeyboardMeasures {
    int c = 0;            // first top width: the white top of the first key, C
    int k = 0;            // black key width
    int d = 0;            // second top width: the white top of D, between the first black keys
    int pitch = 0;        // white key pitch: one white key to the next
    int blackHeight = 0;  // black key height (the row the pitch is measured on)
    // Every scan found its run (c, k, d and the black height at least 1, the pitch at least 2).
    // When false the picture cannot be used: no note maps to it and no bar can be drawn.
    bool ok = false;
};

// A pixel is bright when its red is above this and dark when below; exactly this red is
// neither, and ends every scan.
constexpr int kKeyboardRedThreshold = 100;

// Measures the picture. Every scan stops at the picture's edge; a missing picture measures all
// zeros.
SKeyboardMeasures MeasureKeyboard(const wxImage& picture);

// The x, relative to the octave's start, at which each semitone's area ends in the upper row,
// for C, C#, D, D#, E, F, F#, G, G#, A, A#, B.
constexpr std::array<int, 12> KeyboardSemitoneBoundaries(int c, int k, int d) {
    std::array<int, 12> b{};
    b[0] = c;                  // C
    b[1] = c + k;              // C#
    b[2] = c + k + d;          // D
    b[3] = c + 2 * k + d;      // D#
    b[4] = 2 * c + 2 * k + d;  // E
    b[5] = b[4] + c + 1;       // F (after the E|F separator)
    b[6] = b[5] + k;           // F#
    b[7] = b[6] + d;           // G
    b[8] = b[7] + k;           // G#
    b[9] = b[8] + d;           // A
    b[10] = b[9] + k;          // A#
    b[11] = b[10] + c;         // B
    return b;
}

constexpr int KeyboardOctaveWidth(int pitch) { return 7 * pitch; }

// ---- The editor's own keyboard picture (generated artwork) ----

// The proposal the "Keyboard" picture is drawn to: every area of the upper row tiles the octave
// (4c + 5k + 3d + 1 = 7 pitch), each black key straddles a white-key separator, and 75 white
// keys from C cover notes 0 to 127.
constexpr int kKeyboardFirstTopWidth = 5;
constexpr int kKeyboardBlackKeyWidth = 6;
constexpr int kKeyboardSecondTopWidth = 4;
constexpr int kKeyboardWhiteKeyPitch = 9;
constexpr int kKeyboardBlackKeyHeight = 50;
constexpr int kKeyboardWhiteKeys = 75;
constexpr int kKeyboardWidth = kKeyboardWhiteKeys * kKeyboardWhiteKeyPitch;  // 675
constexpr int kKeyboardHeight = 80;

static_assert(4 * kKeyboardFirstTopWidth + 5 * kKeyboardBlackKeyWidth +
                      3 * kKeyboardSecondTopWidth + 1 ==
                  KeyboardOctaveWidth(kKeyboardWhiteKeyPitch),
              "the upper row's areas must tile the octave");
static_assert(KeyboardSemitoneBoundaries(kKeyboardFirstTopWidth, kKeyboardBlackKeyWidth,
                                         kKeyboardSecondTopWidth)[11] ==
                  KeyboardOctaveWidth(kKeyboardWhiteKeyPitch),
              "B must end where the next octave starts");

// The zone markers: "[" at a bar's left end and "]" at its right end, in the active colour and
// in grey. Bundle images of type "png", loaded in this order.
constexpr const char* kKeyboardResource = "Keyboard";
constexpr const char* kZoneLeftResource = "zoneleft";
constexpr const char* kZoneLeftGreyResource = "zoneleftgrey";
constexpr const char* kZoneRightResource = "zoneright";
constexpr const char* kZoneRightGreyResource = "zonerightgrey";
constexpr int kZoneMarkerWidth = 4;
constexpr int kZoneMarkerHeight = 8;
