/*
 * Drives the layer's SysEx reception against the simulated unit. Bytes given to unit.Receive queue
 * up as PortMidi events, with up to four SysEx bytes to a word; PollMIDI reads them and, while a
 * listen is on, assembles a message. The outcome goes first to the progress listener as complete
 * or failed, then to the receiver as received or interrupted. Events read past the end of a
 * message stay in the layer for the next listen. Layer and unit keep their state between the
 * rounds of a test, so several loops begin by stopping or resetting.
 */
#include "MIDITestSupport.h"

using SysExAssembly = MIDILayerTest;

namespace {

// The dump with a clock byte after every 7th byte and active sensing after every 50th, as a unit
// running a sequencer sends it.
Bytes WithRealTime(const Bytes& dump) {
    Bytes wire;
    // For 8208 bytes this adds 1172 clock and 164 active sensing bytes. The last clock follows
    // byte 8204, so F7 stays the last byte on the wire. At i = 349 both conditions hold and the
    // clock goes first.
    for (size_t i = 0; i < dump.size(); ++i) {
        wire.push_back(dump[i]);
        if (i % 7 == 6) wire.push_back(0xF8);
        if (i % 50 == 49) wire.push_back(0xFE);
    }
    return wire;
}

}  // namespace

TEST_F(SysExAssembly, DumpInterleavedWithClockAndActiveSensingArrivesUnchanged) {
    const Bytes dump = MakeSysEx(8208);
    // 0 puts no limit on the events of a poll; 5 spreads the dump over many polls, so it has to be
    // assembled piece by piece.
    for (int eventsPerPoll : {0, 5}) {
        SCOPED_TRACE(eventsPerPoll);
        unit.SetEventsPerPoll(eventsPerPoll);
        CRecordingListener listener;
        unit.Receive(WithRealTime(dump));
        ASSERT_TRUE(ListenForSysEx(&listener, &listener));
        EXPECT_TRUE(IsListeningForSysEx());
        // The dump fills 2052 words, and the 1336 real-time bytes are events of their own: 3388
        // events, or up to 678 polls at five each, far past the default limit of 100.
        PollUntilIdle(10000);

        ASSERT_EQ(listener.m_received.size(), 1u);
        EXPECT_EQ(listener.m_received[0], dump);
        Calls calls = listener.Take();
        // Guards the end() - 2 below and asks for at least one progress or idle call before the
        // outcome.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"complete", "received"}));
        for (size_t i = 0; i + 2 < calls.size(); ++i)
            ASSERT_TRUE(calls[i] == "progress" || calls[i] == "idle") << calls[i];
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    }
}

TEST_F(SysExAssembly, MessageSplitOverTwoPollsArrivesWhole) {
    const Bytes dump = MakeSysEx(100);
    CRecordingListener listener;
    ASSERT_TRUE(ListenForSysEx(&listener, &listener));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"idle"}));

    // 61 bytes are 15 whole words and one byte more, so the cut falls inside a word.
    unit.Receive(Bytes(dump.begin(), dump.begin() + 61));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"progress"}));
    EXPECT_TRUE(IsListeningForSysEx());

    unit.Receive(Bytes(dump.begin() + 61, dump.end()));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"complete", "received"}));
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(listener.m_received[0], dump);
}

TEST_F(SysExAssembly, SecondMessageOfAPollWaitsForTheNextListen) {
    const Bytes first = MakeSysEx(50, 1);
    const Bytes second = MakeSysEx(70, 2);
    unit.Receive(first);
    unit.Receive(second);

    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(listener.m_received[0], first);
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    EXPECT_EQ(unit.QueuedEvents(), 0u);  // the second one is read, and held by the layer

    // Idle passes do not hand the held events to message listeners.
    CRecordingListener messages;
    AddMIDIMessageListener(&messages);
    PollMIDI();
    EXPECT_TRUE(messages.Take().empty());

    ListenForSysEx(&listener, &listener);
    // The unit's queue is empty by now, so this message can come only from the events the layer
    // held back.
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 2u);
    EXPECT_EQ(listener.m_received[1], second);
}

TEST_F(SysExAssembly, ReceiverMayListenAgainFromTheCall) {
    const Bytes first = MakeSysEx(9, 1);
    const Bytes second = MakeSysEx(13, 2);
    unit.Receive(first);
    unit.Receive(second);

    CRecordingListener listener;
    // Runs inside OnSysExReceived, for both messages. The listen started here must survive the
    // return from the callback, which the check between the two polls shows.
    listener.m_onReceived = [&] {
        EXPECT_FALSE(IsListeningForSysEx());  // already dropped and idle
        ListenForSysEx(&listener, &listener);
    };
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    EXPECT_TRUE(IsListeningForSysEx());
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 2u);
    EXPECT_EQ(listener.m_received[0], first);
    EXPECT_EQ(listener.m_received[1], second);
}

// A dialog answers the outcome of a receive with a send, from whichever callback tells it; the
// layer is idle by then, so the send stays queued and is written at the next poll.
TEST_F(SysExAssembly, SendQueuedFromAReceiveCallbackIsWritten) {
    enum eFrom { eFromComplete, eFromReceived, eFromFailed, eFromInterrupted };
    struct Case {
        const char* name;
        Bytes input;
        bool pollFails;
        eFrom from;
        Calls receiveCalls;
    };
    const Bytes kBroken = {0xF0, 0x01, 0x02, 0x90, 0x3C, 0x64};
    const Case kCases[] = {
        {"complete, from OnTransferComplete",
         MakeSysEx(12),
         false,
         eFromComplete,
         {"complete", "received"}},
        {"complete, from OnSysExReceived",
         MakeSysEx(12),
         false,
         eFromReceived,
         {"complete", "received"}},
        {"note-on inside, from OnTransferFailed",
         kBroken,
         false,
         eFromFailed,
         {"failed", "interrupted"}},
        {"note-on inside, from OnSysExInterrupted",
         kBroken,
         false,
         eFromInterrupted,
         {"failed", "interrupted"}},
        {"input error, from OnTransferFailed",
         MakeSysEx(12),
         true,
         eFromFailed,
         {"failed", "interrupted"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture runs SetUp once per test, so each round does it by hand: reset the unit,
        // reset the layer, then add and select the devices again, which also renews the two ids.
        unit.Reset();
        ResetMIDIState();
        SetUp();
        const Bytes answer = MakeSysEx(20, 3);
        CRecordingListener answerProgress;
        CRecordingListener listener;
        auto send = [&] { SendSysEx(answer, &answerProgress); };
        switch (c.from) {
            case eFromComplete:
                listener.m_onComplete = send;
                break;
            case eFromReceived:
                listener.m_onReceived = send;
                break;
            case eFromFailed:
                listener.m_onFailed = send;
                break;
            case eFromInterrupted:
                listener.m_onInterrupted = send;
                break;
        }
        ASSERT_TRUE(ListenForSysEx(&listener, &listener));
        unit.Receive(c.input);
        if (c.pollFails) unit.FailNextPoll(pmHostError);
        PollMIDI();
        // The order of the calls does not depend on where the send came from: after a send from
        // OnTransferComplete the receiver still gets its received call.
        EXPECT_EQ(listener.Take(), c.receiveCalls);
        // If the layer set itself to idle after the callbacks, the send just queued would be lost;
        // the state must still be sending.
        EXPECT_EQ(GetMIDIState(), eMIDISending);

        PollMIDI();
        ASSERT_EQ(unit.Written().size(), 1u);
        EXPECT_EQ(unit.Written()[0].bytes, answer);
        EXPECT_EQ(answerProgress.Take(), (Calls{"progress", "complete"}));
        EXPECT_TRUE(listener.Take().empty());
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    }
}

// Listening again after an interruption is not undone by the layer.
TEST_F(SysExAssembly, ReceiverMayListenAgainFromAnInterruption) {
    CRecordingListener listener;
    listener.m_onInterrupted = [&] { EXPECT_TRUE(ListenForSysEx(&listener, &listener)); };
    ASSERT_TRUE(ListenForSysEx(&listener, &listener));
    unit.Receive({0xF0, 0x01, 0x90, 0x3C, 0x64});
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"failed", "interrupted"}));
    EXPECT_TRUE(IsListeningForSysEx());

    unit.Receive(MakeSysEx(16, 4));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"complete", "received"}));
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(listener.m_received[0], MakeSysEx(16, 4));
}

TEST_F(SysExAssembly, NoteOnInTheMiddleOfADumpInterruptsIt) {
    const Bytes dump = MakeSysEx(200);
    // 101 bytes are 25 words and one byte more, so the note-on cuts a word that was still filling.
    // Unlike a clock byte, a note-on may not appear inside a SysEx message and ends it.
    Bytes wire(dump.begin(), dump.begin() + 101);
    for (unsigned char b : {0x90, 0x3C, 0x64}) wire.push_back(b);
    unit.Receive(wire);

    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"failed", "interrupted"}));
    EXPECT_TRUE(listener.m_received.empty());
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);

    // Nothing of the broken message is left over for the next listen.
    unit.Receive(MakeSysEx(20, 5));
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(listener.m_received[0], MakeSysEx(20, 5));
}

TEST_F(SysExAssembly, ShortMessagesWhileListeningAreNotPassedOn) {
    CRecordingListener messages;
    AddMIDIMessageListener(&messages);
    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    // No message has begun, so the note, the controller change and the clock have nothing to
    // interrupt. The poll counts as idle, and the message listener gets none of them while the
    // listen is on.
    unit.Receive({0x90, 0x3C, 0x64, 0xB0, 0x07, 0x64, 0xF8});
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"idle"}));
    EXPECT_TRUE(messages.Take().empty());

    // A message that does follow still arrives whole.
    unit.Receive(MakeSysEx(10));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"complete", "received"}));
    EXPECT_EQ(listener.m_received.at(0), MakeSysEx(10));
}

TEST_F(SysExAssembly, ListeningNeedsAnInputStream) {
    CRecordingListener listener;
    // SetUp has already opened the input; the failed reopening leaves the layer without a stream,
    // so the listen is refused and the state stays idle.
    unit.FailOpen(inputId, pmHostError);
    EXPECT_FALSE(OpenMIDIInput());
    EXPECT_FALSE(ListenForSysEx(&listener, &listener));
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    PollMIDI();
    EXPECT_TRUE(listener.Take().empty());
}

// A system common message or a stray end byte is not the start of a dump: it neither fails the
// listen nor hands over a message.
TEST_F(SysExAssembly, OnlyF0StartsAMessage) {
    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    unit.Receive({0xF2, 0x10, 0x20, 0xF1, 0x05, 0xF6});
    unit.ReceiveEvent(0xF7);
    // ReceiveEvent queues a word as it is. This one is 0x00F70201, which looks like the last word
    // of a message whose F0 never came.
    unit.ReceiveEvent(Pm_Message(0x01, 0x02, 0xF7));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"idle"}));
    EXPECT_TRUE(IsListeningForSysEx());

    unit.Receive(MakeSysEx(12));
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"complete", "received"}));
    EXPECT_EQ(listener.m_received.at(0), MakeSysEx(12));
}

TEST_F(SysExAssembly, InputFaultsInterruptTheReception) {
    struct Case {
        const char* name;
        std::function<void(CSimulatedMIDIUnit&)> fault;
    };
    const Case kCases[] = {
        {"failing poll", [](CSimulatedMIDIUnit& u) { u.FailNextPoll(pmHostError); }},
        {"failing read", [](CSimulatedMIDIUnit& u) { u.FailNextRead(pmHostError); }},
        {"buffer overflow", [](CSimulatedMIDIUnit& u) { u.FailNextRead(pmBufferOverflow); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        StopSysEx();
        const Bytes dump = MakeSysEx(300);
        CRecordingListener listener;
        ListenForSysEx(&listener, &listener);
        unit.Receive(Bytes(dump.begin(), dump.begin() + 100));
        PollMIDI();
        EXPECT_EQ(listener.Take(), (Calls{"progress"}));

        // Set before the rest is queued, so the poll that could finish the dump, F7 included,
        // meets the fault. The outcome has to be failed, not a dump with a hole in it.
        c.fault(unit);
        unit.Receive(Bytes(dump.begin() + 100, dump.end()));
        PollMIDI();
        EXPECT_EQ(listener.Take(), (Calls{"failed", "interrupted"}));
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
        EXPECT_TRUE(listener.m_received.empty());
    }
}

// The unit's buffer is smaller than the dump: events are lost, and the read says so.
TEST_F(SysExAssembly, OverflowOfTheInputBufferLosesTheDump) {
    // The size is taken when the stream is opened, so the value is set for this one call and then
    // put back. The 8208 bytes below make 2052 events for a buffer of 64.
    g_InBufSize = 64;
    ASSERT_TRUE(OpenMIDIInput());
    g_InBufSize = 4000;
    EXPECT_EQ(unit.OpenCalls().back().bufferSize, 64);

    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    unit.Receive(MakeSysEx(8208));
    PollUntilIdle();
    // No progress call comes first: the read that reports the overflow ends the listen at once.
    EXPECT_EQ(listener.Take(), (Calls{"failed", "interrupted"}));
    EXPECT_TRUE(listener.m_received.empty());
}

TEST_F(SysExAssembly, ReceiveBufferIsCapped) {
    // A buffer this large keeps the overflow path out of play, so that the outcome depends on the
    // cap alone.
    g_InBufSize = 300000;
    ASSERT_TRUE(OpenMIDIInput());
    g_InBufSize = 4000;
    // The cap is inclusive: a message of exactly that size is delivered, and one byte more ends
    // the listen.
    for (size_t size : {kMaxSysExReceiveSize, kMaxSysExReceiveSize + 1}) {
        SCOPED_TRACE(size);
        CRecordingListener listener;
        ListenForSysEx(&listener, nullptr);
        unit.Receive(MakeSysEx(size));
        PollUntilIdle(2000);
        if (size == kMaxSysExReceiveSize) {
            EXPECT_EQ(listener.Take(), (Calls{"received"}));
            EXPECT_EQ(listener.m_received.at(0).size(), size);
        } else {
            EXPECT_EQ(listener.Take(), (Calls{"interrupted"}));
        }
        StopSysEx();
    }
}

TEST_F(SysExAssembly, StopDropsTheMessageBeingAssembled) {
    const Bytes dump = MakeSysEx(100);
    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    unit.Receive(Bytes(dump.begin(), dump.begin() + 50));
    PollMIDI();
    StopSysEx();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);

    // The rest of the dropped dump ends in F7 but has no F0 before it, so it starts nothing, and
    // the 30-byte message after it is the first to arrive.
    unit.Receive(Bytes(dump.begin() + 50, dump.end()));
    unit.Receive(MakeSysEx(30, 7));
    listener.Take();
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(listener.m_received[0], MakeSysEx(30, 7));
}

// A listen left in the middle of a message, by an upload or by listening again, leaves nothing
// for the next message to be glued to, whether or not the rest of the old one still comes.
TEST_F(SysExAssembly, ListenLeftMidMessageLeavesNothingBehind) {
    enum eLeave { eByUpload, eByListeningAgain };
    struct Case {
        const char* name;
        eLeave leave;
        bool restArrives;
    };
    const Case kCases[] = {
        {"upload, then the next message", eByUpload, false},
        {"upload, then the rest and the next message", eByUpload, true},
        {"listening again, then the next message", eByListeningAgain, false},
        {"listening again, then the rest and the next message", eByListeningAgain, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        unit.Reset();
        ResetMIDIState();
        SetUp();
        const Bytes old = MakeSysEx(60, 1);
        // The lengths differ so that a mix-up shows in the size: the 47 old bytes glued in front
        // of this message would give 77 bytes, not 30.
        const Bytes next = MakeSysEx(30, 2);
        const size_t split = 47;  // inside a word, so the rest begins mid-word
        CRecordingListener listener;
        ASSERT_TRUE(ListenForSysEx(&listener, &listener));
        unit.Receive(Bytes(old.begin(), old.begin() + split));
        PollMIDI();
        EXPECT_EQ(listener.Take(), (Calls{"progress"}));

        if (c.leave == eByUpload) {
            CRecordingListener upload;
            SendSysEx(MakeSysEx(20, 3), &upload);
            PollMIDI();
            EXPECT_EQ(upload.Take(), (Calls{"progress", "complete"}));
        }
        // In the listening-again cases this call is itself what leaves the old message; after an
        // upload it starts a fresh listen.
        ASSERT_TRUE(ListenForSysEx(&listener, &listener));
        if (c.restArrives) unit.Receive(Bytes(old.begin() + split, old.end()));
        unit.Receive(next);
        PollUntilIdle();

        ASSERT_EQ(listener.m_received.size(), 1u);
        EXPECT_EQ(listener.m_received[0].size(), next.size());
        EXPECT_EQ(listener.m_received[0], next);
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    }
}

// A send clears only what was being assembled: a message already read waits for the next listen.
TEST_F(SysExAssembly, MessageReadBeforeAnUploadStillArrives) {
    const Bytes first = MakeSysEx(40, 1);
    const Bytes second = MakeSysEx(30, 2);
    unit.Receive(first);
    unit.Receive(second);
    CRecordingListener listener;
    ListenForSysEx(&listener, &listener);
    // One poll reads both messages; the first is delivered and the second waits in the layer.
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 1u);
    EXPECT_EQ(unit.QueuedEvents(), 0u);

    SendSysEx(MakeSysEx(20, 3), &listener);
    PollMIDI();
    ASSERT_EQ(unit.Written().size(), 1u);
    ListenForSysEx(&listener, &listener);
    PollMIDI();
    ASSERT_EQ(listener.m_received.size(), 2u);
    EXPECT_EQ(listener.m_received[1], second);
}

// The receiver reads the whole message even after listening again, or sending, from the call.
TEST_F(SysExAssembly, MessageSurvivesAListenOrSendFromTheCall) {
    struct CActingReceiver : ISysExListener {
        std::function<void()> m_act;
        std::vector<Bytes> m_received;
        void OnSysExReceived(const std::vector<unsigned char>& message) override {
            // The action has to run before the copy: if the listen or the send reused the buffer
            // behind message, the copy would no longer match what was sent.
            m_act();
            m_received.push_back(message);
        }
        void OnSysExInterrupted() override { ADD_FAILURE() << "interrupted"; }
    };
    // Lives outside the loop because the send is still queued when its round ends, and that send
    // refers to this listener.
    CRecordingListener upload;
    const std::pair<const char*, std::function<void(CActingReceiver&)>> kActs[] = {
        {"listen again", [](CActingReceiver& r) { ListenForSysEx(&r, nullptr); }},
        {"send", [&](CActingReceiver&) { SendSysEx(MakeSysEx(20, 3), &upload); }},
    };
    for (const auto& [name, act] : kActs) {
        SCOPED_TRACE(name);
        // The listen-again round leaves the layer listening; this ends that before the next
        // receiver is set up.
        StopSysEx();
        CActingReceiver receiver;
        receiver.m_act = [&] { act(receiver); };
        unit.Receive(MakeSysEx(64, 5));
        ASSERT_TRUE(ListenForSysEx(&receiver, nullptr));
        PollMIDI();
        ASSERT_EQ(receiver.m_received.size(), 1u);
        EXPECT_EQ(receiver.m_received[0], MakeSysEx(64, 5));
    }
}

TEST_F(SysExAssembly, DestroyedReceiverEndsTheListen) {
    auto* receiver = new CRecordingListener;
    CRecordingListener progress;
    ListenForSysEx(receiver, &progress);
    // One full word and one byte more: enough for a progress call, not for an outcome.
    unit.Receive(Bytes{0xF0, 0x01, 0x02, 0x03, 0x04});
    PollMIDI();
    delete receiver;
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    unit.Receive(Bytes{0x03, 0xF7});
    PollMIDI();
    // The one progress call dates from before the deletion. The end of the listen is not announced
    // as failed, and the late 03 F7 causes no call.
    EXPECT_EQ(progress.Take(), (Calls{"progress"}));
}

// The progress listener may close the window that is the receiver when it learns the outcome.
TEST_F(SysExAssembly, ReceiverDestroyedByTheProgressCallback) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        auto* receiver = new CRecordingListener;
        CRecordingListener progress;
        // Each round reaches one of the two hooks, so the receiver is deleted once. The progress
        // listener is told first, so the layer has to notice that the receiver is gone before
        // making the second call.
        progress.m_onComplete = [&] { delete receiver; };
        progress.m_onFailed = [&] { delete receiver; };
        ListenForSysEx(receiver, &progress);
        unit.Receive(complete ? MakeSysEx(10) : Bytes{0xF0, 0x01, 0x90, 0x01, 0x01});
        PollMIDI();
        EXPECT_EQ(progress.Take(), (Calls{complete ? "complete" : "failed"}));
        EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    }
}
