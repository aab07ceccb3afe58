/*
 * Declares one command per Harmak settings record, each adding only a target and a description to
 * the shared record command. Construction stores the new value; the template's record changes when
 * Do runs.
 */
#pragma once

#include "templates/products/harmak/HarmakAudioSettings.h"
#include "templates/commands/TemplateCommands.h"

class CHarmakTemplate;

// The Harmak's audio and effect records, as the audio and effects dialogs commit them.
class CSetAudioSettingsCommand final : public CRecordCommand<CAudioSettingsData> {
public:
    CSetAudioSettingsCommand(CHarmakTemplate* t, const CAudioSettingsData& value);
    wxString GetDescription() const override;
};

// Separate classes for the two effects give each its own description and target, although their
// data has the same type.
class CSetFX1SettingsCommand final : public CRecordCommand<CEffectSettingsData> {
public:
    CSetFX1SettingsCommand(CHarmakTemplate* t, const CEffectSettingsData& value);
    wxString GetDescription() const override;
};

class CSetFX2SettingsCommand final : public CRecordCommand<CEffectSettingsData> {
public:
    CSetFX2SettingsCommand(CHarmakTemplate* t, const CEffectSettingsData& value);
    wxString GetDescription() const override;
};
