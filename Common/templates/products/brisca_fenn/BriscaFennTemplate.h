#pragma once

#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/sysex/ProductSysExHeaders.h"
#include "templates/model/TemplateLocals.h"

// The Brisca Fenn template-wide settings with their 24-byte record. The keyboard port code is
// kept as read, so a code the editor does not know goes back to the unit.
class CBriscaFennLocals : public CTemplateLocals {
public:
    enum { kRecordSize = 24, kNameSize = 16 };

    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;

    unsigned char m_keyboardPortCode = 0;
};

// One Brisca Fenn template memory: 24 continuous controls (0-17, 42-47) and 25 buttons (18-41,
// 48), no zones and no port groups. Its image is 1305 bytes with a six-byte header; inside a
// single-stream bulk dump it is 1298 bytes, without the header and the final F7.
class CBriscaFennTemplate : public CEditorTemplate {
public:
    enum {
        kImageSize = 1305,
        kSingleStreamSize = 1298,
        kMaxControlIndex = 48,
        kControlCount = kMaxControlIndex + 1
    };

    CBriscaFennTemplate();
    CBriscaFennTemplate(const CBriscaFennTemplate& other);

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
    CBaseControlState* GetControlState(int id) override;
    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream BuildImage() const override;
    // The value fields of the locals and of every control record.
    std::vector<SImageField> GetWholeFields() const override;

    CBaseControlState* GetControlStateA(int id);
    CBaseControlState* GetControlStateB(int id);

    CBriscaFennLocals& GetLocals() { return m_locals; }

private:
    CBriscaFennSysExHeader m_header;
    CBriscaFennLocals m_locals;
    CBaseControlState m_states[kControlCount];
};
