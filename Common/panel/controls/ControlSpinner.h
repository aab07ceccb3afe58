#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CPlacedControl;
class iGUI;

// A control's label: one line of LCD-style text under the control (its name, its message type
// or its MIDI channel, by the View preference), or all three lines. The label draws its text
// afresh with DrawLCDText on every paint, straight onto whatever lies beneath; it keeps no
// picture of the background, so nothing under it can change unseen.
class CControlSpinner {
public:
    // The label of the control (not owned). nameOnly: never centred, and the three-line view
    // shows only the name. labelWidth: characters, -1 for the application's display name length.
    CControlSpinner(CPlacedControl* control, bool nameOnly, int labelWidth, int abbreviationMode,
                    bool pluginNames);

    void SetControl(CPlacedControl* control) { m_control = control; }
    CPlacedControl* GetControl() const { return m_control; }

    // Places the label's top left (owner coordinates) and sizes it for the font loaded now:
    // LabelSize of LabelCharacters. Without a font it is 0 high.
    void SetPosition(const wxPoint& position);
    const wxPoint& GetPosition() const { return m_position; }
    const wxSize& GetSize() const { return m_size; }
    int GetCharacters() const { return m_characters; }
    bool IsNameOnly() const { return m_nameOnly; }
    int GetLabelWidth() const { return m_labelWidth; }

    // Kept for the callers that tell a label its background changed; a label that draws afresh
    // on every paint has nothing to refresh.
    void MarkDirty() {}

    // What the label shows now: 0 the type, 1 the name, 2 the channel, 3 all three lines. The
    // View preference, where a value outside 0..3 counts as 1; 3 whatever it says when the
    // edition supports plug-in maps and the current template is not one; a name-only label
    // shows the name where it would show three lines.
    int GetMode() const;

    // Draws the text of the mode at the label's position moved by the offset, each line moved
    // right by its text offset. Nothing for a disabled control, a control without a state, or
    // while no font is loaded.
    void Draw(iGUI& gui, const wxPoint& offset, const wxColour& colour) const;

    // The lines a label can show; "" for a control without a state.
    wxString GetNameText() const;
    wxString GetTypeText() const;
    wxString GetChannelText() const;
    wxString GetMMCText() const;

    // How far right of the label's position the text starts (LabelTextOffset with the font's
    // glyph width); 0 for a name-only label.
    int GetTextOffset(const wxString& text) const;

private:
    CPlacedControl* m_control;
    wxPoint m_position;
    wxSize m_size;
    int m_characters = 0;
    bool m_nameOnly;
    int m_labelWidth;
    int m_abbreviationMode;
    bool m_pluginNames;
};
