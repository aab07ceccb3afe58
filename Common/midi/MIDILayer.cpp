#include "midi/MIDILayer.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "templates/sysex/SysExStream.h"

int g_MIDIInputDevice = -1;
int g_MIDIOutputDevice = -1;

const int kReservedCCNumbers[10] = {6, 11, 32, 38, 64, 96, 97, 98, 99, 101};

namespace {

// Read sizes of one poll: the idle pass must do bounded work.
constexpr int kListenReadSize = 1024;
constexpr int kIdleReadSize = 256;
// The health check runs on every 201st poll; PortMidi's host-error query is not free.
constexpr int kHealthCheckInterval = 200;
constexpr int32_t kOutputLatency = 100;
constexpr PmTimestamp kSysExTimestamp = 1;

enum ePollResult {
    eNothingReceived = 0,
    eBytesReceived = 1,
    eReceiveFailed = 2,
    eReceiveComplete = 3
};

int g_MIDIState = eMIDINotInitialised;
int g_MIDIDeviceCount = -1;
PortMidiStream* g_MIDIInputStream = nullptr;
PortMidiStream* g_MIDIOutputStream = nullptr;
bool g_MIDIReleaseInBackground = false;
bool g_MIDIReleaseRequested = false;
bool g_MIDIReopenRequested = false;
// The pending reopen failed. It is not tried again at every pass (each try would take the device
// from whoever holds it, again and again), but when the application asks again after a release.
bool g_MIDIReopenFailed = false;
int g_MIDIPollCount = 0;
ISysExListener* g_SysExListener = nullptr;
// The receiver of a listen that has just ended, until its outcome reaches it.
ISysExListener* g_SysExReceiverDue = nullptr;
IProgressListener* g_ProgressListener = nullptr;
bool g_InSysEx = false;
bool g_InPollMIDI = false;
std::vector<IMessageListener*> g_MIDIMessageListeners;
std::vector<unsigned char> g_SysExSendBuffer;
CSysExStream g_SysExReceiveBuffer;
std::deque<PmEvent> g_PendingMIDIEvents;

const PmDeviceInfo* DeviceInfo(int device) {
    if (device < 0) return nullptr;
    return Pm_GetDeviceInfo(device);
}

// The first device, in id order, of the direction whose name contains the text; -1 for none.
int FindMIDIDevice(bool input, const wxString& text) {
    for (int device = 0; device < g_MIDIDeviceCount; ++device) {
        bool direction = input ? IsMIDIInputDevice(device) : IsMIDIOutputDevice(device);
        if (direction && GetMIDIDeviceName(device).Contains(text)) return device;
    }
    return -1;
}

void CloseStream(PortMidiStream*& stream) {
    if (stream) {
        Pm_Close(stream);
        stream = nullptr;
    }
}

// Where a finished transfer leaves the layer. In release mode with both streams released, a
// transfer that was queued while closed must not pretend the streams are open: the reopen
// request would then be dropped as already satisfied.
int StateAfterTransfer() {
    if (g_MIDIReleaseInBackground && !g_MIDIInputStream && !g_MIDIOutputStream) return eMIDIClosed;
    return eMIDIIdle;
}

bool MessageListenerRegistered(IMessageListener* listener) {
    return std::find(g_MIDIMessageListeners.begin(), g_MIDIMessageListeners.end(), listener) !=
           g_MIDIMessageListeners.end();
}

// PortMidi takes no length and writes through the first F7, so a buffer without one would be
// read past its end.
bool IsWritableSysEx(const std::vector<unsigned char>& bytes) {
    return !bytes.empty() && bytes[0] == 0xF0 &&
           std::find(bytes.begin(), bytes.end(), 0xF7) != bytes.end();
}

bool WriteSysExBuffer() {
    if (!IsWritableSysEx(g_SysExSendBuffer)) return false;
    auto end = std::find(g_SysExSendBuffer.begin(), g_SysExSendBuffer.end(), 0xF7) + 1;
    std::vector<unsigned char> message(g_SysExSendBuffer.begin(), end);
    return Pm_WriteSysEx(g_MIDIOutputStream, kSysExTimestamp, message.data()) == pmNoError;
}

void SendPendingSysEx() {
    if (g_ProgressListener) g_ProgressListener->OnTransferProgress();
    bool written = WriteSysExBuffer();
    // The state is set before the callback, so that the callback may queue the next message.
    g_MIDIState = StateAfterTransfer();
    if (g_ProgressListener) {
        if (written)
            g_ProgressListener->OnTransferComplete();
        else
            g_ProgressListener->OnTransferFailed();
    }
}

int PollSysExInput() {
    if (Pm_Poll(g_MIDIInputStream) < 0) return eReceiveFailed;
    PmEvent events[kListenReadSize];
    int count = Pm_Read(g_MIDIInputStream, events, kListenReadSize);
    // A failed read (a buffer overflow among them) has lost input; assembling on would hand
    // over a message with bytes missing.
    if (count < 0) return eReceiveFailed;
    g_PendingMIDIEvents.insert(g_PendingMIDIEvents.end(), events, events + count);

    bool received = false;
    while (!g_PendingMIDIEvents.empty()) {
        PmEvent event = g_PendingMIDIEvents.front();
        g_PendingMIDIEvents.pop_front();
        // PortMidi delivers a real-time byte as its own event, possibly in the middle of a
        // SysEx message.
        if (IsRealTimeMessage(event.message)) continue;
        unsigned char status = Pm_MessageStatus(event.message);
        for (int shift = 0; shift < 32; shift += 8) {
            unsigned char byte = (static_cast<uint32_t>(event.message) >> shift) & 0xFF;
            if (g_InSysEx) {
                if ((byte & 0x80) && byte != 0xF7) return eReceiveFailed;
                if (g_SysExReceiveBuffer.size() >= kMaxSysExReceiveSize) return eReceiveFailed;
            } else if (shift == 0 && status == 0xF0) {
                g_InSysEx = true;
            } else {
                // A short message, or the tail of a message whose start was not seen.
                continue;
            }
            g_SysExReceiveBuffer.AddByte(byte);
            received = true;
            // The rest of this word is padding; later events stay queued for the next listen.
            if (byte == 0xF7) return eReceiveComplete;
        }
    }
    return received ? eBytesReceived : eNothingReceived;
}

// A message half assembled when its listen was left, by a new listen or by a send, would
// otherwise have the next message glued to it. Input is still read and judged as before: the
// rest of the old message, whose start is gone, is dropped like any tail without a start.
void ClearSysExAssembly() {
    g_InSysEx = false;
    g_SysExReceiveBuffer.Clear();
}

// Ends the listen before any callback, as the send path does, so that a callback may queue a send
// or listen again without the layer undoing it afterwards.
void EndListen() {
    g_SysExReceiverDue = g_SysExListener;
    g_SysExListener = nullptr;
    g_InSysEx = false;
    g_MIDIState = eMIDIIdle;
}

void DispatchSysExInput() {
    switch (PollSysExInput()) {
        case eNothingReceived:
            if (g_ProgressListener) g_ProgressListener->OnTransferIdle();
            break;
        case eBytesReceived:
            if (g_ProgressListener) g_ProgressListener->OnTransferProgress();
            break;
        case eReceiveFailed:
            ClearSysExAssembly();
            EndListen();
            if (g_ProgressListener) g_ProgressListener->OnTransferFailed();
            // Read again: the progress callback may have destroyed the receiver.
            if (ISysExListener* receiver = std::exchange(g_SysExReceiverDue, nullptr))
                receiver->OnSysExInterrupted();
            break;
        case eReceiveComplete: {
            // The message leaves the assembly buffer first, so a listen or send started from a
            // callback cannot change what the receiver reads.
            CSysExStream message;
            message.swap(g_SysExReceiveBuffer);
            EndListen();
            if (g_ProgressListener) g_ProgressListener->OnTransferComplete();
            if (ISysExListener* receiver = std::exchange(g_SysExReceiverDue, nullptr))
                receiver->OnSysExReceived(message);
            break;
        }
    }
}

bool PollMIDIMessages() {
    if (g_MIDIInputDevice < 0) return true;
    if (!CheckMIDIInputHealth()) return false;
    if (Pm_Poll(g_MIDIInputStream) <= 0) return true;
    PmEvent events[kIdleReadSize];
    int count = Pm_Read(g_MIDIInputStream, events, kIdleReadSize);
    if (count <= 0) return true;
    // A listener may remove itself, or another, from the call.
    std::vector<IMessageListener*> listeners = g_MIDIMessageListeners;
    for (IMessageListener* listener : listeners) {
        for (int i = 0; i < count && MessageListenerRegistered(listener); ++i) {
            PmMessage m = events[i].message;
            listener->OnMIDIMessage(Pm_MessageStatus(m), Pm_MessageData1(m), Pm_MessageData2(m));
        }
    }
    return true;
}

bool PollMIDIState() {
    switch (g_MIDIState) {
        case eMIDIClosed:
            // Closed may still hold a stream reopened with a new buffer size; a release closes
            // whatever is open. Both requests set means the reopen came after the release (a
            // release withdraws an earlier one), so it is honoured second.
            if (g_MIDIReleaseRequested) {
                CloseMIDIDevices();
                g_MIDIReleaseRequested = false;
            }
            if (g_MIDIReopenRequested && !g_MIDIReopenFailed) {
                if (OpenMIDIDevices())
                    g_MIDIReopenRequested = false;
                else
                    g_MIDIReopenFailed = true;
            }
            return true;
        case eMIDISending:
            SendPendingSysEx();
            return true;
        case eMIDIListening:
            DispatchSysExInput();
            return true;
        case eMIDIIdle:
            if (g_MIDIReleaseInBackground) {
                if (g_MIDIReleaseRequested) {
                    CloseMIDIDevices();
                    g_MIDIReleaseRequested = false;
                    return true;
                }
                g_MIDIReopenRequested = false;
            }
            return PollMIDIMessages();
        default:
            return true;
    }
}

}  // namespace

ISysExListener::~ISysExListener() {
    if (g_SysExReceiverDue == this) g_SysExReceiverDue = nullptr;
    if (g_SysExListener != this) return;
    if (g_MIDIState == eMIDIListening) StopSysEx();
    g_SysExListener = nullptr;
}

IProgressListener::~IProgressListener() {
    if (g_ProgressListener == this) g_ProgressListener = nullptr;
}

IMessageListener::~IMessageListener() { RemoveMIDIMessageListener(this); }

bool InitialiseMIDI(bool releaseInBackground) {
    if (Pm_Initialize() != pmNoError) return false;
    g_MIDIReleaseInBackground = releaseInBackground;
    g_MIDIState = releaseInBackground ? eMIDIClosed : eMIDIIdle;
    g_MIDIDeviceCount = Pm_CountDevices();
    return true;
}

void TerminateMIDI() {
    CloseStream(g_MIDIInputStream);
    CloseStream(g_MIDIOutputStream);
    Pm_Terminate();
    // The device records and streams are gone; nothing may reach them through a late poll.
    g_MIDIState = eMIDINotInitialised;
}

int UpdateMIDIDeviceCount() {
    g_MIDIDeviceCount = Pm_CountDevices();
    return g_MIDIDeviceCount;
}

int GetMIDIDeviceCount() { return g_MIDIDeviceCount; }

wxString GetMIDIDeviceName(int device) {
    const PmDeviceInfo* info = DeviceInfo(device);
    if (!info || !info->name) return wxString();
    wxString name = wxString::FromUTF8(info->name);
    // A driver that does not speak UTF-8 still gets its name shown.
    if (name.empty() && info->name[0]) name = wxString(info->name, wxConvISO8859_1);
    return name;
}

bool IsMIDIInputDevice(int device) {
    const PmDeviceInfo* info = DeviceInfo(device);
    return info && info->input;
}

bool IsMIDIOutputDevice(int device) {
    const PmDeviceInfo* info = DeviceInfo(device);
    return info && info->output;
}

bool MIDIDeviceExists(const wxString& text) {
    for (int device = 0; device < g_MIDIDeviceCount; ++device) {
        if (GetMIDIDeviceName(device).Contains(text)) return true;
    }
    return false;
}

bool SelectMIDIInput(int device) {
    if (!IsMIDIInputDevice(device)) return false;
    g_MIDIInputDevice = device;
    return g_MIDIReleaseInBackground ? true : OpenMIDIInput();
}

bool SelectMIDIOutput(int device) {
    if (!IsMIDIOutputDevice(device)) return false;
    g_MIDIOutputDevice = device;
    return g_MIDIReleaseInBackground ? true : OpenMIDIOutput();
}

bool SelectMIDIInputByName(const wxString& text) {
    int device = FindMIDIDevice(true, text);
    return device >= 0 && SelectMIDIInput(device);
}

bool SelectMIDIOutputByName(const wxString& text) {
    int device = FindMIDIDevice(false, text);
    return device >= 0 && SelectMIDIOutput(device);
}

bool SelectFirstMIDIInput() {
    int device = FindMIDIDevice(true, wxString());
    return device >= 0 && SelectMIDIInput(device);
}

bool SelectFirstMIDIOutput() {
    int device = FindMIDIDevice(false, wxString());
    return device >= 0 && SelectMIDIOutput(device);
}

bool OpenMIDIInput() {
    CloseStream(g_MIDIInputStream);
    if (g_MIDIInputDevice < 0) return true;
    // The variable is null after a failure, whether PortMidi clears it or leaves it alone.
    Pm_OpenInput(&g_MIDIInputStream, g_MIDIInputDevice, nullptr, g_InBufSize, nullptr, nullptr);
    return g_MIDIInputStream != nullptr;
}

bool OpenMIDIOutput() {
    CloseStream(g_MIDIOutputStream);
    if (g_MIDIOutputDevice < 0) return true;
    Pm_OpenOutput(&g_MIDIOutputStream, g_MIDIOutputDevice, nullptr, g_OutBufSize, nullptr, nullptr,
                  kOutputLatency);
    return g_MIDIOutputStream != nullptr;
}

bool OpenMIDIDevices() {
    if (OpenMIDIInput() && OpenMIDIOutput()) {
        g_MIDIState = eMIDIIdle;
        return true;
    }
    // A failed open holds nothing: the input alone would keep the device taken while the layer
    // reads as closed, and no release would ever free it.
    CloseStream(g_MIDIInputStream);
    CloseStream(g_MIDIOutputStream);
    return false;
}

void CloseMIDIDevices() {
    CloseStream(g_MIDIInputStream);
    CloseStream(g_MIDIOutputStream);
    g_MIDIState = eMIDIClosed;
}

bool IsMIDIOpen() { return g_MIDIState > eMIDIClosed; }

wxString FormatMIDIDeviceList() {
    wxString text =
        wxString::Format("%d MIDI devices\n", g_MIDIDeviceCount < 0 ? 0 : g_MIDIDeviceCount);
    for (int device = 0; device < g_MIDIDeviceCount; ++device) {
        const char* direction = IsMIDIInputDevice(device)    ? "input "
                                : IsMIDIOutputDevice(device) ? "output"
                                                             : "none  ";
        text += wxString::Format("%d %s %s\n", device, direction, GetMIDIDeviceName(device));
    }
    return text;
}

bool ListenForSysEx(ISysExListener* receiver, IProgressListener* progress) {
    if (!g_MIDIInputStream) return false;
    g_SysExListener = receiver;
    g_ProgressListener = progress;
    ClearSysExAssembly();
    g_MIDIState = eMIDIListening;
    return true;
}

bool IsListeningForSysEx() { return g_MIDIState == eMIDIListening; }

void StopSysEx() {
    g_SysExListener = nullptr;
    g_ProgressListener = nullptr;
    g_InSysEx = false;
    g_PendingMIDIEvents.clear();
    g_SysExReceiveBuffer.Clear();
    g_MIDIState = StateAfterTransfer();
}

bool SendSysEx(const std::vector<unsigned char>& bytes, IProgressListener* progress) {
    g_SysExSendBuffer = bytes;
    g_ProgressListener = progress;
    ClearSysExAssembly();
    g_MIDIState = eMIDISending;
    return true;
}

bool AddMIDIMessageListener(IMessageListener* listener) {
    g_MIDIMessageListeners.push_back(listener);
    return true;
}

bool RemoveMIDIMessageListener(IMessageListener* listener) {
    auto end = std::remove(g_MIDIMessageListeners.begin(), g_MIDIMessageListeners.end(), listener);
    bool found = end != g_MIDIMessageListeners.end();
    g_MIDIMessageListeners.erase(end, g_MIDIMessageListeners.end());
    return found;
}

bool PollMIDI() {
    // A message box shown from a listener callback runs nested idle passes; a nested poll would
    // deliver input, or write, in the middle of the callback that is handling the last one.
    if (g_InPollMIDI) return true;
    g_InPollMIDI = true;
    bool healthy = PollMIDIState();
    g_InPollMIDI = false;
    return healthy;
}

void RequestMIDIRelease() {
    if (!g_MIDIReleaseInBackground) return;
    g_MIDIReleaseRequested = true;
    // The application is leaving for the background: a reopen not made yet is withdrawn, and one
    // that failed gets its next try from the next reopen request.
    g_MIDIReopenRequested = false;
    g_MIDIReopenFailed = false;
}

bool RequestMIDIReopen() {
    if (g_MIDIReleaseInBackground) g_MIDIReopenRequested = true;
    return g_MIDIReopenRequested;
}

eMIDIState GetMIDIState() { return static_cast<eMIDIState>(g_MIDIState); }

bool IsRealTimeMessage(PmMessage message) { return (Pm_MessageStatus(message) & 0xF8) == 0xF8; }

bool IsSystemMessage(unsigned char byte) { return byte >= 0xF0; }

bool IsMIDIInputHealthy() { return g_MIDIInputStream && !Pm_HasHostError(g_MIDIInputStream); }

bool CheckMIDIInputHealth() {
    if (++g_MIDIPollCount <= kHealthCheckInterval) return true;
    g_MIDIPollCount = 0;
    return IsMIDIInputHealthy();
}

CMIDIMessageString DescribeMIDIMessage(int status, int data1, int data2) {
    // By the status's high nibble; a null format leaves its text empty.
    struct Texts {
        int kind;
        const char* type;
        bool channel;
        const char* data1;
        bool data1FromData2;
        const char* data2;
    };
    static const Texts kTexts[] = {
        {0x80, "Note off", true, "Note: %d", false, "Velocity: %d"},
        {0x90, "Note on", true, "Note: %d", false, "Velocity: %d"},
        {0xB0, "CC", true, "CC#: %d", false, "Value: %d"},
        {0xD0, "Aftertouch", true, "Value: %d", false, nullptr},
        // Only the most significant byte of the bend.
        {0xE0, "Pitchbend", true, "Value: %d", true, nullptr},
        {0xF0, "SysEx", false, "Data 1: %X", false, "Data 2: %X"},
    };
    static const Texts kOther = {0, "Status: %X", false, "Data 1: %d", false, "Data 2: %d"};

    const Texts* texts = &kOther;
    for (const Texts& t : kTexts) {
        if (t.kind == (status & 0xF0)) texts = &t;
    }
    CMIDIMessageString text;
    text.m_Type = texts->type;
    if (texts == &kOther) text.m_Type = wxString::Format(kOther.type, status);
    if (texts->channel) text.m_Channel = wxString::Format("Channel: %d", (status & 0x0F) + 1);
    text.m_Data1 = wxString::Format(texts->data1, texts->data1FromData2 ? data2 : data1);
    if (texts->data2) text.m_Data2 = wxString::Format(texts->data2, data2);
    return text;
}

bool IsAssignableCCNumber(int cc) {
    return std::find(std::begin(kReservedCCNumbers), std::end(kReservedCCNumbers), cc) ==
           std::end(kReservedCCNumbers);
}

int NextAssignableCCNumber(int cc) {
    int next = cc + 1;
    while (!IsAssignableCCNumber(next)) ++next;
    return std::min(next, 119);
}

void ResetMIDIState() {
    g_MIDIState = eMIDINotInitialised;
    g_MIDIInputDevice = -1;
    g_MIDIOutputDevice = -1;
    g_MIDIDeviceCount = -1;
    g_MIDIInputStream = nullptr;
    g_MIDIOutputStream = nullptr;
    g_MIDIReleaseInBackground = false;
    g_MIDIReleaseRequested = false;
    g_MIDIReopenRequested = false;
    g_MIDIReopenFailed = false;
    g_MIDIPollCount = 0;
    g_SysExListener = nullptr;
    g_SysExReceiverDue = nullptr;
    g_ProgressListener = nullptr;
    g_InSysEx = false;
    g_InPollMIDI = false;
    g_MIDIMessageListeners.clear();
    g_SysExSendBuffer.clear();
    g_SysExReceiveBuffer.Clear();
    g_PendingMIDIEvents.clear();
}
