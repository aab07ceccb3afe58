#pragma once

// The main window's commands as the frame tests see them: installed while the object lives,
// each call recorded in order; the device dialog and the listen can run for real.

#include <functional>
#include <string>
#include <vector>

#include "shell/frame/FrameCommands.h"

class CRecordingFrameCommands : public IFrameCommands {
public:
    CRecordingFrameCommands() : m_previous(SetFrameCommands(this)) {}
    ~CRecordingFrameCommands() override { SetFrameCommands(m_previous); }
    CRecordingFrameCommands(const CRecordingFrameCommands&) = delete;
    CRecordingFrameCommands& operator=(const CRecordingFrameCommands&) = delete;

    // "new", "devices", "listen", "help", "menu <id>", "file menu", in order.
    std::vector<std::string> m_calls;
    // Run inside the matching call, after it was recorded.
    std::function<void()> m_onSelectMIDIDevices;
    std::function<void()> m_onToggleListen;

    void NewTemplate() override { m_calls.push_back("new"); }
    void SelectMIDIDevices() override {
        m_calls.push_back("devices");
        if (m_onSelectMIDIDevices) m_onSelectMIDIDevices();
    }
    void ToggleListen() override {
        m_calls.push_back("listen");
        if (m_onToggleListen) m_onToggleListen();
    }
    void ViewHelp() override { m_calls.push_back("help"); }
    void SendMenuCommand(int id) override { m_calls.push_back("menu " + std::to_string(id)); }
    void UpdateFileMenu() override { m_calls.push_back("file menu"); }

private:
    IFrameCommands* m_previous;
};
