#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <optional>

#include "plugins/PluginData.h"
#include "plugins/ui/VSTPluginExaminer.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticText;

// What the progress window shows of a plug-in path: the part after the last '/', or after the
// last '\' when the path holds no '/'.
wxString GetExaminedPluginLabel(const wxString& path);

// The small window that names each plug-in while an examination runs. The examination blocks
// the GUI thread, and on GTK a window paints only when the event loop runs, so the window yields
// to itself (wxSafeYield, which keeps every other window disabled) whenever it is told of a new
// plug-in and between the slices of each one. Not modal; shown by its owner.
class CExaminingPlugins : public wxDialog, public IPluginHost {
public:
    static constexpr int kId = 10093;

    explicit CExaminingPlugins(wxWindow* parent, wxWindowID id = kId,
                               const wxString& caption = wxString(),
                               const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxSize(250, 80));

    void OnExaminePlugin(const wxString& path) override;
    void OnPluginExamined(const CPluginData& data) override;
    void OnExaminationSlice() override;

    wxString GetPluginLabel() const;

private:
    void Repaint();

    wxStaticText* m_name = nullptr;
};

// The plug-in selector: examines the plug-in folder (g_VSTDir) when it is built and again after
// each change of folder, lists the instruments by manufacturer and name, and lets the user pick
// one and, in editions that support plug-in maps, what to make of it. Shown modally by its
// caller; ends with kEndOK (OK or an activated row, always with a plug-in chosen) or kEndCancel.
//
// The chosen plug-in is handed out as a copy (GetSelectedPlugin): the caller builds the
// template after the selector is gone, so nothing it keeps may point into the selector.
class CVSTSelector : public wxDialog {
public:
    static constexpr int kId = 10066;
    // The end codes: wxOK and wxCANCEL, as the caller compares them.
    static constexpr int kEndOK = 4;
    static constexpr int kEndCancel = 16;

    // The window style (caption, system menu, close box, resize border) is the layout's.
    explicit CVSTSelector(wxWindow* parent, wxWindowID id = kId,
                          const wxString& caption = "Select Plugin",
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(177, 113));

    // A copy of the chosen plug-in's data, or none while no row is chosen. The copy stays valid
    // after the selector is destroyed.
    std::optional<CPluginData> GetSelectedPlugin() const;
    // Whether the user chose a plug-in map; always false in an edition without plug-in maps,
    // whatever its hidden radio buttons say.
    bool GetCreateAsVSTXML() const;
    // The chosen row, -1 for none.
    int GetSelection() const { return m_selected; }

    // Examines g_VSTDir again and lists what it holds; afterwards no row is chosen.
    void FillPluginList();

private:
    void CreateControls();
    void SetUpCreateAsChoice();
    void UpdateOKButton();

    void OnChooseDirectory(wxCommandEvent& event);
    void OnPluginSelected(wxListEvent& event);
    void OnPluginDeselected(wxListEvent& event);
    void OnPluginActivated(wxListEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxListCtrl* m_list = nullptr;
    wxStaticText* m_createAsLabel = nullptr;
    wxRadioButton* m_normalTemplate = nullptr;
    wxRadioButton* m_pluginMap = nullptr;
    wxButton* m_ok = nullptr;
    CVSTPluginExaminer m_examiner;
    int m_selected = -1;
    // Asked once: the radio buttons are hidden without it.
    bool m_offersPluginMaps = false;
};
