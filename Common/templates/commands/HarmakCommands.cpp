/*
 * Binds each Harmak command to one settings record of the template and names it for display; the
 * inherited record command does the copying on do and undo.
 */
#include "templates/commands/HarmakCommands.h"

#include "templates/products/harmak/HarmakTemplate.h"

// The base keeps the address of the template's own record, so the template must outlive the
// command.
CSetAudioSettingsCommand::CSetAudioSettingsCommand(CHarmakTemplate* t,
                                                   const CAudioSettingsData& value)
    : CRecordCommand(&t->GetAudioSettings(), value) {}
wxString CSetAudioSettingsCommand::GetDescription() const { return "Edit Audio Settings"; }

CSetFX1SettingsCommand::CSetFX1SettingsCommand(CHarmakTemplate* t, const CEffectSettingsData& value)
    : CRecordCommand(&t->GetFX1Settings(), value) {}
wxString CSetFX1SettingsCommand::GetDescription() const { return "Edit FX 1 Settings"; }

// Both effects use the same record type, so the compiler cannot catch a mix-up: the getter alone
// decides which effect is changed.
CSetFX2SettingsCommand::CSetFX2SettingsCommand(CHarmakTemplate* t, const CEffectSettingsData& value)
    : CRecordCommand(&t->GetFX2Settings(), value) {}
wxString CSetFX2SettingsCommand::GetDescription() const { return "Edit FX 2 Settings"; }
