// Journeys of editing through the real start-up, on the Harmak edition's own front panel: a new
// template edited in the settings panel, undone, saved and reopened; a received template edited
// by dragging and uploaded; other products' files converted and saved; quitting with unsaved
// templates. Each checks what the window shows and what reaches the files and the wire.

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogInput.h"
#include "EditorFixture.h"
#include "FakePortMidi.h"
#include "Harmak/panel/HarmakPanelView.h"
#include "JourneySupport.h"
#include "ModalDriver.h"
#include "UIActions.h"
#include "midi/MIDILayer.h"
#include "panel/autocomplete/AutoCompleteMenu.h"
#include "panel/dialogs/TemplateSettings.h"
#include "panel/fields/XRCLookup.h"
#include "panel/pages/EditControlDialog.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

using namespace journeys;

namespace {

constexpr int kLevelPot = 84;    // "F X Level"
constexpr int kControlPot = 85;  // "F X Control"
constexpr int kTempo = 83;       // "Arp Tempo"

const wxString kTitle = "Harmak Editor - ";

CEditorFixture::SOptions HarmakPanel() {
    CEditorFixture::SOptions options;
    options.harmakPanel = true;
    return options;
}

// The image a new template writes: its layout is the image tests' own; the journeys change
// records in it by offset.
Bytes NewTemplateImage() { return Of(CHarmakTemplate().WriteSysEx()); }

void RunQueuedCalls() {
    for (int i = 0; i < 4; ++i) wxTheApp->ProcessPendingEvents();
}

std::vector<int> SelectedIds(CPanelView& view) {
    std::vector<int> ids;
    for (int i = 0; i < view.GetSelection().GetCount(); ++i)
        ids.push_back(view.GetSelection().GetControl(i)->GetID());
    return ids;
}

}  // namespace

// ---- 1. A new template, edited in the settings panel, saved and reopened ----

TEST(EditingJourneyRealInput, ANewTemplateEditedUndoneSavedAndReopenedFromTheRecentFiles) {
    CEditorFixture editor(HarmakPanel());
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    wxWindow& canvas = editor.Canvas();
    CFileDialogScript dialogs;
    CTempFolder files;
    frame.Show();
    // The title after each step: "*" exactly while the template differs from what was saved.
    std::vector<std::pair<std::string, wxString>> titles;
    auto step = [&](const char* name) { titles.emplace_back(name, frame.GetTitle()); };

    // File > New: a template and its settings dialog, cancelled.
    CModalDriver<CTemplateSettings> settingsDialog(
        [](CTemplateSettings& dialog) { Press(dialog, wxID_CANCEL); });
    frame.SendMenuCommand(kMenuNew);
    ASSERT_TRUE(settingsDialog.Acted());
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    CEditorTemplate* t = frame.GetCurrentTemplate();
    EXPECT_FALSE(t->CanUndo());
    step("new");

    // A click on the pot selects it; a double click opens its settings.
    CHarmakPanelView& view = editor.HarmakView();
    const wxPoint pot = view.GetControlCentre(kLevelPot);
    ClickOnCanvas(canvas, pot);
    PumpPasses(1);
    EXPECT_EQ(SelectedIds(view), std::vector<int>{kLevelPot});
    DoubleClickOnCanvas(canvas, pot);
    ASSERT_TRUE(PumpUntil([&] { return frame.IsSettingsPanelShown(); }));
    ASSERT_EQ(frame.GetSettingsControlId(), kLevelPot);
    CEditControlDialog& panel = *frame.GetSettingsPanel();

    // A new template's controls are disabled: the pot becomes a CC, its pages follow.
    auto* type = FindXRCControl<wxChoice>(panel.FindPage<CGenericDialog>(), "Type");
    ASSERT_NE(type, nullptr);
    Choose(type, type->FindString("CC", true));
    ASSERT_TRUE(PumpUntil([&] { return panel.FindPage<CCCDialog>() != nullptr; }));
    step("type CC");

    // Channel 5 and CC 74, as typed into the fields.
    auto* channel =
        FindXRCControl<wxSpinCtrl>(panel.FindPage<CMIDIChannelDialog>(), "Midi_Channel");
    auto* number = FindXRCControl<wxSpinCtrl>(panel.FindPage<CCCDialog>(), "CC_Number");
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(number, nullptr);
    TypeInSpin(channel, "5");
    RunQueuedCalls();
    step("channel 5");
    TypeInSpin(number, "74");
    RunQueuedCalls();
    step("CC 74");

    // The name typed: "Fi", completed to "Filter" from the remembered words.
    auto* generic = panel.FindPage<CGenericDialog>();
    auto* name = FindXRCControl<wxTextCtrl>(generic, "Name");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(WaitFor([&] { return panel.IsShownOnScreen(); }));
    ASSERT_TRUE(FocusForInput(name));
    TypeText("Fi");
    ASSERT_TRUE(WaitFor([&] { return generic->GetAutoCompleteMenu()->IsShown(); }));
    PressKey(WXK_RETURN);
    ProcessEvents(60);
    EXPECT_EQ(name->GetValue(), "Filter ");
    step("named");

    // Ctrl+A in the field is the field's own: its text selected, the panel's selection kept.
    PressKey('a', wxMOD_CONTROL);
    long from = -1, to = -1;
    name->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 7);
    EXPECT_EQ(SelectedIds(view), std::vector<int>{kLevelPot});
    // Undo twice (the completion, then the "i"), redo once (the "i"), with the Edit menu's keys
    // pressed in the field.
    PressKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return t->GetControlState(kLevelPot)->GetName() == "Fi"; }));
    PressKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return t->GetControlState(kLevelPot)->GetName() == "F"; }));
    PressKey('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return t->GetControlState(kLevelPot)->GetName() == "Fi"; }));
    EXPECT_TRUE(WaitFor([&] { return name->GetValue() == "Fi"; }));
    EXPECT_TRUE(t->CanRedo());
    step("undone twice, redone once");

    // Ctrl+S, still in the field: saved under a name chosen in the dialog, which hides the
    // settings first.
    const wxString path = files / "filter.syx";
    dialogs.Choose(path);
    PressKey('s', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return t->IsUnmodified(); }));
    EXPECT_FALSE(frame.IsSettingsPanelShown());
    step("saved");
    // Past the saved step and back to it.
    frame.SendMenuCommand(kMenuUndo);
    step("undone after the save");
    frame.SendMenuCommand(kMenuRedo);
    step("redone to the save");
    frame.SendMenuCommand(kMenuClose);
    EXPECT_TRUE(frame.GetTemplates().empty());
    EXPECT_FALSE(frame.IsSettingsPanelShown());
    step("closed");

    // The file holds a new template's image with exactly the pot's record changed: a CC
    // (FlagB0 set with it) on channel 5, number 74, named "Fi".
    Bytes expected = NewTemplateImage();
    ASSERT_EQ(expected.size(), kHarmakImageSize);
    EXPECT_EQ(RecordIn(expected, kRecordOf84), DefaultContinuousRecord());
    SContinuousRecord edited;
    edited.name = "Fi";
    edited.type = 0x01;
    edited.flagsB = 0x01;
    edited.lsb = 74;
    edited.channelByte = 5 - 1;
    PutRecord(expected, kRecordOf84, edited.Bytes52());
    const Bytes written = ReadBytes(path);
    EXPECT_EQ(written, expected) << FirstDifference(written, expected);

    // Reopened from the recent files: the same bytes, unmodified.
    frame.SendMenuCommand(FindMenuItem(frame, "File/Recent files...", "filter.syx"));
    ASSERT_EQ(frame.GetTemplates().size(), 1u);
    step("reopened");
    EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), expected);
    // Its pot's settings show what the file holds.
    DoubleClickOnCanvas(canvas, pot);
    ASSERT_TRUE(PumpUntil([&] { return frame.IsSettingsPanelShown(); }));
    ASSERT_NE(panel.FindPage<CCCDialog>(), nullptr);
    EXPECT_EQ(FindXRCControl<wxTextCtrl>(panel.FindPage<CGenericDialog>(), "Name")->GetValue(),
              "Fi");
    EXPECT_EQ(FindXRCControl<wxSpinCtrl>(panel.FindPage<CMIDIChannelDialog>(), "Midi_Channel")
                  ->GetValue(),
              5);
    EXPECT_EQ(FindXRCControl<wxSpinCtrl>(panel.FindPage<CCCDialog>(), "CC_Number")->GetValue(), 74);
    EXPECT_FALSE(frame.GetCurrentTemplate()->CanUndo());
    EXPECT_EQ(dialogs.Proposed(), std::vector<wxString>{"Unknown - Untitled.syx"});
    EXPECT_TRUE(editor.Messages().Texts().empty());

    const wxString untitled = kTitle + "Unknown - Untitled.syx";
    const std::vector<std::pair<std::string, wxString>> expectedTitles = {
        {"new", untitled},
        {"type CC", untitled + "*"},
        {"channel 5", untitled + "*"},
        {"CC 74", untitled + "*"},
        {"named", untitled + "*"},
        {"undone twice, redone once", untitled + "*"},
        {"saved", kTitle + path},
        {"undone after the save", kTitle + path + "*"},
        {"redone to the save", kTitle + path},
        {"closed", kTitle + "No Template Loaded"},
        {"reopened", kTitle + path},
    };
    EXPECT_EQ(titles, expectedTitles);
}

// ---- 2. A received template edited by dragging and uploaded ----

namespace {

// The editor started with the unit's ports chosen, the data-error reports recorded.
class ReceivedJourney : public ::testing::Test {
protected:
    ReceivedJourney() {
        m_editor.WritePreferences(
            "StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
        IEditorApp::SetErrorReportHook(
            [this](const wxString&, const wxString&, const wxString& kind) {
                m_reports.push_back(kind.ToStdString());
            });
    }
    ~ReceivedJourney() override { IEditorApp::SetErrorReportHook(nullptr); }
    void SetUp() override { ASSERT_TRUE(m_editor.StartUp()); }

    CMainFrame& Frame() { return m_editor.Frame(); }
    const std::vector<CSimulatedMIDIUnit::WrittenMessage>& Written() {
        return CSimulatedMIDIUnit::Get().Written();
    }

    CEditorFixture m_editor{HarmakPanel()};
    std::vector<std::string> m_reports;
};

}  // namespace

TEST_F(ReceivedJourney, ListenSwapAndCopyByDraggingThenUploadKeepsWhatTheModelDoesNotKnow) {
    CMainFrame& frame = Frame();
    wxWindow& canvas = m_editor.Canvas();

    // The unit, on OS 2.3.01 (header bytes 9-10), dumps its memory 5: three used controls
    // written from the format, and bits the model does not keep: the reserved area, the high
    // bits of the zones byte, a zone's unused bytes and the unused tail of control record 0.
    Bytes dump = NewTemplateImage();
    dump[kHarmakAddressByte] = 0x01;
    dump[9] = 0x13;
    dump[10] = 0x01;
    dump[12] = 0x05;
    // The level pot also carries what no page shows but the model keeps: the device flags
    // FlagA1 and FlagB6, FlagB2 false (flags B bit 2), pick-up (bit 3), reversed (bit 4, with
    // off above on), display format 2 without FormatFlag, channel high bits 30 and a snapshot.
    SContinuousRecord level;
    level.name = "Level";
    level.type = 0x01;
    level.off = 0x70;
    level.on = 0x10;
    level.flagsA = 0x32;
    level.flagsB = 0x5D;
    level.format = 0x02;
    level.lsb = 7;
    level.channelByte = 0x30 | (3 - 1);
    level.snapshot = 0x40;
    SContinuousRecord control;
    control.name = "Drive";
    control.type = 0x01;
    control.flagsA = 0x50;  // USB and MIDI port 2
    control.flagsB = 0x01;
    control.lsb = 10;
    control.channelByte = 2 - 1;
    SContinuousRecord tempo;
    tempo.name = "Tempo";
    tempo.type = 0x02;  // an NRPN: FlagB0 clear
    tempo.msb = 0x11;
    tempo.lsb = 0x22;
    tempo.channelByte = 16 - 1;
    PutRecord(dump, kRecordOf84, level.Bytes52());
    PutRecord(dump, kRecordOf85, control.Bytes52());
    PutRecord(dump, kRecordOf83, tempo.Bytes52());
    const size_t unknown[] = {kHarmakReservedAt + 20, kHarmakZonesByte, kHarmakZonesAt + 10 + 7,
                              HarmakRecordAt(0) + 49};
    const unsigned char unknownBits[] = {0x04, 0x02, 0x31, 0x40};
    for (size_t i = 0; i < std::size(unknown); ++i) dump[unknown[i]] |= unknownBits[i];

    frame.SendMenuCommand(kMenuListen);
    ASSERT_TRUE(IsListeningForSysEx());
    CSimulatedMIDIUnit::Get().Receive(dump);
    ASSERT_TRUE(PumpUntil([&] { return frame.GetTemplates().size() == 1; }));
    PumpPasses(2);
    EXPECT_EQ(frame.GetTitle(), kTitle + "Unknown - Untitled.syx*");
    EXPECT_EQ(m_reports, std::vector<std::string>{"Data Error"});
    CEditorTemplate* t = frame.GetCurrentTemplate();

    // The level pot dragged onto the drive pot: swapped. Then the drive pot, now holding the
    // level's settings and selected, Ctrl-dragged onto the tempo encoder: copied.
    CHarmakPanelView& view = m_editor.HarmakView();
    ClickOnCanvas(canvas, view.GetControlCentre(kLevelPot));
    DragOnCanvas(canvas, view.GetControlCentre(kLevelPot), view.GetControlCentre(kControlPot));
    PumpPasses(1);
    EXPECT_EQ(t->GetUndoDescription(), "Swap controls");
    EXPECT_EQ(SelectedIds(view), std::vector<int>{kControlPot});
    DragOnCanvas(canvas, view.GetControlCentre(kControlPot), view.GetControlCentre(kTempo),
                 wxMOD_CONTROL);
    PumpPasses(1);
    EXPECT_EQ(SelectedIds(view), std::vector<int>{kTempo});
    EXPECT_EQ(t->GetControlState(kTempo)->GetName(), "Level");

    // Upload: to the edit buffer (byte 7 clear), every other byte as received but the three
    // records, and the unknown bits where they were.
    frame.SendMenuCommand(kMenuUpload);
    ASSERT_TRUE(PumpUntil([&] { return !Written().empty() && GetMIDIState() == eMIDIIdle; }));
    PumpPasses(2);
    ASSERT_EQ(Written().size(), 1u);
    Bytes expected = dump;
    expected[kHarmakAddressByte] = 0x00;
    PutRecord(expected, kRecordOf84, control.Bytes52());
    PutRecord(expected, kRecordOf85, level.Bytes52());
    PutRecord(expected, kRecordOf83, level.Bytes52());
    const Bytes& sent = Written()[0].bytes;
    EXPECT_EQ(sent, expected) << FirstDifference(sent, expected);
    for (size_t i = 0; i < std::size(unknown); ++i)
        EXPECT_EQ(sent[unknown[i]] & unknownBits[i], unknownBits[i]) << "byte " << unknown[i];
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0), "Template dump completed");
    EXPECT_EQ(frame.GetTitle(), kTitle + "Unknown - Untitled.syx*");
    EXPECT_TRUE(m_editor.Messages().Texts().empty());

    // Both drops undone from the Edit menu and uploaded again: the received image exactly, but
    // for byte 7.
    frame.SendMenuCommand(kMenuUndo);
    frame.SendMenuCommand(kMenuUndo);
    EXPECT_FALSE(t->CanUndo());
    frame.SendMenuCommand(kMenuUpload);
    ASSERT_TRUE(PumpUntil([&] { return Written().size() == 2 && GetMIDIState() == eMIDIIdle; }));
    Bytes received = dump;
    received[kHarmakAddressByte] = 0x00;
    EXPECT_EQ(Written()[1].bytes, received) << FirstDifference(Written()[1].bytes, received);
}

// ---- 3. Other products' files converted, saved as Harmak templates and reopened ----

namespace {

// A template of another product with one used control: a CC of that name.
template <class Template>
Bytes ProductImage(const char* templateName, const char* controlName) {
    Template other;
    other.SetName(templateName);
    other.GetControlState(0)->SetType(eTypeCC, true);
    other.GetControlState(0)->SetName(controlName);
    return Of(other.WriteSysEx());
}

std::string ImportedMessage(const std::string& product) {
    return "This template has been imported from a template originally for the " + product +
           ".\n\nIf you save this template, it will be saved as a Harmak template, which may "
           "result in loss of data.  To avoid this, choose \"Save As...\" from the File menu."
           "\n\nYou can find all of the controls from the original template by right-clicking "
           "on a control and choosing \"Imported Controls\".";
}

}  // namespace

TEST(EditingJourney, OtherProductsFilesAreConvertedSavedAsHarmakTemplatesAndReopenByteForByte) {
    struct SCase {
        const char* product;
        Bytes image;
        std::string templateName;
        const char* controlName;
    };
    const SCase cases[] = {
        {"Brisca", ProductImage<CBriscaTemplate>("Brisca Lead", "Cutoff"), "Brisca Lead", "Cutoff"},
        {"Brisca Fenn", ProductImage<CBriscaFennTemplate>("Fenn Bass", "Resonance"), "Fenn Bass",
         "Resonance"},
        {"Mordane", ProductImage<CMordaneTemplate>("Mordane Pad", "Attack"), "Mordane Pad",
         "Attack"},
        {"Brisca Dune", ProductImage<CBriscaDuneTemplate>("Dune Keys", "Release"), "Dune Keys",
         "Release"},
    };
    CEditorFixture editor(HarmakPanel());
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    CFileDialogScript dialogs;
    CTempFolder files;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.product);
        const size_t messagesBefore = editor.Messages().Texts().size();
        const wxString original = files / (wxString(c.product) + ".syx");
        WriteBytes(original, c.image);

        // File > Open: converted, with the message naming both products; modified.
        dialogs.Choose(original);
        frame.SendMenuCommand(kMenuOpen);
        ASSERT_EQ(frame.GetTemplates().size(), 1u);
        CEditorTemplate* t = frame.GetCurrentTemplate();
        std::vector<std::string> texts = editor.Messages().Texts();
        texts.erase(texts.begin(), texts.begin() + static_cast<long>(messagesBefore));
        EXPECT_EQ(texts, std::vector<std::string>{ImportedMessage(c.product)});
        EXPECT_EQ(frame.GetTitle(), kTitle + original + "*");
        ASSERT_EQ(t->GetImportedControls().size(), 1u);
        EXPECT_EQ(t->GetImportedControls()[0].GetName(), c.controlName);

        // File > Save As: a Harmak image carrying the template's name; no longer modified.
        const wxString saved = files / (wxString(c.product) + " as Harmak.syx");
        dialogs.Choose(saved);
        frame.SendMenuCommand(kMenuSaveAs);
        EXPECT_EQ(frame.GetTitle(), kTitle + saved);
        const Bytes written = ReadBytes(saved);
        ASSERT_EQ(written.size(), kHarmakImageSize);
        const Bytes header = {0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02,
                              0x00};
        EXPECT_TRUE(std::equal(header.begin(), header.end(), written.begin()));
        std::string name = c.templateName;
        name.resize(16, ' ');
        EXPECT_EQ(
            std::string(written.begin() + kHarmakLocalsAt, written.begin() + kHarmakLocalsAt + 16),
            name);
        EXPECT_EQ(ReadBytes(original), c.image) << "the original file is left as it was";

        // Closed and reopened: the same bytes, an own template, unmodified, nothing said.
        frame.SendMenuCommand(kMenuClose);
        ASSERT_TRUE(frame.GetTemplates().empty());
        dialogs.Choose(saved);
        frame.SendMenuCommand(kMenuOpen);
        ASSERT_EQ(frame.GetTemplates().size(), 1u);
        EXPECT_EQ(Of(frame.GetCurrentTemplate()->WriteSysEx()), written);
        EXPECT_EQ(frame.GetTitle(), kTitle + saved);
        EXPECT_EQ(editor.Messages().Texts().size(), messagesBefore + 1);
        frame.SendMenuCommand(kMenuClose);
    }
}

// ---- 4. Quitting with two modified templates ----

TEST(EditingJourney, QuitAsksForEachModifiedTemplateCancelKeepsTheWindowYesSavesBoth) {
    CEditorFixture editor(HarmakPanel());
    editor.WritePreferences("StartupAction=1\nInputDevice=Harmak In\nOutputDevice=Harmak Out\n");
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    CFileDialogScript dialogs;
    CTempFolder files;
    CMessageRecorder& messages = editor.Messages();

    // One template from a file, one new; each given keyboard zones from the Template menu.
    const wxString opened = files / "opened.syx";
    WriteBytes(opened, NewTemplateImage());
    dialogs.Choose(opened);
    frame.SendMenuCommand(kMenuOpen);
    CModalDriver<CTemplateSettings> settingsDialog(
        [](CTemplateSettings& dialog) { Press(dialog, wxID_CANCEL); });
    frame.SendMenuCommand(kMenuNew);
    ASSERT_EQ(frame.GetTemplates().size(), 2u);
    for (int index : {1, 0}) {
        frame.SelectTemplate(index);
        wxCommandEvent zones(wxEVT_MENU, kMenuEnableZones);
        zones.SetInt(1);
        frame.GetEventHandler()->ProcessEvent(zones);
        ASSERT_FALSE(frame.GetCurrentTemplate()->IsUnmodified());
    }
    const std::string askNew = "Save changes to template \"Unknown - Untitled\"?";
    const std::string askOpened = ("Save changes to template \"" + opened + "\"?").ToStdString();

    // Quit, Cancel at the first question: the window stays with both templates as they were.
    messages.Answer(wxCANCEL);
    frame.SendMenuCommand(kMenuQuit);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{askNew});
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_EQ(wxGetApp().m_mainFrame, &frame);
    ASSERT_EQ(frame.GetTemplates().size(), 2u);
    EXPECT_EQ(frame.GetTitle(), kTitle + "Unknown - Untitled.syx*");
    EXPECT_EQ(ReadBytes(opened), NewTemplateImage());

    // Quit, Yes, and the save dialog cancelled: nothing saved, the window stays, the other
    // template is not asked about.
    messages.Answer(wxYES);
    frame.SendMenuCommand(kMenuQuit);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{askNew, askNew}));
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_EQ(frame.GetTemplates().size(), 2u);
    EXPECT_EQ(dialogs.Proposed().size(), 2u);  // the open, and this save

    // Quit, Yes, and a file that cannot be written (its folder is a plain file): said, nothing
    // saved, the window stays, the template still new and modified.
    WriteBytes(files / "plain", Bytes{1, 2, 3});
    const wxString unwritable = files / "plain/x.syx";
    dialogs.Choose(unwritable);
    messages.Answer(wxYES);
    messages.Answer(wxOK);
    frame.SendMenuCommand(kMenuQuit);
    const std::string failure =
        ("Unable to save template to: " + unwritable + "\n\nEnsure the file is not read-only.")
            .ToStdString();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{askNew, askNew, askNew, failure}));
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_EQ(frame.GetTemplates().size(), 2u);
    EXPECT_FALSE(frame.GetCurrentTemplate()->HasFile());
    EXPECT_EQ(frame.GetTitle(), kTitle + "Unknown - Untitled.syx*");

    // Quit, Yes to both: the new one asks for a name, the opened one is written in place; each
    // file holds the zones switched on (bit 0 of the zones byte). The window closes.
    const wxString named = files / "named.syx";
    dialogs.Choose(named);
    messages.Answer(wxYES);
    messages.Answer(wxYES);
    frame.SendMenuCommand(kMenuQuit);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{askNew, askNew, askNew, failure, askNew, askOpened}));
    Bytes expected = NewTemplateImage();
    expected[kHarmakZonesByte] = 0x01;
    EXPECT_EQ(ReadBytes(named), expected) << FirstDifference(ReadBytes(named), expected);
    EXPECT_EQ(ReadBytes(opened), expected) << FirstDifference(ReadBytes(opened), expected);
    editor.ShutDown();
    EXPECT_EQ(wxGetApp().m_mainFrame, nullptr);

    // The preferences file holds every key, the two saved files most recent first.
    const std::string text = "\n" + editor.PreferencesText();
    const std::vector<std::string> lines = {
        "StartupAction=1",
        "ViewType=1",
        "ReleaseDriver=1",
        "UseExpandPanes=1",
        "ShowOldOSDialog=1",
        "SendErrorsHome=1",
        "ShowCtrlToolTips=1",
        "AbbreviateNames=1",
        "InputDevice=Harmak In",
        "OutputDevice=Harmak Out",
        "InBufSize=4000",
        "OutBufSize=4000",
        "RecentFile0=" + opened.ToStdString(),
        "RecentFile1=" + named.ToStdString(),
        "RecentFile2=",
        "RecentFile3=",
        "RecentFile4=",
        "RecentFile5=",
        "RecentFile6=",
        "RecentFile7=",
        "VSTDir=",
        "CreateAsVSTXML=0",
        "LastPluginEnumerated=",
        "PluginsEnumeratedOK=1",
        "ShouldUseAutoComplete=1",
    };
    for (const std::string& line : lines)
        EXPECT_NE(text.find("\n" + line), std::string::npos) << line << " in\n" << text;
}
