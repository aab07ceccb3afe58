/*
 * Answers the shared editor's questions with constants, makes the product's objects, and decides
 * by control id and state type what a control may be assigned. It adds no per-object data, so the
 * answers depend on no order of calls. The assignment rules build on one another: CanAssignState
 * asks IsContinuousControl for the kind of control, then SupportsPitchBend for a pitch bend state,
 * which in turn asks IsTouchPadAxis.
 */
#pragma once

#include <wx/string.h>

#include "templates/model/ControlState.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/OSUpdateImage.h"
#include "templates/model/PlacedControl.h"
#include "templates/products/harmak/HarmakBanks.h"
#include "templates/products/harmak/HarmakControlBlocks.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"

// The Harmak's answer to every product question and its factories, written once for every
// application object of the edition: the window's CHarmakApp (a CEditorApp, so a GUI library
// application) and the headless CHarmakToolApp that build steps use without a display. App is
// the application base the answers complete; it derives from IEditorApp. Answers that depend on
// other answers ask them through the object, so a test's variant of an answer holds everywhere.
template <class App>
class THarmakAnswers : public App {
public:
    wxString GetAppTitle() override { return "Harmak Editor"; }
    wxString GetProductName() override { return "Harmak"; }

    // The two %s take kVersion and kBuild in that order. The whole text is a format string, so a
    // literal percent sign added to it must be doubled.
    wxString GetAboutText() override {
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

    // The + chain runs left to right from a wxString, which lets one literal follow another;
    // parentheses around two literals would try to add two pointers.
    wxString GetOSUpdateInstructions() override {
        const wxString p = this->GetProductName();
        return "If the " + p + " is connected via USB, from the global menu of the " + p +
               " select and follow the prompt:\n\n" + "\t\"New OS from USB\n" +
               "\tPress Write...\"\n\n" + "The screen should now show:\n\n" +
               "\t\"WAITING NEW O/S\"\n\n" +
               "Click the OK button to send the new OS from the editor to the " + p + ".";
    }

    int GetMaxControlNameLength() override { return 16; }
    // HarmakPanelArt.h keeps its own copy, kDisplayNameLength, to size the label strips; change
    // both together or longer names can run past their strips.
    int GetDisplayNameLength() override { return 7; }
    // CSysExHeader::GetDeviceType gives this value for model byte 00 with message class 01; the
    // same model with class 02 gives eBrisca.
    eDeviceType GetDeviceType() override { return eHarmak; }
    int GetMaxSysExLength() override { return 18; }
    bool SupportsSysExControls() override { return true; }
    bool HasSynthTemplateOption() override { return true; }
    bool HasAudioFXSettings() override { return true; }
    bool SupportsExpandingPages() override { return true; }
    bool HasSecondMIDIPort() override { return true; }
    bool HasSecondUSBPort() override { return false; }
    bool UsesMIDIGroups() override { return false; }
    bool HasAutoSnapshot() override { return true; }
    bool HasManufacturerName() override { return true; }
    bool HasKeyboard() override { return true; }
    bool HasKeyboardZones() override { return true; }
    bool HasAftertouchSetting() override { return true; }
    bool HasTemplatePotPickup() override { return false; }
    bool HasPatchLibrarian() override { return true; }
    bool HasSynthControlOptions() override { return false; }
    bool HasBulkDumps() override { return true; }
    bool ChecksOSVersion() override { return true; }
    bool HasGroupPages() override { return false; }
    bool HasPadAxisTypes() override { return true; }
    bool HasRightUpSpringMode() override { return false; }
    bool HasOSUpdate() override { return true; }
    bool AllowsMMCControlNames() override { return false; }
    bool HasOnOffDisplayFormat() override { return true; }
    bool HasViewMenu() override { return true; }
    bool SupportsPluginMaps() override { return false; }

    // Version bytes 18 and 2: shown as 2.2.02.
    CVersion GetMinimumOSVersion() override { return CVersion(18, 2); }

    // Each factory call returns a new heap object and keeps no pointer to it here, so its lifetime
    // is up to the caller.
    CEditorTemplate* CreateTemplate() override { return new CHarmakTemplate; }
    IBulkBank* CreateTemplateBank() override { return new CHarmakTemplateBank; }
    CPatch* CreatePatch() override { return new CHarmakPatch; }
    IBulkBank* CreatePatchBank() override { return new CHarmakPatchBank; }
    COSUpdateImage* CreateOSUpdateImage() override { return new COSUpdateImage; }

    bool IsBulkDumpSingleStream() override { return false; }

    // Of the joystick axes only 87 qualifies, while all four pad axes do: 87 and 90 give true, 88
    // gives false.
    bool SupportsPitchBend(int controlId) override {
        return controlId == kPitchBendId || this->IsTouchPadAxis(controlId);
    }
    bool SupportsAftertouch(int) override { return false; }
    bool Supports14BitValues(int) override { return false; }
    bool SupportsCatchup(int) override { return true; }
    bool SupportsSnapshotValue(int) override { return true; }
    bool IsJoystickAxis(int controlId) override {
        return controlId == kPitchBendId || controlId == kModWheelId;
    }
    bool IsTouchPadAxis(int controlId) override {
        return controlId >= kFirstPadAxisId && controlId <= kLastPadAxisId;
    }
    bool SupportsDrumNote(int) override { return false; }
    bool IsFixedControl(int) override { return false; }

    // A null control or state is refused. Pitch bend is settled before the range test, so that
    // range cannot admit it for a continuous control without support: id 88 is refused, id 89
    // accepted.
    bool CanAssignState(CPlacedControl* control, CBaseControlState* state) override {
        if (!control || !state) return false;
        const int type = state->GetType();
        if (this->IsContinuousControl(control)) {
            if (type == eTypePitchBend) return this->SupportsPitchBend(control->GetID());
            return type >= eTypeDisabled && type <= eTypeSysEx;
        }
        // Every control outside block A ends here, not just the buttons of block B. Program change
        // is named separately from the range.
        return (type >= eTypeDisabled && type <= eTypeNoteOnOff) || type == eTypeProgramChange;
    }

    // Types 7 and 8 are refused between the accepted runs, as are negative values and anything
    // above 10.
    bool IsImportableControlType(int type) override {
        return (type >= 0 && type <= 6) || type == 9 || type == 10;
    }

    // A null control gives false here and in IsButtonControl, so false from one does not imply
    // true from the other.
    bool IsContinuousControl(CPlacedControl* control) override {
        return control && HarmakControlBlocks::IsControlBlockA(control->GetID());
    }
    bool IsButtonControl(CPlacedControl* control) override {
        return control && HarmakControlBlocks::IsControlBlockB(control->GetID());
    }

    wxString GetDefaultMIDIDeviceName() override { return "Brisca"; }
    wxString GetResourceName() override { return "HarmakEditor"; }

private:
    // Version and build are strings because GetAboutText prints them with %s; they are separate
    // from the unit's minimum OS version.
    static constexpr const char* kVersion = "1.2";
    static constexpr const char* kBuild = "7040";

    // Joystick axes: 87 Pitch Bend, 88 Mod Wheel; touch-pad axes: 89 Pad X1 to 92 Pad Y2.
    static constexpr int kPitchBendId = 87;
    static constexpr int kModWheelId = 88;
    // IsTouchPadAxis tests a closed range from first to last, so the pad ids must stay consecutive
    // and exclude the joystick's 87 and 88.
    static constexpr int kFirstPadAxisId = 89;
    static constexpr int kLastPadAxisId = 92;
};
