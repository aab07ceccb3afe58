// Compiled into two executables: one linking the simulated unit (with no devices) and one
// linking the real PortMidi (which finds no devices here). The layer relies on these results.

#include <gtest/gtest.h>
#include <portmidi.h>

#include "midi/MIDILayer.h"

TEST(PortMidiContract, ErrorResultsWithNoDevices) {
    ASSERT_EQ(Pm_Initialize(), pmNoError);
    EXPECT_EQ(Pm_CountDevices(), 0);
    EXPECT_EQ(Pm_GetDeviceInfo(0), nullptr);
    EXPECT_EQ(Pm_GetDeviceInfo(-1), nullptr);

    // A failed open gives a null stream.
    int marker = 0;
    PortMidiStream* stream = &marker;
    EXPECT_EQ(Pm_OpenInput(&stream, 0, nullptr, 4000, nullptr, nullptr), pmInvalidDeviceId);
    EXPECT_EQ(stream, nullptr);
    stream = &marker;
    EXPECT_EQ(Pm_OpenOutput(&stream, 0, nullptr, 4000, nullptr, nullptr, 100), pmInvalidDeviceId);
    EXPECT_EQ(stream, nullptr);
    stream = &marker;
    EXPECT_EQ(Pm_OpenInput(&stream, -1, nullptr, 4000, nullptr, nullptr), pmInvalidDeviceId);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(pmInvalidDeviceId, -9999);

    // Every stream call on a null stream fails, but the host-error query says none.
    EXPECT_EQ(Pm_Poll(nullptr), pmBadPtr);
    PmEvent events[4];
    EXPECT_EQ(Pm_Read(nullptr, events, 4), pmBadPtr);
    unsigned char message[] = {0xF0, 0x7F, 0xF7};
    EXPECT_EQ(Pm_WriteSysEx(nullptr, 1, message), pmBadPtr);
    EXPECT_EQ(Pm_HasHostError(nullptr), 0);
    EXPECT_EQ(Pm_Close(nullptr), pmBadPtr);

    EXPECT_EQ(Pm_Terminate(), pmNoError);
}

TEST(PortMidiContract, LayerWithNoDevices) {
    ResetMIDIState();
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_EQ(GetMIDIDeviceCount(), 0);
    EXPECT_EQ(GetMIDIDeviceName(0), "");
    EXPECT_FALSE(IsMIDIInputDevice(0));
    EXPECT_FALSE(IsMIDIOutputDevice(-1));
    EXPECT_FALSE(SelectMIDIInput(0));
    EXPECT_FALSE(SelectFirstMIDIInput());
    EXPECT_FALSE(SelectFirstMIDIOutput());
    EXPECT_FALSE(SelectMIDIOutputByName(""));
    EXPECT_TRUE(OpenMIDIDevices());
    EXPECT_FALSE(ListenForSysEx(nullptr, nullptr));
    EXPECT_TRUE(PollMIDI());
    EXPECT_EQ(FormatMIDIDeviceList(), "0 MIDI devices\n");
    TerminateMIDI();
    EXPECT_FALSE(IsMIDIOpen());
}
