#pragma once

#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

#include "panel/fields/SpinFields.h"
#include "panel/fields/XRCLookup.h"
#include "templates/model/Observer.h"

class CBaseControlState;
class CEditorTemplate;
class CPlacedControl;
class ICommand;
class wxSpinCtrl;

// What a settings page asks of the window it sits in (the settings panel).
class ISettingsPageOwner {
public:
    virtual ~ISettingsPageOwner() = default;
    // The template the pages were built for; null once it was detached.
    virtual CEditorTemplate* GetPagesTemplate() = 0;
    // The pages' template is no longer the one edited: hide the panel and forget the control.
    virtual void ForgetStalePages() = 0;
    // A page handler runs (nesting counts): a rebuild of the pages reached from inside it waits
    // until it has returned, as rebuilding destroys the page at once.
    virtual void EnterPageHandler() = 0;
    virtual void LeavePageHandler() = 0;
};

// The common part of the twelve settings pages. A page is a panel loaded from its layout; it is
// bound to its own clone of the control it shows (the clone shares the template's state, so it
// always reads the current settings) and turns every accepted edit into one command, executed on
// the template the pages were built for, and only while that template is the one edited.
//
// Unbound (before SetControl, after Unbind, while it is destroyed), a page does nothing: its
// handlers, Notify and UpdateControls return at once and its spin fields are not judged, so an
// event that arrives late (a field committing its text as it loses the focus) touches nothing.
class CSettingsPage : public wxPanel, public IObserver {
public:
    CSettingsPage() = default;
    ~CSettingsPage() override;
    CSettingsPage(const CSettingsPage&) = delete;
    CSettingsPage& operator=(const CSettingsPage&) = delete;

    // Loads the page's layout into itself as a child of parent, finds its controls, hides what
    // the product excludes and fits itself (a size given keeps the page at least that big).
    bool Create(wxWindow* parent, ISettingsPageOwner* owner, const wxSize& size = wxDefaultSize);

    // Takes a clone of the control (the previous one deleted), hides what the control id
    // excludes, registers where the page does, and shows the control's settings.
    void SetControl(const CPlacedControl* control);
    // Deletes the clone; the page does nothing until bound again.
    void Unbind();
    using wxPanel::Unbind;
    bool IsBound() const { return m_control != nullptr; }
    const CPlacedControl* GetControl() const { return m_control.get(); }

    // Writes the bound settings into the controls, only where they differ (so the caret of a
    // field being typed in never moves).
    void UpdateControls();
    // The pages that observe refresh; the others answer as their Part says.
    bool Notify() override;

    // The layout's resource name.
    virtual wxString GetLayoutName() const = 0;

protected:
    // Finds the controls (FindControl) and hides what the product excludes.
    virtual void CreateControls() = 0;
    // Hides what the control id excludes (the id of a page never changes once bound).
    virtual void HideForControl(int /*controlId*/) {}
    // Registers as an observer, where the page does.
    virtual void Register() {}
    // Writes the settings of State(); only called while bound.
    virtual void DoUpdateControls() = 0;

    template <class T>
    T* FindControl(const char* name) {
        return FindXRCControl<T>(this, name);
    }

    CPlacedControl* Control() const { return m_control.get(); }
    // The bound state; only valid while bound.
    CBaseControlState& State() const;
    ISettingsPageOwner* Owner() const { return m_owner; }

    // Executes the command on the pages' template, then refreshes the page if it is still bound
    // (a type change unbinds it on the way). When the pages' template is not the one edited now,
    // nothing is executed and the panel hides. Takes ownership.
    void Commit(ICommand* command);

    // Calls the page's handler for the control's events while the page is bound (the event is
    // skipped on, so the control's other handlers see it too).
    template <class Page, class Event, class EventTag>
    void BindHandler(wxWindow* control, const EventTag& type, void (Page::*handler)(Event&)) {
        if (!control) return;
        control->Bind(type, [this, handler](Event& event) {
            event.Skip();
            if (!IsBound()) return;
            CHandlerScope scope(m_owner);
            (static_cast<Page*>(this)->*handler)(event);
        });
    }

    // A spin field that commits each accepted value: value reads the setting from the state,
    // command makes the command for the accepted value (none: nothing to commit). largest -1:
    // the field's maximum.
    using SpinValue = std::function<int(const CBaseControlState&)>;
    using SpinCommand = std::function<ICommand*(const CPlacedControl*, int)>;
    template <class Command>
    static SpinCommand CommandFor() {
        return [](const CPlacedControl* control, int value) { return new Command(control, value); };
    }
    void AddSpinField(wxSpinCtrl* spin, SpinValue value, SpinCommand command, int largest = -1);
    // For tests and a caller that must settle a field now.
    CSpinTextBinder& SpinBinder() { return m_spins; }

    class CHandlerScope {
    public:
        explicit CHandlerScope(ISettingsPageOwner* owner) : m_owner(owner) {
            if (m_owner) m_owner->EnterPageHandler();
        }
        ~CHandlerScope() {
            if (m_owner) m_owner->LeavePageHandler();
        }
        CHandlerScope(const CHandlerScope&) = delete;
        CHandlerScope& operator=(const CHandlerScope&) = delete;

    private:
        ISettingsPageOwner* m_owner;
    };

private:
    struct SSpinField {
        wxSpinCtrl* spin;
        SpinValue value;
        SpinCommand command;
        int largest;
    };
    void AttachSpinFields();

    ISettingsPageOwner* m_owner = nullptr;
    std::unique_ptr<CPlacedControl> m_control;
    std::vector<SSpinField> m_spinFields;
    CSpinTextBinder m_spins;
    bool m_spinsAttached = false;
};

// Writes a value only where it differs; none of them raises an event.
void EnableIfDifferent(wxWindow* window, bool enable);
class wxCheckBox;
class wxChoice;
class wxRadioButton;
void SetCheckIfDifferent(wxCheckBox* box, bool value);
void SelectIfDifferent(wxChoice* choice, int selection);
void SelectRadio(wxRadioButton* radio);
void SetLabelIfDifferent(wxWindow* window, const wxString& label);
// The spin field shows the value as it is shown within the field's range (a display clamp never
// becomes data: nothing is committed for it).
void SetSpinShown(wxSpinCtrl* spin, int value);
void SetSpinRangeIfDifferent(wxSpinCtrl* spin, int minimum, int maximum);
