#pragma once

// The benchmark's frame: groups of figures, each figure a set of samples, printed side by side
// with medians. A figure that moves bytes the unit could also move over MIDI is set against its
// wire time (3,125 bytes per second, the MIDI rate of 31,250 baud at ten bits a byte), so a
// reader sees at once how the editor's share compares with the cable's.
//
// A figure measured in a fresh process runs a probe: the benchmark starts itself again with
// --probe NAME ARGS, the probe does its work once and prints its measurements on one line.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

constexpr double kMIDIBytesPerSecond = 3125.0;

struct SOptions {
    int runs = 15;        // samples of every figure
    std::string only;     // run only the groups whose name contains this
    std::string scratch;  // a folder of this run's own, removed at the end
};

struct SFigure {
    std::string name;
    std::vector<double> samples;  // milliseconds
    size_t wireBytes = 0;         // what the same bytes take over MIDI; 0 when no such comparison
    double frameMs = 0;           // a screen frame the work must fit in; 0 when it need not
    // Another figure's median this one is set against, as a ratio; 0 for none.
    double againstMs = 0;
    std::string againstName = "";
    // The samples are percentages (of one processor core), not milliseconds.
    bool percent = false;
};

// The median of the samples (the mean of the middle two for an even count).
double Median(std::vector<double> samples);

using Group = std::function<std::vector<SFigure>(const SOptions&)>;
using Probe = std::function<std::vector<double>(const std::vector<std::string>& args)>;

// Registration at static initialisation, one object per group or probe in its file.
struct SRegisterGroup {
    SRegisterGroup(const char* name, Group group);
};
struct SRegisterProbe {
    SRegisterProbe(const char* name, Probe probe);
};

// Runs the probe `runs` times, each in a new process of this executable; one row of the
// probe's measurements per run. Ends the benchmark with a message when a probe fails.
std::vector<std::vector<double>> RunInFreshProcesses(const std::string& probe,
                                                     const std::vector<std::string>& args,
                                                     int runs);
// The same, timed from the parent's side: milliseconds from the spawn of each run's process to
// the moment its Mark line reached this process (the work before the mark as a user waits for
// it, the loading of the executable and its libraries included).
std::vector<double> TimeToMarkInFreshProcesses(const std::string& probe,
                                               const std::vector<std::string>& args, int runs);
// In a probe: tells the parent that the moment it times has come.
void Mark();

// Runs another executable of the benchmark, beside this one, once; the rows of measurements it
// printed, as a probe prints them. Ends the benchmark with a message when it fails.
std::vector<std::vector<double>> RunCompanion(const std::string& program,
                                              const std::vector<std::string>& args);
// Prints one row of measurements as a probe or a companion prints it.
void PrintResult(const std::vector<double>& values);

// Column k of rows.
std::vector<double> Column(const std::vector<std::vector<double>>& rows, size_t k);

// Milliseconds that `work` takes, once per run, after one run that is not counted.
std::vector<double> TimeRepeated(int runs, const std::function<void()>& work);

// Milliseconds since an arbitrary start, for probes.
double NowMs();

// Ends the benchmark with a message (exit status 1): a figure whose work failed measures
// nothing.
[[noreturn]] void Fail(const std::string& what);

// Entry points used by main.
int RunProbe(const std::string& name, const std::vector<std::string>& args);
int RunGroups(const SOptions& options);
std::vector<std::string> GroupNames();

}  // namespace bench
