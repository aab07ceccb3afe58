// Painting the panel through the back buffer, the canvas's mouse and key events turned into the
// panel view's operations, and the idle update that follows the pointer outside the window.

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/utils.h>


#include "panel/view/PanelView.h"
#include "shell/EditorApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PanelCanvas.h"
#include "shell/frame/PointerQuery.h"
#include "shell/frame/StartUp.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"

namespace {

// The mouse event's point (canvas coordinates are client coordinates).
wxPoint PointOf(const wxMouseEvent& event) { return event.GetPosition(); }

}  // namespace

long CMainFrame::ElapsedMilliseconds() {
    const long elapsed = m_stopwatch.Time();
    m_stopwatch.Start();
    return elapsed;
}

void CMainFrame::OnPaint(wxPaintEvent&) {
    {
        wxPaintDC dc(m_canvas);
        PaintInto(dc);
    }
}

void CMainFrame::PaintInto(wxDC& dc) {
    if (m_currentTemplate && m_panelView) m_panelView->Animate(ElapsedMilliseconds());

    const wxSize size = m_canvas->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The back buffer lives as long as the client size holds.
    if (!m_backBuffer.IsOk() || m_backBuffer.GetSize() != size) {
        m_offscreenDC.SelectObject(wxNullBitmap);
        m_backBuffer.Create(size);
    }
    m_offscreenDC.SelectObject(m_backBuffer);
    // Every SelectObject brings anti-aliasing back; the panel is drawn pixel for pixel.
    if (wxGraphicsContext* gc = m_offscreenDC.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);

    if (m_currentTemplate && m_panelView) {
        m_offscreenDC.Clear();
        m_panelView->Draw(m_offscreenDC);
    } else {
        m_offscreenDC.Clear();
    }
    dc.Blit(0, 0, size.x, size.y, &m_offscreenDC, 0, 0);
}

// ---- Mouse ----

void CMainFrame::OnLeftDown(wxMouseEvent& event) {
    event.Skip();  // the canvas takes the focus
    if (!m_currentTemplate || !m_panelView) return;
    m_buttonHeldInside = true;
    if (m_panelView->OnMouseButton(PointOf(event), IsCommandDown(event), false, true, false, false))
        RequestRefresh();
    UpdateFileMenu();
    UpdateEditMenuFromTemplate();
}

void CMainFrame::OnLeftUp(wxMouseEvent& event) {
    // A release outside the window after a press inside reaches the canvas through X's grab;
    // the idle pass must not send a second one.
    m_buttonHeldInside = false;
    if (!m_currentTemplate || !m_panelView) return;
    if (m_panelView->OnMouseButton(PointOf(event), IsCommandDown(event), false, true, true,
                                   false)) {
        RequestRefresh();
        UpdateEditMenuFromTemplate();
    }
}

void CMainFrame::OnLeftDClick(wxMouseEvent& event) {
    if (!m_currentTemplate || !m_panelView) return;
    if (m_panelView->OnMouseButton(PointOf(event), IsCommandDown(event), true, true, true, false))
        RequestRefresh();
}

void CMainFrame::OnRightDown(wxMouseEvent& event) {
    if (!m_currentTemplate || !m_panelView) return;
    const wxPoint point = PointOf(event);
    if (m_panelView->GetSelection().GetCount() <= 1) {
        if (point == wxPoint(-1, -1)) return;
        // The click selects the control under the pointer before its context menu opens.
        m_panelView->OnMouseButton(point, IsCommandDown(event), false, true, false, true);
        m_canvas->Refresh(false);
    }
    event.Skip();  // the context-menu event follows
}

void CMainFrame::OnMotion(wxMouseEvent& event) {
    if (!m_currentTemplate || !m_panelView) return;
    if (m_panelView->OnMouseMove(PointOf(event))) {
        RequestRefresh();
        UpdateEditMenuFromTemplate();
    }
}

void CMainFrame::OnMouseWheel(wxMouseEvent& event) {
    if (!m_currentTemplate || !m_panelView) return;
    const int delta = event.GetWheelDelta();
    // Truncated: a small smooth-scroll delta makes no step.
    const int steps =
        delta != 0 ? static_cast<int>(static_cast<double>(event.GetWheelRotation()) / delta) : 0;
    if (m_panelView->OnMouseWheel(steps)) RequestRefresh();
    OnMotion(event);
}

// ---- Keys ----

void CMainFrame::OnKeyDown(wxKeyEvent& event) {
    // Without a template the panel takes no key; the menus' accelerators still get theirs.
    if (!m_currentTemplate || !m_panelView) {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    if (code == '`' && event.GetModifiers() == wxMOD_CONTROL) {
        if (m_templates.size() > 1) {
            m_cyclingTemplates = true;
            SelectTemplate((m_currentIndex + 1) % static_cast<int>(m_templates.size()));
        }
        return;
    }
    if (IsSettingsPanelShown()) {
        event.Skip();
        return;
    }
    switch (code) {
        case WXK_TAB:
            m_panelView->SelectNextControl(!event.ShiftDown());
            RequestRefresh();
            UpdateEditMenuFromTemplate();
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
            m_panelView->EditSelection();
            break;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            if (m_panelView->OnPageUp()) RequestRefresh();
            break;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            if (m_panelView->OnPageDown()) RequestRefresh();
            break;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
        case WXK_UP:
        case WXK_NUMPAD_UP:
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN: {
            int direction = 1;  // down
            if (code == WXK_LEFT || code == WXK_NUMPAD_LEFT)
                direction = 2;
            else if (code == WXK_UP || code == WXK_NUMPAD_UP)
                direction = 0;
            else if (code == WXK_RIGHT || code == WXK_NUMPAD_RIGHT)
                direction = 3;
            m_panelView->MoveSelection(direction);
            RequestRefresh();
            UpdateEditMenuFromTemplate();
            break;
        }
        default:
            event.Skip();
            break;
    }
}

void CMainFrame::OnKeyUp(wxKeyEvent& event) {
    if (m_cyclingTemplates && event.GetKeyCode() == WXK_CONTROL) {
        m_cyclingTemplates = false;
        MoveCurrentTemplateToFront();
        return;
    }
    event.Skip();
}

// ---- Idle ----

void CMainFrame::EndGestureOnDeactivation() {
    // Hidden (a start-up dialog still up), the window has no pointer position and no gesture.
    if (!m_currentTemplate || !m_panelView || !IsShown()) return;
    const wxPoint point = ScreenToClient(wxGetMousePosition());
    if (m_panelView->OnMouseButton(point, false, false, true, true, false)) {
        RequestRefresh();
        UpdateEditMenuFromTemplate();
    }
}

void CMainFrame::OnIdleUpdate() {
    if (wxGetApp().GetModalDepth() == 0) RunDeferredCalls();
    if (IsClosing() || !m_currentTemplate || !m_panelView) return;
    // Hidden (a start-up dialog still up), the window has no pointer position to follow.
    if (IsShown()) FollowPointerOutside();

    if (m_panelView->Animate(ElapsedMilliseconds())) m_refreshPending = true;

    if (m_pendingEditControl) {
        // Taken out first: opening the settings may hand over the next pending control.
        std::unique_ptr<CPlacedControl> control = std::move(m_pendingEditControl);
        ForgetSettingsControl();
        control->ShowSettings(false);
    }
}

void CMainFrame::FollowPointerOutside() {
    const wxRect client(wxPoint(0, 0), m_canvas->GetClientSize());
    // The place and the button from one look, the cheapest the display server gives.
    const SPointerState pointer = QueryPointer();
    const wxPoint point = ScreenToClient(pointer.screen);
    const bool buttonDown = pointer.leftDown;
    if (client.Contains(point)) {
        m_buttonHeldInside = buttonDown;
    } else {
        // Drags and hovering go on while the pointer is outside the window.
        if (m_panelView->OnMouseMove(point)) {
            m_refreshPending = true;
            UpdateEditMenuFromTemplate();
        }
        if (m_buttonHeldInside && !buttonDown) {
            m_buttonHeldInside = false;
            if (m_panelView->OnMouseButton(point, false, false, true, true, false))
                m_refreshPending = true;
        }
    }
}
