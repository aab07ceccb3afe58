#pragma once

#include <wx/gdicmn.h>

#include <array>
#include <memory>
#include <vector>

#include "panel/controls/ToggleButton.h"
#include "panel/draw/LayerImage.h"
#include "panel/draw/PanelGeometry.h"
#include "panel/panes/PaneOwner.h"
#include "panel/view/Scrollable.h"
#include "templates/commands/Selection.h"

class CControlButton;
class CEditorTemplate;
class CExpandPane;
class CKeyboardDisplay;
class CKeyboardZone;
class iGUI;
class wxDC;

// The front panel of the unit, drawn into the main window's client area: the background
// picture, the on-screen keyboard with its zone bars and zone table (for a product with keyboard
// zones), the listen, send and zones buttons, the control buttons placed on the panel and the
// section panes. It turns the mouse and the navigation keys into selection changes, drags of
// controls onto controls (move, swap or copy, each one command), opened settings, zone edits
// and the start of MIDI transfers. It has no window of its own: the main frame paints it,
// forwards its events and runs it through the panel host (panel/host/PanelHost.h states the
// frame's side of the contract).
//
// Abstract: each edition derives its view, gives the view's own elements their places, and in
// SetTemplate builds the buttons and panes for the template it is given. Positions are panel
// pixels from the background picture's top left; the client area maps onto them one to one.
//
// The view is its top-level panes' owner and the context every page reads: the selection, the
// hover target (also the drop target of a drag) and whether controls are being dragged.
class CPanelView : public IPaneOwner, public IScrollable, public IPaneContext {
public:
    // Loads "Background" and, for a product with keyboard zones, the keyboard ("Keyboard" and
    // its zone markers); the panel size starts as the background's, never below 1 x 1 (a
    // missing picture is 0 x 0, and a window of no size has no back buffer). The listen (100 ms
    // a step), send (50 ms) and zones buttons have no place until the edition gives them one.
    // Not ready: nothing is drawn until the edition has built a panel.
    CPanelView();
    // Deletes the buttons, panes, dragged controls and the keyboard.
    ~CPanelView() override;
    CPanelView(const CPanelView&) = delete;
    CPanelView& operator=(const CPanelView&) = delete;

    // ---- The panes' owner ----
    // A pane is about to expand: the window goes back to the panel size and every expanded pane
    // collapses (the expanding one then grows the window as it needs). A pane has collapsed:
    // the window goes back to the panel size. Either way the panes and labels are told their
    // background changed.
    void OnPaneExpanding() override;
    void OnPaneCollapsing() override;
    IPaneContext& GetPaneContext() override { return *this; }

    // ---- The panes' context ----
    CSelection& GetSelection() override { return m_selection; }
    const CSelection& GetHoverTarget() override { return m_hoverTarget; }
    // The button's control becomes the hover target (null clears it); during a drag that has
    // left its control, an invalid target is neither framed nor dropped on, so it is cleared.
    void SetDropTarget(CControlButton* button) override;
    bool HasDraggedControls() override { return m_draggedControls != nullptr; }

    // ---- Nothing scrolls ----
    void Scroll(int /*dx*/, int /*dy*/) override {}
    int GetScrollMetric1() override { return 0; }
    int GetScrollMetric4() override { return 0; }
    int GetScrollMetric2() override { return 0; }
    int GetScrollMetric3() override { return 0; }

    // ---- What an edition may change ----
    // True forbids the area selection.
    virtual bool SuppressRubberBand() { return false; }
    // Attaches the template and builds the panel for it; null leaves no template and no panel.
    // Every edition starts with ResetInteraction(), clears ready and the selection, deletes the
    // old buttons and panes (DeleteButtons, DeletePanes), attaches the keyboard zones
    // (AttachKeyboardZones), builds, and sets ready.
    virtual void SetTemplate(CEditorTemplate* t) = 0;
    // A short MIDI message received. With zones shown, note on (exactly 0x90) and note off
    // (exactly 0x80) go to the keyboard and ask for a redraw (true); anything else, and
    // everything without zones, is false.
    virtual bool OnMIDIMessage(int status, int data1, int data2);
    // The frame's news: listening started or ended; sending started (listening has ended).
    virtual void StartListenAnimation();
    virtual void StopListenAnimation();
    virtual void StartSendAnimation();
    // A mouse button, as the frame's table gives it: command = the Command key held;
    // doubleClick (with released) for GTK's double click; select false only for a click the
    // frame makes without meaning a choice; secondary for the right button. A release with no
    // press before it (the release after a double click, a second release in a row, a press
    // that happened outside the window) only moves the pointer. True: redraw.
    virtual bool OnMouseButton(const wxPoint& point, bool command, bool doubleClick, bool select,
                               bool released, bool secondary);
    // The pointer moved (also outside the window, from the frame's idle pass). True: redraw.
    virtual bool OnMouseMove(const wxPoint& point);
    virtual bool OnMouseWheel(int /*steps*/) { return false; }
    virtual bool OnPageUp() { return false; }
    virtual bool OnPageDown() { return false; }
    // Tab: the selection becomes the next (previous) control index that has a button, after the
    // first selected one, wrapping; from an empty selection index 0 (the highest index). After a
    // whole cycle of indices without a button the selection stays empty.
    virtual void SelectNextControl(bool forward);
    // Return or Space: the settings of the one selected control.
    virtual void EditSelection();
    // An arrow key (eNavigationDirection): the nearest control that way from the last selected
    // one becomes the selection, nearer the axis first; with none that way the selection shrinks
    // to that control. From an empty selection control 0.
    virtual void MoveSelection(int direction);
    // Advances the listen and send buttons' pulse by the milliseconds since the last call; in
    // paging mode (the UseExpandPanes preference not 1) first collapses every expanded pane.
    // True: redraw.
    virtual bool Animate(int elapsedMs);
    // Draws the panel with its top left at the context's (0, 0), through one drawing layer for
    // the whole paint; nothing while not ready. Nothing of the panel's own buttons, texts, zone
    // bars or other panes is drawn over an expanded pane (GetExpandedShape).
    virtual void Draw(wxDC& dc);
    // The Template menu's device settings; nothing here.
    virtual void ShowDeviceSettings() {}
    // The template shown; null without one.
    virtual CEditorTemplate* GetTemplate() = 0;
    // Drawn right after the background.
    virtual void DrawExtras(iGUI& /*gui*/) {}
    // The zones, listen and send buttons' clicks: a completed click on the zones button switches
    // the template's zones (as the template's state says now, also after an undo); on the
    // listen button (with an input device) listens or stops; on the send button (with an output
    // device) sends. The listen and send buttons then show what the MIDI layer is doing.
    virtual void OnButtonClick(const wxPoint& point, bool released);
    // The zones, listen and send buttons' hover frames (listen and send only with a device).
    // True when one changed.
    virtual bool OnButtonHover(const wxPoint& point);

    void StopSendAnimation();

    // ---- Zones ----
    // Exactly when the product has keyboard zones (and the keyboard exists).
    bool AreZonesShown() const;
    // The Template menu's zones item: the zones button shows it, and one "Enable/Disable
    // Keyboard Zones" command runs on the template.
    void EnableZones(bool enable);
    // The zone dialog for zone `index` (0 to 3).
    void EditKeyboardZone(int index);

    // ---- Drawing parts ----
    // Each panel button's label in black, the hover frame of the hover target, the selection
    // frame of each selected control.
    void DrawButtons(iGUI& gui);
    // "ZONE n:", the zone's ports, its bottom and top note, one row every 15 pixels from the
    // table origin; a zone not set has no row.
    void DrawZoneTable(iGUI& gui);
    // What the expanded panes cover, in panel coordinates: each expanded pane's picture with its
    // shadow, less the notch it leaves open. Empty when nothing is expanded.
    std::vector<SPanelRect> GetExpandedShape();

    // ---- Selection ----
    // The control with the id: on a pane (which shows the page holding it), else the first panel
    // button with it, added to (with its name in the status bar) or removed from the selection.
    // False when no button has the id.
    bool SelectControl(int controlId, bool select);
    // Every control of the panes and the panel added to or removed from the selection.
    void SelectAll(bool select);
    // The selected controls' names and places in a message box ("Selection info"): the count
    // when more than one, the first ten with a button, and past ten the last one with a button.
    void ShowSelectionInfo();

    // ---- Finding controls ----
    // A pane's button first (panes in list order), then a panel button; null for none.
    CControlButton* FindButton(int controlId);
    // The centre of the control's button (a panel button's own, else the first pane's that has
    // it); (0, 0) for none.
    wxPoint GetControlCentre(int controlId);
    // The nearest control from `from` in the direction among the panes' visible pages and the
    // panel buttons, skipping a control that lies wholly under an expanded pane it does not
    // belong to; fromId when none. Ties keep the earlier candidate.
    int FindNearestControl(int fromId, const wxPoint& from, int direction, bool strict);

    // ---- Gestures ----
    void BeginRubberBand(const wxPoint& point);
    // The band from its start to the point; each panel button it meets is in the selection
    // exactly when it was not when the band began (buttons on panes never change).
    void UpdateRubberBand(const wxPoint& point);
    // Picks the selection up for a drag, bound to the template shown.
    void BeginDrag();
    // The hover target can take the dragged controls (and, when used, give its own back).
    bool IsValidDropTarget();
    // Drops the dragged controls on the hover target: a move onto a disabled control, a swap
    // with a used one, a paste of a copy (which also replaces the clipboard) with copy set or a
    // locked control among the dragged; then the target alone is selected. An invalid target
    // does nothing. The drag ends either way.
    void EndDrag(bool copy);
    // Ends every gesture without a command: the dragged controls go, a zone bar drag ends
    // without its edit, the rubber band ends, the toggle buttons disarm, nothing is hovered and
    // the next release counts as one without a press. SetTemplate runs it first.
    void ResetInteraction();
    // Before the template shown dies: ends every gesture, deletes the buttons and panes, takes
    // the zones off the keyboard, clears the selection, and leaves the view without a template
    // (SetTemplate(nullptr)) and not ready, so nothing the view holds points into it.
    void DetachTemplate();

    // ---- Building (the view owns what it is given) ----
    void AddButton(CControlButton* button);
    void AddPane(CExpandPane* pane);
    void DeleteButtons();
    void DeletePanes();

    // ---- What the view holds ----
    const std::vector<CControlButton*>& GetButtons() const { return m_buttons; }
    const std::vector<CExpandPane*>& GetPanes() const { return m_panes; }
    // The dragged controls; null when no drag is armed.
    const CSelection* GetDraggedControls() const { return m_draggedControls.get(); }
    bool IsDragStarted() const { return m_dragStarted; }
    bool IsRubberBandActive() const { return m_rubberBandActive; }
    const wxRect& GetRubberBandRect() const { return m_rubberBand; }
    const CSelection& GetRubberBandSnapshot() const { return m_rubberBandSnapshot; }
    int GetHoveredID() const { return m_hoveredID; }
    CKeyboardDisplay* GetKeyboard() const { return m_keyboard.get(); }
    const wxPoint& GetKeyboardOrigin() const { return m_keyboardOrigin; }
    const wxPoint& GetZoneTableOrigin() const { return m_zoneTableOrigin; }
    const wxPoint& GetZonesTextPosition() const { return m_zonesTextPosition; }
    const CAnimatedButton& GetListenButton() const { return m_listenButton; }
    const CAnimatedButton& GetSendButton() const { return m_sendButton; }
    const CToggleButton& GetZonesButton() const { return m_zonesButton; }
    CLayerImage& GetBackground() { return m_background; }
    // The client size whenever no pane is expanded.
    wxSize GetPanelSize() const { return wxSize(m_panelWidth, m_panelHeight); }
    bool IsReady() const { return m_ready; }

protected:
    // The panel size, never below 1 x 1.
    void SetPanelSize(int width, int height);
    // Puts the template's four zones on the keyboard (none for null) and the zones button in
    // the template's state.
    void AttachKeyboardZones(CEditorTemplate* t);

    // ---- Members, in the order the panel has them ----
    std::unique_ptr<CKeyboardDisplay> m_keyboard;
    wxPoint m_keyboardOrigin{0, 0};
    wxPoint m_zoneTableOrigin{0, 0};
    // Where "ON" is drawn; "OFF" starts 3 pixels further left.
    wxPoint m_zonesTextPosition{0, 0};
    CLayerImage m_background;
    // The panel's own buttons in drawing and hit-test order, and the panes in list order; owned.
    std::vector<CControlButton*> m_buttons;
    std::vector<CExpandPane*> m_panes;
    // Clones bound to the template shown.
    CSelection m_selection;
    // At most one control: the one under the pointer, during a drag the drop target.
    CSelection m_hoverTarget;
    std::unique_ptr<CSelection> m_draggedControls;
    // The pointer has left the dragged control.
    bool m_dragStarted = false;
    bool m_rubberBandActive = false;
    wxPoint m_rubberBandStart{0, 0};
    wxRect m_rubberBand;
    CSelection m_rubberBandSnapshot;
    CAnimatedButton m_listenButton{SPanelRect{}, 100};
    CAnimatedButton m_sendButton{SPanelRect{}, 50};
    CToggleButton m_zonesButton{SPanelRect{}, *wxWHITE};
    int m_hoveredID = -1;
    int m_panelWidth = 1;
    int m_panelHeight = 1;
    bool m_ready = false;

private:
    // The zones and hover frames are drawn and hit only with a keyboard.
    bool ZonesShown() const { return AreZonesShown(); }
    // The dragged controls go; nothing is being dragged any more.
    void DropDraggedControls();
    // Collapses the panes showing anything expanded; true when one did.
    bool CollapseExpandedPanes();
    void MarkLabelsDirty();
    void ResizeToPanel();
    // The part of the paint that other panes' drawings and the panel's own elements must leave
    // alone; see Draw.
    void DrawPanes(wxDC& dc, iGUI& gui, bool backgroundPass, const std::vector<SPanelRect>& shape);
    void DrawZones(iGUI& gui);
    void DrawRubberBand(iGUI& gui);

    // The zones put on the keyboard, to put back when a bar drag is ended without its edit.
    std::array<CKeyboardZone*, 4> m_zones{};
    // A press (not the right button) has come and its release has not.
    bool m_pressHeld = false;
};
