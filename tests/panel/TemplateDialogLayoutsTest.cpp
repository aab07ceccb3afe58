// The layouts of the template-wide dialogs as the files hold them, before any code touches the
// controls: the ranges their fields start with, the radio groups and the named spacers. (Names and
// classes: LayoutNamesTest.)

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "EditorLayouts.h"
#include "WxPrint.h"
#include "panel/fields/XRCLookup.h"

namespace {

// Loads dialogs from the XRC layouts into bare wxDialog objects and compares what their controls
// report with tables written in the tests. The first test passes SRange rows, both ends inclusive,
// to a helper that loads one layout per call; the second reads radio, choice and spacer controls
// directly. Each test needs its CEditorLayoutsLoaded before the first load, and checks it with
// IsOk.
struct SRange {
    const char* name;
    int min, max;
};

// Spin fields and sliders come in separate lists because the lookup is typed by control class; an
// empty list just skips its loop. A failed ASSERT returns from this helper only, so the calling
// test goes on to its next layout.
void ExpectRanges(const char* layout, std::initializer_list<SRange> spins,
                  std::initializer_list<SRange> sliders) {
    SCOPED_TRACE(layout);
    wxDialog dialog;
    ASSERT_TRUE(LoadXRCDialog(&dialog, nullptr, layout));
    for (const SRange& r : spins) {
        // Names the control in failure messages; together with the outer trace it shows both
        // layout and field.
        SCOPED_TRACE(r.name);
        wxSpinCtrl* spin = FindXRCControl<wxSpinCtrl>(&dialog, r.name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), r.min);
        EXPECT_EQ(spin->GetMax(), r.max);
    }
    for (const SRange& r : sliders) {
        SCOPED_TRACE(r.name);
        wxSlider* slider = FindXRCControl<wxSlider>(&dialog, r.name);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetMin(), r.min);
        EXPECT_EQ(slider->GetMax(), r.max);
    }
}

}  // namespace

TEST(TemplateDialogLayouts, FieldsStartWithTheirRanges) {
    // Declared before any dialog, so it is also destroyed after them.
    CEditorLayoutsLoaded layouts;
    ASSERT_TRUE(layouts.IsOk());
    // Both limits must match exactly: a Velocity_Offset of 0..127 would fail twice, 0 against 1
    // and 127 against 128.
    ExpectRanges("ID_KBDZONEDIALOG",
                 {{"Top_Note", 0, 127},
                  {"Bottom_Note", 0, 127},
                  {"Velocity_Offset", 1, 128},
                  {"Transpose", -64, 63},
                  {"Midi_Channel", 1, 16}},
                 {});
    ExpectRanges("ID_TEMPLATEDIALOG",
                 {{"Override_Midi_Channel", 0, 16},
                  {"Number_Of_Group_Pages", 1, 16},
                  {"Group_Page_Number", 1, 16},
                  {"Keybaord_Midi_Channel", 1, 16},
                  {"Velocity_Curve", 1, 128},
                  {"Octave_Setting", -4, 4}},
                 {});
    ExpectRanges("ID_DIALOG", {{"Common_Channel", 1, 16}, {"Midi_Channel", 1, 16}}, {});
    ExpectRanges(
        "ID_AUDIODIALOG", {},
        {{"ID_GAIN1", -64, 63}, {"ID_PAN1", -64, 63}, {"ID_GAIN2", -64, 63}, {"ID_PAN2", -64, 63}});
    // Sixteen sliders run 0..127 and five run -64..63; both ranges hold 128 positions.
    ExpectRanges(
        "ID_FXDIALOG", {},
        {{"ID_DELLEVEL", 0, 127},    {"ID_DELDECAY", 0, 127},      {"ID_DELWIDTH", 0, 127},
         {"ID_DELFEEDBACK", 0, 127}, {"ID_REVLEVEL", 0, 127},      {"ID_REVDECAY", 0, 127},
         {"ID_CHRLEVEL", 0, 127},    {"ID_CHRMODDEPTH", 0, 127},   {"ID_CHRRATE", 0, 127},
         {"ID_COMPRATIO", 0, 127},   {"ID_COMPATTACK", 0, 127},    {"ID_COMPDECAY", 0, 127},
         {"ID_COMPAUTO", 0, 127},    {"ID_DISTLEVEL", 0, 127},     {"ID_DISTCOMP", 0, 127},
         {"ID_EQMID", 0, 127},       {"ID_CHRMODCENTRE", -64, 63}, {"ID_COMPTHRESH", -64, 63},
         {"ID_DISTOUTPUT", -64, 63}, {"ID_EQLOW", -64, 63},        {"ID_EQHIGH", -64, 63}});
}

TEST(TemplateDialogLayouts, RadioGroupsSpacersAndEntries) {
    CEditorLayoutsLoaded layouts;
    ASSERT_TRUE(layouts.IsOk());
    wxDialog effects;
    ASSERT_TRUE(LoadXRCDialog(&effects, nullptr, "ID_FXDIALOG"));
    // One group: GTK always shows one of its buttons checked, the hidden one standing for none.
    EXPECT_TRUE(FindXRCControl<wxRadioButton>(&effects, "ID_BYPASS")->HasFlag(wxRB_GROUP));
    // In wxWidgets a radio button without wxRB_GROUP joins the group begun before it. The flag on
    // one of these would split the group and let two buttons be checked at once.
    for (const char* name : {"ID_LISTENRECORD", "ID_LISTENNORECORD", "ID_ROUTINGUNKNOWN"})
        EXPECT_FALSE(FindXRCControl<wxRadioButton>(&effects, name)->HasFlag(wxRB_GROUP)) << name;
    EXPECT_FALSE(FindXRCControl<wxRadioButton>(&effects, "ID_ROUTINGUNKNOWN")->IsShown());
    // The default reverb type is 3.
    EXPECT_GE(FindXRCControl<wxChoice>(&effects, "ID_REVTYPECHOICE")->GetCount(), 4u);
    EXPECT_GE(FindXRCControl<wxChoice>(&effects, "ID_DELTYPECHOICE")->GetCount(), 1u);
    EXPECT_GE(FindXRCControl<wxChoice>(&effects, "ID_CHRTYPECHOICE")->GetCount(), 1u);

    // Named spacers are empty windows, so hiding one closes its row.
    struct Spacers {
        const char* layout;
        // The list's backing array lives as long as kSpacers only because Spacers is an aggregate;
        // giving it a constructor that takes the list would leave this member dangling.
        std::initializer_list<const char*> names;
    };
    const Spacers kSpacers[] = {
        {"ID_KBDZONEDIALOG", {"ID_TEXTSPACER1", "ID_TEXTSPACER2"}},
        {"ID_TEMPLATEDIALOG",
         {"ID_SNAPSPACER", "ID_SYNTHSPACER", "ID_CATCHUPSPACER", "ID_AFTERSPACER", "ID_MIDI1SPACER",
          "ID_MIDI2SPACER", "IUD_USBSPACER", "ID_USB2SPACER"}},
    };
    for (const Spacers& s : kSpacers) {
        SCOPED_TRACE(s.layout);
        // A fresh dialog for each pass, destroyed with its controls before the next layout loads.
        wxDialog dialog;
        ASSERT_TRUE(LoadXRCDialog(&dialog, nullptr, s.layout));
        for (const char* name : s.names) {
            wxPanel* spacer = FindXRCControl<wxPanel>(&dialog, name);
            // Here ASSERT ends the whole test, so later spacers and the check after the loop don't
            // run.
            ASSERT_NE(spacer, nullptr) << name;
            EXPECT_TRUE(spacer->GetChildren().empty()) << name;
        }
    }
    // Loaded again because the loop's dialog for this layout is already gone.
    wxDialog settings;
    ASSERT_TRUE(LoadXRCDialog(&settings, nullptr, "ID_TEMPLATEDIALOG"));
    EXPECT_GE(FindXRCControl<wxChoice>(&settings, "Synth_By_Control")->GetCount(), 1u);
}
