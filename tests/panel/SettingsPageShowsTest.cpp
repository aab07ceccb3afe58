// What each page of the built panel shows and hides, greys and selects, on the Harmak's answers
// and with answers switched.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsPanelFixture.h"
#include "TestApp.h"
#include "WxPrint.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "panel/pages/ValuePages.h"
#include "templates/model/TemplateLocals.h"

namespace {

// Turns the lookup for one page class into a plain function, so the table below can hold lookups
// for different classes in one pointer type. The result is null when the panel has no such page.
template <class Page>
wxWindow* PageOf(CEditControlDialog& panel) {
    return panel.FindPage<Page>();
}

}  // namespace

// One table row is one panel: a control, a type and a set of answers, followed by what a page must
// look like. A new rule about showing or greying can usually be covered by adding a row.
TEST_F(CSettingsPanelTest, WhatEachPageShows) {
    // The four lists name what a row is about, not everything on the page. An empty list claims
    // nothing, and a control can stand in two of them, such as shown and enabled.
    struct Case {
        const char* name;
        int id;
        eMIDIControlType type;
        // Changes made to the Harmak's answers before the panel is shown; null leaves them as they
        // are.
        std::function<void()> answers;
        // Picks the page to look at. A panel has several pages at once, so the lookups below
        // search inside this one.
        wxWindow* (*page)(CEditControlDialog&);
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
    };
    // Shared by two rows, a pot and a touch-pad axis: the same answer shows the strategy choice
    // for the pot and must leave it hidden for the axis.
    auto templatePickup = [] { CTestApp::Get().Answers().hasTemplatePotPickup = true; };
    const Case kCases[] = {
        {"pot page of a pot",
         kPot,
         eTypeCC,
         nullptr,
         &PageOf<CPotDialog>,
         {"Do_Pot_Pickup", "ID_DISPFMTTEXT", "Display_0_To_127", "Display_Minus_64_To_63"},
         {"Pot_Strategy", "ID_CATCHUPTEXT", "Send_14_Bit_Values", "ID_DISPFMTOTHER"},
         {"High_Value", "Low_Value", "Display_0_To_127"},
         {}},
        {"pot page of a joystick axis",
         kPitchBendAxis,
         eTypeCC,
         nullptr,
         &PageOf<CPotDialog>,
         {"High_Value", "Low_Value"},
         {"ID_DISPFMTTEXT", "Display_0_To_127", "Display_Minus_64_To_63", "Do_Pot_Pickup",
          "Pot_Strategy", "ID_CATCHUPTEXT"},
         {},
         {}},
        {"pot page of a touch-pad axis",
         kPadAxis,
         eTypeCC,
         nullptr,
         &PageOf<CPotDialog>,
         {"ID_DISPFMTTEXT", "Display_0_To_127", "Display_Minus_64_To_63"},
         {"Do_Pot_Pickup", "Pot_Strategy", "ID_CATCHUPTEXT"},
         {},
         {}},
        {"pot page with a template-wide pick-up",
         kPot,
         eTypeCC,
         templatePickup,
         &PageOf<CPotDialog>,
         {"Pot_Strategy", "ID_CATCHUPTEXT"},
         {"Do_Pot_Pickup"},
         {},
         {}},
        {"pot page of an axis with a template-wide pick-up",
         kPadAxis,
         eTypeCC,
         templatePickup,
         &PageOf<CPotDialog>,
         {},
         {"Pot_Strategy", "ID_CATCHUPTEXT", "Do_Pot_Pickup"},
         {},
         {}},
        {"pot page without catch-up",
         kPot,
         eTypeCC,
         [] { CTestApp::Get().Answers().supportsCatchup = [](int) { return false; }; },
         &PageOf<CPotDialog>,
         {},
         {"Pot_Strategy", "ID_CATCHUPTEXT", "Do_Pot_Pickup"},
         {},
         {}},
        {"type page on the Harmak",
         kPot,
         eTypeCC,
         nullptr,
         &PageOf<CGenericDialog>,
         {"Name", "Type", "Enable_Midi_Port_1", "Enable_Midi_Port_2", "Enable_USB_Port",
          "ID_SEPARATOR"},
         {"Enable_USB_Port_B", "Midi_Port_Group", "ID_MIDIGROUPTEXT", "Parameter_Name",
          "ID_PARAMNAMETEXT"},
         {"Name", "Enable_Midi_Port_1", "Enable_USB_Port"},
         {}},
        {"type page with groups and a second USB port",
         kPot,
         eTypeCC,
         [] {
             // The two answers are independent: this one brings up the group choice and its text,
             // the next one the second USB box.
             CTestApp::Get().Answers().usesMIDIGroups = true;
             CTestApp::Get().Answers().hasSecondUSBPort = true;
         },
         &PageOf<CGenericDialog>,
         {"Enable_USB_Port_B", "Midi_Port_Group", "ID_MIDIGROUPTEXT"},
         {},
         {"Midi_Port_Group"},
         {}},
        {"type page of an MMC button",
         kButton,
         eTypeMMC,
         nullptr,
         &PageOf<CGenericDialog>,
         {"Name"},
         {},
         {},
         {"Name"}},
        {"type page of an MMC button where MMC names are allowed",
         kButton,
         eTypeMMC,
         [] { CTestApp::Get().Answers().allowsMMCControlNames = true; },
         &PageOf<CGenericDialog>,
         {},
         {},
         {"Name"},
         {}},
        {"type page of a disabled control",
         kButton,
         eTypeDisabled,
         [] { CTestApp::Get().Answers().usesMIDIGroups = true; },
         &PageOf<CGenericDialog>,
         {"Name", "Type"},
         {"ID_SEPARATOR"},
         {"Name", "Type"},
         {"Enable_Midi_Port_1", "Enable_Midi_Port_2", "Enable_USB_Port", "Midi_Port_Group"}},
        {"button page of a normal button",
         kButton,
         eTypeCC,
         nullptr,
         &PageOf<CButtonDialog>,
         {"ID_DISPFMTTEXT", "Display_0_To_127", "Display_On_Stroke_Off"},
         {},
         {"Press_Stroke_Min_Value"},
         {"Release_Stroke_Max_Value", "Button_Step_Size"}},
        {"snapshot page of a normal button",
         kButton,
         eTypeCC,
         nullptr,
         &PageOf<CSnapValueDialog>,
         {"Snapshot_Value"},
         {},
         {},
         {"Snapshot_Value"}},
        {"snapshot page of a pot",
         kPot,
         eTypeCC,
         nullptr,
         &PageOf<CSnapValueDialog>,
         {},
         {},
         {"Snapshot_Value"},
         {}},
        {"button page of a Program Change button",
         kButton,
         eTypeProgramChange,
         nullptr,
         &PageOf<CButtonDialog>,
         {"Normal_Button", "Step_Button"},
         {"ID_DISPFMTTEXT", "Display_0_To_127", "Display_Minus_64_To_63", "Display_On_Stroke_Off"},
         {},
         {}},
        {"button page without the on/off format",
         kButton,
         eTypeCC,
         [] { CTestApp::Get().Answers().hasOnOffDisplayFormat = false; },
         &PageOf<CButtonDialog>,
         {"Display_0_To_127", "Display_Minus_64_To_63"},
         {"Display_On_Stroke_Off"},
         {},
         {}},
        {"channel page without groups",
         kPot,
         eTypeCC,
         nullptr,
         &PageOf<CMIDIChannelDialog>,
         {"Midi_Channel"},
         {"Midi_Chanel_Group", "ID_MIDICHANGROUPTEXT", "ID_TEXTSPACER1", "ID_TEXTSPACER2"},
         {"Midi_Channel"},
         {}},
        {"channel page with groups",
         kPot,
         eTypeCC,
         [] { CTestApp::Get().Answers().usesMIDIGroups = true; },
         &PageOf<CMIDIChannelDialog>,
         {"Midi_Channel", "Midi_Chanel_Group", "ID_MIDICHANGROUPTEXT"},
         {"ID_TEXTSPACER1", "ID_TEXTSPACER2"},
         {"Midi_Channel"},
         {}},
    };
    // The order inside matters: reset the answers, switch the row's own, make the template, show
    // the control, and then look. The answers have to be in place before the pages are built from
    // them.
    for (const Case& c : kCases) {
        // Adds the row's name to a failure message, which would otherwise give just a line shared
        // by all rows.
        SCOPED_TRACE(c.name);
        // Drops what the previous row switched, so rows can be moved or removed without affecting
        // one another.
        CTestApp::Get().ResetAnswers();
        if (c.answers) c.answers();
        // A new template for each row, so a type or value left in a control by an earlier row does
        // not carry over.
        UseTemplate(std::make_unique<CTestHarmakTemplate>());
        ShowControl(c.id, c.type);
        wxWindow* page = c.page(*m_panel);
        // A missing page ends the whole test here and the later rows are not run. The expectations
        // below, in contrast, report and go on.
        ASSERT_NE(page, nullptr);
        // Looked up as plain wxWindow since the names cover texts, boxes, choices and spin fields
        // alike. IsShown() tells the control's own flag, so it does not depend on the test window
        // being on screen.
        for (const char* name : c.shown) EXPECT_TRUE(Find<wxWindow>(page, name)->IsShown()) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(Find<wxWindow>(page, name)->IsShown()) << name;
        for (const char* name : c.enabled)
            EXPECT_TRUE(Find<wxWindow>(page, name)->IsEnabled()) << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(Find<wxWindow>(page, name)->IsEnabled()) << name;
    }
}

// The entries offered depend on the control: six types for the pitch-bend axis, five for the pot.
// A stored type outside the list leaves the choice empty instead of falling back to some other
// entry.
TEST_F(CSettingsPanelTest, TheTypeChoiceSelectsTheStoredTypeOrNone) {
    ShowControl(kPitchBendAxis, eTypePitchBend);
    auto* type = Find<wxChoice>(ShownPage<CGenericDialog>(), "Type");
    EXPECT_EQ(type->GetStringSelection(), "Pitch Bend");
    EXPECT_EQ(type->GetCount(), 6u);
    // Pitch Bend is not offered for pot 0: a pot read with it shows no type.
    ShowControl(kPot, eTypePitchBend);
    // Fetched again because another control has been shown since.
    type = Find<wxChoice>(ShownPage<CGenericDialog>(), "Type");
    EXPECT_EQ(type->GetCount(), 5u);
    EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
    // The missing entry does not stop the panel: the value page for the pot is still built.
    EXPECT_NE(m_panel->FindPage<CPotDialog>(), nullptr);
}

// The channel field shows one of three numbers, depending on the group: the control's own 2, the
// common 11 or the keyboard's 4. They are all different, so the text alone tells where it came
// from. The control's own channel must survive each change of group.
TEST_F(CSettingsPanelTest, ChannelGroupShowsTheGroupsChannelGreyedAndCommitsNothing) {
    CTestApp::Get().Answers().usesMIDIGroups = true;
    auto& dune = UseTemplate(std::make_unique<CTestBriscaDuneTemplate>());
    dune.GetGroupData()->m_commonChannel = 11;
    dune.GetGroupData()->m_keyboardChannel = 4;
    // At 0 the Keyboard group shows its own channel, 4, and not the common 11.
    dune.GetGroupData()->m_keyboardChannelAsCommon = 0;
    StateOf(kPot).SetMIDIChannelOrMMCDeviceNum(2);
    ShowControl(kPot, eTypeCC);
    // Taken after showing, so the counts below cover the group picks alone.
    const size_t before = Steps().size();
    auto* page = ShownPage<CMIDIChannelDialog>();
    auto* group = Find<wxChoice>(page, "Midi_Chanel_Group");
    auto* channel = Find<wxSpinCtrl>(page, "Midi_Channel");
    // Checks the entry that is picked by its index, 2, further down.
    EXPECT_EQ(group->GetString(2), "Keyboard");
    EXPECT_EQ(channel->GetTextValue(), "2");
    Pick(group, EntryLabelled(group, "Common"));
    EXPECT_EQ(StateOf(kPot).GetMIDIChanGroup(), eGroupCommon);
    EXPECT_EQ(channel->GetTextValue(), "11");
    EXPECT_FALSE(channel->IsEnabled());
    // Showing the group's channel is not an edit of the control's.
    RunQueuedCalls();
    EXPECT_EQ(StateOf(kPot).GetMIDIChannelOrMMCDeviceNum(), 2);
    // One step, the group's own. A second one would mean that the displayed 11 had been committed
    // as the control's channel.
    EXPECT_EQ(Steps().size(), before + 1);
    EXPECT_EQ(Steps().back(), "Set Control MIDI Channel Group");
    Pick(group, 2);
    EXPECT_EQ(channel->GetTextValue(), "4");
    // "As below:" again: the control's own channel, editable.
    Pick(group, 0);
    EXPECT_EQ(channel->GetTextValue(), "2");
    // The field was greyed under the group and has to open up again along with getting the old
    // number back.
    EXPECT_TRUE(channel->IsEnabled());
    EXPECT_EQ(StateOf(kPot).GetMIDIChannelOrMMCDeviceNum(), 2);
    // Picking the group already stored commits nothing.
    Pick(group, 0);
    // Three steps for four picks: Common, Keyboard and back to "As below:". The repeated last pick
    // adds none.
    EXPECT_EQ(Steps().size(), before + 3);
}
