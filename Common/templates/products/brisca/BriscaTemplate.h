#pragma once

#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/SharedRecords.h"
#include "templates/sysex/SysExHeader.h"

// The Brisca template-wide settings with their 41-byte record.
class CBriscaLocals : public CTemplateLocals {
public:
    enum { kRecordSize = 41, kNameSize = 16, kMfrNameSize = 13 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
};

// One Brisca keyboard zone: its 10-byte record is the Harmak zone record.
class CBriscaKeyboardZone : public CHarmakKeyboardZone {};

// One Brisca template memory: 31 continuous controls (0-30), 30 buttons (31-60) and four
// keyboard zones. Its image is 2832 bytes; images in the earlier layout, which lacked three
// bytes of template settings, are upgraded as they are read.
class CBriscaTemplate : public CEditorTemplate {
public:
    enum {
        kImageSize = 2832,
        kMaxControlIndex = 60,
        kLastBlockAId = 30,
        kControlCount = kMaxControlIndex + 1,
        kZoneCount = 4
    };

    CBriscaTemplate();
    CBriscaTemplate(const CBriscaTemplate& other);

    static bool IsControlBlockA(int id);
    static bool IsControlBlockB(int id);

    // An earlier-layout image is upgraded before the base reads it, so the difference mask is
    // taken against the upgraded bytes and the template writes back in the current layout.
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;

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
    CTemplateGroupData* GetGroupData() override { return nullptr; }
    CSysExHeader& GetTemplateHeader() override { return m_header; }
    int GetMaxControlIndex() const override { return kMaxControlIndex; }
    CBaseControlState* GetControlState(int id) override;
    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream BuildImage() const override;
    // The value fields of the locals, the step bytes, the zones and every control record, and
    // the bytes kept as read.
    std::vector<SImageField> GetWholeFields() const override;

    CBaseControlState* GetControlStateA(int id);
    CBaseControlState* GetControlStateB(int id);

    CBriscaLocals& GetLocals() { return m_locals; }

private:
    // Reads an image already in the current layout.
    bool ParseCurrentLayout(const std::vector<unsigned char>& data, int& pos);
    // After an upgrade: the first three step bytes of the earlier layout now sit in template
    // settings; a step button keeps its step and loses that setting, any other gets step 1.
    void RepairUpgradedSteps();

    CSysExHeader m_header;
    CBriscaLocals m_locals;
    unsigned char m_trailing[2];       // kept from the image and written back
    unsigned char m_templateByte = 0;  // kept from the image and written back
    bool m_zonesEnabled = false;
    CBaseControlState m_states[kControlCount];
    CBriscaKeyboardZone m_zones[kZoneCount];
};
