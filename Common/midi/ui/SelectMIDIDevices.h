#pragma once

#include <wx/dialog.h>

#include <vector>

class wxChoice;

// The window id and the caption the Device menu opens the dialog with.
constexpr int kSelectMIDIDevicesId = 10000;
constexpr const char* kSelectMIDIDevicesCaption = "Select MIDI devices";

// Lets the user choose the MIDI input and the MIDI output device (layout
// "ID_SELECTMIDIDEVICESDIALOG"). OK selects each chosen device in the MIDI layer at once and
// remembers its name for the preferences (InputDevice, OutputDevice); a device that does not
// open is reported and keeps the dialog open, the other direction still applied. Cancel (and
// the close box) ends with -1 and changes nothing. A direction without devices has its choice
// disabled and is left alone; an enabled choice without a chosen item (no current device,
// nothing picked) leaves its direction as it is.
class CSelectMIDIDevices : public wxDialog {
public:
    CSelectMIDIDevices() = default;
    explicit CSelectMIDIDevices(wxWindow* parent, wxWindowID id = kSelectMIDIDevicesId,
                                const wxString& caption = kSelectMIDIDevicesCaption);

    // Loads the layout (its style: caption, system menu, close box, simple border, tab
    // traversal) with the given id and caption, fills both choices, fits and centres.
    bool Create(wxWindow* parent, wxWindowID id = kSelectMIDIDevicesId,
                const wxString& caption = kSelectMIDIDevicesCaption);

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxChoice* GetInputChoice() const { return m_inputChoice; }
    wxChoice* GetOutputChoice() const { return m_outputChoice; }
    // The PortMidi device id of each item, in the order of the choice's items.
    const std::vector<int>& GetInputDevices() const { return m_inputDevices; }
    const std::vector<int>& GetOutputDevices() const { return m_outputDevices; }

private:
    void CreateControls();
    void FillChoices();
    // Selects the chosen item's device of one direction; false (after the message) when it did
    // not open. True, with nothing done, for a disabled choice or one without a chosen item.
    bool ApplyChoice(bool input);

    wxChoice* m_inputChoice = nullptr;
    wxChoice* m_outputChoice = nullptr;
    // Beside each choice, not as client data: an id is a plain int, owned here.
    std::vector<int> m_inputDevices;
    std::vector<int> m_outputDevices;

    wxDECLARE_DYNAMIC_CLASS(CSelectMIDIDevices);
};
