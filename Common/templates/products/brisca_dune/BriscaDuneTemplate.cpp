/*
 * Converts a Brisca Dune template between its in-memory objects and a SysEx image of fixed size,
 * and answers lookups of control states by id. ParseImage and BuildImage walk the image in the
 * same order: header, locals with the port groups, zones, pad and drum bytes, control records,
 * trailing bytes. Each nested record reads at a shared position and advances it by its own size,
 * so the order of the calls fixes the layout. The offset enums serve the static checks and the
 * GetWholeFields description, which must change together with the reading and writing code.
 */
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "templates/products/SharedRecords.h"
#include "templates/products/brisca_dune/BriscaDuneControl.h"
#include "templates/sysex/DeviceText.h"
#include "templates/sysex/RecordOrder.h"
#include "templates/model/SysExControlData.h"

namespace {

// The image (offsets from the F0).
enum {
    kHeaderAt = 0,            // 13: header, model byte 03
    kLocalsAt = 13,           // 96: locals record, port groups included
    kTemplateOptionAt = 109,  // 1: kept and written back
    kTemplateFlagsAt = 110,   // 1: bit 0 zones enabled, bit 2 the template flag
    kZonesAt = 111,           // 40: four zone records
    kPadXAt = 151,            // 1: pad X axis type of the locals
    kPadYAt = 152,            // 1: pad Y axis type of the locals
    kSpareAt = 153,           // 2: kept and written back
    kDrumAutoOffAt = 155,     // 16: drum auto-off time of controls 118-125, MSB then LSB
    kDrumOffSyncAt = 171,     // 8: drum off-sync of controls 118-125
    kReservedAt = 179,        // 240: zeros
    kControlsAt = 419,        // 3690: 90 control records of 41 bytes
    kTrailingAt = 4109,       // 2: kept and written back
    kEndAt = 4111             // F7
};
// These checks tie the fixed offsets to the record sizes: 13 + 96 = 109, 111 + 4 * 10 = 151, 179 +
// 240 = 419 and 419 + 90 * 41 = 4109. A changed record size then stops the build instead of
// silently shifting what follows it.
static_assert(kLocalsAt + CBriscaDuneLocals::kRecordSize == kTemplateOptionAt, "locals size");
static_assert(kZonesAt + CBriscaDuneTemplate::kZoneCount * CBriscaDuneKeyboardZone::kRecordSize ==
                  kPadXAt,
              "zone records end at the pad axis types");
static_assert(kReservedAt + CBriscaDuneTemplate::kReservedSize == kControlsAt, "reserved size");
static_assert(kControlsAt + CBriscaDuneTemplate::kRecordCount * kBriscaDuneControlRecordSize ==
                  kTrailingAt,
              "control records fill the image up to the trailing bytes");
static_assert(kEndAt + 1 == CBriscaDuneTemplate::kImageSize, "image size");

// Byte 110 is taken apart into these two flags when read and rebuilt from them when written, so
// its other bits are not carried over.
const unsigned char kZonesEnabledBit = 0x01;
const unsigned char kTemplateFlagBit = 0x04;

// Records in image order: page 1 of the encoders, pots and sliders, the buttons, the drum
// buttons, the further controls with two pairs swapped, and the twelve unindexed states.
constexpr SRecordRun kRecordRuns[] = {
    {24, 31},
    {0, 7},
    {48, 55},
    {72, 103},
    {118, 125},
    {111, 111},
    {110, 110},
    {113, 113},
    {112, 112},
    {114, 114},
    {116, 116},
    {115, 115},
    {117, 117},
    {104, 109},
    {CBriscaDuneTemplate::kIndexedCount, CBriscaDuneTemplate::kStateCount - 1},
};
// Maps a record's place in the image to the index of its state. Place 8 is state 0, the first pot,
// and its record starts at 419 + 8 * 41 = 747; place 64 is state 111 and place 65 is state 110.
// Reading and writing both loop over this table, which keeps them in step.
constexpr auto kRecordOrder = ExpandRecordRuns<CBriscaDuneTemplate::kRecordCount>(kRecordRuns);

// Locals record.
enum {
    kLocName = 0,      // 35: template name, blank-padded
    kLocMfrName = 35,  // 13: manufacturer name, blank-padded
    kLocSpare1 = 48,
    kLocExtra1 = 49,  // 3: extra bytes 1-3; a non-zero third marks a standard template
    kLocGroupPages = 52,
    kLocGroupPageNumber = 53,
    kLocExtra4 = 54,
    kLocNUMCMN = 55,
    kLocPGCNSIZE = 56,
    kLocExtra5 = 57,
    kLocExtra6 = 58,  // 10: extra bytes 6-15
    kLocRowSelectData = 68,
    kLocRowSelectSettings = 84,
    kLocGroups = 86,  // 4: port groups
    kLocSpare2 = 90,
    kLocSpare3 = 91,
    kLocVelocityCurve = 92,
    kLocOctave = 93,
    kLocOptions = 94,  // bit 0 pot pickup, bit 1 auto snapshot, bit 2 no aftertouch
    kLocExtra16 = 95
};
const unsigned char kOptionPotPickup = 0x01;
const unsigned char kOptionAutoSnapshot = 0x02;
const unsigned char kOptionNoAftertouch = 0x04;

// Where each extra byte sits in the locals record.
constexpr std::array<int, CBriscaDuneLocals::kExtraCount> kExtraAt = {
    kLocExtra1,     kLocExtra1 + 1, kLocExtra1 + 2, kLocExtra4,     kLocExtra5,     kLocExtra6,
    kLocExtra6 + 1, kLocExtra6 + 2, kLocExtra6 + 3, kLocExtra6 + 4, kLocExtra6 + 5, kLocExtra6 + 6,
    kLocExtra6 + 7, kLocExtra6 + 8, kLocExtra6 + 9, kLocExtra16};
// Index into m_extra, not an offset in the record: kExtraAt[2] puts this byte at offset 51.
const int kStandardTemplateExtra = 2;  // extra byte 3

// ValidateTemplate restores differing row-select data after a message, but asks before it replaces
// differing row-select settings.
const unsigned char kRowSelectDataDefaults[CBriscaDuneLocals::kRowSelectDataSize] = {
    0x00, 0x19, 0x00, 0x01, 0x00, 0x21, 0x00, 0x09, 0x00, 0x39, 0x00, 0x11, 0x00, 0x29, 0x00, 0x31};
const unsigned char kRowSelectSettingsDefaults[CBriscaDuneLocals::kRowSelectSettingsSize] = {3, 5};

// Group record.
enum {
    kGrpKeyboardChannel = 0,  // 0: follows the common channel; else marked own channel - 1
    kGrpKeyboardPorts = 1,    // bits 0-3 the ports; bit 6 set when not following the common ones
    kGrpCommonChannel = 2,    // channel - 1
    kGrpCommonPorts = 3       // bits 0-3 the ports; bit 6 always set
};
const unsigned char kGrpMIDIPort1 = 0x01;
const unsigned char kGrpMIDIPort2 = 0x02;
const unsigned char kGrpUSBPort = 0x04;
const unsigned char kGrpUSBPort2 = 0x08;
// Has opposite senses in memory and in the byte: the bit is set when the keyboard does not follow
// the common ports, so m_keyboardPortsAsCommon is its inverse.
const unsigned char kGrpOwnPorts = 0x40;

// A channel of its own is marked with 0x40, as in the control record, so that channel 1 is not
// written as 00, which reads as "follows the common group".
const unsigned char kOwnChannelMark = 0x40;

// Zone record.
enum {
    kZoneChannel = 0,  // 00 common group, 20 keyboard group, else 40 | the zone's own channel
    kZonePorts = 1,    // PackBriscaDunePorts
    kZoneVelocity = 2,
    kZoneBottom = 3,
    kZoneTop = 4,
    kZoneTranspose = 5,    // stored plus 64
    kZoneControllers = 6,  // bit 0 pitch bend, bit 1 mod wheel, bit 2 aftertouch; 7-9 zeros
};
// These two are compared as whole bytes, not as masks. A channel of the zone's own carries the
// 0x40 mark, so it can equal neither of them.
const unsigned char kZoneCommonChannel = 0x00;
const unsigned char kZoneKeyboardChannel = 0x20;

// Works for both the keyboard and the common ports byte. It sets bits 0-3 alone; the callers add
// bit 6 by their own rules.
unsigned char PackGroupPorts(unsigned char midi1, unsigned char midi2, unsigned char usb,
                             unsigned char usb2) {
    return (midi1 ? kGrpMIDIPort1 : 0) | (midi2 ? kGrpMIDIPort2 : 0) | (usb ? kGrpUSBPort : 0) |
           (usb2 ? kGrpUSBPort2 : 0);
}

// Gives exactly 0 or 1 in each output and ignores the upper bits, so the caller has to look at bit
// 6 itself.
void UnpackGroupPorts(unsigned char byte, unsigned char& midi1, unsigned char& midi2,
                      unsigned char& usb, unsigned char& usb2) {
    midi1 = (byte & kGrpMIDIPort1) ? 1 : 0;
    midi2 = (byte & kGrpMIDIPort2) ? 1 : 0;
    usb = (byte & kGrpUSBPort) ? 1 : 0;
    usb2 = (byte & kGrpUSBPort2) ? 1 : 0;
}

// Pots 8-23, encoders 32-47 and sliders 56-71. These are the ranges that kRecordRuns leaves out,
// so their states have no record in the image.
bool IsPageTwoOrThree(int id) {
    return (id >= 8 && id <= 23) || (id >= 32 && id <= 47) || (id >= 56 && id <= 71);
}

}  // namespace

// ---- port groups ----------------------------------------------------------------------------

bool CBriscaDuneGroups::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    // A short buffer is refused before anything is assigned, so both the groups and pos stay as
    // they were.
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    // Channels are 1-16 in memory and 0-15 in the byte, and the mask drops the 0x40 mark: 0x49
    // gives channel 10. A byte of 00 gives channel 1 together with the follow flag set below.
    m_data.m_keyboardChannel = static_cast<unsigned char>((b[kGrpKeyboardChannel] & 0x0F) + 1);
    // The test needs the whole byte: 0x40 has a zero channel nibble too, but means the keyboard's
    // own channel 1.
    m_data.m_keyboardChannelAsCommon = b[kGrpKeyboardChannel] == 0 ? 1 : 0;
    UnpackGroupPorts(b[kGrpKeyboardPorts], m_data.m_keyboardMIDIPort1, m_data.m_keyboardMIDIPort2,
                     m_data.m_keyboardUSBPort, m_data.m_keyboardUSBPort2);
    m_data.m_keyboardPortsAsCommon = (b[kGrpKeyboardPorts] & kGrpOwnPorts) ? 0 : 1;
    // The common channel has nothing to follow and so carries no mark: byte 09 is channel 10.
    m_data.m_commonChannel = static_cast<unsigned char>(b[kGrpCommonChannel] + 1);
    UnpackGroupPorts(b[kGrpCommonPorts], m_data.m_commonMIDIPort1, m_data.m_commonMIDIPort2,
                     m_data.m_commonUSBPort, m_data.m_commonUSBPort2);
    pos += kRecordSize;
    return true;
}

CSysExStream CBriscaDuneGroups::WriteSysEx() const {
    unsigned char r[kRecordSize] = {};
    // Own channel 1 becomes 0x40 and channel 16 becomes 0x4F. When the keyboard follows the common
    // channel, its own number is not stored, and reading the record back gives channel 1.
    r[kGrpKeyboardChannel] =
        m_data.m_keyboardChannelAsCommon
            ? 0
            : static_cast<unsigned char>(kOwnChannelMark | ((m_data.m_keyboardChannel - 1) & 0x0F));
    // The four port bits are written even when the keyboard follows the common ports, so the
    // user's own selection survives a round trip; only bit 6 tells whether it applies.
    r[kGrpKeyboardPorts] = PackGroupPorts(m_data.m_keyboardMIDIPort1, m_data.m_keyboardMIDIPort2,
                                          m_data.m_keyboardUSBPort, m_data.m_keyboardUSBPort2) |
                           (m_data.m_keyboardPortsAsCommon ? 0 : kGrpOwnPorts);
    r[kGrpCommonChannel] = ToDataByte(m_data.m_commonChannel - 1);
    // Bit 6 is set unconditionally here, and ReadSysEx does not look at it in this byte.
    r[kGrpCommonPorts] = PackGroupPorts(m_data.m_commonMIDIPort1, m_data.m_commonMIDIPort2,
                                        m_data.m_commonUSBPort, m_data.m_commonUSBPort2) |
                         kGrpOwnPorts;
    CSysExStream out;
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// ---- locals record --------------------------------------------------------------------------

void CBriscaDuneLocals::SetDefaults() {
    std::fill(m_extra, m_extra + kExtraCount, 0);
    // ValidateTemplate compares this count and the size below with those of a newly constructed
    // record and puts them back when a template carries others.
    m_NUMCMN = kDefaultRecordCount;
    m_PGCNSIZE = kDefaultRecordSize;
    std::copy(kRowSelectDataDefaults, kRowSelectDataDefaults + kRowSelectDataSize, m_rowSelectData);
    std::copy(kRowSelectSettingsDefaults, kRowSelectSettingsDefaults + kRowSelectSettingsSize,
              m_rowSelectSettings);
    m_groups.m_data = CTemplateGroupData();
    CTemplateLocalData::SetDefaults();
}

bool CBriscaDuneLocals::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    // One check covers the whole 96-byte record, so the fixed offsets below need none of their
    // own.
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    SetName(DecodeDeviceText(b + kLocName, kNameSize));
    SetMfrName(DecodeDeviceText(b + kLocMfrName, kMfrNameSize));
    m_spare1 = b[kLocSpare1];
    for (int i = 0; i < kExtraCount; ++i) m_extra[i] = b[kExtraAt[i]];
    // Derived from extra byte 3 on every read. WriteSysEx stores the extra byte itself and not
    // this flag.
    m_standardTemplate = m_extra[kStandardTemplateExtra] != 0 ? 1 : 0;
    m_groupPages = b[kLocGroupPages];
    m_groupPageNumber = b[kLocGroupPageNumber];
    m_NUMCMN = b[kLocNUMCMN];
    m_PGCNSIZE = b[kLocPGCNSIZE];
    std::copy(b + kLocRowSelectData, b + kLocRowSelectData + kRowSelectDataSize, m_rowSelectData);
    std::copy(b + kLocRowSelectSettings, b + kLocRowSelectSettings + kRowSelectSettingsSize,
              m_rowSelectSettings);
    // The groups are read through a copy of the position because they lie inside this record; pos
    // moves once, by the full size, at the end. The result needs no test, since offsets 86-89 lie
    // within the length checked above.
    int p = pos + kLocGroups;
    m_groups.ReadSysEx(data, p);
    m_spare2 = b[kLocSpare2];
    m_spare3 = b[kLocSpare3];
    m_velocityCurve = b[kLocVelocityCurve];
    m_octave = b[kLocOctave];
    m_potPickup = (b[kLocOptions] & kOptionPotPickup) != 0;
    m_autoSnapshot = (b[kLocOptions] & kOptionAutoSnapshot) != 0;
    // The aftertouch bit is inverted: an options byte of 00 means aftertouch on, with pot pickup
    // and auto snapshot off.
    m_aftertouch = (b[kLocOptions] & kOptionNoAftertouch) == 0;
    pos += kRecordSize;
    return true;
}

CSysExStream CBriscaDuneLocals::WriteSysEx() const {
    unsigned char r[kRecordSize] = {};
    EncodeDeviceText(GetName(), r + kLocName, kNameSize, ' ');
    EncodeDeviceText(GetMfrName(), r + kLocMfrName, kMfrNameSize, ' ');
    r[kLocSpare1] = m_spare1;
    // The extra bytes are scattered over the record, so both directions go through kExtraAt. Index
    // 3, for example, lands at offset 54 and index 4 at offset 57.
    for (int i = 0; i < kExtraCount; ++i) r[kExtraAt[i]] = m_extra[i];
    // A single group page is written as no group pages.
    r[kLocGroupPages] = m_groupPages <= 1 ? 0 : m_groupPages;
    // The page number has a meaning only with two or more pages. Three pages with number 2 are
    // written as 3 and 2, while one page with number 1 is written as 0 and 0.
    r[kLocGroupPageNumber] = m_groupPages >= 2 ? m_groupPageNumber : 0;
    r[kLocNUMCMN] = m_NUMCMN;
    r[kLocPGCNSIZE] = m_PGCNSIZE;
    std::copy(m_rowSelectData, m_rowSelectData + kRowSelectDataSize, r + kLocRowSelectData);
    std::copy(m_rowSelectSettings, m_rowSelectSettings + kRowSelectSettingsSize,
              r + kLocRowSelectSettings);
    // The copy takes the length of the group stream, which must stay at four bytes: anything
    // longer would run into the spare bytes at offset 90.
    const CSysExStream groups = m_groups.WriteSysEx();
    std::copy(groups.begin(), groups.end(), r + kLocGroups);
    r[kLocSpare2] = m_spare2;
    r[kLocSpare3] = m_spare3;
    r[kLocVelocityCurve] = m_velocityCurve;
    r[kLocOctave] = m_octave;
    r[kLocOptions] = (m_potPickup ? kOptionPotPickup : 0) |
                     (m_autoSnapshot ? kOptionAutoSnapshot : 0) |
                     (m_aftertouch ? 0 : kOptionNoAftertouch);
    CSysExStream out;
    out.reserve(kRecordSize);
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// ---- zone record ----------------------------------------------------------------------------

bool CBriscaDuneKeyboardZone::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    if (!RemainingAtLeast(data, pos, kRecordSize)) return false;
    const unsigned char* b = data.data() + pos;
    // The zone's channel is kept zero-based, unlike the channels of the port groups: 0x49 gives 9
    // here and is written back as 0x49 without a subtraction. Any byte other than 00 and 20 is
    // taken as the zone's own channel.
    const unsigned char channel = b[kZoneChannel];
    if (channel == kZoneCommonChannel) {
        m_chanGroup = eGroupCommon;
        m_midiChannel = 0;
    } else if (channel == kZoneKeyboardChannel) {
        m_chanGroup = eGroupKeyboard;
        m_midiChannel = 0;
    } else {
        m_chanGroup = eGroupAsBelow;
        m_midiChannel = channel & 0x0F;
    }
    const SBriscaDunePorts ports = UnpackBriscaDunePorts(b[kZonePorts]);
    m_midiPort1 = ports.midi1;
    m_midiPort2 = ports.midi2;
    m_usbPort = ports.usb;
    m_usbPort2 = ports.usb2;
    m_portGroup = static_cast<eMIDIGroup>(ports.group);
    m_velocityOffset = b[kZoneVelocity];
    // The unit's notes as stored: the refusing setters would keep a stale end of the range.
    AssignNotes(b[kZoneBottom], b[kZoneTop]);
    // The stored offset of 64 is not removed, here or in WriteSysEx, so m_transpose holds 64 for
    // no transposition.
    m_transpose = b[kZoneTranspose];
    UnpackControllers(b[kZoneControllers]);
    pos += kRecordSize;
    return true;
}

CSysExStream CBriscaDuneKeyboardZone::WriteSysEx() const {
    // The zero fill supplies record bytes 7-9, which nothing below assigns.
    unsigned char r[kRecordSize] = {};
    switch (m_chanGroup) {
        case eGroupCommon:
            r[kZoneChannel] = kZoneCommonChannel;
            break;
        case eGroupKeyboard:
            r[kZoneChannel] = kZoneKeyboardChannel;
            break;
        // Covers eGroupAsBelow and any unexpected group value, so the channel byte never becomes
        // 00 or 20 by accident: the mark makes it at least 0x40.
        default:
            r[kZoneChannel] = static_cast<unsigned char>(kOwnChannelMark | (m_midiChannel & 0x0F));
            break;
    }
    SBriscaDunePorts ports;
    ports.midi1 = m_midiPort1;
    ports.midi2 = m_midiPort2;
    ports.usb = m_usbPort;
    ports.usb2 = m_usbPort2;
    ports.group = m_portGroup;
    r[kZonePorts] = PackBriscaDunePorts(ports);
    r[kZoneVelocity] = ToDataByte(m_velocityOffset);
    r[kZoneBottom] = ToDataByte(GetBottomNote());
    r[kZoneTop] = ToDataByte(GetTopNote());
    r[kZoneTranspose] = ToDataByte(m_transpose);
    r[kZoneControllers] = PackControllers();
    CSysExStream out;
    for (unsigned char byte : r) out.AddDataByte(byte);
    return out;
}

// ---- template -------------------------------------------------------------------------------

CBriscaDuneTemplate::CBriscaDuneTemplate() {
    // Marks the states of block A, ids 0-71 and 111-117, as continuous and clears the mark on the
    // rest, the unindexed states included.
    for (int i = 0; i < kStateCount; ++i) m_states[i].SetContinuous(IsControlBlockA(i));
    SetDefaults();
}

// Runs the default constructor first, so the continuous marks and the defaults are in place before
// Assign takes over the other template's contents.
CBriscaDuneTemplate::CBriscaDuneTemplate(const CBriscaDuneTemplate& other) : CBriscaDuneTemplate() {
    Assign(&other);
}

// Blocks A and B do not overlap and together cover ids 0-125. The unindexed states after them
// belong to neither.
bool CBriscaDuneTemplate::IsControlBlockA(int id) {
    return (id >= 0 && id <= 71) || (id >= 111 && id <= 117);
}

bool CBriscaDuneTemplate::IsControlBlockB(int id) {
    return (id >= 72 && id <= 110) || (id >= kFirstDrumId && id < kFirstDrumId + kDrumCount);
}

wxString CBriscaDuneTemplate::GetName() const {
    return m_locals.GetMfrName() + " - " + m_locals.GetName();
}

void CBriscaDuneTemplate::SetDefaults() {
    m_header = CBriscaDuneSysExHeader();
    m_locals.SetDefaults();
    m_templateOption = 0;
    m_zonesEnabled = false;
    m_templateFlag = false;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i].Reset(i == 0);
    m_spareTemplateBytes[0] = 0;
    m_spareTemplateBytes[1] = 0;
    // The unindexed states too: a template set to its defaults must not carry the records of
    // an image read before.
    for (CBaseControlState& state : m_states) state.Reset();
    // The trailing bytes have defaults of their own, while the other kept bytes of the image, the
    // template option and the two spare bytes, start at zero.
    std::copy(std::begin(kDefaultTrailingBytes), std::end(kDefaultTrailingBytes), m_trailing);
    m_fileName.clear();
}

CKeyboardZone* CBriscaDuneTemplate::GetKeyboardZone(int i) {
    return i >= 0 && i < kZoneCount ? &m_zones[i] : nullptr;
}

// For ids from 0 up, true for those below the imported range that are not on page 2 or 3.
bool CBriscaDuneTemplate::IsPrimaryControlIndex(int id) const {
    return !IsPageTwoOrThree(id) && id < kFirstImportedId;
}

// An index of -1 marks a control with no plug-in parameter. Ids 104-109, the drum controls from
// 118 on and the imported list are not considered, so a template with bindings only there counts
// as unmapped.
bool CBriscaDuneTemplate::HasMappedParameters() const {
    for (int id = 0; id <= 117; ++id) {
        if (id >= 104 && id <= 109) continue;
        if (m_states[id].GetPluginParam().m_index != -1) return true;
    }
    return false;
}

// Returns null for negative ids, for ids past the end of the imported list and for ids in neither
// block. An imported id counts from kFirstImportedId, so kFirstImportedId + 5 is entry 5. Such a
// pointer goes into a vector and must not be kept while the list can grow.
CBaseControlState* CBriscaDuneTemplate::GetControlState(int id) {
    if (id < 0) return nullptr;
    if (id >= kFirstImportedId) {
        const size_t index = static_cast<size_t>(id - kFirstImportedId);
        return index < m_importedControls.size() ? &m_importedControls[index] : nullptr;
    }
    // An id outside block A falls through to the block B lookup, which checks its own range; that
    // is how the unindexed states stay out of reach by id.
    return IsControlBlockA(id) ? GetControlStateA(id) : GetControlStateB(id);
}

CBaseControlState* CBriscaDuneTemplate::GetControlStateA(int id) {
    return IsControlBlockA(id) ? &m_states[id] : nullptr;
}

CBaseControlState* CBriscaDuneTemplate::GetControlStateB(int id) {
    return IsControlBlockB(id) ? &m_states[id] : nullptr;
}

bool CBriscaDuneTemplate::ParseImage(const std::vector<unsigned char>& data, int& pos) {
    // The data left from pos must match the image size exactly, neither shorter nor longer. This
    // lets the single bytes below be read without further checks.
    if (!ExactlyRemaining(data, pos, kImageSize)) return false;
    // Read into copies and commit only when everything was read, so a refused image leaves the
    // template as it was.
    int p = pos;
    CBriscaDuneSysExHeader header;
    if (!header.ReadSysEx(data, p) || header.GetDeviceType() != eBriscaDune) return false;
    // Starts from the current locals rather than from defaults, so that fields the record does not
    // carry keep their values; the zones are copied first for the same reason.
    CBriscaDuneLocals locals(m_locals);
    if (!locals.ReadSysEx(data, p)) return false;
    const int templateOption = data[p++];
    const unsigned char flags = data[p++];
    std::array<CBriscaDuneKeyboardZone, kZoneCount> zones;
    for (int i = 0; i < kZoneCount; ++i) {
        zones[i] = m_zones[i];
        if (!zones[i].ReadSysEx(data, p)) return false;
    }
    // The pad axis types are part of the locals in memory but follow the zones in the image, so
    // they are filled in here and not by the locals' own ReadSysEx.
    locals.m_padXAxisType = data[p++];
    locals.m_padYAxisType = data[p++];
    const unsigned char spare0 = data[p++];
    const unsigned char spare1 = data[p++];
    // Copies all the states because only 90 of them have a record. Those of pages 2 and 3 come
    // back unchanged at the commit, plug-in bindings included.
    std::vector<CBaseControlState> states(m_states, m_states + kStateCount);
    // The image holds eight two-byte times and then eight sync bytes, not one group per drum. For
    // k = 3 the time is at offsets 161 and 162 and the sync at 155 + 16 + 3 = 174.
    for (int k = 0; k < kDrumCount; ++k) {
        states[kFirstDrumId + k].SetDrumAutoOffTime(
            CSysExControlData::JoinMSBLSB(data[p + 2 * k], data[p + 2 * k + 1]));
        states[kFirstDrumId + k].SetDrumOffSync(data[p + 2 * kDrumCount + k]);
    }
    p += 3 * kDrumCount;
    // The reserved bytes are skipped without a look, and BuildImage writes zeros in their place.
    p += kReservedSize;
    // The drum controls' records are read after their times and syncs were set. That works because
    // ReadBriscaDuneControl leaves fields alone that the record does not carry.
    for (int index : kRecordOrder)
        if (!ReadBriscaDuneControl(states[index], data, p)) return false;
    const int trailing0 = data[p++];
    const int trailing1 = data[p++];
    ++p;  // the final F7 is not examined

    // Nothing from here on can refuse the image, so the members change together. pos moves only at
    // the end, and a caller finds it untouched after a failure.
    m_header = header;
    m_locals = locals;
    m_templateOption = templateOption;
    m_zonesEnabled = (flags & kZonesEnabledBit) != 0;
    m_templateFlag = (flags & kTemplateFlagBit) != 0;
    for (int i = 0; i < kZoneCount; ++i) m_zones[i] = zones[i];
    m_spareTemplateBytes[0] = spare0;
    m_spareTemplateBytes[1] = spare1;
    for (int i = 0; i < kStateCount; ++i) m_states[i] = states[i];
    m_trailing[0] = trailing0;
    m_trailing[1] = trailing1;
    pos = p;
    return true;
}

// Appends in the exact order in which ParseImage reads; a step added, dropped or moved in one of
// them must be matched in the other.
CSysExStream CBriscaDuneTemplate::BuildImage() const {
    CSysExStream out;
    out.reserve(kImageSize);
    out.Append(m_header.WriteSysEx());
    out.Append(m_locals.WriteSysEx());
    out.AddDataByte(m_templateOption & 0xFF);
    out.AddDataByte((m_zonesEnabled ? kZonesEnabledBit : 0) |
                    (m_templateFlag ? kTemplateFlagBit : 0));
    for (const CBriscaDuneKeyboardZone& zone : m_zones) out.Append(zone.WriteSysEx());
    out.AddDataByte(m_locals.m_padXAxisType & 0xFF);
    out.AddDataByte(m_locals.m_padYAxisType & 0xFF);
    out.AddDataByte(m_spareTemplateBytes[0]);
    out.AddDataByte(m_spareTemplateBytes[1]);
    for (int k = 0; k < kDrumCount; ++k) {
        unsigned char msb = 0, lsb = 0;
        CSysExControlData::SplitMSBLSB(m_states[kFirstDrumId + k].GetDrumAutoOffTime(), msb, lsb);
        out.AddDataByte(msb);
        out.AddDataByte(lsb);
    }
    // A second loop, because the sync bytes form a block of their own after all eight times.
    for (int k = 0; k < kDrumCount; ++k)
        out.AddDataByte(m_states[kFirstDrumId + k].GetDrumOffSync());
    out.AddZeros(kReservedSize);
    for (int index : kRecordOrder) out.Append(WriteBriscaDuneControl(m_states[index]));
    out.AddDataByte(m_trailing[0]);
    out.AddDataByte(m_trailing[1]);
    // The end mark has its top bit set, which a SysEx data byte may not have, so it goes in
    // through AddByte and not AddDataByte.
    out.AddByte(0xF7);
    return out;
}

// Describes the bytes that hold values rather than separate flags, with at as the record's offset
// in the image. The two ports bytes of the groups, at 87 and 89, are left out.
void CBriscaDuneLocals::AddWholeFields(std::vector<SImageField>& fields, int at) {
    fields.push_back({at + kLocName, kNameSize, kWholeByte});
    fields.push_back({at + kLocMfrName, kMfrNameSize, kWholeByte});
    // Spare byte 1, the extra bytes, the group pages, the record counts and the row-select data
    // and settings hold a value in every byte.
    AddByteFields(fields, at + kLocSpare1, kLocGroups - kLocSpare1);
    // The groups: the two channel bytes are values, the two ports bytes flags.
    fields.push_back({at + kLocGroups + kGrpKeyboardChannel, 1, kWholeByte});
    fields.push_back({at + kLocGroups + kGrpCommonChannel, 1, kWholeByte});
    // Covers offsets 90-93 and stops before the options byte at 94, whose bits are independent
    // flags; the last extra byte at 95 is therefore added separately.
    AddByteFields(fields, at + kLocSpare2, kLocOptions - kLocSpare2);
    fields.push_back({at + kLocExtra16, 1, kWholeByte});
}

void CBriscaDuneKeyboardZone::AddWholeFields(std::vector<SImageField>& fields, int at) {
    fields.push_back({at + kZoneChannel, 1, kWholeByte});
    // Only bits 5 and 6 form one value, the port group, which has to be taken as a unit. The four
    // port bits below them are flags.
    fields.push_back({at + kZonePorts, 1, kBriscaDunePortGroupBits});
    // Four bytes, from the velocity to the transposition. The controllers byte is left out because
    // it holds flags.
    AddByteFields(fields, at + kZoneVelocity, kZoneControllers - kZoneVelocity);
}

std::vector<SImageField> CBriscaDuneTemplate::GetWholeFields() const {
    std::vector<SImageField> fields;
    CBriscaDuneLocals::AddWholeFields(fields, kLocalsAt);
    // Byte 110 holds two flags.
    fields.push_back({kTemplateOptionAt, 1, kWholeByte});
    for (int i = 0; i < kZoneCount; ++i)
        CBriscaDuneKeyboardZone::AddWholeFields(
            fields, kZonesAt + i * CBriscaDuneKeyboardZone::kRecordSize);
    // The pad axis types, the spare bytes and the drum settings.
    AddByteFields(fields, kPadXAt, kReservedAt - kPadXAt);
    // The control fields are given relative to one record and are applied to all 90, each 41 bytes
    // after the last. The header, the reserved zeros and the final F7 get no entry in the list.
    AddRecordFields(fields, kControlsAt, kBriscaDuneControlRecordSize, kRecordCount,
                    BriscaDuneControlFields());
    AddByteFields(fields, kTrailingAt, 2);
    return fields;
}
