// The panel view's own buttons, animation, panes and MIDI news: the zones button after an undo,
// the listen and send buttons against the MIDI layer, paging mode on the idle pass, the pane
// callbacks, note messages, and a panel without its background picture.

#include <gtest/gtest.h>

#include <vector>

#include "FakePortMidi.h"
#include "PixelCanvas.h"
#include "TestApp.h"
#include "TestPanelView.h"
#include "midi/MIDILayer.h"
#include "panel/panes/ControlPage.h"
#include "panel/panes/ExpandPane.h"
#include "shell/Preferences.h"

namespace {

using V = CTestPanelView;

// The middle of a rectangle, rounded down: {747, 113, 31, 30} gives (762, 128). For a rectangle
// that is not empty the point lies inside it.
wxPoint Inside(const SPanelRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

// Listens and stops as the main frame's Device commands do, through the real MIDI layer.
class CListeningFrame : public ISysExListener, public IProgressListener {
public:
    // Both handlers capture this and stay on the host, so the frame has to be alive whenever a
    // click may reach them.
    CListeningFrame(CTestPanel& panel) : m_panel(panel) {
        panel.m_host.m_onToggleListen = [this] {
            // The MIDI layer is asked, not the button, so the toggle follows what really listens.
            if (IsListeningForSysEx()) {
                Stop();
                return;
            }
            // The button lights up only when the MIDI layer accepted the request; after a failed
            // start it stays dark.
            if (ListenForSysEx(this, this)) m_panel.View().StartListenAnimation();
        };
        panel.m_host.m_onStopListening = [this](bool) { Stop(); };
    }
    // Shared by the toggle and the host's stop call, so that the layer and the button go off
    // together.
    void Stop() {
        StopSysEx();
        m_panel.View().StopListenAnimation();
    }
    // The listening test sends no SysEx, so the news of a transfer has nothing to do here.
    void OnSysExReceived(const std::vector<unsigned char>&) override {}
    void OnSysExInterrupted() override {}
    void OnTransferProgress() override {}
    void OnTransferIdle() override {}
    void OnTransferComplete() override {}
    void OnTransferFailed() override {}

private:
    // Not owned: the panel must outlive the frame, which is why the test declares the panel first.
    CTestPanel& m_panel;
};

TEST(PanelButtons, TheZonesButtonFollowsTheTemplateAfterUndoAndRedo) {
    // Undo and redo change the template's zones behind the button's back; the click must still
    // switch them as the template has them.
    struct Case {
        const char* name;
        std::vector<bool> enables;  // the Template menu's zones item, in order
        int undos;
        int redos;
        const char* clickCommand;
    };
    // The third row traced: Enable and Disable are done, two undos go back to before Enable, one
    // redo brings Enable back. The template's zones are then on while the button still shows off,
    // so the click has to disable.
    const Case kCases[] = {
        {"undo of Enable, then a click enables", {true}, 1, 0, "Enable Keyboard Zones"},
        {"undo of Disable, then a click disables", {true, false}, 1, 0, "Disable Keyboard Zones"},
        {"redo of Enable, then a click disables", {true, false}, 2, 1, "Disable Keyboard Zones"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        CHarmakTemplate& t = panel.m_template;
        // Goes through the view, as the menu item does, so that the template gets an undo step and
        // the button changes with it.
        for (bool enable : c.enables) panel.View().EnableZones(enable);
        EXPECT_EQ(t.GetUndoDescription(),
                  c.enables.back() ? "Enable Keyboard Zones" : "Disable Keyboard Zones");
        for (int i = 0; i < c.undos; ++i) t.Undo();
        for (int i = 0; i < c.redos; ++i) t.Redo();
        // Read before the click, because the checks after it expect the opposite.
        const bool state = t.GetZonesEnabled();
        // The button still shows the last menu choice, which the template no longer has.
        ASSERT_NE(panel.View().GetZonesButton().IsOn(), state);
        // In the first row the button shows on and the template is off. A click that switched the
        // button's own state would ask for off, which the template already has, and no new command
        // would appear.
        panel.Driver().Click(Inside(V::ZonesRect()));
        EXPECT_EQ(t.GetZonesEnabled(), !state);
        EXPECT_EQ(t.GetUndoDescription(), c.clickCommand);
        // The click also brings the button back in step with the template.
        EXPECT_EQ(panel.View().GetZonesButton().IsOn(), !state);
    }
}

TEST(PanelButtons, TheListenButtonShowsWhetherTheMIDILayerListens) {
    struct Case {
        const char* name;
        bool inputOpens;
        bool listening;
    };
    const Case kCases[] = {
        {"listening starts", true, true},
        // The input device is selected but its stream does not open: nothing listens.
        {"listening fails to start", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        CListeningFrame frame(panel);
        CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
        const int in = unit.AddDevice("Harmak In", true, false);
        ASSERT_TRUE(InitialiseMIDI(false));
        // The failure must be arranged before the device is selected, because selecting it is what
        // opens the stream.
        if (!c.inputOpens) unit.FailOpen(in, pmHostError);
        EXPECT_EQ(SelectMIDIInput(in), c.inputOpens);
        // A device whose stream did not open still counts as the selected one. The listen button
        // therefore stays usable and the click below reaches the host in both rows.
        ASSERT_EQ(g_MIDIInputDevice, in);

        const wxPoint listen = Inside(V::ListenRect());
        panel.Driver().Click(listen);
        EXPECT_EQ(panel.m_host.m_toggleListenCalls, 1);
        EXPECT_EQ(IsListeningForSysEx(), c.listening);
        EXPECT_EQ(panel.View().GetListenButton().IsOn(), c.listening);
        // It pulses only while something listens.
        EXPECT_EQ(panel.View().Animate(150), c.listening);
        // The next click stops what listens, or tries again.
        panel.Driver().Click(listen);
        EXPECT_FALSE(IsListeningForSysEx());
        EXPECT_FALSE(panel.View().GetListenButton().IsOn());
        // A lit button's click goes to StopListening(true) and leaves the toggle count at 1; a
        // dark button's click calls ToggleListen again, which makes 2.
        if (c.listening) {
            EXPECT_EQ(panel.m_host.m_stopListeningCalls, std::vector<bool>{true});
        } else {
            EXPECT_EQ(panel.m_host.m_toggleListenCalls, 2);
        }
        // The MIDI layer's state is not part of the panel, and the frame is its listener: nothing
        // may go on listening when the frame goes out of scope.
        StopSysEx();
    }
}

TEST(PanelButtons, ListenAndSendNeedTheirDevices) {
    struct Case {
        const char* name;
        bool devices;
    };
    for (const Case& c : {Case{"without devices", false}, Case{"with devices", true}}) {
        SCOPED_TRACE(c.name);
        CTestPanel panel;
        // Without devices the MIDI layer is not even initialised, which is the state the buttons
        // must refuse to act in.
        if (c.devices) {
            CSimulatedMIDIUnit& unit = CSimulatedMIDIUnit::Get();
            const int in = unit.AddDevice("Harmak In", true, false);
            const int out = unit.AddDevice("Harmak Out", false, true);
            ASSERT_TRUE(InitialiseMIDI(false));
            ASSERT_TRUE(SelectMIDIInput(in));
            ASSERT_TRUE(SelectMIDIOutput(out));
        }
        CTestPanelView& view = panel.View();
        for (const SPanelRect& r : {V::ListenRect(), V::SendRect()}) {
            // Move answers true when the button takes the hover. The pointer then goes back to an
            // empty spot, so that the second button starts without any hover left from the first.
            EXPECT_EQ(panel.Driver().Move(Inside(r)), c.devices);
            panel.Driver().Move(V::Empty());
        }
        panel.Driver().Move(Inside(V::ListenRect()));
        EXPECT_EQ(view.GetListenButton().IsHovered(), c.devices);
        panel.Driver().Click(Inside(V::ListenRect()));
        panel.Driver().Click(Inside(V::SendRect()));
        // No listening frame is attached in this test, so the host only counts the commands.
        // Without a device the click does not get as far as the host.
        EXPECT_EQ(panel.m_host.m_toggleListenCalls, c.devices ? 1 : 0);
        EXPECT_EQ(panel.m_host.m_sendTemplateCalls, c.devices ? 1 : 0);
        // The host's commands did not start anything: the buttons stay dark.
        EXPECT_FALSE(view.GetListenButton().IsOn());
        EXPECT_FALSE(view.GetSendButton().IsOn());
    }
}

TEST(PanelAnimation, TheFramesNewsSetsTheButtonsAndOnlyLitButtonsAskForARedraw) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    // With no button lit, even a long wait asks for no redraw.
    EXPECT_FALSE(view.Animate(500));
    view.StartListenAnimation();
    EXPECT_TRUE(view.GetListenButton().IsOn());
    // Steps come only once more than the period has passed.
    EXPECT_FALSE(view.Animate(100));
    // The times add up over the calls: 100 is not yet more than the listen period, 100 + 1 is.
    EXPECT_TRUE(view.Animate(1));
    // Only one of the two buttons is lit at a time: starting to send puts the listen button out.
    view.StartSendAnimation();
    EXPECT_FALSE(view.GetListenButton().IsOn());
    EXPECT_TRUE(view.GetSendButton().IsOn());
    // Sending pulses faster: 51 is enough for a step here, where 100 was not enough for listening.
    EXPECT_TRUE(view.Animate(51));
    view.StopSendAnimation();
    EXPECT_FALSE(view.Animate(500));
    view.StartListenAnimation();
    view.StopListenAnimation();
    EXPECT_FALSE(view.GetListenButton().IsOn());
    EXPECT_FALSE(view.Animate(500));
}

TEST(PanelPanes, PagingModeCollapsesAtTheNextIdlePassAndOnlyOnce) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    view.Pane()->Expand();
    ASSERT_TRUE(view.Pane()->IsExpanded());
    // Expanding mode keeps it.
    EXPECT_FALSE(view.Animate(20));
    EXPECT_TRUE(view.Pane()->IsExpanded());

    // Setting the preference moves nothing by itself; the view notices it at the next Animate.
    g_UseExpandPanes = 0;
    // Expand has asked for sizes of its own. The list is emptied so that it holds only what the
    // collapse asks for.
    panel.m_host.m_clientSizesSet.clear();
    EXPECT_TRUE(view.Animate(20));
    EXPECT_FALSE(view.Pane()->IsExpanded());
    EXPECT_TRUE(view.GetExpandedShape().empty());
    // Together with the call above these make fifty ticks, and the one size in the list below must
    // come from the first of them.
    for (int tick = 1; tick < 50; ++tick) EXPECT_FALSE(view.Animate(20));
    EXPECT_EQ(panel.m_host.m_clientSizesSet, std::vector<wxSize>{view.GetPanelSize()});

    // Nothing expanded: fifty ticks resize nothing.
    panel.m_host.m_clientSizesSet.clear();
    for (int tick = 0; tick < 50; ++tick) view.Animate(20);
    EXPECT_TRUE(panel.m_host.m_clientSizesSet.empty());
}

TEST(PanelPanes, SelectingOnAnotherPageInPagingModeLeavesThatPageCurrentAfterTheCollapse) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    g_UseExpandPanes = 0;
    // Selecting a control on a page that is not current opens the pane even in paging mode; the
    // idle pass after it closes the pane again.
    ASSERT_TRUE(view.SelectControl(V::kPage2, true));
    EXPECT_TRUE(view.Pane()->IsExpanded());
    EXPECT_TRUE(view.Animate(20));
    EXPECT_FALSE(view.Pane()->IsExpanded());
    EXPECT_TRUE(view.GetExpandedShape().empty());
    // Pages count from 0, so 1 is the second page. Collapsing must neither go back to the first
    // page nor lose the selection.
    EXPECT_EQ(view.Pane()->GetCurrentPage(), 1);
    EXPECT_EQ(panel.Selected(), std::vector<int>{V::kPage2});
}

TEST(PanelPanes, AnExpandingPaneCollapsesTheOthersAndTheWindowGoesBackToThePanelSize) {
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    auto* second = new CExpandPane("TestSubPane", {300, 250}, 40, &view, {2, 2}, 0);
    second->AddPage(new CControlPage(kNoPanePoint));
    view.AddPane(second);
    const wxSize panelSize = view.GetPanelSize();
    // A size unlike the panel's is set by hand, as if the window had been resized, so that going
    // back to the panel size shows up as a request.
    panel.m_host.m_clientSize = wxSize(480, 600);

    view.Pane()->Expand();
    // Only the first request is checked: the window goes to the panel size before anything else
    // the expanding pane asks for.
    EXPECT_EQ(panel.m_host.m_clientSizesSet.front(), panelSize);
    second->Expand();
    EXPECT_FALSE(view.Pane()->IsExpanded());
    EXPECT_TRUE(second->IsExpanded());
    // The odd size is put back and the list emptied, so that the check below sees nothing but the
    // collapse of the second pane.
    panel.m_host.m_clientSize = wxSize(480, 600);
    panel.m_host.m_clientSizesSet.clear();
    second->Collapse();
    EXPECT_EQ(panel.m_host.m_clientSizesSet, std::vector<wxSize>{panelSize});
}

TEST(PanelMIDI, NoteOnAndOffOfChannelOneRedrawWhileZonesAreShown) {
    struct Case {
        const char* name;
        bool zones;
        int status;
        bool redraw;
    };
    // The upper half of a status byte is the kind of message and the lower half the channel,
    // counted from 0: 0x90 is a note on for channel 1, 0x91 the same for channel 2.
    const Case kCases[] = {
        {"note on", true, 0x90, true},
        {"note off", true, 0x80, true},
        {"note on, channel 2", true, 0x91, false},
        {"note off, channel 2", true, 0x81, false},
        {"a controller", true, 0xB0, false},
        {"note on without zones", false, 0x90, false},
        {"note off without zones", false, 0x80, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set before the panel is built, so that the view starts out with or without its zones.
        CTestApp::Get().Answers().hasKeyboardZones = c.zones;
        CTestPanel panel;
        EXPECT_EQ(panel.View().AreZonesShown(), c.zones);
        EXPECT_EQ(panel.View().OnMIDIMessage(c.status, 60, 100), c.redraw);
        // The answers belong to the test app and not to the panel, so they would outlast this row.
        CTestApp::Get().ResetAnswers();
    }
}

TEST(PanelWithoutZones, NoKeyboardNoZoneGesturesAndTheZonesItemsDoNothing) {
    CTestApp::Get().Answers().hasKeyboardZones = false;
    CTestPanel panel;
    CTestPanelView& view = panel.View();
    EXPECT_EQ(view.GetKeyboard(), nullptr);
    view.EnableZones(true);
    view.EditKeyboardZone(0);
    panel.Driver().Click(Inside(V::ZonesRect()));
    // The spot where the first zone's bar would lie: 5 pixels below the keyboard's top is within
    // its rows 2 to 10.
    panel.Driver().DoubleClick(V::KeyboardAt() + wxPoint(190, 5));
    // An empty undo list and no dialog run are the proof that the menu items, the click and the
    // double click all did nothing.
    EXPECT_FALSE(panel.m_template.CanUndo());
    EXPECT_TRUE(panel.m_host.m_modalRuns.empty());
}

TEST(PanelPictures, WithoutABackgroundNothingOfItIsDrawnAndThePanelIsOnePixel) {
    CTestPanel panel({false, true, true});
    CTestPanelView& view = panel.View();
    EXPECT_EQ(view.GetPanelSize(), wxSize(1, 1));
    // The canvas keeps the size of the full picture although the panel is one pixel, so that
    // anything drawn outside that pixel would be seen against the white.
    CPixelCanvas canvas(CTestPanelPictures::kWidth, CTestPanelPictures::kHeight, *wxWHITE);
    view.Draw(canvas.DC());
    const wxImage pixels = canvas.Pixels();
    // Only a patch is compared, since this test is about the background and not about what else
    // the panel may draw.
    EXPECT_TRUE(AllColour(pixels, {400, 240, 60, 40}, *wxWHITE));
    // The panes' callbacks size the window to the one pixel, never to nothing.
    view.Pane()->Expand();
    view.Pane()->Collapse();
    // The last request is the one that counts here, the size the window is left with after the
    // collapse.
    EXPECT_EQ(panel.m_host.m_clientSizesSet.back(), wxSize(1, 1));
}

TEST(PanelPictures, NotReadyDrawsNothing) {
    CTestPanel panel({true, true, false});
    // Checked first, because a view that was ready would make the blank canvas below mean
    // something else.
    ASSERT_FALSE(panel.View().IsReady());
    CPixelCanvas canvas(CTestPanelPictures::kWidth, CTestPanelPictures::kHeight, *wxWHITE);
    panel.View().Draw(canvas.DC());
    // Here the whole canvas must stay white, not just a patch of it: a view that is not ready
    // leaves out its controls as well.
    EXPECT_TRUE(AllColour(canvas.Pixels(),
                          {0, 0, CTestPanelPictures::kWidth, CTestPanelPictures::kHeight},
                          *wxWHITE));
}

}  // namespace
