// The port groups dialog on a Brisca Dune template (the product with port groups): what it shows,
// the working copy every edit goes into at once, the one "Edit Port Groups" step of OK, and a
// modal run.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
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
#include "panel/dialogs/EditPortGroups.h"
#include "panel/fields/XRCLookup.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

// Finds the field by its name in the layout, so these names must match the ones there.
wxSpinCtrl* Spin(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxSpinCtrl>(&dialog, name);
}
wxCheckBox* Box(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxCheckBox>(&dialog, name);
}
// Reads the characters standing in the field, not its number, so a test sees what the user sees. A
// stored channel of 0, for example, reads "1" here.
wxString Text(wxWindow& dialog, const char* name) { return Spin(dialog, name)->GetTextValue(); }

// Hands the event straight to the handler, so the commit has been made when this returns and the
// template can be compared on the next line.
void PressOK(CEditPortGroups& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.OnOK(ok);
}

// Both groups set apart from the defaults and from each other.
void DistinctGroups(CTemplateGroupData& g) {
    // Resets the data first, so that fields not named below, such as the two "as common" flags,
    // hold their defaults whatever an earlier case left in them.
    g = CTemplateGroupData();
    // The channels are 3 and 7, and three of the four ports differ between the groups. When the
    // keyboard group follows the common one, the change therefore shows in the controls.
    g.m_keyboardChannel = 3;
    g.m_keyboardMIDIPort1 = 1;
    g.m_keyboardMIDIPort2 = 0;
    g.m_keyboardUSBPort = 0;
    g.m_keyboardUSBPort2 = 1;
    g.m_commonChannel = 7;
    g.m_commonMIDIPort1 = 0;
    g.m_commonMIDIPort2 = 0;
    g.m_commonUSBPort = 1;
    g.m_commonUSBPort2 = 0;
}

class PortGroupsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes looking for
    // controls when the layouts failed to load.
    void SetUp() override { ASSERT_TRUE(m_layouts.IsOk()); }

    // Gives access to the template's own data, not a copy. Writing through it changes the template
    // without an undo step, and a test that needs the old values must copy them first.
    CTemplateGroupData& Groups() { return *m_template.GetGroupData(); }

    // Creation takes two steps, the constructor and then Create. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CEditPortGroups> Open() {
        auto dialog = std::make_unique<CEditPortGroups>();
        EXPECT_TRUE(dialog->Create(nullptr, &m_template));
        return dialog;
    }

    CEditorLayoutsLoaded m_layouts;
    CBriscaDuneTemplate m_template;
};

}  // namespace

// Each case stores its groups, opens a dialog on them, edits, and then leaves by OK or Cancel.
// After OK, one Undo must bring back the stored groups and leave the history empty, which shows
// that the edits were recorded together as a single step.
TEST_F(PortGroupsTest, EditsThenOKOrCancel) {
    struct Case {
        const char* name;
        std::function<void(CTemplateGroupData&)> store;
        std::function<void(CEditPortGroups&)> edit;  // then its checks of what the dialog shows
        bool ok;                                     // OK, else Cancel
        // Runs between OK and Undo, while the edits are in the template. The Cancel case leaves it
        // null, because the loop moves on before calling it.
        std::function<void(const CTemplateGroupData& before, const CTemplateGroupData& after)>
            record;
    };
    const Case kCases[] = {
        // The typed channel was only in the field; the click redrew every control from the
        // working copy and put the old channel back.
        {"a typed common channel survives a click on a common port", DistinctGroups,
         [](CEditPortGroups& d) {
             TypeInSpin(Spin(d, "Common_Channel"), "5");
             Tick(Box(d, "Common_Midi_Port_2"), true);
             EXPECT_EQ(Text(d, "Common_Channel"), "5");
         },
         true,
         [](const CTemplateGroupData& before, const CTemplateGroupData& g) {
             EXPECT_EQ(g.m_commonChannel, 5);
             EXPECT_EQ(g.m_commonMIDIPort2, 1);
             // Puts the old values back into a copy for the two fields that should have changed.
             // If the copy then equals the stored groups, no other field was touched.
             CTemplateGroupData rest = g;
             rest.m_commonChannel = before.m_commonChannel;
             rest.m_commonMIDIPort2 = before.m_commonMIDIPort2;
             EXPECT_TRUE(rest == before);
         }},
        {"the keyboard ports follow the common ones, greyed, and keep their own", DistinctGroups,
         [](CEditPortGroups& d) {
             // The keyboard's own ports are on, off, off, on and the common ones off, off, on,
             // off. The boxes must switch to the second pattern, while the stored keyboard ports
             // keep the first.
             Tick(Box(d, "As_Common_Ports"), true);
             for (const char* name : {"Midi_Port_1", "Midi_Port_2", "USB_Port", "USB_Port_2"})
                 EXPECT_FALSE(Box(d, name)->IsEnabled()) << name;
             EXPECT_FALSE(Box(d, "Midi_Port_1")->GetValue());
             EXPECT_FALSE(Box(d, "Midi_Port_2")->GetValue());
             EXPECT_TRUE(Box(d, "USB_Port")->GetValue());
             EXPECT_FALSE(Box(d, "USB_Port_2")->GetValue());
             // The ports and the channel follow the common group separately, so the channel can
             // still be edited here.
             EXPECT_TRUE(Spin(d, "Midi_Channel")->IsEnabled());
         },
         true,
         [](const CTemplateGroupData& before, const CTemplateGroupData& g) {
             EXPECT_EQ(g.m_keyboardPortsAsCommon, 1);
             CTemplateGroupData rest = g;
             // The flag was off in the stored groups, so clearing it in the copy should leave no
             // difference, the keyboard's own ports included.
             rest.m_keyboardPortsAsCommon = 0;
             EXPECT_TRUE(rest == before);
         }},
        {"the keyboard channel follows the common one and keeps its own", DistinctGroups,
         [](CEditPortGroups& d) {
             // The 9 is typed before the box is ticked. The field then shows the common 7, but the
             // 9 has to stay in the working copy: after OK the stored channel is 9 and the
             // effective one is 7.
             TypeInSpin(Spin(d, "Midi_Channel"), "9");
             Tick(Box(d, "As_Common_Channel"), true);
             EXPECT_EQ(Text(d, "Midi_Channel"), "7");
             EXPECT_FALSE(Spin(d, "Midi_Channel")->IsEnabled());
             EXPECT_FALSE(FindXRCWindow(&d, "ID_KBDCHANTEXT")->IsEnabled());
         },
         true,
         [](const CTemplateGroupData&, const CTemplateGroupData& g) {
             EXPECT_EQ(g.m_keyboardChannelAsCommon, 1);
             EXPECT_EQ(g.m_keyboardChannel, 9);
             EXPECT_EQ(g.GetKeyboardChannel(), 7);
         }},
        {"the second USB port clears the first; Restore Defaults shows the defaults",
         DistinctGroups,
         [](CEditPortGroups& d) {
             // The keyboard group starts on its second USB port, so the first is ticked beforehand
             // to give the second something to clear. The common group starts on its first and
             // needs no such step.
             Tick(Box(d, "USB_Port"), true);
             Tick(Box(d, "USB_Port_2"), true);
             EXPECT_FALSE(Box(d, "USB_Port")->GetValue());
             Tick(Box(d, "Common_USB_Port_B"), true);
             EXPECT_FALSE(Box(d, "Common_USB_Port")->GetValue());
             // Restoring the defaults is itself an edit of the working copy: it replaces the
             // clicks above, and the template gets the defaults with OK.
             Press(d, XRCID("Restore_Defaults"));
             EXPECT_EQ(Text(d, "Common_Channel"), "1");
             EXPECT_EQ(Text(d, "Midi_Channel"), "1");
             for (const char* on : {"Common_Midi_Port_1", "Common_Midi_Port_2", "Common_USB_Port",
                                    "Midi_Port_1", "Midi_Port_2", "USB_Port"})
                 EXPECT_TRUE(Box(d, on)->GetValue()) << on;
             for (const char* off :
                  {"Common_USB_Port_B", "USB_Port_2", "As_Common_Channel", "As_Common_Ports"})
                 EXPECT_FALSE(Box(d, off)->GetValue()) << off;
         },
         true,
         [](const CTemplateGroupData&, const CTemplateGroupData& g) {
             EXPECT_TRUE(g == CTemplateGroupData());
         }},
        // A channel the field cannot show (0 shows as 1) is no edit of the user's.
        {"a stored channel outside 1..16 survives clicks and OK",
         [](CTemplateGroupData& g) {
             DistinctGroups(g);
             g.m_commonChannel = 0;
         },
         [](CEditPortGroups& d) {
             EXPECT_EQ(Text(d, "Common_Channel"), "1");
             // The click may write the port but not the channel. Taking the channel from the field
             // as well would turn the stored 0 into the 1 that is shown.
             Tick(Box(d, "Common_Midi_Port_1"), true);
         },
         true,
         [](const CTemplateGroupData&, const CTemplateGroupData& g) {
             EXPECT_EQ(g.m_commonChannel, 0);
             EXPECT_EQ(g.m_commonMIDIPort1, 1);
         }},
        {"a typed common channel shows in the keyboard channel that follows it",
         [](CTemplateGroupData& g) {
             DistinctGroups(g);
             g.m_keyboardChannelAsCommon = 1;
         },
         [](CEditPortGroups& d) {
             EXPECT_EQ(Text(d, "Midi_Channel"), "7");
             TypeInSpin(Spin(d, "Common_Channel"), "12");
             // Gives pending events a turn, so that the typed channel has reached the keyboard
             // field before it is read.
             ProcessEvents(10);
             EXPECT_EQ(Text(d, "Midi_Channel"), "12");
         },
         true,
         [](const CTemplateGroupData&, const CTemplateGroupData& g) {
             EXPECT_EQ(g.m_commonChannel, 12);
             // The keyboard's own channel is still the 3 it started with; the 12 was shown there
             // but not stored.
             EXPECT_EQ(g.m_keyboardChannel, 3);
             EXPECT_EQ(g.GetKeyboardChannel(), 12);
         }},
        {"edits, then Cancel", DistinctGroups,
         [](CEditPortGroups& d) {
             TypeInSpin(Spin(d, "Common_Channel"), "12");
             Tick(Box(d, "As_Common_Channel"), true);
             Tick(Box(d, "Midi_Port_2"), true);
         },
         false, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one template. Without this, steps left from an earlier case could make
        // the CanUndo checks below fail.
        m_template.ClearHistory();
        c.store(Groups());
        // Must be a copy, taken before the dialog opens. A reference would be compared with itself
        // and could not show a change.
        const CTemplateGroupData before = Groups();
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        c.edit(*dialog);
        // Lets events still waiting from the edits run first, so that a late write to the template
        // would be noticed by the next check.
        ProcessEvents(10);
        // The template is untouched until OK.
        EXPECT_TRUE(Groups() == before);
        if (!c.ok) {
            Press(*dialog, wxID_CANCEL);
            EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
            EXPECT_FALSE(m_template.CanUndo());
            EXPECT_TRUE(Groups() == before);
            continue;
        }
        PressOK(*dialog);
        EXPECT_EQ(m_template.GetUndoDescription(), "Edit Port Groups");
        c.record(before, Groups());
        m_template.Undo();
        EXPECT_TRUE(Groups() == before);
        EXPECT_FALSE(m_template.CanUndo());
    }
}

TEST_F(PortGroupsTest, LettersInAChannelPutTheWorkingChannelBack) {
    DistinctGroups(Groups());
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    wxSpinCtrl* channel = Spin(*dialog, "Common_Channel");
    // Lets the "q" get into the field, so that the dialog has to deal with it.
    AllowLettersInSpin(channel);
    TypeInSpin(channel, "q");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Common_Channel"), "7");
    // Above the range, too; an accepted channel is the one put back next time.
    TypeInSpin(channel, "11");
    ProcessEvents(10);
    // 40 lies above the highest channel, 16. The field must go back to the 11 accepted just
    // before, not to the 7 the dialog opened with.
    TypeInSpin(channel, "40");
    ProcessEvents(10);
    EXPECT_EQ(Text(*dialog, "Common_Channel"), "11");
}

TEST_F(PortGroupsTest, TheKeyboardGroupIsTheProgramGroupWithoutAKeyboard) {
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "no keyboard");
        // Set before the dialog is opened, so that the answer is in place when the group's label
        // is chosen.
        CTestApp::Get().Answers().hasKeyboard = keyboard;
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FindXRCControl<wxStaticBox>(dialog.get(), "KEYBOARD_GROUP")->GetLabel(),
                  keyboard ? "Keyboard" : "Program");
        EXPECT_EQ(dialog->GetTitle(), "Edit Port Groups");
        EXPECT_EQ(dialog->GetId(), kEditPortGroupsId);
    }
}

// The fixture has loaded the layouts, so a refusal here comes from the template and not from a
// missing layout. A null template is refused in the same way, with false.
TEST_F(PortGroupsTest, NothingOpensWithoutGroups) {
    CHarmakTemplate harmak;
    CEditPortGroups dialog;
    EXPECT_FALSE(dialog.Create(nullptr, &harmak));
    EXPECT_FALSE(EditPortGroups(nullptr, &harmak));
    EXPECT_FALSE(EditPortGroups(nullptr, nullptr));
    EXPECT_FALSE(harmak.CanUndo());
}

TEST_F(PortGroupsTest, OKCommitsOnTheTemplateItWasOpenedFor) {
    CBriscaDuneTemplate current;
    CRecordingPanelHost host;
    // The host's current template is a second one of the same kind. If OK asked the host where to
    // commit, the change would land there and the checks on it would fail.
    host.m_currentTemplate = &current;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Tick(Box(*dialog, "As_Common_Ports"), true);
    PressOK(*dialog);
    EXPECT_EQ(Groups().m_keyboardPortsAsCommon, 1);
    EXPECT_FALSE(current.CanUndo());
    EXPECT_EQ(current.GetGroupData()->m_keyboardPortsAsCommon, 0);
}

TEST_F(PortGroupsTest, ModalRoundTrip) {
    DistinctGroups(Groups());
    int depthInside = 0;
    // Has to be set up before EditPortGroups, which does not return until the dialog is closed.
    // The edits and the OK therefore happen inside this callback.
    CModalDriver<CEditPortGroups> driver([&](CEditPortGroups& shown) {
        // Read while the dialog is running, since the depth is of interest inside the modal run;
        // the check after it compares the saved value.
        depthInside = GetEditorApp().GetModalDepth();
        TypeInSpin(Spin(shown, "Midi_Channel"), "14");
        Tick(Box(shown, "Midi_Port_2"), true);
        Press(shown, wxID_OK);
    });
    EXPECT_TRUE(EditPortGroups(nullptr, &m_template));
    // Shows that the callback really ran, so the result comes from the edits made in it.
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Port Groups");
    EXPECT_EQ(Groups().m_keyboardChannel, 14);
    EXPECT_EQ(Groups().m_keyboardMIDIPort2, 1);
}

TEST_F(PortGroupsTest, RealInputScreenshot) {
    DistinctGroups(Groups());
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->Move(0, 0);
    dialog->Show();
    // Gives the dialog time to be laid out and painted before the screen is captured.
    ProcessEvents(50);
    EXPECT_NE(SaveScreenArtefact("dialogs", "port-groups", dialog->GetScreenRect()), "");
    dialog->Hide();
}
