#pragma once

#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/sysex/ProductSysExHeaders.h"
#include "templates/model/TemplateLocals.h"

// The Mordane template-wide settings with their 36-byte record and eight bytes of its own.
class CMordaneLocals : public CTemplateLocals {
public:
    enum { kRecordSize = 36, kNameSize = 16, kExtraCount = 8 };

    void SetDefaults() override;
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    // Extra bytes 1-8 (index 0-7); their meaning is the unit's.
    unsigned char m_extra[kExtraCount] = {0, 0, 0, 0, 0, 0, 0, 64};
};

// One Mordane template memory: 28 continuous controls (0-21, 44-49) and 23 buttons (22-43, 50),
// no zones and no port groups; three more button records belong to no id. Its image is 1808
// bytes.
class CMordaneTemplate : public CEditorTemplate {
public:
    enum {
        kImageSize = 1808,
        kMaxControlIndex = 50,
        kControlCount = kMaxControlIndex + 1,
        kUnindexedCount = 3,
        kRecordCount = kControlCount + kUnindexedCount,
        kReservedSize = 136
    };

    CMordaneTemplate();
    CMordaneTemplate(const CMordaneTemplate& other);

    static bool IsControlBlockA(int id);
    static bool IsControlBlockB(int id);

    // IBulkEntry
    wxString GetName() const override { return m_locals.GetName(); }
    void SetName(const wxString& name) override { m_locals.SetName(name); }
    int GetSysExSize() const override { return kImageSize; }
    void SetDefaults() override;
    CSysExHeader& GetSysExHeader() override { return m_header; }

    // CEditorTemplate
    bool GetZonesEnabled() const override { return false; }
    void SetZonesEnabled(bool) override {}
    CTemplateLocalData* GetLocalData() override { return &m_locals; }
    CTemplateGroupData* GetGroupData() override { return nullptr; }
    CSysExHeader& GetTemplateHeader() override { return m_header; }
    int GetMaxControlIndex() const override { return kMaxControlIndex; }
    void ValidateTemplate() override;
    CBaseControlState* GetControlState(int id) override;
    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream BuildImage() const override;
    // The value fields of the locals and of every control record, and the trailing bytes.
    std::vector<SImageField> GetWholeFields() const override;

    CBaseControlState* GetControlStateA(int id);
    CBaseControlState* GetControlStateB(int id);

    CMordaneLocals& GetLocals() { return m_locals; }

private:
    CMordaneSysExHeader m_header;
    CMordaneLocals m_locals;
    // Ids 0..50, then the three states that only carry records 51-53.
    CBaseControlState m_states[kRecordCount];
    unsigned char m_trailing[2];  // kept from the image and written back
};
