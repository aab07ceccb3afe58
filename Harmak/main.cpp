#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstring>

#include "Harmak/HarmakApp.h"
#include "midi/MIDILayer.h"
#include "midi/Sleep.h"
#include "plugins/PluginExamination.h"

// The GUI library's application factory, registered before main runs. It does what
// wxIMPLEMENT_APP does, but leaves wxGetApp to the framework, which reaches the object as a
// CEditorApp whatever the edition.
wxAppConsole* wxCreateApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new CHarmakApp;
}
wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));

// The editor's pauses are real; the test executables define their own.
void SleepMilliseconds(int milliseconds) { wxMilliSleep(milliseconds); }

namespace {

// Shows what PortMidi finds, without starting the editor.
int ListMIDIDevices() {
    if (!InitialiseMIDI(false)) {
        std::fputs("PortMidi could not be initialised\n", stderr);
        return 1;
    }
    std::fputs(FormatMIDIDeviceList().utf8_str(), stdout);
    TerminateMIDI();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The examining child of the plug-in selector: ends the process when it is one.
    RunExaminePluginSwitch(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--list-midi-devices") == 0) return ListMIDIDevices();
    return wxEntry(argc, argv);
}
