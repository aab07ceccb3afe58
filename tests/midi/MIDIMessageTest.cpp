/*
 * Feeds simulated MIDI input to the polling layer and checks what registered listeners are told.
 * Input waits in the simulated unit until PollMIDI runs, which calls the listeners before it
 * returns, so each test registers, receives, polls and then compares. Take hands over a listener's
 * recorded calls and empties the record, so a later Take shows just what came since. The last
 * three tests call the text and classification functions directly and need no device or poll.
 */
#include "MIDITestSupport.h"

using MIDIMessages = MIDILayerTest;

TEST_F(MIDIMessages, EveryListenerGetsEveryEventInOrder) {
    CRecordingListener first;
    CRecordingListener second;
    AddMIDIMessageListener(&first);
    AddMIDIMessageListener(&second);
    unit.Receive({0x93, 0x3C, 0x64, 0xF8, 0xB0, 0x07, 0x7F, 0xE1, 0x00, 0x40});
    EXPECT_TRUE(PollMIDI());
    // The ten bytes split by status into four messages; F8 stands alone, so its two data bytes
    // read as 00.
    const Calls expected = {"message 93 3C 64", "message F8 00 00", "message B0 07 7F",
                            "message E1 00 40"};
    EXPECT_EQ(first.Take(), expected);
    EXPECT_EQ(second.Take(), expected);
}

TEST_F(MIDIMessages, AtMost256EventsAPoll) {
    CRecordingListener listener;
    AddMIDIMessageListener(&listener);
    // The mask keeps the data byte within 0 to 127. Events over the limit stay queued: 300 - 256
    // leaves 44 for the second poll.
    for (int i = 0; i < 300; ++i) unit.ReceiveEvent(Pm_Message(0x90, i & 0x7F, 1));
    PollMIDI();
    EXPECT_EQ(listener.Take().size(), 256u);
    PollMIDI();
    EXPECT_EQ(listener.Take().size(), 44u);
}

TEST_F(MIDIMessages, RemovedAndDestroyedListenersAreNotCalled) {
    CRecordingListener kept;
    CRecordingListener removed;
    auto* destroyed = new CRecordingListener;
    AddMIDIMessageListener(&removed);
    AddMIDIMessageListener(destroyed);
    AddMIDIMessageListener(&kept);
    AddMIDIMessageListener(&removed);  // no duplicate check: it is registered twice
    // One removal drops both registrations, so the second call finds nothing and returns false.
    EXPECT_TRUE(RemoveMIDIMessageListener(&removed));
    EXPECT_FALSE(RemoveMIDIMessageListener(&removed));
    // Still registered when deleted: the poll below would call a dangling pointer unless
    // destruction also unregisters the listener.
    delete destroyed;
    unit.Receive({0x90, 0x01, 0x02});
    PollMIDI();
    EXPECT_EQ(kept.Take(), (Calls{"message 90 01 02"}));
    EXPECT_TRUE(removed.Take().empty());
}

// A listener that goes away from inside the call (a window closed from it) gets no more events,
// and neither does one it removes.
TEST_F(MIDIMessages, ListenerRemovedDuringTheCall) {
    CRecordingListener first;
    auto* second = new CRecordingListener;
    first.m_onMessage = [&] {
        // Registration order matters here: first is called before second, so second is gone before
        // it gets even the first event. The delivery loop must survive both list changes, and the
        // 80 event then reaches nobody.
        if (second) {
            delete second;
            second = nullptr;
        }
        RemoveMIDIMessageListener(&first);
    };
    AddMIDIMessageListener(&first);
    AddMIDIMessageListener(second);
    unit.Receive({0x90, 0x01, 0x02, 0x80, 0x01, 0x00});
    PollMIDI();
    EXPECT_EQ(first.Take(), (Calls{"message 90 01 02"}));
}

TEST_F(MIDIMessages, PollFromAMessageCallbackDoesNothing) {
    CRecordingListener listener;
    int nested = 0;
    listener.m_onMessage = [&] {
        ++nested;
        EXPECT_TRUE(PollMIDI());
    };
    AddMIDIMessageListener(&listener);
    unit.Receive({0x90, 0x01, 0x02});
    PollMIDI();
    unit.Receive({0x80, 0x01, 0x00});
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"message 90 01 02", "message 80 01 00"}));
    EXPECT_EQ(nested, 2);
    // PollMIDI ran four times but read the device twice: the nested calls return true without
    // reading. The second message shows that the block ends with the outer poll.
    EXPECT_EQ(unit.PollCalls(), 2);
}

TEST(MIDIMessageText, DescribeMIDIMessage) {
    struct Case {
        int status, data1, data2;
        const char *type, *channel, *text1, *text2;
    };
    // The channel is the low four bits of the status plus one, so 93 gives 4 and BF gives 16.
    // Pitchbend shows just the second data byte, 64 here. Data is printed in hex in the F0 and F8
    // rows and in decimal elsewhere.
    const Case kCases[] = {
        {0x93, 60, 100, "Note on", "Channel: 4", "Note: 60", "Velocity: 100"},
        {0x80, 1, 0, "Note off", "Channel: 1", "Note: 1", "Velocity: 0"},
        {0xBF, 7, 127, "CC", "Channel: 16", "CC#: 7", "Value: 127"},
        {0xD2, 33, 9, "Aftertouch", "Channel: 3", "Value: 33", ""},
        {0xE0, 5, 64, "Pitchbend", "Channel: 1", "Value: 64", ""},
        {0xF0, 0x2A, 0x7F, "SysEx", "", "Data 1: 2A", "Data 2: 7F"},
        {0xF8, 0, 0, "SysEx", "", "Data 1: 0", "Data 2: 0"},
        {0xC0, 5, 0, "Status: C0", "", "Data 1: 5", "Data 2: 0"},
        {0xA5, 60, 10, "Status: A5", "", "Data 1: 60", "Data 2: 10"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        CMIDIMessageString text = DescribeMIDIMessage(c.status, c.data1, c.data2);
        EXPECT_EQ(text.m_Type, c.type);
        EXPECT_EQ(text.m_Channel, c.channel);
        EXPECT_EQ(text.m_Data1, c.text1);
        EXPECT_EQ(text.m_Data2, c.text2);
    }
    CMIDIMessageString empty;
    EXPECT_TRUE(empty.m_Type.empty() && empty.m_Channel.empty() && empty.m_Data1.empty() &&
                empty.m_Data2.empty());
}

TEST(MIDIMessageText, AssignableControllerNumbers) {
    // The search starts above the given number, skips reserved ones and stops at 119: 95 passes
    // over 96 to 99 to reach 100, and 125 comes back down to 119.
    const std::pair<int, int> kNext[] = {{5, 7},     {63, 65},   {95, 100}, {118, 119},
                                         {119, 119}, {125, 119}, {-1, 0},   {31, 33}};
    for (const auto& [cc, next] : kNext) {
        SCOPED_TRACE(cc);
        EXPECT_EQ(NextAssignableCCNumber(cc), next);
    }
    int reserved = 0;
    for (int cc = -5; cc < 200; ++cc) reserved += IsAssignableCCNumber(cc) ? 0 : 1;
    // The 5 negative numbers and the 72 above 127 would push this past 10 if being out of range
    // made a number unassignable.
    EXPECT_EQ(reserved, 10);
    for (int cc : kReservedCCNumbers) EXPECT_FALSE(IsAssignableCCNumber(cc)) << cc;
}

TEST(MIDIMessageText, RealTimeAndSystemBytes) {
    EXPECT_TRUE(IsRealTimeMessage(0xF8));
    EXPECT_TRUE(IsRealTimeMessage(Pm_Message(0xFE, 0, 0)));
    // The status is the low byte of a packed message, FF here; in the 0x90 case below, F8 in the
    // data bytes must not count.
    EXPECT_TRUE(IsRealTimeMessage(0x7F7F7FFF));
    EXPECT_FALSE(IsRealTimeMessage(0xF7));
    EXPECT_FALSE(IsRealTimeMessage(Pm_Message(0x90, 0xF8, 0xF8)));
    EXPECT_TRUE(IsSystemMessage(0xF0));
    EXPECT_TRUE(IsSystemMessage(0xFF));
    EXPECT_FALSE(IsSystemMessage(0xEF));
}
