// harmak_bench_midi: the receive of one template dump through the editor's MIDI layer, on the
// simulated unit of the tests in place of PortMidi (the layer's code is the product's; only the
// library under it differs). harmak_bench runs it and prints its figures.
//
//   harmak_bench_midi RUNS
//
// Prints two rows of RUNS samples, processor milliseconds from the listen to the received
// message: the dump delivered as the cable brings it between two idle passes of the editor,
// and the whole dump found by one poll.

#include <time.h>

#include <cstdlib>
#include <vector>

#include "Bench.h"
#include "FakePortMidi.h"
#include "midi/MIDILayer.h"
#include "templates/sysex/EditorTypes.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t kDumpBytes = 8208;
// What the cable brings in one idle pass of 20 ms at 3,125 bytes a second, four bytes to an
// event.
constexpr int kEventsPerIdlePass = 16;

// F0, the maker's id, varied data bytes, F7.
Bytes Dump() {
    Bytes bytes = {0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3};
    unsigned value = 1;
    while (bytes.size() < kDumpBytes - 1) {
        value = value * 1103515245u + 12345u;
        bytes.push_back((value >> 16) & 0x7F);
    }
    bytes.push_back(0xF7);
    return bytes;
}

double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

class CReceiver : public ISysExListener, public IProgressListener {
public:
    void OnSysExReceived(const std::vector<unsigned char>& message) override {
        m_message = message;
    }
    void OnSysExInterrupted() override { bench::Fail("the dump was interrupted"); }
    void OnTransferProgress() override {}
    void OnTransferIdle() override {}
    void OnTransferComplete() override {}
    void OnTransferFailed() override { bench::Fail("the receive failed"); }

    Bytes m_message;
};

double ReceiveOnce(CSimulatedMIDIUnit& unit, const Bytes& dump) {
    CReceiver receiver;
    unit.Receive(dump);  // the cable's part, not the editor's
    const double start = ProcessorMs();
    if (!ListenForSysEx(&receiver, &receiver)) bench::Fail("the layer did not listen");
    for (int polls = 0; IsListeningForSysEx(); ++polls) {
        if (polls > 100000) bench::Fail("the dump never completed");
        PollMIDI();
    }
    const double spent = ProcessorMs() - start;
    if (receiver.m_message != dump) bench::Fail("the dump arrived changed");
    return spent;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc == 2 ? std::atoi(argv[1]) : 0;
    if (runs < 1) bench::Fail("usage: harmak_bench_midi RUNS");
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    unit.Reset();
    const int input = unit.AddDevice("Harmak Port 1", true, false);
    const int output = unit.AddDevice("Harmak Port 1", false, true);
    if (!InitialiseMIDI(false) || !SelectMIDIInput(input) || !SelectMIDIOutput(output))
        bench::Fail("the simulated unit did not open");
    const Bytes dump = Dump();
    for (int eventsPerPoll : {kEventsPerIdlePass, 0}) {
        unit.SetEventsPerPoll(eventsPerPoll);
        ReceiveOnce(unit, dump);  // not counted
        std::vector<double> samples;
        for (int run = 0; run < runs; ++run) samples.push_back(ReceiveOnce(unit, dump));
        bench::PrintResult(samples);
    }
    TerminateMIDI();
    return 0;
}
