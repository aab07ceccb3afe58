/*
 * Carries a settings page through its life: load the layout, bind to a clone of a control, show
 * its settings and turn edits into commands. Create has to succeed before SetControl, and spin
 * fields are only recorded until a binding attaches them. An accepted edit runs through Commit to
 * the template, and the resulting state is then written back into the controls. The free functions
 * at the end do that writing and accept null, so a layout may lack a control.
 */
#include "panel/pages/SettingsPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

#include "templates/commands/Command.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

CSettingsPage::~CSettingsPage() {
    // Fields commit their text as they lose the focus, also while they are destroyed: the page
    // is unbound first, and its children go while its own members still exist.
    Unbind();
    DestroyChildren();
}

bool CSettingsPage::Create(wxWindow* parent, ISettingsPageOwner* owner, const wxSize& size) {
    // Set before CreateControls, which may already ask the owner for its template.
    m_owner = owner;
    if (!LoadXRCPanel(this, parent, GetLayoutName())) return false;
    CreateControls();
    if (GetSizer()) GetSizer()->Fit(this);
    if (size != wxDefaultSize) {
        SetMinSize(size);
        SetSize(size);
    }
    return true;
}

void CSettingsPage::SetControl(const CPlacedControl* control) {
    if (!control || !control->GetState()) {
        Unbind();
        return;
    }
    // Clone runs before reset deletes the old clone, so the page's own GetControl() may be passed
    // in. The clone must exist before the steps below, as State() dereferences it.
    m_control.reset(control->Clone());
    HideForControl(m_control->GetID());
    AttachSpinFields();
    Register();
    UpdateControls();
}

// Fields are detached before the clone goes, as their callbacks read it. Clearing the flag lets
// the next SetControl attach them again.
void CSettingsPage::Unbind() {
    m_spins.DetachAll();
    m_spinsAttached = false;
    m_control.reset();
}

void CSettingsPage::UpdateControls() {
    if (IsBound()) DoUpdateControls();
}

bool CSettingsPage::Notify() {
    if (!IsBound()) return false;
    UpdateControls();
    return true;
}

CBaseControlState& CSettingsPage::State() const { return *m_control->GetState(); }

void CSettingsPage::Commit(ICommand* command) {
    // Owned from the first line, so each early return deletes the command; release() below hands
    // it to the template.
    std::unique_ptr<ICommand> owned(command);
    if (!owned || !IsBound()) return;
    CEditorTemplate* pagesTemplate = m_owner ? m_owner->GetPagesTemplate() : nullptr;
    // The clone points into the pages' template: an edit executed on another one would change
    // this template and land in the other's history.
    if (!pagesTemplate || pagesTemplate != GetEditorApp().MainFrameLink().GetCurrentTemplate()) {
        if (m_owner) m_owner->ForgetStalePages();
        return;
    }
    {
        CHandlerScope scope(m_owner);
        pagesTemplate->ExecuteCommand(owned.release());
    }
    // The command's view update refreshes only when it dropped redo entries.
    UpdateControls();
}

void CSettingsPage::AddSpinField(wxSpinCtrl* spin, SpinValue value, SpinCommand command,
                                 int largest) {
    if (!spin) return;
    m_spinFields.push_back({spin, std::move(value), std::move(command), largest});
}

// Attached once per binding: a second SetControl without Unbind keeps the callbacks, which reach
// the new clone through this.
void CSettingsPage::AttachSpinFields() {
    if (m_spinsAttached) return;
    m_spinsAttached = true;
    for (const SSpinField& field : m_spinFields) {
        const SpinValue value = field.value;
        const SpinCommand command = field.command;
        m_spins.Attach(
            field.spin, [this, value] { return value(State()); },
            [this, command](int accepted) {
                if (!IsBound()) return;
                CHandlerScope scope(m_owner);
                Commit(command(Control(), accepted));
            },
            field.largest);
    }
}

// IsThisEnabled reads the window's own flag. IsEnabled would also be false under a disabled parent
// and spoil the comparison.
void EnableIfDifferent(wxWindow* window, bool enable) {
    if (window && window->IsThisEnabled() != enable) window->Enable(enable);
}

void SetCheckIfDifferent(wxCheckBox* box, bool value) {
    if (box && box->GetValue() != value) box->SetValue(value);
}

void SelectIfDifferent(wxChoice* choice, int selection) {
    if (!choice) return;
    // With three entries, selection 3 or -2 becomes wxNOT_FOUND and clears the choice.
    if (selection < 0 || selection >= static_cast<int>(choice->GetCount())) selection = wxNOT_FOUND;
    if (choice->GetSelection() != selection) choice->SetSelection(selection);
}

// Only ever switches on; the toolkit clears the other buttons of the group.
void SelectRadio(wxRadioButton* radio) {
    if (radio && !radio->GetValue()) radio->SetValue(true);
}

void SetLabelIfDifferent(wxWindow* window, const wxString& label) {
    if (window && window->GetLabel() != label) window->SetLabel(label);
}

void SetSpinShown(wxSpinCtrl* spin, int value) {
    // A stored 200 in a field ranging from 0 to 127 shows as 127.
    if (spin) SetSpinValueIfDifferent(spin, std::clamp(value, spin->GetMin(), spin->GetMax()));
}

void SetSpinRangeIfDifferent(wxSpinCtrl* spin, int minimum, int maximum) {
    if (spin && (spin->GetMin() != minimum || spin->GetMax() != maximum))
        spin->SetRange(minimum, maximum);
}
