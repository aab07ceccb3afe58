/*
 * Offers the MIDI layer's devices in two choices, one per direction, and applies the picks on OK.
 * FillChoices builds each choice and its list of device ids together, so an item's position in the
 * choice is the index of its id. ApplyChoice relies on that pairing to turn the selected item back
 * into a device. No device is selected in the layer before OnOK, which applies the input first,
 * then the output.
 */
#include "midi/ui/SelectMIDIDevices.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "midi/MIDILayer.h"
#include "panel/fields/DialogEnd.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSelectMIDIDevices, wxDialog);

CSelectMIDIDevices::CSelectMIDIDevices(wxWindow* parent, wxWindowID id, const wxString& caption) {
    Create(parent, id, caption);
}

bool CSelectMIDIDevices::Create(wxWindow* parent, wxWindowID id, const wxString& caption) {
    // Cleared first so that a failed load leaves both getters returning null.
    m_inputChoice = nullptr;
    m_outputChoice = nullptr;
    if (!LoadXRCDialogAs(this, parent, "ID_SELECTMIDIDEVICESDIALOG", id, caption)) return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CSelectMIDIDevices::CreateControls() {
    m_inputChoice = FindXRCControl<wxChoice>(this, "Input_Midi_Device");
    m_outputChoice = FindXRCControl<wxChoice>(this, "Output_Midi_Device");
    Bind(wxEVT_BUTTON, &CSelectMIDIDevices::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSelectMIDIDevices::OnCancel, this, wxID_CANCEL);
    FillChoices();
}

void CSelectMIDIDevices::FillChoices() {
    m_inputDevices.clear();
    m_outputDevices.clear();
    m_inputChoice->Clear();
    m_outputChoice->Clear();
    for (int device = 0; device < GetMIDIDeviceCount(); ++device) {
        // PortMidi gives each device one direction; one it tells nothing about (no record) can be
        // opened in neither, so it is not offered as an output.
        const bool input = IsMIDIInputDevice(device);
        if (!input && !IsMIDIOutputDevice(device)) continue;
        wxChoice* choice = input ? m_inputChoice : m_outputChoice;
        std::vector<int>& devices = input ? m_inputDevices : m_outputDevices;
        const int item = choice->Append(GetMIDIDeviceName(device));
        // With device 0 an output, 1 an input and 2 an output, m_outputDevices becomes {0, 2}, so
        // output item 1 stands for device 2. This needs choices that keep the order of appending.
        devices.push_back(device);
        // When no listed device is the current one, the choice stays without a selection, which
        // ApplyChoice takes as leaving that direction unchanged.
        if (device == (input ? g_MIDIInputDevice : g_MIDIOutputDevice)) choice->SetSelection(item);
    }
    m_inputChoice->Enable(!m_inputDevices.empty());
    m_outputChoice->Enable(!m_outputDevices.empty());
}

bool CSelectMIDIDevices::ApplyChoice(bool input) {
    wxChoice* choice = input ? m_inputChoice : m_outputChoice;
    const std::vector<int>& devices = input ? m_inputDevices : m_outputDevices;
    if (!choice->IsEnabled()) return true;
    const int item = choice->GetSelection();
    if (item == wxNOT_FOUND || item >= static_cast<int>(devices.size())) return true;
    const int device = devices[item];
    // The name is stored only once the device was selected, so a failure keeps the previous one.
    if (input ? SelectMIDIInput(device) : SelectMIDIOutput(device)) {
        (input ? g_InputDeviceName : g_OutputDeviceName) = GetMIDIDeviceName(device);
        return true;
    }
    wxGetApp().ShowMessage(
        wxString("Unable to set the ") + (input ? "input" : "output") +
            " device.\n\nPerhaps it has been removed since the program was launched,\nor is "
            "already in use by another program.",
        wxOK);
    return false;
}

void CSelectMIDIDevices::OnOK(wxCommandEvent&) {
    // The output is applied even when the input failed: the user then only chooses again what
    // did not work.
    const bool inputOK = ApplyChoice(true);
    const bool outputOK = ApplyChoice(false);
    // In the layer's release mode this closes and reopens both streams on the next idle passes.
    RequestMIDIRelease();
    RequestMIDIReopen();
    // After a failure the dialog stays open for another try, though the release and reopen were
    // requested all the same.
    if (inputOK && outputOK) FinishDialog(*this, 0);
}

void CSelectMIDIDevices::OnCancel(wxCommandEvent&) { FinishDialog(*this, -1); }
