#include "MIDITestSupport.h"

namespace {

CSimulatedMIDIUnit& Unit() { return CSimulatedMIDIUnit::Get(); }

}  // namespace

TEST(MIDIDevices, InitialisationReadsTheDeviceCountAndOpensNothing) {
    Unit().AddDevice("A", true, false);
    Unit().AddDevice("B", false, true);
    EXPECT_FALSE(IsMIDIOpen());
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_TRUE(Unit().IsInitialised());
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    EXPECT_EQ(GetMIDIDeviceCount(), 2);
    EXPECT_TRUE(Unit().OpenCalls().empty());

    // Devices added later are seen only on request.
    Unit().AddDevice("C", true, false);
    EXPECT_EQ(GetMIDIDeviceCount(), 2);
    EXPECT_EQ(UpdateMIDIDeviceCount(), 3);
    EXPECT_EQ(GetMIDIDeviceCount(), 3);
}

TEST(MIDIDevices, FailedInitialisationChangesNothing) {
    Unit().AddDevice("A", true, false);
    Unit().FailInitialize(pmHostError);
    EXPECT_FALSE(InitialiseMIDI(true));
    EXPECT_EQ(GetMIDIState(), eMIDINotInitialised);
    EXPECT_EQ(GetMIDIDeviceCount(), -1);
    EXPECT_TRUE(PollMIDI());
}

TEST(MIDIDevices, SelectByNameTakesTheFirstMatchOfTheRightDirection) {
    Unit().AddDevice("Other Out", false, true);      // 0
    Unit().AddDevice("Brisca Port 1", false, true);  // 1
    Unit().AddDevice("Brisca Port 1", true, false);  // 2
    Unit().AddDevice("Brisca Port 2", true, false);  // 3
    ASSERT_TRUE(InitialiseMIDI(false));

    EXPECT_TRUE(SelectMIDIInputByName("Brisca"));
    EXPECT_EQ(g_MIDIInputDevice, 2);
    EXPECT_TRUE(SelectMIDIOutputByName("Brisca"));
    EXPECT_EQ(g_MIDIOutputDevice, 1);
    EXPECT_TRUE(SelectMIDIInputByName("Port 2"));
    EXPECT_EQ(g_MIDIInputDevice, 3);

    // Case matters, and a failed search changes nothing.
    EXPECT_FALSE(SelectMIDIInputByName("brisca"));
    EXPECT_FALSE(SelectMIDIOutputByName("Port 2"));
    EXPECT_EQ(g_MIDIInputDevice, 3);
    EXPECT_EQ(g_MIDIOutputDevice, 1);

    EXPECT_TRUE(MIDIDeviceExists("Other"));
    EXPECT_TRUE(MIDIDeviceExists("Port 2"));
    EXPECT_FALSE(MIDIDeviceExists("Harmak"));
}

TEST(MIDIDevices, SelectionChecksTheDirection) {
    int out = Unit().AddDevice("Out", false, true);
    int in = Unit().AddDevice("In", true, false);
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_FALSE(SelectMIDIInput(out));
    EXPECT_FALSE(SelectMIDIOutput(in));
    EXPECT_FALSE(SelectMIDIInput(7));
    EXPECT_FALSE(SelectMIDIInput(-1));
    EXPECT_EQ(g_MIDIInputDevice, -1);
    EXPECT_EQ(g_MIDIOutputDevice, -1);
    EXPECT_TRUE(Unit().OpenCalls().empty());
}

TEST(MIDIDevices, StreamsOpenWithTheBufferSizesAndLatency) {
    int in = Unit().AddDevice("In", true, false);
    int out = Unit().AddDevice("Out", false, true);
    ASSERT_TRUE(InitialiseMIDI(false));
    g_InBufSize = 1234;
    g_OutBufSize = 567;
    EXPECT_TRUE(SelectMIDIInput(in));
    EXPECT_TRUE(SelectMIDIOutput(out));
    ASSERT_EQ(Unit().OpenCalls().size(), 2u);
    struct Expected {
        bool input;
        int device;
        int32_t bufferSize;
        int32_t latency;
    };
    const Expected kExpected[] = {{true, in, 1234, 0}, {false, out, 567, 100}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& call = Unit().OpenCalls()[i];
        EXPECT_EQ(call.input, kExpected[i].input);
        EXPECT_EQ(call.device, kExpected[i].device);
        EXPECT_EQ(call.bufferSize, kExpected[i].bufferSize);
        EXPECT_EQ(call.latency, kExpected[i].latency);
        // No driver info and no time procedure: PortMidi keeps time itself.
        EXPECT_EQ(call.driverInfo, nullptr);
        EXPECT_EQ(call.timeProc, nullptr);
        EXPECT_EQ(call.timeInfo, nullptr);
    }

    // A changed size applies when the stream is opened again; the old stream is closed first.
    g_InBufSize = 4000;
    EXPECT_TRUE(OpenMIDIInput());
    EXPECT_EQ(Unit().CloseCalls(), 1);
    EXPECT_EQ(Unit().OpenCalls().back().bufferSize, 4000);
    EXPECT_EQ(Unit().OpenCalls().back().result, pmNoError);
    g_OutBufSize = 4000;

    TerminateMIDI();
    EXPECT_EQ(Unit().CloseCalls(), 3);
    EXPECT_FALSE(Unit().IsOpen(in));
    EXPECT_FALSE(Unit().IsOpen(out));
    EXPECT_FALSE(Unit().IsInitialised());
    EXPECT_TRUE(PollMIDI());
}

// A device whose stream does not open stays selected, but the selection reports the failure; in
// release mode nothing opens until the next reopen, so the selection is all there is to judge.
TEST(MIDIDevices, SelectFirstReportsWhetherTheStreamOpened) {
    struct Case {
        const char* name;
        bool release;
        bool inputFails;
        bool outputFails;
        bool inputResult;
        bool outputResult;
    };
    const Case kCases[] = {
        {"both open", false, false, false, true, true},
        {"input fails", false, true, false, false, true},
        {"output fails", false, false, true, true, false},
        {"release mode, both fail", true, true, true, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Unit().Reset();
        ResetMIDIState();
        int out = Unit().AddDevice("Out", false, true);
        int in = Unit().AddDevice("In", true, false);
        Unit().AddDevice("Second In", true, false);
        ASSERT_TRUE(InitialiseMIDI(c.release));
        if (c.inputFails) Unit().FailOpen(in, pmHostError);
        if (c.outputFails) Unit().FailOpen(out, pmHostError);

        EXPECT_EQ(SelectFirstMIDIInput(), c.inputResult);
        EXPECT_EQ(g_MIDIInputDevice, in);
        EXPECT_EQ(SelectFirstMIDIOutput(), c.outputResult);
        EXPECT_EQ(g_MIDIOutputDevice, out);
        EXPECT_EQ(Unit().IsOpen(in), !c.release && !c.inputFails);
        EXPECT_EQ(Unit().IsOpen(out), !c.release && !c.outputFails);
        // The same answer as selecting the device by its id.
        EXPECT_EQ(SelectMIDIInput(in), c.inputResult);
    }
}

TEST(MIDIDevices, NoFirstDeviceOfADirection) {
    Unit().AddDevice("Out", false, true);
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_FALSE(SelectFirstMIDIInput());
    EXPECT_EQ(g_MIDIInputDevice, -1);
}

// PortMidi may give no record, or one without a name, even for an id below the count.
TEST(MIDIDevices, MissingDeviceInfoReadsAsNothing) {
    int hidden = Unit().AddDevice("Hidden In", true, true);
    int nameless = Unit().AddDevice("", true, false);
    Unit().ClearDeviceName(nameless);
    Unit().HideDeviceInfo(hidden);
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_EQ(GetMIDIDeviceName(hidden), "");
    EXPECT_FALSE(IsMIDIInputDevice(hidden));
    EXPECT_FALSE(IsMIDIOutputDevice(hidden));
    EXPECT_EQ(GetMIDIDeviceName(nameless), "");
    EXPECT_TRUE(IsMIDIInputDevice(nameless));
    EXPECT_FALSE(SelectMIDIInputByName("Hidden"));
    EXPECT_FALSE(MIDIDeviceExists("Hidden"));
    EXPECT_TRUE(SelectMIDIInputByName(""));
    EXPECT_EQ(g_MIDIInputDevice, nameless);
    EXPECT_EQ(FormatMIDIDeviceList(), "2 MIDI devices\n0 none   \n1 input  \n");
}

TEST(MIDIDevices, DeviceListForTheCommandLine) {
    Unit().AddDevice("Harmak Port 1", true, false);
    Unit().AddDevice("Harmak Port 1", false, true);
    ASSERT_TRUE(InitialiseMIDI(false));
    EXPECT_EQ(FormatMIDIDeviceList(),
              "2 MIDI devices\n0 input  Harmak Port 1\n1 output Harmak Port 1\n");
}

TEST(MIDIDevices, ReleaseModeOpensAndClosesOnRequest) {
    int in = Unit().AddDevice("In", true, false);
    int out = Unit().AddDevice("Out", false, true);
    ASSERT_TRUE(InitialiseMIDI(true));
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    EXPECT_FALSE(IsMIDIOpen());

    // Selecting only records the device.
    EXPECT_TRUE(SelectMIDIInput(in));
    EXPECT_TRUE(SelectMIDIOutput(out));
    EXPECT_TRUE(Unit().OpenCalls().empty());

    // A reopen that fails is tried again after the next release request (the table below).
    Unit().FailOpen(out, pmHostError);
    EXPECT_TRUE(RequestMIDIReopen());
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    Unit().FailOpen(out, pmNoError);
    RequestMIDIRelease();
    RequestMIDIReopen();
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    EXPECT_TRUE(Unit().IsOpen(in));
    EXPECT_TRUE(Unit().IsOpen(out));

    // A release waits for the send in progress.
    CRecordingListener listener;
    SendSysEx(MakeSysEx(10), &listener);
    RequestMIDIRelease();
    PollMIDI();
    EXPECT_EQ(Unit().Written().size(), 1u);
    EXPECT_TRUE(Unit().IsOpen(out));
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    EXPECT_FALSE(Unit().IsOpen(in));
    EXPECT_FALSE(Unit().IsOpen(out));

    // The device dialog's release and reopen close and reopen on the next two passes.
    RequestMIDIReopen();
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    RequestMIDIRelease();
    RequestMIDIReopen();
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

// In release mode the layer holds both streams or none, whatever it is asked, and a reopen that
// fails waits for the next release request instead of taking the device at every pass. One run
// of steps, as the application's activations, the device dialog and the preferences make them.
TEST(MIDIDevices, ReleaseModeHoldsBothStreamsOrNone) {
    int in = Unit().AddDevice("In", true, false);
    int out = Unit().AddDevice("Out", false, true);
    ASSERT_TRUE(InitialiseMIDI(true));
    ASSERT_TRUE(SelectMIDIInput(in));
    ASSERT_TRUE(SelectMIDIOutput(out));
    struct Step {
        const char* name;
        std::function<void()> act;
        int passes;
        size_t opens;  // open calls so far
        bool open;     // both streams held, and the state idle; else neither held, closed
    };
    const Step kSteps[] = {
        {"reopen with the output taken",
         [&] {
             Unit().FailOpen(out, pmHostError);
             RequestMIDIReopen();
         },
         10, 2, false},
        {"a second reopen without a release", [] { RequestMIDIReopen(); }, 10, 2, false},
        {"released; the output is freed in the background",
         [&] {
             RequestMIDIRelease();
             Unit().FailOpen(out, pmNoError);
         },
         10, 2, false},
        {"reopen on return", [] { RequestMIDIReopen(); }, 1, 4, true},
        {"release", [] { RequestMIDIRelease(); }, 1, 4, false},
        {"input reopened for a new buffer size while closed, then a release",
         [] {
             EXPECT_TRUE(OpenMIDIInput());
             RequestMIDIRelease();
         },
         1, 5, false},
        {"reopen with the input taken",
         [&] {
             Unit().FailOpen(in, pmHostError);
             RequestMIDIReopen();
         },
         10, 6, false},
        {"device dialog: release and reopen after the input is freed",
         [&] {
             Unit().FailOpen(in, pmNoError);
             RequestMIDIRelease();
             RequestMIDIReopen();
         },
         1, 8, true},
        {"release", [] { RequestMIDIRelease(); }, 1, 8, false},
        {"reopen and release before a pass",
         [] {
             RequestMIDIReopen();
             RequestMIDIRelease();
         },
         10, 8, false},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.act();
        for (int i = 0; i < step.passes; ++i) EXPECT_TRUE(PollMIDI());
        EXPECT_EQ(Unit().OpenCalls().size(), step.opens);
        EXPECT_EQ(Unit().IsOpen(in), step.open);
        EXPECT_EQ(Unit().IsOpen(out), step.open);
        EXPECT_EQ(GetMIDIState(), step.open ? eMIDIIdle : eMIDIClosed);
        EXPECT_EQ(IsMIDIOpen(), step.open);
    }
}

// With the streams released, a queued send fails and leaves the layer closed, so the next reopen
// request still opens the streams.
TEST(MIDIDevices, SendWhileReleasedKeepsTheLayerClosed) {
    int out = Unit().AddDevice("Out", false, true);
    ASSERT_TRUE(InitialiseMIDI(true));
    SelectMIDIOutput(out);
    CRecordingListener listener;
    SendSysEx(MakeSysEx(10), &listener);
    PollMIDI();
    EXPECT_EQ(listener.Take(), (Calls{"progress", "failed"}));
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    StopSysEx();
    EXPECT_EQ(GetMIDIState(), eMIDIClosed);
    RequestMIDIReopen();
    PollMIDI();
    EXPECT_TRUE(Unit().IsOpen(out));
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
}

TEST(MIDIDevices, RequestsHaveNoEffectOutsideReleaseMode) {
    int in = Unit().AddDevice("In", true, false);
    ASSERT_TRUE(InitialiseMIDI(false));
    ASSERT_TRUE(SelectMIDIInput(in));
    RequestMIDIRelease();
    EXPECT_FALSE(RequestMIDIReopen());
    PollMIDI();
    PollMIDI();
    EXPECT_EQ(GetMIDIState(), eMIDIIdle);
    EXPECT_TRUE(Unit().IsOpen(in));
    EXPECT_EQ(Unit().CloseCalls(), 0);
}

// Every 201st idle poll asks PortMidi whether the input is still there.
TEST(MIDIDevices, InputHealthCheckOnThe201stPoll) {
    int in = Unit().AddDevice("In", true, false);
    ASSERT_TRUE(InitialiseMIDI(false));

    // No input selected: nothing is checked.
    Unit().SetHostError(true);
    for (int i = 0; i < 450; ++i) ASSERT_TRUE(PollMIDI()) << i;

    ASSERT_TRUE(SelectMIDIInput(in));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 200; ++i) ASSERT_TRUE(PollMIDI()) << i;
        EXPECT_FALSE(PollMIDI());
    }
    Unit().SetHostError(false);
    for (int i = 1; i <= 201; ++i) ASSERT_TRUE(PollMIDI()) << i;

    // An input that could not be opened counts as lost.
    Unit().FailOpen(in, pmHostError);
    EXPECT_FALSE(OpenMIDIInput());
    for (int i = 1; i <= 200; ++i) ASSERT_TRUE(PollMIDI()) << i;
    EXPECT_FALSE(PollMIDI());
    EXPECT_FALSE(IsMIDIInputHealthy());
}

TEST(MIDIDevices, CheckMIDIInputHealthCountsItsCalls) {
    int in = Unit().AddDevice("In", true, false);
    ASSERT_TRUE(InitialiseMIDI(false));
    ASSERT_TRUE(SelectMIDIInput(in));
    EXPECT_TRUE(IsMIDIInputHealthy());
    Unit().SetHostError(true);
    EXPECT_FALSE(IsMIDIInputHealthy());
    for (int i = 1; i <= 200; ++i) ASSERT_TRUE(CheckMIDIInputHealth()) << i;
    EXPECT_FALSE(CheckMIDIInputHealth());
    EXPECT_TRUE(CheckMIDIInputHealth());
}
