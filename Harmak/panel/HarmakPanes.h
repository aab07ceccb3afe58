#pragma once

#include "Harmak/HarmakPanelLayout.h"
#include "panel/panes/ExpandPane.h"

class CEditorTemplate;

// The section panes of the Harmak front panel. Each class is one pane of the placement tables
// (Harmak/HarmakPanelLayout.h): its constructor builds the pane with the table's picture, origin,
// pitch, LED and frame height, then its pages in table order, each with its buttons on the
// template's own states and its sub-pane, so a pane and its picture cannot disagree. The classes
// add nothing to the expand pane but what they build.
class CHarmakPane : public CExpandPane {
public:
    const HarmakPanelLayout::SHarmakPaneLayout& GetLayout() const { return m_layout; }

protected:
    // owner: told when the pane expands and collapses. A page's sub-pane reports to this pane,
    // or to this pane's owner when the table says so (the envelope velocity pane, whose
    // expanding collapses every top-level pane).
    CHarmakPane(const HarmakPanelLayout::SHarmakPaneLayout& layout, IPaneOwner* owner,
                CEditorTemplate* t);

private:
    const HarmakPanelLayout::SHarmakPaneLayout& m_layout;
};

// The three LFOs, top right.
class CLFOPane : public CHarmakPane {
public:
    CLFOPane(IPaneOwner* owner, CEditorTemplate* t);
};

// The two filters.
class CFilterPane : public CHarmakPane {
public:
    CFilterPane(IPaneOwner* owner, CEditorTemplate* t);
};

// Envelope velocity, trigger and repeat: a sub-pane on the fixed page of either envelope pane.
class CEnvVelPane : public CHarmakPane {
public:
    CEnvVelPane(IPaneOwner* owner, CEditorTemplate* t);
};

// The mod envelope and envelope 3 of the synth layout, whose amp envelope sits on the panel.
class CModPane : public CHarmakPane {
public:
    CModPane(IPaneOwner* owner, CEditorTemplate* t);
};

// The amp and mod envelopes of the normal layout.
class CAmpModPane : public CHarmakPane {
public:
    CAmpModPane(IPaneOwner* owner, CEditorTemplate* t);
};

// The three oscillators, noise and X Mod, one per page, each page with its pulse-width pane;
// portamento and unison on the fixed page.
class COscPane : public CHarmakPane {
public:
    COscPane(IPaneOwner* owner, CEditorTemplate* t);
};

// The pulse-width panes of the oscillator pane's pages: one pot per page, expandable on their
// own.
class COsc1PWMPane : public CHarmakPane {
public:
    COsc1PWMPane(IPaneOwner* owner, CEditorTemplate* t);
};

class COsc2PWMPane : public CHarmakPane {
public:
    COsc2PWMPane(IPaneOwner* owner, CEditorTemplate* t);
};

class COsc3PWMPane : public CHarmakPane {
public:
    COsc3PWMPane(IPaneOwner* owner, CEditorTemplate* t);
};

class CNoisePWMPane : public CHarmakPane {
public:
    CNoisePWMPane(IPaneOwner* owner, CEditorTemplate* t);
};

class CXModPWMPane : public CHarmakPane {
public:
    CXModPWMPane(IPaneOwner* owner, CEditorTemplate* t);
};

// A new pane of the class; null for ePaneNone.
CHarmakPane* CreateHarmakPane(HarmakPanelLayout::eHarmakPane pane, IPaneOwner* owner,
                              CEditorTemplate* t);
