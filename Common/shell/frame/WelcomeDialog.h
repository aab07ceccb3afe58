#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// The window id and the caption start-up shows the welcome dialog with
// (CEditorApp::ShowWelcomeDialog, defined with the dialog).
constexpr int kWelcomeDialogId = 10052;
constexpr const char* kWelcomeDialogCaption = "Welcome";

// The welcome dialog's choices, in the order in which the first selected one decides.
enum class eWelcomeChoice { Nothing, NewTemplate, Listen, UpdateOS, BulkDumps, Help };

// Offered at start-up when the start-up action is the welcome dialog (layout "ID_WELCOMEDIALOG",
// caption only). "$PRODUCT$" in its labels stands for the product's name. The choices that need a
// MIDI device are hidden when there is none (and the bulk dumps also on an edition without them
// or with single-stream dumps); a hidden choice never decides: when the layout's selected choice
// is hidden, "Nothing" is selected instead.
//
// OK decides: it takes the choice, sets the start-up action when "Dont_Show_Again" is ticked
// (Nothing: blank window; New: new template; any other: blank window) and closes with 0.
// RunChoice then runs the choice through the main window's commands (GetFrameCommands), after the
// dialog has closed, so that the windows a choice opens (the device dialog, New's settings
// dialog) never open inside the closing dialog's modal loop. ShowWelcomeDialog does both.
class CWelcomeDialog : public wxDialog {
public:
    CWelcomeDialog() = default;
    explicit CWelcomeDialog(wxWindow* parent, wxWindowID id = kWelcomeDialogId,
                            const wxString& caption = kWelcomeDialogCaption);

    bool Create(wxWindow* parent, wxWindowID id = kWelcomeDialogId,
                const wxString& caption = kWelcomeDialogCaption);

    void OnOK(wxCommandEvent& event);

    // The first selected choice, in the order of eWelcomeChoice.
    eWelcomeChoice GetSelectedChoice() const;
    // The choice OK took; Nothing before OK (a dialog closed otherwise runs nothing).
    eWelcomeChoice GetChosen() const { return m_chosen; }
    // Runs the choice OK took:
    //   NewTemplate  File > New
    //   Listen       AskForMIDIDevice(input), then Device > Listen
    //   UpdateOS     AskForMIDIDevice(output), then the menu command kUpdateOSCommand
    //   BulkDumps    AskForMIDIDevice(output), then the menu command kBulkDumpsCommand
    //   Help         Help > View help
    void RunChoice();

private:
    void CreateControls();
    wxRadioButton* Radio(eWelcomeChoice choice) const;
    // Hides the choice in its sizer; a selected choice hands its selection to "Nothing" first.
    void HideChoice(eWelcomeChoice choice, bool hide);

    wxStaticText* m_text = nullptr;
    // By eWelcomeChoice.
    wxRadioButton* m_radios[6] = {};
    wxCheckBox* m_dontShowAgain = nullptr;
    eWelcomeChoice m_chosen = eWelcomeChoice::Nothing;

    wxDECLARE_DYNAMIC_CLASS(CWelcomeDialog);
};

// Tells the user that a MIDI input (or output) device is needed, then runs Device > Select MIDI
// devices (the device dialog), whatever device is selected now.
void AskForMIDIDevice(bool input);
