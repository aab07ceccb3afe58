#pragma once

// The harness shared by every fuzz target: the application object with the real Harmak
// answers (created once, before the first input), a message hook that records instead of
// opening a box, and the checks that end the run with a report when a property fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Harmak/HarmakApp.h"

// The application object of the fuzz targets: the real Harmak answers, no event loop, no window.
class CFuzzApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }
};

// The messages shown through CEditorApp::ShowMessage since the last call, oldest first. The
// hook answers OK, No or Cancel, so a question never changes anything.
std::vector<std::string> TakeFuzzMessages();

// Ends the run with a report (libFuzzer saves the input that caused it).
[[noreturn]] void FuzzFail(const std::string& what);

// Fails when any message was shown since the last TakeFuzzMessages: the readers never speak
// to the user, their callers do.
void ExpectNoFuzzMessages(const char* where);

// Fails when the MIDI layer made a PortMidi call the simulated unit refuses as misuse.
void ExpectNoSimulatorFailures(const char* where);

// Writes the input to this process's scratch file and returns its path, for readers that
// take a file name.
std::string WriteFuzzFile(const uint8_t* data, size_t size);

// A short hex dump of where two byte vectors first differ, for property reports.
std::string DescribeDifference(const std::vector<unsigned char>& expected,
                               const std::vector<unsigned char>& actual);

#define FUZZ_CHECK(cond, what)                                                              \
    do {                                                                                    \
        if (!(cond))                                                                        \
            FuzzFail(std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " + (what)); \
    } while (0)
