#pragma once

#include <wx/string.h>

#include "templates/sysex/SysExSerializable.h"

// The template-wide settings every product shares. Each product stores the fields it has in its
// own record (a CTemplateLocals subclass); the spare bytes only keep what a record carried.
class CTemplateLocalData {
public:
    enum { kNameSize = 36, kMfrNameSize = 14 };

    CTemplateLocalData() { CTemplateLocalData::SetDefaults(); }
    CTemplateLocalData(const CTemplateLocalData&) = default;
    CTemplateLocalData& operator=(const CTemplateLocalData&) = default;
    virtual ~CTemplateLocalData() = default;

    virtual void SetDefaults();

    // The names without trailing blanks.
    wxString GetName() const;
    wxString GetMfrName() const;
    // At most 35 and 13 characters are kept, zero-terminated; characters from U+0080 on are
    // stored as 00, as every device name byte.
    void SetName(const wxString& name);
    void SetMfrName(const wxString& name);

    bool operator==(const CTemplateLocalData& other) const;
    bool operator!=(const CTemplateLocalData& other) const { return !(*this == other); }

    unsigned char m_spare1;
    unsigned char m_keyboardMIDIChannel;  // 0..15
    unsigned char m_spare2;
    unsigned char m_spare3;
    unsigned char m_velocityCurve;  // shown plus 1
    unsigned char m_octave;         // plus 4: 4 = no shift
    unsigned char m_spare4;
    unsigned char m_spare5;
    bool m_keyboardMIDIPort1;
    bool m_keyboardMIDIPort2;
    bool m_keyboardUSBPort;
    bool m_aftertouch;
    bool m_potPickup;
    bool m_autoSnapshot;
    bool m_synthTemplate;
    unsigned char m_overrideMIDIChannel;
    int m_padXAxisType;  // eSpringMode
    int m_padYAxisType;
    char m_name[kNameSize];
    char m_mfrName[kMfrNameSize];
    unsigned char m_groupPages;
    unsigned char m_groupPageNumber;
    unsigned char m_standardTemplate;  // 1: a Pathbind standard template (Brisca Dune)
    int m_synthByControl;
    unsigned char m_synthByMIDI;
};

// The base of each product's locals: the settings plus the product's record.
class CTemplateLocals : public CTemplateLocalData, public ISysExSerializable {
public:
    ~CTemplateLocals() override = default;
};

// Port and channel groups (only the Brisca Dune has them).
struct CTemplateGroupData {
    unsigned char m_keyboardChannel = 1;
    unsigned char m_keyboardMIDIPort1 = 1;
    unsigned char m_keyboardMIDIPort2 = 1;
    unsigned char m_keyboardUSBPort = 1;
    unsigned char m_keyboardUSBPort2 = 0;
    unsigned char m_commonChannel = 1;
    unsigned char m_commonMIDIPort1 = 1;
    unsigned char m_commonMIDIPort2 = 1;
    unsigned char m_commonUSBPort = 1;
    unsigned char m_commonUSBPort2 = 0;
    unsigned char m_keyboardChannelAsCommon = 0;
    unsigned char m_keyboardPortsAsCommon = 0;

    bool operator==(const CTemplateGroupData& other) const;
    bool operator!=(const CTemplateGroupData& other) const { return !(*this == other); }

    // What the keyboard group really uses: the common group's values where the flags say so.
    unsigned char GetKeyboardChannel() const {
        return m_keyboardChannelAsCommon ? m_commonChannel : m_keyboardChannel;
    }
    unsigned char GetKeyboardMIDIPort1() const {
        return m_keyboardPortsAsCommon ? m_commonMIDIPort1 : m_keyboardMIDIPort1;
    }
    unsigned char GetKeyboardMIDIPort2() const {
        return m_keyboardPortsAsCommon ? m_commonMIDIPort2 : m_keyboardMIDIPort2;
    }
    unsigned char GetKeyboardUSBPort() const {
        return m_keyboardPortsAsCommon ? m_commonUSBPort : m_keyboardUSBPort;
    }
    unsigned char GetKeyboardUSBPort2() const {
        return m_keyboardPortsAsCommon ? m_commonUSBPort2 : m_keyboardUSBPort2;
    }
};

// A product's group record.
class CTemplateGroups : public ISysExSerializable {
public:
    CTemplateGroupData m_data;
};
