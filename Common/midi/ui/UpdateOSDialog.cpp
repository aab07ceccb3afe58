#include "midi/ui/UpdateOSDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "midi/Sleep.h"
#include "midi/ui/SelectMIDIDevices.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/OSUpdateImage.h"

namespace {

// The unit needs this long to take one message of a new operating system.
constexpr int kOSMessageMilliseconds = 500;

// The confirmation's text is wrapped to this width.
constexpr int kConfirmMessageWidth = 360;

const char* const kSendLabel = "&Upload OS";
const char* const kSendingLabel = "Please wait...";

// Fits the dialog to what it shows, at least as wide as asked: a dialog without a resize border
// keeps no empty space below its controls.
void FitDialog(wxDialog& dialog, int width) {
    dialog.SetMinSize(wxDefaultSize);
    // By the client area: GTK adds the frame it guesses for the window's decorations to a whole
    // window size, and keeps that as an empty band below the buttons once it knows better.
    wxSize needed = dialog.GetSizer()->ComputeFittingClientSize(&dialog);
    needed.IncTo(wxSize(width, -1));
    dialog.SetMinClientSize(needed);
    dialog.SetClientSize(needed);
    dialog.Layout();
}

void PlaceDialog(wxDialog& dialog, const wxPoint& pos, int width) {
    FitDialog(dialog, width);
    if (pos != wxDefaultPosition)
        dialog.Move(pos);
    else
        dialog.Centre(wxBOTH);
}

}  // namespace

CConfirmOSUpdateDialog::CConfirmOSUpdateDialog(wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!LoadXRCDialogAs(this, parent, "ID_CONFIRMOSUPDATEDIALOG", id, caption)) return;
    SetWindowStyleFlag(style);
    auto* message = FindXRCControl<wxStaticText>(this, "ID_MESSAGE");
    ReplaceInLabel(message, "PRODUCTNAME", wxGetApp().GetProductName());
    // A new label is laid out on one line per paragraph until it is wrapped again.
    message->Wrap(kConfirmMessageWidth);
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnTellMeHow, this,
         FindXRCControl<wxButton>(this, "Tell_Me_How")->GetId());
    // Only the width: the message's own height is what the dialog needs.
    PlaceDialog(*this, pos, size.x);
}

void CConfirmOSUpdateDialog::OnOK(wxCommandEvent&) { FinishDialog(*this, wxOK); }

void CConfirmOSUpdateDialog::OnCancel(wxCommandEvent&) { FinishDialog(*this, wxCANCEL); }

void CConfirmOSUpdateDialog::OnTellMeHow(wxCommandEvent&) {
    // Asked while this dialog is modal, so the box is centred on it (GetModalMessageParent).
    wxGetApp().ShowMessage(wxGetApp().GetOSUpdateInstructions(), wxOK, "OS Update Instructions");
}

CUpdateOSDialog::CUpdateOSDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_image(wxGetApp().CreateOSUpdateImage()) {
    m_wasListening = IsListeningForSysEx();
    // Without an input the unit's version simply stays unknown; the questions before a send
    // guard that case.
    ListenForSysEx(this, nullptr);
    if (!LoadXRCDialog(this, parent, "ID_UPDATEOSDIALOG")) return;
    SetId(id);
    SetWindowStyleFlag(style);
    CreateControls(caption);
    m_width = size.x;
    PlaceDialog(*this, pos, m_width);
}

CUpdateOSDialog::~CUpdateOSDialog() { HandBackMIDI(); }

void CUpdateOSDialog::CreateControls(const wxString& caption) {
    m_currentVersion = FindXRCControl<wxTextCtrl>(this, "Current_OS_Version");
    m_newVersion = FindXRCControl<wxTextCtrl>(this, "New_OS_Version");
    m_load = FindXRCControl<wxButton>(this, "Load_New_OS");
    m_devices = FindXRCControl<wxButton>(this, "Select_MIDI_Devices");
    m_send = FindXRCControl<wxButton>(this, "Send_OS_To_Device");
    m_done = FindXRCControl<wxButton>(this, "wxID_OK");
    m_progressLine = FindXRCControl<wxStaticLine>(this, "ID_PROGLINE");
    m_gauge = FindXRCControl<wxGauge>(this, "ID_GAUGE");
    SetTitle(caption);

    m_currentVersion->ChangeValue("Unknown");
    m_currentVersion->Disable();
    m_newVersion->ChangeValue("Not loaded");
    m_newVersion->Disable();
    m_send->SetLabel(kSendLabel);
    // Wide enough for either label, so the dialog keeps its width when a send starts.
    const int labelGrowth = m_send->GetTextExtent(wxStripMenuCodes(kSendingLabel)).x -
                            m_send->GetTextExtent(wxStripMenuCodes(kSendLabel)).x;
    wxSize sendSize = m_send->GetBestSize();
    sendSize.IncBy(std::max(labelGrowth, 0), 0);
    m_send->SetMinSize(sendSize);
    m_send->Disable();
    m_progressLine->Hide();
    m_gauge->Hide();

    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnLoad, this, m_load->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnSelectDevices, this, m_devices->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnSend, this, m_send->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnDone, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &CUpdateOSDialog::OnCloseWindow, this);
}

void CUpdateOSDialog::Relayout() { FitDialog(*this, m_width); }

void CUpdateOSDialog::OnSysExReceived(const std::vector<unsigned char>& message) {
    if (m_unitVersionKnown) return;
    // Only a template of this edition tells the version; anything else is ignored. The dialog
    // does not listen again, so the first dump is the one used.
    std::unique_ptr<CEditorTemplate> tmpl(wxGetApp().CreateTemplate());
    int pos = 0;
    if (!tmpl || !tmpl->ReadSysEx(message, pos)) return;
    m_unitVersion = tmpl->GetTemplateHeader().GetVersion();
    m_unitVersionKnown = true;
    if (m_currentVersion) {
        m_currentVersion->ChangeValue(m_unitVersion.ToString());
        m_currentVersion->Enable();
    }
}

bool CUpdateOSDialog::LoadOSFile(const wxString& path) {
    // Into an image of its own: a file that is no complete update of this maker never replaces
    // the image loaded before, which may be sent.
    std::unique_ptr<COSUpdateImage> loaded(wxGetApp().CreateOSUpdateImage());
    if (!loaded->LoadFromFile(path) || !loaded->CarriesMakerId()) {
        wxGetApp().ShowMessage("The file \"" + path + "\" is not a valid operating system.", wxOK);
        return false;
    }
    m_image = std::move(loaded);
    m_fileVersion = m_image->GetVersion();
    m_newVersion->ChangeValue(m_fileVersion.ToString());
    m_newVersion->Enable();
    m_send->Enable();
    return true;
}

void CUpdateOSDialog::OnLoad(wxCommandEvent&) {
    if (m_sending) return;
    wxString path;
    if (!ShowOpenFileDialog(path, "SysEx Dump (*.syx)|*.syx")) return;
    LoadOSFile(path);
}

void CUpdateOSDialog::OnSelectDevices(wxCommandEvent&) {
    if (m_sending) return;
    CSelectMIDIDevices dialog(this, kSelectMIDIDevicesId, kSelectMIDIDevicesCaption);
    IEditorApp::CModalScope modal(wxGetApp());
    dialog.ShowModal();
}

void CUpdateOSDialog::OnSend(wxCommandEvent&) {
    if (m_sending || !m_image->IsValid() || !m_image->CarriesMakerId()) return;
    CEditorApp& app = wxGetApp();
    if (!m_unitVersionKnown && g_ShowOldOSDialog == 1) {
        if (app.ShowMessage("You have not established the current OS version on your unit,\nand "
                            "it may be a later version than the one you are about to "
                            "upload.\n\nDo you wish to upload the selected OS anyway?",
                            wxYES_NO) != wxYES)
            return;
    } else if (m_fileVersion < m_unitVersion) {
        if (app.ShowMessage("The version of the operating system you are about to upload is "
                            "older than the one currently installed on the unit.\n\nDo you "
                            "still want to upload it?",
                            wxYES_NO) != wxYES)
            return;
    }
    CConfirmOSUpdateDialog confirm(this, kConfirmOSUpdateDialogId, kConfirmOSUpdateCaption,
                                   wxDefaultPosition, wxSize(400, 300),
                                   kConfirmOSUpdateDialogStyle);
    int answer;
    {
        IEditorApp::CModalScope modal(app);
        answer = confirm.ShowModal();
    }
    if (answer == wxOK) StartUpload();
}

void CUpdateOSDialog::StartUpload() {
    m_progressLine->Show();
    m_gauge->Show();
    m_gauge->SetRange(static_cast<int>(m_image->size()));
    m_gauge->SetValue(0);
    m_sending = true;
    m_send->Disable();
    m_done->Disable();
    m_load->Disable();
    m_devices->Disable();
    m_send->SetLabel(kSendingLabel);
    Relayout();
    // Every upload starts at the first message, also after a failed one.
    m_count = 0;
    SendNextMessage();
}

void CUpdateOSDialog::SendNextMessage() {
    if (m_count >= static_cast<int>(m_image->size())) {
        wxGetApp().ShowMessage(
            "OS update completed!\n\nPlease click \"Done\" and exit the program before switching "
            "the hardware back on.",
            wxOK);
        EndUpload();
        return;
    }
    // Exactly as stored in the file, one message per transfer.
    SendSysEx((*m_image)[m_count], this);
    ++m_count;
    m_gauge->SetValue(m_count);
}

void CUpdateOSDialog::OnTransferComplete() {
    if (!m_sending) return;
    // The unit needs the time to take the message; the pause blocks the GUI thread.
    SleepMilliseconds(kOSMessageMilliseconds);
    SendNextMessage();
}

void CUpdateOSDialog::OnTransferFailed() {
    if (!m_sending) return;
    m_count = 0;
    EndUpload();
    wxGetApp().ShowMessage("Error uploading OS", wxOK);
}

void CUpdateOSDialog::EndUpload() {
    m_progressLine->Hide();
    m_gauge->Hide();
    m_gauge->SetValue(0);
    m_send->Enable();
    m_done->Enable();
    m_load->Enable();
    m_devices->Enable();
    m_send->SetLabel(kSendLabel);
    m_sending = false;
    Relayout();
}

void CUpdateOSDialog::HandBackMIDI() {
    if (m_handedBack) return;
    m_handedBack = true;
    // Stopping first drops whatever the dialog's own listen had half assembled, and a send still
    // queued; only then may the main window listen again, or the rest of a dump the unit was
    // sending would reach it as the start of a message.
    StopSysEx();
    m_sending = false;
    if (m_wasListening) wxGetApp().MainFrameLink().ResumeListening();
}

void CUpdateOSDialog::EndWith(int result) {
    HandBackMIDI();
    FinishDialog(*this, result);
}

void CUpdateOSDialog::OnDone(wxCommandEvent&) {
    if (m_sending) return;
    EndWith(0);
}

void CUpdateOSDialog::OnCloseWindow(wxCloseEvent& event) {
    if (m_sending && event.CanVeto()) {
        event.Veto();
        return;
    }
    // A close that cannot be refused ends the upload too (HandBackMIDI stops the layer).
    if (m_sending) EndUpload();
    EndWith(0);
}

std::unique_ptr<CUpdateOSDialog> CreateUpdateOSDialog(wxWindow* parent) {
    auto dialog = std::make_unique<CUpdateOSDialog>(
        parent, kUpdateOSDialogId, kUpdateOSCaption, wxDefaultPosition,
        wxSize(kUpdateOSDialogWidth, kUpdateOSDialogHeight), kUpdateOSDialogStyle);
    if (!dialog->IsBuilt()) return nullptr;
    return dialog;
}
