#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "panel/controls/ControlSpinner.h"
#include "panel/draw/PanelGeometry.h"

class CBaseControlState;
class CPlacedControl;
class iGUI;

// One physical control of the unit in its panel form: an invisible rectangle over the control
// in the background picture that reacts to the mouse and is framed while hovered or selected,
// with its label underneath. The button owns its placed control; the state the control points
// to belongs to the template.
class CControlButton {
public:
    // The control placed with its top left at `position` (panel or page coordinates). Its face
    // and label place come from the shared geometry: the area by kind (an axis from the font's
    // glyph size and `axisWidth` characters), the label under the area moved by `labelOffset`,
    // then the face, which every kind of the table shrinks to; an axis keeps its area, and a
    // kind outside 0..10 gets an empty rectangle that never reacts. `control` passes to the
    // button. secondColour: an outline drawn on every paint unless it is black.
    CControlButton(const wxPoint& position, int kind, CPlacedControl* control, const wxString& name,
                   const wxString& location, const wxPoint& labelOffset,
                   const wxColour& firstColour, bool nameOnly, const wxColour& secondColour,
                   int labelWidth, int abbreviationMode, bool pluginNames, int axisWidth);
    virtual ~CControlButton();
    CControlButton(const CControlButton&) = delete;
    CControlButton& operator=(const CControlButton&) = delete;

    // The placed control's state and id; null and -1 without a placed control.
    virtual CBaseControlState* GetState();
    virtual int GetID();
    // The hover (and drop target) frame: 2 pixels in the first colour around the face.
    virtual void DrawSelected(iGUI& gui, const wxPoint& offset);
    // The selection frame: 2 pixels in the selection colour.
    virtual void DrawHighlight(iGUI& gui, const wxPoint& offset);
    // The label in the colour, then the outline when the second colour is not black.
    virtual void Draw(iGUI& gui, const wxColour& colour, const wxPoint& offset);
    // A 2-pixel frame in the colour.
    virtual void DrawGroupFrame(iGUI& gui, const wxColour& colour, const wxPoint& offset);

    // Replaces (and deletes) the placed control; the label follows.
    void SetControl(CPlacedControl* control);
    CPlacedControl* GetControl() const { return m_control; }

    // The tooltip of the control now under the pointer, through the panel host. Nothing when
    // the ShowCtrlToolTips preference is not 1 or the current template is a plug-in map.
    // Otherwise the tooltip showing is cleared first (GTK keeps no global tooltip switch to turn
    // off and on again), then an enabled control shows its description; a disabled one shows
    // none. The delay before it appears is GTK's own and cannot be set.
    void GetDescription();
    // "<name>[ - <location>]\n", a line of the selection info.
    wxString GetInfoLine() const;

    // The face, in the owner's coordinates: the rectangle that is hit and framed.
    const SPanelRect& GetRect() const { return m_rect; }
    bool Contains(const wxPoint& point) const { return m_rect.Contains(point.x, point.y); }
    // The face's centre (x + width / 2, y + height / 2).
    wxPoint GetCentre() const;
    int GetKind() const { return m_kind; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetLocation() const { return m_location; }
    const wxPoint& GetLabelOffset() const { return m_labelOffset; }
    const wxColour& GetFirstColour() const { return m_firstColour; }
    const wxColour& GetSecondColour() const { return m_secondColour; }
    CControlSpinner& GetLabel() { return m_label; }
    const CControlSpinner& GetLabel() const { return m_label; }
    // The label's background changed (a pane expanded or collapsed); without a label cache
    // there is nothing to refresh.
    void MarkDirty() { m_label.MarkDirty(); }

private:
    SPanelRect m_rect;
    int m_kind;
    CPlacedControl* m_control;
    CControlSpinner m_label;
    wxPoint m_labelOffset;
    wxString m_name;
    wxString m_location;
    wxColour m_firstColour;
    wxColour m_secondColour;
};
