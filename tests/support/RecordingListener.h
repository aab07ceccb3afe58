#pragma once

// A listener of every kind that records the MIDI layer's calls in order, for any test that
// listens, sends or watches short messages through the layer.

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "midi/MIDILayer.h"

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
