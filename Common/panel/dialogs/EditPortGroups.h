#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "templates/model/TemplateLocals.h"

class CEditorTemplate;
class wxCheckBox;
class wxSpinCtrl;
class wxStaticText;

// The port groups dialog as the Template menu opens it.
constexpr int kEditPortGroupsId = 10083;
constexpr const char* kEditPortGroupsCaption = "Edit Port Groups";

// Edits the two template-wide port groups (the common group and the keyboard group, "Program" on a
// product without a keyboard) of a product with port groups, on a working copy: every accepted
// channel and every click goes into the copy at once, so redrawing the controls from it never
// loses an edit; the template is untouched until OK, which replaces the group record with one
// "Edit Port Groups" command on the template the dialog was made for. A keyboard setting that
// follows the common group shows the common value greyed and keeps its own for when it stops
// following.
class CEditPortGroups : public wxDialog {
public:
    CEditPortGroups() = default;

    // Builds the dialog, unshown, with the layout "ID_DIALOG"; false when the template has no
    // group record or the layout is missing.
    bool Create(wxWindow* parent, CEditorTemplate* tmpl, wxWindowID id = kEditPortGroupsId,
                const wxString& caption = kEditPortGroupsCaption,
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
    // The working copy's channel a field stands for.
    unsigned char& ChannelOf(const wxSpinCtrl* field);
    // Judges a typed channel field's text now (what its key press queued): an accepted channel
    // goes into the working copy, refused text gets the working copy's channel back. A field the
    // user has not typed into since is left alone: a stored channel it cannot show (0 shows as
    // 1) is not the user's edit, and nor is what the dialog wrote into it.
    void SettleChannel(wxSpinCtrl* field);
    // Both, so a typed channel is in the working copy before the controls are written from it.
    void SettleChannels();
    void OnChannelText(wxCommandEvent& event);
    void OnCommonPort(wxCommandEvent& event);
    void OnCommonUSBPort(wxCommandEvent& event);
    void OnCommonUSBPortB(wxCommandEvent& event);
    void OnKeyboardPort(wxCommandEvent& event);
    void OnKeyboardUSBPort(wxCommandEvent& event);
    void OnKeyboardUSBPort2(wxCommandEvent& event);
    void OnFollowCommon(wxCommandEvent& event);

    CEditorTemplate* m_template = nullptr;
    CTemplateGroupData* m_target = nullptr;
    CTemplateGroupData m_working;
    // Typed into since the field was last judged.
    bool m_commonChannelTyped = false;
    bool m_keyboardChannelTyped = false;

    wxSpinCtrl* m_commonChannel = nullptr;
    wxCheckBox* m_commonMIDIPort1 = nullptr;
    wxCheckBox* m_commonMIDIPort2 = nullptr;
    wxCheckBox* m_commonUSBPort = nullptr;
    wxCheckBox* m_commonUSBPortB = nullptr;
    wxStaticText* m_keyboardChannelText = nullptr;
    wxSpinCtrl* m_keyboardChannel = nullptr;
    wxCheckBox* m_channelAsCommon = nullptr;
    wxCheckBox* m_keyboardMIDIPort1 = nullptr;
    wxCheckBox* m_keyboardMIDIPort2 = nullptr;
    wxCheckBox* m_keyboardUSBPort = nullptr;
    wxCheckBox* m_keyboardUSBPort2 = nullptr;
    wxCheckBox* m_portsAsCommon = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Opens the port groups dialog for the template and runs it modally; OK commits on that
// template. False, and nothing opens, when the template has no group record (every product but
// the Brisca Dune).
bool EditPortGroups(wxWindow* parent, CEditorTemplate* tmpl);
