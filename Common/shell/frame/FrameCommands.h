#pragma once

// The main window's commands as the start-up dialogs run them. The welcome dialog decides what
// the user chose and runs it here; the preferences dialog has the File menu rebuilt here after
// purging the recent files. CMainFrame implements it and installs itself with SetFrameCommands
// as soon as it is built (the welcome dialog is shown while the frame is still hidden), and puts
// back null before it is destroyed; until then GetFrameCommands answers with commands that do
// nothing, so the dialogs work, and are tested, without a main window.
//
// For the frame:
//   NewTemplate        CMainFrame::OnNew (File > New: a new template and its settings dialog)
//   SelectMIDIDevices  CMainFrame::OnMIDIDevices with a menu command event of id 0 (the device
//                      dialog, CSelectMIDIDevices, modal; afterwards the Listen tick follows the
//                      layer)
//   ToggleListen       CMainFrame::ToggleListen (Device > Listen)
//   ViewHelp           CMainFrame::OnHelp (Help > View help)
//   SendMenuCommand    the id as a menu command through the frame's own event table:
//                      kBulkDumpsCommand (34) and kUpdateOSCommand (36), whose dialogs come with
//                      the bulk-dump and OS-update commands
//   UpdateFileMenu     CMainFrame::UpdateFileMenu (the recent files of the File menu)
// Each runs on the GUI thread. The welcome dialog runs its choice after its own modal loop has
// ended (CWelcomeDialog::RunChoice), so the windows a choice opens (the device dialog, New's
// settings dialog) are never nested in it; each raises the modal depth itself (RunModalDialog,
// ShowMessage).
class IFrameCommands {
public:
    virtual ~IFrameCommands() = default;

    virtual void NewTemplate() {}
    virtual void SelectMIDIDevices() {}
    virtual void ToggleListen() {}
    virtual void ViewHelp() {}
    virtual void SendMenuCommand(int /*id*/) {}
    virtual void UpdateFileMenu() {}
};

// The Device menu's commands that the welcome dialog sends as menu commands.
constexpr int kBulkDumpsCommand = 34;
constexpr int kUpdateOSCommand = 36;

// The installed commands, or the ones that do nothing.
IFrameCommands& GetFrameCommands();
// Installs the commands (null puts back the ones that do nothing) and returns those replaced.
IFrameCommands* SetFrameCommands(IFrameCommands* commands);
