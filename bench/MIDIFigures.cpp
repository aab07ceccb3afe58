// The receive of a template dump through the MIDI layer: the processor time the editor spends
// on 8,208 bytes, next to the time they take over the cable. Measured by harmak_bench_midi,
// which runs the layer on the simulated unit of the tests (this executable links the real
// PortMidi, which can bring no bytes without a unit).

#include <string>
#include <vector>

#include "Bench.h"

namespace {

constexpr size_t kDumpBytes = 8208;

const bench::SRegisterGroup kMIDI("MIDI layer", [](const bench::SOptions& options) {
    const auto rows = bench::RunCompanion("harmak_bench_midi", {std::to_string(options.runs)});
    if (rows.size() != 2) bench::Fail("harmak_bench_midi gave the wrong rows");
    return std::vector<bench::SFigure>{
        {"receive a 8208-byte dump, paced as the cable", rows[0], kDumpBytes},
        {"receive a 8208-byte dump, whole in one poll", rows[1], kDumpBytes}};
});

}  // namespace
