#include "KeyboardArtwork.h"

#include <array>
#include <string>

#include "Raster.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/keyboard/KeyboardMeasure.h"

namespace {

constexpr int kPitch = kKeyboardWhiteKeyPitch;
constexpr int kOctave = KeyboardOctaveWidth(kPitch);
constexpr std::array<int, 12> kBoundaries = KeyboardSemitoneBoundaries(
    kKeyboardFirstTopWidth, kKeyboardBlackKeyWidth, kKeyboardSecondTopWidth);

// Bright pixels keep red at 200 or above and dark ones at 40 or below, far from the measuring
// threshold, so a picture scaled or re-encoded on the way still measures the same.
constexpr SRGB kWhiteKey{246, 246, 240};
constexpr SRGB kWhiteKeyShade{226, 226, 220};
constexpr SRGB kWhiteKeyEdge{206, 206, 200};
constexpr SRGB kSeparator{40, 40, 40};
constexpr SRGB kBlackKey{18, 18, 22};
constexpr SRGB kBlackKeyHighlight{38, 38, 46};
constexpr SRGB kMarkerPaper{255, 255, 255};

constexpr SRGB ToRGB(const SPanelRGB& c) { return {c.red, c.green, c.blue}; }

// The black keys' semitones within an octave: C#, D#, F#, G#, A#.
constexpr int kBlackSemitones[] = {1, 3, 6, 8, 10};

std::string Position(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

wxImage DrawKeyboard() {
    wxImage picture = MakePicture(kKeyboardWidth, kKeyboardHeight, kWhiteKey);
    // The front of the white keys, lit from above.
    FillPixels(picture, 0, kKeyboardHeight - 4, kKeyboardWidth, 3, kWhiteKeyShade);
    FillPixels(picture, 0, kKeyboardHeight - 1, kKeyboardWidth, 1, kWhiteKeyEdge);
    // A separator closes each white key, the last one included.
    for (int key = 0; key < kKeyboardWhiteKeys; ++key)
        FillPixels(picture, key * kPitch + kPitch - 1, 0, 1, kKeyboardHeight, kSeparator);
    // The black keys cover their semitone's area of the upper row, for the notes up to 127.
    for (int octave = 0; octave * 12 < 128; ++octave) {
        for (int semitone : kBlackSemitones) {
            if (octave * 12 + semitone > 127) continue;
            const int left = octave * kOctave + kBoundaries[semitone - 1];
            const int width = kBoundaries[semitone] - kBoundaries[semitone - 1];
            FillPixels(picture, left, 0, width, kKeyboardBlackKeyHeight, kBlackKey);
            // A lighter face at the front of the key.
            FillPixels(picture, left + 1, kKeyboardBlackKeyHeight - 5, width - 2, 4,
                       kBlackKeyHighlight);
        }
    }
    return picture;
}

wxImage DrawZoneMarker(bool leftEnd, bool active) {
    // The bracket's outline, a 1-pixel gap, then the bar's own colour running on: the bar is
    // 2 rows lower than the marker, so the bracket shows above and below it.
    static const char* const kLeft[kZoneMarkerHeight] = {"####", "#.##", "#.##", "#.##",
                                                         "#.##", "#.##", "#.##", "####"};
    static const char* const kRight[kZoneMarkerHeight] = {"####", "##.#", "##.#", "##.#",
                                                          "##.#", "##.#", "##.#", "####"};
    wxImage marker = MakePicture(kZoneMarkerWidth, kZoneMarkerHeight, kMarkerPaper);
    StampPattern(marker, 0, 0, leftEnd ? kLeft : kRight, kZoneMarkerHeight,
                 ToRGB(active ? kSelectionRGB : kInactiveZoneRGB));
    return marker;
}

bool CheckKeyboard(const wxImage& picture, std::string& fault) {
    if (!picture.IsOk() || picture.GetWidth() != kKeyboardWidth ||
        picture.GetHeight() != kKeyboardHeight) {
        fault = "the keyboard is not " + std::to_string(kKeyboardWidth) + " x " +
                std::to_string(kKeyboardHeight);
        return false;
    }
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int red = picture.GetRed(x, y);
            if (red > 40 && red < 200) {
                fault = "pixel " + Position(x, y) + " has red " + std::to_string(red) +
                        ", neither bright nor dark";
                return false;
            }
        }
    }
    const SKeyboardMeasures m = MeasureKeyboard(picture);
    if (!m.ok || m.c != kKeyboardFirstTopWidth || m.k != kKeyboardBlackKeyWidth ||
        m.d != kKeyboardSecondTopWidth || m.pitch != kKeyboardWhiteKeyPitch ||
        m.blackHeight != kKeyboardBlackKeyHeight) {
        fault = "the keyboard measures (" + std::to_string(m.c) + ", " + std::to_string(m.k) +
                ", " + std::to_string(m.d) + ", " + std::to_string(m.pitch) + ", " +
                std::to_string(m.blackHeight) + ")";
        return false;
    }
    // The zone bars lie over the keys' upper part, below the picture's first two rows.
    if (ZoneBarHitBottom(3, kZoneMarkerHeight) >= kKeyboardBlackKeyHeight) {
        fault = "the zone bars reach below the black keys";
        return false;
    }
    return true;
}

bool CheckZoneMarker(const wxImage& marker, bool active, std::string& fault) {
    if (!marker.IsOk() || marker.GetWidth() != kZoneMarkerWidth ||
        marker.GetHeight() != kZoneMarkerHeight) {
        fault = "a marker is not " + std::to_string(kZoneMarkerWidth) + " x " +
                std::to_string(kZoneMarkerHeight);
        return false;
    }
    const SRGB ink = ToRGB(active ? kSelectionRGB : kInactiveZoneRGB);
    for (int y = 0; y < marker.GetHeight(); ++y) {
        for (int x = 0; x < marker.GetWidth(); ++x) {
            const SRGB p = PixelAt(marker, x, y);
            if (!(p == ink) && !(p == kMarkerPaper)) {
                fault = "marker pixel " + Position(x, y) + " has a colour of its own";
                return false;
            }
        }
    }
    return true;
}
