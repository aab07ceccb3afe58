#pragma once

// The recording listener (shared test support), and a fixture with one simulated unit,
// "Harmak Port 1", opened as input and output.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakePortMidi.h"
#include "RecordingListener.h"
#include "midi/MIDILayer.h"
#include "templates/sysex/EditorTypes.h"

using Calls = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

class MIDILayerTest : public ::testing::Test {
protected:
    CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
    int inputId = -1;
    int outputId = -1;

    void SetUp() override {
        inputId = unit.AddDevice("Harmak Port 1", true, false);
        outputId = unit.AddDevice("Harmak Port 1", false, true);
        ASSERT_TRUE(InitialiseMIDI(false));
        ASSERT_TRUE(SelectMIDIInput(inputId));
        ASSERT_TRUE(SelectMIDIOutput(outputId));
    }

    // Polls until the layer leaves listening, at most `limit` times; the number of polls.
    int PollUntilIdle(int limit = 100) {
        int polls = 0;
        while (IsListeningForSysEx() && polls < limit) {
            PollMIDI();
            ++polls;
        }
        return polls;
    }
};

// A SysEx message of `size` bytes: F0, the maker's id, then data bytes below 80, F7.
inline Bytes MakeSysEx(size_t size, unsigned seed = 1) {
    Bytes bytes = {0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3};
    unsigned value = seed;
    while (bytes.size() < size - 1) {
        value = value * 1103515245u + 12345u;
        bytes.push_back((value >> 16) & 0x7F);
    }
    bytes.push_back(0xF7);
    return bytes;
}
