#pragma once

class CControlButton;
class CSelection;

// What the pages of every pane read and set on the panel view: the selection they add their
// controls to and frame, the hover target they frame and make the control under the pointer,
// and whether controls are being dragged (the LED's hover frame waits until the drop). The
// panel view is the only real one; every pane reaches it through its owner.
class IPaneContext {
public:
    virtual ~IPaneContext() = default;

    // The selected controls: clones bound to the current template.
    virtual CSelection& GetSelection() = 0;
    // The control under the pointer (at most one), which is also the drop target of a drag.
    virtual const CSelection& GetHoverTarget() = 0;
    // The button under the pointer becomes the hover target; null clears it.
    virtual void SetDropTarget(CControlButton* button) = 0;
    // Controls are picked up for a drag.
    virtual bool HasDraggedControls() = 0;
};

// The owner of a pane: told before the pane expands and before it collapses, and the way to
// the panel's context. The panel view owns the top-level panes and returns itself as the
// context; a pane owns the sub-panes of its pages and returns its own owner's context.
class IPaneOwner {
public:
    virtual ~IPaneOwner() = default;

    virtual void OnPaneExpanding() = 0;
    virtual void OnPaneCollapsing() = 0;
    virtual IPaneContext& GetPaneContext() = 0;
};
