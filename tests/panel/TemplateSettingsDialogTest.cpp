// The template settings dialog: what it shows of a template's settings record, what its OK stores
// (always one "Edit Template Settings" step, undone whole), which rows each product's answers
// hide, and a modal run.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "BeepCounter.h"
#include "DialogInput.h"
#include "EditorLayouts.h"
#include "ModalDriver.h"
#include "RecordingPanelHost.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/fields/XRCLookup.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Callers dereference what these lookups return without a check, so each name has to match the XRC
// resource letter for letter, "Keybaord_Midi_Channel" included.
wxSpinCtrl* Spin(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxSpinCtrl>(&dialog, name);
}
wxCheckBox* Box(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxCheckBox>(&dialog, name);
}
wxChoice* Choice(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxChoice>(&dialog, name);
}
wxTextCtrl* Field(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxTextCtrl>(&dialog, name);
}
// Reads the characters in the field, not the control's number. The two can differ while typed text
// is uncommitted, and the letters test needs to see "x".
wxString Text(wxWindow& dialog, const char* name) { return Spin(dialog, name)->GetTextValue(); }
// Copied into a vector so that EXPECT_EQ can compare the entries, order included, with the lists
// in the case table.
std::vector<wxString> Entries(wxWindow& dialog, const char* name) {
    const wxArrayString entries = Choice(dialog, name)->GetStrings();
    return std::vector<wxString>(entries.begin(), entries.end());
}

// Calls the handler directly instead of clicking the button. No events are processed in between,
// so a test can press OK right after typing and see whether OnOK takes up the pending text by
// itself.
void PressOK(CTemplateSettings& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.OnOK(ok);
}

// A record with every field set apart from its default.
void DistinctSettings(CTemplateLocalData& r) {
    // The tests look for this name in the dialog to show that the stored record reached the
    // fields.
    r.SetName("Old Name");
    r.SetMfrName("Maker");
    r.m_spare1 = 11;
    r.m_spare5 = 15;
    // Channels are stored one below what the dialog shows, so this 3 stands for channel 4.
    r.m_keyboardMIDIChannel = 3;
    r.m_velocityCurve = 5;
    // Octaves are stored four above what the dialog shows, so this 6 stands for +2.
    r.m_octave = 6;
    r.m_keyboardMIDIPort1 = false;
    r.m_keyboardMIDIPort2 = true;
    r.m_keyboardUSBPort = false;
    r.m_aftertouch = false;
    r.m_autoSnapshot = true;
    r.m_synthTemplate = true;
    r.m_overrideMIDIChannel = 7;
    r.m_padXAxisType = 1;
    r.m_padYAxisType = 2;
    r.m_groupPages = 4;
    // Kept within the count of 4 above, since the dialog lowers a page number that lies beyond the
    // count.
    r.m_groupPageNumber = 2;
    r.m_synthByControl = 2;
    r.m_synthByMIDI = 1;
}

// Each test gets a new fixture, and so a new template with an empty history. The layouts are
// declared before the template, so they are loaded first and released last.
class TemplateSettingsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test tries to build the dialog
    // without its layouts.
    void SetUp() override { ASSERT_TRUE(m_layouts.IsOk()); }

    // This is the live record, which OK and Undo change. A test that wants to compare with an
    // earlier state has to copy it first.
    CTemplateLocalData& Settings() { return *m_template.GetLocalData(); }

    // The dialog is created without a parent and is not shown. The caller owns it, and it goes
    // when the pointer leaves scope, so a loop gets a new dialog for each case.
    std::unique_ptr<CTemplateSettings> Open() {
        auto dialog = std::make_unique<CTemplateSettings>();
        EXPECT_TRUE(dialog->Create(nullptr, &m_template));
        return dialog;
    }

    CEditorLayoutsLoaded m_layouts;
    CHarmakTemplate m_template;
};

}  // namespace

// Every case runs the same course on the one shared template: store a record, open the dialog,
// look, edit, then OK or Cancel. After OK the new record is checked and a single Undo has to bring
// the old one back.
TEST_F(TemplateSettingsTest, EditsThenOKOrCancel) {
    // "shows" may be null and is then skipped. "record" may be null only when "ok" is false,
    // because the OK path calls it without a check.
    struct Case {
        const char* name;
        // Runs on a record that was just reset to its defaults, so a case sets only the fields it
        // is about.
        std::function<void(CTemplateLocalData&)> store;
        std::function<void(CTemplateSettings&)> shows;  // before the edit
        std::function<void(CTemplateSettings&)> edit;
        bool ok;  // OK, else Cancel
        std::function<void(const CTemplateLocalData& before, const CTemplateLocalData& after)>
            record;  // after OK: one "Edit Template Settings" step
    };
    // Compares the whole record, so a field that OK rewrites by accident fails the case even if
    // the case never mentions it.
    const auto fieldsAsBefore = [](const CTemplateLocalData& before,
                                   const CTemplateLocalData& after) {
        EXPECT_TRUE(after == before);
    };
    const Case kCases[] = {
        {"a keyboard channel stored as 0 shows 1; 16 stores 15",
         [](CTemplateLocalData& r) { r.m_keyboardMIDIChannel = 0; },
         [](CTemplateSettings& d) { EXPECT_EQ(Text(d, "Keybaord_Midi_Channel"), "1"); },
         [](CTemplateSettings& d) { TypeInSpin(Spin(d, "Keybaord_Midi_Channel"), "16"); }, true,
         [](const CTemplateLocalData&, const CTemplateLocalData& r) {
             // The field counts from 1 and the record from 0: 16 - 1 = 15.
             EXPECT_EQ(r.m_keyboardMIDIChannel, 15);
         }},
        {"an octave stored as 4 shows 0; -2 stores 2",
         [](CTemplateLocalData& r) { r.m_octave = 4; },
         [](CTemplateSettings& d) { EXPECT_EQ(Text(d, "Octave_Setting"), "0"); },
         [](CTemplateSettings& d) { TypeInSpin(Spin(d, "Octave_Setting"), "-2"); }, true,
         [](const CTemplateLocalData&, const CTemplateLocalData& r) { EXPECT_EQ(r.m_octave, 2); }},
        {"a new name", DistinctSettings,
         [](CTemplateSettings& d) { EXPECT_EQ(Field(d, "Template_Name")->GetValue(), "Old Name"); },
         [](CTemplateSettings& d) { Field(d, "Template_Name")->SetValue("Bass Lead"); }, true,
         [](const CTemplateLocalData& before, const CTemplateLocalData& r) {
             EXPECT_EQ(r.GetName(), "Bass Lead");
             // Putting the old name back into a copy and comparing the whole record proves that
             // the name was the only thing OK changed.
             CTemplateLocalData rest = r;
             rest.SetName(before.GetName());
             EXPECT_TRUE(rest == before);
         }},
        // A converted template's pad mode 3 has no entry on the Harmak: no selection wrote 0.
        {"an untouched OK keeps every field, a pad mode without an entry too",
         [](CTemplateLocalData& r) {
             // Starts from values away from the defaults. A field that OK reset to its default
             // would otherwise look untouched.
             DistinctSettings(r);
             r.m_padXAxisType = 3;
             r.m_padYAxisType = 3;
             // The synth control choice has no entry for 9 either, so the rule is tested on a
             // second kind of choice.
             r.m_synthByControl = 9;
         },
         [](CTemplateSettings& d) {
             // With no selection there is nothing to read back from the control, so OK has to
             // leave the stored number alone.
             EXPECT_EQ(Choice(d, "Pad_X_Type")->GetSelection(), wxNOT_FOUND);
             EXPECT_EQ(Choice(d, "Synth_By_Control")->GetSelection(), wxNOT_FOUND);
         },
         [](CTemplateSettings&) {}, true, fieldsAsBefore},
        // SetValue clamped them to the fields' ranges, and OK wrote the clamped values back.
        {"an octave of 20 and an override channel of 100 survive an untouched OK",
         [](CTemplateLocalData& r) {
             // 20 - 4 = 16 lies far above the octave field's top value of 4, and 100 lies above
             // the top channel of 16.
             r.m_octave = 20;
             r.m_overrideMIDIChannel = 100;
         },
         [](CTemplateSettings& d) {
             // The fields show their nearest limit while the record keeps its own numbers. Only a
             // field the user has changed may overwrite them.
             EXPECT_EQ(Text(d, "Octave_Setting"), "4");
             EXPECT_EQ(Text(d, "Override_Midi_Channel"), "16");
         },
         [](CTemplateSettings&) {}, true, fieldsAsBefore},
        {"Restore Defaults, then OK stores the defaults", DistinctSettings, nullptr,
         [](CTemplateSettings& d) {
             // The button fills only the controls. The checks that follow read the dialog, and the
             // Cancel case below proves that the record has not been touched by then.
             Press(d, XRCID("Restore_Defaults"));
             EXPECT_EQ(Field(d, "Template_Name")->GetValue(), "Untitled");
             EXPECT_EQ(Field(d, "Manufacturer_Name")->GetValue(), "Unknown");
             // A shown curve of 3 is a stored 2, by the same offset of one that makes a stored 6
             // show as 7 in the letters test.
             EXPECT_EQ(Text(d, "Velocity_Curve"), "3");
             EXPECT_EQ(Text(d, "Octave_Setting"), "0");
             EXPECT_EQ(Text(d, "Keybaord_Midi_Channel"), "1");
             for (const char* on :
                  {"Enable_Midi_Port_1", "Enable_Midi_Port_2", "Enable_USB_Port", "After_Touch"})
                 EXPECT_TRUE(Box(d, on)->GetValue()) << on;
             EXPECT_EQ(Choice(d, "Pad_X_Type")->GetStringSelection(), "No Spring / Hold");
         },
         true,
         [](const CTemplateLocalData&, const CTemplateLocalData& r) {
             // A newly constructed record is the yardstick here, so its constructor and the values
             // the button fills in have to agree on every field.
             EXPECT_TRUE(r == CTemplateLocalData());
         }},
        {"Restore Defaults, then Cancel", DistinctSettings, nullptr,
         [](CTemplateSettings& d) { Press(d, XRCID("Restore_Defaults")); }, false, nullptr},
        {"edits, then Cancel", DistinctSettings, nullptr,
         [](CTemplateSettings& d) {
             // A spin field, a check box and a text field are each changed, so Cancel is tried
             // against three kinds of control.
             TypeInSpin(Spin(d, "Velocity_Curve"), "90");
             Tick(Box(d, "Auto_Snapshot"), false);
             Field(d, "Template_Name")->SetValue("Other");
         },
         false, nullptr},
    };
    // The cases share one template, so the first lines of the loop have to clear away whatever the
    // case before left behind.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Has to come before the dialog opens: the checks on CanUndo below hold only if the
        // history starts empty.
        m_template.ClearHistory();
        Settings().SetDefaults();
        c.store(Settings());
        // A copy, not a reference, as OK changes the live record under it.
        const CTemplateLocalData before = Settings();
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        if (c.shows) c.shows(*dialog);
        c.edit(*dialog);
        // Fields check typed text later, from the event loop. Processing events here lets those
        // checks finish before OK or Cancel, as they would for a user.
        ProcessEvents(10);
        if (!c.ok) {
            // Cancel must leave no trace: no step in the history and a record equal to the copy.
            Press(*dialog, wxID_CANCEL);
            EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
            EXPECT_FALSE(m_template.CanUndo());
            EXPECT_TRUE(Settings() == before);
            continue;
        }
        PressOK(*dialog);
        EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
        // One step for every OK, also when nothing changed.
        EXPECT_EQ(m_template.GetUndoDescription(), "Edit Template Settings");
        // Has to run before the Undo below, which takes the new values away again.
        c.record(before, Settings());
        // If OK had made one step per field, a single Undo would leave part of the edit in place
        // and CanUndo would still be true.
        m_template.Undo();
        EXPECT_TRUE(Settings() == before);
        EXPECT_FALSE(m_template.CanUndo());
    }
}

// Typing only checks a field: letters put the shown value back and nothing is stored (GTK's own
// field takes no letters; the test lets them in).
TEST_F(TemplateSettingsTest, LettersInAFieldPutTheShownValueBack) {
    // Curves are stored one below what is shown, so this 6 appears as 7.
    Settings().m_velocityCurve = 6;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wxSpinCtrl* curve = Spin(*dialog, "Velocity_Curve");
    AllowLettersInSpin(curve);
    TypeInSpin(curve, "x");
    // The letter is still there straight after typing, because the check waits for the event loop.
    // This also proves that the letter got in, without which the next check would show nothing.
    EXPECT_EQ(Text(*dialog, "Velocity_Curve"), "x");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Velocity_Curve"), "7");
    EXPECT_FALSE(m_template.CanUndo());
    EXPECT_EQ(Settings().m_velocityCurve, 6);
}

// The page count lowered the page number on every key press: typing "12" with page 5 set page 1
// at the "1".
TEST_F(TemplateSettingsTest, ThePageCountLowersThePageNumberOnlyWhenItCommits) {
    // Open() builds the rows from these answers, so they have to be set before it. The Harmak's
    // own answers hide the page rows.
    CTestApp::Get().Answers().hasGroupPages = true;
    Settings().m_groupPages = 8;
    Settings().m_groupPageNumber = 5;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wxSpinCtrl* pages = Spin(*dialog, "Number_Of_Group_Pages");
    // The first key of "12". For a moment the field reads 1, which is below page 5, and the page
    // must not follow it.
    TypeInSpin(pages, "1");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "5");
    TypeInSpin(pages, "12");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "5");
    // The committed count of 12 still has room for page 5, so the page stays.
    CommitSpin(pages);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "5");

    TypeInSpin(pages, "3");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "5");
    // Now the count of 3 is below page 5, so the commit lowers the page to 3.
    CommitSpin(pages);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "3");
    // The page number refuses a page beyond the count, and puts back the stored page, never
    // above the count.
    TypeInSpin(Spin(*dialog, "Group_Page_Number"), "4");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Group_Page_Number"), "3");

    // OK takes the commit step itself: a count typed below the page and never committed.
    TypeInSpin(pages, "2");
    PressOK(*dialog);
    // The page stood at 3, above the new count of 2, so OK has to store 2 for both.
    EXPECT_EQ(Settings().m_groupPages, 2);
    EXPECT_EQ(Settings().m_groupPageNumber, 2);
}

// A name pasted into the field is cut to what the unit holds, and OK stores the field's text.
TEST_F(TemplateSettingsTest, APastedNameIsCutAndStoredAsTheFieldShowsIt) {
    // Has to exist before the edits so that it hears both beeps.
    CBeepCounter beeps;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Field(*dialog, "Template_Name")->SetValue("Analogue Strings [Wide]");
    Field(*dialog, "Manufacturer_Name")->SetValue("Corvenna Instruments");
    // The pasted text has 23 characters and the field keeps the first 16. The manufacturer's name
    // below is cut from 20 to 13.
    EXPECT_EQ(Field(*dialog, "Template_Name")->GetValue(), "Analogue Strings");
    EXPECT_EQ(Field(*dialog, "Manufacturer_Name")->GetValue(), "Corvenna Inst");
    // One beep for each name that was cut.
    EXPECT_EQ(beeps.Count(), 2);
    PressOK(*dialog);
    EXPECT_EQ(Settings().GetName(), "Analogue Strings");
    EXPECT_EQ(Settings().GetMfrName(), "Corvenna Inst");
}

// The panel host names another template as the current one, so an OK that asked for the current
// template would change the wrong record.
TEST_F(TemplateSettingsTest, OKCommitsOnTheTemplateItWasOpenedFor) {
    CHarmakTemplate current;
    CRecordingPanelHost host;
    host.m_currentTemplate = &current;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    TypeInSpin(Spin(*dialog, "Velocity_Curve"), "9");
    PressOK(*dialog);
    // The typed 9 is stored as 8, in the template that was passed to Open().
    EXPECT_EQ(Settings().m_velocityCurve, 8);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Template Settings");
    // An empty history on the current template shows that the step went to one template only.
    EXPECT_FALSE(current.CanUndo());
}

TEST_F(TemplateSettingsTest, TheProductsAnswersHideRows) {
    // The rows the Harmak never shows.
    const std::vector<const char*> kHarmakHidden = {
        "Enable_USB_Port_B", "ID_USB2SPACER",         "Pot_Pickup",
        "ID_CATCHUPSPACER",  "Number_Of_Group_Pages", "ID_GROUPPAGECOUNTTEXT",
        "Group_Page_Number", "ID_CURRENTPAGETEXT",    "Synth_By_Control",
        "Synth_By_MIDI",     "Synth_By_Midi_Text",    "Synth_By_Control_Text"};
    // A product with port groups hides the channel and port rows, with their labels and spacers,
    // but keeps the curve and octave rows of the same page.
    const std::vector<const char*> kKeyboardGroupItems = {
        "Override_Midi_Channel", "ID_OVERRIDE_TEXT", "Keybaord_Midi_Channel", "ID_KBDCHANTEXT",
        "Enable_Midi_Port_1",    "ID_MIDI1SPACER",   "Enable_USB_Port",       "IUD_USBSPACER",
        "Enable_Midi_Port_2",    "ID_MIDI2SPACER"};
    // A window that neither list names is not checked in that case, so a new row has to be added
    // to the lists by hand.
    struct Case {
        const char* name;
        std::function<void(CTestApp::SAnswers&)> answers;
        std::vector<const char*> hidden;
        std::vector<const char*> shown;
        size_t pages;
        std::vector<wxString> padX, padY;
    };
    const Case kCases[] = {
        {"the Harmak",
         [](CTestApp::SAnswers&) {},
         kHarmakHidden,
         {"Template_Name", "Manufacturer_Name", "Override_Midi_Channel", "Auto_Snapshot",
          "Synth_Template", "Pad_X_Type", "Pad_Y_Type", "Keybaord_Midi_Channel", "Velocity_Curve",
          "Octave_Setting", "After_Touch", "Enable_Midi_Port_1", "Enable_Midi_Port_2",
          "Enable_USB_Port"},
         3,
         {"No Spring / Hold", "Spring Centre", "Spring Left"},
         {"No Spring / Hold", "Spring Centre", "Spring Down"}},
        {"no keyboard",
         [](CTestApp::SAnswers& a) { a.hasKeyboard = false; },
         {"Octave_Setting", "OCTAVE_TEXT", "Velocity_Curve", "ID_VELCURVETEXT", "Keyboard_Panel"},
         {"Template_Name"},
         2,
         {"No Spring / Hold", "Spring Centre", "Spring Left"},
         {"No Spring / Hold", "Spring Centre", "Spring Down"}},
        {"port groups",
         [](CTestApp::SAnswers& a) {
             // The second USB port is answered with yes here, but neither list names its box, so
             // this case decides nothing about it.
             a.usesMIDIGroups = true;
             a.hasSecondUSBPort = true;
         },
         kKeyboardGroupItems,
         {"Velocity_Curve", "Octave_Setting"},
         3,
         {"No Spring / Hold", "Spring Centre", "Spring Left"},
         {"No Spring / Hold", "Spring Centre", "Spring Down"}},
        {"right and up springs, group pages, synth options, pick-up, second USB port",
         [](CTestApp::SAnswers& a) {
             // The extra spring mode goes in at position 1 and moves the later entries down:
             // "Spring Centre" is entry 1 on the Harmak and entry 2 here. A stored mode therefore
             // cannot be taken for a position without regard to the product.
             a.hasRightUpSpringMode = true;
             a.hasGroupPages = true;
             a.hasSynthControlOptions = true;
             a.hasTemplatePotPickup = true;
             a.hasSecondUSBPort = true;
         },
         {},
         {"Number_Of_Group_Pages", "Group_Page_Number", "Synth_By_Control", "Synth_By_MIDI",
          "Pot_Pickup", "Enable_USB_Port_B"},
         3,
         {"No Spring / Hold", "Spring Right", "Spring Centre", "Spring Left"},
         {"No Spring / Hold", "Spring Up", "Spring Centre", "Spring Down"}},
        {"no pad types, manufacturer, snapshot, synth template or aftertouch",
         [](CTestApp::SAnswers& a) {
             // The pad lists are still expected to be filled, although both choices are hidden.
             a.hasPadAxisTypes = false;
             a.hasManufacturerName = false;
             a.hasAutoSnapshot = false;
             a.hasSynthTemplateOption = false;
             a.hasAftertouchSetting = false;
         },
         {"Pad_X_Type", "Pad_Y_Type", "PADXTYPE_TEXT", "PADYTYPE_TEXT", "Manufacturer_Name",
          "ID_MFRNAMELABEL", "Auto_Snapshot", "ID_SNAPSPACER", "Synth_Template", "ID_SYNTHSPACER",
          "After_Touch", "ID_AFTERSPACER"},
         {"Template_Name", "Velocity_Curve"},
         3,
         {"No Spring / Hold", "Spring Centre", "Spring Left"},
         {"No Spring / Hold", "Spring Centre", "Spring Down"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The answers belong to the one test application, so without this reset each case would
        // inherit those of the case before.
        CTestApp::Get().ResetAnswers();
        c.answers(CTestApp::Get().Answers());
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // IsShown() gives a window's own flag and ignores its parents, so both loops work although
        // the dialog itself is never shown.
        for (const char* name : c.hidden)
            EXPECT_FALSE(FindXRCWindow(dialog.get(), name)->IsShown()) << name;
        for (const char* name : c.shown)
            EXPECT_TRUE(FindXRCWindow(dialog.get(), name)->IsShown()) << name;
        auto* notebook = FindXRCControl<wxNotebook>(dialog.get(), "Template_Settings");
        // Without a keyboard the count is 2: the page leaves the notebook, yet "Keyboard_Panel"
        // can still be found under the dialog, hidden.
        EXPECT_EQ(notebook->GetPageCount(), c.pages);
        // The template page stays first whatever the product answers.
        EXPECT_EQ(notebook->GetPage(0)->GetName(), "Template_Panel");
        EXPECT_EQ(Entries(*dialog, "Pad_X_Type"), c.padX);
        EXPECT_EQ(Entries(*dialog, "Pad_Y_Type"), c.padY);
    }
}

TEST_F(TemplateSettingsTest, ModalRoundTrip) {
    DistinctSettings(Settings());
    int depthInside = 0;
    // The driver has to be in place before EditTemplateSettings, which does not return until the
    // dialog closes. The function runs while the dialog is up and has to close it.
    CModalDriver<CTemplateSettings> driver([&](CTemplateSettings& shown) {
        // Kept for a check after the dialog has closed: the depth must be 1 while it is open.
        depthInside = GetEditorApp().GetModalDepth();
        EXPECT_EQ(shown.GetTitle(), "Template settings");
        EXPECT_EQ(shown.GetId(), kTemplateSettingsId);
        // The validator's transfer showed the name as stored.
        EXPECT_EQ(Field(shown, "Template_Name")->GetValue(), "Old Name");
        Field(shown, "Template_Name")->SetValue("Pads");
        TypeInSpin(Spin(shown, "Keybaord_Midi_Channel"), "12");
        // The record holds 2 for this axis, so choosing entry 0 is a real change.
        Choose(Choice(shown, "Pad_Y_Type"), 0);
        Press(shown, wxID_OK);
    });
    EXPECT_TRUE(EditTemplateSettings(nullptr, &m_template));
    // Without this check, a driver that never met the dialog would leave the checks inside it
    // silently unrun.
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Template Settings");
    EXPECT_EQ(Settings().GetName(), "Pads");
    // Channel 12 is stored as 11.
    EXPECT_EQ(Settings().m_keyboardMIDIChannel, 11);
    EXPECT_EQ(Settings().m_padYAxisType, 0);
    // The X axis was not touched and keeps the 1 it was given, although its neighbour changed.
    EXPECT_EQ(Settings().m_padXAxisType, 1);

    // With no template there is nothing to edit, so the call returns false at once and needs no
    // driver.
    EXPECT_FALSE(EditTemplateSettings(nullptr, nullptr));
}

// Each page as the screen shows it (the screen to itself, as real input has it): the Harmak's
// rows, and every row a product can have.
TEST_F(TemplateSettingsTest, RealInputScreenshotsOfEveryPage) {
    struct Case {
        const char* suffix;
        std::function<void(CTestApp::SAnswers&)> answers;
    };
    const Case kCases[] = {{"", [](CTestApp::SAnswers&) {}},
                           {"-every-row", [](CTestApp::SAnswers& a) {
                                a.hasRightUpSpringMode = true;
                                a.hasGroupPages = true;
                                a.hasSynthControlOptions = true;
                                a.hasTemplatePotPickup = true;
                                a.hasSecondUSBPort = true;
                            }}};
    // Stored once for both cases, since no case presses OK.
    DistinctSettings(Settings());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.suffix);
        CTestApp::Get().ResetAnswers();
        c.answers(CTestApp::Get().Answers());
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // The picture is taken from the screen, so the dialog is moved to the corner.
        dialog->Move(0, 0);
        dialog->Show();
        auto* notebook = FindXRCControl<wxNotebook>(dialog.get(), "Template_Settings");
        const char* const kNames[] = {"template-settings-template", "template-settings-options",
                                      "template-settings-keyboard"};
        // The page number also picks the file name, so a product with a fourth page needs a fourth
        // entry in kNames.
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            // Gives the newly selected page time to paint before the screen is copied.
            ProcessEvents(50);
            EXPECT_NE(SaveScreenArtefact("dialogs", wxString(kNames[page]) + c.suffix,
                                         dialog->GetScreenRect()),
                      "");
        }
        dialog->Hide();
    }
}
