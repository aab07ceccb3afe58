// SysEx assembly in the MIDI layer: the input drives the simulated unit's event stream while the
// layer listens, and the receiver listens again after every message and every interruption.
//
// Byte 0 chooses the form of the rest:
//   bits 0-1  events the unit releases per poll: all, 1, 3 or 7
//   bits 2-3  0, 1: a clean stream is made of the rest (below); 2: the rest goes over the wire
//             as it is; 3: the rest is taken as raw PortMidi event words, four bytes each
//   bits 4-5  the input buffer size in events: 16, 256, 4000 or a million (clean streams always
//             get a million, so none overflows)
//   bit 6     the 3rd poll fails, bit 7 the 5th read fails
// Properties: every message handed over is F0, data bytes, F7; over a wire of SysEx and
// real-time bytes only, each is a run of the wire bytes with the real-time bytes taken out; a clean
// stream (messages, short messages between them and real-time bytes anywhere, with no fault)
// arrives exactly, message by message, with no interruption; polling ends with nothing left queued.

#include "FakePortMidi.h"
#include "FuzzSupport.h"
#include "midi/MIDILayer.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CReceiver : public ISysExListener, public IProgressListener {
public:
    std::vector<Bytes> m_messages;
    int m_interruptions = 0;
    int m_completes = 0;
    int m_fails = 0;

    void OnSysExReceived(const std::vector<unsigned char>& message) override {
        FUZZ_CHECK(m_completes == static_cast<int>(m_messages.size()) + 1,
                   "a message arrived without OnTransferComplete before it");
        m_messages.push_back(message);
        FUZZ_CHECK(ListenForSysEx(this, this), "cannot listen again");
    }
    void OnSysExInterrupted() override {
        ++m_interruptions;
        FUZZ_CHECK(m_fails == m_interruptions, "an interruption without OnTransferFailed");
    }
    void OnTransferProgress() override {}
    void OnTransferIdle() override {}
    void OnTransferComplete() override { ++m_completes; }
    void OnTransferFailed() override { ++m_fails; }
};

// A stream of whole messages from any bytes, and the messages it carries.
Bytes MakeCleanStream(const uint8_t* data, size_t size, std::vector<Bytes>& messages) {
    Bytes wire;
    bool inside = false;
    auto begin = [&] {
        wire.push_back(0xF0);
        messages.push_back({0xF0});
        inside = true;
    };
    auto end = [&] {
        wire.push_back(0xF7);
        messages.back().push_back(0xF7);
        inside = false;
    };
    for (size_t i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            if (!inside) begin();
            wire.push_back(b);
            messages.back().push_back(b);
        } else if (b < 0xC0) {
            if (inside)
                end();
            else  // a note-on between messages, which the listening layer drops
                wire.insert(wire.end(), {static_cast<unsigned char>(0x90 | (b & 0x0F)),
                                         static_cast<unsigned char>(b & 0x7F), 0x40});
        } else if (b < 0xF8) {
            wire.push_back(static_cast<unsigned char>(0xF8 | (b & 0x07)));  // real time
        } else {
            if (inside) end();
            begin();
        }
    }
    if (inside) end();
    return wire;
}

bool IsRunOf(const Bytes& message, const Bytes& wire) {
    return std::search(wire.begin(), wire.end(), message.begin(), message.end()) != wire.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned char config = data[0];
    const uint8_t* payload = data + 1;
    const size_t payloadSize = size - 1;
    const int kPerPoll[] = {0, 1, 3, 7};
    const int kBufferSizes[] = {16, 256, 4000, 1 << 20};
    const int form = (config >> 2) & 3;
    const bool clean = form < 2;
    const bool faults = !clean && (config & 0xC0);

    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    unit.Reset();
    ResetMIDIState();
    const int input = unit.AddDevice("Harmak Port 1", true, false);
    g_InBufSize = clean ? (1 << 20) : kBufferSizes[(config >> 4) & 3];
    FUZZ_CHECK(InitialiseMIDI(false) && SelectMIDIInput(input), "the simulated input won't open");
    unit.SetEventsPerPoll(kPerPoll[config & 3]);

    std::vector<Bytes> expected;
    Bytes wire;
    if (clean) {
        wire = MakeCleanStream(payload, payloadSize, expected);
        unit.Receive(wire);
    } else if (form == 2) {
        wire.assign(payload, payload + payloadSize);
        unit.Receive(wire);
    } else {
        for (size_t i = 0; i + 4 <= payloadSize; i += 4)
            unit.ReceiveEvent(static_cast<PmMessage>(payload[i] | payload[i + 1] << 8 |
                                                     payload[i + 2] << 16 |
                                                     static_cast<uint32_t>(payload[i + 3]) << 24));
    }

    {
        CReceiver receiver;
        FUZZ_CHECK(ListenForSysEx(&receiver, &receiver), "cannot listen");
        const size_t limit = 8 * (unit.QueuedEvents() + 4) + 50;
        int polls = 0;
        for (size_t i = 0; i < limit; ++i) {
            if (faults && polls == 2 && (config & 0x40)) unit.FailNextPoll(pmHostError);
            if (faults && polls == 4 && (config & 0x80)) unit.FailNextRead(pmBufferOverflow);
            PollMIDI();
            ++polls;
            if (!IsListeningForSysEx())
                FUZZ_CHECK(ListenForSysEx(&receiver, &receiver), "cannot listen again");
        }
        FUZZ_CHECK(unit.QueuedEvents() == 0, "polling left events queued");

        // The wire without real-time bytes. A status byte inside a message makes PortMidi pad
        // the word it interrupts with zeros; when the status message is dropped as incomplete
        // and an F7 follows, the padded message arrives whole. Runs are checked only on wires
        // without such status bytes.
        Bytes plain;
        bool onlySysExBytes = form == 2;
        for (unsigned char b : wire) {
            if (b < 0xF8) plain.push_back(b);
            if (b >= 0x80 && b != 0xF0 && b != 0xF7 && b < 0xF8) onlySysExBytes = false;
        }
        for (const Bytes& m : receiver.m_messages) {
            FUZZ_CHECK(m.size() >= 2 && m.front() == 0xF0 && m.back() == 0xF7,
                       "a message is not framed by F0 and F7");
            for (size_t i = 1; i + 1 < m.size(); ++i)
                FUZZ_CHECK(m[i] < 0x80, "a message holds a status byte");
            if (onlySysExBytes)
                FUZZ_CHECK(IsRunOf(m, plain), "a message is not a run of the wire's bytes");
        }
        if (clean) {
            FUZZ_CHECK(receiver.m_interruptions == 0, "a clean stream was interrupted");
            FUZZ_CHECK(receiver.m_messages == expected,
                       "a clean stream arrived as " + std::to_string(receiver.m_messages.size()) +
                           " messages, not " + std::to_string(expected.size()));
        }
        StopSysEx();
    }
    TerminateMIDI();
    ExpectNoSimulatorFailures("the MIDI layer");
    ExpectNoFuzzMessages("the MIDI layer");
    return 0;
}
