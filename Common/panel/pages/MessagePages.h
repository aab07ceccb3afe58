#pragma once

#include <array>
#include <optional>

#include "panel/pages/SettingsPage.h"
#include "templates/model/SysExControlData.h"

class wxButton;
class wxCommandEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

// The pages of the message types that carry more than numbers: MIDI Machine Control and user
// SysEx.

class CMMCDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_MMCDIALOG"; }

    // The radio names in command order: entry i is command i + 1 (Stop is 1, MMC Reset 13).
    static const std::array<const char*, 13>& CommandRadioNames();

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    void OnCommand(wxCommandEvent& event);

    wxSpinCtrl* m_device = nullptr;
    std::array<wxRadioButton*, 13> m_commands{};
    // Checked for a command outside 1 to 13.
    wxRadioButton* m_unknown = nullptr;
};

// The message is typed as hexadecimal text, checked as it is typed and stored only with the
// set button. Text typed and not set survives every refresh; a stored message that changes
// behind the page (undo, redo, paste) is loaded into the field.
class CSysExDialog : public CSettingsPage {
public:
    wxString GetLayoutName() const override { return "ID_SYSEXDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    // Parses the field's text, shows the result and enables the set button on success.
    bool CheckMessage(CSysExControlData& parsed);
    void OnMessageText(wxCommandEvent& event);
    void OnSet(wxCommandEvent& event);

    wxTextCtrl* m_message = nullptr;
    wxTextCtrl* m_status = nullptr;
    wxButton* m_set = nullptr;
    // The stored message the field was last loaded from or set to.
    std::optional<CSysExControlData> m_shownData;
};
