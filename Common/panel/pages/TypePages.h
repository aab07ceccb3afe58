#pragma once

#include <vector>

#include "panel/pages/SettingsPage.h"
#include "templates/sysex/EditorTypes.h"

class CAutoCompleteMenu;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxCommandEvent;

// The two pages with the control's name: its field takes only what a name may hold, offers
// completions, and commits every change of its text as one rename.
class CNamePage : public CSettingsPage {
public:
    // Whether the page is bound and its name field differs from the stored name.
    bool IsNameModified() const;
    // These pages never register; asked, they answer whether the name was edited.
    bool Notify() override { return IsNameModified(); }

    CAutoCompleteMenu* GetAutoCompleteMenu() const { return m_completion; }

protected:
    // The validator (GetMaxControlNameLength, no target), the completion pop-up and the handler.
    void SetUpNameField(wxTextCtrl* field);
    // The stored name; the field is greyed for MMC controls where the product has no MMC names.
    void UpdateNameField();

private:
    void OnNameText(wxCommandEvent& event);

    wxTextCtrl* m_nameField = nullptr;
    CAutoCompleteMenu* m_completion = nullptr;
};

// The type page, at the head of every page set but a plug-in map's: the control's name, its
// message type, its port group and its four port switches.
class CGenericDialog : public CNamePage {
public:
    wxString GetLayoutName() const override { return "ID_GENERICDIALOG"; }

    // Empties "Type" and offers these types (client data: the type); the binding selects the
    // stored one, or none when it is not offered.
    void SetTypeEntries(const std::vector<eMIDIControlType>& types);

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    // The switches show the control's own ports, or greyed, with a group, the ports it uses.
    void UpdatePortControls();

    void OnType(wxCommandEvent& event);
    void OnPortGroup(wxCommandEvent& event);
    void OnMIDIPort1(wxCommandEvent& event);
    void OnMIDIPort2(wxCommandEvent& event);
    void OnUSBPort(wxCommandEvent& event);
    void OnUSBPort2(wxCommandEvent& event);

    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_parameterLabel = nullptr;
    wxTextCtrl* m_parameterName = nullptr;
    wxChoice* m_type = nullptr;
    wxStaticText* m_portGroupLabel = nullptr;
    wxChoice* m_portGroup = nullptr;
    wxCheckBox* m_usbPort = nullptr;
    wxCheckBox* m_usbPort2 = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxStaticLine* m_separator = nullptr;
};

// The only page of a control in a plug-in map template: its name, and the plug-in parameter it
// is bound to.
class CNameDialog : public CNamePage {
public:
    wxString GetLayoutName() const override { return "ID_NAMEDIALOG"; }

protected:
    void CreateControls() override;
    void DoUpdateControls() override;

private:
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_parameterLabel = nullptr;
    wxTextCtrl* m_parameterName = nullptr;
};
