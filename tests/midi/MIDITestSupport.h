#pragma once

// A listener of every kind that records the layer's calls in order, and a fixture with one
// simulated unit, "Harmak Port 1", opened as input and output.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakePortMidi.h"
#include "midi/MIDILayer.h"
#include "templates/sysex/EditorTypes.h"

class CRecordingListener : public ISysExListener,
                           public IProgressListener,
                           public IMessageListener {
public:
    std::vector<std::string> m_calls;
    std::vector<std::vector<unsigned char>> m_received;
    // Run inside the matching call, after it was recorded.
    std::function<void()> m_onComplete;
    std::function<void()> m_onFailed;
    std::function<void()> m_onReceived;
    std::function<void()> m_onInterrupted;
    std::function<void()> m_onMessage;

    void OnSysExReceived(const std::vector<unsigned char>& message) override {
        m_calls.push_back("received");
        m_received.push_back(message);
        if (m_onReceived) m_onReceived();
    }
    void OnSysExInterrupted() override {
        m_calls.push_back("interrupted");
        if (m_onInterrupted) m_onInterrupted();
    }
    void OnTransferProgress() override { m_calls.push_back("progress"); }
    void OnTransferIdle() override { m_calls.push_back("idle"); }
    void OnTransferComplete() override {
        m_calls.push_back("complete");
        if (m_onComplete) m_onComplete();
    }
    void OnTransferFailed() override {
        m_calls.push_back("failed");
        if (m_onFailed) m_onFailed();
    }
    void OnMIDIMessage(int status, int data1, int data2) override {
        char text[32];
        std::snprintf(text, sizeof text, "message %02X %02X %02X", status, data1, data2);
        m_calls.push_back(text);
        if (m_onMessage) m_onMessage();
    }

    // The calls recorded since the last Take, and forgets them.
    std::vector<std::string> Take() { return std::exchange(m_calls, {}); }
};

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
