#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>
#include <set>
#include <vector>

#include "GestureDriver.h"
#include "PanelFixtures.h"
#include "RecordingFrameLink.h"
#include "RecordingPanelHost.h"
#include "ScopedValue.h"
#include "panel/view/PanelView.h"
#include "templates/products/harmak/HarmakTemplate.h"

class CControlButton;
class CExpandPane;

// The test edition of the panel view: a small panel whose every element sits at a known place,
// on pictures the test support writes (CTestPanelPictures), so the tests of the view, the main
// frame and the Harmak panel can drive and draw the real base view without the Harmak's art.
//
// The panel (480 x 400):
//   top row, kind pot unless said: 0 "Cutoff" (CC), 1 "Reso" (CC), 2 unused (disabled),
//   3 "Locked" (CC, locked through CTestApp's fixed controls), 93 "Play" (a button, MMC, which
//   no continuous control can take);
//   listen and send buttons, zones button and its text, the zone table, the keyboard below;
//   one pane at (20, 80) with three pages 50 apart, a fixed page (10), page 1 (11, 12), page 2
//   (13 and a sub-pane holding 20), page 3 (14), its LED at pane (200, 4), and a notch at pane
//   (150, 100); expanded it covers the panel buttons 4 "Env" and, partly, 5 "Release", while 6
//   "Notch" stays visible in its notch.
class CTestPanelView : public CPanelView {
public:
    // Control ids.
    static constexpr int kCutoff = 0;
    static constexpr int kResonance = 1;
    static constexpr int kUnused = 2;
    static constexpr int kLocked = 3;
    static constexpr int kEnvelope = 4;
    static constexpr int kRelease = 5;
    static constexpr int kNotched = 6;
    static constexpr int kFixed = 10;
    static constexpr int kPage1A = 11;
    static constexpr int kPage1B = 12;
    static constexpr int kPage2 = 13;
    static constexpr int kPage3 = 14;
    static constexpr int kSubPaneControl = 20;
    static constexpr int kPlay = 93;

    // Where the controls are built (the position handed to the button: its area's top left).
    static wxPoint PanelPlace(int id);
    // The pane's origin, page pitch, LED (pane-local), notch (pane-local); the sub-pane's origin
    // (page 2's coordinates) and LED (its own).
    static wxPoint PaneOrigin() { return wxPoint(20, 80); }
    static constexpr int kPanePitch = 50;
    static wxPoint PaneLED() { return wxPoint(200, 4); }
    static wxPoint PaneNotch() { return wxPoint(150, 100); }
    static wxPoint SubPaneOrigin() { return wxPoint(85, 2); }
    static wxPoint SubPaneLED() { return wxPoint(2, 2); }
    // The view's own elements.
    static SPanelRect ListenRect() { return {300, 20, 32, 28}; }
    static SPanelRect SendRect() { return {340, 20, 32, 28}; }
    static SPanelRect ZonesRect() { return {300, 200, 32, 28}; }
    static wxPoint ZonesText() { return wxPoint(340, 210); }
    static wxPoint ZoneTable() { return wxPoint(300, 110); }
    static wxPoint KeyboardAt() { return wxPoint(20, 300); }

    // Names, types and ports the panel expects of a template (the states the buttons show).
    static void FillTemplate(CEditorTemplate& t);

    // Locks kLocked; places the view's own elements.
    CTestPanelView();

    // ResetInteraction, then the panel for the template (nothing for null).
    void SetTemplate(CEditorTemplate* t) override;
    CEditorTemplate* GetTemplate() override { return m_template; }

    // ---- What SetTemplate builds ----
    // False: no buttons and no pane at all.
    bool m_withControls = true;
    // Panel buttons left out.
    std::set<int> m_leftOut;

    // ---- The built panel ----
    CExpandPane* Pane() const;
    CExpandPane* SubPane() const;
    CControlButton* PanelButton(int id) const;
    // Centre of a control's face where the view shows it now; (0, 0) for none.
    wxPoint At(int id) { return GetControlCentre(id); }
    // A point on the panel where nothing is.
    static wxPoint Empty() { return wxPoint(420, 260); }
    // A point on the pane's LED.
    static wxPoint OnLED() { return PaneOrigin() + PaneLED() + wxPoint(5, 5); }
    int SetTemplateCalls() const { return m_setTemplateCalls; }

    // The edition may change these; tests do too.
    using CPanelView::AttachKeyboardZones;
    using CPanelView::m_panelHeight;
    using CPanelView::m_panelWidth;
    using CPanelView::SetPanelSize;

private:
    CControlButton* MakeButton(CEditorTemplate& t, int id, const wxPoint& at, int kind) const;

    CEditorTemplate* m_template = nullptr;
    int m_setTemplateCalls = 0;
};

// The pictures of the test edition, written into a resource folder that the resource lookup
// finds while it lives: "Background" (unless left out), the pane and sub-pane pictures, the LED
// images, the keyboard and its zone markers.
class CTestPanelPictures {
public:
    static const wxColour kPanel;        // the background
    static const wxColour kPaneBody;     // the pane's picture
    static const wxColour kPaneShadow;   // its 9-pixel margin
    static const wxColour kSubPaneBody;  // the sub-pane's picture
    static const wxColour kSubPaneShadow;
    static const wxColour kLEDOn;
    static const wxColour kLEDBleed;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 400;

    explicit CTestPanelPictures(bool withBackground = true);
    CTempResourceFolder& Folder() { return m_folder; }

private:
    CTempResourceFolder m_folder;
};

// Everything a panel test needs, in the order it must come: the pictures and the font (the
// buttons take their places from the font), the preferences the panel reads, the recording host
// and frame link, a Harmak template filled for the panel, the view showing it and a driver.
class CTestPanel {
public:
    struct SOptions {
        bool withBackground = true;
        bool withControls = true;
        bool show = true;  // SetTemplate with the template (and make it the host's current one)
    };
    CTestPanel();
    explicit CTestPanel(const SOptions& options);

    // Makes the template current on the host and shows it in the view.
    void Show(CEditorTemplate& t);

    CTestPanelPictures m_pictures;
    CScopedLCDFont m_font;
    CScopedValue<int> m_expanding;
    CScopedValue<int> m_viewType;
    CScopedValue<int> m_abbreviate;
    CScopedValue<int> m_toolTips;
    CRecordingPanelHost m_host;
    CRecordingFrameLink m_link;
    CHarmakTemplate m_template;
    std::unique_ptr<CTestPanelView> m_view;
    std::unique_ptr<CGestureDriver> m_driver;

    CTestPanelView& View() { return *m_view; }
    CGestureDriver& Driver() { return *m_driver; }

    // The view's selection becomes exactly these controls, in order (through SelectControl, so
    // a control of a hidden page brings it forward).
    void Select(const std::vector<int>& ids);
    // The ids the view's selection holds, in order.
    std::vector<int> Selected() const;
};

// The ids a selection holds, in order.
std::vector<int> SelectionIDs(const CSelection& selection);
