#pragma once

#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/KeyboardZone.h"
#include "templates/sysex/ProductSysExHeaders.h"
#include "templates/model/TemplateLocals.h"

// The Brisca Dune port groups with their 4-byte record: the keyboard group's channel and ports,
// the common group's, and whether the keyboard follows the common group.
class CBriscaDuneGroups : public CTemplateGroups {
public:
    enum { kRecordSize = 4 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
};

// The Brisca Dune template-wide settings with their 96-byte record; the port groups and the
// row-select data travel inside it.
class CBriscaDuneLocals : public CTemplateLocals {
public:
    enum {
        kRecordSize = 96,
        kNameSize = 35,
        kMfrNameSize = 13,
        kExtraCount = 16,
        kRowSelectDataSize = 16,
        kRowSelectSettingsSize = 2,
        kDefaultRecordCount = 90,
        kDefaultRecordSize = 41
    };

    CBriscaDuneLocals() { CBriscaDuneLocals::SetDefaults(); }
    CBriscaDuneLocals(const CBriscaDuneLocals&) = default;
    CBriscaDuneLocals& operator=(const CBriscaDuneLocals&) = default;

    void SetDefaults() override;
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    // The record's fields that hold a value of several bits, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);

    // Extra bytes 1-16 (index 0-15); their meaning is the unit's.
    unsigned char m_extra[kExtraCount];
    unsigned char m_NUMCMN;                             // number of control records in the image
    unsigned char m_PGCNSIZE;                           // bytes per control record
    unsigned char m_rowSelectData[kRowSelectDataSize];  // eight 14-bit values, MSB then LSB
    unsigned char m_rowSelectSettings[kRowSelectSettingsSize];
    CBriscaDuneGroups m_groups;
};

// One Brisca Dune keyboard zone with its 10-byte record; the zone can take its channel and its
// ports from the template's groups.
class CBriscaDuneKeyboardZone : public CKeyboardZone, public ISysExSerializable {
public:
    enum { kRecordSize = 10 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    // The record's fields that hold a value of several bits, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);
};

// One Brisca Dune template memory: three pages of pots, encoders and sliders (only page 1 is
// sent to the unit), 32 buttons, seven further button and seven further continuous controls,
// eight drum buttons and four zones, with port groups. Ids from 126 up are the imported
// plug-in parameters. Its image is 4112 bytes; twelve more records belong to no id.
class CBriscaDuneTemplate : public CEditorTemplate {
public:
    enum {
        kImageSize = 4112,
        kMaxControlIndex = 253,  // the hardware ids and the first 128 imported parameters
        kFirstImportedId = 126,
        kIndexedCount = kFirstImportedId,
        kUnindexedCount = 12,
        kStateCount = kIndexedCount + kUnindexedCount,
        kRecordCount = 90,
        kZoneCount = 4,
        kFirstDrumId = 118,
        kDrumCount = 8,
        kReservedSize = 240
    };

    CBriscaDuneTemplate();
    CBriscaDuneTemplate(const CBriscaDuneTemplate& other);

    static bool IsControlBlockA(int id);
    static bool IsControlBlockB(int id);

    // IBulkEntry
    wxString GetName() const override;
    void SetName(const wxString& name) override { m_locals.SetName(name); }
    int GetSysExSize() const override { return kImageSize; }
    void SetDefaults() override;
    CSysExHeader& GetSysExHeader() override { return m_header; }

    // CEditorTemplate
    bool GetZonesEnabled() const override { return m_zonesEnabled; }
    void SetZonesEnabled(bool enabled) override { m_zonesEnabled = enabled; }
    CKeyboardZone* GetKeyboardZone(int i) override;
    CTemplateLocalData* GetLocalData() override { return &m_locals; }
    CTemplateGroupData* GetGroupData() override { return &m_locals.m_groups.m_data; }
    CSysExHeader& GetTemplateHeader() override { return m_header; }
    int GetMaxControlIndex() const override { return kMaxControlIndex; }
    bool IsPrimaryControlIndex(int id) const override;
    bool HasMappedParameters() const override;
    CBaseControlState* GetControlState(int id) override;
    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream BuildImage() const override;
    // Repair of damaged fixed settings, plug-in maps and placement of plug-in parameters by
    // name (BriscaDuneRepairAndMaps.cpp).
    void ValidateTemplate() override;
    void BuildFromPluginData(const CPluginData& plugin) override;
    std::unique_ptr<CVSTXMLFile> ExportVSTXML() override;
    bool ImportVSTXML(CVSTXMLFile& file) override;
    // The value fields of the locals, the zones, the template bytes and every control record.
    std::vector<SImageField> GetWholeFields() const override;

    CBaseControlState* GetControlStateA(int id);
    CBaseControlState* GetControlStateB(int id);

    CBriscaDuneLocals& GetLocals() { return m_locals; }
    bool GetTemplateFlag() const { return m_templateFlag; }
    int GetTemplateOption() const { return m_templateOption; }

private:
    CBriscaDuneSysExHeader m_header;
    CBriscaDuneLocals m_locals;
    bool m_zonesEnabled = false;
    bool m_templateFlag = false;            // kept from the image and written back
    int m_templateOption = 0;               // kept from the image and written back
    int m_trailing[2];                      // kept from the image and written back
    unsigned char m_spareTemplateBytes[2];  // kept from the image and written back
    // Ids 0..125, then the twelve states that only carry records 78-89.
    CBaseControlState m_states[kStateCount];
    CBriscaDuneKeyboardZone m_zones[kZoneCount];
};
