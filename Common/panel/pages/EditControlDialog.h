#pragma once

#include <wx/frame.h>

#include <memory>
#include <vector>

#include "panel/pages/PageChoice.h"
#include "panel/pages/SettingsPage.h"

class CEditorTemplate;
class CPlacedControl;
class wxBoxSizer;
class wxCloseEvent;
class wxContextMenuEvent;
class wxShowEvent;

// The settings panel: the small floating window in which the control selected on the front
// panel is edited. It stacks the pages of the control's family and type (ChooseSettingsPages);
// every accepted change on a page is one command, executed at once; there is no OK button.
//
// The main frame creates one, with itself as parent, at start-up, keeps it hidden until a
// control's settings are shown and never destroys it while the program runs. Its contract with
// the main frame:
// - The frame forwards the main-frame link's settings calls to it: ForgetSettingsControl to
//   SetControl(nullptr), IsShowingSettingsOf to IsShowing, RebindSettingsPanel to Rebind,
//   BuildSettingsPanel to Build, HideSettingsPanel to Hide; its idle pass builds a pending
//   control with SetControl(nullptr) and then the control's ShowSettings(false).
// - It keeps the observer lists the pages register in (SetSnapshotObserver, AddActionObserver,
//   ClearObservers, Notify...Observers on the link) and answers GetCurrentTemplate and
//   IsFirstSelectedControl.
// - It calls DetachTemplate(t) before it deletes template t and whenever the current template
//   changes (to another one or to none), with the template that stops being current: the pages
//   hold clones that point into their template, and an edit must land in that template's own
//   history while it is the one edited.
//
// The panel keeps its own clone of the control it shows, the control's id (-1 none) and the
// template the pages were built for. Controls are never compared by address: a control handed
// over is often a command's copy that the history frees.
class CEditControlDialog : public wxFrame, public ISettingsPageOwner {
public:
    // The title as the window shows it (with its leading blank).
    static const char* const kTitle;
    // The smallest client area, so a control without pages still gets a usable window.
    static wxSize MinimumClientSize();

    explicit CEditControlDialog(wxWindow* parent);
    ~CEditControlDialog() override;

    // Keeps a clone of the control and its id. With none: id -1, both observer registrations
    // cleared and every page unbound (the pages stay until the next rebuild).
    void SetControl(const CPlacedControl* control);
    // Hides the panel, takes the control, replaces the pages by the control's set for the
    // current template (observer registrations cleared first), fits, enables and shows the
    // panel. Reached while a page's handler runs (which a rebuild would destroy), the rebuild
    // waits until the handler has returned.
    void Build(const CPlacedControl* control);
    // The control the panel shows again (same id): the pages take it and refresh, nothing is
    // rebuilt. When the pages were built for another template or another page set, builds.
    void Rebind(const CPlacedControl* control);
    // Shown, and showing the control with this id.
    bool IsShowing(int controlId) const;
    // When the pages belong to this template: hides the panel, forgets the control and unbinds
    // every page, so nothing touches the template once it is gone.
    void DetachTemplate(const CEditorTemplate* editorTemplate);

    int GetControlID() const { return m_controlId; }
    const CPlacedControl* GetControl() const { return m_control.get(); }
    CEditorTemplate* GetPagesTemplate() override { return m_template; }
    // The pages and the strips between them, top to bottom.
    const std::vector<eSettingsPage>& GetPageSet() const { return m_pageSet; }
    const std::vector<wxWindow*>& GetStack() const { return m_stack; }
    // The pages (strips left out), top to bottom.
    std::vector<CSettingsPage*> GetPages() const;
    // The first page of that class, or null.
    template <class Page>
    Page* FindPage() const {
        for (CSettingsPage* page : GetPages())
            if (auto* found = dynamic_cast<Page*>(page)) return found;
        return nullptr;
    }

    // ISettingsPageOwner
    void ForgetStalePages() override;
    void EnterPageHandler() override { ++m_handlerDepth; }
    void LeavePageHandler() override;

private:
    void BuildNow(const CPlacedControl* control);
    void RemovePages();
    // The page set of the control the panel holds, each page bound to it.
    void AddPages();
    void AddToStack(wxWindow* window, eSettingsPage kind);
    bool IsBuildDeferred() const { return m_handlerDepth > 0; }

    void OnClose(wxCloseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    std::unique_ptr<CPlacedControl> m_control;
    int m_controlId = -1;
    CEditorTemplate* m_template = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    std::vector<eSettingsPage> m_pageSet;
    std::vector<wxWindow*> m_stack;
    int m_handlerDepth = 0;
    // A build asked for while a page handler ran, with the template current then.
    std::unique_ptr<CPlacedControl> m_deferredControl;
    CEditorTemplate* m_deferredTemplate = nullptr;
    bool m_deferredQueued = false;
};
