// The settings panel as a window: building, rebinding and forgetting its pages, the observers
// they register, closing and hiding, and the faults a panel on a template that goes or stops
// being current must not have.

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

#include "SettingsPanelFixture.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/pages/MessagePages.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "panel/pages/ValuePages.h"
#include "templates/commands/ControlCommands.h"
#include "templates/model/Observer.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

std::vector<wxWeakRef<wxWindow>> Watch(const std::vector<CSettingsPage*>& pages) {
    return std::vector<wxWeakRef<wxWindow>>(pages.begin(), pages.end());
}

int Alive(const std::vector<wxWeakRef<wxWindow>>& pages) {
    int alive = 0;
    for (const auto& page : pages) alive += page ? 1 : 0;
    return alive;
}

// Every editable control of the page, acted on once, as the user would.
void TouchEveryControl(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            SetTextAsTyped(spin, "5");
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
            text->SetValue("01 7F");
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            if (choice->GetCount() > 1) Pick(choice, 1);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            Click(box, !box->GetValue());
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
            Pick(radio);
        } else if (auto* button = dynamic_cast<wxButton*>(child)) {
            Press(button);
        } else {
            TouchEveryControl(child);
        }
    }
    RunQueuedCalls();
}

// An observer that counts and may clear the registry it sits in.
class CCountingObserver : public IObserver {
public:
    explicit CCountingObserver(CObserverRegistry* clearOnNotify = nullptr)
        : m_clear(clearOnNotify) {}
    bool Notify() override {
        ++m_count;
        if (m_clear) m_clear->Clear();
        return true;
    }
    int m_count = 0;

private:
    CObserverRegistry* m_clear;
};

}  // namespace

TEST(ObserverRegistry, NoDuplicatesAndANotifyThatClearsIsSafe) {
    CObserverRegistry registry;
    CCountingObserver a(&registry), b, snapshot;
    registry.AddActionObserver(&a);
    registry.AddActionObserver(&b);
    registry.AddActionObserver(&a);  // a rebind registers again
    EXPECT_EQ(registry.GetActionObservers().size(), 2u);
    registry.SetSnapshotObserver(&snapshot);
    registry.NotifySnapshotObserver();
    EXPECT_EQ(snapshot.m_count, 1);
    // a clears the lists: b, removed since, is not told.
    registry.NotifyActionObservers();
    EXPECT_EQ(a.m_count, 1);
    EXPECT_EQ(b.m_count, 0);
    EXPECT_TRUE(registry.GetActionObservers().empty());
    EXPECT_EQ(registry.GetSnapshotObserver(), nullptr);
    registry.NotifySnapshotObserver();
    EXPECT_EQ(snapshot.m_count, 1);
}

TEST_F(CSettingsPanelTest, TheWindowAndItsEmptyState) {
    EXPECT_EQ(m_panel->GetTitle(), " Control settings");
    EXPECT_TRUE(m_panel->HasFlag(wxCAPTION));
    EXPECT_TRUE(m_panel->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(m_panel->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_TRUE(m_panel->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_FALSE(m_panel->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(m_panel->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_FALSE(m_panel->IsShown());
    EXPECT_EQ(m_panel->GetControlID(), -1);
    EXPECT_EQ(m_panel->GetParent(), m_main);
    // A button read with a type buttons do not have gets no page, and still a usable window.
    ShowControl(kButton, eTypePitchBend);
    EXPECT_TRUE(m_panel->IsShown());
    EXPECT_TRUE(m_panel->GetPages().empty());
    EXPECT_EQ(m_panel->GetControlID(), kButton);
    const wxSize client = m_panel->GetClientSize();
    EXPECT_GE(client.x, CEditControlDialog::MinimumClientSize().x);
    EXPECT_GE(client.y, CEditControlDialog::MinimumClientSize().y);
}

TEST_F(CSettingsPanelTest, BuildsTheStackInOrderAndSelectsTheControl) {
    ShowControl(kButton, eTypeProgramChange);
    EXPECT_EQ(m_panel->GetPageSet(),
              (std::vector<eSettingsPage>{eGenericPage, eMIDIChannelPage, eSeparatorLine,
                                          eSnapValuePage, eButtonPage}));
    ASSERT_EQ(m_panel->GetStack().size(), 5u);
    // One column, top to bottom, each page as wide as the panel.
    int bottom = 0;
    for (wxWindow* window : m_panel->GetStack()) {
        const wxRect rect = window->GetRect();
        EXPECT_GE(rect.y, bottom);
        if (dynamic_cast<CSettingsPage*>(window))
            EXPECT_EQ(rect.width, m_panel->GetClientSize().x);
        else
            EXPECT_GT(rect.width, m_panel->GetClientSize().x / 2);
        bottom = rect.GetBottom() + 1;
    }
    EXPECT_LE(bottom, m_panel->GetClientSize().y);
    // The snapshot page has its own size.
    EXPECT_EQ(m_panel->FindPage<CSnapValueDialog>()->GetSize().y, CSnapValueDialog::kHeight);
    EXPECT_GE(m_panel->FindPage<CSnapValueDialog>()->GetSize().x, CSnapValueDialog::kWidth);
    EXPECT_EQ(m_link.Selections().back(), std::make_pair(kButton, true));
    // An aftertouch pot ends in a blank strip of 15 pixels.
    CTestApp::Get().Answers().supportsAftertouch = [](int) { return true; };
    ShowControl(kPot, eTypeAftertouch);
    ASSERT_EQ(m_panel->GetStack().size(), 3u);
    EXPECT_EQ(m_panel->GetStack()[2]->GetSize().y, 15);
    EXPECT_TRUE(m_panel->GetStack()[2]->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(CSettingsPanelTest, ShowingTheControlShownAgainRebindsWithoutRebuilding) {
    ShowControl(kPot, eTypeCC);
    const auto pages = Watch(m_panel->GetPages());
    const std::vector<CSettingsPage*> before = m_panel->GetPages();
    auto* high = Find<wxSpinCtrl>(ShownPage<CPotDialog>(), "High_Value");
    SelectAllAndType(high, "1");
    // A click on the control again: the same pages take it.
    ShowControl(kPot);
    EXPECT_EQ(m_panel->GetPages(), before);
    EXPECT_EQ(Alive(pages), 5);
    EXPECT_EQ(high->GetTextValue(), "1");
    TypeInto(high, "12");
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 12);
    // A change made behind the pages shows once they are bound again.
    StateOf(kPot).SetMIDIControlLSBNum(33);
    ShowControl(kPot);
    EXPECT_EQ(Find<wxSpinCtrl>(ShownPage<CCCDialog>(), "CC_Number")->GetTextValue(), "33");
    // Another control rebuilds.
    ShowControl(kPot + 1, eTypeCC);
    EXPECT_EQ(Alive(pages), 0);
    EXPECT_EQ(m_panel->GetControlID(), kPot + 1);
}

TEST_F(CSettingsPanelTest, ObserversAreOnlyLivePagesAndNeverDuplicated) {
    ShowControl(kButton, eTypeCC);
    auto* snapshot = m_panel->FindPage<CSnapValueDialog>();
    auto* button = m_panel->FindPage<CButtonDialog>();
    EXPECT_EQ(m_link.Observers().GetSnapshotObserver(), snapshot);
    EXPECT_EQ(m_link.Observers().GetActionObservers(), (std::vector<IObserver*>{snapshot, button}));
    ShowControl(kButton);  // rebind
    ShowControl(kButton);
    EXPECT_EQ(m_link.Observers().GetActionObservers().size(), 2u);
    // Replaced by pages that do not observe: nothing is left registered, and a change of the
    // action reaches no page that is gone (AddressSanitizer).
    ShowControl(kButton, eTypeMMC);
    EXPECT_TRUE(m_link.Observers().GetActionObservers().empty());
    EXPECT_EQ(m_link.Observers().GetSnapshotObserver(), nullptr);
    StateOf(kButton).SetAction(eActionToggle);
    StateOf(kButton).SetSnapshotValue(50);
    StateOf(kButton).ClampSnapshotValue();
    // Forgetting the control empties both lists.
    ShowControl(kButton, eTypeCC);
    EXPECT_FALSE(m_link.Observers().GetActionObservers().empty());
    m_panel->SetControl(nullptr);
    EXPECT_TRUE(m_link.Observers().GetActionObservers().empty());
    EXPECT_EQ(m_link.Observers().GetSnapshotObserver(), nullptr);
    StateOf(kButton).SetAction(eActionNormal);
    for (CSettingsPage* page : m_panel->GetPages()) EXPECT_FALSE(page->IsBound());
}

TEST_F(CSettingsPanelTest, TheNamePagesNotifyOnlyWhetherTheNameDiffers) {
    ShowControl(kPot, eTypeCC);
    auto* type = ShownPage<CGenericDialog>();
    auto* name = Find<wxTextCtrl>(type, "Name");
    EXPECT_FALSE(type->Notify());
    name->ChangeValue("Unstored");
    EXPECT_TRUE(type->Notify());
    EXPECT_EQ(StateOf(kPot).GetName(), "");
    m_panel->SetControl(nullptr);
    EXPECT_FALSE(type->Notify());
}

TEST_F(CSettingsPanelTest, FaultDetachedPanelTouchesNothingOfADeletedTemplate) {
    // Pages hold clones pointing into their template: once it is deleted, painting or any
    // event on any page must read nothing (AddressSanitizer finds a read of the freed states).
    struct Case {
        const char* name;
        int id;
        eMIDIControlType type;
        bool pluginMap;
    };
    const Case kCases[] = {
        {"CC pot", kPot, eTypeCC, false},         {"SysEx button", kButton, eTypeSysEx, false},
        {"MMC button", kButton, eTypeMMC, false}, {"note button", kButton, eTypeNoteOnOff, false},
        {"NRPN pot", kPot, eTypeNRPN, false},     {"name page", kPot, eTypeCC, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UseTemplate(std::make_unique<CTestHarmakTemplate>());
        Template().SetPluginMap(c.pluginMap);
        ShowControl(c.id, c.type);
        ASSERT_FALSE(m_panel->GetPages().empty());
        m_panel->DetachTemplate(&Template());
        EXPECT_FALSE(m_panel->IsShown());
        EXPECT_EQ(m_panel->GetControlID(), -1);
        EXPECT_EQ(m_panel->GetPagesTemplate(), nullptr);
        m_link.SetCurrentTemplate(nullptr);
        m_template.reset();
        // Painted, refreshed, notified and edited: nothing happens.
        m_panel->Show();
        m_panel->Refresh();
        m_panel->Update();
        ProcessEvents(20);
        for (CSettingsPage* page : m_panel->GetPages()) {
            EXPECT_FALSE(page->IsBound());
            page->UpdateControls();
            EXPECT_FALSE(page->Notify());
            TouchEveryControl(page);
        }
        m_panel->Hide();
    }
}

TEST_F(CSettingsPanelTest, FaultEditsNeverLandInATemplateThatIsNotCurrent) {
    // Every kind of edit, made after another template became current without the panel being
    // told: nothing is executed anywhere, both templates stay as they were, the panel hides.
    struct Case {
        const char* name;
        int id;
        eMIDIControlType type;
        std::function<void(CEditControlDialog&)> edit;
    };
    const Case kCases[] = {
        {"a name", kPot, eTypeCC,
         [](CEditControlDialog& p) {
             TypeInto(FindXRCControl<wxTextCtrl>(p.FindPage<CGenericDialog>(), "Name"), "B");
         }},
        {"a spin field", kPot, eTypeCC,
         [](CEditControlDialog& p) {
             TypeInto(FindXRCControl<wxSpinCtrl>(p.FindPage<CCCDialog>(), "CC_Number"), "9");
         }},
        {"a check box", kPot, eTypeCC,
         [](CEditControlDialog& p) {
             Click(FindXRCControl<wxCheckBox>(p.FindPage<CGenericDialog>(), "Enable_Midi_Port_2"),
                   true);
         }},
        {"the type", kPot, eTypeCC,
         [](CEditControlDialog& p) {
             Pick(FindXRCControl<wxChoice>(p.FindPage<CGenericDialog>(), "Type"), 2);
         }},
        {"a radio", kButton, eTypeCC,
         [](CEditControlDialog& p) {
             Pick(FindXRCControl<wxRadioButton>(p.FindPage<CButtonDialog>(), "Toggle_Button"));
         }},
        {"the SysEx set button", kButton, eTypeSysEx,
         [](CEditControlDialog& p) {
             auto* page = p.FindPage<CSysExDialog>();
             FindXRCControl<wxTextCtrl>(page, "Sys_Ex_Message")->SetValue("01 02");
             Press(FindXRCControl<wxButton>(page, "ID_SETBUTTON"));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& a = UseTemplate(std::make_unique<CTestHarmakTemplate>());
        ShowControl(c.id, c.type);
        const CBaseControlState stateInA = StateOf(c.id);
        CTestHarmakTemplate b;
        const CBaseControlState stateInB = *b.GetControlState(c.id);
        m_link.SetCurrentTemplate(&b);
        c.edit(*m_panel);
        RunQueuedCalls();
        EXPECT_TRUE(a.Steps().empty());
        EXPECT_TRUE(b.Steps().empty());
        EXPECT_FALSE(b.CanUndo());
        EXPECT_TRUE(*a.GetControlState(c.id) == stateInA);
        EXPECT_EQ(a.GetControlState(c.id)->GetSysExData(), stateInA.GetSysExData());
        EXPECT_TRUE(*b.GetControlState(c.id) == stateInB);
        EXPECT_FALSE(m_panel->IsShown());
        EXPECT_EQ(m_panel->GetControlID(), -1);
        m_link.SetCurrentTemplate(&a);
        m_link.RunIdle();
    }
}

TEST_F(CSettingsPanelTest, FaultTheCloseBoxWithoutATemplate) {
    ShowControl(kPot, eTypeCC);
    TypeInto(Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name"), "A");
    m_panel->Close();
    EXPECT_FALSE(m_panel->IsShown());
    EXPECT_EQ(m_link.EditMenuUpdates().back(), std::make_pair(true, false));
    Template().Undo();
    ShowControl(kPot);
    m_panel->Close();
    EXPECT_EQ(m_link.EditMenuUpdates().back(), std::make_pair(false, true));
    // No template: hidden, and neither undo nor redo.
    ShowControl(kPot);
    m_link.SetCurrentTemplate(nullptr);
    m_panel->Close();
    EXPECT_FALSE(m_panel->IsShown());
    EXPECT_EQ(m_link.EditMenuUpdates().back(), std::make_pair(false, false));
    // The close box only hides: the panel lives on.
    EXPECT_EQ(m_panel->GetParent(), m_main);
}

TEST_F(CSettingsPanelTest, HidingOffersTheNameWhenTheControlIsTheFirstSelected) {
    g_AutoCompleteWords.clear();
    StateOf(kPot).SetName("Resonance Peak");
    ShowControl(kPot, eTypeCC);
    // The selection's first entry is the same id but another template's state: not this one.
    CTestHarmakTemplate other;
    m_link.SetFirstSelected(kPot, other.GetControlState(kPot));
    m_panel->Hide();
    EXPECT_TRUE(g_AutoCompleteWords.empty());
    EXPECT_EQ(m_panel->GetControlID(), -1);
    // The very control, compared by id and state, whichever copy the panel holds.
    ShowControl(kPot);
    m_link.SetFirstSelected(kPot, &StateOf(kPot));
    m_panel->Hide();
    EXPECT_EQ(g_AutoCompleteWords, (std::vector<wxString>{"Resonance Peak", "Resonance", "Peak"}));
    EXPECT_TRUE(m_link.Observers().GetActionObservers().empty());
}

TEST_F(CSettingsPanelTest, FaultATypeChangeRebuildsOnlyAfterItsHandler) {
    ShowControl(kPot, eTypeCC);
    const auto pages = Watch(m_panel->GetPages());
    auto* type = Find<wxChoice>(ShownPage<CGenericDialog>(), "Type");
    Pick(type, EntryLabelled(type, "NRPN"));
    // No page was destroyed under its handler; they wait, unbound, for the idle pass.
    EXPECT_EQ(Alive(pages), 5);
    for (const auto& page : pages) EXPECT_FALSE(static_cast<CSettingsPage*>(page.get())->IsBound());
    EXPECT_TRUE(m_link.Observers().GetActionObservers().empty());
    ASSERT_NE(m_link.PendingControl(), nullptr);
    RunQueuedCalls();
    EXPECT_EQ(Alive(pages), 5);
    ASSERT_TRUE(m_link.RunIdle());
    EXPECT_EQ(Alive(pages), 0);
    EXPECT_EQ(m_panel->GetPageSet(),
              (std::vector<eSettingsPage>{eGenericPage, eMIDIChannelPage, eNRPNPage, eSnapValuePage,
                                          ePotPage}));
    EXPECT_TRUE(m_panel->IsShowing(kPot));
}

TEST_F(CSettingsPanelTest, FaultARebuildReachedInsideAHandlerWaits) {
    ShowControl(kPot, eTypeCC);
    auto* name = Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name");
    TypeInto(name, "A");
    Template().Undo();
    // The type changes behind the pages; the next edit drops the redo entry, so its view
    // update shows the control again, whose pages are now another set.
    StateOf(kPot).SetType(eTypeNRPN, true);
    const auto pages = Watch(m_panel->GetPages());
    TypeInto(name, "B");
    EXPECT_EQ(StateOf(kPot).GetName(), "B");
    EXPECT_EQ(Alive(pages), 5);
    RunQueuedCalls();
    EXPECT_EQ(Alive(pages), 0);
    EXPECT_NE(m_panel->FindPage<CNRPNDialog>(), nullptr);
    EXPECT_TRUE(m_panel->IsShowing(kPot));
    EXPECT_EQ(Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name")->GetValue(), "B");
}

TEST_F(CSettingsPanelTest, FaultShowingANoteButtonWithAStepActionChangesNothing) {
    StateOf(kButton).SetType(eTypeNoteOnOff, true);
    StateOf(kButton).SetAction(eActionStep);
    ASSERT_TRUE(Template().IsUnmodified());
    ShowControl(kButton);
    auto* page = ShownPage<CNoteOnDialog>();
    EXPECT_TRUE(Find<wxRadioButton>(page, "ID_ACTIONOTHER")->GetValue());
    EXPECT_FALSE(Find<wxRadioButton>(page, "Normal_Button")->GetValue());
    EXPECT_EQ(StateOf(kButton).GetAction(), eActionStep);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(Template().IsUnmodified());
    // Only the user's pick changes it.
    Pick(Find<wxRadioButton>(page, "Normal_Button"));
    EXPECT_EQ(StateOf(kButton).GetAction(), eActionNormal);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set Button Action"});
    Template().Undo();
    EXPECT_EQ(StateOf(kButton).GetAction(), eActionStep);
    EXPECT_TRUE(Find<wxRadioButton>(page, "ID_ACTIONOTHER")->GetValue());
}

TEST_F(CSettingsPanelTest, FaultTheSysExFieldFollowsTheStoredMessage) {
    ShowControl(kPot, eTypeSysEx);
    auto* page = ShownPage<CSysExDialog>();
    auto* message = Find<wxTextCtrl>(page, "Sys_Ex_Message");
    auto* status = Find<wxTextCtrl>(page, "Message_Status");
    auto* set = Find<wxButton>(page, "ID_SETBUTTON");
    TypeInto(message, "01 02");
    Press(set);
    Template().Undo();
    EXPECT_EQ(message->GetValue(), "");
    EXPECT_FALSE(set->IsEnabled());
    Template().Redo();
    EXPECT_EQ(message->GetValue(), "01 02 ");
    EXPECT_EQ(status->GetValue(), "Messsage OK!");
    // A paste replaces the stored message; the next refresh shows it, and Set stores what is
    // shown, not the message that was there before.
    CBaseControlState pasted = StateOf(kPot);
    CSysExControlData other;
    wxString why;
    ASSERT_TRUE(other.ParseText("7E DV", why));
    pasted.SetSysExData(other);
    CPlacedControl control = ControlOf(kPot);
    Template().ExecuteCommand(new CPasteCommand(&control, pasted));
    ShowControl(kPot);
    EXPECT_EQ(message->GetValue(), "7E DV ");
    Press(set);
    EXPECT_EQ(StateOf(kPot).GetSysExData(), other);
    // Typing that is not set survives every other refresh.
    TypeInto(message, "7E 0");
    EXPECT_EQ(status->GetValue(), "Message contains an incomplete byte (pad with zeros)");
    ShowControl(kPot);
    TypeInto(Find<wxSpinCtrl>(ShownPage<CSnapValueDialog>(), "Snapshot_Value"), "9");
    page->UpdateControls();
    EXPECT_EQ(message->GetValue(), "7E 0");
    EXPECT_FALSE(set->IsEnabled());
}

TEST_F(CSettingsPanelTest, FaultGroupsWithoutGroupDataOrWithAnUnknownGroup) {
    CTestApp::Get().Answers().usesMIDIGroups = true;
    struct Case {
        const char* name;
        bool dune;
        eMIDIGroup group;
        int selection;
    };
    const Case kCases[] = {
        {"a template without group data, common group", false, eGroupCommon, 1},
        {"a template without group data, keyboard group", false, eGroupKeyboard, 2},
        {"a group beyond the list", true, static_cast<eMIDIGroup>(5), wxNOT_FOUND},
        {"a negative group", true, static_cast<eMIDIGroup>(-1), wxNOT_FOUND},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.dune)
            UseTemplate(std::make_unique<CTestBriscaDuneTemplate>());
        else
            UseTemplate(std::make_unique<CTestHarmakTemplate>());
        ASSERT_EQ(Template().GetGroupData() != nullptr, c.dune);
        CBaseControlState& state = StateOf(kPot);
        state.SetMIDIPortGroup(c.group);
        state.SetMIDIChanGroup(c.group);
        state.EnableMIDIPort1(false);
        state.EnableUSBPort(true);
        state.SetMIDIChannelOrMMCDeviceNum(7);
        ShowControl(kPot, eTypeCC);
        auto* type = ShownPage<CGenericDialog>();
        EXPECT_EQ(Find<wxChoice>(type, "Midi_Port_Group")->GetSelection(), c.selection);
        // The control's own switches, greyed: another group decides.
        auto* midi1 = Find<wxCheckBox>(type, "Enable_Midi_Port_1");
        EXPECT_FALSE(midi1->GetValue());
        EXPECT_FALSE(midi1->IsEnabled());
        EXPECT_TRUE(Find<wxCheckBox>(type, "Enable_USB_Port")->GetValue());
        auto* channelPage = ShownPage<CMIDIChannelDialog>();
        EXPECT_EQ(Find<wxChoice>(channelPage, "Midi_Chanel_Group")->GetSelection(), c.selection);
        auto* channel = Find<wxSpinCtrl>(channelPage, "Midi_Channel");
        EXPECT_EQ(channel->GetTextValue(), "7");
        EXPECT_FALSE(channel->IsEnabled());
        EXPECT_TRUE(Steps().empty());
    }
}

TEST_F(CSettingsPanelTest, FaultADisplayClampNeverBecomesData) {
    CTestApp::Get().Answers().supports14BitValues = [](int) { return true; };
    StateOf(kPot).SetDisplayFormat(eDisplay14Bit);
    StateOf(kPot).SetOnValue(16000, false);
    ShowControl(kPot, eTypeCC);
    auto* page = ShownPage<CPotDialog>();
    auto* high = Find<wxSpinCtrl>(page, "High_Value");
    EXPECT_EQ(high->GetTextValue(), "16000");
    Click(Find<wxCheckBox>(page, "Send_14_Bit_Values"), false);
    RunQueuedCalls();
    // Shown within the new range; stored as it was.
    EXPECT_EQ(high->GetTextValue(), "127");
    EXPECT_EQ(StateOf(kPot).GetOnValue(), 16000);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set Control Display Format"});
    page->UpdateControls();
    ShowControl(kPot);
    EXPECT_EQ(Steps().size(), 1u);

    // Formats the radios do not offer select the hidden one, so both can still be picked.
    for (eDisplayFormat format : {eDisplayMMC, eDisplayOnStrokeOff}) {
        SCOPED_TRACE(static_cast<int>(format));
        UseTemplate(std::make_unique<CTestHarmakTemplate>());
        // Entering a type undoes a forced MMC format, so the format comes last.
        StateOf(kPot).SetType(eTypeCC, true);
        StateOf(kPot).SetDisplayFormat(format);
        ShowControl(kPot);
        page = ShownPage<CPotDialog>();
        EXPECT_TRUE(Find<wxRadioButton>(page, "ID_DISPFMTOTHER")->GetValue());
        EXPECT_FALSE(Find<wxRadioButton>(page, "Display_Minus_64_To_63")->GetValue());
        Pick(Find<wxRadioButton>(page, "Display_Minus_64_To_63"));
        EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplayMinus64To63);
        Template().Undo();
        Pick(Find<wxRadioButton>(page, "Display_0_To_127"));
        EXPECT_EQ(StateOf(kPot).GetDisplayFormat(), eDisplay0To127);
    }
}

TEST_F(CSettingsPanelTest, FaultValuesBeyondTheChoicesSelectNone) {
    for (int command : {0, 14}) {
        SCOPED_TRACE(command);
        UseTemplate(std::make_unique<CTestHarmakTemplate>());
        StateOf(kButton).SetType(eTypeMMC, true);
        StateOf(kButton).SetMMCControlType(static_cast<eMMCControl>(command));
        ShowControl(kButton);
        auto* page = ShownPage<CMMCDialog>();
        EXPECT_TRUE(Find<wxRadioButton>(page, "ID_MMCUNKNOWN")->GetValue());
        for (const char* name : CMMCDialog::CommandRadioNames())
            EXPECT_FALSE(Find<wxRadioButton>(page, name)->GetValue()) << name;
        EXPECT_EQ(StateOf(kButton).GetMMCControlType(), command);
        EXPECT_TRUE(Steps().empty());
    }
    CTestApp::Get().Answers().supportsDrumNote = [](int) { return true; };
    StateOf(kButton).SetDrumOffSync(2);
    ShowControl(kButton, eTypeDrumNote);
    auto* offSync = Find<wxChoice>(ShownPage<CDrumnoteDialog>(), "Off_Sync");
    EXPECT_EQ(offSync->GetSelection(), 2);
    // Beyond the entries: none, not the entry shown before.
    StateOf(kButton).SetDrumOffSync(9);
    ShowControl(kButton);
    EXPECT_EQ(offSync->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(CSettingsPanelTest, FaultAPastedNameIsCutBeforeItIsCommitted) {
    ShowControl(kPot, eTypeCC);
    auto* name = Find<wxTextCtrl>(ShownPage<CGenericDialog>(), "Name");
    // A paste arrives without keys: the validator filters it before the page sees it.
    name->SetValue("Filter_Cutoff~Resonance and more");
    const int maximum = wxGetApp().GetMaxControlNameLength();
    EXPECT_EQ(StateOf(kPot).GetName(), "FilterCutoffReso");
    EXPECT_LE(static_cast<int>(StateOf(kPot).GetName().length()), maximum);
    EXPECT_EQ(name->GetValue(), "FilterCutoffReso");
    EXPECT_EQ(Steps(), std::vector<std::string>{"Set Control Name"});
}
