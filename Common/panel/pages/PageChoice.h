#pragma once

#include <vector>

#include "templates/sysex/EditorTypes.h"

class CPlacedControl;

// Which pages the settings panel stacks for a control, and which message types its "Type"
// choice offers. Both are plain functions of the answers, so every case is a table row; the
// panel reads the answers from the application and renders the result.

// The stack, top to bottom: the twelve pages and the two strips between them.
enum eSettingsPage : int {
    eGenericPage,      // CGenericDialog: name, type, ports
    eNamePage,         // CNameDialog: the name in a plug-in map
    ePotPage,          // CPotDialog
    eButtonPage,       // CButtonDialog
    eSnapValuePage,    // CSnapValueDialog
    eMIDIChannelPage,  // CMIDIChannelDialog
    eCCPage,           // CCCDialog
    eNRPNPage,         // CNRPNDialog (NRPN and RPN)
    eNoteOnPage,       // CNoteOnDialog
    eDrumnotePage,     // CDrumnoteDialog
    eMMCPage,          // CMMCDialog
    eSysExPage,        // CSysExDialog
    eSeparatorLine,    // a horizontal line (Program Change buttons)
    eBlankStrip        // an empty strip 15 pixels high (Aftertouch pots)
};

// A control is a button, a continuous control (pot, encoder, slider, pedal, axis) or neither.
enum eControlFamily : int { eNeitherFamily, eButtonFamily, eContinuousFamily };

// The family as the application answers IsButtonControl, then IsContinuousControl.
eControlFamily ControlFamilyOf(CPlacedControl* control);

// The stack for a control: a plug-in map template gets the name page whatever the control; a
// button or a continuous control the set of its type; a type outside its family's list, or a
// control of neither family, nothing. supportsSnapshotValue (the id's answer) only drops the
// snapshot page of CC pots.
std::vector<eSettingsPage> ChooseSettingsPages(bool pluginMap, eControlFamily family, int type,
                                               bool supportsSnapshotValue);
// The same with the application's answers for the control.
std::vector<eSettingsPage> ChooseSettingsPagesFor(CPlacedControl* control, bool pluginMap);

// The product's answers that decide the optional "Type" entries of one control id.
struct SOfferedTypeAnswers {
    bool sysEx = false;       // SupportsSysExControls
    bool pitchBend = false;   // SupportsPitchBend(id)
    bool aftertouch = false;  // SupportsAftertouch(id)
    bool drumNote = false;    // SupportsDrumNote(id)
};
SOfferedTypeAnswers OfferedTypeAnswersFor(int controlId);

// The "Type" entries in their order: pots Disabled, CC, NRPN, RPN, [SysEx], [Pitch Bend],
// [Aftertouch]; buttons Disabled, CC, NRPN, RPN, [SysEx], Program Change, MMC, Note On/Off,
// [Drum Note]; nothing for a control of neither family.
std::vector<eMIDIControlType> OfferedControlTypes(eControlFamily family,
                                                  const SOfferedTypeAnswers& answers);
