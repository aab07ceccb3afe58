/*
 * Supplies the zone switch command and the descriptions and view updates of the template record
 * commands. The switch goes through the template's accessors instead of copying a record.
 */
#include "templates/commands/TemplateCommands.h"

#include "templates/model/EditorAppInterface.h"
#include "templates/model/EditorTemplate.h"

// The old setting is read on each Do, so a redo saves what is current then.
void CEnableZonesCommand::Do() {
    m_old = m_template->GetZonesEnabled();
    m_template->SetZonesEnabled(m_enable);
}

void CEnableZonesCommand::Undo() { m_template->SetZonesEnabled(m_old); }

bool CEnableZonesCommand::UpdateView(bool /*undo*/) { return false; }

wxString CEnableZonesCommand::GetDescription() const {
    return wxString(m_enable ? "Enable" : "Disable") + " Keyboard Zones";
}

wxString CSetKeyboardZoneCommand::GetDescription() const { return "Edit Keyboard Zone"; }

wxString CSetTemplateGroupsCommand::GetDescription() const { return "Edit Port Groups"; }

// Refreshes after both do and undo, since either one replaces the record on display.
bool CSetTemplateLocalsCommand::UpdateView(bool /*undo*/) {
    GetEditorApp().MainFrameLink().RefreshCurrentTemplate();
    return false;
}

wxString CSetTemplateLocalsCommand::GetDescription() const { return "Edit Template Settings"; }
