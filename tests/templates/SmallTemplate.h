#pragma once

#include "templates/model/EditorTemplate.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/TemplateLocals.h"

// A small template of a made-up product for the tests of the template base: a few controls,
// two zones, and an image of the header, a reserved byte the model skips, one type byte per
// control and F7.
class CSmallTemplate : public CEditorTemplate {
public:
    enum { kControls = 6, kZones = 2, kReservedAt = CSysExHeader::kSize };

    CSmallTemplate() { SetDefaults(); }

    wxString GetName() const override { return m_locals.GetName(); }
    void SetName(const wxString& name) override { m_locals.SetName(name); }
    int GetSysExSize() const override { return kReservedAt + 1 + kControls + 1; }
    void SetDefaults() override {
        m_locals.SetDefaults();
        for (auto& s : m_states) s.Reset();
    }
    CSysExHeader& GetSysExHeader() override { return m_header; }
    bool GetZonesEnabled() const override { return m_zonesEnabled; }
    void SetZonesEnabled(bool enabled) override { m_zonesEnabled = enabled; }
    CKeyboardZone* GetKeyboardZone(int i) override {
        return i >= 0 && i < kZones ? &m_zones[i] : nullptr;
    }
    CTemplateLocalData* GetLocalData() override { return &m_locals; }
    CTemplateGroupData* GetGroupData() override { return nullptr; }
    CSysExHeader& GetTemplateHeader() override { return m_header; }
    int GetMaxControlIndex() const override { return kControls - 1; }
    bool IsPrimaryControlIndex(int id) const override { return id != m_aliasId; }
    CBaseControlState* GetControlState(int id) override {
        return id >= 0 && id < kControls ? &m_states[id] : nullptr;
    }

    bool ParseImage(const std::vector<unsigned char>& data, int& pos) override {
        if (pos < 0 || data.size() < static_cast<size_t>(pos) + GetSysExSize()) return false;
        int p = pos;
        CSysExHeader header;
        if (!header.ReadSysEx(data, p)) return false;
        m_header = header;
        ++p;  // reserved
        for (auto& s : m_states) s.SetType(static_cast<eMIDIControlType>(data[p++]), false);
        p += 1 + m_extraConsumed;  // F7, and what a sloppy product might swallow
        pos = p;
        return true;
    }
    CSysExStream BuildImage() const override {
        CSysExStream out = m_header.WriteSysEx();
        out.AddByte(0);
        for (const auto& s : m_states) out.AddDataByte(s.GetType());
        out.AddByte(0xF7);
        return out;
    }

    CTemplateLocalData m_locals;
    CSysExHeader m_header;
    bool m_zonesEnabled = false;
    CKeyboardZone m_zones[kZones];
    CBaseControlState m_states[kControls];
    int m_aliasId = -1;       // an id that is not primary
    int m_extraConsumed = 0;  // bytes ParseImage claims beyond its image
};
