#pragma once

// The simulated MIDI unit behind the PortMidi functions that the test executables link in place
// of the real library (FakePortMidi.cpp defines exactly the PortMidi calls the MIDI layer makes,
// against the real portmidi.h). Devices, input as PortMidi delivers it, faults, and a virtual
// clock that SleepMilliseconds advances. The test main resets it before every test.

#include <portmidi.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CSimulatedMIDIUnit {
public:
    struct OpenCall {
        bool input;
        PmDeviceID device;
        void* driverInfo;
        int32_t bufferSize;
        PmTimeProcPtr timeProc;
        void* timeInfo;
        int32_t latency;  // 0 for an input
        PmError result;
    };

    struct WrittenMessage {
        long virtualTime;  // the clock when PortMidi was called
        PmTimestamp when;
        std::vector<unsigned char> bytes;  // through the first F7, as PortMidi sends it
    };

    static CSimulatedMIDIUnit& Get();

    // No devices, clock at 0, nothing queued, recorded or failing; PortMidi not initialised.
    void Reset();

    // Devices, in id order from 0.
    int AddDevice(const std::string& name, bool input, bool output);
    // Pm_GetDeviceInfo gives null for this valid id, or a record without a name.
    void HideDeviceInfo(int device);
    void ClearDeviceName(int device);
    void FailOpen(int device, PmError error);
    // The next open of any stream fails with the error; the one after it opens as usual.
    void FailNextOpen(PmError error) { m_nextOpenError = error; }
    void FailInitialize(PmError error) { m_initializeError = error; }
    bool IsInitialised() const { return m_initialised; }
    bool IsOpen(int device) const;

    // Input. Receive parses the bytes as they come over the wire and queues the events PortMidi
    // would make of them: SysEx bytes four to an event, a real-time byte as its own event ahead
    // of the SysEx word that is filling, a short message one event. ReceiveEvent queues one raw
    // event. Queued events reach the stream's buffer a few per poll (SetEventsPerPoll; 0, the
    // default, releases all at once); past the buffer size given when the stream was opened
    // they are lost and the next read reports an overflow.
    void Receive(const std::vector<unsigned char>& bytes);
    void ReceiveEvent(PmMessage message);
    void SetEventsPerPoll(int count) { m_eventsPerPoll = count; }
    size_t QueuedEvents() const { return m_wire.size() + m_buffered.size(); }

    // Faults, each taken by the next matching call on the input (poll, read) or output (write).
    void FailNextPoll(PmError error) { m_pollError = error; }
    void FailNextRead(PmError error) { m_readError = error; }
    void FailNextWrite(PmError error) { m_writeError = error; }
    void SetHostError(bool on) { m_hostError = on; }

    // What the layer did.
    const std::vector<OpenCall>& OpenCalls() const { return m_openCalls; }
    const std::vector<WrittenMessage>& Written() const { return m_written; }
    int PollCalls() const { return m_pollCalls; }
    int CloseCalls() const { return m_closeCalls; }

    // The virtual clock, in milliseconds, and every pause requested through SleepMilliseconds.
    long Now() const { return m_now; }
    const std::vector<int>& Sleeps() const { return m_sleeps; }
    void Sleep(int milliseconds);

    // The PortMidi calls, reached from the C functions.
    PmError Initialize();
    PmError Terminate();
    int CountDevices() const { return static_cast<int>(m_devices.size()); }
    const PmDeviceInfo* GetDeviceInfo(PmDeviceID id) const;
    PmError Open(PortMidiStream** stream, const OpenCall& call);
    PmError Close(PortMidiStream* stream);
    PmError Poll(PortMidiStream* stream);
    int Read(PortMidiStream* stream, PmEvent* buffer, int32_t length);
    PmError WriteSysEx(PortMidiStream* stream, PmTimestamp when, const unsigned char* msg);
    int HasHostError(PortMidiStream* stream);

private:
    struct Device {
        std::string name;
        PmDeviceInfo info;
        bool hidden = false;
        PmError openError = pmNoError;
        void* stream = nullptr;
    };
    struct Stream {
        int device;
        bool input;
        int32_t bufferSize;
    };

    Stream* Find(PortMidiStream* stream, bool input, const char* call);
    void Queue(PmMessage message);
    void FlushSysExWord();

    std::deque<Device> m_devices;  // a deque keeps each record (and its name) in place
    std::vector<Stream*> m_streams;
    std::vector<OpenCall> m_openCalls;
    std::vector<WrittenMessage> m_written;
    std::deque<PmEvent> m_wire;
    std::deque<PmEvent> m_buffered;
    bool m_overflow = false;
    int m_eventsPerPoll = 0;
    PmError m_initializeError = pmNoError;
    PmError m_nextOpenError = pmNoError;
    PmError m_pollError = pmNoError;
    PmError m_readError = pmNoError;
    PmError m_writeError = pmNoError;
    bool m_hostError = false;
    bool m_initialised = false;
    int m_pollCalls = 0;
    int m_closeCalls = 0;
    long m_now = 0;
    std::vector<int> m_sleeps;
    // The wire parser's state.
    bool m_inSysEx = false;
    uint32_t m_sysExWord = 0;
    int m_sysExShift = 0;
    std::vector<unsigned char> m_shortMessage;
    int m_shortLength = 0;
    unsigned char m_runningStatus = 0;
};
