/*
 * Fills one floating frame with the settings pages that suit a control and swaps them when another
 * control or template comes up. A build clones the control, hides the frame, drops the old pages,
 * then creates a window for each chosen page kind and binds the pages to the panel's clone. Hiding
 * a visible panel runs the show handler, which forgets the control, so the clone must be taken
 * before the hide. A build asked for inside a page handler is parked and run later from the event
 * loop.
 */
#include "panel/pages/EditControlDialog.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "panel/pages/MessagePages.h"
#include "panel/pages/NumberPages.h"
#include "panel/pages/TypePages.h"
#include "panel/pages/ValuePages.h"
#include "shell/EditorApp.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"
#include "templates/names/AutoCompleteWords.h"

namespace {

constexpr int kBlankStripHeight = 15;
constexpr int kSeparatorBorder = 8;
// Above the first page and below the last; the pages themselves only keep their rows apart.
constexpr int kStackMargin = 8;

IMainFrameLink& Frame() { return GetEditorApp().MainFrameLink(); }

// Constructs the page object only; AddPages then calls Create on it. Kinds without a page class
// give null, which AddPages skips.
CSettingsPage* MakePage(eSettingsPage kind) {
    switch (kind) {
        case eGenericPage:
            return new CGenericDialog;
        case eNamePage:
            return new CNameDialog;
        case ePotPage:
            return new CPotDialog;
        case eButtonPage:
            return new CButtonDialog;
        case eSnapValuePage:
            return new CSnapValueDialog;
        case eMIDIChannelPage:
            return new CMIDIChannelDialog;
        case eCCPage:
            return new CCCDialog;
        case eNRPNPage:
            return new CNRPNDialog;
        case eNoteOnPage:
            return new CNoteOnDialog;
        case eDrumnotePage:
            return new CDrumnoteDialog;
        case eMMCPage:
            return new CMMCDialog;
        case eSysExPage:
            return new CSysExDialog;
        default:
            return nullptr;
    }
}

}  // namespace

const char* const CEditControlDialog::kTitle = " Control settings";

wxSize CEditControlDialog::MinimumClientSize() { return wxSize(240, 60); }

CEditControlDialog::CEditControlDialog(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, kTitle, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW |
                  wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL) {
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    SetMinClientSize(MinimumClientSize());
    Fit();
    CentreOnParent();
    Bind(wxEVT_CLOSE_WINDOW, &CEditControlDialog::OnClose, this);
    Bind(wxEVT_SHOW, &CEditControlDialog::OnShow, this);
    Bind(wxEVT_CONTEXT_MENU, &CEditControlDialog::OnContextMenu, this);
}

// Pages hold this object as their owner, so they are destroyed here, while its members still
// exist, and not by the base class destructor.
CEditControlDialog::~CEditControlDialog() {
    SetControl(nullptr);
    RemovePages();
}

void CEditControlDialog::SetControl(const CPlacedControl* control) {
    if (!control) {
        m_control.reset();
        m_controlId = -1;
        // The registrations go before anything else can reach the pages.
        Frame().ClearObservers();
        for (CSettingsPage* page : GetPages()) page->Unbind();
        // Forgetting the control also drops a build that still waits.
        m_deferredControl.reset();
        m_deferredTemplate = nullptr;
        return;
    }
    // The control handed over may be the panel's own clone.
    std::unique_ptr<CPlacedControl> clone(control->Clone());
    m_control = std::move(clone);
    // Read from the clone, since the assignment above may have freed the argument. The pages are
    // not told here; Rebind and AddPages hand them the new clone.
    m_controlId = m_control->GetID();
}

void CEditControlDialog::Build(const CPlacedControl* control) {
    if (!control) return;
    if (IsBuildDeferred()) {
        // Destroying the pages now would delete the page whose handler is running.
        m_deferredControl.reset(control->Clone());
        m_deferredTemplate = Frame().GetCurrentTemplate();
        // One queued call serves several requests: if A and then B are asked for during one
        // handler, B's clone replaces A's and only B is built.
        if (!m_deferredQueued) {
            m_deferredQueued = true;
            CallAfter([this] {
                // Cleared first, so that if a handler is still running when this call arrives (in
                // a nested event loop), Build can park the control again and queue a new call.
                m_deferredQueued = false;
                // Moved into a local because building can hide the panel, and forgetting the
                // control then clears the waiting members. It is null when the request was dropped
                // in the meantime.
                std::unique_ptr<CPlacedControl> control = std::move(m_deferredControl);
                CEditorTemplate* wanted = m_deferredTemplate;
                m_deferredTemplate = nullptr;
                if (control && wanted == Frame().GetCurrentTemplate()) Build(control.get());
            });
        }
        return;
    }
    BuildNow(control);
}

void CEditControlDialog::BuildNow(const CPlacedControl* control) {
    // Hiding forgets the control, which may be the one handed over.
    const std::unique_ptr<CPlacedControl> keep(control->Clone());
    Hide();
    // Must follow Hide, which through OnShow would clear the control just set.
    SetControl(keep.get());
    // Set before AddPages, which reads the plug-in map flag from it and binds pages that may ask
    // for it through GetPagesTemplate.
    m_template = Frame().GetCurrentTemplate();
    RemovePages();
    AddPages();
    SetMinClientSize(MinimumClientSize());
    Fit();
    Layout();
    Enable();
    Show();
}

void CEditControlDialog::Rebind(const CPlacedControl* control) {
    if (!control) return;
    const bool pluginMap = m_template && m_template->IsPluginMap();
    std::unique_ptr<CPlacedControl> keep(control->Clone());
    // The page choice is made afresh from the control handed over, because an edit may keep the id
    // and yet call for other pages.
    if (!IsShowing(keep->GetID()) || m_template != Frame().GetCurrentTemplate() ||
        ChooseSettingsPagesFor(keep.get(), pluginMap) != m_pageSet) {
        Build(keep.get());
        return;
    }
    SetControl(keep.get());
    for (CSettingsPage* page : GetPages()) page->SetControl(m_control.get());
    Refresh();
}

bool CEditControlDialog::IsShowing(int controlId) const {
    return IsShown() && m_control && m_controlId == controlId;
}

void CEditControlDialog::DetachTemplate(const CEditorTemplate* editorTemplate) {
    if (!editorTemplate) return;
    if (m_deferredTemplate == editorTemplate) {
        m_deferredControl.reset();
        m_deferredTemplate = nullptr;
    }
    if (m_template != editorTemplate) return;
    Hide();
    // Needed besides Hide: a panel that is already hidden sends no show event, so OnShow would not
    // forget the control.
    SetControl(nullptr);
    m_template = nullptr;
}

std::vector<CSettingsPage*> CEditControlDialog::GetPages() const {
    std::vector<CSettingsPage*> pages;
    for (wxWindow* window : m_stack)
        if (auto* page = dynamic_cast<CSettingsPage*>(window)) pages.push_back(page);
    return pages;
}

void CEditControlDialog::ForgetStalePages() {
    Hide();
    SetControl(nullptr);
}

// Calls nest: after two enters and one leave the depth is 1 and builds still wait. A count below
// zero would leave the next handler running with builds not deferred.
void CEditControlDialog::LeavePageHandler() {
    if (m_handlerDepth > 0) --m_handlerDepth;
}

// The order matters: unbinding walks m_stack, so it comes before the clearing, and m_stack is
// emptied before the sizer deletes the windows, so GetPages cannot return a page that is being
// destroyed.
void CEditControlDialog::RemovePages() {
    Frame().ClearObservers();
    for (CSettingsPage* page : GetPages()) page->Unbind();
    m_stack.clear();
    m_pageSet.clear();
    if (m_sizer) m_sizer->Clear(true);
}

void CEditControlDialog::AddToStack(wxWindow* window, eSettingsPage kind) {
    m_stack.push_back(window);
    m_pageSet.push_back(kind);
}

void CEditControlDialog::AddPages() {
    CPlacedControl* control = m_control.get();
    const bool pluginMap = m_template && m_template->IsPluginMap();
    m_sizer->AddSpacer(kStackMargin);
    for (eSettingsPage kind : ChooseSettingsPagesFor(control, pluginMap)) {
        if (kind == eSeparatorLine) {
            auto* line = new wxStaticLine(this, wxID_ANY);
            m_sizer->Add(line, 0, wxEXPAND | wxALL, kSeparatorBorder);
            AddToStack(line, kind);
            continue;
        }
        if (kind == eBlankStrip) {
            auto* strip =
                new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kBlankStripHeight),
                            wxTAB_TRAVERSAL | wxBORDER_NONE);
            m_sizer->Add(strip, 0, wxEXPAND);
            AddToStack(strip, kind);
            continue;
        }
        CSettingsPage* page = MakePage(kind);
        if (!page) continue;
        const wxSize size = kind == eSnapValuePage
                                ? wxSize(CSnapValueDialog::kWidth, CSnapValueDialog::kHeight)
                                : wxDefaultSize;
        if (!page->Create(this, this, size)) {
            // A layout missing from the resources: the lookup has already said so.
            delete page;
            // The kind stays out of m_pageSet as well, so a later Rebind sees a different page set
            // and builds again.
            continue;
        }
        m_sizer->Add(page, 0, wxEXPAND);
        AddToStack(page, kind);
        // The type list is filled before binding, so that its entries exist when the page first
        // shows the control.
        if (auto* typePage = dynamic_cast<CGenericDialog*>(page))
            typePage->SetTypeEntries(OfferedControlTypes(ControlFamilyOf(control),
                                                         OfferedTypeAnswersFor(control->GetID())));
        page->SetControl(control);
    }
    m_sizer->AddSpacer(kStackMargin);
}

void CEditControlDialog::OnClose(wxCloseEvent&) {
    // The panel is never destroyed while the program runs: the close box only hides it.
    Hide();
    CEditorTemplate* current = Frame().GetCurrentTemplate();
    Frame().UpdateEditMenu(current && current->CanUndo(), current && current->CanRedo());
}

void CEditControlDialog::OnShow(wxShowEvent& event) {
    event.Skip();
    if (event.GetEventObject() != this || event.IsShown()) return;
    // Runs on hiding, and only for a control that is still the first one selected. It must come
    // before SetControl, which frees the clone the name is read from.
    if (m_control && m_control->GetState() &&
        Frame().IsFirstSelectedControl(m_controlId, m_control->GetState()))
        AddAutoCompleteWords(m_control->GetState()->GetName());
    SetControl(nullptr);
}

// The event is not skipped, so a context menu request raised in the panel ends here and does not
// travel on to the parent frame.
void CEditControlDialog::OnContextMenu(wxContextMenuEvent&) {}
