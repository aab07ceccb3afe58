#include "panel/view/PanelView.h"

#include <wx/dc.h>
#include <wx/region.h>

#include <algorithm>
#include <cstdlib>

#include "midi/MIDILayer.h"
#include "panel/controls/ControlButton.h"
#include "panel/draw/GUI.h"
#include "panel/draw/LCDFont.h"
#include "panel/draw/iGUI.h"
#include "panel/host/PanelHost.h"
#include "panel/keyboard/KeyboardDisplay.h"
#include "panel/keyboard/KeyboardMeasure.h"
#include "panel/panes/ExpandPane.h"
#include "panel/panes/PaneNavigation.h"
#include "shell/Preferences.h"
#include "shell/Resources.h"
#include "templates/commands/EditCommands.h"
#include "templates/commands/TemplateCommands.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"

namespace {

constexpr int kZoneRowPitch = 15;
constexpr int kPortsColumn = 50;
constexpr int kBottomNoteColumn = 80;
constexpr int kTopNoteColumn = 110;
// "OFF" is one character longer than "ON"; it starts a little further left.
constexpr int kOffShift = 3;
constexpr int kSelectionInfoLines = 10;

// The one control of `one` is the only one selected: same id and same state.
bool IsOnlySelected(const CSelection& selection, const CSelection& one) {
    return selection.GetCount() == 1 && one.GetCount() == 1 &&
           selection.Contains(one.GetControl(0));
}

bool Meets(const SPanelRect& a, const SPanelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool IsRectInside(const SPanelRect& inner, const SPanelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool IsInsideShape(const SPanelRect& inner, const std::vector<SPanelRect>& shape) {
    for (const SPanelRect& part : shape) {
        if (IsRectInside(inner, part)) return true;
    }
    return false;
}

// What an expanded pane covers: its picture over the pane rectangle and its shadow, 9 pixels
// lower and to the right (the expanded rectangle), each less the notch the pane leaves open.
// A notched area is a band above the notch and a column left of it, which overlap.
void AddExpandedShape(const SExpandedRect& expanded, std::vector<SPanelRect>& shape) {
    const SPanelRect& shadow = expanded.rect;
    const SPanelRect body{shadow.x - kPaneImageMargin, shadow.y - kPaneImageMargin, shadow.width,
                          shadow.height};
    const wxPoint notch = expanded.pane ? expanded.pane->GetHitNotch() : kNoPanePoint;
    for (const SPanelRect& r : {body, shadow}) {
        if (notch == kNoPanePoint) {
            shape.push_back(r);
            continue;
        }
        shape.push_back({r.x, r.y, r.width, std::clamp(notch.y, 0, r.height)});
        shape.push_back({r.x, r.y, std::clamp(notch.x, 0, r.width), r.height});
    }
}

// While it lives, nothing is drawn into the context inside the shape. Masked copies honour the
// clip too on GTK3 (cairo clips every blit), so the labels' glyphs are kept out as well.
class CExcludedArea {
public:
    CExcludedArea(wxDC& dc, const std::vector<SPanelRect>& shape) : m_dc(dc) {
        if (shape.empty()) return;
        const wxSize size = dc.GetSize();
        wxRegion region(0, 0, size.GetWidth(), size.GetHeight());
        for (const SPanelRect& r : shape) {
            if (!r.IsEmpty()) region.Subtract(wxRect(r.x, r.y, r.width, r.height));
        }
        dc.DestroyClippingRegion();
        dc.SetDeviceClippingRegion(region);
        m_clipped = true;
    }
    ~CExcludedArea() {
        if (m_clipped) m_dc.DestroyClippingRegion();
    }
    CExcludedArea(const CExcludedArea&) = delete;
    CExcludedArea& operator=(const CExcludedArea&) = delete;

private:
    wxDC& m_dc;
    bool m_clipped = false;
};

bool IsPaneShowingExpanded(CExpandPane& pane) {
    return pane.IsExpanded() || !pane.GetExpandedRect().rect.IsEmpty();
}

wxString PortLetters(const CKeyboardZone& zone) {
    wxString ports;
    if (GetEditorApp().HasSecondUSBPort()) {
        ports += zone.m_usbPort ? "A" : "-";
        ports += zone.m_usbPort2 ? "B" : "-";
    } else {
        ports += zone.m_usbPort ? "U" : "-";
    }
    ports += zone.m_midiPort1 ? "1" : "-";
    ports += zone.m_midiPort2 ? "2" : "-";
    return ports;
}

}  // namespace

CPanelView::CPanelView() {
    if (GetEditorApp().HasKeyboardZones())
        m_keyboard = std::make_unique<CKeyboardDisplay>(GetResourcePath(kKeyboardResource, "png"));
    m_background.LoadResource("Background");
    SetPanelSize(m_background.GetWidth(), m_background.GetHeight());
}

CPanelView::~CPanelView() {
    DeleteButtons();
    DeletePanes();
}

// ---- Building ----

void CPanelView::AddButton(CControlButton* button) {
    if (button) m_buttons.push_back(button);
}

void CPanelView::AddPane(CExpandPane* pane) {
    if (pane) m_panes.push_back(pane);
}

void CPanelView::DeleteButtons() {
    for (CControlButton* button : m_buttons) delete button;
    m_buttons.clear();
    m_hoveredID = -1;
}

void CPanelView::DeletePanes() {
    for (CExpandPane* pane : m_panes) delete pane;
    m_panes.clear();
}

void CPanelView::SetPanelSize(int width, int height) {
    m_panelWidth = std::max(width, 1);
    m_panelHeight = std::max(height, 1);
}

void CPanelView::AttachKeyboardZones(CEditorTemplate* t) {
    for (int i = 0; i < CKeyboardDisplay::kZoneCount; ++i) {
        m_zones[i] = t ? t->GetKeyboardZone(i) : nullptr;
        if (m_keyboard) m_keyboard->SetZone(m_zones[i], i);
    }
    m_zonesButton.SetOn(t && t->GetZonesEnabled());
    m_zonesButton.SetArmed(false);
}

// ---- Gestures ending with the template ----

void CPanelView::DropDraggedControls() {
    m_draggedControls.reset();
    m_dragStarted = false;
}

void CPanelView::ResetInteraction() {
    DropDraggedControls();
    if (m_keyboard && m_keyboard->IsDragging()) {
        // A different zone for the dragged bar ends its drag without an edit; then the bar gets
        // its own zone back.
        const int index = m_keyboard->GetDragIndex();
        m_keyboard->SetZone(nullptr, index);
        m_keyboard->SetZone(m_zones[index], index);
    }
    m_rubberBandActive = false;
    m_rubberBand = wxRect();
    m_rubberBandSnapshot.Clear();
    m_hoverTarget.Clear();
    m_hoveredID = -1;
    m_zonesButton.SetArmed(false);
    m_listenButton.SetArmed(false);
    m_sendButton.SetArmed(false);
    // The release still to come belongs to a gesture that has ended.
    m_pressHeld = false;
    GetPanelHost().SetPanelCursor(ePanelCursorArrow);
}

void CPanelView::DetachTemplate() {
    ResetInteraction();
    m_ready = false;
    DeleteButtons();
    DeletePanes();
    AttachKeyboardZones(nullptr);
    m_selection.Clear();
    SetTemplate(nullptr);
    // Whatever the edition does with no template, the view keeps nothing of the old one.
    m_ready = false;
    AttachKeyboardZones(nullptr);
}

// ---- The panes' owner ----

void CPanelView::ResizeToPanel() {
    GetPanelHost().SetClientSize(wxSize(m_panelWidth, m_panelHeight));
}

void CPanelView::MarkLabelsDirty() {
    for (CControlButton* button : m_buttons) button->MarkDirty();
}

bool CPanelView::CollapseExpandedPanes() {
    // A collapse resizes the window; collapsing panes that show nothing expanded would resize it
    // for nothing (and fight a window manager on every idle pass in paging mode).
    bool collapsed = false;
    for (CExpandPane* pane : m_panes) {
        if (!IsPaneShowingExpanded(*pane)) continue;
        pane->Collapse();
        collapsed = true;
    }
    return collapsed;
}

void CPanelView::OnPaneExpanding() {
    ResizeToPanel();
    CollapseExpandedPanes();
    for (CExpandPane* pane : m_panes) pane->Invalidate();
    MarkLabelsDirty();
}

void CPanelView::OnPaneCollapsing() {
    ResizeToPanel();
    for (CExpandPane* pane : m_panes) pane->Invalidate();
    MarkLabelsDirty();
}

// ---- The panes' context ----

void CPanelView::SetDropTarget(CControlButton* button) {
    m_hoverTarget.Clear();
    if (button && button->GetControl()) m_hoverTarget.Add(button->GetControl());
    if (m_draggedControls && m_dragStarted && !IsValidDropTarget()) m_hoverTarget.Clear();
}

// ---- Animation and MIDI ----

bool CPanelView::OnMIDIMessage(int status, int data1, int /*data2*/) {
    if (!ZonesShown()) return false;
    if (status == 0x90) {
        m_keyboard->OnNoteOn(data1);
        return true;
    }
    if (status == 0x80) {
        m_keyboard->OnNoteOff(data1);
        return true;
    }
    return false;
}

void CPanelView::StartListenAnimation() {
    m_listenButton.SetOn(true);
    m_listenButton.SetArmed(false);
}

void CPanelView::StopListenAnimation() {
    m_listenButton.SetOn(false);
    m_listenButton.SetArmed(false);
}

void CPanelView::StartSendAnimation() {
    StopListenAnimation();
    m_sendButton.SetOn(true);
    m_sendButton.SetArmed(false);
}

void CPanelView::StopSendAnimation() {
    m_sendButton.SetOn(false);
    m_sendButton.SetArmed(false);
}

bool CPanelView::Animate(int elapsedMs) {
    bool changed = false;
    // Paging mode shows no expanded pane; a collapse changes the picture.
    if (g_UseExpandPanes != 1) changed = CollapseExpandedPanes();
    const bool listen = m_listenButton.Step(elapsedMs);
    const bool send = m_sendButton.Step(elapsedMs);
    return changed || listen || send;
}

// ---- Zones ----

bool CPanelView::AreZonesShown() const { return m_keyboard && GetEditorApp().HasKeyboardZones(); }

void CPanelView::EnableZones(bool enable) {
    if (!ZonesShown()) return;
    m_zonesButton.SetOn(enable);
    m_zonesButton.SetArmed(false);
    if (CEditorTemplate* t = GetTemplate()) t->ExecuteCommand(new CEnableZonesCommand(t, enable));
}

void CPanelView::EditKeyboardZone(int index) {
    if (ZonesShown()) m_keyboard->EditZone(index);
}

// ---- The panel's own buttons ----

bool CPanelView::OnButtonHover(const wxPoint& point) {
    bool changed = m_zonesButton.HitHover(point);
    if (g_MIDIInputDevice >= 0 && m_listenButton.HitHover(point)) changed = true;
    if (g_MIDIOutputDevice >= 0 && m_sendButton.HitHover(point)) changed = true;
    return changed;
}

void CPanelView::OnButtonClick(const wxPoint& point, bool released) {
    IPanelHost& host = GetPanelHost();
    CEditorTemplate* t = GetTemplate();
    // The button shows the template's state as it is now: an undo or redo of the zones command
    // changes it behind the button's back.
    m_zonesButton.SetOn(t && t->GetZonesEnabled());
    if (m_zonesButton.HitClick(point, released) && t &&
        m_zonesButton.IsOn() != t->GetZonesEnabled())
        EnableZones(m_zonesButton.IsOn());
    if (g_MIDIInputDevice >= 0 && m_listenButton.HitClick(point, released)) {
        if (m_listenButton.IsOn())
            host.ToggleListen();
        else
            host.StopListening(true);
        // A listen that failed to start must not pulse.
        m_listenButton.SetOn(IsListeningForSysEx());
    }
    if (g_MIDIOutputDevice >= 0 && m_sendButton.HitClick(point, released)) {
        if (m_sendButton.IsOn()) host.SendTemplate();
        // A click while sending does not stop the send, and a refused send sends nothing.
        m_sendButton.SetOn(GetMIDIState() == eMIDISending);
    }
}

// ---- Drawing ----

std::vector<SPanelRect> CPanelView::GetExpandedShape() {
    std::vector<SPanelRect> shape;
    for (CExpandPane* pane : m_panes) {
        const SExpandedRect found = pane->GetExpandedRect();
        if (!found.rect.IsEmpty()) AddExpandedShape(found, shape);
        // An expanded pane whose sub-pane is expanded as well covers more than the sub-pane.
        if (pane->IsExpanded() && found.pane != pane)
            AddExpandedShape({pane->GetOwnExpandedRect(), pane}, shape);
    }
    return shape;
}

void CPanelView::DrawPanes(wxDC& dc, iGUI& gui, bool backgroundPass,
                           const std::vector<SPanelRect>& shape) {
    for (CExpandPane* pane : m_panes) {
        // The pane that shows the expanded picture draws it whole; the others stay off it.
        if (shape.empty() || IsPaneShowingExpanded(*pane)) {
            pane->Draw(gui, backgroundPass, false, wxPoint(0, 0));
        } else {
            CExcludedArea excluded(dc, shape);
            pane->Draw(gui, backgroundPass, false, wxPoint(0, 0));
        }
    }
}

void CPanelView::Draw(wxDC& dc) {
    if (!m_ready) return;
    GUI gui(dc);
    gui.DrawImageMaskedXY(m_background, 0, 0);
    DrawExtras(gui);
    if (ZonesShown()) {
        gui.DrawImageXY(m_keyboard->GetKeyboardImage(), m_keyboardOrigin.x, m_keyboardOrigin.y);
    }
    const std::vector<SPanelRect> shape = GetExpandedShape();
    DrawPanes(dc, gui, true, shape);
    {
        // The panel's own elements would show through an expanded pane's picture (its shadow
        // is not redrawn by the foreground pass): they are kept off it.
        CExcludedArea excluded(dc, shape);
        m_listenButton.Draw(gui);
        m_sendButton.Draw(gui);
        DrawButtons(gui);
        DrawZones(gui);
    }
    DrawPanes(dc, gui, false, shape);
    DrawRubberBand(gui);
}

void CPanelView::DrawButtons(iGUI& gui) {
    const wxPoint origin(0, 0);
    const int hovered = m_hoverTarget.GetCount() == 1 ? m_hoverTarget.GetControl(0)->GetID() : -1;
    for (CControlButton* button : m_buttons) {
        button->Draw(gui, *wxBLACK, origin);
        const int id = button->GetID();
        if (id < 0) continue;
        if (id == hovered) button->DrawSelected(gui, origin);
        for (int i = 0; i < m_selection.GetCount(); ++i) {
            if (m_selection.GetControl(i)->GetID() == id) button->DrawHighlight(gui, origin);
        }
    }
}

void CPanelView::DrawZones(iGUI& gui) {
    if (!ZonesShown()) return;
    m_zonesButton.Draw(gui);
    const CEditorTemplate* t = GetTemplate();
    if (t && t->GetZonesEnabled()) {
        m_keyboard->Draw(gui, m_keyboardOrigin);
        DrawZoneTable(gui);
        DrawLCDText(gui, "ON", m_zonesTextPosition, 1, g_LCDFontColour);
    } else {
        DrawLCDText(gui, "OFF", m_zonesTextPosition - wxPoint(kOffShift, 0), 1, g_LCDFontColour);
    }
}

void CPanelView::DrawZoneTable(iGUI& gui) {
    if (!ZonesShown()) return;
    for (int i = 0; i < CKeyboardDisplay::kZoneCount; ++i) {
        // The zone as the keyboard has it: the working copy while its bar is dragged.
        const CKeyboardZone* zone = m_keyboard->GetZone(i);
        if (!zone) continue;
        const int x = m_zoneTableOrigin.x;
        const int y = m_zoneTableOrigin.y + kZoneRowPitch * i;
        DrawLCDText(gui, wxString::Format("ZONE %d:", i + 1), wxPoint(x, y), 1, g_LCDFontColour);
        DrawLCDText(gui, PortLetters(*zone), wxPoint(x + kPortsColumn, y), 1, g_LCDFontColour);
        DrawLCDText(gui, GetNoteName(zone->GetBottomNote()), wxPoint(x + kBottomNoteColumn, y), 1,
                    g_LCDFontColour);
        DrawLCDText(gui, GetNoteName(zone->GetTopNote()), wxPoint(x + kTopNoteColumn, y), 1,
                    g_LCDFontColour);
    }
}

void CPanelView::DrawRubberBand(iGUI& gui) {
    if (!m_rubberBandActive) return;
    gui.SetForeColour(wxColour(kRubberBandRGB.red, kRubberBandRGB.green, kRubberBandRGB.blue));
    gui.SetPenStyle(ePenDotted);
    gui.FrameRectXYWH(m_rubberBand.x, m_rubberBand.y, m_rubberBand.width, m_rubberBand.height);
    gui.SetPenStyle(ePenSolid);
}

// ---- The mouse ----

bool CPanelView::OnMouseMove(const wxPoint& point) {
    IPanelHost& host = GetPanelHost();
    // A zone bar being dragged takes every move.
    if (ZonesShown() && !m_dragStarted) {
        const bool changed = m_keyboard->DragZone(point.x - m_keyboardOrigin.x);
        if (m_keyboard->IsDragging()) return changed;
    }
    SetDropTarget(nullptr);
    if (m_dragStarted) host.HideSettingsPanel();

    bool result = false;
    bool paneTook = false;
    for (auto pane = m_panes.rbegin(); pane != m_panes.rend(); ++pane) {
        if ((*pane)->OnMouseMove(point)) {
            paneTook = true;
            result = true;
            break;
        }
    }
    if (!paneTook) {
        CControlButton* under = nullptr;
        for (CControlButton* button : m_buttons) {
            if (button->Contains(point)) {
                under = button;
                break;
            }
        }
        if (under) {
            SetDropTarget(under);
            if (under->GetID() != m_hoveredID) {
                under->GetDescription();
                m_hoveredID = under->GetID();
                if (const CBaseControlState* state = under->GetState())
                    host.SetStatusText(state->GetDisplayName());
                result = true;
            }
        } else {
            result = m_hoveredID != -1;
            m_hoveredID = -1;
            // Between controls only the settings panel's own fields keep their tooltips.
            host.EnableToolTips(host.IsSettingsPanelShown() &&
                                host.GetSettingsPanelRectInClient().Contains(point));
        }
    }

    if (m_draggedControls) {
        m_dragStarted = m_draggedControls->GetCount() == 1 && m_hoverTarget != *m_draggedControls;
        const bool valid = m_dragStarted && IsValidDropTarget();
        host.SetPanelCursor(m_dragStarted && !valid ? ePanelCursorNoEntry : ePanelCursorArrow);
        // The move that first leaves the dragged control set the target before the drag had
        // started; an invalid one is not framed even then.
        if (m_dragStarted && !valid) m_hoverTarget.Clear();
    } else {
        host.SetPanelCursor(ePanelCursorArrow);
        if (OnButtonHover(point)) result = true;
    }

    if (m_rubberBandActive) {
        UpdateRubberBand(point);
        return true;
    }
    return result;
}

bool CPanelView::OnMouseButton(const wxPoint& point, bool command, bool doubleClick, bool select,
                               bool released, bool secondary) {
    // GTK's double click stands for the second press (and its release); any other release
    // needs a press of its own before it.
    if (released && !doubleClick && !m_pressHeld) return OnMouseMove(point);
    if (!secondary) m_pressHeld = !released;

    IPanelHost& host = GetPanelHost();
    OnMouseMove(point);

    const bool zones = ZonesShown() && !secondary;
    if (released) {
        if (zones) {
            if (doubleClick)
                m_keyboard->EditZoneAt(point - m_keyboardOrigin);
            else
                m_keyboard->EndDrag();
        }
        if (m_draggedControls) EndDrag(command);
        m_rubberBandActive = false;
    } else if (zones) {
        m_keyboard->BeginDrag(point - m_keyboardOrigin);
    }

    bool openOnRelease = doubleClick || host.IsSettingsPanelShown();
    bool paneDoubleClick = doubleClick;
    if (command) {
        paneDoubleClick = false;
        openOnRelease = false;
    }

    bool handled = false;
    for (auto pane = m_panes.rbegin(); pane != m_panes.rend(); ++pane) {
        if ((*pane)->OnMouseButton(point, paneDoubleClick, openOnRelease, command, released)) {
            handled = true;
            break;
        }
    }

    if (!handled && !m_draggedControls && !released) {
        if (command) {
            // A Command-press toggles the control under the pointer, except the only selected
            // one, which stays and is armed for a drag below.
            if (!m_hoverTarget.IsEmpty() && !IsOnlySelected(m_selection, m_hoverTarget)) {
                const CPlacedControl* control = m_hoverTarget.GetControl(0);
                if (m_selection.Contains(control))
                    m_selection.Remove(control);
                else
                    m_selection.Add(control);
                handled = true;
            }
        } else if (select) {
            // A press on empty panel (or on a zone bar) clears the selection.
            m_selection = m_hoverTarget;
        }
    }

    if (m_selection.GetCount() != 1) host.HideSettingsPanel();
    DropDraggedControls();

    if (!handled) {
        bool opened = false;
        bool armed = false;
        if (m_selection.GetCount() == 1) {
            if (openOnRelease && released) {
                m_selection.ShowSettings();
                opened = true;
            }
            if (!doubleClick && select && !released && !secondary &&
                IsOnlySelected(m_selection, m_hoverTarget)) {
                BeginDrag();
                armed = true;
            }
        }
        if (!armed && !released && !opened) {
            if (!select) return true;
            if (!secondary && !SuppressRubberBand()) BeginRubberBand(point);
        }
    }

    if (select) OnButtonClick(point, released);
    return true;
}

// ---- Rubber band ----

void CPanelView::BeginRubberBand(const wxPoint& point) {
    m_rubberBandActive = true;
    m_rubberBandSnapshot = m_selection;
    m_rubberBandStart = point;
    m_rubberBand = wxRect(point.x, point.y, 0, 0);
}

void CPanelView::UpdateRubberBand(const wxPoint& point) {
    m_rubberBand =
        wxRect(std::min(m_rubberBandStart.x, point.x), std::min(m_rubberBandStart.y, point.y),
               std::abs(point.x - m_rubberBandStart.x), std::abs(point.y - m_rubberBandStart.y));
    const SPanelRect band{m_rubberBand.x, m_rubberBand.y, m_rubberBand.width, m_rubberBand.height};
    for (CControlButton* button : m_buttons) {
        const CPlacedControl* control = button->GetControl();
        if (!control) continue;
        const bool wasSelected = m_rubberBandSnapshot.Contains(control);
        const bool selected = Meets(band, button->GetRect()) ? !wasSelected : wasSelected;
        if (selected)
            m_selection.Add(control);
        else
            m_selection.Remove(control);
    }
}

// ---- Drag and drop ----

void CPanelView::BeginDrag() {
    CEditorTemplate* t = GetTemplate();
    m_draggedControls.reset(t ? m_selection.CreateForTemplate(t) : nullptr);
    m_dragStarted = false;
}

bool CPanelView::IsValidDropTarget() {
    if (!m_draggedControls || m_hoverTarget.IsEmpty()) return false;
    const CBaseControlState* target = m_hoverTarget.GetControl(0)->GetState();
    if (!target) return false;
    if (target->GetType() == eTypeDisabled) return m_draggedControls->CanPasteOnto(m_hoverTarget);
    return m_draggedControls->CanPasteOnto(m_hoverTarget) &&
           m_hoverTarget.CanPasteOnto(*m_draggedControls);
}

void CPanelView::EndDrag(bool copy) {
    CEditorTemplate* t = GetTemplate();
    if (t && IsValidDropTarget()) {
        const CPlacedControl* target = m_hoverTarget.GetControl(0);
        const int targetID = target->GetID();
        if (m_hoverTarget != *m_draggedControls) {
            // The target's type decides before the command changes it.
            const bool targetUsed = target->GetState()->GetType() != eTypeDisabled;
            CMetaCommand* command = nullptr;
            if (m_draggedControls->ContainsLockedControl() || copy) {
                CopyToClipboard(*m_draggedControls);
                command = CreateClipboardPasteCommand(m_hoverTarget);
            } else if (targetUsed) {
                command = CreateSwapCommand(*m_draggedControls, m_hoverTarget);
            } else {
                command = CreateMoveCommand(*m_draggedControls, m_hoverTarget);
            }
            t->ExecuteCommand(command);
        }
        m_selection.Clear();
        SelectControl(targetID, true);
    }
    GetPanelHost().SetPanelCursor(ePanelCursorArrow);
    m_hoverTarget.Clear();
    DropDraggedControls();
}

// ---- Finding controls ----

CControlButton* CPanelView::FindButton(int controlId) {
    for (CExpandPane* pane : m_panes) {
        if (CControlButton* button = pane->FindButton(controlId)) return button;
    }
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == controlId) return button;
    }
    return nullptr;
}

wxPoint CPanelView::GetControlCentre(int controlId) {
    for (CControlButton* button : m_buttons) {
        if (button->GetID() == controlId) {
            const SPanelRect& r = button->GetRect();
            return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
        }
    }
    for (CExpandPane* pane : m_panes) {
        if (pane->FindButton(controlId)) return pane->GetControlCentre(controlId);
    }
    return wxPoint(0, 0);
}

int CPanelView::FindNearestControl(int fromId, const wxPoint& from, int direction, bool strict) {
    int best = fromId;
    long long bestDistance = kNoNearestDistance;
    // The covering pane: the first that shows something expanded. A control of another pane or
    // of the panel that lies wholly under it cannot be seen, so it is not a way to go; one in
    // its notch can.
    CExpandPane* covering = nullptr;
    std::vector<SPanelRect> cover;
    for (CExpandPane* pane : m_panes) {
        const SExpandedRect found = pane->GetExpandedRect();
        if (found.rect.IsEmpty()) continue;
        covering = pane;
        AddExpandedShape(found, cover);
        break;
    }
    auto hidden = [&](const wxPoint& centre, CControlButton* button) {
        if (!covering || !button) return false;
        const SPanelRect& face = button->GetRect();
        const SPanelRect at{centre.x - face.width / 2, centre.y - face.height / 2, face.width,
                            face.height};
        return IsInsideShape(at, cover);
    };
    auto consider = [&](int candidate, const wxPoint& centre) {
        const long long distance = SquaredDistance(from, centre);
        if (distance < bestDistance && IsInDirection(from, centre, direction, strict)) {
            best = candidate;
            bestDistance = distance;
        }
    };
    for (CExpandPane* pane : m_panes) {
        const int candidate = pane->FindNearestControl(fromId, from, direction, strict);
        if (candidate == fromId) continue;
        const wxPoint centre = pane->GetControlCentre(candidate);
        if (pane != covering && hidden(centre, pane->FindButton(candidate))) continue;
        consider(candidate, centre);
    }
    for (CControlButton* button : m_buttons) {
        const int candidate = button->GetID();
        if (candidate == fromId || candidate < 0) continue;
        const wxPoint centre = GetControlCentre(candidate);
        if (hidden(centre, button)) continue;
        consider(candidate, centre);
    }
    return best;
}

// ---- Keys and selection ----

void CPanelView::EditSelection() {
    if (!m_selection.IsEmpty()) m_selection.ShowSettings();
}

void CPanelView::MoveSelection(int direction) {
    if (m_selection.IsEmpty()) {
        SelectControl(0, true);
        return;
    }
    const int id = m_selection.GetControl(m_selection.GetCount() - 1)->GetID();
    if (!FindButton(id)) return;
    const wxPoint centre = GetControlCentre(id);
    int target = FindNearestControl(id, centre, direction, true);
    if (target == id) target = FindNearestControl(id, centre, direction, false);
    m_selection.Clear();
    SelectControl(target, true);
}

void CPanelView::SelectNextControl(bool forward) {
    CEditorTemplate* t = GetTemplate();
    if (!t) return;
    int index = 0;
    if (m_selection.IsEmpty())
        index = forward ? 0 : t->GetMaxControlIndex();
    else
        index = t->GetNextControlIndex(m_selection.GetControl(0)->GetID(), forward);
    m_selection.Clear();
    // One full cycle of indices at most: a panel where no index has a button ends empty.
    const int indices = t->GetMaxControlIndex() + 1;
    for (int tried = 0; tried < indices; ++tried) {
        if (SelectControl(index, true)) return;
        index = t->GetNextControlIndex(index, forward);
    }
}

bool CPanelView::SelectControl(int controlId, bool select) {
    for (auto pane = m_panes.rbegin(); pane != m_panes.rend(); ++pane) {
        if ((*pane)->SelectControl(controlId, select)) return true;
    }
    for (CControlButton* button : m_buttons) {
        if (button->GetID() != controlId) continue;
        if (select) {
            m_selection.Add(button->GetControl());
            if (const CBaseControlState* state = button->GetState())
                GetPanelHost().SetStatusText(state->GetDisplayName());
        } else {
            m_selection.Remove(button->GetControl());
        }
        return true;
    }
    return false;
}

void CPanelView::SelectAll(bool select) {
    for (auto pane = m_panes.rbegin(); pane != m_panes.rend(); ++pane) (*pane)->SelectAll(select);
    for (CControlButton* button : m_buttons) {
        if (!button->GetControl()) continue;
        if (select)
            m_selection.Add(button->GetControl());
        else
            m_selection.Remove(button->GetControl());
    }
}

void CPanelView::ShowSelectionInfo() {
    const int count = m_selection.GetCount();
    wxString text;
    if (count > 1) text = wxString::Format("%d controls selected:\n\n", count);
    int shown = 0;
    int lastShown = -1;
    for (int i = 0; i < count && shown < kSelectionInfoLines; ++i) {
        // A selected control may have no button on this panel: it has no line.
        const CControlButton* button = FindButton(m_selection.GetControl(i)->GetID());
        if (!button) continue;
        text += button->GetInfoLine();
        ++shown;
        lastShown = i;
    }
    if (count > kSelectionInfoLines) {
        text += "\n .......\n\n";
        for (int i = count - 1; i > lastShown; --i) {
            if (const CControlButton* button = FindButton(m_selection.GetControl(i)->GetID())) {
                text += button->GetInfoLine();
                break;
            }
        }
    }
    GetEditorApp().ShowMessage(text, wxOK | wxCENTRE, "Selection info");
}
