// The idle pass's one look at the pointer: the place on the screen and the left button as the X
// server has them, the same answer the GUI library's own (slower) calls give.

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "UIActions.h"
#include "shell/frame/PointerQuery.h"

TEST(PointerQueryRealInput, GivesThePlaceOnTheScreenAndOnlyTheLeftButton) {
    struct SCase {
        const char* name;
        wxPoint at;
        int button;  // held while looking; wxMOUSE_BTN_NONE for none
    } const kCases[] = {
        {"top left, nothing held", {0, 0}, wxMOUSE_BTN_NONE},
        {"inside the screen, nothing held", {321, 123}, wxMOUSE_BTN_NONE},
        {"left held", {500, 400}, wxMOUSE_BTN_LEFT},
        {"right held is not the left", {600, 200}, wxMOUSE_BTN_RIGHT},
        {"bottom right, left held", {1279, 1023}, wxMOUSE_BTN_LEFT},
    };
    wxUIActionSimulator input;
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        input.MouseMove(c.at);
        if (c.button != wxMOUSE_BTN_NONE) input.MouseDown(c.button);
        ProcessEvents(50);
        const SPointerState pointer = QueryPointer();
        const wxMouseState library = wxGetMouseState();
        if (c.button != wxMOUSE_BTN_NONE) input.MouseUp(c.button);
        ProcessEvents(50);
        EXPECT_EQ(pointer.screen, c.at);
        EXPECT_EQ(pointer.leftDown, c.button == wxMOUSE_BTN_LEFT);
        EXPECT_EQ(pointer.screen, library.GetPosition());
        EXPECT_EQ(pointer.leftDown, library.LeftIsDown());
    }
}
