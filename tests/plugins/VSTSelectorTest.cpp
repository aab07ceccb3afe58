// The plug-in selector and its progress window, built from the editor's layouts under Xvfb and
// driven through their own controls: what the list shows, which row is chosen, how the dialog
// ends, and what the progress window paints while the examination blocks the thread.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DialogInput.h"
#include "FakePlugins.h"
#include "ModalDriver.h"
#include "ScreenGrab.h"
#include "TestApp.h"
#include "UIActions.h"
#include "panel/fields/XRCLookup.h"
#include "plugins/ui/VSTSelector.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"

namespace {

int ChooseFolderId() { return wxXmlResource::GetXRCID("Choose_VST_Directory"); }

// The selector's folder and create-as preferences, put back after each test; the editor's
// layouts loaded once for the executable.
class VSTSelectorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool loaded = LoadXRCFile(wxString(HARMAK_SOURCE_RESOURCES) + "/Common.xrc");
        ASSERT_TRUE(loaded);
    }
    void SetUp() override {
        m_savedDir = g_VSTDir;
        m_savedAsMap = g_CreateAsVSTXML;
    }
    void TearDown() override {
        g_VSTDir = m_savedDir;
        g_CreateAsVSTXML = m_savedAsMap;
    }

    static wxListCtrl* List(CVSTSelector& selector) {
        return FindXRCControl<wxListCtrl>(&selector, "VST_Plugins_Found");
    }
    static wxButton* OK(CVSTSelector& selector) {
        return FindXRCControl<wxButton>(&selector, "wxID_OK");
    }
    // The rows as the list shows them, "vendor|name".
    static std::vector<std::string> Rows(CVSTSelector& selector) {
        std::vector<std::string> rows;
        wxListCtrl* list = List(selector);
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(
                (list->GetItemText(row, 0) + "|" + list->GetItemText(row, 1)).utf8_string());
        return rows;
    }
    // Selects or deselects a row through the list, which sends its own events.
    static void SetRowSelected(CVSTSelector& selector, long row, bool selected) {
        List(selector)->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0,
                                     wxLIST_STATE_SELECTED);
    }
    static void Activate(CVSTSelector& selector, long row) {
        wxListCtrl* list = List(selector);
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(row);
        list->GetEventHandler()->ProcessEvent(event);
    }

    wxString m_savedDir;
    int m_savedAsMap = 0;
};

// The progress window's label is the last part of the path.
TEST(ExaminedPluginLabel, IsThePartAfterTheLastSlashElseBackslash) {
    struct Case {
        const char* path;
        const char* label;
    };
    const Case kCases[] = {
        {"/Library/Audio/Plug-Ins/VST/Foo.vst", "Foo.vst"},
        {"a\\b", "b"},
        {"/x/Kars-vst.so", "Kars-vst.so"},
        // A slash decides even when a backslash comes after it.
        {"/x/a\\b.so", "a\\b.so"},
        {"Plain.so", "Plain.so"},
        {"/x/folder/", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetExaminedPluginLabel(c.path), c.label);
    }
}

TEST_F(VSTSelectorTest, FolderWithoutInstrumentsListsNothingAndCancelEndsWith16) {
    CFakePluginFolder folder({"Effect", "Version1"});
    g_VSTDir = folder.Path();
    CVSTSelector selector(nullptr);

    wxListCtrl* list = List(selector);
    EXPECT_EQ(list->GetItemCount(), 0);
    ASSERT_EQ(list->GetColumnCount(), 2);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    const std::pair<const char*, int> kColumns[] = {{"Manufacturer", 120}, {"Name", 155}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(list->GetColumn(i, column));
        EXPECT_EQ(column.GetText(), kColumns[i].first);
        EXPECT_EQ(column.GetWidth(), kColumns[i].second);
    }
    EXPECT_FALSE(OK(selector)->IsEnabled());
    EXPECT_EQ(selector.GetId(), CVSTSelector::kId);
    EXPECT_EQ(selector.GetTitle(), "Select Plugin");

    // Cancel, and the close box (or Escape), which stands for it.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        bool okWasDisabled = false;
        CModalDriver<CVSTSelector> driver([&](CVSTSelector& shown) {
            okWasDisabled = !OK(shown)->IsEnabled();
            Press(shown, wxID_OK);  // disabled: nothing happens
            if (closeBox)
                shown.Close();
            else
                Press(shown, wxID_CANCEL);
        });
        EXPECT_EQ(selector.ShowModal(), CVSTSelector::kEndCancel);
        EXPECT_TRUE(okWasDisabled);
    }
    EXPECT_EQ(CVSTSelector::kEndCancel, 16);
    EXPECT_FALSE(selector.GetSelectedPlugin());
}

// An activated row (double click or Return) is the choice; its data is a copy that outlives the
// selector.
TEST_F(VSTSelectorTest, ActivatingARowEndsWith4WithThatRow) {
    CFakePluginFolder folder({"Instrument", "Latin1"});
    g_VSTDir = folder.Path();
    std::optional<CPluginData> chosen;
    int ended = 0;
    {
        CVSTSelector selector(nullptr);
        ASSERT_EQ(Rows(selector), (std::vector<std::string>{"Fake Instruments|Fake Instrument",
                                                            "Fake Instruments|Fake Latin1"}));
        CModalDriver<CVSTSelector> driver([&](CVSTSelector& shown) { Activate(shown, 1); });
        ended = selector.ShowModal();
        EXPECT_EQ(selector.GetSelection(), 1);
        chosen = selector.GetSelectedPlugin();
    }
    EXPECT_EQ(ended, CVSTSelector::kEndOK);
    EXPECT_EQ(CVSTSelector::kEndOK, 4);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->m_name, "Fake Latin1");
    EXPECT_EQ(chosen->m_fileName, "Latin1");
    EXPECT_EQ(chosen->m_folder, folder.Path());
    ASSERT_EQ(chosen->m_params.size(), 2u);
    EXPECT_EQ(chosen->m_params[1].m_name, wxString::FromUTF8("R\xC3\xA9sonance"));
}

// OK is pressable only while one row is chosen, and ends with that row.
TEST_F(VSTSelectorTest, OKEndsWith4WithTheSelectedRow) {
    CFakePluginFolder folder({"Instrument", "MainEntry"});
    g_VSTDir = folder.Path();
    CVSTSelector selector(nullptr);
    ASSERT_EQ(List(selector)->GetItemCount(), 2);
    CModalDriver<CVSTSelector> driver([&](CVSTSelector& shown) {
        SetRowSelected(shown, 0, true);
        Press(shown, wxID_OK);
    });
    EXPECT_EQ(selector.ShowModal(), CVSTSelector::kEndOK);
    ASSERT_TRUE(selector.GetSelectedPlugin());
    EXPECT_EQ(selector.GetSelectedPlugin()->m_name, "Fake Instrument");
}

// A deselected row is no longer the choice: with select A, select B, deselect B nothing is
// chosen and OK cannot end the dialog with B.
TEST_F(VSTSelectorTest, DeselectingTheChosenRowLeavesNothingChosen) {
    CFakePluginFolder folder({"Instrument", "MainEntry"});
    g_VSTDir = folder.Path();
    CVSTSelector selector(nullptr);
    ASSERT_EQ(List(selector)->GetItemCount(), 2);
    EXPECT_EQ(List(selector)->GetWindowStyleFlag() & wxLC_SINGLE_SEL, wxLC_SINGLE_SEL);

    SetRowSelected(selector, 0, true);
    EXPECT_EQ(selector.GetSelection(), 0);
    EXPECT_TRUE(OK(selector)->IsEnabled());
    SetRowSelected(selector, 1, true);
    EXPECT_EQ(selector.GetSelection(), 1);
    EXPECT_EQ(List(selector)->GetSelectedItemCount(), 1);
    EXPECT_TRUE(OK(selector)->IsEnabled());
    SetRowSelected(selector, 1, false);
    EXPECT_EQ(selector.GetSelection(), -1);
    EXPECT_FALSE(OK(selector)->IsEnabled());
    EXPECT_FALSE(selector.GetSelectedPlugin());
}

// The Manufacturer column drops trailing blanks only, the Name column leading blanks only.
TEST_F(VSTSelectorTest, VendorLosesTrailingBlanksAndNameLeadingBlanks) {
    CFakePluginFolder folder({"Blanks"});
    g_VSTDir = folder.Path();
    CVSTSelector selector(nullptr);
    EXPECT_EQ(Rows(selector), std::vector<std::string>{" V|N "});
    // The data handed out is the plug-in's own.
    SetRowSelected(selector, 0, true);
    ASSERT_TRUE(selector.GetSelectedPlugin());
    EXPECT_EQ(selector.GetSelectedPlugin()->m_vendor, " V  ");
    EXPECT_EQ(selector.GetSelectedPlugin()->m_name, "  N ");
}

// Choosing another folder examines it and lists it afresh: nothing is chosen afterwards. A
// cancelled chooser changes nothing.
TEST_F(VSTSelectorTest, AnotherFolderRefillsTheListWithNothingChosen) {
    CFakePluginFolder first({"Instrument", "MainEntry"});
    CFakePluginFolder second({"Latin1"});
    g_VSTDir = first.Path();
    CVSTSelector selector(nullptr);
    SetRowSelected(selector, 1, true);
    ASSERT_EQ(selector.GetSelection(), 1);

    struct SAsked {
        wxString path;
        wxString message;
        wxWindow* parent;
    };
    std::vector<SAsked> asked;
    int answer = wxID_CANCEL;
    SetDirDialogHook([&](const wxString& path, const wxString& message, long, wxWindow* parent,
                         wxString& chosen) {
        asked.push_back({path, message, parent});
        chosen = second.Path();
        return answer;
    });

    Press(selector, ChooseFolderId());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].path, first.Path());
    EXPECT_EQ(asked[0].message, "Select VST plugins directory");
    EXPECT_EQ(asked[0].parent, &selector);
    EXPECT_EQ(g_VSTDir, first.Path());
    EXPECT_EQ(List(selector)->GetItemCount(), 2);
    EXPECT_EQ(selector.GetSelection(), 1);
    EXPECT_TRUE(OK(selector)->IsEnabled());

    answer = wxID_OK;
    Press(selector, ChooseFolderId());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(g_VSTDir, second.Path());
    EXPECT_EQ(Rows(selector), std::vector<std::string>{"Fake Instruments|Fake Latin1"});
    EXPECT_EQ(selector.GetSelection(), -1);
    EXPECT_EQ(List(selector)->GetSelectedItemCount(), 0);
    EXPECT_FALSE(OK(selector)->IsEnabled());
    EXPECT_FALSE(selector.GetSelectedPlugin());
}

// The create-as choice is offered only by editions with plug-in maps; in the others its hidden
// radio buttons, whatever they hold, never make a map.
TEST_F(VSTSelectorTest, CreateAsChoiceFollowsTheEditionAndThePreference) {
    CTempFolder empty;
    g_VSTDir = empty.Path();
    struct Case {
        const char* name;
        bool supportsMaps;
        int stored;
        bool mapChecked;  // when shown
    };
    const Case kCases[] = {
        {"Harmak, stored 0", false, 0, false},
        {"Harmak, stored 1", false, 1, false},
        {"maps, stored 0", true, 0, false},
        {"maps, stored 1", true, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestApp::Get().ResetAnswers();
        if (c.supportsMaps) CTestApp::Get().Answers().supportsPluginMaps = true;
        g_CreateAsVSTXML = c.stored;
        CVSTSelector selector(nullptr);
        auto* label = FindXRCControl<wxStaticText>(&selector, "ID_CREATEAS");
        auto* normal = FindXRCControl<wxRadioButton>(&selector, "Create_As_Normal_Template");
        auto* map = FindXRCControl<wxRadioButton>(&selector, "Create_As_Cubase_Map");
        EXPECT_EQ(label->IsShown(), c.supportsMaps);
        EXPECT_EQ(normal->IsShown(), c.supportsMaps);
        EXPECT_EQ(map->IsShown(), c.supportsMaps);
        if (c.supportsMaps) {
            EXPECT_EQ(map->GetValue(), c.mapChecked);
            EXPECT_EQ(normal->GetValue(), !c.mapChecked);
            EXPECT_EQ(selector.GetCreateAsVSTXML(), c.mapChecked);
        } else {
            EXPECT_FALSE(selector.GetCreateAsVSTXML());
        }
        // The user's click on the map button (or a layout whose first radio it is).
        map->SetValue(true);
        EXPECT_EQ(selector.GetCreateAsVSTXML(), c.supportsMaps);
        // The selector leaves the preference to its caller.
        EXPECT_EQ(g_CreateAsVSTXML, c.stored);
    }
}

// While the selector examines its folder, the progress window is shown and names the plug-in,
// the other windows are disabled and the examination counts as modal; afterwards it is gone.
TEST_F(VSTSelectorTest, ProgressWindowShowsEachPluginWhileTheOthersAreDisabled) {
    CFakePluginFolder folder({"Effect", "Instrument", "Latin1"});
    g_VSTDir = folder.Path();
    CShownTestFrame frame;
    std::set<wxString> labels;
    bool frameDisabled = true;
    int minDepth = 100;
    int looks = 0;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* progress = dynamic_cast<CExaminingPlugins*>(window);
            if (!progress || !progress->IsShown()) continue;
            ++looks;
            labels.insert(progress->GetPluginLabel());
            frameDisabled = frameDisabled && !frame.Frame()->IsEnabled();
            minDepth = std::min(minDepth, GetEditorApp().GetModalDepth());
        }
    });
    watcher.Start(1);
    {
        CVSTSelector selector(frame.Frame());
        watcher.Stop();
        EXPECT_EQ(List(selector)->GetItemCount(), 2);
        for (wxWindow* window : wxTopLevelWindows)
            EXPECT_EQ(dynamic_cast<CExaminingPlugins*>(window), nullptr);
    }
    ASSERT_GT(looks, 0);
    for (const wxString& label : labels) {
        SCOPED_TRACE(label.utf8_string());
        EXPECT_TRUE(label == "Effect.so" || label == "Instrument.so" || label == "Latin1.so");
    }
    EXPECT_TRUE(frameDisabled);
    EXPECT_GE(minDepth, 1);
    EXPECT_TRUE(frame.Frame()->IsEnabled());
    EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
}

// The examination blocks the event loop; the progress window still paints each new name, from
// its own yields, before the loop runs again.
TEST_F(VSTSelectorTest, ProgressWindowPaintsWithoutTheEventLoopOnScreen) {
    CExaminingPlugins progress(nullptr);
    EXPECT_EQ(progress.GetId(), CExaminingPlugins::kId);
    EXPECT_EQ(progress.GetPluginLabel(), "");
    EXPECT_GE(progress.GetSize().GetWidth(), 250);
    EXPECT_GE(progress.GetSize().GetHeight(), 80);
    progress.Show();

    // What the examination does: a new plug-in, then slices of at most 50 ms.
    auto examine = [&progress](const wxString& path) {
        progress.OnExaminePlugin(path);
        for (int slice = 0; slice < 6; ++slice) {
            wxMilliSleep(kExamineSliceMs);
            progress.OnExaminationSlice();
        }
        return GrabScreen(progress.GetScreenRect());
    };
    auto settled = [&progress] {
        ProcessEvents(200);
        return GrabScreen(progress.GetScreenRect());
    };
    auto same = [](const wxImage& a, const wxImage& b) {
        return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
    };

    const wxImage first = examine("/usr/lib/vst/Kars-vst.so");
    EXPECT_EQ(progress.GetPluginLabel(), "Kars-vst.so");
    EXPECT_TRUE(same(first, settled()));
    SaveScreenArtefact("plugins", "examining-progress", progress.GetScreenRect(), 2);

    const wxImage second = examine("/usr/lib/vst/Nekobi-vst.so");
    EXPECT_EQ(progress.GetPluginLabel(), "Nekobi-vst.so");
    EXPECT_FALSE(same(first, second));
    EXPECT_TRUE(same(second, settled()));
}

// Real clicks on the shown selector: the list's own event order on GTK. Select A, select B,
// click below the rows (deselects B): nothing chosen; a double click on a row ends with it.
TEST_F(VSTSelectorTest, RealInputClicksChooseAndDoubleClickEnds) {
    CFakePluginFolder folder({"Instrument", "MainEntry"});
    g_VSTDir = folder.Path();
    CVSTSelector selector(nullptr, CVSTSelector::kId, "Select Plugin", wxPoint(0, 0));
    selector.Show();
    ASSERT_TRUE(WaitFor([&] { return selector.IsShownOnScreen(); }));
    ProcessEvents(100);
    wxListCtrl* list = List(selector);
    auto rowCentre = [list](long row) {
        wxRect rect;
        EXPECT_TRUE(list->GetItemRect(row, rect));
        return list->ClientToScreen(wxPoint(rect.x + 40, rect.y + rect.height / 2));
    };

    ClickAt(rowCentre(0));
    EXPECT_EQ(selector.GetSelection(), 0);
    EXPECT_TRUE(OK(selector)->IsEnabled());
    ClickAt(rowCentre(1));
    EXPECT_EQ(selector.GetSelection(), 1);
    EXPECT_TRUE(OK(selector)->IsEnabled());
    ClickAt(rowCentre(1) + wxPoint(0, 80));
    EXPECT_EQ(list->GetSelectedItemCount(), 0);
    EXPECT_EQ(selector.GetSelection(), -1);
    EXPECT_FALSE(OK(selector)->IsEnabled());

    DoubleClickAt(rowCentre(0));
    EXPECT_TRUE(WaitFor([&] { return !selector.IsShown(); }));
    EXPECT_EQ(selector.GetReturnCode(), CVSTSelector::kEndOK);
    EXPECT_EQ(selector.GetSelection(), 0);
}

// For the developer to look at: the selector listing two fake instruments, in the Harmak edition
// (no create-as choice) and in one with plug-in maps.
TEST_F(VSTSelectorTest, ScreenshotOfTheSelectorWithTwoInstrumentsOnScreen) {
    CFakePluginFolder folder({"Instrument", "Latin1"});
    g_VSTDir = folder.Path();
    for (bool maps : {false, true}) {
        CTestApp::Get().ResetAnswers();
        if (maps) CTestApp::Get().Answers().supportsPluginMaps = true;
        CVSTSelector selector(nullptr, CVSTSelector::kId, "Select Plugin", wxPoint(0, 0));
        selector.Show();
        ASSERT_TRUE(WaitFor([&] { return selector.IsShownOnScreen(); }));
        SetRowSelected(selector, 1, true);
        ProcessEvents(150);
        EXPECT_NE(SaveScreenArtefact("plugins", maps ? "vst-selector-maps" : "vst-selector",
                                     selector.GetScreenRect(), 2),
                  "");
        selector.Hide();
    }
}

}  // namespace
