#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "panel/dialogs/ShownValues.h"
#include "templates/model/TemplateLocals.h"

class CEditorTemplate;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

// The template settings dialog as the Template menu opens it.
constexpr int kTemplateSettingsId = 10018;
constexpr const char* kTemplateSettingsCaption = "Template settings";

// Edits a template's template-wide settings (its CTemplateLocalData) on a working copy: name,
// manufacturer, keyboard channel, velocity curve, octave and ports, and the options only some
// products have, which the product's answers hide. Typing only checks the fields; OK replaces the
// record with one "Edit Template Settings" command on the template the dialog was made for, also
// when nothing changed (one undo step per OK). Restore Defaults resets the working copy only.
class CTemplateSettings : public wxDialog {
public:
    CTemplateSettings() = default;

    // Builds the dialog, unshown, with the layout "ID_TEMPLATEDIALOG"; false when the template
    // has no settings record or the layout is missing.
    bool Create(wxWindow* parent, CEditorTemplate* tmpl, wxWindowID id = kTemplateSettingsId,
                const wxString& caption = kTemplateSettingsCaption,
                const wxSize& size = wxDefaultSize);

    // Writes every control from the working copy.
    void UpdateControls();

    // The buttons (tests call them directly).
    void OnOK(wxCommandEvent& event);
    // Cancel, Escape and the close box: nothing is written.
    void OnCancel(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);

private:
    void CreateControls();
    void HideByAnswers();
    void FillPadChoice(wxChoice* choice, bool horizontal);
    void OnSpinText(wxCommandEvent& event);
    void OnGroupPagesSpin(wxSpinEvent& event);
    // The working copy's value of a spin field in the unit the field shows.
    int StoredShown(const wxSpinCtrl* spin) const;
    // The page number never above the number of pages: the commit step of the page count.
    void LowerPageNumber();
    int ShownGroupPages() const;

    CEditorTemplate* m_template = nullptr;
    CTemplateLocalData* m_target = nullptr;
    CTemplateLocalData m_working;
    // The name validators' targets.
    wxString m_nameText;
    wxString m_mfrNameText;
    CShownValues m_shown;

    wxNotebook* m_notebook = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_mfrName = nullptr;
    wxSpinCtrl* m_overrideChannel = nullptr;
    wxSpinCtrl* m_groupPages = nullptr;
    wxSpinCtrl* m_groupPageNumber = nullptr;
    wxChoice* m_padXType = nullptr;
    wxChoice* m_padYType = nullptr;
    wxChoice* m_synthByControl = nullptr;
    wxCheckBox* m_synthByMIDI = nullptr;
    wxCheckBox* m_autoSnapshot = nullptr;
    wxCheckBox* m_synthTemplate = nullptr;
    wxCheckBox* m_potPickup = nullptr;
    wxSpinCtrl* m_keyboardChannel = nullptr;
    wxSpinCtrl* m_velocityCurve = nullptr;
    wxSpinCtrl* m_octave = nullptr;
    wxCheckBox* m_aftertouch = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxCheckBox* m_usbPort = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Opens the template settings dialog for the template and runs it modally; OK commits on that
// template. False, and nothing opens, for a null template.
bool EditTemplateSettings(wxWindow* parent, CEditorTemplate* tmpl);
