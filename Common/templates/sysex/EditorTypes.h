#pragma once

// Enumerations shared by the template model, the MIDI layer and the editions. Each has int as
// its underlying type: values come from files and units, and an unknown one must still be a
// value the enumeration can hold (the lookups report it as "Unknown!").

// The product of a template or of the running edition.
enum eDeviceType : int {
    eBrisca = 0,
    eBriscaFenn = 1,
    eBriscaDune = 2,
    eHarmak = 3,
    eMordane = 4,
    eUnknownDevice = 5
};

// The physical kind of a control.
enum eControlKind : int {
    eKindPot = 0,
    eKindEncoder = 1,
    eKindSlider = 2,
    eKindButton = 3,
    eKindPedal = 4,
    eKindTransportButton = 5,
    eKindAxis = 6  // joystick or touch-pad axis; 7-10 belong to other products' panels
};

// The message a control sends.
enum eMIDIControlType : int {
    eTypeDisabled = 0,
    eTypeCC = 1,
    eTypeNRPN = 2,
    eTypeRPN = 3,
    eTypeSysEx = 4,
    eTypeMMC = 5,
    eTypeNoteOnOff = 6,
    eTypeNoteOnOffAlt = 7,  // every image reader turns a stored 7 into 6
    eTypeBankSelect = 8,
    eTypeProgramChange = 9,
    eTypePitchBend = 10,
    eTypeDrumNote = 11,
    eTypeAftertouch = 12
};

// MIDI Machine Control commands; the value is the command byte.
enum eMMCControl : int {
    eMMCStop = 1,
    eMMCPlay = 2,
    eMMCDefPlay = 3,
    eMMCForward = 4,
    eMMCRewind = 5,
    eMMCRecord = 6,
    eMMCRecordExit = 7,
    eMMCRecordPause = 8,
    eMMCPause = 9,
    eMMCEject = 10,
    eMMCChase = 11,
    eMMCErrReset = 12,
    eMMCReset = 13
};

// How the unit shows (and for 14 bits, sends) a value. The Brisca Dune record also carries 4, 7,
// 8 and 17, kept unchanged.
enum eDisplayFormat : int {
    eDisplay0To127 = 0,
    eDisplayMinus64To63 = 1,
    eDisplayMMC = 2,  // forced while the type is MMC
    eDisplayOnStrokeOff = 3,
    eDisplay14Bit = 9  // values 0..16383
};

enum eButtonAction : int {
    eActionNormal = 0,
    eActionMomentary = 1,
    eActionToggle = 2,
    eActionStep = 3  // uses the step size
};

// Pot catch-up; a new control has 2. Harmak, Brisca and Mordane records keep only whether it is
// pick-up.
enum eCatchupType : int { eCatchupPickup = 1 };

// Where a control or zone takes its ports or channel from.
enum eMIDIGroup : int {
    eGroupAsBelow = 0,   // its own settings
    eGroupCommon = 1,    // the template's common group
    eGroupKeyboard = 2,  // the keyboard group ("Program" on a product without a keyboard)
};

// The maker's MIDI manufacturer id (a build setting), bytes 1-3 of every SysEx header.
constexpr unsigned char kManufacturerId1 = HARMAK_M1;
constexpr unsigned char kManufacturerId2 = HARMAK_M2;
constexpr unsigned char kManufacturerId3 = HARMAK_M3;
