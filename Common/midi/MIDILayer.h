#pragma once

// The one place where the editor talks to MIDI hardware: free functions over one module-wide
// state (one MIDI connection per program run), driven from the idle pass through PollMIDI. The
// layer calls the PortMidi C API directly; which PortMidi that is (the real library or the
// simulated unit of the tests) is decided by what the executable links.

#include <portmidi.h>
#include <wx/string.h>

#include <vector>

enum eMIDIState {
    eMIDINotInitialised = 0,
    eMIDIClosed = 1,
    eMIDISending = 2,
    eMIDIListening = 3,
    eMIDIIdle = 4
};

// Receives one complete SysEx message. A destroyed listener detaches itself (and ends the
// listen it was collecting for), so no later poll calls it.
class ISysExListener {
public:
    virtual ~ISysExListener() = 0;
    // F0 ... F7. The layer has already gone idle and dropped this listener; the message lives
    // only for the call, so copy what you keep. Listening again or sending from here works.
    virtual void OnSysExReceived(const std::vector<unsigned char>& message) = 0;
    // Reception failed. As above, the layer is already idle, so listening again or sending from
    // here works.
    virtual void OnSysExInterrupted() = 0;
};

// Follows one transfer, a send or a receive. A destroyed listener detaches itself.
class IProgressListener {
public:
    virtual ~IProgressListener() = 0;
    virtual void OnTransferProgress() = 0;
    virtual void OnTransferIdle() = 0;
    // Both come after the layer has gone idle (for a receive, before the receiver's own call),
    // so either may queue the next message with SendSysEx.
    virtual void OnTransferComplete() = 0;
    virtual void OnTransferFailed() = 0;
};

// Receives every short message read while the layer is idle. A destroyed listener removes
// itself from the list.
class IMessageListener {
public:
    virtual ~IMessageListener() = 0;
    virtual void OnMIDIMessage(int status, int data1, int data2) = 0;
};

// The status-bar description of one short message.
class CMIDIMessageString {
public:
    wxString m_Type;
    wxString m_Channel;
    wxString m_Data1;
    wxString m_Data2;
};

// The preference values InBufSize and OutBufSize, in events, used when a stream is opened. They
// live here, not with the other preferences, so that the layer needs nothing of the shell; the
// preferences read and write these same globals.
extern int g_InBufSize;
extern int g_OutBufSize;

// The selected PortMidi device ids, -1 for none. Read them; change them only through the
// selection operations.
extern int g_MIDIInputDevice;
extern int g_MIDIOutputDevice;

// Initialisation and devices.
bool InitialiseMIDI(bool releaseInBackground);
void TerminateMIDI();
int UpdateMIDIDeviceCount();
int GetMIDIDeviceCount();
wxString GetMIDIDeviceName(int device);
bool IsMIDIInputDevice(int device);
bool IsMIDIOutputDevice(int device);
bool MIDIDeviceExists(const wxString& text);
bool SelectMIDIInput(int device);
bool SelectMIDIOutput(int device);
bool SelectMIDIInputByName(const wxString& text);
bool SelectMIDIOutputByName(const wxString& text);
// The first device of the direction, in id order. False when there is none, or when its stream
// did not open (the device stays selected, as with SelectMIDIInput).
bool SelectFirstMIDIInput();
bool SelectFirstMIDIOutput();
bool OpenMIDIInput();
bool OpenMIDIOutput();
// Both selected streams, or none: on failure neither is left open.
bool OpenMIDIDevices();
void CloseMIDIDevices();
bool IsMIDIOpen();
// One line per device ("0 input  Name"), after a line with the count; for the command line.
wxString FormatMIDIDeviceList();

// Transfers and listeners.
bool ListenForSysEx(ISysExListener* receiver, IProgressListener* progress);
bool IsListeningForSysEx();
void StopSysEx();
bool SendSysEx(const std::vector<unsigned char>& bytes, IProgressListener* progress);
bool AddMIDIMessageListener(IMessageListener* listener);
// Removes every registration of the listener; false when it was not registered.
bool RemoveMIDIMessageListener(IMessageListener* listener);
bool PollMIDI();
// Release mode only: the next idle pass closes what is open, or opens both streams. A reopen that
// fails is not tried again before the next release request; a release withdraws a reopen not yet
// made.
void RequestMIDIRelease();
bool RequestMIDIReopen();
eMIDIState GetMIDIState();

// Helpers.
bool IsRealTimeMessage(PmMessage message);
bool IsSystemMessage(unsigned char byte);
bool IsMIDIInputHealthy();
bool CheckMIDIInputHealth();
CMIDIMessageString DescribeMIDIMessage(int status, int data1, int data2);
bool IsAssignableCCNumber(int cc);
int NextAssignableCCNumber(int cc);

// The controller numbers never offered for assignment.
extern const int kReservedCCNumbers[10];

// The longest SysEx message the layer assembles; a longer one fails as an interrupted one.
constexpr size_t kMaxSysExReceiveSize = 1024 * 1024;

// Puts every piece of the layer's state back as at program load, without calling PortMidi.
// For tests, which run many "program runs" in one process.
void ResetMIDIState();
