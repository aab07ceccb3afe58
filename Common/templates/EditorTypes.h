#pragma once

// Enumerations shared by the template model, the MIDI layer and the editions.

// The product of a template or of the running edition.
enum eDeviceType {
    eBrisca = 0,
    eBriscaFenn = 1,
    eBriscaDune = 2,
    eHarmak = 3,
    eMordane = 4,
    eUnknownDevice = 5
};

// The physical kind of a control.
enum eControlKind {
    eKindPot = 0,
    eKindEncoder = 1,
    eKindSlider = 2,
    eKindButton = 3,
    eKindPedal = 4,
    eKindTransport = 5,
    eKindAxis = 6
};

// The maker's MIDI manufacturer id (a build setting), bytes 1-3 of every SysEx header.
constexpr unsigned char kManufacturerId1 = HARMAK_M1;
constexpr unsigned char kManufacturerId2 = HARMAK_M2;
constexpr unsigned char kManufacturerId3 = HARMAK_M3;
