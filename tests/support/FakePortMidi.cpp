// The PortMidi of the test executables: exactly the calls the MIDI layer makes, defined against
// the real portmidi.h so that every signature matches and any other call is a link error. Their
// results for bad arguments follow the real library's (the contract test checks both).

#include "FakePortMidi.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

#include "midi/Sleep.h"

namespace {

// Bytes of a short message, its status byte included.
int ShortMessageLength(unsigned char status) {
    // Below 0xF0 the low four bits are the channel and do not affect the length: 0xC5 masks to
    // 0xC0 and gives 2, 0x93 masks to 0x90 and gives 3.
    if (status < 0xF0) {
        switch (status & 0xF0) {
            case 0xC0:
            case 0xD0:
                return 2;
            default:
                return 3;
        }
    }
    switch (status) {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF2:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

// The C functions below share this one instance. Reset assigns over it rather than replacing it,
// so references to the unit stay valid.
CSimulatedMIDIUnit& CSimulatedMIDIUnit::Get() {
    static CSimulatedMIDIUnit unit;
    return unit;
}

void CSimulatedMIDIUnit::Reset() {
    // The list holds raw pointers, so the streams must be deleted before the assignment drops it.
    // Stream pointers that callers still hold are dead afterwards.
    for (Stream* stream : m_streams) delete stream;
    *this = CSimulatedMIDIUnit();
}

int CSimulatedMIDIUnit::AddDevice(const std::string& name, bool input, bool output) {
    Device& device = m_devices.emplace_back();
    device.name = name;
    device.info = PmDeviceInfo{1, "Simulated", nullptr, input ? 1 : 0, output ? 1 : 0, 0};
    // Points into the stored copy of the name, since the caller's string may not outlive the call.
    device.info.name = device.name.c_str();
    return static_cast<int>(m_devices.size()) - 1;
}

void CSimulatedMIDIUnit::HideDeviceInfo(int device) { m_devices.at(device).hidden = true; }

void CSimulatedMIDIUnit::ClearDeviceName(int device) { m_devices.at(device).info.name = nullptr; }

void CSimulatedMIDIUnit::FailOpen(int device, PmError error) {
    // Stays in force for every later open of this device, unlike the error set by FailNextOpen,
    // which is used up once.
    m_devices.at(device).openError = error;
}

bool CSimulatedMIDIUnit::IsOpen(int device) const {
    return device >= 0 && device < CountDevices() && m_devices[device].stream != nullptr;
}

void CSimulatedMIDIUnit::Queue(PmMessage message) {
    // The timestamp is the virtual time at which the event came over the wire, not the time of the
    // poll that delivers it.
    m_wire.push_back(PmEvent{message, static_cast<PmTimestamp>(m_now)});
}

void CSimulatedMIDIUnit::FlushSysExWord() {
    // A shift of 0 means no byte is waiting, so a message cut off exactly at a word boundary
    // queues no empty event.
    if (m_sysExShift > 0) Queue(static_cast<PmMessage>(m_sysExWord));
    m_sysExWord = 0;
    m_sysExShift = 0;
}

// The parser keeps its state in members, so a message may be split over several calls.
void CSimulatedMIDIUnit::Receive(const std::vector<unsigned char>& bytes) {
    for (unsigned char byte : bytes) {
        if (byte >= 0xF8) {
            // Real time: its own event at once, ahead of the SysEx word that is filling.
            Queue(byte);
            continue;
        }
        if (m_inSysEx) {
            if (byte < 0x80 || byte == 0xF7) {
                // The first byte goes into the lowest eight bits: F0 43 12 00 becomes 0x001243F0.
                // A short last word keeps zeros on top, so F0 43 F7 becomes 0x00F743F0.
                m_sysExWord |= static_cast<uint32_t>(byte) << m_sysExShift;
                m_sysExShift += 8;
                if (byte == 0xF7) {
                    FlushSysExWord();
                    m_inSysEx = false;
                } else if (m_sysExShift == 32) {
                    FlushSysExWord();
                }
                continue;
            }
            // Any other status byte ends the SysEx message where it stands.
            FlushSysExWord();
            // There is no continue here: the same byte goes on below and starts its own message,
            // which may be another SysEx.
            m_inSysEx = false;
        }
        if (byte == 0xF0) {
            m_inSysEx = true;
            m_shortMessage.clear();
            m_sysExWord = 0xF0;
            // 0xF0 already fills the low byte, so the next byte goes in at bit 8.
            m_sysExShift = 8;
            continue;
        }
        if (byte & 0x80) {
            // A new status byte discards a short message that was still incomplete.
            m_shortMessage.assign(1, byte);
            m_shortLength = ShortMessageLength(byte);
            // Only channel messages set a running status; 0xF1 and above clear it, so stray data
            // bytes after them are dropped.
            m_runningStatus = byte < 0xF0 ? byte : 0;
        } else {
            // Running status: 90 3C 64 40 64 queues two events, 90 3C 64 and then 90 40 64,
            // because the data byte 40 finds no message begun and takes the last channel status
            // again.
            if (m_shortMessage.empty()) {
                if (!m_runningStatus) continue;
                m_shortMessage.assign(1, m_runningStatus);
                m_shortLength = ShortMessageLength(m_runningStatus);
            }
            m_shortMessage.push_back(byte);
        }
        if (static_cast<int>(m_shortMessage.size()) == m_shortLength) {
            // Pm_Message takes three bytes, so shorter messages are padded with zeros: C0 05 is
            // queued as 0x000005C0.
            m_shortMessage.resize(3, 0);
            Queue(Pm_Message(m_shortMessage[0], m_shortMessage[1], m_shortMessage[2]));
            m_shortMessage.clear();
        }
    }
}

void CSimulatedMIDIUnit::ReceiveEvent(PmMessage message) { Queue(message); }

void CSimulatedMIDIUnit::Sleep(int milliseconds) {
    m_sleeps.push_back(milliseconds);
    m_now += milliseconds;
}

CSimulatedMIDIUnit::Stream* CSimulatedMIDIUnit::Find(PortMidiStream* stream, bool input,
                                                     const char* call) {
    // Compares addresses only, so a pointer to a closed stream is reported as a test failure
    // without being dereferenced.
    auto it = std::find(m_streams.begin(), m_streams.end(), stream);
    if (it == m_streams.end()) {
        ADD_FAILURE() << call << " on a stream that is not open";
        return nullptr;
    }
    if ((*it)->input != input) {
        ADD_FAILURE() << call << " on an " << (input ? "output" : "input") << " stream";
        return nullptr;
    }
    return *it;
}

PmError CSimulatedMIDIUnit::Initialize() {
    // The error is not used up: every call fails with it until it is set to pmNoError or the unit
    // is reset.
    if (m_initializeError != pmNoError) return m_initializeError;
    m_initialised = true;
    return pmNoError;
}

PmError CSimulatedMIDIUnit::Terminate() {
    m_initialised = false;
    return pmNoError;
}

const PmDeviceInfo* CSimulatedMIDIUnit::GetDeviceInfo(PmDeviceID id) const {
    // A hidden device still counts in CountDevices, so the ids of the others do not shift.
    if (id < 0 || id >= CountDevices() || m_devices[id].hidden) return nullptr;
    return &m_devices[id].info;
}

PmError CSimulatedMIDIUnit::Open(PortMidiStream** stream, const OpenCall& call) {
    OpenCall recorded = call;
    // Every way out goes through here, so refused opens are recorded too, with their actual result
    // in place of the caller's initial pmNoError.
    auto finish = [&](PmError result) {
        recorded.result = result;
        m_openCalls.push_back(recorded);
        return result;
    };
    if (!stream) return finish(pmBadPtr);
    *stream = nullptr;
    if (call.device < 0 || call.device >= CountDevices()) return finish(pmInvalidDeviceId);
    Device& device = m_devices[call.device];
    bool direction = call.input ? device.info.input : device.info.output;
    // A device carries one stream at a time; a second open is refused like a wrong direction.
    if (!direction || device.stream) return finish(pmInvalidDeviceId);
    if (device.openError != pmNoError) return finish(device.openError);
    // Checked last, so an open refused for its arguments or by the device's own error leaves this
    // single-use error waiting for a later one.
    if (m_nextOpenError != pmNoError) return finish(std::exchange(m_nextOpenError, pmNoError));
    Stream* opened = new Stream{call.device, call.input, call.bufferSize};
    m_streams.push_back(opened);
    device.stream = opened;
    *stream = opened;
    return finish(pmNoError);
}

PmError CSimulatedMIDIUnit::Close(PortMidiStream* stream) {
    if (!stream) return pmBadPtr;
    auto it = std::find(m_streams.begin(), m_streams.end(), stream);
    if (it == m_streams.end()) {
        ADD_FAILURE() << "Pm_Close on a stream that is not open";
        return pmBadPtr;
    }
    Stream* closed = *it;
    m_devices[closed->device].stream = nullptr;
    // Only events already in the buffer go with the stream. Those still on the wire stay and reach
    // the next input that is polled.
    if (closed->input) {
        m_buffered.clear();
        m_overflow = false;
    }
    m_streams.erase(it);
    delete closed;
    ++m_closeCalls;
    return pmNoError;
}

PmError CSimulatedMIDIUnit::Poll(PortMidiStream* stream) {
    if (!stream) return pmBadPtr;
    Stream* input = Find(stream, true, "Pm_Poll");
    if (!input) return pmBadPtr;
    ++m_pollCalls;
    // A failing poll releases nothing; the events stay on the wire for the next one.
    if (m_pollError != pmNoError) return std::exchange(m_pollError, pmNoError);
    size_t release = m_eventsPerPoll > 0 ? static_cast<size_t>(m_eventsPerPoll) : m_wire.size();
    for (; release > 0 && !m_wire.empty(); --release) {
        // The event leaves the wire whether or not it fits. With a buffer size of 2 and three
        // events released, the third is lost and the overflow is noted, while this poll still
        // returns pmGotData.
        if (static_cast<int32_t>(m_buffered.size()) < input->bufferSize)
            m_buffered.push_back(m_wire.front());
        else
            m_overflow = true;
        m_wire.pop_front();
    }
    return m_buffered.empty() ? pmNoData : pmGotData;
}

int CSimulatedMIDIUnit::Read(PortMidiStream* stream, PmEvent* buffer, int32_t length) {
    if (!stream) return pmBadPtr;
    if (!Find(stream, true, "Pm_Read")) return pmBadPtr;
    if (m_readError != pmNoError) return std::exchange(m_readError, pmNoError);
    // The overflow is reported once, ahead of the events that did fit; they stay buffered for the
    // following read.
    if (m_overflow) {
        m_overflow = false;
        return pmBufferOverflow;
    }
    int count = 0;
    for (; count < length && !m_buffered.empty(); ++count) {
        buffer[count] = m_buffered.front();
        m_buffered.pop_front();
    }
    return count;
}

PmError CSimulatedMIDIUnit::WriteSysEx(PortMidiStream* stream, PmTimestamp when,
                                       const unsigned char* msg) {
    if (!stream) return pmBadPtr;
    if (!Find(stream, false, "Pm_WriteSysEx")) return pmBadPtr;
    // A failed write is not recorded in Written.
    if (m_writeError != pmNoError) return std::exchange(m_writeError, pmNoError);
    WrittenMessage written{m_now, when, {}};
    // As PortMidi does: through the first F7, with no length to stop it.
    const unsigned char* p = msg;
    // The byte is stored before it is tested, so the F7 is included: F0 43 F7 records three bytes.
    // The caller must pass a message that contains an F7.
    do {
        written.bytes.push_back(*p);
    } while (*p++ != 0xF7);
    m_written.push_back(std::move(written));
    return pmNoError;
}

int CSimulatedMIDIUnit::HasHostError(PortMidiStream* stream) {
    if (!stream) return 0;
    // Accepts input streams only; asking about an output stream fails the test. The flag is not
    // cleared by reading it.
    if (!Find(stream, true, "Pm_HasHostError")) return 0;
    return m_hostError ? 1 : 0;
}

void SleepMilliseconds(int milliseconds) {
    CSimulatedMIDIUnit::Get().Sleep(milliseconds);
    // The idle pass's pause: about a millisecond of real time, so a modal loop driven by idle
    // passes does not spin a processor; every other pause is only recorded.
    if (milliseconds == 20) wxMilliSleep(1);
}

PmError Pm_Initialize(void) { return CSimulatedMIDIUnit::Get().Initialize(); }

PmError Pm_Terminate(void) { return CSimulatedMIDIUnit::Get().Terminate(); }

int Pm_CountDevices(void) { return CSimulatedMIDIUnit::Get().CountDevices(); }

const PmDeviceInfo* Pm_GetDeviceInfo(PmDeviceID id) {
    return CSimulatedMIDIUnit::Get().GetDeviceInfo(id);
}

PmError Pm_OpenInput(PortMidiStream** stream, PmDeviceID inputDevice, void* inputDriverInfo,
                     int32_t bufferSize, PmTimeProcPtr time_proc, void* time_info) {
    // The 0 is the latency, which an input does not have; the last field is overwritten with the
    // result of the open.
    return CSimulatedMIDIUnit::Get().Open(stream, {true, inputDevice, inputDriverInfo, bufferSize,
                                                   time_proc, time_info, 0, pmNoError});
}

PmError Pm_OpenOutput(PortMidiStream** stream, PmDeviceID outputDevice, void* outputDriverInfo,
                      int32_t bufferSize, PmTimeProcPtr time_proc, void* time_info,
                      int32_t latency) {
    return CSimulatedMIDIUnit::Get().Open(
        stream, {false, outputDevice, outputDriverInfo, bufferSize, time_proc, time_info, latency,
                 pmNoError});
}

PmError Pm_Close(PortMidiStream* stream) { return CSimulatedMIDIUnit::Get().Close(stream); }

PmError Pm_Poll(PortMidiStream* stream) { return CSimulatedMIDIUnit::Get().Poll(stream); }

int Pm_Read(PortMidiStream* stream, PmEvent* buffer, int32_t length) {
    return CSimulatedMIDIUnit::Get().Read(stream, buffer, length);
}

PmError Pm_WriteSysEx(PortMidiStream* stream, PmTimestamp when, unsigned char* msg) {
    return CSimulatedMIDIUnit::Get().WriteSysEx(stream, when, msg);
}

int Pm_HasHostError(PortMidiStream* stream) {
    return CSimulatedMIDIUnit::Get().HasHostError(stream);
}
