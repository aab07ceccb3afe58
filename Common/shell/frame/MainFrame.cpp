#include "shell/frame/MainFrame.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <vector>

#include "panel/pages/EditControlDialog.h"
#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/Preferences.h"
#include "shell/frame/PanelCanvas.h"
#include "shell/frame/SyxFileDropTarget.h"
#include "templates/commands/EditCommands.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

const wxColour kNoTemplateGrey(170, 170, 170);

// The status bar's widths, left to right, beside field 0 (which takes what the panel leaves).
constexpr int kStatusFieldWidths[] = {74, 74, 74, 84};
constexpr int kStatusFixedWidth = 306;
// The MIDI message fields (1 to 4) before the first message.
const char* const kNoMIDIMessageTexts[] = {"No message", "Channel: -", "Data 1: -", "Data 2: -"};
// The longest texts each MIDI message field can be given (DescribeMIDIMessage), and the room
// the status bar keeps around a field's text.
const std::vector<std::vector<const char*>> kLongestFieldTexts = {
    {"No message", "Aftertouch", "Pitchbend", "Status: CF"},
    {"Channel: 16"},
    {"Data 1: 127", "Value: 127", "Note: 127", "CC#: 127"},
    {"Velocity: 127", "Data 2: 127", "Value: 127"}};
constexpr int kFieldTextMargin = 8;

// The fixed field widths were chosen for a smaller system font than a desktop's usual one: the
// status bar's font is made smaller, down to 7 points, until every MIDI message text fits its
// field without being cut.
void FitStatusBarFont(wxStatusBar& bar) {
    wxFont font = bar.GetFont();
    auto fits = [&bar](const wxFont& candidate) {
        for (size_t field = 0; field < kLongestFieldTexts.size(); ++field)
            for (const char* text : kLongestFieldTexts[field]) {
                int width = 0, height = 0;
                bar.GetTextExtent(text, &width, &height, nullptr, nullptr, &candidate);
                if (width + kFieldTextMargin > kStatusFieldWidths[field]) return false;
            }
        return true;
    };
    while (!fits(font) && font.GetPointSize() > 7) font.SetPointSize(font.GetPointSize() - 1);
    bar.SetFont(font);
}

}  // namespace

CMainFrame::CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size,
                       long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style) {
    m_offscreenDC.SetBackground(wxBrush(kNoTemplateGrey));
}

CMainFrame::~CMainFrame() {
    ClearClipboard();
    CloseAllTemplates();
    // The canvas forwards its events here: it goes before the frame's own parts do.
    delete m_canvas;
    m_canvas = nullptr;
    delete m_panelView;
    m_panelView = nullptr;
    if (m_offscreenDC.IsOk()) m_offscreenDC.SelectObject(wxNullBitmap);

    CEditorApp& app = wxGetApp();
    if (&app.MainFrameLink() == static_cast<IMainFrameLink*>(this)) app.SetMainFrameLink(nullptr);
    if (&GetPanelHost() == static_cast<IPanelHost*>(this)) SetPanelHost(m_previousHost);
    if (&GetFrameCommands() == static_cast<IFrameCommands*>(this))
        SetFrameCommands(m_previousCommands);
    if (app.m_mainFrame == this) app.m_mainFrame = nullptr;
}

bool CMainFrame::Init() {
    m_canvas = new CPanelCanvas(this);
    m_canvas->SetDropTarget(new CSyxFileDropTarget(this));
    // An empty tooltip that the control buttons fill and the frame clears.
    m_canvas->SetToolTip("\n");
    m_canvas->SetToolTip(wxEmptyString);

    wxGetApp().SetMainFrameLink(this);
    m_previousHost = SetPanelHost(this);
    m_previousCommands = SetFrameCommands(this);

    m_panelView = wxGetApp().CreatePanelView();
    wxCHECK_MSG(m_panelView, false, "the edition made no panel view");

    m_offscreenDC.SetBackground(wxBrush(kNoTemplateGrey));
    CreateMenuBar();
    // Long paths (the opened file's, in field 0) lose their middle, so the file name shows.
    CreateStatusBar(
        5, (wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP & ~wxSTB_ELLIPSIZE_END) | wxSTB_ELLIPSIZE_MIDDLE);
    if (wxStatusBar* bar = GetStatusBar()) FitStatusBarFont(*bar);
    // Until a MIDI message arrives, its fields say what they will show.
    for (int field = 1; field <= 4; ++field)
        wxFrame::SetStatusText(kNoMIDIMessageTexts[field - 1], field);

    UpdateEditMenu(false, false);
    UpdateTitle();
    UpdateDeviceMenu();
    UpdateViewMenu();

    SetClientSize(m_panelView->GetPanelSize());

    // Created after the canvas, so it stacks above it; hidden until a control's settings show.
    m_settingsPanel = new CEditControlDialog(this);
    m_settingsPanel->Hide();
    ShareAcceleratorsWithSettingsPanel();

    m_stopwatch.Start();
    return true;
}

// ---- Open templates ----

void CMainFrame::LetGoOfCurrentTemplate(const CEditorTemplate* next) {
    if (m_panelView) m_panelView->ResetInteraction();
    m_contextMenuTemplate = nullptr;
    if (m_settingsPanel && m_currentTemplate && m_currentTemplate != next)
        m_settingsPanel->DetachTemplate(m_currentTemplate);
    m_pendingEditControl.reset();
}

void CMainFrame::SelectTemplate(int index) {
    const bool valid = index >= 0 && index < static_cast<int>(m_templates.size());
    LetGoOfCurrentTemplate(valid ? m_templates[index] : nullptr);
    bool canUndo = false;
    bool canRedo = false;
    if (!valid) {
        m_currentIndex = -1;
        m_currentTemplate = nullptr;
        if (m_panelView) m_panelView->DetachTemplate();
    } else {
        m_currentIndex = index;
        m_currentTemplate = m_templates[index];
        if (m_panelView) m_panelView->SetTemplate(m_currentTemplate);
        if (m_currentTemplate->HasFile()) AddRecentFile(m_currentTemplate->GetDefaultFileName());
        canUndo = m_currentTemplate->CanUndo();
        canRedo = m_currentTemplate->CanRedo();
    }
    UpdateEditMenu(canUndo, canRedo);
    if (m_currentTemplate) {
        for (int id = 0; id <= m_currentTemplate->GetMaxControlIndex(); ++id)
            if (const CBaseControlState* state = m_currentTemplate->GetControlState(id))
                AddAutoCompleteWords(state->GetName());
    }
    UpdateTemplateMenu();
    UpdateDeviceMenu();
    UpdateFileMenu();
    UpdateTitle();
    m_refreshPending = true;
    if (m_canvas) m_canvas->Refresh(false);
    m_refreshPending = false;
}

void CMainFrame::AddTemplate(CEditorTemplate* t) {
    m_templates.insert(m_templates.begin(), t);
    SelectTemplate(0);
}

void CMainFrame::MoveCurrentTemplateToFront() {
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    m_templates.erase(m_templates.begin() + m_currentIndex);
    AddTemplate(t);
}

void CMainFrame::CloseAllTemplates() {
    LetGoOfCurrentTemplate(nullptr);
    if (m_panelView) m_panelView->DetachTemplate();
    for (CEditorTemplate* t : m_templates) {
        if (m_settingsPanel) m_settingsPanel->DetachTemplate(t);
        delete t;
    }
    m_templates.clear();
    m_currentTemplate = nullptr;
    m_currentIndex = -1;
}

wxString CMainFrame::QuestionNameOf(const CEditorTemplate* t) {
    return t->HasFile() ? t->GetDefaultFileName() : t->GetName();
}

void CMainFrame::DeleteTemplate(CEditorTemplate* t) {
    auto found = std::find(m_templates.begin(), m_templates.end(), t);
    if (found == m_templates.end()) return;
    // The view and the settings window hold nothing of a template that is about to die.
    LetGoOfCurrentTemplate(nullptr);
    if (m_settingsPanel) m_settingsPanel->DetachTemplate(t);
    if (m_panelView) m_panelView->DetachTemplate();
    m_currentTemplate = nullptr;
    m_currentIndex = -1;
    m_templates.erase(found);
    delete t;
    SelectTemplate(m_templates.empty() ? -1 : 0);
}

void CMainFrame::CloseCurrentTemplate() {
    // The template asked about: a dump received meanwhile may make another one current.
    CEditorTemplate* t = m_currentTemplate;
    if (!t) return;
    HideSettingsPanel();
    if (!t->IsUnmodified()) {
        const int answer = wxGetApp().ShowMessage(
            wxString::Format("Save changes to template \"%s\"?", QuestionNameOf(t)), wxYES_NO);
        if (answer == wxYES) {
            SaveTemplate(t);
            const bool open = std::count(m_templates.begin(), m_templates.end(), t) > 0;
            if (!open || !t->IsUnmodified()) return;
        }
    }
    DeleteTemplate(t);
}

bool CMainFrame::IsFileNameInUse(const wxString& path) {
    for (const CEditorTemplate* t : m_templates)
        if (t != m_currentTemplate && t->GetDefaultFileName() == path) return true;
    return false;
}

void CMainFrame::UpdateTitle() {
    wxString title = wxGetApp().GetAppTitle() + " - ";
    if (m_currentTemplate) {
        title += m_currentTemplate->GetDefaultFileName();
        if (!m_currentTemplate->IsUnmodified()) title += "*";
    } else {
        title += "No Template Loaded";
    }
    SetTitle(title);
}

void CMainFrame::DoPendingRefresh() {
    if (!m_refreshPending) return;
    m_refreshPending = false;
    if (m_canvas) m_canvas->Refresh(false);
}

// ---- Close ----

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    // Nothing may go on sending or collecting into a window that is closing.
    if (IsListeningForSysEx() || GetMIDIState() == eMIDISending) {
        StopSysEx();
        SetListenChecked(false);
    }
    HideSettingsPanel();

    bool refused = false;
    if (event.CanVeto()) {
        // The list may change under a question (a save that closes nothing, a dump deferred):
        // the templates asked about are the ones open now.
        const std::vector<CEditorTemplate*> snapshot = m_templates;
        for (CEditorTemplate* t : snapshot) {
            if (refused) break;
            auto found = std::find(m_templates.begin(), m_templates.end(), t);
            if (found == m_templates.end() || t->IsUnmodified()) continue;
            if (t != m_currentTemplate)
                SelectTemplate(static_cast<int>(found - m_templates.begin()));
            if (m_canvas) {
                m_canvas->Refresh(false);
                m_canvas->Update();
            }
            const int answer = wxGetApp().ShowMessage(
                wxString::Format("Save changes to template \"%s\"?", QuestionNameOf(t)),
                wxYES_NO | wxCANCEL);
            if (answer == wxYES) {
                SaveTemplate(t);
                const bool open = std::count(m_templates.begin(), m_templates.end(), t) > 0;
                refused = open && !t->IsUnmodified();
            } else if (answer == wxNO) {
                refused = false;
            } else {
                refused = true;
            }
        }
    }
    if (refused) {
        event.Veto();
        return;
    }
    // From here no MIDI message and no idle pass reaches the window on its way out.
    m_closing = true;
    RemoveMIDIMessageListener(this);
    Destroy();
}

void CMainFrame::OnQuit(wxCommandEvent&) { Close(false); }

void CMainFrame::OnCloseTemplate(wxCommandEvent&) { CloseCurrentTemplate(); }

// ---- The model's side ----

void CMainFrame::SetPendingEditControl(const CPlacedControl* control) {
    // A clone: the control handed over may be a command's own copy, which the history drops.
    m_pendingEditControl.reset(control ? control->Clone() : nullptr);
}

void CMainFrame::SelectControl(int controlId, bool select) {
    if (m_panelView) m_panelView->SelectControl(controlId, select);
}

bool CMainFrame::IsFirstSelectedControl(int controlId, const CBaseControlState* state) {
    if (!m_panelView) return false;
    const CSelection& selection = m_panelView->GetSelection();
    return !selection.IsEmpty() && selection.GetControl(0)->GetID() == controlId &&
           selection.GetControl(0)->GetState() == state;
}

void CMainFrame::HideSettingsPanel() {
    if (!m_settingsPanel || !m_settingsPanel->IsShown()) return;
    m_settingsPanel->Hide();
    if (m_canvas) m_canvas->SetFocus();
    UpdateEditMenuFromTemplate();
}

void CMainFrame::ForgetSettingsControl() {
    if (m_settingsPanel) m_settingsPanel->SetControl(nullptr);
}

bool CMainFrame::IsShowingSettingsOf(int controlId) {
    return m_settingsPanel && m_settingsPanel->IsShowing(controlId);
}

void CMainFrame::RebindSettingsPanel(CPlacedControl* control) {
    if (m_settingsPanel) m_settingsPanel->Rebind(control);
}

void CMainFrame::BuildSettingsPanel(CPlacedControl* control) {
    if (!m_settingsPanel) return;
    m_settingsPanel->Build(control);
    UpdateEditMenuFromTemplate();
}

int CMainFrame::GetSettingsControlId() const {
    return m_settingsPanel ? m_settingsPanel->GetControlID() : -1;
}

// ---- The panel's host ----

void CMainFrame::SetControlToolTip(const wxString& text) {
    if (m_canvas) m_canvas->SetToolTip(text);
}

void CMainFrame::ClearControlToolTip() {
    if (m_canvas) m_canvas->SetToolTip(wxEmptyString);
}

void CMainFrame::EnableToolTips(bool enable) {
    // GTK ignores wx's global switch: off means no text.
    if (!enable) ClearControlToolTip();
}

void CMainFrame::SetPanelCursor(ePanelCursor cursor) {
    if (m_canvas)
        m_canvas->SetCursor(
            wxCursor(cursor == ePanelCursorNoEntry ? wxCURSOR_NO_ENTRY : wxCURSOR_ARROW));
}

void CMainFrame::SetClientSize(const wxSize& size) {
    m_clientSize = size;
    // A fixed-size window: the hints follow each size the program sets, so the user can't.
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    wxFrame::SetClientSize(size);
    SetSizeHints(GetSize(), GetSize());
    if (m_canvas) m_canvas->SetSize(0, 0, size.x, size.y);
    UpdateStatusWidths();
}

void CMainFrame::UpdateStatusWidths() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar) return;
    // wx reads a negative width as a proportion: a narrow panel gives field 0 nothing.
    const int widths[5] = {std::max(0, m_clientSize.x - kStatusFixedWidth), kStatusFieldWidths[0],
                           kStatusFieldWidths[1], kStatusFieldWidths[2], kStatusFieldWidths[3]};
    bar->SetStatusWidths(5, widths);
}

bool CMainFrame::IsSettingsPanelShown() { return m_settingsPanel && m_settingsPanel->IsShown(); }

wxRect CMainFrame::GetSettingsPanelRectInClient() {
    if (!IsSettingsPanelShown()) return wxRect();
    const wxRect screen = m_settingsPanel->GetScreenRect();
    return wxRect(ScreenToClient(screen.GetTopLeft()), screen.GetSize());
}

int CMainFrame::RunModal(wxDialog& dialog) {
    IEditorApp::CModalScope modal(wxGetApp());
    return dialog.ShowModal();
}

bool CMainFrame::PopupMenuModal(wxMenu& menu, const wxPoint& position) {
    IEditorApp::CModalScope modal(wxGetApp());
    return PopupMenu(&menu, position);
}

// ---- Deferred calls ----

void CMainFrame::DeferWhileModal(std::function<void()> call) {
    m_deferredCalls.push_back(std::move(call));
    RunDeferredCalls();
}

void CMainFrame::RunDeferredCalls() {
    // One runner at a time: a call that opens and closes a question must not run the calls
    // queued behind it from inside its own.
    if (m_runningDeferredCalls) return;
    m_runningDeferredCalls = true;
    while (!m_deferredCalls.empty() && wxGetApp().GetModalDepth() == 0 && !IsClosing()) {
        std::function<void()> call = std::move(m_deferredCalls.front());
        m_deferredCalls.pop_front();
        call();
    }
    m_runningDeferredCalls = false;
}

// ---- Start-up dialogs' commands ----

void CMainFrame::NewTemplate() {
    wxCommandEvent event(wxEVT_MENU, 0);
    OnNew(event);
}

void CMainFrame::SelectMIDIDevices() {
    wxCommandEvent event(wxEVT_MENU, 0);
    OnMIDIDevices(event);
}

void CMainFrame::ViewHelp() {
    wxCommandEvent event(wxEVT_MENU, 0);
    OnHelp(event);
}

void CMainFrame::SendMenuCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

wxString CMainFrame::MenuLabelOf(const wxString& text) {
    wxString label = text;
    label.Replace("&", "&&");
    label.Replace("\t", " ");
    return label;
}
