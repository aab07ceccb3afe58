#include "Harmak/HarmakApp.h"
#include "Harmak/HarmakBackgroundView.h"

#include "templates/model/ControlState.h"
#include "templates/products/harmak/HarmakBanks.h"
#include "templates/products/harmak/HarmakControlBlocks.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/model/OSUpdateImage.h"
#include "templates/model/PlacedControl.h"

namespace {
const char* const kVersion = "1.2";
const char* const kBuild = "7040";

// Joystick axes: 87 Pitch Bend, 88 Mod Wheel; touch-pad axes: 89 Pad X1 to 92 Pad Y2.
constexpr int kPitchBendId = 87;
constexpr int kModWheelId = 88;
constexpr int kFirstPadAxisId = 89;
constexpr int kLastPadAxisId = 92;
}  // namespace

wxString CHarmakApp::GetAppTitle() { return "Harmak Editor"; }
wxString CHarmakApp::GetProductName() { return "Harmak"; }

wxString CHarmakApp::GetAboutText() {
    return wxString::Format(
        "Corvenna Harmak Editor Version %s (build %s)\n"
        "\n"
        "Designed and built by Corvenna\n"
        "for the Harmak synthesizer\n"
        "\n"
        "Cross-platform interface thanks to wxWidgets\n"
        "MIDI implementation thanks to PortMIDI\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "Special thanks to:\n"
        "\n"
        "The Corvenna sound design team\n"
        "Everyone who tested the editor on real units\n",
        kVersion, kBuild);
}

wxString CHarmakApp::GetOSUpdateInstructions() {
    const wxString p = GetProductName();
    return "If the " + p + " is connected via USB, from the global menu of the " + p +
           " select and follow the prompt:\n\n" + "\t\"New OS from USB\n" +
           "\tPress Write...\"\n\n" + "The screen should now show:\n\n" +
           "\t\"WAITING NEW O/S\"\n\n" +
           "Click the OK button to send the new OS from the editor to the " + p + ".";
}

int CHarmakApp::GetMaxControlNameLength() { return 16; }
int CHarmakApp::GetDisplayNameLength() { return 7; }
eDeviceType CHarmakApp::GetDeviceType() { return eHarmak; }
int CHarmakApp::GetMaxSysExLength() { return 18; }
bool CHarmakApp::SupportsSysExControls() { return true; }
bool CHarmakApp::HasSynthTemplateOption() { return true; }
bool CHarmakApp::HasAudioFXSettings() { return true; }
bool CHarmakApp::SupportsExpandingPages() { return true; }
bool CHarmakApp::HasSecondMIDIPort() { return true; }
bool CHarmakApp::HasSecondUSBPort() { return false; }
bool CHarmakApp::UsesMIDIGroups() { return false; }
bool CHarmakApp::HasAutoSnapshot() { return true; }
bool CHarmakApp::HasManufacturerName() { return true; }
bool CHarmakApp::HasKeyboard() { return true; }
bool CHarmakApp::HasKeyboardZones() { return true; }
bool CHarmakApp::HasAftertouchSetting() { return true; }
bool CHarmakApp::HasTemplatePotPickup() { return false; }
bool CHarmakApp::HasPatchLibrarian() { return true; }
bool CHarmakApp::HasSynthControlOptions() { return false; }
bool CHarmakApp::HasBulkDumps() { return true; }
bool CHarmakApp::ChecksOSVersion() { return true; }
bool CHarmakApp::HasGroupPages() { return false; }
bool CHarmakApp::HasPadAxisTypes() { return true; }
bool CHarmakApp::HasRightUpSpringMode() { return false; }
bool CHarmakApp::HasOSUpdate() { return true; }
bool CHarmakApp::AllowsMMCControlNames() { return false; }
bool CHarmakApp::HasOnOffDisplayFormat() { return true; }
bool CHarmakApp::HasViewMenu() { return true; }
bool CHarmakApp::SupportsPluginMaps() { return false; }

// Version bytes 18 and 2: shown as 2.2.02.
CVersion CHarmakApp::GetMinimumOSVersion() { return CVersion(18, 2); }

// The factories are filled in as the Harmak template, banks, patches, OS image and panel view
// are built; until then they make nothing.
CEditorTemplate* CHarmakApp::CreateTemplate() { return new CHarmakTemplate; }
IBulkBank* CHarmakApp::CreateTemplateBank() { return new CHarmakTemplateBank; }
CPatch* CHarmakApp::CreatePatch() { return new CHarmakPatch; }
IBulkBank* CHarmakApp::CreatePatchBank() { return new CHarmakPatchBank; }
COSUpdateImage* CHarmakApp::CreateOSUpdateImage() { return new COSUpdateImage; }
CPanelView* CHarmakApp::CreatePanelView() { return new CHarmakBackgroundView; }

bool CHarmakApp::IsBulkDumpSingleStream() { return false; }

bool CHarmakApp::SupportsPitchBend(int controlId) {
    return controlId == kPitchBendId || IsTouchPadAxis(controlId);
}
bool CHarmakApp::SupportsAftertouch(int) { return false; }
bool CHarmakApp::Supports14BitValues(int) { return false; }
bool CHarmakApp::SupportsCatchup(int) { return true; }
bool CHarmakApp::SupportsSnapshotValue(int) { return true; }
bool CHarmakApp::IsJoystickAxis(int controlId) {
    return controlId == kPitchBendId || controlId == kModWheelId;
}
bool CHarmakApp::IsTouchPadAxis(int controlId) {
    return controlId >= kFirstPadAxisId && controlId <= kLastPadAxisId;
}
bool CHarmakApp::SupportsDrumNote(int) { return false; }
bool CHarmakApp::IsFixedControl(int) { return false; }

bool CHarmakApp::CanAssignState(CPlacedControl* control, CBaseControlState* state) {
    if (!control || !state) return false;
    const int type = state->GetType();
    if (IsContinuousControl(control)) {
        if (type == eTypePitchBend) return SupportsPitchBend(control->GetID());
        return type >= eTypeDisabled && type <= eTypeSysEx;
    }
    return (type >= eTypeDisabled && type <= eTypeNoteOnOff) || type == eTypeProgramChange;
}

bool CHarmakApp::IsImportableControlType(int type) {
    return (type >= 0 && type <= 6) || type == 9 || type == 10;
}

bool CHarmakApp::IsContinuousControl(CPlacedControl* control) {
    return control && HarmakControlBlocks::IsControlBlockA(control->GetID());
}
bool CHarmakApp::IsButtonControl(CPlacedControl* control) {
    return control && HarmakControlBlocks::IsControlBlockB(control->GetID());
}

wxString CHarmakApp::GetDefaultMIDIDeviceName() { return "Brisca"; }
wxString CHarmakApp::GetResourceName() { return "HarmakEditor"; }
