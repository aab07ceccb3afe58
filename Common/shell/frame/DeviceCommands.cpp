// The Device menu's commands, transfers and the MIDI layer's callbacks. Until they are written,
// the items exist with their state rules and do nothing. Callbacks that show anything (received,
// interrupted, failed) go through DeferWhileModal.

#include "shell/frame/MainFrame.h"

void CMainFrame::OnToggleListen(wxCommandEvent&) { ToggleListen(); }
void CMainFrame::OnSendTemplate(wxCommandEvent&) { SendTemplate(); }
void CMainFrame::OnMIDIDevices(wxCommandEvent&) {}
void CMainFrame::OnBulkDumps(wxCommandEvent&) {}
void CMainFrame::OnPatchLibrarian(wxCommandEvent&) {}
void CMainFrame::OnUpdateOS(wxCommandEvent&) {}

void CMainFrame::ToggleListen() {}
void CMainFrame::StopListening(bool /*showStatus*/) {}
void CMainFrame::SendTemplate() {}
void CMainFrame::ResumeListening() {}

void CMainFrame::OnTransferIdle() {}
void CMainFrame::OnTransferProgress() {}
void CMainFrame::OnTransferComplete() {}
void CMainFrame::OnTransferFailed() {}
void CMainFrame::OnMIDIMessage(int /*status*/, int /*data1*/, int /*data2*/) {}
void CMainFrame::OnSysExReceived(const std::vector<unsigned char>& /*message*/) {}
void CMainFrame::OnSysExInterrupted() {}
