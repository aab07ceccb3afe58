/*
 * Gives a template's local settings their defaults, converts its names between text and fixed
 * device fields, and compares settings field by field. Both names go through StoreName and
 * LoadName, so the size limit and the trimming are the same for each. A field added to these types
 * has to be added to the matching comparison here, and a local one to SetDefaults, or changes to
 * it go unnoticed.
 */
#include "templates/model/TemplateLocals.h"

#include <cstring>

#include "templates/sysex/DeviceText.h"

namespace {

// Stores at most size - 1 characters and always a terminating 00.
void StoreName(char* field, size_t size, const wxString& name) {
    // One byte is held back for the terminator: a field of 17 takes up to 16 characters in bytes 0
    // to 15, and byte 16 is set to 0. The size must be at least 1, or size - 1 wraps around.
    EncodeDeviceText(name, reinterpret_cast<unsigned char*>(field), size - 1);
    field[size - 1] = 0;
}

wxString LoadName(const char* field, size_t size) {
    wxString name = DecodeDeviceText(reinterpret_cast<const unsigned char*>(field), size);
    // Trailing blanks are dropped on reading, so a name that ends in blanks does not come back
    // exactly as it was set.
    name.Trim(true);
    return name;
}

}  // namespace

void CTemplateLocalData::SetDefaults() {
    m_spare1 = 0;
    m_keyboardMIDIChannel = 0;
    m_spare2 = 0;
    m_spare3 = 0;
    m_velocityCurve = 2;
    m_octave = 4;
    m_spare4 = 0;
    m_spare5 = 0;
    m_keyboardMIDIPort1 = true;
    m_keyboardMIDIPort2 = true;
    m_keyboardUSBPort = true;
    m_aftertouch = true;
    m_potPickup = false;
    m_autoSnapshot = false;
    m_synthTemplate = false;
    m_overrideMIDIChannel = 0;
    m_padXAxisType = 0;
    m_padYAxisType = 0;
    // The names go through the setters, so the defaults are encoded and terminated like any other
    // name.
    SetName("Untitled");
    SetMfrName("Unknown");
    // The page count and page number start at 1, not 0 like the fields after them.
    m_groupPages = 1;
    m_groupPageNumber = 1;
    m_standardTemplate = 0;
    m_synthByControl = 0;
    m_synthByMIDI = 0;
}

wxString CTemplateLocalData::GetName() const { return LoadName(m_name, kNameSize); }
wxString CTemplateLocalData::GetMfrName() const { return LoadName(m_mfrName, kMfrNameSize); }
void CTemplateLocalData::SetName(const wxString& name) { StoreName(m_name, kNameSize, name); }
void CTemplateLocalData::SetMfrName(const wxString& name) {
    StoreName(m_mfrName, kMfrNameSize, name);
}

// The spare fields take part, so two templates that differ only there are unequal. The names are
// compared as raw bytes over the whole field, including what follows the terminator; names that
// read the same after LoadName has trimmed them can still differ here.
bool CTemplateLocalData::operator==(const CTemplateLocalData& o) const {
    return m_spare1 == o.m_spare1 && m_keyboardMIDIChannel == o.m_keyboardMIDIChannel &&
           m_spare2 == o.m_spare2 && m_spare3 == o.m_spare3 &&
           m_velocityCurve == o.m_velocityCurve && m_octave == o.m_octave &&
           m_spare4 == o.m_spare4 && m_spare5 == o.m_spare5 &&
           m_keyboardMIDIPort1 == o.m_keyboardMIDIPort1 &&
           m_keyboardMIDIPort2 == o.m_keyboardMIDIPort2 &&
           m_keyboardUSBPort == o.m_keyboardUSBPort && m_aftertouch == o.m_aftertouch &&
           m_potPickup == o.m_potPickup && m_autoSnapshot == o.m_autoSnapshot &&
           m_synthTemplate == o.m_synthTemplate &&
           m_overrideMIDIChannel == o.m_overrideMIDIChannel && m_padXAxisType == o.m_padXAxisType &&
           m_padYAxisType == o.m_padYAxisType && std::memcmp(m_name, o.m_name, kNameSize) == 0 &&
           std::memcmp(m_mfrName, o.m_mfrName, kMfrNameSize) == 0 &&
           m_groupPages == o.m_groupPages && m_groupPageNumber == o.m_groupPageNumber &&
           m_standardTemplate == o.m_standardTemplate && m_synthByControl == o.m_synthByControl &&
           m_synthByMIDI == o.m_synthByMIDI;
}

// Compares the values as stored: a different keyboard port counts even when
// m_keyboardPortsAsCommon is set on both sides.
bool CTemplateGroupData::operator==(const CTemplateGroupData& o) const {
    return m_keyboardChannel == o.m_keyboardChannel &&
           m_keyboardMIDIPort1 == o.m_keyboardMIDIPort1 &&
           m_keyboardMIDIPort2 == o.m_keyboardMIDIPort2 &&
           m_keyboardUSBPort == o.m_keyboardUSBPort && m_keyboardUSBPort2 == o.m_keyboardUSBPort2 &&
           m_commonChannel == o.m_commonChannel && m_commonMIDIPort1 == o.m_commonMIDIPort1 &&
           m_commonMIDIPort2 == o.m_commonMIDIPort2 && m_commonUSBPort == o.m_commonUSBPort &&
           m_commonUSBPort2 == o.m_commonUSBPort2 &&
           m_keyboardChannelAsCommon == o.m_keyboardChannelAsCommon &&
           m_keyboardPortsAsCommon == o.m_keyboardPortsAsCommon;
}
