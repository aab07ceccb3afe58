/*
 * Turns what the application reports about a control into two lists, the settings pages to stack
 * and the message types to offer. Control family and message type select a fixed page list, while
 * family and a set of product answers select the types. The deciding functions take plain values,
 * and separate functions put the questions to the application first. No state is kept between
 * calls, and an empty list is the answer for a combination that has nothing to show.
 */
#include "panel/pages/PageChoice.h"

#include "shell/EditorApp.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"

// The button question comes first, so a control that answers yes to both counts as a button.
eControlFamily ControlFamilyOf(CPlacedControl* control) {
    if (wxGetApp().IsButtonControl(control)) return eButtonFamily;
    if (wxGetApp().IsContinuousControl(control)) return eContinuousFamily;
    return eNeitherFamily;
}

namespace {

// Types that only continuous controls have, such as Pitch Bend, fall to the default and give an
// empty stack.
std::vector<eSettingsPage> ButtonPages(int type) {
    switch (type) {
        case eTypeDisabled:
            return {eGenericPage};
        case eTypeCC:
            return {eGenericPage, eMIDIChannelPage, eCCPage, eSnapValuePage, eButtonPage};
        case eTypeNRPN:
        case eTypeRPN:
            return {eGenericPage, eMIDIChannelPage, eNRPNPage, eSnapValuePage, eButtonPage};
        case eTypeSysEx:
            return {eGenericPage, eSysExPage, eSnapValuePage, eButtonPage};
        case eTypeMMC:
            return {eGenericPage, eMMCPage};
        // Both note types share one stack, though OfferedControlTypes lists only eTypeNoteOnOff.
        case eTypeNoteOnOff:
        case eTypeNoteOnOffAlt:
            return {eGenericPage, eMIDIChannelPage, eNoteOnPage};
        case eTypeProgramChange:
            return {eGenericPage, eMIDIChannelPage, eSeparatorLine, eSnapValuePage, eButtonPage};
        case eTypeDrumNote:
            return {eGenericPage, eMIDIChannelPage, eDrumnotePage};
        default:
            return {};
    }
}

// A CC pot without snapshot support gets four pages (generic, channel, CC, pot), with support
// five. Button types such as MMC end in the default.
std::vector<eSettingsPage> PotPages(int type, bool supportsSnapshotValue) {
    switch (type) {
        case eTypeDisabled:
            return {eGenericPage};
        case eTypeCC:
            if (!supportsSnapshotValue) return {eGenericPage, eMIDIChannelPage, eCCPage, ePotPage};
            return {eGenericPage, eMIDIChannelPage, eCCPage, eSnapValuePage, ePotPage};
        case eTypeNRPN:
        case eTypeRPN:
            return {eGenericPage, eMIDIChannelPage, eNRPNPage, eSnapValuePage, ePotPage};
        case eTypeSysEx:
            return {eGenericPage, eSysExPage, eSnapValuePage, ePotPage};
        case eTypePitchBend:
            return {eGenericPage, eMIDIChannelPage, ePotPage};
        case eTypeAftertouch:
            return {eGenericPage, eMIDIChannelPage, eBlankStrip};
        default:
            return {};
    }
}

}  // namespace

std::vector<eSettingsPage> ChooseSettingsPages(bool pluginMap, eControlFamily family, int type,
                                               bool supportsSnapshotValue) {
    // Tested before family and type, so even a disabled control gets its name page in a plug-in
    // map.
    if (pluginMap) return {eNamePage};
    switch (family) {
        case eButtonFamily:
            return ButtonPages(type);
        case eContinuousFamily:
            return PotPages(type, supportsSnapshotValue);
        default:
            return {};
    }
}

std::vector<eSettingsPage> ChooseSettingsPagesFor(CPlacedControl* control, bool pluginMap) {
    // This guard comes before the map test: without a control or its state the list is empty, in a
    // plug-in map too.
    if (!control || !control->GetState()) return {};
    return ChooseSettingsPages(pluginMap, ControlFamilyOf(control), control->GetState()->GetType(),
                               wxGetApp().SupportsSnapshotValue(control->GetID()));
}

// SysEx is answered for the product as a whole, the other three for the single control id.
SOfferedTypeAnswers OfferedTypeAnswersFor(int controlId) {
    SOfferedTypeAnswers answers;
    answers.sysEx = wxGetApp().SupportsSysExControls();
    answers.pitchBend = wxGetApp().SupportsPitchBend(controlId);
    answers.aftertouch = wxGetApp().SupportsAftertouch(controlId);
    answers.drumNote = wxGetApp().SupportsDrumNote(controlId);
    return answers;
}

// Answers that do not concern the family are ignored. A pot with sysEx, aftertouch and drumNote
// true gets six entries: Disabled, CC, NRPN, RPN, SysEx, Aftertouch.
std::vector<eMIDIControlType> OfferedControlTypes(eControlFamily family,
                                                  const SOfferedTypeAnswers& answers) {
    if (family == eNeitherFamily) return {};
    std::vector<eMIDIControlType> types = {eTypeDisabled, eTypeCC, eTypeNRPN, eTypeRPN};
    if (answers.sysEx) types.push_back(eTypeSysEx);
    if (family == eContinuousFamily) {
        if (answers.pitchBend) types.push_back(eTypePitchBend);
        if (answers.aftertouch) types.push_back(eTypeAftertouch);
    } else {
        types.push_back(eTypeProgramChange);
        types.push_back(eTypeMMC);
        types.push_back(eTypeNoteOnOff);
        if (answers.drumNote) types.push_back(eTypeDrumNote);
    }
    return types;
}
