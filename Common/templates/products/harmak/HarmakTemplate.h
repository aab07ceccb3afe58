#pragma once

#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/SharedRecords.h"
#include "templates/products/harmak/HarmakAudioSettings.h"
#include "templates/sysex/SysExHeader.h"

// The Harmak template-wide settings with their 40-byte record.
class CHarmakLocals : public CTemplateLocals {
public:
    enum { kRecordSize = 40, kNameSize = 16, kMfrNameSize = 13 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    // The record's fields that hold a value of several bits, for a record at offset at.
    static void AddWholeFields(std::vector<SImageField>& fields, int at);
};

// One Harmak template memory: its 8208-byte SysEx image. Ids 0..92 are continuous controls,
// 93..148 buttons; the image carries one more button record that belongs to no id.
class CHarmakTemplate : public CEditorTemplate {
public:
    enum {
        kImageSize = 8208,
        kMaxControlIndex = 148,
        kLastBlockAId = 92,  // continuous controls 0..92, buttons above
        kControlCount = kMaxControlIndex + 1,
        kRecordCount = kControlCount + 1,  // the spare state's record is the last
        kZoneCount = 4,
        kReservedSize = 166
    };

    CHarmakTemplate();
    // The copy goes through the image.
    CHarmakTemplate(const CHarmakTemplate& other);

    static bool IsControlBlockA(int id);
    static bool IsControlBlockB(int id);

    // IBulkEntry
    wxString GetName() const override;
    void SetName(const wxString& name) override;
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
    // The value fields of the locals, the audio and effect records, the zones and every control
    // record, and the bytes kept as read.
    std::vector<SImageField> GetWholeFields() const override;

    // The state of a continuous id 0..92, or of a button id 93..148; none outside the block.
    CBaseControlState* GetControlStateA(int id);
    CBaseControlState* GetControlStateB(int id);

    CAudioSettingsData& GetAudioSettings() { return m_audio; }
    CEffectSettingsData& GetFX1Settings() { return m_fx1; }
    CEffectSettingsData& GetFX2Settings() { return m_fx2; }

private:
    CSysExHeader m_header;
    CHarmakLocals m_locals;
    CAudioSettingsData m_audio;
    CEffectSettingsData m_fx1;
    CEffectSettingsData m_fx2;
    unsigned char m_trailing[2];  // kept from the image and written back
    unsigned char m_opaque = 0;   // kept from the image and written back
    bool m_zonesEnabled = false;
    // Ids 0..148, then the spare state that only carries the image's last record.
    CBaseControlState m_states[kRecordCount];
    CHarmakKeyboardZone m_zones[kZoneCount];
};
