/*
 * Builds the section panes from the placement tables. The CHarmakPane constructor makes the pages
 * of one table, fills them with buttons and asks CreateHarmakPane for any sub-pane, which runs the
 * same constructor on another table. That recursion ends at pages whose subPane is ePaneNone, so a
 * table must not lead back to itself. The small classes only fix which table is used, and
 * CreateHarmakPane maps the enum to them.
 */
#include "Harmak/panel/HarmakPanes.h"

#include "Harmak/panel/HarmakButtons.h"
#include "panel/controls/ControlButton.h"
#include "panel/panes/ControlPage.h"

using namespace HarmakPanelLayout;

// Keeps a reference to the layout, not a copy, so the table must outlive the pane.
CHarmakPane::CHarmakPane(const SHarmakPaneLayout& layout, IPaneOwner* owner, CEditorTemplate* t)
    : CExpandPane(wxString::FromUTF8(layout.image), ToPoint(layout.origin), layout.pagePitch, owner,
                  ToPoint(layout.led), layout.minFrameHeight, ToPoint(layout.expandedLED),
                  wxString::FromUTF8(layout.expandedImage), ToPoint(layout.hitNotch)),
      m_layout(layout) {
    for (const SHarmakPageLayout& pageLayout : layout.pages) {
        auto* page = new CControlPage(ToPoint(pageLayout.collapsedIndicator),
                                      ToPoint(pageLayout.expandedIndicator), pageLayout.pageFlag);
        ForEachControlOnPage(layout, pageLayout.page, [&](const SHarmakControlRow& row) {
            // A row whose id has no state in the template yields null and leaves no button on the
            // page.
            if (CControlButton* button = CreateHarmakButton(row, t)) page->AddButton(button);
        });
        if (pageLayout.subPane != ePaneNone) {
            IPaneOwner* subOwner = pageLayout.subPaneOwner == eOwnerIsPane ? this : owner;
            CHarmakPane* subPane = CreateHarmakPane(pageLayout.subPane, subOwner, t);
            // kNone keeps the origin from the sub-pane's own table. Another value moves it, which
            // lets one sub-pane table serve pages of different panes.
            if (pageLayout.subPaneOrigin != kNone)
                subPane->SetOrigin(ToPoint(pageLayout.subPaneOrigin));
            page->SetSubPane(subPane);
        }
        // The fixed page is set apart, so it takes no place among the pages that AddPage receives
        // in table order.
        if (pageLayout.page == kFixedPage)
            SetFixedPage(page);
        else
            AddPage(page);
    }
}

CLFOPane::CLFOPane(IPaneOwner* owner, CEditorTemplate* t) : CHarmakPane(kLFOPane, owner, t) {}

CFilterPane::CFilterPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kFilterPane, owner, t) {}

CEnvVelPane::CEnvVelPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kEnvVelPane, owner, t) {}

CModPane::CModPane(IPaneOwner* owner, CEditorTemplate* t) : CHarmakPane(kModPane, owner, t) {}

CAmpModPane::CAmpModPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kAmpModPane, owner, t) {}

COscPane::COscPane(IPaneOwner* owner, CEditorTemplate* t) : CHarmakPane(kOscPane, owner, t) {}

COsc1PWMPane::COsc1PWMPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kOsc1PWMPane, owner, t) {}

COsc2PWMPane::COsc2PWMPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kOsc2PWMPane, owner, t) {}

COsc3PWMPane::COsc3PWMPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kOsc3PWMPane, owner, t) {}

CNoisePWMPane::CNoisePWMPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kNoisePWMPane, owner, t) {}

CXModPWMPane::CXModPWMPane(IPaneOwner* owner, CEditorTemplate* t)
    : CHarmakPane(kXModPWMPane, owner, t) {}

// Returns a new pane that the caller must hand on, as the callers do with AddPane and SetSubPane.
// There is no default case, so a compiler that checks enum switches can report a pane value added
// without one.
CHarmakPane* CreateHarmakPane(eHarmakPane pane, IPaneOwner* owner, CEditorTemplate* t) {
    switch (pane) {
        case ePaneLFO:
            return new CLFOPane(owner, t);
        case ePaneFilter:
            return new CFilterPane(owner, t);
        case ePaneEnvVel:
            return new CEnvVelPane(owner, t);
        case ePaneMod:
            return new CModPane(owner, t);
        case ePaneAmpMod:
            return new CAmpModPane(owner, t);
        case ePaneOsc:
            return new COscPane(owner, t);
        case ePaneOsc1PWM:
            return new COsc1PWMPane(owner, t);
        case ePaneOsc2PWM:
            return new COsc2PWMPane(owner, t);
        case ePaneOsc3PWM:
            return new COsc3PWMPane(owner, t);
        case ePaneNoisePWM:
            return new CNoisePWMPane(owner, t);
        case ePaneXModPWM:
            return new CXModPWMPane(owner, t);
        case ePaneNone:
            break;
    }
    return nullptr;
}
