// File > Import Names from Plug-in end to end: the selector examines a folder of fake
// instruments, one is chosen, and a new template is named from its parameters.

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "../plugins/FakePlugins.h"
#include "DialogInput.h"
#include "EditorFixture.h"
#include "ModalDriver.h"
#include "ScopedValue.h"
#include "panel/fields/XRCLookup.h"
#include "plugins/ui/VSTSelector.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MenuIds.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/TemplateLocals.h"

namespace {

void ChooseRow(CVSTSelector& selector, long row) {
    FindXRCControl<wxListCtrl>(&selector, "VST_Plugins_Found")
        ->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

}  // namespace

TEST(PluginImport, TheChosenInstrumentNamesANewTemplateAfterTheSelectorIsGone) {
    CEditorFixture editor;
    ASSERT_TRUE(editor.StartUp());
    CMainFrame& frame = editor.Frame();
    CFakePluginFolder folder({"Instrument"});
    CScopedValue<wxString> dir(g_VSTDir, folder.Path());
    CScopedValue<int> asMap(g_CreateAsVSTXML, 1);
    editor.OpenTemplate("Before");

    {
        SCOPED_TRACE("cancelled");
        CModalDriver<CVSTSelector> driver([](CVSTSelector& shown) { Press(shown, wxID_CANCEL); });
        frame.SendMenuCommand(kMenuImportPluginNames);
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(frame.GetTemplates().size(), 1u);
    }

    CModalDriver<CVSTSelector> driver([](CVSTSelector& shown) {
        EXPECT_EQ(shown.GetId(), CVSTSelector::kId);
        EXPECT_EQ(shown.GetTitle(), "Select Plugin");
        ChooseRow(shown, 0);
        Press(shown, wxID_OK);
    });
    frame.SendMenuCommand(kMenuImportPluginNames);
    ASSERT_TRUE(driver.Acted());
    ASSERT_EQ(frame.GetTemplates().size(), 2u);
    CEditorTemplate* t = frame.GetCurrentTemplate();
    EXPECT_EQ(frame.GetCurrentIndex(), 0);
    EXPECT_EQ(t->GetLocalData()->GetName(), "Fake Instrument");
    // The parameters with names, in order, the unnamed one left out.
    ASSERT_EQ(t->GetImportedControls().size(), 2u);
    EXPECT_EQ(t->GetImportedControls()[0].GetParameterName(), "Cutoff");
    EXPECT_EQ(t->GetImportedControls()[1].GetParameterName(), "Resonance");
    EXPECT_EQ(t->GetControlState(0)->GetParameterName(), "Cutoff");
    // The Harmak makes no plug-in maps, whatever was stored.
    EXPECT_FALSE(t->IsPluginMap());
    EXPECT_EQ(g_CreateAsVSTXML, 0);
    EXPECT_FALSE(t->IsUnmodified());
    EXPECT_FALSE(t->HasFile());
    EXPECT_EQ(frame.GetTitle(), "Harmak Editor - " + t->GetDefaultFileName() + "*");
}
