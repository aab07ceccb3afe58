// The application's start-up, idle pass and exit. They live with the main window, which start-up
// creates and every idle pass drives; the shell only declares them.

#include "shell/frame/StartUp.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>

#include "midi/MIDILayer.h"
#include "midi/Sleep.h"
#include "panel/draw/LCDFont.h"
#include "panel/fields/XRCLookup.h"
#include "panel/view/PanelView.h"
#include "shell/CrashHandler.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "shell/frame/MainFrame.h"
#include "templates/model/EditorTemplate.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

// One line on stderr, prefixed with the application title: the only word of a start-up that
// ends before there is a window to show anything in.
void SayOnStderr(const wxString& text) {
    // Converted to UTF-8 whatever the locale is, so a folder name with accented letters comes
    // through whole.
    const wxString line = wxGetApp().GetAppTitle() + ": " + text + "\n";
    std::fputs(line.utf8_str().data(), stderr);
    std::fflush(stderr);
}

// Loads one layout file, replacing an earlier copy (a second start-up in the same process, as
// the tests run it, must not stack two copies of every resource).
bool LoadLayoutFile(const wxString& path) {
    if (path.empty() || !wxFileExists(path)) return false;
    // Silences wx's log until the function returns; the caller reports a false result on stderr in
    // its own words.
    wxLogNull quiet;
    wxXmlResource::Get()->Unload(path);
    return LoadXRCFile(path);
}

}  // namespace

// Works on the text of the path: "../a.syx" against "/data/in" becomes "/data/a.syx". A path that
// is already absolute ignores the folder.
wxString AbsoluteCommandLinePath(const wxString& path, const wxString& folder) {
    wxFileName name(path);
    name.MakeAbsolute(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

bool CEditorApp::OnInit() {
    m_mainFrame = nullptr;
    m_wasActive = false;
    SetVendorName("Corvenna");
    SetAppName(GetAppTitle());
    InstallCrashHandler(this);
    // A run that the crash report mode takes over ends here, before any MIDI, font or window
    // exists; returning false from OnInit makes wx leave without entering the event loop.
    if (RunCrashReportMode(this)) return false;
    // No log window may ever open at an idle pass: wx's own log goes to stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    wxArrayString args;
    // Starts at 1 because argv[0] is the program. wxApp::OnInit is not called, so wx parses no
    // options and each argument reaches StartUp as a path to open.
    for (int i = 1; i < argc; ++i) args.Add(argv[i]);
    return StartUp(args);
}

// Builds the application in order of need: resources, preferences, font, MIDI, devices, window,
// then files or the start-up action. The preferences must be loaded before the devices are
// selected, since they hold the device names. wx does not call OnExit when OnInit returns false,
// so each failing step here releases what the earlier ones acquired.
bool CEditorApp::StartUp(const wxArrayString& args) {
    m_abbreviator.AddDefaultAbbreviations();
    // The list has no count: an empty word marks its end. The default abbreviations must be added
    // first, or their words would be missed.
    for (int i = 0;; ++i) {
        const wxString word = m_abbreviator.GetWord(i);
        if (word.empty()) break;
        AddAutoCompleteWord(word);
    }

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // Survives a second start-up in the same process, which would otherwise register another zip
    // handler.
    static bool zipHandlerAdded = false;
    if (!zipHandlerAdded) {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        zipHandlerAdded = true;
    }
    wxXmlResource::Get()->InitAllHandlers();

    // Missing layouts do not end start-up (the dialogs that need them will not open), but they
    // are named, so a broken install is not a mystery.
    const wxString folder = GetResourceFolder();
    if (folder.empty()) {
        SayOnStderr("cannot start: no resource folder was found (set " +
                    wxString(kResourceFolderVariable) + " or install the editor)");
        return false;
    }
    if (!LoadLayoutFile(GetResourceFile("Common", "xrc")))
        SayOnStderr("the layout file Common.xrc was not found in " + folder);
    const wxString product = GetResourceName();
    if (!LoadLayoutFile(GetResourceFile(product, "xrc")))
        SayOnStderr("the layout file " + product + ".xrc was not found in " + folder);

    m_readingSingleStreamDump = false;
    // Fills the globals the steps below depend on: the device names, the plug-in flag and the
    // start-up action.
    LoadPreferences(GetAppTitle());

    const wxString fontPath = GetResourcePath("Font", "png");
    {
        // The block limits the silence to the font load. The messages after it tell a font that
        // was not found from one that was found but could not be read.
        wxLogNull quiet;
        m_fontLoaded = !fontPath.empty() && LoadLCDFont(fontPath);
    }
    if (!m_fontLoaded) {
        SayOnStderr(fontPath.empty()
                        ? "cannot start: the LCD font Font.png was not found in " + folder
                        : "cannot start: the LCD font " + fontPath + " could not be read");
        return false;
    }

    m_deviceLossReported = false;
    m_midiInitialised = InitialiseMIDI(false);
    if (!m_midiInitialised) {
        SayOnStderr("cannot start: PortMidi could not be initialised");
        // The flag is cleared along with the font, so a later ShutDown does not free it a second
        // time.
        FreeLCDFont();
        m_fontLoaded = false;
        return false;
    }

    SelectStartupMIDIDevices();

    // Any value but 1 brings the warning. The plug-in's name is cleared only after the text has
    // used it, and the flag is set to 1 so the same warning is not given again for this failure.
    if (g_PluginsEnumeratedOK != 1) {
        ShowMessage(wxString("It appears that the plug-in \"") + g_LastPluginEnumerated +
                        " \" may not have loaded properly last time.  Try choosing \"" +
                        GetAppTitle() +
                        "->Preferences...\" to change the VST plugin location, or remove the "
                        "plug-in and try again.",
                    wxOK);
        g_PluginsEnumeratedOK = 1;
        g_LastPluginEnumerated.clear();
    }

    auto* frame = new CMainFrame(wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 CMainFrame::kFixedSizeStyle);
    m_mainFrame = frame;
    // A failed Init is undone in reverse order: window, MIDI, font. The pointer is cleared first
    // because Destroy only queues a top-level window for deletion, and nothing should reach the
    // frame through it meanwhile.
    if (!frame->Init()) {
        SayOnStderr("cannot start: the main window could not be built");
        m_mainFrame = nullptr;
        frame->Destroy();
        TerminateMIDI();
        m_midiInitialised = false;
        FreeLCDFont();
        m_fontLoaded = false;
        return false;
    }
    frame->Centre(wxBOTH);
    SetTopWindow(frame);
    // Registered only once Init has succeeded, so the failure path above has no listener to take
    // back.
    AddMIDIMessageListener(frame);

    // Files named on the command line replace the start-up action; the two never both run.
    if (args.empty()) {
        PerformStartupAction(g_StartupAction);
    } else {
        // Read once before the first open, so all arguments resolve against the same folder even
        // if opening a file changes the working one.
        const wxString cwd = wxGetCwd();
        for (const wxString& arg : args)
            frame->OpenTemplateFile(AbsoluteCommandLinePath(arg, cwd), true);
    }

    OnMainFrameCreated();
    // A start-up action may have closed the window already (a test, a quit from a dialog).
    if (m_mainFrame) m_mainFrame->Show();
    return true;
}

void CEditorApp::PerformStartupAction(int action) {
    CMainFrame* frame = m_mainFrame;
    if (!frame) return;
    switch (action) {
        case eStartupWelcomeDialog:
            ShowWelcomeDialog();
            break;
        case eStartupNewTemplate: {
            // Nothing sent this event; the menu handler is called directly and its signature asks
            // for one.
            wxCommandEvent event(wxEVT_MENU, 0);
            frame->OnNew(event);
            break;
        }
        case eStartupOpenLastTemplate:
            // An empty recent list leaves the window blank, without a message.
            if (GetRecentFileCount() != 0) frame->OpenTemplateFile(GetRecentFile(0), true);
            break;
        case eStartupFileOpenDialog: {
            wxCommandEvent event(wxEVT_MENU, 0);
            frame->OnOpen(event);
            break;
        }
        default:  // a blank window, also for a value no list holds
            break;
    }
}

// The flags guard the MIDI and font releases, so they are skipped when start-up never got that far
// or when ShutDown has already run.
void CEditorApp::ShutDown() {
    ClosePreferences();
    if (m_midiInitialised) TerminateMIDI();
    m_midiInitialised = false;
    if (m_fontLoaded) FreeLCDFont();
    m_fontLoaded = false;
}

int CEditorApp::OnExit() {
    ShutDown();
    return wxApp::OnExit();
}

bool CEditorApp::ProcessIdle() {
    const bool active = IsActive();
    // Acts on a change only, not on each pass. m_wasActive starts as false, so the first pass with
    // the application active asks for the MIDI reopen.
    if (active != m_wasActive) {
        if (active) {
            RequestMIDIReopen();
        } else {
            RequestMIDIRelease();
            CMainFrame* frame = m_mainFrame;
            if (frame && !frame->IsClosing() && frame->GetCurrentTemplate())
                frame->EndGestureOnDeactivation();
        }
        m_wasActive = active;
    }

    if (!PollMIDI()) ReportInputDeviceLost();

    // A MIDI callback or a message box of this pass may have closed the window.
    CMainFrame* frame = m_mainFrame;
    if (frame && !frame->IsClosing()) {
        frame->OnIdleUpdate();
        // OnIdleUpdate may have closed the window too. The pointers are compared first, so that a
        // frame the application no longer holds is not dereferenced.
        if (m_mainFrame == frame && !frame->IsClosing()) frame->DoPendingRefresh();
    }

    // Limits the loop to at most 1000 / 20 = 50 passes a second.
    SleepMilliseconds(20);
    wxApp::ProcessIdle();
    // True asks wx for another idle pass even when no event is waiting; otherwise MIDI would go
    // unpolled until the user moved the mouse or pressed a key.
    return true;
}

void CEditorApp::ReportOutputDeviceLost() {
    // The flag is shared with the input report, so after a loss in either direction the other one
    // is not announced until the next start-up resets it.
    if (m_deviceLossReported) return;
    m_deviceLossReported = true;
    ShowMessage(
        "The output MIDI device is no longer accessible!\n\nPlease ensure the device is turned "
        "on and plugged in correctly, then restart the editor",
        wxOK);
}

void CEditorApp::ReportInputDeviceLost() {
    // Set before the box opens: the box runs its own event loop, whose idle passes find the device
    // still lost and would otherwise put up box after box.
    if (m_deviceLossReported) return;
    m_deviceLossReported = true;
    ShowMessage(
        "The input MIDI device is no longer accessible!\n\nPlease ensure the device is turned "
        "on and plugged in correctly, then restart the editor",
        wxOK);
}

void CEditorApp::SelectStartupMIDIDevices() {
    if (GetMIDIDeviceCount() == 0) {
        ShowMessage(wxString("Unable to find any MIDI input and/or output devices!\n\n") +
                        "You may still edit templates, but will be unable to transfer them "
                        "to/from the hardware.",
                    wxOK);
        return;
    }

    bool inputMessageShown = false;
    if (g_InputDeviceName.empty()) {
        // With no stored name there is no earlier choice to miss, so the default device and then
        // the first one are tried without a message.
        if (!SelectMIDIInputByName(GetDefaultMIDIDeviceName())) SelectFirstMIDIInput();
    } else if (!SelectMIDIInputByName(g_InputDeviceName)) {
        SelectFirstMIDIInput();
        wxString text = wxString("Unable to open the input device \"") + g_InputDeviceName +
                        "\" which you were using before.\n\n";
        // A device that is listed but did not open is probably in use elsewhere, while one that is
        // not listed has to be replaced; the advice differs accordingly.
        if (MIDIDeviceExists(g_InputDeviceName))
            text +=
                "Perhaps it is in use by another application?  Try closing other MIDI "
                "applications\nsuch as sequencers etc. and then restart this program.";
        else
            text +=
                "Please select another device by choosing 'Device->Select MIDI input/output "
                "device...'";
        ShowMessage(text, wxOK);
        inputMessageShown = true;
    }

    if (g_OutputDeviceName.empty()) {
        if (!SelectMIDIOutputByName(GetDefaultMIDIDeviceName())) SelectFirstMIDIOutput();
    } else if (!SelectMIDIOutputByName(g_OutputDeviceName)) {
        SelectFirstMIDIOutput();
        // One message is enough when both directions fail, as when a single interface with both
        // ports is unplugged; the output still falls back to the first device.
        if (!inputMessageShown)
            ShowMessage(wxString("Unable to find the output device \"") + g_OutputDeviceName +
                            "\" which you were using before.\nPlease select another device by "
                            "choosing 'Device->Select MIDI input/output device...'",
                        wxOK);
    }
}
