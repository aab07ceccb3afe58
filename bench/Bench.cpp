/*
 * Runs the registered groups of figures, prints the median, least and most of their samples, and
 * starts child processes for measurements that need one. Groups and probes collect in two
 * registries during static initialisation; RunGroups walks the first, while RunProbe, in a child,
 * looks a probe up in the second. Parent and child talk through text on the child's standard
 * output: PrintResult and Mark write it, RunProgram reads it to the end and ResultRows picks out
 * the numbers. Failures end in Fail, whose exit status 1 makes a waiting parent fail too.
 */
#include "Bench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// Registering objects in other source files are constructed in an unspecified order, so the list
// is a function's static, built on first use, and exists whenever one of them calls.
std::vector<std::pair<std::string, Group>>& Groups() {
    static std::vector<std::pair<std::string, Group>> groups;
    return groups;
}

std::map<std::string, Probe>& Probes() {
    static std::map<std::string, Probe> probes;
    return probes;
}

// First word of a result line. PrintResult writes it and ResultRows matches it whole, so other
// output of a probe is passed over.
constexpr const char* kResultMark = "bench-result";

constexpr const char* kMarkLine = "bench-mark\n";

std::string SelfPath() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) Fail("cannot find the benchmark's own executable");
    return std::string(path, static_cast<size_t>(n));
}

struct SChildRun {
    std::string output;
    double markMs = -1;  // from the spawn to the mark line; -1 when none came
};

// Starts the program with the arguments and returns what it printed on its output, with the
// time its mark line arrived.
SChildRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& what) {
    int out[2];
    if (::pipe(out) != 0) Fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the standard output goes into the pipe; the standard error stays shared with the
    // parent, so a message from Fail in a probe still reaches the user.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const double start = NowMs();
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent must close its own write end right after this: while it stays open, the read loop
    // would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        Fail("cannot start " + what);
    }
    SChildRun run;
    char buffer[4096];
    ssize_t got;
    // Reading to the end comes before waitpid, because a child blocked on a full pipe would never
    // exit.
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<size_t>(got));
        // Searches all the output so far, since the mark may be split between two reads.
        if (run.markMs < 0 && run.output.find(kMarkLine) != std::string::npos)
            run.markMs = NowMs() - start;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(what + " failed");
    return run;
}

std::vector<std::string> ProbeCommand(const std::string& probe,
                                      const std::vector<std::string>& args) {
    std::vector<std::string> command = {"--probe", probe};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

// The rows of measurements in a probe's output.
std::vector<std::vector<double>> ResultRows(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    std::vector<std::vector<double>> rows;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string mark;
        // From "bench-result 1.5 2.0" the row is {1.5, 2.0}; a blank line or one with another
        // first word is skipped.
        if (!(words >> mark) || mark != kResultMark) continue;
        std::vector<double> row;
        for (double value; words >> value;) row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Sorts its own copy. For {4, 1, 3, 2} the middle two are 2 and 3, giving 2.5; no samples give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// Fewer decimals as the value grows: 9.5 prints as 9.500 ms, 42 as 42.00 ms and 250 as 250.0 ms.
std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, ms < 10 ? "%.3f ms" : ms < 100 ? "%.2f ms" : "%.1f ms", ms);
    return text;
}

std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", value);
    return text;
}

void PrintFigure(const SFigure& figure) {
    const auto [least, most] = std::minmax_element(figure.samples.begin(), figure.samples.end());
    const double median = Median(figure.samples);
    const auto shown = [&](double value) {
        return figure.percent ? Percent(value) : Milliseconds(value);
    };
    std::printf("  %-46s %11s %11s %11s", figure.name.c_str(), shown(median).c_str(),
                shown(*least).c_str(), shown(*most).c_str());
    if (figure.wireBytes > 0) {
        // 8208 bytes at 3125 a second are 2626.56 ms on the wire, shown as 2.63 s; a median of
        // 2.62656 ms is then 0.1000 % of it.
        const double wireMs = figure.wireBytes / kMIDIBytesPerSecond * 1000.0;
        std::printf(" %9zu %10.2f s %10.4f %%", figure.wireBytes, wireMs / 1000.0,
                    100.0 * median / wireMs);
    }
    if (figure.frameMs > 0) {
        // Blanks as wide as the three wire columns keep the text after them aligned.
        if (figure.wireBytes == 0) std::printf(" %9s %12s %12s", "", "", "");
        std::printf("   %.3f of a %.1f ms frame", median / figure.frameMs, figure.frameMs);
    }
    if (figure.againstMs > 0) {
        if (figure.wireBytes == 0 && figure.frameMs == 0) std::printf(" %9s %12s %12s", "", "", "");
        std::printf("   %.2f times %s", median / figure.againstMs, figure.againstName.c_str());
    }
    std::printf("\n");
}

}  // namespace

SRegisterGroup::SRegisterGroup(const char* name, Group group) {
    Groups().emplace_back(name, std::move(group));
}

// Assigning by name means a later probe of the same name replaces the earlier one, whereas groups
// of equal name are all kept.
SRegisterProbe::SRegisterProbe(const char* name, Probe probe) { Probes()[name] = std::move(probe); }

std::vector<std::vector<double>> RunInFreshProcesses(const std::string& probe,
                                                     const std::vector<std::string>& args,
                                                     int runs) {
    std::vector<std::vector<double>> rows;
    for (int run = 0; run < runs; ++run) {
        const auto found =
            ResultRows(RunProgram(SelfPath(), ProbeCommand(probe, args), "probe " + probe).output);
        if (found.empty()) Fail("probe " + probe + " printed no result");
        rows.insert(rows.end(), found.begin(), found.end());
    }
    return rows;
}

std::vector<double> TimeToMarkInFreshProcesses(const std::string& probe,
                                               const std::vector<std::string>& args, int runs) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const SChildRun child = RunProgram(SelfPath(), ProbeCommand(probe, args), "probe " + probe);
        // RunProgram has already waited for the child to end, so the probe must also finish with
        // status 0 after its mark.
        if (child.markMs < 0) Fail("probe " + probe + " never came to its mark");
        samples.push_back(child.markMs);
    }
    return samples;
}

void Mark() {
    std::fputs(kMarkLine, stdout);
    // Standard output into a pipe is buffered in full; without the flush the line would arrive
    // late and the time would include work done after the mark.
    std::fflush(stdout);
}

std::vector<std::vector<double>> RunCompanion(const std::string& program,
                                              const std::vector<std::string>& args) {
    const std::string self = SelfPath();
    // Keeps the slash: /b/bench/harmak_bench and harmak_bench_midi give
    // /b/bench/harmak_bench_midi.
    const std::string path = self.substr(0, self.rfind('/') + 1) + program;
    const auto rows = ResultRows(RunProgram(path, args, program).output);
    if (rows.empty()) Fail(program + " printed no result");
    return rows;
}

void PrintResult(const std::vector<double>& values) {
    std::printf("%s", kResultMark);
    for (double value : values) std::printf(" %.6f", value);
    std::printf("\n");
    std::fflush(stdout);
}

std::vector<double> Column(const std::vector<std::vector<double>>& rows, size_t k) {
    std::vector<double> column;
    for (const std::vector<double>& row : rows) {
        if (k >= row.size()) Fail("a probe printed too few measurements");
        column.push_back(row[k]);
    }
    return column;
}

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::vector<double> TimeRepeated(int runs, const std::function<void()>& work) {
    // This untimed call takes first-use costs, such as cold caches, out of the samples.
    work();
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const double start = NowMs();
        work();
        samples.push_back(NowMs() - start);
    }
    return samples;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

int RunProbe(const std::string& name, const std::vector<std::string>& args) {
    auto probe = Probes().find(name);
    if (probe == Probes().end()) Fail("no probe " + name);
    PrintResult(probe->second(args));
    return 0;
}

int RunGroups(const SOptions& options) {
    std::printf(
        "%d runs of every figure; median, least and most; MIDI wire time at %.0f bytes "
        "per second\n\n",
        options.runs, kMIDIBytesPerSecond);
    std::printf("  %-46s %11s %11s %11s %9s %12s %12s\n", "figure", "median", "least", "most",
                "bytes", "wire time", "of wire");
    for (const auto& [name, group] : Groups()) {
        if (!options.only.empty() && name.find(options.only) == std::string::npos) continue;
        std::printf("%s\n", name.c_str());
        // Shows the heading before the group's work, all of which is done before its first figure
        // prints.
        std::fflush(stdout);
        for (const SFigure& figure : group(options)) PrintFigure(figure);
        std::fflush(stdout);
    }
    return 0;
}

std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const auto& group : Groups()) names.push_back(group.first);
    return names;
}

}  // namespace bench
