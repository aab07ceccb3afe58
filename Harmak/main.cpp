#include <wx/init.h>

#include "Harmak/HarmakApp.h"

// The GUI library's application factory, registered before main runs. It does what
// wxIMPLEMENT_APP does, but leaves wxGetApp to the framework, which reaches the object as a
// CEditorApp whatever the edition.
wxAppConsole* wxCreateApp() {
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new CHarmakApp;
}
wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));

int main(int argc, char** argv) { return wxEntry(argc, argv); }
