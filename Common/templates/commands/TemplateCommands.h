#pragma once

#include <wx/string.h>

#include "templates/commands/Command.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/TemplateLocals.h"

class CEditorTemplate;

// Commands that change a record of the template as a whole. Each keeps a pointer to the record
// (owned by the template), a copy of the new record and a copy of the old one, which holds a
// default record until the first Do. Records are copied whole, spare bytes included.
template <typename Record>
class CRecordCommand : public ICommand {
public:
    void Do() override {
        m_old = *m_target;
        *m_target = m_new;
    }
    void Undo() override { *m_target = m_old; }
    // No control to reselect; the settings panel, if open, shows something else.
    bool UpdateView(bool /*undo*/) override { return false; }

protected:
    CRecordCommand(Record* target, const Record& value) : m_target(target), m_new(value) {}

private:
    Record* m_target;
    Record m_new;
    Record m_old;
};

class CEnableZonesCommand final : public ICommand {
public:
    CEnableZonesCommand(CEditorTemplate* t, bool enable) : m_template(t), m_enable(enable) {}
    void Do() override;
    void Undo() override;
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;

private:
    CEditorTemplate* m_template;
    bool m_enable;
    bool m_old = false;
};

class CSetKeyboardZoneCommand final : public CRecordCommand<CKeyboardZone> {
public:
    CSetKeyboardZoneCommand(CKeyboardZone& target, const CKeyboardZone& value)
        : CRecordCommand(&target, value) {}
    wxString GetDescription() const override;
};

class CSetTemplateGroupsCommand final : public CRecordCommand<CTemplateGroupData> {
public:
    CSetTemplateGroupsCommand(CTemplateGroupData* target, const CTemplateGroupData& value)
        : CRecordCommand(target, value) {}
    wxString GetDescription() const override;
};

// New names and settings show on the panel only when the main frame shows the template again.
class CSetTemplateLocalsCommand final : public CRecordCommand<CTemplateLocalData> {
public:
    CSetTemplateLocalsCommand(CTemplateLocalData* target, const CTemplateLocalData& value)
        : CRecordCommand(target, value) {}
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override;
};
