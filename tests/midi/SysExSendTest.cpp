/*
 * Follows a system-exclusive message from SendSysEx to the output port and back to its sender as
 * listener calls. SendSysEx queues the message and sets the state to eMIDISending; the next
 * PollMIDI hands it to the port, and the listener hears "progress", then "complete" or "failed". A
 * completion callback may queue the following message, which goes out at the poll after. The tests
 * share the fixture's simulated unit, which records each write and counts the pauses in virtual
 * time.
 */
#include "MIDITestSupport.h"
#include "midi/Sleep.h"

using SysExSend = MIDILayerTest;

TEST_F(SysExSend, WrittenOnceAtTheNextPoll) {
    CRecordingListener listener;
    Bytes message = MakeSysEx(40);
    ASSERT_TRUE(SendSysEx(message, &listener));
    EXPECT_EQ(GetMIDIState(), eMIDISending);
    EXPECT_TRUE(unit.Written().empty());

    EXPECT_TRUE(PollMIDI());
    ASSERT_EQ(unit.Written().size(), 1u);
    EXPECT_EQ(unit.Written()[0].bytes, message);
    EXPECT_EQ(unit.Written()[0].when, 1);
    EXPECT_EQ(listener.Take(), (Calls{"progress", "complete"}));
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);

    // A further poll with nothing queued must neither repeat the write nor call the listener
    // again.
    PollMIDI();
    EXPECT_EQ(unit.Written().size(), 1u);
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(SysExSend, StopBeforeThePollWritesNothing) {
    CRecordingListener listener;
    SendSysEx(MakeSysEx(20), &listener);
    // The stop drops the message and its listener together, so later polls have nothing to write
    // and nobody to tell.
    StopSysEx();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    PollMIDI();
    PollMIDI();
    EXPECT_TRUE(unit.Written().empty());
    EXPECT_TRUE(listener.Take().empty());
}

// Bulk dumps pace themselves from the completion callback: pause, then queue the next message.
TEST_F(SysExSend, ThreeSendsChainedFromCompletionWithPauses) {
    std::vector<Bytes> messages = {MakeSysEx(30, 1), MakeSysEx(31, 2), MakeSysEx(32, 3)};
    size_t next = 1;
    CRecordingListener listener;
    listener.m_onComplete = [&] {
        // The pause comes before the test of next, so the third completion sleeps too, although
        // nothing follows it: three sleeps, 900 in all.
        SleepMilliseconds(300);
        if (next < messages.size()) SendSysEx(messages[next++], &listener);
    };
    SendSysEx(messages[0], &listener);
    // Three polls write a message each; the last two find the queue empty.
    for (int i = 0; i < 5; ++i) PollMIDI();

    ASSERT_EQ(unit.Written().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(unit.Written()[i].bytes, messages[i]);
        // Write i has i pauses before it: 0, 300 and 600.
        EXPECT_EQ(unit.Written()[i].virtualTime, 300 * static_cast<long>(i));
    }
    EXPECT_EQ(unit.Sleeps(), (std::vector<int>{300, 300, 300}));
    EXPECT_EQ(unit.Now(), 900);
    EXPECT_EQ(listener.Take(),
              (Calls{"progress", "complete", "progress", "complete", "progress", "complete"}));
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

// PortMidi takes no length: it writes through the first F7, so only that much is handed over,
// and a buffer that does not start with F0 or holds no F7 never reaches it.
TEST_F(SysExSend, OnlyOneWellFormedMessageReachesPortMidi) {
    struct Case {
        const char* name;
        Bytes queued;
        Bytes written;  // empty: the send fails without a write
    };
    const Case kCases[] = {
        {"one message", {0xF0, 0x01, 0x02, 0xF7}, {0xF0, 0x01, 0x02, 0xF7}},
        {"bytes after the F7", {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}, {0xF0, 0x01, 0xF7}},
        {"no F7", {0xF0, 0x01, 0x02}, {}},
        {"no F0", {0x01, 0x02, 0xF7}, {}},
        {"empty", {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        unit.Reset();
        ResetMIDIState();
        // gtest runs SetUp once per test, so each row repeats it after clearing the unit and the
        // layer; otherwise Written()[0] could be an earlier row's message.
        SetUp();
        CRecordingListener listener;
        SendSysEx(c.queued, &listener);
        PollMIDI();
        if (c.written.empty()) {
            EXPECT_TRUE(unit.Written().empty());
            EXPECT_EQ(listener.Take(), (Calls{"progress", "failed"}));
        } else {
            ASSERT_EQ(unit.Written().size(), 1u);
            EXPECT_EQ(unit.Written()[0].bytes, c.written);
            EXPECT_EQ(listener.Take(), (Calls{"progress", "complete"}));
        }
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    }
}

TEST_F(SysExSend, FailedWriteReportsAndReturnsToIdle) {
    CRecordingListener listener;
    unit.FailNextWrite(pmHostError);
    SendSysEx(MakeSysEx(20), &listener);
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"progress", "failed"}));
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);

    // No output stream: PortMidi refuses the null stream.
    unit.FailOpen(outputId, pmHostError);
    EXPECT_FALSE(OpenMIDIOutput());
    SendSysEx(MakeSysEx(20), &listener);
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"progress", "failed"}));
    EXPECT_TRUE(unit.Written().empty());
}

TEST_F(SysExSend, DestroyedProgressListenerIsNotCalled) {
    auto* listener = new CRecordingListener;
    SendSysEx(MakeSysEx(20), listener);
    // Deleted between queueing and polling: the message still goes out, and the layer must not
    // reach through the old pointer.
    delete listener;
    PollMIDI();
    EXPECT_EQ(unit.Written().size(), 1u);
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

// A message box shown from a callback runs nested idle passes; they must not poll again.
TEST_F(SysExSend, PollFromACallbackDoesNothing) {
    CRecordingListener listener;
    bool queued = false;
    listener.m_onComplete = [&] {
        // The second message completes through this same callback; without the flag it would queue
        // a third.
        if (queued) return;
        queued = true;
        SendSysEx(MakeSysEx(25, 9), &listener);
        // The nested poll returns true like an ordinary one but leaves the new message queued, so
        // the count stays at 1 until the outer poll has returned.
        EXPECT_TRUE(PollMIDI());
        EXPECT_EQ(unit.Written().size(), 1u);
    };
    SendSysEx(MakeSysEx(20), &listener);
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDISending);
    PollMIDI();
    EXPECT_EQ(unit.Written().size(), 2u);
}
