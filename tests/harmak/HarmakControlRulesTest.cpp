/*
 * Pins down which control ids count as continuous controls or buttons, which MIDI state types may
 * be assigned to them, and the minimum OS version the app reports. The rules are asked of the
 * shared application object, with controls and states made locally for each check. A control's id
 * puts it in a block, and a state's type is then judged against the control it is meant for.
 */
#include <gtest/gtest.h>

#include "TestApp.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"

TEST(HarmakControlRules, BlocksOfContinuousControlsAndButtons) {
    CEditorApp& app = wxGetApp();
    CBaseControlState state;
    // The ids sit on both sides of the block edges: 92 is still continuous, 93 is the first
    // button, 149 the last, and 150 is neither.
    for (int id : {-150, -2, -1, 0, 1, 86, 92, 93, 94, 148, 149, 150, 1000}) {
        SCOPED_TRACE(id);
        CPlacedControl control(id, &state);
        EXPECT_EQ(app.IsContinuousControl(&control), id >= 0 && id <= 92);
        EXPECT_EQ(app.IsButtonControl(&control), id >= 93 && id <= 149);
    }
    EXPECT_FALSE(app.IsContinuousControl(nullptr));
    EXPECT_FALSE(app.IsButtonControl(nullptr));
}

TEST(HarmakControlRules, WhichStatesFitWhichControls) {
    CEditorApp& app = wxGetApp();
    // Ids: a pot, the pitch-bend axis, the mod wheel, a touch-pad axis, a button, the last button.
    const int kIds[] = {5, 87, 88, 90, 100, 149};
    struct Case {
        int type;
        bool fits[6];
    };
    // Types -1 and 13 must fit nothing. Pitch bend fits 87 and 90 but not 88, so the answer
    // depends on the id and not just on its block.
    const Case kCases[] = {
        {-1, {false, false, false, false, false, false}},
        {eTypeDisabled, {true, true, true, true, true, true}},
        {eTypeCC, {true, true, true, true, true, true}},
        {eTypeNRPN, {true, true, true, true, true, true}},
        {eTypeRPN, {true, true, true, true, true, true}},
        {eTypeSysEx, {true, true, true, true, true, true}},
        {eTypeMMC, {false, false, false, false, true, true}},
        {eTypeNoteOnOff, {false, false, false, false, true, true}},
        {eTypeNoteOnOffAlt, {false, false, false, false, false, false}},
        {eTypeBankSelect, {false, false, false, false, false, false}},
        {eTypeProgramChange, {false, false, false, false, true, true}},
        {eTypePitchBend, {false, true, false, true, false, false}},
        {eTypeDrumNote, {false, false, false, false, false, false}},
        {eTypeAftertouch, {false, false, false, false, false, false}},
        {13, {false, false, false, false, false, false}},
    };
    for (const Case& c : kCases) {
        CBaseControlState state;
        state.SetType(static_cast<eMIDIControlType>(c.type), false);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " id " << kIds[i]);
            CBaseControlState target;
            CPlacedControl control(kIds[i], &target);
            EXPECT_EQ(app.CanAssignState(&control, &state), c.fits[i]);
        }
    }

    // An id of neither block is judged as a button.
    CBaseControlState note;
    // Note on/off tells the two blocks apart: it is refused for pot 5 and accepted for button 100,
    // so true for -1 shows that the button rules were applied.
    note.SetType(eTypeNoteOnOff, false);
    CBaseControlState target;
    CPlacedControl outside(-1, &target);
    EXPECT_TRUE(app.CanAssignState(&outside, &note));
}

TEST(HarmakControlRules, MinimumOSVersion) {
    EXPECT_EQ(wxGetApp().GetMinimumOSVersion().ToString(), "2.2.02");
    EXPECT_TRUE(wxGetApp().GetMinimumOSVersion() == CVersion(0x12, 0x02));
}
