// Every dialog and page layout the editor loads, and every control name its code looks up,
// with the class the code expects. A misspelt name or a changed class in a layout fails here,
// not in a user's dialog.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <vector>

#include "AssertCapture.h"
#include "WxPrint.h"
#include "panel/fields/XRCLookup.h"
#include "shell/Resources.h"

namespace {

// Ties a control name to a lookup for one control class. The class is kept only in the function
// that find points to, so entries for text fields, buttons and panels can share one vector.
struct SLayoutName {
    // Handed on as the text to look up and as the trace text of a failure. Only the pointer is
    // stored, so it must refer to text that lives as long as the table, as a string literal does.
    const char* name;
    // Returns null when the lookup fails, which is the one result the checks below test for.
    wxWindow* (*find)(wxWindow* parent, const wxString& name);
};

// FindXRCControl<T> is a separate function for each class, so its instances cannot sit in one
// table by themselves. This wrapper gives them all one signature, and the class is fixed when the
// address &FindAs<cls> is taken.
template <class T>
wxWindow* FindAs(wxWindow* parent, const wxString& name) {
    // The result is converted to wxWindow* here, so T has to be a class derived from wxWindow.
    // Null stays null through the conversion.
    return FindXRCControl<T>(parent, name);
}

// A name the code looks up, with the class it expects.
#define LAYOUT_NAME(cls, name) \
    SLayoutName { name, &FindAs<cls> }

// Decides in CheckLayouts which window object is made, which loader fills it and which parent it
// gets: none for a dialog, a frame for a page.
enum eLayoutKind { eDialogLayout, ePageLayout };

// One row of the tables below. The rows are brace lists filled in field order, so a field that is
// moved or inserted here shifts the meaning of the values in every row.
struct SLayout {
    // Only the file name; CheckLayouts puts the folder in front, so the same row type serves the
    // source resources and the test data.
    const char* file;      // a layout file of the resource folder
    eLayoutKind kind;      // built as a dialog or as a page
    // Also the trace text that tells which row a failure belongs to, since many rows share one
    // file.
    const char* resource;  // the layout's resource name
    std::vector<SLayoutName> names;
};

// The editor's layout files, read from the source tree.
const char* const kLayoutFiles[] = {"Common.xrc", "HarmakEditor.xrc"};

// Every dialog and page layout the editor builds. Each dialog and page adds a row here with
// every name its CreateControls looks up.
const std::vector<SLayout>& EditorLayouts() {
    // Names must match the layout files letter for letter, odd spellings included. The zone dialog
    // has "Midi_Channel_Group" but the channel page has "Midi_Chanel_Group", and the second USB
    // box is "Enable_USB_Port_2" in one dialog and "Enable_USB_Port_B" in another. A spelling
    // changed here alone makes that lookup return null; it has to change in the layout and in the
    // looking-up code at the same time.
    static const std::vector<SLayout> layouts = {
        // The plug-in selector and its progress window.
        {"Common.xrc",
         eDialogLayout,
         "ID_VSTSELECTOR",
         {LAYOUT_NAME(wxListCtrl, "VST_Plugins_Found"), LAYOUT_NAME(wxStaticText, "ID_CREATEAS"),
          LAYOUT_NAME(wxRadioButton, "Create_As_Normal_Template"),
          LAYOUT_NAME(wxRadioButton, "Create_As_Cubase_Map"),
          LAYOUT_NAME(wxButton, "Choose_VST_Directory"), LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_EXAMINEPROGRESS",
         {LAYOUT_NAME(wxStaticText, "ID_PLUGNAME")}},
        // The MIDI device dialog.
        {"Common.xrc",
         eDialogLayout,
         "ID_SELECTMIDIDEVICESDIALOG",
         {LAYOUT_NAME(wxChoice, "Input_Midi_Device"), LAYOUT_NAME(wxChoice, "Output_Midi_Device"),
          LAYOUT_NAME(wxButton, "wxID_OK"), LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        // The start-up dialogs: welcome, preferences, old-OS notice.
        {"Common.xrc",
         eDialogLayout,
         "ID_WELCOMEDIALOG",
         {LAYOUT_NAME(wxStaticText, "wxID_STATIC"),
          LAYOUT_NAME(wxRadioButton, "Create_A_New_Template"),
          LAYOUT_NAME(wxRadioButton, "Listen_For_A_Template"),
          LAYOUT_NAME(wxRadioButton, "Update_The_OS"),
          LAYOUT_NAME(wxRadioButton, "Send_Bulk_Dumps"),
          LAYOUT_NAME(wxRadioButton, "Read_The_Help_File"), LAYOUT_NAME(wxRadioButton, "Nothing"),
          LAYOUT_NAME(wxCheckBox, "Dont_Show_Again"), LAYOUT_NAME(wxButton, "wxID_OK")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_PREFSDIALOG",
         {LAYOUT_NAME(wxChoice, "Startup_Action"), LAYOUT_NAME(wxCheckBox, "Warn_On_Old_OS"),
          LAYOUT_NAME(wxCheckBox, "Send_Error_Reports"),
          LAYOUT_NAME(wxCheckBox, "Show_Control_Tooltips"),
          LAYOUT_NAME(wxCheckBox, "Abbreviate_Names"),
          LAYOUT_NAME(wxCheckBox, "Auto_Complete_Names"),
          LAYOUT_NAME(wxCheckBox, "Use_Expanding_Pages"),
          LAYOUT_NAME(wxCheckBox, "Release_Midi_Driver_In_Background"),
          LAYOUT_NAME(wxSpinCtrl, "Midi_In_Buffer_Size"),
          LAYOUT_NAME(wxSpinCtrl, "Midi_Out_Buffer_Size"),
          LAYOUT_NAME(wxButton, "Purge_Recent_Files"),
          LAYOUT_NAME(wxButton, "Choose_VST_Directory"), LAYOUT_NAME(wxButton, "Restore_Defaults"),
          LAYOUT_NAME(wxButton, "wxID_OK"), LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_OLDOSDIALOG",
         {LAYOUT_NAME(wxCheckBox, "Dont_Show_This_Message_Again"),
          LAYOUT_NAME(wxButton, "wxID_OK")}},
        // ---- The template-wide dialogs ----
        {"Common.xrc",
         eDialogLayout,
         "ID_KBDZONEDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Top_Note"),
          LAYOUT_NAME(wxSpinCtrl, "Bottom_Note"),
          LAYOUT_NAME(wxSpinCtrl, "Velocity_Offset"),
          LAYOUT_NAME(wxSpinCtrl, "Transpose"),
          LAYOUT_NAME(wxSpinCtrl, "Midi_Channel"),
          LAYOUT_NAME(wxStaticText, "Top_Note_Name"),
          LAYOUT_NAME(wxStaticText, "Bottom_Note_Name"),
          LAYOUT_NAME(wxStaticText, "ID_MIDICHANGROUPTEXT"),
          LAYOUT_NAME(wxStaticText, "ID_MIDIGROUPTEXT"),
          LAYOUT_NAME(wxCheckBox, "After_Touch"),
          LAYOUT_NAME(wxCheckBox, "Pitch_Bend"),
          LAYOUT_NAME(wxCheckBox, "Mod_Wheel"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_1"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_2"),
          LAYOUT_NAME(wxCheckBox, "Enable_USB_Port"),
          LAYOUT_NAME(wxCheckBox, "Enable_USB_Port_2"),
          LAYOUT_NAME(wxChoice, "Midi_Channel_Group"),
          LAYOUT_NAME(wxChoice, "Midi_Port_Group"),
          LAYOUT_NAME(wxPanel, "ID_TEXTSPACER1"),
          LAYOUT_NAME(wxPanel, "ID_TEXTSPACER2"),
          LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_TEMPLATEDIALOG",
         {LAYOUT_NAME(wxNotebook, "Template_Settings"),
          LAYOUT_NAME(wxPanel, "Template_Panel"),
          LAYOUT_NAME(wxPanel, "Keyboard_Panel"),
          LAYOUT_NAME(wxTextCtrl, "Template_Name"),
          LAYOUT_NAME(wxTextCtrl, "Manufacturer_Name"),
          LAYOUT_NAME(wxSpinCtrl, "Override_Midi_Channel"),
          LAYOUT_NAME(wxSpinCtrl, "Number_Of_Group_Pages"),
          LAYOUT_NAME(wxSpinCtrl, "Group_Page_Number"),
          LAYOUT_NAME(wxSpinCtrl, "Keybaord_Midi_Channel"),
          LAYOUT_NAME(wxSpinCtrl, "Velocity_Curve"),
          LAYOUT_NAME(wxSpinCtrl, "Octave_Setting"),
          LAYOUT_NAME(wxChoice, "Pad_X_Type"),
          LAYOUT_NAME(wxChoice, "Pad_Y_Type"),
          LAYOUT_NAME(wxChoice, "Synth_By_Control"),
          LAYOUT_NAME(wxCheckBox, "Synth_By_MIDI"),
          LAYOUT_NAME(wxCheckBox, "Auto_Snapshot"),
          LAYOUT_NAME(wxCheckBox, "Synth_Template"),
          LAYOUT_NAME(wxCheckBox, "Pot_Pickup"),
          LAYOUT_NAME(wxCheckBox, "After_Touch"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_1"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_2"),
          LAYOUT_NAME(wxCheckBox, "Enable_USB_Port"),
          LAYOUT_NAME(wxCheckBox, "Enable_USB_Port_B"),
          LAYOUT_NAME(wxButton, "Restore_Defaults"),
          LAYOUT_NAME(wxStaticText, "ID_MFRNAMELABEL"),
          LAYOUT_NAME(wxStaticText, "ID_OVERRIDE_TEXT"),
          LAYOUT_NAME(wxStaticText, "ID_GROUPPAGECOUNTTEXT"),
          LAYOUT_NAME(wxStaticText, "ID_CURRENTPAGETEXT"),
          LAYOUT_NAME(wxStaticText, "PADXTYPE_TEXT"),
          LAYOUT_NAME(wxStaticText, "PADYTYPE_TEXT"),
          LAYOUT_NAME(wxStaticText, "Synth_By_Control_Text"),
          LAYOUT_NAME(wxStaticText, "Synth_By_Midi_Text"),
          LAYOUT_NAME(wxStaticText, "ID_KBDCHANTEXT"),
          LAYOUT_NAME(wxStaticText, "ID_VELCURVETEXT"),
          LAYOUT_NAME(wxStaticText, "OCTAVE_TEXT"),
          LAYOUT_NAME(wxPanel, "ID_SNAPSPACER"),
          LAYOUT_NAME(wxPanel, "ID_SYNTHSPACER"),
          LAYOUT_NAME(wxPanel, "ID_CATCHUPSPACER"),
          LAYOUT_NAME(wxPanel, "ID_AFTERSPACER"),
          LAYOUT_NAME(wxPanel, "ID_MIDI1SPACER"),
          LAYOUT_NAME(wxPanel, "ID_MIDI2SPACER"),
          LAYOUT_NAME(wxPanel, "IUD_USBSPACER"),
          LAYOUT_NAME(wxPanel, "ID_USB2SPACER"),
          LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_DIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Common_Channel"), LAYOUT_NAME(wxSpinCtrl, "Midi_Channel"),
          LAYOUT_NAME(wxCheckBox, "Common_Midi_Port_1"),
          LAYOUT_NAME(wxCheckBox, "Common_Midi_Port_2"), LAYOUT_NAME(wxCheckBox, "Common_USB_Port"),
          LAYOUT_NAME(wxCheckBox, "Common_USB_Port_B"),
          LAYOUT_NAME(wxCheckBox, "As_Common_Channel"), LAYOUT_NAME(wxCheckBox, "Midi_Port_1"),
          LAYOUT_NAME(wxCheckBox, "Midi_Port_2"), LAYOUT_NAME(wxCheckBox, "USB_Port"),
          LAYOUT_NAME(wxCheckBox, "USB_Port_2"), LAYOUT_NAME(wxCheckBox, "As_Common_Ports"),
          LAYOUT_NAME(wxStaticText, "ID_KBDCHANTEXT"), LAYOUT_NAME(wxStaticBox, "KEYBOARD_GROUP"),
          LAYOUT_NAME(wxButton, "Restore_Defaults"), LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"HarmakEditor.xrc",
         eDialogLayout,
         "ID_AUDIODIALOG",
         {LAYOUT_NAME(wxStaticText, "ID_INPUT1TEXT"), LAYOUT_NAME(wxStaticText, "ID_PAN1TEXT"),
          LAYOUT_NAME(wxStaticText, "ID_INPUT2TEXT"), LAYOUT_NAME(wxStaticText, "ID_GAIN2TEXT"),
          LAYOUT_NAME(wxStaticText, "ID_PAN2TEXT"),   LAYOUT_NAME(wxStaticText, "ID_FX2TEXT"),
          LAYOUT_NAME(wxStaticText, "ID_GAIN1NUM"),   LAYOUT_NAME(wxStaticText, "ID_PAN1NUM"),
          LAYOUT_NAME(wxStaticText, "ID_GAIN2NUM"),   LAYOUT_NAME(wxStaticText, "ID_PAN2NUM"),
          LAYOUT_NAME(wxSlider, "ID_GAIN1"),          LAYOUT_NAME(wxSlider, "ID_PAN1"),
          LAYOUT_NAME(wxSlider, "ID_GAIN2"),          LAYOUT_NAME(wxSlider, "ID_PAN2"),
          LAYOUT_NAME(wxCheckBox, "ID_STEREO"),       LAYOUT_NAME(wxButton, "ID_EDITFX1"),
          LAYOUT_NAME(wxButton, "ID_EDITFX2"),        LAYOUT_NAME(wxButton, "ID_RESET"),
          LAYOUT_NAME(wxButton, "wxID_OK"),           LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"HarmakEditor.xrc",
         eDialogLayout,
         "ID_FXDIALOG",
         {LAYOUT_NAME(wxRadioButton, "ID_BYPASS"),
          LAYOUT_NAME(wxRadioButton, "ID_LISTENRECORD"),
          LAYOUT_NAME(wxRadioButton, "ID_LISTENNORECORD"),
          LAYOUT_NAME(wxRadioButton, "ID_ROUTINGUNKNOWN"),
          LAYOUT_NAME(wxNotebook, "ID_FXNOTEBOOK"),
          LAYOUT_NAME(wxSlider, "ID_DELLEVEL"),
          LAYOUT_NAME(wxStaticText, "ID_DELLEVELNUM"),
          LAYOUT_NAME(wxSlider, "ID_DELDECAY"),
          LAYOUT_NAME(wxStaticText, "ID_DELDECAYNUM"),
          LAYOUT_NAME(wxSlider, "ID_DELWIDTH"),
          LAYOUT_NAME(wxStaticText, "ID_DELWIDTHNUM"),
          LAYOUT_NAME(wxSlider, "ID_DELFEEDBACK"),
          LAYOUT_NAME(wxStaticText, "ID_DELFEEDBACKNUM"),
          LAYOUT_NAME(wxSlider, "ID_REVLEVEL"),
          LAYOUT_NAME(wxStaticText, "ID_REVLEVELNUM"),
          LAYOUT_NAME(wxSlider, "ID_REVDECAY"),
          LAYOUT_NAME(wxStaticText, "ID_REVDECAYNUM"),
          LAYOUT_NAME(wxSlider, "ID_CHRLEVEL"),
          LAYOUT_NAME(wxStaticText, "ID_CHRLEVELNUM"),
          LAYOUT_NAME(wxSlider, "ID_CHRMODDEPTH"),
          LAYOUT_NAME(wxStaticText, "ID_CHRMODDEPTHNUM"),
          LAYOUT_NAME(wxSlider, "ID_CHRRATE"),
          LAYOUT_NAME(wxStaticText, "ID_CHRRATENUM"),
          LAYOUT_NAME(wxSlider, "ID_CHRMODCENTRE"),
          LAYOUT_NAME(wxStaticText, "ID_CHRMODCENTRENUM"),
          LAYOUT_NAME(wxSlider, "ID_COMPRATIO"),
          LAYOUT_NAME(wxStaticText, "ID_COMPRATIONUM"),
          LAYOUT_NAME(wxSlider, "ID_COMPTHRESH"),
          LAYOUT_NAME(wxStaticText, "ID_COMPTHRESHNUM"),
          LAYOUT_NAME(wxSlider, "ID_COMPATTACK"),
          LAYOUT_NAME(wxStaticText, "ID_COMPATTACKNUM"),
          LAYOUT_NAME(wxSlider, "ID_COMPDECAY"),
          LAYOUT_NAME(wxStaticText, "ID_COMPDECAYNUM"),
          LAYOUT_NAME(wxSlider, "ID_COMPAUTO"),
          LAYOUT_NAME(wxStaticText, "ID_COMPAUTONUM"),
          LAYOUT_NAME(wxSlider, "ID_DISTLEVEL"),
          LAYOUT_NAME(wxStaticText, "ID_DISTLEVELNUM"),
          LAYOUT_NAME(wxSlider, "ID_DISTOUTPUT"),
          LAYOUT_NAME(wxStaticText, "ID_DISTOUTPUTNUM"),
          LAYOUT_NAME(wxSlider, "ID_DISTCOMP"),
          LAYOUT_NAME(wxStaticText, "ID_DISTCOMPNUM"),
          LAYOUT_NAME(wxSlider, "ID_EQLOW"),
          LAYOUT_NAME(wxStaticText, "ID_EQLOWNUM"),
          LAYOUT_NAME(wxSlider, "ID_EQMID"),
          LAYOUT_NAME(wxStaticText, "ID_EQMIDNUM"),
          LAYOUT_NAME(wxSlider, "ID_EQHIGH"),
          LAYOUT_NAME(wxStaticText, "ID_EQHIGHNUM"),
          LAYOUT_NAME(wxChoice, "ID_DELTYPECHOICE"),
          LAYOUT_NAME(wxChoice, "ID_REVTYPECHOICE"),
          LAYOUT_NAME(wxChoice, "ID_CHRTYPECHOICE"),
          LAYOUT_NAME(wxButton, "ID_RESET"),
          LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        // ---- The settings pages, in the order the layout file holds them ----
        {"Common.xrc",
         ePageLayout,
         "ID_GENERICDIALOG",
         {LAYOUT_NAME(wxTextCtrl, "Name"), LAYOUT_NAME(wxStaticText, "ID_PARAMNAMETEXT"),
          LAYOUT_NAME(wxTextCtrl, "Parameter_Name"), LAYOUT_NAME(wxChoice, "Type"),
          LAYOUT_NAME(wxStaticText, "ID_MIDIGROUPTEXT"), LAYOUT_NAME(wxChoice, "Midi_Port_Group"),
          LAYOUT_NAME(wxCheckBox, "Enable_USB_Port"), LAYOUT_NAME(wxCheckBox, "Enable_USB_Port_B"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_1"),
          LAYOUT_NAME(wxCheckBox, "Enable_Midi_Port_2"),
          LAYOUT_NAME(wxStaticLine, "ID_SEPARATOR")}},
        {"Common.xrc",
         ePageLayout,
         "ID_NAMEDIALOG",
         {LAYOUT_NAME(wxTextCtrl, "Control_Name"), LAYOUT_NAME(wxStaticText, "ID_PARAMNAMETEXT"),
          LAYOUT_NAME(wxTextCtrl, "Parameter_Name")}},
        {"Common.xrc",
         ePageLayout,
         "ID_POTSPECIFICDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "High_Value"), LAYOUT_NAME(wxSpinCtrl, "Low_Value"),
          LAYOUT_NAME(wxStaticText, "ID_CATCHUPTEXT"), LAYOUT_NAME(wxChoice, "Pot_Strategy"),
          LAYOUT_NAME(wxCheckBox, "Do_Pot_Pickup"), LAYOUT_NAME(wxCheckBox, "Send_14_Bit_Values"),
          LAYOUT_NAME(wxStaticText, "ID_DISPFMTTEXT"),
          LAYOUT_NAME(wxRadioButton, "Display_0_To_127"),
          LAYOUT_NAME(wxRadioButton, "Display_Minus_64_To_63"),
          LAYOUT_NAME(wxRadioButton, "ID_DISPFMTOTHER")}},
        {"Common.xrc",
         ePageLayout,
         "ID_BUTTONSPECIFICDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Release_Stroke_Max_Value"),
          LAYOUT_NAME(wxSpinCtrl, "Press_Stroke_Min_Value"),
          LAYOUT_NAME(wxStaticText, "ID_DISPFMTTEXT"),
          LAYOUT_NAME(wxRadioButton, "Display_0_To_127"),
          LAYOUT_NAME(wxRadioButton, "Display_Minus_64_To_63"),
          LAYOUT_NAME(wxRadioButton, "Display_On_Stroke_Off"),
          LAYOUT_NAME(wxRadioButton, "Normal_Button"),
          LAYOUT_NAME(wxRadioButton, "Momentary_Button"),
          LAYOUT_NAME(wxRadioButton, "Toggle_Button"), LAYOUT_NAME(wxRadioButton, "Step_Button"),
          LAYOUT_NAME(wxSpinCtrl, "Button_Step_Size")}},
        {"Common.xrc",
         ePageLayout,
         "ID_SNAPVALUEDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Snapshot_Value")}},
        {"Common.xrc",
         ePageLayout,
         "ID_MIDICHANNELDIALOG",
         {LAYOUT_NAME(wxStaticText, "ID_MIDICHANGROUPTEXT"),
          LAYOUT_NAME(wxChoice, "Midi_Chanel_Group"), LAYOUT_NAME(wxPanel, "ID_TEXTSPACER1"),
          LAYOUT_NAME(wxSpinCtrl, "Midi_Channel"), LAYOUT_NAME(wxPanel, "ID_TEXTSPACER2")}},
        {"Common.xrc", ePageLayout, "ID_CCDIALOG", {LAYOUT_NAME(wxSpinCtrl, "CC_Number")}},
        {"Common.xrc",
         ePageLayout,
         "ID_NRPNDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Most_Significant_Bit"),
          LAYOUT_NAME(wxSpinCtrl, "Least_Significant_Bit")}},
        {"Common.xrc",
         ePageLayout,
         "ID_NOTEONDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Note_Number"), LAYOUT_NAME(wxSpinCtrl, "Note_Velocity"),
          LAYOUT_NAME(wxStaticText, "ID_NOTENAME"), LAYOUT_NAME(wxRadioButton, "Normal_Button"),
          LAYOUT_NAME(wxRadioButton, "Momentary_Button"),
          LAYOUT_NAME(wxRadioButton, "Toggle_Button"),
          LAYOUT_NAME(wxRadioButton, "ID_ACTIONOTHER")}},
        {"Common.xrc",
         ePageLayout,
         "ID_DRUMNOTEDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "Note_Number"), LAYOUT_NAME(wxSpinCtrl, "Velocity_Curve"),
          LAYOUT_NAME(wxSpinCtrl, "Auto_Off"), LAYOUT_NAME(wxStaticText, "ID_NOTENAME"),
          LAYOUT_NAME(wxChoice, "Off_Sync")}},
        {"Common.xrc",
         ePageLayout,
         "ID_MMCDIALOG",
         {LAYOUT_NAME(wxSpinCtrl, "MMC_Device_Number"), LAYOUT_NAME(wxRadioButton, "ID_STOP"),
          LAYOUT_NAME(wxRadioButton, "ID_PLAY"), LAYOUT_NAME(wxRadioButton, "ID_DEFPLAY"),
          LAYOUT_NAME(wxRadioButton, "ID_FORWARD"), LAYOUT_NAME(wxRadioButton, "ID_REWIND"),
          LAYOUT_NAME(wxRadioButton, "ID_RECORD"), LAYOUT_NAME(wxRadioButton, "ID_RECEXIT"),
          LAYOUT_NAME(wxRadioButton, "ID_RECPAUSE"), LAYOUT_NAME(wxRadioButton, "ID_PAUSE"),
          LAYOUT_NAME(wxRadioButton, "ID_EJECT"), LAYOUT_NAME(wxRadioButton, "ID_CHASE"),
          LAYOUT_NAME(wxRadioButton, "ID_ERRRESET"), LAYOUT_NAME(wxRadioButton, "ID_MMCRESET"),
          LAYOUT_NAME(wxRadioButton, "ID_MMCUNKNOWN")}},
        {"Common.xrc",
         ePageLayout,
         "ID_SYSEXDIALOG",
         {LAYOUT_NAME(wxTextCtrl, "Sys_Ex_Message"), LAYOUT_NAME(wxTextCtrl, "Message_Status"),
          LAYOUT_NAME(wxButton, "ID_SETBUTTON")}},
        // The bulk-dump and patch-librarian dialog, its rename dialog, and the OS update
        // dialog with its confirmation.
        {"Common.xrc",
         eDialogLayout,
         "ID_BULKDUMPDIALOG",
         {LAYOUT_NAME(wxListCtrl, "Dump_Contents"), LAYOUT_NAME(wxStaticText, "wxID_STATIC"),
          LAYOUT_NAME(wxButton, "Move_Item_Up"), LAYOUT_NAME(wxButton, "Move_Item_Down"),
          LAYOUT_NAME(wxButton, "Listen_For_Dump"), LAYOUT_NAME(wxButton, "Upload_Dump"),
          LAYOUT_NAME(wxButton, "Upload_Factory_Settings"), LAYOUT_NAME(wxButton, "Open_Dump"),
          LAYOUT_NAME(wxButton, "Save_Dump"), LAYOUT_NAME(wxButton, "Save_All"),
          LAYOUT_NAME(wxButton, "wxID_OK"), LAYOUT_NAME(wxStaticLine, "ID_PROGLINE"),
          LAYOUT_NAME(wxStaticText, "ID_PORGMESSAGE"), LAYOUT_NAME(wxGauge, "ID_PROGRESS"),
          LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_BULKENTRYRENAMEDIALOG",
         {LAYOUT_NAME(wxStaticText, "ID_TEXT"), LAYOUT_NAME(wxTextCtrl, "Control_Name"),
          LAYOUT_NAME(wxButton, "wxID_OK"), LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_UPDATEOSDIALOG",
         {LAYOUT_NAME(wxTextCtrl, "Current_OS_Version"), LAYOUT_NAME(wxTextCtrl, "New_OS_Version"),
          LAYOUT_NAME(wxButton, "Load_New_OS"), LAYOUT_NAME(wxButton, "Select_MIDI_Devices"),
          LAYOUT_NAME(wxButton, "Send_OS_To_Device"), LAYOUT_NAME(wxButton, "wxID_OK"),
          LAYOUT_NAME(wxStaticLine, "ID_PROGLINE"), LAYOUT_NAME(wxGauge, "ID_GAUGE")}},
        {"Common.xrc",
         eDialogLayout,
         "ID_CONFIRMOSUPDATEDIALOG",
         {LAYOUT_NAME(wxStaticText, "ID_MESSAGE"), LAYOUT_NAME(wxButton, "Tell_Me_How"),
          LAYOUT_NAME(wxButton, "wxID_OK"), LAYOUT_NAME(wxButton, "wxID_CANCEL")}},
    };
    // The table is built once, on the first call, and lives until the program ends, so the
    // reference stays valid for callers.
    return layouts;
}

// The fixture of the lookup's own tests (tests/data/panel).
const std::vector<SLayout>& FixtureLayouts() {
    // The failure test below leans on these entries. It expects "Midi_Channel_Group" to be absent,
    // because the fixture spells it "Midi_Chanel_Group", and it quotes the classes of
    // "Fixture_Name" and "IUD_USBSPACER" in its messages. Renaming or retyping one of them in the
    // fixture means changing that test as well.
    static const std::vector<SLayout> layouts = {
        {"FixtureLayouts.xrc",
         eDialogLayout,
         "ID_FIXTURE_DIALOG",
         {LAYOUT_NAME(wxTextCtrl, "Fixture_Name"), LAYOUT_NAME(wxSpinCtrl, "Midi_Chanel_Group"),
          LAYOUT_NAME(wxStaticText, "Fixture_Label"), LAYOUT_NAME(wxPanel, "IUD_USBSPACER"),
          LAYOUT_NAME(wxButton, "wxID_OK")}},
        {"FixtureLayouts.xrc",
         ePageLayout,
         "ID_FIXTURE_PAGE",
         {LAYOUT_NAME(wxCheckBox, "Fixture_Check"),
          LAYOUT_NAME(wxRadioButton, "Fixture_Radio_None")}},
    };
    return layouts;
}

// A resource of its own per test, so no test depends on what another loaded.
class LayoutResource {
public:
    // A wxXmlResource can build a control only through a handler registered for its class.
    // Registering them in the constructor means no test can load a layout before the handlers are
    // there.
    LayoutResource() { m_resource.InitAllHandlers(); }
    // Hands the result back instead of asserting, since some tests expect loading to fail.
    bool Load(const wxString& path) { return LoadXRCFile(path, &m_resource); }
    // The object stays a member of this class, so the pointer is good only while the
    // LayoutResource lives, and callers must not delete it.
    wxXmlResource* Get() { return &m_resource; }

private:
    // Built from flags alone, so it starts with no file loaded. It is separate from the global
    // wxXmlResource::Get(), which only the start-up test at the end works on.
    wxXmlResource m_resource{wxXRC_USE_LOCALE};
};

// Builds each layout from the folder's files and finds each of its names with its class; a
// missing layout or name fails the test.
void CheckLayouts(const std::vector<SLayout>& layouts, const wxString& folder) {
    // The ASSERT checks in this loop return from the whole function, so a file or layout that
    // fails to load ends the check of the remaining rows. They also require the function to return
    // void.
    for (const SLayout& layout : layouts) {
        // Adds the layout's resource name to every failure reported in this pass, including those
        // from the inner loop.
        SCOPED_TRACE(layout.resource);
        // Made afresh for each row, so a layout is found only if the file named in its own row
        // holds it. With one shared resource, a row naming "Common.xrc" could pass with a layout
        // that came from "HarmakEditor.xrc".
        LayoutResource resource;
        ASSERT_TRUE(resource.Load(folder + "/" + layout.file));
        // Declared first, so it goes last, after the page it holds.
        wxFrame parent(nullptr, wxID_ANY, "layouts");
        // Starts empty so that either branch can fill it, as a dialog and a page are both held as
        // wxWindow. The deleter destroys the window at once, where Destroy() on a dialog would put
        // it off until idle time. A page has to go before its frame: a wxWidgets parent deletes
        // its remaining children, so in the other order the page would be deleted twice.
        std::unique_ptr<wxWindow, void (*)(wxWindow*)> window(nullptr,
                                                              [](wxWindow* w) { delete w; });
        // The kind is taken from the row and not worked out from the file. A row with the wrong
        // kind asks the wrong loader for its layout.
        if (layout.kind == eDialogLayout) {
            // Default-constructed, which in wxWidgets makes only the object; the window itself
            // comes into being when the layout is loaded into it.
            auto* dialog = new wxDialog;
            // Ownership is taken before the load, because a failed ASSERT_TRUE returns at once and
            // the dialog must still be freed.
            window.reset(dialog);
            // A dialog is a top-level window and can be created without a parent.
            ASSERT_TRUE(LoadXRCDialog(dialog, nullptr, layout.resource, resource.Get()));
        } else {
            // A panel is a child window and needs a real parent to be created in, which is what
            // the frame above is for.
            auto* page = new wxPanel;
            // As with the dialog, held before the load so that an early return frees it.
            window.reset(page);
            ASSERT_TRUE(LoadXRCPanel(page, &parent, layout.resource, resource.Get()));
        }
        // Uses EXPECT, so the loop carries on after a miss and one run reports every bad name of
        // the layout, not just the first.
        for (const SLayoutName& name : layout.names) {
            SCOPED_TRACE(name.name);
            // The entry's own function checks both things at once: it returns null for a name that
            // is absent and for a control of another class. The failure test below shows that the
            // two differ in the assertion message, not in the result.
            EXPECT_NE(name.find(window.get(), name.name), nullptr);
        }
    }
}

}  // namespace

// Loads the files without building a window from them. When a file as a whole cannot be loaded,
// this test names it directly, while the next one would stop at the first row that uses it.
TEST(LayoutNames, TheEditorsLayoutFilesLoad) {
    // EXPECT keeps the loop going, so the second file is tried even if the first one fails.
    for (const char* file : kLayoutFiles) {
        SCOPED_TRACE(file);
        LayoutResource resource;
        // The conversion to wxString comes first so that the plus signs join text; two plain
        // character pointers cannot be added.
        EXPECT_TRUE(resource.Load(wxString(HARMAK_SOURCE_RESOURCES) + "/" + file));
    }
}

// The two tables are checked by separate calls. An ASSERT failure inside CheckLayouts returns only
// from that call, so the fixture is still checked when an editor layout fails to load.
TEST(LayoutNames, EveryDialogAndPageFindsEveryNameWithItsClass) {
    CheckLayouts(EditorLayouts(), HARMAK_SOURCE_RESOURCES);
    CheckLayouts(FixtureLayouts(), wxString(HARMAK_TEST_DATA) + "/panel");
}

// Each bad lookup must do two things: return null and raise exactly one assertion that names the
// problem. The good lookups at the end run without a capture and must return the control.
TEST(LayoutNames, AMissingNameOrAWrongClassFailsLoudly) {
    LayoutResource resource;
    ASSERT_TRUE(resource.Load(wxString(HARMAK_TEST_DATA) + "/panel/FixtureLayouts.xrc"));
    // Lives on the stack and is loaded once for all the cases. It is never shown or passed to
    // Destroy(), so it is simply destroyed at the end of the test.
    wxDialog dialog;
    ASSERT_TRUE(LoadXRCDialog(&dialog, nullptr, "ID_FIXTURE_DIALOG", resource.Get()));
    // Has the same function type as SLayoutName::find, so the cases go through the very wrapper
    // that the tables use.
    struct Case {
        const char* name;
        wxWindow* (*find)(wxWindow*, const wxString&);
        const char* message;  // a part of the assertion's message
    };
    // The first case asks for a name the fixture has only in another spelling. The second asks for
    // a wxTextCtrl as a wxSpinCtrl and expects the message to give the name, the layout, the real
    // class and the wanted class. The third repeats the class mismatch with a panel and compares
    // only the end of the message.
    const Case kCases[] = {
        {"Midi_Channel_Group", &FindAs<wxSpinCtrl>, "\"Midi_Channel_Group\" not found"},
        {"Fixture_Name", &FindAs<wxSpinCtrl>,
         "\"Fixture_Name\" in \"ID_FIXTURE_DIALOG\" is a wxTextCtrl, not a wxSpinCtrl"},
        {"IUD_USBSPACER", &FindAs<wxStaticText>, "is a wxPanel, not a wxStaticText"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case. The count of exactly one below depends on the list starting
        // empty, so a message left over from the case before would fail the check.
        CAssertCapture capture;
        EXPECT_EQ(c.find(&dialog, c.name), nullptr);
        // An ASSERT, because the next statement reads element 0 and must not be reached with an
        // empty list. It also fails if one bad lookup raises two assertions.
        ASSERT_EQ(CAssertCapture::Messages().size(), 1u);
        // Find returns a position, and 0 is a valid one, for a message that begins with the text.
        // That is why the result is compared with wxNOT_FOUND and not used as true or false.
        EXPECT_NE(CAssertCapture::Messages()[0].Find(c.message), wxNOT_FOUND)
            << CAssertCapture::Messages()[0];
    }
    // A name found with the class the code expects is found without a word.
    EXPECT_NE(FindXRCControl<wxTextCtrl>(&dialog, "Fixture_Name"), nullptr);
    // A base class of the control is its class too.
    EXPECT_NE(FindXRCControl<wxControl>(&dialog, "Fixture_Name"), nullptr);
}

// Counts what reaches the log while five loads fail: three files and two resource names. Each
// failure must show up only as a false result.
TEST(LayoutNames, LoadingFailuresAreResultsNotLogMessages) {
    // A log message would become a log box at the next idle pass.
    class CountingLog : public wxLog {
    public:
        // Public so that the test can read it through the CountingLog pointer; the active target
        // held by wxLog is only a plain wxLog.
        int m_messages = 0;

    protected:
        // wxLog passes each record it lets through to this function. The base version is not
        // called, so records are counted and not shown, whatever their level.
        void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {
            ++m_messages;
        }
    };
    // Kept under its own type, as the count is read from it later and the test deletes it itself.
    auto* log = new CountingLog;
    // SetActiveTarget hands back the old target without deleting it. It has to be kept, since the
    // test puts it back at the end.
    wxLog* previous = wxLog::SetActiveTarget(log);

    // Created after the counting log is in place, so messages from registering the handlers would
    // be counted too.
    LayoutResource resource;
    // Load must answer false without logging for each of three bad paths: a missing layout, a .syx
    // file in place of a layout, and an empty string.
    EXPECT_FALSE(resource.Load(wxString(HARMAK_TEST_DATA) + "/panel/NoSuchFile.xrc"));
    EXPECT_FALSE(resource.Load(wxString(HARMAK_TEST_DATA) + "/harmak_truncated.syx"));
    EXPECT_FALSE(resource.Load(""));
    // A good file has to be loaded before the next two checks. Without it they would fail for lack
    // of any layout and prove nothing about an unknown resource name.
    ASSERT_TRUE(resource.Load(wxString(HARMAK_TEST_DATA) + "/panel/FixtureLayouts.xrc"));
    wxDialog dialog;
    EXPECT_FALSE(LoadXRCDialog(&dialog, nullptr, "ID_NO_SUCH_DIALOG", resource.Get()));
    wxFrame parent(nullptr, wxID_ANY, "layouts");
    // Held by a plain pointer, so the test deletes it itself after the failed load.
    auto* page = new wxPanel;
    EXPECT_FALSE(LoadXRCPanel(page, &parent, "ID_NO_SUCH_PAGE", resource.Get()));
    // Done while the frame still exists. A wxWidgets child that has a parent takes itself off the
    // parent's list when deleted, so the frame cannot delete the page a second time.
    delete page;
    // Read before the log is deleted. Zero covers the successful load and the handler set-up as
    // well as the five failures.
    EXPECT_EQ(log->m_messages, 0);

    // The old target must be back before the counting log is deleted; otherwise wxLog would go on
    // writing to a deleted object.
    wxLog::SetActiveTarget(previous);
    delete log;
}

// Runs LoadEditorLayouts on two folders, changing nothing but the environment variable between
// them. Both the variable and the global wxXmlResource are shared by the whole process, so the
// test clears up after itself in both.
TEST(LayoutNames, StartUpLoadsTheCommonAndTheProductLayouts) {
    wxString previous;
    // wxGetEnv returns false when the variable is not set. The flag is kept besides the value,
    // because an empty string alone could not tell an unset variable from one set to nothing.
    const bool hadFolder = wxGetEnv(kResourceFolderVariable, &previous);
    struct Case {
        const char* name;
        wxString folder;
        bool loads;
    };
    // The second folder does hold a layout file, FixtureLayouts.xrc, but neither of the names in
    // kLayoutFiles. Loading must therefore fail because of the missing names, not because the
    // folder is empty.
    const Case kCases[] = {
        {"the editor's resources", HARMAK_SOURCE_RESOURCES, true},
        {"a folder without layouts", wxString(HARMAK_TEST_DATA) + "/panel", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Has to come before LoadEditorLayouts, which takes no argument and is steered by this
        // variable alone.
        wxSetEnv(kResourceFolderVariable, c.folder);
        EXPECT_EQ(LoadEditorLayouts(), c.loads);
        // Takes the files out of the global resource again, under the same folder and file name.
        // Layouts left from the first case would still be there during the second and in later
        // tests. After the failing case there is nothing to take out, and Unload just returns
        // false.
        for (const char* file : kLayoutFiles) wxXmlResource::Get()->Unload(c.folder + "/" + file);
    }
    // Puts the variable back as it was found. One that was unset is removed again, not set to an
    // empty string, since code that reads it can tell the two apart.
    if (hadFolder)
        wxSetEnv(kResourceFolderVariable, previous);
    else
        wxUnsetEnv(kResourceFolderVariable);
}
