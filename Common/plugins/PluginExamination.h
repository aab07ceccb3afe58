#pragma once

// Examining one VST plug-in in a child process. The child is the editor's own executable run as
// `<program> --examine-plugin <path>`: it loads the plug-in, asks it for its vendor, name and
// parameter names and writes them to its standard output, one line each. A plug-in that
// crashes or hangs takes only the child with it; the parent reads the lines under a time limit
// and an output limit and kills the child when either runs out.

#include <wx/string.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The switch that makes the executable an examining child.
inline constexpr char kExaminePluginSwitch[] = "--examine-plugin";

// The child's exit codes. Anything else (including death by a signal) is a failure.
constexpr int kExamineExitInstrument = 0;
// No library, no entry point, no record, wrong magic, an old interface version, or no instrument.
constexpr int kExamineExitSkipped = 3;

// The limits of what a child may report; more is a failure.
constexpr int kMaxPluginParams = 4096;
constexpr int kMaxPluginOutputs = 64;
// Bytes of one text (vendor, name, parameter name), without the terminating 0.
constexpr int kMaxPluginTextBytes = 255;
// Bytes of the child's whole output.
constexpr size_t kMaxExamineOutputBytes = 256 * 1024;

// The time a child may take, and the slices between which the parent's callback runs.
constexpr int kDefaultExamineTimeLimitMs = 10000;
constexpr int kExamineSliceMs = 50;

// --- The child ---

// Examines the plug-in at path in this process and writes the result lines to out:
//   vendor\t<text>   name\t<text>   param\t<index>\t<text> (one per parameter, empty names too)
// with tab, line feed and backslash written as \t, \n and \\; the texts are the plug-in's raw
// bytes. Returns kExamineExitInstrument or kExamineExitSkipped. The library stays loaded once
// its entry has run (it may have started threads).
int ExaminePluginHere(const char* path, std::FILE* out);

// For main(), before anything else starts: with `--examine-plugin <path>` as the arguments,
// examines the plug-in, flushes the standard output and ends the process with _exit, so neither
// a plug-in's static destructors nor a leak report at exit can change the result. Returns
// without doing anything for any other arguments.
void RunExaminePluginSwitch(int argc, char** argv);

// --- The parent ---

enum ePluginOutcome : int {
    ePluginInstrument = 0,  // vendor, name and parameters hold what the plug-in reported
    ePluginSkipped = 1,     // a loadable file that is no instrument plug-in
    ePluginFailed = 2,      // crashed, hung, or gave bad output; reason says which
};

struct SExaminedPlugin {
    struct SParam {
        int index = 0;
        wxString name;  // may be empty: the plug-in reported no name
    };

    ePluginOutcome outcome = ePluginFailed;
    wxString vendor;
    wxString name;
    std::vector<SParam> params;  // in index order
    wxString reason;             // why it failed
};

struct SExamineOptions {
    int timeLimitMs = kDefaultExamineTimeLimitMs;
    // Called between the slices of at most kExamineSliceMs while the child runs.
    std::function<void()> onSlice;
};

// Runs this executable as an examining child on path: standard input /dev/null, standard output
// a pipe, standard error discarded, no other descriptor, no DISPLAY or WAYLAND_DISPLAY. The
// child is killed (SIGKILL, that process only) when it runs past the time limit or writes more
// than kMaxExamineOutputBytes, and always reaped.
SExaminedPlugin ExaminePluginInChild(const wxString& path, const SExamineOptions& options = {});

// Reads the lines of a child that ended with kExamineExitInstrument into result (vendor, name,
// params). False, with the reason, for anything but one vendor line, one name line and then
// parameter lines with rising indices below kMaxPluginParams, each text at most
// kMaxPluginTextBytes after unescaping. Texts are UTF-8, or else Latin-1.
bool ParseExamineOutput(const std::string& output, SExaminedPlugin& result);

// A text the plug-in wrote: UTF-8 when it is valid UTF-8, Latin-1 otherwise, so no name is lost.
wxString DecodePluginText(const std::string& bytes);
