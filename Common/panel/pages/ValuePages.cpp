/*
 * Binds the widgets of three settings pages to the state of one placed control. Each page looks
 * its widgets up by name once in CreateControls, and DoUpdateControls then copies the state into
 * them. An edit goes the other way: a handler, or the command factory given to AddSpinField,
 * builds a command for Control() and the stored state changes through that. The pages keep no copy
 * of a value, so what a field shows has to be read from State() again on every update.
 */
#include "panel/pages/ValuePages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "panel/fields/FieldHelpers.h"
#include "shell/EditorApp.h"
#include "templates/commands/ControlCommands.h"

namespace {

constexpr int k7BitMaximum = 127;
constexpr int k14BitMaximum = 16383;

// Only eDisplay14Bit widens the range. The -64 to 63 format keeps 0 to 127, because the spin
// fields hold the stored value and not the displayed one.
int ValueMaximum(const CBaseControlState& state) {
    return state.GetDisplayFormat() == eDisplay14Bit ? k14BitMaximum : k7BitMaximum;
}

}  // namespace

// Pot page

void CPotDialog::CreateControls() {
    m_high = FindControl<wxSpinCtrl>("High_Value");
    m_low = FindControl<wxSpinCtrl>("Low_Value");
    m_strategyLabel = FindControl<wxStaticText>("ID_CATCHUPTEXT");
    m_strategy = FindControl<wxChoice>("Pot_Strategy");
    m_pickup = FindControl<wxCheckBox>("Do_Pot_Pickup");
    m_14Bit = FindControl<wxCheckBox>("Send_14_Bit_Values");
    m_displayLabel = FindControl<wxStaticText>("ID_DISPFMTTEXT");
    m_display0To127 = FindControl<wxRadioButton>("Display_0_To_127");
    m_displayMinus64To63 = FindControl<wxRadioButton>("Display_Minus_64_To_63");
    m_displayOther = FindControl<wxRadioButton>("ID_DISPFMTOTHER");

    // A spin field needs no handler of its own: the getter supplies the stored value and the
    // factory makes the command for an edited one.
    AddSpinField(
        m_high, [](const CBaseControlState& s) { return s.GetOnValue(); },
        CommandFor<CSetOnValueCommand>());
    AddSpinField(
        m_low, [](const CBaseControlState& s) { return s.GetOffValue(); },
        CommandFor<CSetOffValueCommand>());
    BindHandler(m_strategy, wxEVT_CHOICE, &CPotDialog::OnStrategy);
    BindHandler(m_pickup, wxEVT_CHECKBOX, &CPotDialog::OnPickup);
    BindHandler(m_14Bit, wxEVT_CHECKBOX, &CPotDialog::On14Bit);
    // m_displayOther gets no handler, since it is only selected by DoUpdateControls and stands for
    // no format that could be committed.
    BindHandler(m_display0To127, wxEVT_RADIOBUTTON, &CPotDialog::OnDisplay0To127);
    BindHandler(m_displayMinus64To63, wxEVT_RADIOBUTTON, &CPotDialog::OnDisplayMinus64To63);
}

// Each widget's visibility follows from the kind of control and from what the product supports,
// not from the control's current state, which DoUpdateControls handles.
void CPotDialog::HideForControl(int id) {
    CEditorApp& app = wxGetApp();
    const bool joystick = app.IsJoystickAxis(id);
    const bool axis = joystick || app.IsTouchPadAxis(id);
    // A joystick axis loses the whole display format choice, while a touch pad axis keeps it and
    // loses only the pick-up fields below.
    if (joystick) {
        HideInSizer(m_display0To127, true);
        HideInSizer(m_displayMinus64To63, true);
        HideInSizer(m_displayLabel, true);
    }
    HideInSizer(m_14Bit, !app.Supports14BitValues(id));
    // A product with a template-wide pick-up switch offers the strategy per control, one
    // without it the plain pick-up box; axes offer neither.
    if (app.HasTemplatePotPickup()) {
        HideInSizer(m_pickup, true);
        HideInSizer(m_strategy, axis);
        HideInSizer(m_strategyLabel, axis);
    } else {
        HideInSizer(m_strategy, true);
        HideInSizer(m_strategyLabel, true);
        HideInSizer(m_pickup, axis);
    }
    // This test has to stay last: the branches above may pass false for these three fields, and a
    // control without catch-up must end with all of them hidden.
    if (!app.SupportsCatchup(id)) {
        HideInSizer(m_strategy, true);
        HideInSizer(m_strategyLabel, true);
        HideInSizer(m_pickup, true);
    }
}

void CPotDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    const eDisplayFormat format = state.GetDisplayFormat();
    const bool fourteenBit = format == eDisplay14Bit;
    SetCheckIfDifferent(m_14Bit, fourteenBit);
    EnableIfDifferent(m_display0To127, !fourteenBit);
    EnableIfDifferent(m_displayMinus64To63, !fourteenBit);
    // The range follows the format; the stored values are never rescaled, and a value the range
    // clamps for showing is not committed.
    const int maximum = ValueMaximum(state);
    // The ranges are set before the values. With a stored value of 10000 and a format just changed
    // to 14 bits, a field still limited to 127 could not show it; after this call its limit is
    // 16383.
    SetSpinRangeIfDifferent(m_high, 0, maximum);
    SetSpinRangeIfDifferent(m_low, 0, maximum);
    if (format == eDisplay0To127)
        SelectRadio(m_display0To127);
    else if (format == eDisplayMinus64To63)
        SelectRadio(m_displayMinus64To63);
    else
        SelectRadio(m_displayOther);
    SetSpinShown(m_high, state.GetOnValue());
    SetSpinShown(m_low, state.GetOffValue());
    // Every strategy other than eCatchupPickup shows as a cleared box, so the box alone does not
    // tell those strategies apart.
    SetCheckIfDifferent(m_pickup, state.GetPotCatchup() == eCatchupPickup);
    // The strategy value serves directly as the entry index, so the order of the entries in the
    // choice must match eCatchupType.
    SelectIfDifferent(m_strategy, state.GetPotCatchup());
}

void CPotDialog::OnStrategy(wxCommandEvent&) {
    const int entry = m_strategy->GetSelection();
    // Nothing selected gives wxNOT_FOUND, which must not be cast to a strategy. Choosing the
    // stored entry again makes no command.
    if (entry != wxNOT_FOUND && entry != State().GetPotCatchup())
        Commit(new CSetPotCatchupCommand(Control(), static_cast<eCatchupType>(entry)));
}

void CPotDialog::OnPickup(wxCommandEvent&) {
    // Cleared is 0 (no pick-up), not the default 2.
    Commit(new CSetPotCatchupCommand(Control(),
                                     static_cast<eCatchupType>(m_pickup->GetValue() ? 1 : 0)));
}

void CPotDialog::On14Bit(wxCommandEvent&) {
    // Clearing the box does not restore an earlier format: a control that went from -64 to 63 to
    // 14 bits comes back as 0 to 127.
    Commit(new CSetDisplayFormatCommand(Control(),
                                        m_14Bit->GetValue() ? eDisplay14Bit : eDisplay0To127));
}

void CPotDialog::OnDisplay0To127(wxCommandEvent&) {
    // Picking the format that is already stored commits nothing, so no command without effect is
    // made.
    if (State().GetDisplayFormat() != eDisplay0To127)
        Commit(new CSetDisplayFormatCommand(Control(), eDisplay0To127));
}

void CPotDialog::OnDisplayMinus64To63(wxCommandEvent&) {
    if (State().GetDisplayFormat() != eDisplayMinus64To63)
        Commit(new CSetDisplayFormatCommand(Control(), eDisplayMinus64To63));
}

// Button page

void CButtonDialog::CreateControls() {
    m_release = FindControl<wxSpinCtrl>("Release_Stroke_Max_Value");
    m_press = FindControl<wxSpinCtrl>("Press_Stroke_Min_Value");
    m_displayLabel = FindControl<wxStaticText>("ID_DISPFMTTEXT");
    m_display0To127 = FindControl<wxRadioButton>("Display_0_To_127");
    m_displayMinus64To63 = FindControl<wxRadioButton>("Display_Minus_64_To_63");
    m_displayOnOff = FindControl<wxRadioButton>("Display_On_Stroke_Off");
    m_normal = FindControl<wxRadioButton>("Normal_Button");
    m_momentary = FindControl<wxRadioButton>("Momentary_Button");
    m_toggle = FindControl<wxRadioButton>("Toggle_Button");
    m_step = FindControl<wxRadioButton>("Step_Button");
    m_stepSize = FindControl<wxSpinCtrl>("Button_Step_Size");

    // This depends on the product alone and not on the control, so it is settled once when the
    // widgets are created.
    HideInSizer(m_displayOnOff, !wxGetApp().HasOnOffDisplayFormat());

    AddSpinField(
        m_release, [](const CBaseControlState& s) { return s.GetOnValue(); },
        CommandFor<CSetOnValueCommand>());
    AddSpinField(
        m_press, [](const CBaseControlState& s) { return s.GetOffValue(); },
        CommandFor<CSetOffValueCommand>());
    // The command takes an unsigned char, hence the factory of its own. The cast keeps the low
    // eight bits, so the field's range must end at 255 or below: 256 would become 0.
    AddSpinField(
        m_stepSize, [](const CBaseControlState& s) { return s.GetMultiStep(); },
        [](const CPlacedControl* control, int value) {
            return new CSetMultiStepCommand(control, static_cast<unsigned char>(value));
        });
    // The radios of a group share one handler, which tells them apart by the event's object.
    for (wxRadioButton* radio : {m_display0To127, m_displayMinus64To63, m_displayOnOff})
        BindHandler(radio, wxEVT_RADIOBUTTON, &CButtonDialog::OnDisplay);
    for (wxRadioButton* radio : {m_normal, m_momentary, m_toggle, m_step})
        BindHandler(radio, wxEVT_RADIOBUTTON, &CButtonDialog::OnAction);
}

// The page shows the control's action and enables fields by it, so it joins the action observers.
void CButtonDialog::Register() { GetEditorApp().MainFrameLink().AddActionObserver(this); }

void CButtonDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    SetSpinShown(m_release, state.GetOnValue());
    SetSpinShown(m_press, state.GetOffValue());
    // Without a value range there is no format to choose, so the radios and their label are hidden
    // and the stored format is not looked at.
    if (state.HasValueRange()) {
        switch (state.GetDisplayFormat()) {
            case eDisplayMinus64To63:
                SelectRadio(m_displayMinus64To63);
                break;
            case eDisplayOnStrokeOff:
                SelectRadio(m_displayOnOff);
                break;
            // Any other format, 14 bits included, is shown as 0 to 127. This selects the radio
            // only and leaves the stored format as it is.
            default:
                SelectRadio(m_display0To127);
                break;
        }
    } else {
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_display0To127, m_displayMinus64To63,
                                                            m_displayOnOff, m_displayLabel})
            HideInSizer(w, true);
    }
    const eButtonAction action = state.GetAction();
    switch (action) {
        case eActionNormal:
            SelectRadio(m_normal);
            break;
        case eActionMomentary:
            SelectRadio(m_momentary);
            break;
        case eActionToggle:
            SelectRadio(m_toggle);
            break;
        case eActionStep:
            SelectRadio(m_step);
            // The step size is loaded for a step button only. For the other actions the field
            // keeps its last content and is greyed below.
            SetSpinShown(m_stepSize, state.GetMultiStep());
            break;
    }
    // A normal button has only its press value.
    EnableIfDifferent(m_release, action != eActionNormal);
    EnableIfDifferent(m_stepSize, action == eActionStep);
}

void CButtonDialog::OnDisplay(wxCommandEvent& event) {
    // The first radio needs no test: an event from neither of the other two means 0 to 127.
    eDisplayFormat format = eDisplay0To127;
    if (event.GetEventObject() == m_displayMinus64To63)
        format = eDisplayMinus64To63;
    else if (event.GetEventObject() == m_displayOnOff)
        format = eDisplayOnStrokeOff;
    if (State().GetDisplayFormat() != format)
        Commit(new CSetDisplayFormatCommand(Control(), format));
}

void CButtonDialog::OnAction(wxCommandEvent& event) {
    eButtonAction action = eActionNormal;
    if (event.GetEventObject() == m_momentary)
        action = eActionMomentary;
    else if (event.GetEventObject() == m_toggle)
        action = eActionToggle;
    else if (event.GetEventObject() == m_step)
        action = eActionStep;
    // The step field follows the clicked radio at once, before the command is committed and
    // whether or not one is needed.
    EnableIfDifferent(m_stepSize, action == eActionStep);
    if (State().GetAction() != action) Commit(new CSetActionCommand(Control(), action));
}

// Snapshot page

void CSnapValueDialog::CreateControls() {
    m_snapshot = FindControl<wxSpinCtrl>("Snapshot_Value");
    AddSpinField(
        m_snapshot, [](const CBaseControlState& s) { return s.GetSnapshotValue(); },
        CommandFor<CSetSnapshotValueCommand>());
}

// Both registrations are needed because DoUpdateControls depends on two things: the snapshot value
// it shows, and the action that decides whether the field can be edited.
void CSnapValueDialog::Register() {
    IMainFrameLink& frame = GetEditorApp().MainFrameLink();
    frame.SetSnapshotObserver(this);
    frame.AddActionObserver(this);
}

void CSnapValueDialog::DoUpdateControls() {
    const CBaseControlState& state = State();
    // As on the pot page, the range has to follow the display format before the value is set, or a
    // 14-bit snapshot would meet a limit of 127.
    SetSpinRangeIfDifferent(m_snapshot, 0, ValueMaximum(state));
    SetSpinShown(m_snapshot, state.GetSnapshotValue());
    // A normal button's snapshot follows its press value.
    const bool button = wxGetApp().IsButtonControl(Control());
    // For a control that is not a button the first test already enables the field, and its action
    // is never consulted.
    EnableIfDifferent(m_snapshot, !button || state.GetAction() != eActionNormal);
}
