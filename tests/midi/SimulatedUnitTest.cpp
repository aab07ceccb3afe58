// The simulated unit delivers input the way PortMidi does; the layer's tests rely on it.

#include "MIDITestSupport.h"

TEST(SimulatedUnit, DeliversInputAsPortMidiDoes) {
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    int in = unit.AddDevice("In", true, false);
    ASSERT_EQ(Pm_Initialize(), pmNoError);
    PortMidiStream* stream = nullptr;
    ASSERT_EQ(Pm_OpenInput(&stream, in, nullptr, 100, nullptr, nullptr), pmNoError);

    // A real-time byte overtakes the SysEx word that is filling; a status byte ends the SysEx
    // where it stands; running status makes a second note of two data bytes.
    unit.Receive({0xF0, 0x01, 0x02, 0xF8, 0x03, 0x04, 0x05, 0xF7, 0xF0, 0x06, 0x90, 0x3C, 0x64,
                  0x3E, 0x00, 0xC1, 0x05});
    const PmMessage kExpected[] = {
        0xF8, 0x030201F0, 0x00F70504, 0x06F0, 0x643C90, 0x003E90, Pm_Message(0xC1, 5, 0)};
    unit.SetEventsPerPoll(2);
    std::vector<PmMessage> read;
    PmEvent events[8];
    for (int poll = 0; poll < 4; ++poll) {
        EXPECT_EQ(Pm_Poll(stream), pmGotData);
        int count = Pm_Read(stream, events, 8);
        EXPECT_LE(count, 2);
        for (int i = 0; i < count; ++i) read.push_back(events[i].message);
    }
    EXPECT_EQ(read, std::vector<PmMessage>(std::begin(kExpected), std::end(kExpected)));
    EXPECT_EQ(Pm_Poll(stream), pmNoData);

    // Past the buffer size events are lost, and the next read says so once.
    unit.SetEventsPerPoll(0);
    for (int i = 0; i < 101; ++i) unit.ReceiveEvent(Pm_Message(0x90, 1, 1));
    EXPECT_EQ(Pm_Poll(stream), pmGotData);
    EXPECT_EQ(Pm_Read(stream, events, 8), pmBufferOverflow);
    EXPECT_EQ(Pm_Read(stream, events, 8), 8);
    EXPECT_EQ(Pm_Close(stream), pmNoError);
    EXPECT_EQ(Pm_Terminate(), pmNoError);
}
