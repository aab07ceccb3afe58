// Control buttons, their labels, toggle and animated buttons and the frame they are all drawn
// with: the rectangles and label places the buttons take from the shared geometry, the label
// texts for every message type and view, the pixels drawn into a canvas through the real code,
// the tooltip through the panel host, and the click, hover and step rules.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "PanelFixtures.h"
#include "PixelCanvas.h"
#include "RecordingPanelHost.h"
#include "ScopedValue.h"
#include "TestApp.h"
#include "panel/controls/ControlButton.h"
#include "panel/controls/DrawFrame.h"
#include "panel/controls/ToggleButton.h"
#include "panel/draw/LCDFont.h"
#include "shell/Preferences.h"
#include "templates/model/ControlDescription.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Most canvases below are filled with kGrey, a colour that no frame or label is drawn in, so an
// untouched pixel can be told from a drawn one. kSelection and kHover must agree with the colours
// the drawing code uses itself: CToggleButton and CAnimatedButton are given no hover or selection
// colour, yet their frames are compared with these two.
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kGrey(90, 90, 90);
const wxColour kBlue(30, 60, 200);
const wxColour kRed(220, 0, 0);
const wxColour kSelection(213, 23, 143);
const wxColour kHover(238, 238, 238);

// A button over the state with the edition's usual arguments: no outline, spaced abbreviation,
// the control's own name.
std::unique_ptr<CControlButton> MakeButton(CBaseControlState& state, wxPoint position,
                                           int kind = eKindPot, wxPoint labelOffset = {3, 1},
                                           bool nameOnly = false, int labelWidth = -1,
                                           int axisWidth = -1, wxColour second = kBlack,
                                           bool pluginNames = false) {
    // The button takes over the new CPlacedControl and deletes it, while the state stays the
    // caller's: the placed control keeps only its address. Declare the state before the button so
    // that it outlives it. The placed control gets ID 7, and kHover goes in as the button's first
    // colour, the one DrawSelected frames with.
    return std::make_unique<CControlButton>(
        position, kind, new CPlacedControl(7, &state), "Osc 1 Waveform", "far right middle pot",
        labelOffset, kHover, nameOnly, second, labelWidth, 0, pluginNames, axisWidth);
}

// A CC control "Osc 1 Waveform", CC 7 on channel 1.
void MakeCC(CBaseControlState& state) {
    // A CBaseControlState that gets no SetType call counts as disabled and draws no label, so the
    // type has to be set here for the control to show at all. Tests that want a disabled control
    // simply leave this out.
    state.SetName("Osc 1 Waveform");
    state.SetType(eTypeCC, false);
    state.SetMIDIControlLSBNum(7);
    state.SetMIDIChannelOrMMCDeviceNum(1);
}

// Every test draws with the generated font (6-pixel glyphs), names unabbreviated, the name view.
class ControlButton : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may call FreeLCDFont and the next
    // one still starts with the font loaded. The three preferences are set before the test body
    // runs; a test that needs another value puts its own CScopedValue inside its loop, over the
    // one held here.
    CScopedLCDFont m_font;
    CScopedValue<int> m_abbreviate{g_AbbreviateNames, 0};
    CScopedValue<int> m_view{g_ViewType, static_cast<int>(eViewName)};
    CScopedValue<int> m_toolTips{g_ShowCtrlToolTips, 1};
    CRecordingPanelHost m_host;
};

// Checks the geometry for each kind code from -1 to 11, one step beyond the table at both ends.
// The label hangs below the full table size, not below the shrunk face: a pot is 34 high in the
// table, so at y 50 its face is 34 - 4 = 30 high, and its label lies at 50 + 34 + 1 = 85.
TEST_F(ControlButton, TakesItsFaceAndLabelPlaceFromItsKind) {
    // The axis and label numbers below are worked out for glyphs of 6 by 6, so another font size
    // stops the test here instead of failing row after row.
    ASSERT_EQ(g_LCDGlyphSize, wxSize(6, 6));
    CBaseControlState state;
    struct Case {
        const char* name;
        int kind;
        // Counted in characters and used by the axis kind only; the other rows pass -1.
        int axisWidth;
        SPanelRect face;
        wxPoint label;  // with label offset (3, 1)
    };
    // Placed at (100, 50): each face is the table's size shrunk by (2, 2, -3, -4); an axis of
    // two characters is ((6 + 1) x 2 + 5) x (6 + 6) around (97, 47) and keeps it; a kind outside
    // the table gets nothing that could be hit.
    const Case kCases[] = {
        {"-1 (outside the table)", -1, -1, {100, 50, 0, 0}, {103, 51}},
        {"0 pot", eKindPot, -1, {102, 52, 31, 30}, {103, 85}},
        {"1 encoder", eKindEncoder, -1, {102, 52, 31, 30}, {103, 85}},
        {"2 slider", eKindSlider, -1, {102, 52, 33, 86}, {103, 141}},
        {"3 button", eKindButton, -1, {102, 52, 33, 14}, {103, 69}},
        {"4 pedal", eKindPedal, -1, {102, 52, 31, 30}, {103, 85}},
        {"5 transport button", eKindTransportButton, -1, {102, 52, 33, 30}, {103, 85}},
        {"6 axis of two characters", eKindAxis, 2, {97, 47, 19, 12}, {100, 60}},
        {"7", 7, -1, {102, 52, 38, 23}, {103, 78}},
        {"8", 8, -1, {102, 52, 40, 40}, {103, 95}},
        {"9", 9, -1, {102, 52, 41, 86}, {103, 141}},
        {"10", 10, -1, {102, 52, 40, 38}, {103, 93}},
        {"11 (outside the table)", 11, -1, {100, 50, 0, 0}, {103, 51}},
    };
    // The hit area is half open: the face's top left corner is inside, while the first column to
    // its right and the first row below it are outside. An empty face does not even contain its
    // own corner, which is why the first Contains check expects the opposite of IsEmpty.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto button = MakeButton(state, {100, 50}, c.kind, {3, 1}, false, -1, c.axisWidth);
        EXPECT_EQ(button->GetRect(), c.face);
        EXPECT_EQ(button->GetLabel().GetPosition(), c.label);
        EXPECT_EQ(button->Contains({c.face.x, c.face.y}), !c.face.IsEmpty());
        EXPECT_FALSE(button->Contains({c.face.x + c.face.width, c.face.y}));
        EXPECT_FALSE(button->Contains({c.face.x, c.face.y + c.face.height}));
    }
    // The Harmak's F X Level pot and its label.
    auto pot = MakeButton(state, {745, 111}, eKindPot, {3, 1});
    EXPECT_EQ(pot->GetRect(), (SPanelRect{747, 113, 31, 30}));
    EXPECT_EQ(pot->GetLabel().GetPosition(), wxPoint(745 + 3, 145 + 1));
    // The centre is the face's corner plus half its size in whole pixels: 31 / 2 gives 15 and 30 /
    // 2 gives 15, so the point is (762, 128).
    EXPECT_EQ(pot->GetCentre(), wxPoint(747 + 15, 113 + 15));
}

// The widths are whole 6-pixel cells plus 2. The display length of 7 gives 8 x 6 + 2 = 50, a label
// width of 6 gives 9 x 6 + 2 = 56, and a label width of 2 is held at 7 cells, 7 x 6 + 2 = 44. The
// height is that of one glyph.
TEST_F(ControlButton, LabelSizeFollowsTheLabelWidthAndTheFont) {
    CBaseControlState state;
    // The Harmak's display name length is 7.
    EXPECT_EQ(MakeButton(state, {0, 0})->GetLabel().GetSize(), wxSize(50, 6));
    EXPECT_EQ(MakeButton(state, {0, 0}, eKindPot, {0, 0}, false, 6)->GetLabel().GetSize(),
              wxSize(56, 6));
    EXPECT_EQ(MakeButton(state, {0, 0}, eKindPot, {0, 0}, false, 2)->GetLabel().GetSize(),
              wxSize(44, 6));  // 4 characters: room for 7
    // This comes last because the sizes above need the font. With no glyph to multiply by, only
    // the constant 2 is left of the width, and the height is 0.
    FreeLCDFont();
    EXPECT_EQ(MakeButton(state, {0, 0})->GetLabel().GetSize(), wxSize(2, 0));
}

TEST_F(ControlButton, TypeMMCAndChannelTexts) {
    // The type and the command are plain integers so that rows can hold codes outside the
    // enumerations, such as type 200 or -1 and MMC command 14. They are cast only where they are
    // stored in the state.
    struct Case {
        const char* name;
        int type;
        int number;   // LSB number (CC, note), or the off value (program change)
        int command;  // MMC command
        int channel;  // channel, or MMC device
        const char* typeText;
        const char* channelText;
    };
    // Numbers are padded with zeros: three digits for a CC, a program change or an MMC device, two
    // for a channel. Note names count octaves so that 60 is C3: 60 / 12 = 5, less 2, is octave 3,
    // and 63 is three semitones above it, written as Eb3 with a flat. Bank select shares its text
    // with the unknown type codes.
    const Case kCases[] = {
        {"disabled", eTypeDisabled, 0, 1, 1, " ", "CH:01"},
        {"CC 7 on channel 1", eTypeCC, 7, 1, 1, "CC007", "CH:01"},
        {"CC 127 on channel 16", eTypeCC, 127, 1, 16, "CC127", "CH:16"},
        {"NRPN", eTypeNRPN, 0, 1, 2, "NRPN", "CH:02"},
        {"RPN", eTypeRPN, 0, 1, 3, "RPN", "CH:03"},
        {"SysEx", eTypeSysEx, 0, 1, 4, "SYSEX", "CH:04"},
        {"MMC Play, device 127", eTypeMMC, 0, eMMCPlay, 127, "PLAY", "MM127"},
        {"MMC Stop", eTypeMMC, 0, eMMCStop, 0, "STOP", "MM000"},
        {"MMC Reset", eTypeMMC, 0, eMMCReset, 1, "RESET", "MM001"},
        {"MMC 0", eTypeMMC, 0, 0, 1, "", "MM001"},
        {"MMC 14", eTypeMMC, 0, 14, 1, "", "MM001"},
        {"note 60", eTypeNoteOnOff, 60, 1, 1, "C3", "CH:01"},
        {"note (the other code) 63", eTypeNoteOnOffAlt, 63, 1, 1, "Eb3", "CH:01"},
        {"bank select", eTypeBankSelect, 0, 1, 1, "AARGH", "CH:01"},
        {"program change 5", eTypeProgramChange, 5, 1, 1, "PC005", "CH:01"},
        {"pitch bend", eTypePitchBend, 0, 1, 1, "PITCH", "CH:01"},
        {"drum note", eTypeDrumNote, 0, 1, 1, "DRUM", "CH:01"},
        {"aftertouch", eTypeAftertouch, 0, 1, 1, "A.TCH", "CH:01"},
        {"type 13", 13, 0, 1, 1, "AARGH", "CH:01"},
        {"type 200", 200, 0, 1, 1, "AARGH", "CH:01"},
        {"type -1", -1, 0, 1, 1, "AARGH", "CH:01"},
    };
    // Indexed by the MMC command, with empty texts at both ends for 0 and 14. GetMMCText depends
    // on the command alone, not on the control's type: the disabled row has command 1 and still
    // expects STOP here, although its type text is a single blank.
    const wxString kMMCTexts[] = {"",      "STOP",  "PLAY",  "DPLAY", "FFW",
                                  "REW",   "REC",   "REC-X", "REC-P", "PAUSE",
                                  "EJECT", "CHASE", "E-RST", "RESET", ""};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each row keeps a number or command of an earlier row from showing up
        // in a later one.
        CBaseControlState state;
        state.SetType(static_cast<eMIDIControlType>(c.type), false);
        // A program change takes the number it shows from the off value, so 5 must be stored there
        // to give PC005. The other numbered types read the LSB number.
        if (c.type == eTypeProgramChange)
            state.SetOffValue(c.number, false);
        else
            state.SetMIDIControlLSBNum(static_cast<unsigned char>(c.number));
        state.SetMMCControlType(static_cast<eMMCControl>(c.command));
        state.SetMIDIChannelOrMMCDeviceNum(c.channel);
        auto button = MakeButton(state, {0, 0});
        EXPECT_EQ(button->GetLabel().GetTypeText(), c.typeText);
        EXPECT_EQ(button->GetLabel().GetChannelText(), c.channelText);
        // The range check keeps the index inside the 15 entries of kMMCTexts; a command outside it
        // would have to give an empty text.
        EXPECT_EQ(button->GetLabel().GetMMCText(),
                  c.command >= 0 && c.command <= 14 ? kMMCTexts[c.command] : wxString());
    }
}

// With abbreviation off, the name is cut to 7 characters, stripped of trailing blanks and
// upper-cased: "Cutoff Frequency" becomes "Cutoff " and then CUTOFF. The label width counts only
// when names are abbreviated, and there only when it is above 0. An MMC control shows its command
// in place of its name.
TEST_F(ControlButton, NameTexts) {
    struct Case {
        const char* name;
        const char* controlName;
        bool abbreviate;
        int labelWidth;
        bool pluginNames;
        bool bound;  // to a plug-in parameter "Cutoff Frequency" whose short name is the name
        bool mmc;
        // A null pointer marks the rows whose text is worked out at run time, so that the test
        // does not depend on the entries of the abbreviation dictionary. abbreviatedLength is used
        // by those rows only and is 0 in the others.
        const char* expected;  // null: the abbreviation, upper-cased
        int abbreviatedLength;
    };
    const Case kCases[] = {
        {"cut to the display length", "Osc 1 Waveform", false, -1, false, false, false, "OSC 1 W",
         0},
        {"trailing blanks go", "Amp    Env", false, -1, false, false, false, "AMP", 0},
        {"the cut ignores the label width", "Osc 1 Waveform", false, 3, false, false, false,
         "OSC 1 W", 0},
        {"abbreviated to the display length", "Osc 1 Waveform", true, -1, false, false, false,
         nullptr, 7},
        {"abbreviated to the label width", "Osc 1 Waveform", true, 4, false, false, false, nullptr,
         4},
        {"a label width of 0 takes the display length", "Osc 1 Waveform", true, 0, false, false,
         false, nullptr, 7},
        {"an MMC control shows its command", "Transport", false, -1, false, false, true, "PLAY", 0},
        {"the parameter's name with plug-in names", "Cut", false, -1, true, true, false, "CUTOFF",
         0},
        {"the short name without", "Cut", false, -1, false, true, false, "CUT", 0},
        {"plug-in names without a parameter", "Cut", false, -1, true, false, false, "CUT", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Covers the fixture's value of 0 for this pass only, and must be in place before the
        // label's text is asked for.
        CScopedValue<int> abbreviate(g_AbbreviateNames, c.abbreviate ? 1 : 0);
        CBaseControlState state;
        // A bound control gets no explicit name: its name "Cut" comes from the parameter, so the
        // rows with and without plug-in names differ only in which of the parameter's two names is
        // read.
        if (c.bound) {
            // Binding renames the control to the parameter's short name.
            state.SetPluginParam(CPluginData::Param("Cutoff Frequency", c.controlName, 3));
        } else {
            state.SetName(c.controlName);
            state.SetType(c.mmc ? eTypeMMC : eTypeCC, false);
            // Set for the CC rows as well, where it has no effect on the name: only the MMC row
            // shows PLAY.
            state.SetMMCControlType(eMMCPlay);
        }
        auto button = MakeButton(state, {0, 0}, eKindPot, {0, 0}, false, c.labelWidth, -1, kBlack,
                                 c.pluginNames);
        const wxString text = button->GetLabel().GetNameText();
        if (c.expected) {
            EXPECT_EQ(text, c.expected);
        } else {
            // The expected text comes from the same abbreviator the application holds, so what is
            // checked here is the length and the style the label asks for, and the upper-casing.
            // The two checks after it hold whatever words the dictionary contains.
            EXPECT_EQ(text, wxGetApp()
                                .m_abbreviator
                                .Abbreviate(c.controlName, c.abbreviatedLength, eAbbrevSpaced)
                                .Upper());
            EXPECT_LE(static_cast<int>(text.length()), c.abbreviatedLength);
            EXPECT_EQ(text, text.Upper());
        }
    }
}

// Modes 0 to 3 are info, name, MIDI channel and all three lines. Where plug-in maps are supported
// but the current template is not one, or there is none, the label shows three lines whatever the
// preference says. Otherwise the preference decides, a value outside 0 to 3 falls back to the
// name, and a name-only label turns three lines into the name.
TEST_F(ControlButton, TheViewPreferenceChoosesWhatALabelShows) {
    CHarmakTemplate pluginMap;
    pluginMap.SetPluginMap(true);
    CHarmakTemplate plain;
    struct Case {
        const char* name;
        int viewType;
        bool nameOnly;
        bool supportsPluginMaps;
        CEditorTemplate* current;
        int mode;
    };
    const Case kCases[] = {
        {"info", eViewInfo, false, false, nullptr, 0},
        {"name", eViewName, false, false, nullptr, 1},
        {"MIDI channel", eViewMIDIChannel, false, false, nullptr, 2},
        {"all three lines", 3, false, false, nullptr, 3},
        {"three lines on a name-only label show the name", 3, true, false, nullptr, 1},
        {"a name-only label shows the info too", eViewInfo, true, false, nullptr, 0},
        {"4 is no view: the name", 4, false, false, nullptr, 1},
        {"-1 is no view: the name", -1, false, false, nullptr, 1},
        {"plug-in maps supported, not one: three lines", eViewInfo, false, true, &plain, 3},
        {"plug-in maps supported, no template: three lines", eViewInfo, false, true, nullptr, 3},
        {"plug-in maps supported, a map: the preference", eViewInfo, false, true, &pluginMap, 0},
        {"a map where maps are not supported: the preference", 2, false, false, &pluginMap, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CScopedValue<int> view(g_ViewType, c.viewType);
        // Each row writes both the application's answer and the host's template before the button
        // is made, so no row depends on the one before it. The last row leaves the answer at
        // false; keep it so when adding rows, since no scoped value guards it here.
        CTestApp::Get().Answers().supportsPluginMaps = c.supportsPluginMaps;
        m_host.m_currentTemplate = c.current;
        CBaseControlState state;
        EXPECT_EQ(MakeButton(state, {0, 0}, eKindPot, {0, 0}, c.nameOnly)->GetLabel().GetMode(),
                  c.mode);
    }
}

// The half cells matter: (1 - n) / 2 must not be rounded before it is multiplied. For 4
// characters, 7 x (-1.5 + 2) = 3.5 becomes 3; for 6, 7 x (-2.5 + 2) = -3.5 becomes -3, towards
// zero and not down to -4. With 5 characters the offset is 0, and longer texts start left of the
// label position.
TEST_F(ControlButton, TextOffsetsCentreOnTwoAndAHalfCells) {
    CBaseControlState state;
    auto button = MakeButton(state, {0, 0});
    auto nameOnly = MakeButton(state, {0, 0}, eKindPot, {0, 0}, true);
    struct Case {
        const char* text;
        int offset;
    };
    // (6 + 1) x ((1 - n) / 2 + 2), truncated; 2 more for a final point.
    const Case kCases[] = {{"", 17},        {"A", 14},    {"AB", 10},     {"ABC", 7},
                           {"ABCD", 3},     {"CC007", 0}, {"ABCDEF", -3}, {"OSC 1 W", -7},
                           {"VOL.", 3 + 2}, {"A.TCH", 0}};
    // Only a point at the very end adds 2: "VOL." gets 3 + 2, while "A.TCH" with its point inside
    // stays at the 0 of any text of 5 characters. A name-only label ignores the length altogether.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(button->GetLabel().GetTextOffset(c.text), c.offset);
        EXPECT_EQ(nameOnly->GetLabel().GetTextOffset(c.text), 0);
    }
}

// The label in each view is exactly DrawLCDText of its text at the label position moved by the
// offset and the text's centring offset, and nothing else changes.
TEST_F(ControlButton, LabelsDrawTheirTextAtTheCentringOffset) {
    // Two controls are enough for the rows below: the CC one has a name, a type and a channel
    // line, and the MMC one shows its command where the name would be, so its three-line view
    // needs only two.
    CBaseControlState cc;
    MakeCC(cc);
    CBaseControlState mmc;
    mmc.SetName("Transport");
    mmc.SetType(eTypeMMC, false);
    mmc.SetMMCControlType(eMMCPlay);
    mmc.SetMIDIChannelOrMMCDeviceNum(127);
    struct Line {
        const char* text;
        wxPoint at;
    };
    struct Case {
        const char* name;
        CBaseControlState* state;
        int viewType;
        bool nameOnly;
        wxPoint offset;
        wxColour colour;
        // The lines expected on the canvas, each at its final place with the centring already
        // added: PLAY has 4 characters, so 23 + 3 = 26, and OSC 1 W has 7, so 23 - 7 = 16. Further
        // lines follow 8 rows below each other, at 39, 47 and 55.
        std::vector<Line> lines;
    };
    // A pot at (20, 4) with label offset (3, 1): the label sits at (23, 39).
    const Case kCases[] = {
        {"info", &cc, eViewInfo, false, {0, 0}, kBlack, {{"CC007", {23, 39}}}},
        {"name, 7 characters 7 pixels left",
         &cc,
         eViewName,
         false,
         {0, 0},
         kBlack,
         {{"OSC 1 W", {16, 39}}}},
        {"MIDI channel", &cc, eViewMIDIChannel, false, {0, 0}, kBlack, {{"CH:01", {23, 39}}}},
        {"three lines, 8 rows apart",
         &cc,
         3,
         false,
         {0, 0},
         kBlack,
         {{"OSC 1 W", {16, 39}}, {"CC007", {23, 47}}, {"CH:01", {23, 55}}}},
        {"moved by the offset, in red", &cc, eViewInfo, false, {5, 2}, kRed, {{"CC007", {28, 41}}}},
        {"name-only: never centred", &cc, eViewName, true, {0, 0}, kBlack, {{"OSC 1 W", {23, 39}}}},
        {"name-only three lines: the name", &cc, 3, true, {0, 0}, kBlack, {{"OSC 1 W", {23, 39}}}},
        {"MMC name view shows the command",
         &mmc,
         eViewName,
         false,
         {0, 0},
         kBlack,
         {{"PLAY", {26, 39}}}},
        {"MMC three lines: no name line",
         &mmc,
         3,
         false,
         {0, 0},
         kBlack,
         {{"PLAY", {26, 39}}, {"MM127", {23, 47}}}},
        {"an unknown view shows the name", &cc, 9, false, {0, 0}, kBlack, {{"OSC 1 W", {16, 39}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CScopedValue<int> view(g_ViewType, c.viewType);
        auto button = MakeButton(*c.state, {20, 4}, eKindPot, {3, 1}, c.nameOnly);
        // One canvas is drawn by the button and the other by DrawLCDText directly, from the same
        // grey start. Comparing the whole area also catches a stray pixel outside the label.
        CPixelCanvas canvas(120, 70, kGrey);
        CPixelCanvas expected(120, 70, kGrey);
        button->Draw(canvas.Layer(), c.colour, c.offset);
        for (const Line& line : c.lines)
            DrawLCDText(expected.Layer(), line.text, line.at, 1, c.colour);
        EXPECT_TRUE(SameRegion(canvas.Pixels(), expected.Pixels(), {0, 0, 120, 70}));
        // Two blank canvases would pass the comparison above, so the button must also have changed
        // at least one pixel.
        EXPECT_FALSE(AllColour(canvas.Pixels(), {0, 0, 120, 70}, kGrey));
    }
}

// Both halves run through all four views, because each view draws a different set of lines. The
// disabled control is drawn while the font is still loaded; after FreeLCDFont a blank canvas would
// say nothing about the disabled state. The second half uses a CC control for the same reason:
// only the lack of a font can keep it blank.
TEST_F(ControlButton, DrawsNothingForADisabledControlOrWithoutAFont) {
    CBaseControlState disabled;
    disabled.SetName("Osc 1 Waveform");
    CBaseControlState cc;
    MakeCC(cc);
    for (int view : {0, 1, 2, 3}) {
        SCOPED_TRACE(view);
        CScopedValue<int> viewType(g_ViewType, view);
        CPixelCanvas canvas(120, 70, kGrey);
        MakeButton(disabled, {20, 4})->Draw(canvas.Layer(), kBlack, {0, 0});
        EXPECT_TRUE(AllColour(canvas.Pixels(), {0, 0, 120, 70}, kGrey));
    }
    // A label placed and drawn with no font loaded: 0 high, nothing drawn, nothing asserted.
    FreeLCDFont();
    for (int view : {0, 1, 2, 3}) {
        SCOPED_TRACE(view);
        CScopedValue<int> viewType(g_ViewType, view);
        CPixelCanvas canvas(120, 70, kGrey);
        auto button = MakeButton(cc, {20, 4});
        EXPECT_EQ(button->GetLabel().GetSize().GetHeight(), 0);
        button->Draw(canvas.Layer(), kBlack, {0, 0});
        EXPECT_TRUE(AllColour(canvas.Pixels(), {0, 0, 120, 70}, kGrey));
    }
}

// Each of the drawing methods frames the button's face moved by the offset given, and differs only
// in colour and thickness: 2 pixels for the hover, selection and group frames, 1 for the outline.
// In the second colour, black stands for no outline.
TEST_F(ControlButton, FramesAroundTheFace) {
    CBaseControlState disabled;  // no label, so only frames show
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each of them
        // passes the offset (4, 3) itself.
        void (*draw)(CControlButton&, iGUI&);
        wxColour second;
        wxColour colour;
        // 0 means that nothing may be drawn; the row's colour is then not looked at.
        int thickness;
    };
    const Case kCases[] = {
        {"hover frame in the first colour",
         [](CControlButton& b, iGUI& gui) {
             b.DrawSelected(gui, {4, 3});
         },
         kBlack, kHover, 2},
        {"selection frame",
         [](CControlButton& b, iGUI& gui) {
             b.DrawHighlight(gui, {4, 3});
         },
         kBlack, kSelection, 2},
        {"group frame in the colour given",
         [](CControlButton& b, iGUI& gui) {
             b.DrawGroupFrame(gui, kBlue, {4, 3});
         },
         kBlack, kBlue, 2},
        {"an outline in a second colour that is not black",
         [](CControlButton& b, iGUI& gui) {
             b.Draw(gui, kBlack, {4, 3});
         },
         kRed, kRed, 1},
        {"no outline in black",
         [](CControlButton& b, iGUI& gui) {
             b.Draw(gui, kBlack, {4, 3});
         },
         kBlack, kGrey, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A pot at (10, 10): its face (12, 12, 31, 30), moved by (4, 3).
        auto button = MakeButton(disabled, {10, 10}, eKindPot, {3, 1}, false, -1, -1, c.second);
        CPixelCanvas canvas(60, 60, kGrey);
        const wxImage before = canvas.Pixels();
        c.draw(*button, canvas.Layer());
        const wxImage pixels = canvas.Pixels();
        // The face (12, 12) moved by (4, 3), with its size unchanged.
        const wxRect face(16, 15, 31, 30);
        if (c.thickness > 0) {
            EXPECT_TRUE(HasFrame(pixels, face, c.colour, c.thickness));
        }
        // The four strips are the only places a frame may touch. GetBottom and GetRight name the
        // last row and column inside the rectangle, hence the + 1: with thickness 2 the bottom
        // strip starts at 44 - 2 + 1 = 43 and covers rows 43 and 44. With thickness 0 the strips
        // are empty, so the whole canvas must be unchanged.
        EXPECT_TRUE(UnchangedOutside(
            pixels, before,
            {{face.x, face.y, face.width, c.thickness},
             {face.x, face.GetBottom() - c.thickness + 1, face.width, c.thickness},
             {face.x, face.y, c.thickness, face.height},
             {face.GetRight() - c.thickness + 1, face.y, c.thickness, face.height}}));
    }
}

// The thickness only chooses between one ring and two: 0 gives one and 3 gives two. The highlight
// replaces the colour passed in but leaves the thickness alone, as its two rows show.
TEST_F(ControlButton, DrawFrameThicknessAndHighlight) {
    struct Case {
        const char* name;
        bool highlighted;
        int thickness;
        wxColour colour;  // expected
        int rings;
    };
    const Case kCases[] = {
        {"thickness 0 still draws the outer ring", false, 0, kBlue, 1},
        {"thickness 1", false, 1, kBlue, 1},
        {"thickness 2", false, 2, kBlue, 2},
        {"thickness 3 draws no third ring", false, 3, kBlue, 2},
        {"highlighted takes the selection colour", true, 2, kSelection, 2},
        {"highlighted, thickness 1", true, 1, kSelection, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPixelCanvas canvas(40, 40, kWhite);
        canvas.Layer().SetPenStyle(ePenDotted);  // the frame is solid whatever the pen was
        DrawFrame(canvas.Layer(), {5, 6, 20, 16}, c.highlighted, kBlue, c.thickness);
        const wxImage pixels = canvas.Pixels();
        EXPECT_TRUE(HasFrame(pixels, {5, 6, 20, 16}, c.colour, c.rings));
        // What is left inside the rings: with 2 rings the rectangle (5, 6, 20, 16) leaves (7, 8,
        // 16, 12), which must still be white.
        const wxRect inside(5 + c.rings, 6 + c.rings, 20 - 2 * c.rings, 16 - 2 * c.rings);
        EXPECT_TRUE(AllColour(pixels, inside, kWhite));
        // No blended shades are allowed, so the frame has to be drawn with hard edges. The two
        // checks after this one cover the rows above y 6 and the columns from x 25 on, just past
        // the frame's last column at 5 + 20 - 1 = 24.
        EXPECT_TRUE(OnlyColours(pixels, {0, 0, 40, 40}, {kWhite, c.colour}));
        EXPECT_TRUE(AllColour(pixels, {0, 0, 40, 6}, kWhite));
        EXPECT_TRUE(AllColour(pixels, {25, 0, 15, 40}, kWhite));
    }
}

// An enabled control first clears the old tooltip and then sets its own, in that order. A disabled
// one still clears, so the text of the control before it does not stay. With the preference at
// anything but 1, or on a plug-in map, the host gets no call at all, not even the clear.
TEST_F(ControlButton, TooltipClearsThenShowsTheDescription) {
    CHarmakTemplate pluginMap;
    pluginMap.SetPluginMap(true);
    CBaseControlState cc;
    MakeCC(cc);
    CBaseControlState disabled;
    // The text is taken from the control's own description so that its wording can change without
    // touching this test. It must not be empty, or the first row would expect a tooltip with
    // nothing in it.
    const std::string description = cc.GetDescription().GetText().ToStdString();
    ASSERT_FALSE(description.empty());
    struct Case {
        const char* name;
        int preference;
        CEditorTemplate* current;
        CBaseControlState* state;
        std::vector<std::string> calls;
    };
    const Case kCases[] = {
        {"an enabled control", 1, nullptr, &cc, {"clear", "set: " + description}},
        {"a disabled control shows none", 1, nullptr, &disabled, {"clear"}},
        {"tooltips off", 0, nullptr, &cc, {}},
        {"a damaged preference counts as off", 2, nullptr, &cc, {}},
        {"a plug-in map", 1, &pluginMap, &cc, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CScopedValue<int> toolTips(g_ShowCtrlToolTips, c.preference);
        m_host.m_currentTemplate = c.current;
        // The host adds to this list with each call, so it is emptied for each row before the
        // button is asked.
        m_host.m_toolTipCalls.clear();
        MakeButton(*c.state, {0, 0})->GetDescription();
        EXPECT_EQ(m_host.m_toolTipCalls, c.calls);
    }
}

// The states are declared before the buttons that point to them and so outlive them. A button may
// also have no placed control: it then answers with ID -1, a null state and an empty name instead
// of following the null pointer.
TEST_F(ControlButton, InfoLineAndControlReplacement) {
    CBaseControlState first;
    first.SetName("First");
    first.SetType(eTypeCC, false);
    CBaseControlState second;
    second.SetName("Second");
    second.SetType(eTypeCC, false);
    CControlButton located({0, 0}, eKindPot, new CPlacedControl(3, &first), "Osc 1 Waveform",
                           "far right middle pot", {0, 0}, kHover, false, kBlack, -1, 0, false, -1);
    // The line is the name, " - ", the location and a line break; with an empty location the
    // separator goes too, as the next button shows.
    EXPECT_EQ(located.GetInfoLine(), "Osc 1 Waveform - far right middle pot\n");
    CControlButton unlocated({0, 0}, eKindPot, nullptr, "Mod Wheel", "", {0, 0}, kHover, false,
                             kBlack, -1, 0, false, -1);
    EXPECT_EQ(unlocated.GetInfoLine(), "Mod Wheel\n");
    EXPECT_EQ(unlocated.GetID(), -1);
    EXPECT_EQ(unlocated.GetState(), nullptr);
    EXPECT_EQ(unlocated.GetLabel().GetNameText(), "");

    EXPECT_EQ(located.GetID(), 3);
    EXPECT_EQ(located.GetState(), &first);
    EXPECT_EQ(located.GetLabel().GetNameText(), "FIRST");
    // The old placed control is deleted (the sanitizers see a leak or a double delete).
    located.SetControl(new CPlacedControl(4, &second));
    EXPECT_EQ(located.GetID(), 4);
    EXPECT_EQ(located.GetState(), &second);
    // The label has a pointer of its own to the placed control. SetControl must move it together
    // with the button's, or the label would go on reading the control that was just deleted.
    EXPECT_EQ(located.GetLabel().GetControl(), located.GetControl());
    EXPECT_EQ(located.GetLabel().GetNameText(), "SECOND");
}

// ---- Toggle and animated buttons ----

TEST(ToggleButton, ClicksCompleteOnlyWhenPressedAndReleasedInside) {
    // Each step: a hover move, a press or a release at a point; the button is (10, 10, 20, 10).
    enum eAct { eMove, ePress, eRelease };
    // One call on the button. For a move, result is whether the hover state changed; for a press
    // or a release, it is whether a click was completed, so a press expects false throughout.
    struct Step {
        eAct act;
        wxPoint point;
        bool result;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool on;  // afterwards
    };
    // The button covers x 10 to 29 and y 10 to 19, so 40 lies well to its right.
    const wxPoint in(15, 15);
    const wxPoint out(40, 15);
    // A click needs a press inside that arms the button and a release inside while it is still
    // armed. A release outside disarms it, and so does a hover move out of it, even if the pointer
    // comes back before the release. Each completed click flips the on state, so two clicks end at
    // off.
    const Case kCases[] = {
        {"press and release inside", {{ePress, in, false}, {eRelease, in, true}}, true},
        {"two clicks",
         {{ePress, in, false}, {eRelease, in, true}, {ePress, in, false}, {eRelease, in, true}},
         false},
        {"pressed inside, released outside", {{ePress, in, false}, {eRelease, out, false}}, false},
        {"released outside, then a release inside without a press",
         {{ePress, in, false}, {eRelease, out, false}, {eRelease, in, false}},
         false},
        {"pressed, left, back, released",
         {{eMove, in, true},
          {ePress, in, false},
          {eMove, out, true},
          {eMove, in, true},
          {eRelease, in, false}},
         false},
        {"a release inside without a press (a drag from elsewhere)",
         {{eRelease, in, false}},
         false},
        {"pressed outside, released inside", {{ePress, out, false}, {eRelease, in, false}}, false},
        {"right and bottom edges are outside",
         {{ePress, {30, 15}, false}, {ePress, {15, 20}, false}, {eRelease, {29, 19}, false}},
         false},
        {"left and top edges are inside",
         {{ePress, {10, 10}, false}, {eRelease, {10, 19}, true}},
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CToggleButton button({10, 10, 20, 10}, kBlue);
        for (const Step& step : c.steps) {
            // HitClick serves both presses and releases; its second argument is true for the
            // release.
            const bool result = step.act == eMove
                                    ? button.HitHover(step.point)
                                    : button.HitClick(step.point, step.act == eRelease);
            EXPECT_EQ(result, step.result);
        }
        EXPECT_EQ(button.IsOn(), c.on);
        // Each row ends with a release, and wherever that falls the button must not stay armed, or
        // a later release inside would count as a click.
        EXPECT_FALSE(button.IsArmed());
    }
}

// HitHover returns true only when the pointer enters or leaves, so moves within the button or
// outside it ask for nothing. Leaving also drops an earlier press.
TEST(ToggleButton, HoverReportsChangesAndDisarmsOnLeaving) {
    CToggleButton button({10, 10, 20, 10}, kBlue);
    EXPECT_TRUE(button.HitHover({15, 15}));
    EXPECT_FALSE(button.HitHover({16, 15}));
    EXPECT_TRUE(button.IsHovered());
    EXPECT_FALSE(button.HitClick({15, 15}, false));
    EXPECT_TRUE(button.IsArmed());
    EXPECT_TRUE(button.HitHover({0, 0}));
    EXPECT_FALSE(button.IsArmed());
    EXPECT_FALSE(button.HitHover({1, 0}));
}

// White stands for no frame colour of its own: such a button shows a frame only while hovered. A
// coloured one keeps its colour in the outer ring when hovered and gives up just the inner ring to
// the hover colour.
TEST(ToggleButton, FramesByColourAndHover) {
    struct Case {
        const char* name;
        wxColour colour;
        bool hovered;
        std::vector<wxColour> rings;  // outer to inner; empty: nothing drawn
    };
    const Case kCases[] = {
        {"white, not hovered: nothing", kWhite, false, {}},
        {"white, hovered: 2 pixels of hover", kWhite, true, {kHover, kHover}},
        {"coloured, not hovered: 2 pixels of its colour", kBlue, false, {kBlue, kBlue}},
        {"coloured, hovered: its colour, then hover inset by 1", kBlue, true, {kBlue, kHover}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CToggleButton button({4, 5, 30, 20}, c.colour);
        if (c.hovered) button.HitHover({10, 10});
        button.SetOn(true);  // the on state does not show in a toggle button's frame
        CPixelCanvas canvas(40, 40, kGrey);
        const wxImage before = canvas.Pixels();
        button.Draw(canvas.Layer());
        const wxImage pixels = canvas.Pixels();
        if (c.rings.empty()) {
            EXPECT_TRUE(AllColour(pixels, {0, 0, 40, 40}, kGrey));
            // The ring checks below read rings[0] and rings[1], which an empty list does not have.
            continue;
        }
        // The two rings are checked one pixel each because they may differ in colour. The inner
        // one is the button's rectangle shrunk by 1 on each side, (5, 6, 28, 18), which leaves (6,
        // 7, 26, 16) untouched.
        EXPECT_TRUE(HasFrame(pixels, {4, 5, 30, 20}, c.rings[0], 1));
        EXPECT_TRUE(HasFrame(pixels, {5, 6, 28, 18}, c.rings[1], 1));
        EXPECT_TRUE(AllColour(pixels, {6, 7, 26, 16}, kGrey));
        EXPECT_TRUE(UnchangedOutside(pixels, before, {{4, 5, 30, 20}}));
    }
}

// The time over the period is dropped at a step, not carried on. Tick 6 brings 120 ms, which is
// more than 100, and the next step comes at tick 12; with the extra 20 ms kept it would come at
// tick 11.
TEST(AnimatedButton, StepsOncePerPeriodThroughThePhases) {
    CAnimatedButton button({0, 0, 10, 10}, 100);
    EXPECT_EQ(button.GetPhase(), 0);
    EXPECT_TRUE(button.IsRising());
    // Ticks of 20 ms: a step on every sixth tick, once more than 100 ms have passed.
    std::vector<int> stepTicks;
    std::vector<int> phases;
    int previous = button.GetPhase();
    bool previousRising = button.IsRising();
    for (int tick = 1; tick <= 72; ++tick) {
        button.Step(20);
        // Watching the phase alone would miss the turns, where the phase repeats and only the
        // direction changes.
        if (button.GetPhase() != previous || button.IsRising() != previousRising) {
            stepTicks.push_back(tick);
        }
        // Samples the phase right after each expected step: 72 ticks make 12 steps, enough for the
        // full cycle of 10 and the start of the next.
        if (tick % 6 == 0) phases.push_back(button.GetPhase());
        previous = button.GetPhase();
        previousRising = button.IsRising();
    }
    // Turns at 4 and 0 take a step of their own, which repeats the phase.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2}));
    EXPECT_EQ(stepTicks, (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72}));
}

// Step advances the phase whether the button is on or off, but returns true only when it has
// stepped while on. Switching on does not restart the phase: it goes from 1 to 2.
TEST(AnimatedButton, OnlyALitStepAsksForARedraw) {
    CAnimatedButton button({0, 0, 10, 10}, 50);
    EXPECT_FALSE(button.Step(51));  // stepped, but off
    EXPECT_EQ(button.GetPhase(), 1);
    button.SetOn(true);
    // Also shows that the 1 ms left over from the 51 above is gone: with it the sum would be 51
    // and this call would step. The next 1 ms takes the time from 50 to 51.
    EXPECT_FALSE(button.Step(50));  // not more than the period
    EXPECT_TRUE(button.Step(1));
    EXPECT_EQ(button.GetPhase(), 2);
}

TEST(AnimatedButton, KeepsSteppingPastTheOldIntLimit) {
    // An int summing every tick would overflow after about 24.8 days of idle ticks; only the
    // time since the last step is kept, so the rhythm holds for any run time.
    CAnimatedButton button({0, 0, 10, 10}, 100);
    button.SetOn(true);
    // However long a tick is, it makes one step only. The time starts again from 0 after it, so
    // the INT_MAX of the next call is added to 0 and still fits an int.
    EXPECT_TRUE(button.Step(INT_MAX - 10));
    EXPECT_EQ(button.GetPhase(), 1);
    EXPECT_TRUE(button.Step(INT_MAX));
    EXPECT_EQ(button.GetPhase(), 2);
    // Five ticks come to exactly 100 ms, which is not yet more than the period; the sixth makes it
    // 120 and steps.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(button.Step(20)) << "tick " << i;
    EXPECT_TRUE(button.Step(20));
    EXPECT_EQ(button.GetPhase(), 3);
    // 2^31 ms and more in total, in ticks of 1,000,000,000 ms: a step on every tick.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(button.Step(1000000000)) << "tick " << i;
    EXPECT_EQ(button.GetPhase(), 0);  // 4, 4 (the turn), 3, 2, 1, 0
}

// The pulse adds (10, 30, 10) to the selection colour for each phase: phase 2 gives (213 + 20, 23
// + 60, 143 + 20) = (233, 83, 163), and phase 4 gives (253, 143, 183), whose red is just within
// the 255 a channel can hold. The hover colour shows only while the button is off.
TEST(AnimatedButton, FramesPulseWhileOn) {
    struct Case {
        const char* name;
        int steps;  // of a rising button from phase 0
        bool on;
        bool hovered;
        wxColour colour;  // of the 2-pixel frame; grey: nothing drawn
    };
    const Case kCases[] = {
        {"on at phase 0", 0, true, false, kSelection},
        {"on at phase 4", 4, true, false, wxColour(253, 143, 183)},
        {"on at phase 2", 2, true, false, wxColour(233, 83, 163)},
        {"on and hovered pulses too", 4, true, true, wxColour(253, 143, 183)},
        {"off and hovered", 4, false, true, kHover},
        {"off", 0, false, false, kGrey},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CAnimatedButton button({4, 5, 30, 20}, 10);
        // A tick of 11 ms is more than the period of 10, so each call is one step. This works up
        // to 4 steps: a fifth would be the turn, which leaves the phase at 4, and the check below
        // would stop the test.
        for (int i = 0; i < c.steps; ++i) button.Step(11);
        ASSERT_EQ(button.GetPhase(), c.steps);
        // Switched on only after the steps, since an off button steps as well and its phase is
        // kept.
        button.SetOn(c.on);
        if (c.hovered) button.HitHover({10, 10});
        CPixelCanvas canvas(40, 40, kGrey);
        const wxImage before = canvas.Pixels();
        button.Draw(canvas.Layer());
        const wxImage pixels = canvas.Pixels();
        // For the row that draws nothing the colour is the canvas grey, so the same check then
        // says that the frame's place is still background.
        EXPECT_TRUE(HasFrame(pixels, {4, 5, 30, 20}, c.colour, 2));
        EXPECT_TRUE(AllColour(pixels, {6, 7, 26, 16}, kGrey));
        EXPECT_TRUE(UnchangedOutside(pixels, before, {{4, 5, 30, 20}}));
    }
}

}  // namespace
