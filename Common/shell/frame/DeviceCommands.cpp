// The Device menu's commands, transfers and the MIDI layer's callbacks. The layer calls the
// callbacks from PollMIDI, inside any idle pass, also one that runs inside a modal loop (a
// question, a dialog, a pop-up menu): the callbacks that show anything (received, interrupted,
// failed) go through DeferWhileModal, so they wait for the end of whatever is open and run in
// the order the layer reported them.

#include <wx/statusbr.h>

#include <memory>

#include "midi/ReceivedTemplate.h"
#include "midi/ui/BulkDumpDialog.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "midi/ui/UpdateOSDialog.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/OldOSDialog.h"
#include "templates/model/EditorTemplate.h"

void CMainFrame::OnToggleListen(wxCommandEvent&) { ToggleListen(); }
void CMainFrame::OnSendTemplate(wxCommandEvent&) { SendTemplate(); }

void CMainFrame::OnMIDIDevices(wxCommandEvent&) {
    // Choosing devices reopens the streams: nothing may go on collecting or sending meanwhile.
    StopSysEx();
    SetListenChecked(false);
    if (m_panelView) m_panelView->StopListenAnimation();
    RequestRefresh();
    HideSettingsPanel();
    {
        CSelectMIDIDevices dialog(this);
        RunModal(dialog);
    }
    UpdateDeviceMenu();
    SyncListenWithLayer();
}

namespace {

// The bulk-dump, patch-librarian and OS-update dialogs may take the MIDI input over and may hand
// it back (or not): afterwards the Listen tick follows the layer. A dialog whose layout did not
// load is never shown.
template <class Dialog>
void RunTransferDialog(CMainFrame& frame, std::unique_ptr<Dialog> dialog) {
    if (dialog) frame.RunModal(*dialog);
    // Destroyed first: a dialog hands the input back as it goes.
    dialog.reset();
    frame.SyncListenWithLayer();
}

}  // namespace

void CMainFrame::OnBulkDumps(wxCommandEvent&) {
    HideSettingsPanel();
    RunTransferDialog(*this, CreateBulkDumpDialog(this, true));
}

void CMainFrame::OnPatchLibrarian(wxCommandEvent&) {
    HideSettingsPanel();
    RunTransferDialog(*this, CreateBulkDumpDialog(this, false));
}

void CMainFrame::OnUpdateOS(wxCommandEvent&) {
    HideSettingsPanel();
    RunTransferDialog(*this, CreateUpdateOSDialog(this));
}

void CMainFrame::SyncListenWithLayer() {
    const bool listening = IsListeningForSysEx();
    SetListenChecked(listening);
    if (!listening && m_panelView) m_panelView->StopListenAnimation();
    RequestRefresh();
}

void CMainFrame::ToggleListen() {
    if (IsListeningForSysEx()) {
        StopListening(true);
        return;
    }
    if (ListenForSysEx(this, this)) {
        SetStatusText(wxString::Format("Listening for template dump from device: %s",
                                       GetMIDIDeviceName(g_MIDIInputDevice)));
        if (m_panelView) m_panelView->StartListenAnimation();
        RequestRefresh();
    } else {
        SetStatusText("Invalid input device");
        wxGetApp().ReportInputDeviceLost();
    }
    SetListenChecked(IsListeningForSysEx());
}

void CMainFrame::StopListening(bool showStatus) {
    StopSysEx();
    if (showStatus) SetStatusText("Stopped listening for template dumps");
    SetListenChecked(false);
    if (m_panelView) m_panelView->StopListenAnimation();
    RequestRefresh();
}

void CMainFrame::SendTemplate() {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    StopListening(false);
    SetStatusText(
        wxString::Format("Sending template to device: %s", GetMIDIDeviceName(g_MIDIOutputDevice)));
    if (m_panelView) m_panelView->StartSendAnimation();
    RequestRefresh();
    // To the unit's edit buffer, not to a numbered memory.
    t->SetUseLocation(false);
    const CSysExStream image = t->WriteSysEx();
    if (!SendSysEx(image, this)) {
        SetStatusText("Invalid output device");
        if (m_panelView) m_panelView->StopSendAnimation();
        wxGetApp().ReportOutputDeviceLost();
    }
}

void CMainFrame::ResumeListening() {
    // A dialog that took the input over gives it back: the frame listens as it did before,
    // quietly (the dialog, not the user, asked).
    if (ListenForSysEx(this, this) && m_panelView) m_panelView->StartListenAnimation();
    SyncListenWithLayer();
}

// ---- The layer's callbacks ----

void CMainFrame::OnTransferIdle() {}

void CMainFrame::OnTransferProgress() {
    if (m_panelView) m_panelView->Animate(ElapsedMilliseconds());
    SetStatusText("Template dump in progress...");
}

void CMainFrame::OnTransferComplete() {
    if (m_panelView) m_panelView->StopSendAnimation();
    RequestRefresh();
    SetStatusText("Template dump completed");
}

void CMainFrame::OnTransferFailed() {
    if (m_panelView) m_panelView->StopSendAnimation();
    RequestRefresh();
    DeferWhileModal([this] {
        wxGetApp().ShowMessage(
            "Template dump failed!  Perhaps the USB connection to the " +
                wxGetApp().GetProductName() +
                " was lost, or the driver is in use by another application.\n\nClose all other "
                "MIDI applications and try again.",
            wxOK);
        SetStatusText("Template dump failed!");
    });
}

void CMainFrame::OnMIDIMessage(int status, int data1, int data2) {
    if (IsClosing() || !GetStatusBar()) return;
    SetStatusText("Received MIDI message");
    const CMIDIMessageString texts = DescribeMIDIMessage(status, data1, data2);
    wxFrame::SetStatusText(texts.m_Type, 1);
    wxFrame::SetStatusText(texts.m_Channel, 2);
    wxFrame::SetStatusText(texts.m_Data1, 3);
    wxFrame::SetStatusText(texts.m_Data2, 4);
    if (m_panelView && m_panelView->OnMIDIMessage(status, data1, data2)) RequestRefresh();
}

void CMainFrame::OnSysExReceived(const std::vector<unsigned char>& message) {
    // One dump per Listen, however long a question keeps this one waiting: the layer has
    // dropped the frame already, and the tick goes now, not when the dump is handled.
    if (wxGetApp().GetModalDepth() > 0) StopListening(false);
    DeferWhileModal([this, message] { HandleReceivedDump(message); });
}

void CMainFrame::HandleReceivedDump(const std::vector<unsigned char>& message) {
    CEditorApp& app = wxGetApp();
    // Owned here until it is added: a question may be open meanwhile.
    std::unique_ptr<CEditorTemplate> t(app.CreateTemplate());
    t->SetSavedMark(false);
    t->SetHasFile(false);
    bool converted = false;
    // For the edition's own product this may offer a data-error report (a question).
    if (LoadReceivedTemplate(message, t.get(), converted)) {
        if (converted) {
            const wxString from = GetTemplateDeviceName(message);
            app.ShowMessage(
                "This template has been recieved from a " + from +
                    ".\n\nIt has been converted to a " + app.GetProductName() +
                    " template, which will not load back onto the " + from +
                    ".\n\nYou can find all of the controls from the original template by "
                    "right-clicking on a control and choosing \"Imported Controls\".",
                wxOK);
        } else if (g_ShowOldOSDialog == 1 && app.ChecksOSVersion() &&
                   t->GetTemplateHeader().GetVersion() < app.GetMinimumOSVersion()) {
            COldOSDialog notice(this);
            RunModal(notice);
        }
        AddTemplate(t.release());
        UpdateEditMenu(false, false);
        UpdateTitle();
        UpdateFileMenu();
        UpdateTemplateMenu();
        RequestRefresh();
    } else {
        app.ShowMessage(
            "The dump received was not a valid template.\n\nEither the dump came from another "
            "device, was corrupted, or you started listening in the middle of the dump.",
            wxOK);
    }
    StopListening(false);
}

void CMainFrame::OnSysExInterrupted() {
    DeferWhileModal([this] {
        wxGetApp().ShowMessage("The dump was interrupted - please try sending it again", wxOK);
        StopListening(false);
    });
}
