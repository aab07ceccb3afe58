#include "plugins/ui/VSTSelector.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "panel/fields/DialogEnd.h"
#include "panel/fields/FieldHelpers.h"
#include "panel/fields/XRCLookup.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"

wxString GetExaminedPluginLabel(const wxString& path) {
    int cut = path.Find('/', true);
    if (cut == wxNOT_FOUND) cut = path.Find('\\', true);
    return cut == wxNOT_FOUND ? path : path.Mid(cut + 1);
}

// --- CExaminingPlugins ---

CExaminingPlugins::CExaminingPlugins(wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size) {
    if (!LoadXRCDialog(this, parent, "ID_EXAMINEPROGRESS")) {
        wxFAIL_MSG("no layout ID_EXAMINEPROGRESS");
        return;
    }
    SetId(id);
    if (!caption.empty()) SetTitle(caption);
    if (pos != wxDefaultPosition) Move(pos);
    m_name = FindXRCControl<wxStaticText>(this, "ID_PLUGNAME");
    if (m_name) m_name->SetLabel(wxString());
    // The window keeps its size whatever name it shows; a long one is shortened in the middle.
    SetMinSize(size);
    Fit();
    Centre();
}

void CExaminingPlugins::OnExaminePlugin(const wxString& path) {
    if (!m_name) return;
    m_name->SetLabel(GetExaminedPluginLabel(path));
    Layout();
    Repaint();
}

void CExaminingPlugins::OnPluginExamined(const CPluginData&) {}

void CExaminingPlugins::OnExaminationSlice() { Repaint(); }

wxString CExaminingPlugins::GetPluginLabel() const {
    return m_name ? m_name->GetLabel() : wxString();
}

void CExaminingPlugins::Repaint() {
    Refresh();
    Update();
    // On GTK a window is mapped and painted only by the event loop, which the examination
    // blocks. Yielding keeps every other window disabled, so no input reaches them meanwhile;
    // onlyIfNeeded: a yield already running (the caller's) is not entered again.
    wxSafeYield(this, true);
}

// --- CVSTSelector ---

CVSTSelector::CVSTSelector(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size) {
    if (!LoadXRCDialog(this, parent, "ID_VSTSELECTOR")) {
        wxFAIL_MSG("no layout ID_VSTSELECTOR");
        return;
    }
    SetId(id);
    if (!caption.empty()) SetTitle(caption);
    SetMinSize(size);
    CreateControls();
    SetUpCreateAsChoice();
    GetSizer()->SetSizeHints(this);
    Fit();
    if (pos != wxDefaultPosition)
        Move(pos);
    else
        Centre();
    // Placed before the examination, so the progress window stands where the selector will.
    FillPluginList();
}

void CVSTSelector::CreateControls() {
    m_list = FindXRCControl<wxListCtrl>(this, "VST_Plugins_Found");
    m_createAsLabel = FindXRCControl<wxStaticText>(this, "ID_CREATEAS");
    m_normalTemplate = FindXRCControl<wxRadioButton>(this, "Create_As_Normal_Template");
    m_pluginMap = FindXRCControl<wxRadioButton>(this, "Create_As_Cubase_Map");
    m_ok = FindXRCControl<wxButton>(this, "wxID_OK");
    if (m_ok) m_ok->Disable();

    Bind(wxEVT_BUTTON, &CVSTSelector::OnChooseDirectory, this,
         wxXmlResource::GetXRCID("Choose_VST_Directory"));
    Bind(wxEVT_BUTTON, &CVSTSelector::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CVSTSelector::OnCancel, this, wxID_CANCEL);
    if (m_list) {
        m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CVSTSelector::OnPluginSelected, this);
        m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CVSTSelector::OnPluginDeselected, this);
        m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CVSTSelector::OnPluginActivated, this);
    }
}

void CVSTSelector::SetUpCreateAsChoice() {
    m_offersPluginMaps = wxGetApp().SupportsPluginMaps();
    if (!m_normalTemplate || !m_pluginMap || !m_createAsLabel) return;
    if (m_offersPluginMaps) {
        (g_CreateAsVSTXML == 1 ? m_pluginMap : m_normalTemplate)->SetValue(true);
        return;
    }
    HideInSizer(m_createAsLabel, true);
    HideInSizer(m_normalTemplate, true);
    HideInSizer(m_pluginMap, true);
}

void CVSTSelector::FillPluginList() {
    if (!m_list) return;
    m_list->ClearAll();
    Refresh();
    m_list->InsertColumn(0, "Manufacturer", wxLIST_FORMAT_LEFT, 120);
    m_list->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT, 155);
    {
        // The progress window's yields run the event loop: idle work that must wait for modal
        // windows waits for this one too.
        IEditorApp::CModalScope modal(wxGetApp());
        CExaminingPlugins progress(this, CExaminingPlugins::kId, wxString(), wxDefaultPosition,
                                   wxSize(250, 80));
        progress.Show();
        m_examiner.Examine(g_VSTDir, &progress);
        progress.Hide();
    }
    long row = 0;
    for (const CPluginData& plugin : m_examiner.GetResults()) {
        wxString vendor = plugin.m_vendor;
        wxString name = plugin.m_name;
        m_list->InsertItem(row, vendor.Trim(true));
        m_list->SetItem(row, 1, name.Trim(false));
        ++row;
    }
    m_selected = -1;
    UpdateOKButton();
}

std::optional<CPluginData> CVSTSelector::GetSelectedPlugin() const {
    const auto& results = m_examiner.GetResults();
    if (m_selected < 0 || static_cast<size_t>(m_selected) >= results.size()) return std::nullopt;
    return results[static_cast<size_t>(m_selected)];
}

bool CVSTSelector::GetCreateAsVSTXML() const {
    // Hidden radio buttons still hold a value (GTK checks the first of a group), which must not
    // decide what an edition without plug-in maps builds.
    return m_offersPluginMaps && m_pluginMap && m_pluginMap->GetValue();
}

void CVSTSelector::UpdateOKButton() {
    if (m_ok) m_ok->Enable(m_selected >= 0 && m_list && m_list->GetSelectedItemCount() == 1);
}

void CVSTSelector::OnChooseDirectory(wxCommandEvent&) {
    wxString folder = g_VSTDir;
    if (!ShowDirDialog(folder, "Select VST plugins directory", this)) return;
    g_VSTDir = folder;
    FillPluginList();
}

void CVSTSelector::OnPluginSelected(wxListEvent& event) {
    m_selected = static_cast<int>(event.GetIndex());
    UpdateOKButton();
    if (m_ok && m_ok->IsEnabled()) m_ok->SetDefault();
}

void CVSTSelector::OnPluginDeselected(wxListEvent&) {
    // The deselected row is no longer the choice; a row that stays selected still is.
    m_selected =
        m_list && m_list->GetSelectedItemCount() == 1
            ? static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            : -1;
    UpdateOKButton();
}

void CVSTSelector::OnPluginActivated(wxListEvent& event) {
    m_selected = static_cast<int>(event.GetIndex());
    if (m_selected < 0) return;
    FinishDialog(*this, kEndOK);
}

void CVSTSelector::OnOK(wxCommandEvent&) {
    if (m_selected < 0) return;
    FinishDialog(*this, kEndOK);
}

void CVSTSelector::OnCancel(wxCommandEvent&) { FinishDialog(*this, kEndCancel); }
