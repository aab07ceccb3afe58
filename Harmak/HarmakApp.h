#pragma once

#include "shell/EditorApp.h"

// The Harmak edition: answers every product question with the Harmak value and makes the
// Harmak objects. It holds no data of its own.
class CHarmakApp : public CEditorApp {
public:
    wxString GetAppTitle() override;
    wxString GetProductName() override;
    wxString GetAboutText() override;
    wxString GetOSUpdateInstructions() override;
    int GetMaxControlNameLength() override;
    int GetDisplayNameLength() override;
    eDeviceType GetDeviceType() override;
    int GetMaxSysExLength() override;
    bool SupportsSysExControls() override;
    bool HasSynthTemplateOption() override;
    bool HasAudioFXSettings() override;
    bool SupportsExpandingPages() override;
    bool HasSecondMIDIPort() override;
    bool HasSecondUSBPort() override;
    bool UsesMIDIGroups() override;
    bool HasAutoSnapshot() override;
    bool HasManufacturerName() override;
    bool HasKeyboard() override;
    bool HasKeyboardZones() override;
    bool HasAftertouchSetting() override;
    bool HasTemplatePotPickup() override;
    bool HasPatchLibrarian() override;
    bool HasSynthControlOptions() override;
    bool HasBulkDumps() override;
    bool ChecksOSVersion() override;
    bool HasGroupPages() override;
    bool HasPadAxisTypes() override;
    bool HasRightUpSpringMode() override;
    bool HasOSUpdate() override;
    bool AllowsMMCControlNames() override;
    bool HasOnOffDisplayFormat() override;
    bool HasViewMenu() override;
    bool SupportsPluginMaps() override;
    CVersion GetMinimumOSVersion() override;
    CEditorTemplate* CreateTemplate() override;
    IBulkBank* CreateTemplateBank() override;
    CPatch* CreatePatch() override;
    IBulkBank* CreatePatchBank() override;
    COSUpdateImage* CreateOSUpdateImage() override;
    CPanelView* CreatePanelView() override;
    bool IsBulkDumpSingleStream() override;
    bool SupportsPitchBend(int controlId) override;
    bool SupportsAftertouch(int controlId) override;
    bool Supports14BitValues(int controlId) override;
    bool SupportsCatchup(int controlId) override;
    bool SupportsSnapshotValue(int controlId) override;
    bool IsJoystickAxis(int controlId) override;
    bool IsTouchPadAxis(int controlId) override;
    bool SupportsDrumNote(int controlId) override;
    bool IsFixedControl(int controlId) override;
    bool CanAssignState(CPlacedControl* target, CBaseControlState* state) override;
    bool IsImportableControlType(int type) override;
    bool IsContinuousControl(CPlacedControl* control) override;
    bool IsButtonControl(CPlacedControl* control) override;
    wxString GetDefaultMIDIDeviceName() override;
    wxString GetResourceName() override;
};
