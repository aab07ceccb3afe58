// The keyboard zone dialog on a Harmak template: what it shows, the zone its OK stores (one
// "Edit Keyboard Zone" step, only when something differs, undone whole), the note fields that
// keep each other in order without getting in the way of typing, and a modal run.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>

#include "DialogInput.h"
#include "EditorLayouts.h"
#include "ModalDriver.h"
#include "RecordingPanelHost.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/dialogs/KbdZoneDialog.h"
#include "panel/fields/XRCLookup.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

wxSpinCtrl* Spin(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxSpinCtrl>(&dialog, name);
}
wxCheckBox* Box(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxCheckBox>(&dialog, name);
}
wxString Label(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxStaticText>(&dialog, name)->GetLabel();
}
wxString Text(wxWindow& dialog, const char* name) { return Spin(dialog, name)->GetTextValue(); }

// Typing: the field's text as the key left it, then the pass in which its check runs.
void TypeNote(wxWindow& dialog, const char* name, const wxString& text) {
    TypeInSpin(Spin(dialog, name), text);
    ProcessEvents(10);
}

void PressOK(CKbdZoneDialog& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.OnOK(ok);
}

class KbdZoneDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_layouts.IsOk());
        m_template.ClearHistory();
    }

    CKeyboardZone& Zone(int index) { return *m_template.GetKeyboardZone(index); }

    std::unique_ptr<CKbdZoneDialog> Open(int index) {
        auto dialog = CreateKbdZoneDialog(nullptr, &m_template, index);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    CEditorLayoutsLoaded m_layouts;
    CHarmakTemplate m_template;
};

// A zone with every field set apart from its default.
void DistinctZone(CKeyboardZone& zone) {
    zone.Reset(true);
    zone.AssignNotes(30, 72);
    zone.m_velocityOffset = 3;
    zone.m_transpose = 60;
    zone.m_midiChannel = 4;
    zone.m_midiPort1 = true;
    zone.m_midiPort2 = false;
    zone.m_usbPort = true;
    zone.m_usbPort2 = false;
    zone.m_aftertouch = false;
}

}  // namespace

TEST_F(KbdZoneDialogTest, EditsThenOKOrCancel) {
    struct Case {
        const char* name;
        int index;
        std::function<void(CKeyboardZone&)> store;
        std::function<void(CKbdZoneDialog&)> edit;
        bool ok;  // OK, else Cancel
        // What the dialog shows after the edits, and after OK (its commit step may move a note).
        std::function<void(CKbdZoneDialog&)> shows;
        std::function<void(CKbdZoneDialog&)> showsAfterOK;
        const char* description;  // "" for no command
        std::function<void(const CKeyboardZone& stored)> record;
    };
    const Case kCases[] = {
        {"the shown forms of the stored values, and an untouched OK stores nothing", 1,
         [](CKeyboardZone& z) {
             z.m_velocityOffset = 2;
             z.m_transpose = 64;
             z.m_midiChannel = 0;
         },
         [](CKbdZoneDialog&) {}, true,
         [](CKbdZoneDialog& d) {
             EXPECT_EQ(d.GetTitle(), "Keyboard zone 2 settings");
             EXPECT_EQ(d.GetId(), kKeyboardZoneDialogId);
             EXPECT_EQ(Text(d, "Velocity_Offset"), "3");
             EXPECT_EQ(Text(d, "Transpose"), "0");
             EXPECT_EQ(Text(d, "Midi_Channel"), "1");
         },
         nullptr, "", nullptr},
        {"velocity and a typed top note", 0, DistinctZone,
         [](CKbdZoneDialog& d) {
             TypeInSpin(Spin(d, "Velocity_Offset"), "10");
             TypeNote(d, "Top_Note", "40");
         },
         true,
         [](CKbdZoneDialog& d) {
             EXPECT_EQ(Text(d, "Top_Note"), "40");
             EXPECT_EQ(Label(d, "Top_Note_Name"), "E1");
         },
         nullptr, "Edit Keyboard Zone",
         [](const CKeyboardZone& z) {
             EXPECT_EQ(z.m_velocityOffset, 9);
             EXPECT_EQ(z.GetTopNote(), 40);
             EXPECT_EQ(z.GetBottomNote(), 30);
             EXPECT_LE(z.GetBottomNote(), 40);
         }},
        {"a top note above 127 puts the stored one back", 0, DistinctZone,
         [](CKbdZoneDialog& d) { TypeNote(d, "Top_Note", "200"); }, true,
         [](CKbdZoneDialog& d) {
             EXPECT_EQ(Text(d, "Top_Note"), "72");
             EXPECT_EQ(Label(d, "Top_Note_Name"), "C4");
         },
         nullptr, "", nullptr},
        {"the second USB port clears the first", 0, DistinctZone,
         [](CKbdZoneDialog& d) { Tick(Box(d, "Enable_USB_Port_2"), true); }, true,
         [](CKbdZoneDialog& d) { EXPECT_FALSE(Box(d, "Enable_USB_Port")->GetValue()); }, nullptr,
         "Edit Keyboard Zone",
         [](const CKeyboardZone& z) {
             EXPECT_FALSE(z.m_usbPort);
             EXPECT_TRUE(z.m_usbPort2);
         }},
        {"edits, then Cancel", 0, DistinctZone,
         [](CKbdZoneDialog& d) {
             TypeInSpin(Spin(d, "Transpose"), "-12");
             TypeNote(d, "Bottom_Note", "50");
             Tick(Box(d, "Mod_Wheel"), false);
         },
         false, nullptr, nullptr, "", nullptr},
        // The hidden group choices carry groups by entry; one outside them is no entry.
        {"a channel group without an entry survives an OK that changes the velocity", 0,
         [](CKeyboardZone& z) {
             DistinctZone(z);
             z.m_chanGroup = static_cast<eMIDIGroup>(5);
             z.m_portGroup = static_cast<eMIDIGroup>(2);
         },
         [](CKbdZoneDialog& d) { TypeInSpin(Spin(d, "Velocity_Offset"), "20"); }, true, nullptr,
         nullptr, "Edit Keyboard Zone",
         [](const CKeyboardZone& z) {
             EXPECT_EQ(z.m_chanGroup, 5);
             EXPECT_EQ(z.m_portGroup, 2);
             EXPECT_EQ(z.m_velocityOffset, 19);
         }},
        // OK started from a fresh zone and set the top, then the bottom, which the zone refused
        // above the top and stored as 0.
        {"a bottom note typed above the top stores a one-note zone at the top", 0,
         [](CKeyboardZone& z) {
             DistinctZone(z);
             z.AssignNotes(30, 60);
         },
         [](CKbdZoneDialog& d) { TypeNote(d, "Bottom_Note", "80"); }, true,
         [](CKbdZoneDialog& d) { EXPECT_EQ(Text(d, "Bottom_Note"), "80"); },
         [](CKbdZoneDialog& d) {
             EXPECT_EQ(Text(d, "Bottom_Note"), "60");
             EXPECT_EQ(Label(d, "Bottom_Note_Name"), "C3");
         },
         "Edit Keyboard Zone",
         [](const CKeyboardZone& z) {
             EXPECT_EQ(z.GetBottomNote(), 60);
             EXPECT_EQ(z.GetTopNote(), 60);
         }},
        {"notes stored out of order stay so through an OK that does not touch them", 0,
         [](CKeyboardZone& z) {
             DistinctZone(z);
             z.AssignNotes(80, 60);
         },
         [](CKbdZoneDialog& d) { Tick(Box(d, "Pitch_Bend"), false); }, true,
         [](CKbdZoneDialog& d) {
             EXPECT_EQ(Text(d, "Bottom_Note"), "80");
             EXPECT_EQ(Text(d, "Top_Note"), "60");
         },
         nullptr, "Edit Keyboard Zone",
         [](const CKeyboardZone& z) {
             EXPECT_EQ(z.GetBottomNote(), 80);
             EXPECT_EQ(z.GetTopNote(), 60);
             EXPECT_FALSE(z.m_pitchBend);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestApp::Get().Answers().hasSecondUSBPort = true;
        m_template.ClearHistory();
        Zone(c.index).Reset(false);
        c.store(Zone(c.index));
        const CKeyboardZone before = Zone(c.index);
        auto dialog = Open(c.index);
        ASSERT_NE(dialog, nullptr);
        c.edit(*dialog);
        if (c.shows) c.shows(*dialog);
        if (c.ok) {
            PressOK(*dialog);
            EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
            if (c.showsAfterOK) c.showsAfterOK(*dialog);
        } else {
            Press(*dialog, wxID_CANCEL);
            EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        }
        if (*c.description == '\0') {
            EXPECT_FALSE(m_template.CanUndo());
            EXPECT_TRUE(Zone(c.index) == before);
            continue;
        }
        EXPECT_EQ(m_template.GetUndoDescription(), c.description);
        if (c.record) c.record(Zone(c.index));
        m_template.Undo();
        EXPECT_TRUE(Zone(c.index) == before);
        EXPECT_FALSE(m_template.CanUndo());
    }
}

// Typing "40" over a top note of 72 with the bottom at 30 first gives "4": coupled on every key,
// the bottom's range became 0..4 and its 30 was clamped to 4 under a stale name; the top's
// minimum of 30 refused "4", so 40 could not be typed at all.
TEST_F(KbdZoneDialogTest, TypingANoteTouchesNeitherRangeUntilTheFieldCommits) {
    Zone(0).AssignNotes(30, 72);
    auto dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    wxSpinCtrl* top = Spin(*dialog, "Top_Note");
    wxSpinCtrl* bottom = Spin(*dialog, "Bottom_Note");
    // Coupled from the start.
    EXPECT_EQ(top->GetMin(), 30);
    EXPECT_EQ(bottom->GetMax(), 72);

    TypeNote(*dialog, "Top_Note", "4");
    EXPECT_EQ(Text(*dialog, "Top_Note"), "4");
    EXPECT_EQ(Label(*dialog, "Top_Note_Name"), "E-2");
    TypeNote(*dialog, "Top_Note", "40");
    EXPECT_EQ(Text(*dialog, "Top_Note"), "40");
    EXPECT_EQ(Label(*dialog, "Top_Note_Name"), "E1");
    EXPECT_EQ(Text(*dialog, "Bottom_Note"), "30");
    EXPECT_EQ(Label(*dialog, "Bottom_Note_Name"), "F#0");
    EXPECT_EQ(bottom->GetMax(), 72);

    // The field commits (focus loss, Return, arrows): now the bottom follows.
    CommitSpin(top);
    EXPECT_EQ(bottom->GetMin(), 0);
    EXPECT_EQ(bottom->GetMax(), 40);
    EXPECT_EQ(Text(*dialog, "Bottom_Note"), "30");
    EXPECT_EQ(Label(*dialog, "Bottom_Note_Name"), "F#0");

    // A committed note beyond the other end is set to that end, visibly, with its name.
    TypeNote(*dialog, "Bottom_Note", "50");
    CommitSpin(bottom);
    EXPECT_EQ(Text(*dialog, "Bottom_Note"), "40");
    EXPECT_EQ(Label(*dialog, "Bottom_Note_Name"), "E1");
    EXPECT_EQ(top->GetMin(), 40);
    EXPECT_EQ(top->GetMax(), 127);
}

TEST_F(KbdZoneDialogTest, NothingOpensWithoutAZone) {
    EXPECT_EQ(CreateKbdZoneDialog(nullptr, &m_template, 4), nullptr);
    EXPECT_EQ(CreateKbdZoneDialog(nullptr, &m_template, -1), nullptr);
    EXPECT_EQ(CreateKbdZoneDialog(nullptr, nullptr, 0), nullptr);
    // Nothing is shown: a modal dialog would meet no driver and hang.
    EXPECT_FALSE(EditKeyboardZone(nullptr, &m_template, 4));
    EXPECT_FALSE(m_template.CanUndo());
}

TEST_F(KbdZoneDialogTest, PortsThatTheProductLacksAreNotShown) {
    struct Case {
        const char* name;
        bool secondMIDI, secondUSB;
    };
    const Case kCases[] = {{"the Harmak: a second MIDI port, one USB port", true, false},
                           {"both second ports", true, true},
                           {"neither", false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestApp::Get().Answers().hasSecondMIDIPort = c.secondMIDI;
        CTestApp::Get().Answers().hasSecondUSBPort = c.secondUSB;
        auto dialog = Open(0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Box(*dialog, "Enable_Midi_Port_2")->IsShown(), c.secondMIDI);
        EXPECT_EQ(Box(*dialog, "Enable_USB_Port_2")->IsShown(), c.secondUSB);
        for (const char* hidden : {"Midi_Channel_Group", "Midi_Port_Group", "ID_MIDICHANGROUPTEXT",
                                   "ID_MIDIGROUPTEXT", "ID_TEXTSPACER1", "ID_TEXTSPACER2"})
            EXPECT_FALSE(FindXRCWindow(dialog.get(), hidden)->IsShown()) << hidden;
        EXPECT_EQ(FindXRCControl<wxChoice>(dialog.get(), "Midi_Channel_Group")->GetString(2),
                  "Keyboard");
    }
}

// Every OK ran on the main frame's current template, whichever template the dialog edited.
TEST_F(KbdZoneDialogTest, OKCommitsOnTheTemplateItWasOpenedFor) {
    CHarmakTemplate current;
    CRecordingPanelHost host;
    host.m_currentTemplate = &current;
    auto dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    TypeInSpin(Spin(*dialog, "Midi_Channel"), "9");
    PressOK(*dialog);
    EXPECT_EQ(Zone(0).m_midiChannel, 8);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Keyboard Zone");
    EXPECT_FALSE(current.CanUndo());
}

// A double click on a zone bar opens this dialog through the keyboard's factory and the host's
// modal runner, and its OK commits on the template the keyboard showed.
TEST_F(KbdZoneDialogTest, TheOnScreenKeyboardOpensItThroughItsFactory) {
    CRecordingPanelHost host;
    host.m_currentTemplate = &m_template;
    host.m_onModal = [](wxDialog& shown) -> int {
        auto* zone = dynamic_cast<CKbdZoneDialog*>(&shown);
        EXPECT_NE(zone, nullptr);
        if (!zone) return wxID_CANCEL;
        TypeInSpin(Spin(*zone, "Midi_Channel"), "3");
        PressOK(*zone);
        return zone->GetReturnCode();
    };
    CKeyboardDisplay keyboard("");
    keyboard.EditZone(1);
    ASSERT_EQ(host.m_modalRuns.size(), 1u);
    EXPECT_EQ(host.m_modalRuns[0].title, "Keyboard zone 2 settings");
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Keyboard Zone");
    EXPECT_EQ(Zone(1).m_midiChannel, 2);
}

// The event table, inside the dialog's own modal loop, through the entry point.
TEST_F(KbdZoneDialogTest, ModalRoundTrip) {
    Zone(2).AssignNotes(10, 100);
    int depthInside = 0;
    CModalDriver<CKbdZoneDialog> driver([&](CKbdZoneDialog& shown) {
        depthInside = GetEditorApp().GetModalDepth();
        EXPECT_EQ(shown.GetTitle(), "Keyboard zone 3 settings");
        TypeInSpin(Spin(shown, "Transpose"), "12");
        TypeInSpin(Spin(shown, "Top_Note"), "90");
        CommitSpin(Spin(shown, "Top_Note"));
        Tick(Box(shown, "After_Touch"), false);
        Press(shown, wxID_OK);
    });
    EXPECT_TRUE(EditKeyboardZone(nullptr, &m_template, 2));
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Keyboard Zone");
    EXPECT_EQ(Zone(2).m_transpose, 76);
    EXPECT_EQ(Zone(2).GetTopNote(), 90);
    EXPECT_FALSE(Zone(2).m_aftertouch);

    // The close box ends it as Cancel.
    m_template.ClearHistory();
    CModalDriver<CKbdZoneDialog> closer([](CKbdZoneDialog& shown) {
        TypeInSpin(Spin(shown, "Transpose"), "-5");
        shown.Close();
    });
    EXPECT_TRUE(EditKeyboardZone(nullptr, &m_template, 2));
    EXPECT_TRUE(closer.Acted());
    EXPECT_FALSE(m_template.CanUndo());
    EXPECT_EQ(Zone(2).m_transpose, 76);
}

// Real keys on the shown dialog: select all in the top note, "40", Tab.
TEST_F(KbdZoneDialogTest, RealInputTypingATopNoteOverABottomNote) {
    Zone(0).AssignNotes(30, 72);
    auto dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    dialog->Move(0, 0);
    dialog->Show();
    wxSpinCtrl* top = Spin(*dialog, "Top_Note");
    wxSpinCtrl* bottom = Spin(*dialog, "Bottom_Note");
    ASSERT_TRUE(FocusForInput(top));
    SelectAllText();
    TypeText("40");
    PressKey(WXK_TAB);
    ProcessEvents(50);
    EXPECT_EQ(top->GetTextValue(), "40");
    EXPECT_EQ(Label(*dialog, "Top_Note_Name"), "E1");
    EXPECT_EQ(bottom->GetTextValue(), "30");
    EXPECT_EQ(Label(*dialog, "Bottom_Note_Name"), "F#0");
    EXPECT_EQ(bottom->GetMin(), 0);
    EXPECT_EQ(bottom->GetMax(), 40);
    EXPECT_NE(SaveScreenArtefact("dialogs", "keyboard-zone", dialog->GetScreenRect()), "");
    dialog->Hide();

    // With every port a product can have, and one of the widest note names.
    CTestApp::Get().Answers().hasSecondUSBPort = true;
    Zone(0).AssignNotes(1, 72);
    auto everyPort = Open(0);
    ASSERT_NE(everyPort, nullptr);
    everyPort->Move(0, 0);
    everyPort->Show();
    ProcessEvents(50);
    EXPECT_NE(SaveScreenArtefact("dialogs", "keyboard-zone-every-port", everyPort->GetScreenRect()),
              "");
    everyPort->Hide();
}
