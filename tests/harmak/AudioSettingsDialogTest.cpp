// The Harmak audio and effects dialogs: what they show of a template's audio and effect records,
// the effects dialog handing its copies back to the audio dialog, the audio dialog's OK (one
// command per changed record, two or three as one step), Cancel discarding everything, and modal
// runs, the nested effects dialog's too.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>

#include "DialogInput.h"
#include "EditorLayouts.h"
#include "Harmak/dialogs/AudioSettings.h"
#include "Harmak/dialogs/EffectSettings.h"
#include "ModalDriver.h"
#include "RecordingPanelHost.h"
#include "TestApp.h"
#include "UIActions.h"
#include "WxPrint.h"
#include "panel/fields/XRCLookup.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

wxSlider* Slider(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxSlider>(&dialog, name);
}
wxString Label(wxWindow& dialog, const wxString& name) {
    return FindXRCControl<wxStaticText>(&dialog, name)->GetLabel();
}
wxCheckBox* Box(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxCheckBox>(&dialog, name);
}
wxRadioButton* Radio(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxRadioButton>(&dialog, name);
}
wxChoice* Choice(wxWindow& dialog, const char* name) {
    return FindXRCControl<wxChoice>(&dialog, name);
}
// Looks the control up as a plain window, so it serves labels as well as sliders and buttons.
// IsEnabled is also false when a parent is disabled.
bool Enabled(wxWindow& dialog, const char* name) {
    return FindXRCWindow(&dialog, name)->IsEnabled();
}

// Calls the handler directly with an event built by hand, so it needs no modal loop. It works for
// both dialogs, as each has an OnOK that can be called from here.
template <class Dialog>
void PressOK(Dialog& dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.OnOK(ok);
}

// The template's three records, to compare before and after.
struct SRecords {
    // The members are copies, not references, so a snapshot keeps its values while the template
    // goes on changing.
    CAudioSettingsData audio;
    CEffectSettingsData fx1, fx2;
    explicit SRecords(CHarmakTemplate& t)
        : audio(t.GetAudioSettings()), fx1(t.GetFX1Settings()), fx2(t.GetFX2Settings()) {}
    bool operator==(const SRecords& o) const {
        return audio == o.audio && fx1 == o.fx1 && fx2 == o.fx2;
    }
};

// Opens the effects dialog from the audio dialog's button, runs `inside` on it within its modal
// loop (it ends the dialog), and returns when the button's handler does.
void EditEffects(CAudioSettings& audio, int effect, std::function<void(CEffectSettings&)> inside) {
    // Made before the button is pressed, because the press does not return until the effects
    // dialog has ended.
    CModalDriver<CEffectSettings> driver(std::move(inside));
    // Any number other than 1 opens the second effect.
    Press(audio, XRCID(effect == 1 ? "ID_EDITFX1" : "ID_EDITFX2"));
    // Without this check, a button that opened nothing would let the edits inside be skipped
    // silently.
    EXPECT_TRUE(driver.Acted());
}

class AudioSettingsTest : public ::testing::Test {
protected:
    // Stops a test before its body if the layouts did not load, since the dialogs look their
    // controls up in them.
    void SetUp() override { ASSERT_TRUE(m_layouts.IsOk()); }

    // Builds the dialog in two steps, creation and then the template to edit. ASSERT macros cannot
    // be used in a function that returns a value, so a failed creation is only recorded here. The
    // dialog holds on to the fixture's template, which outlives it because the tests keep the
    // dialog in a local variable.
    std::unique_ptr<CAudioSettings> Open() {
        auto dialog = std::make_unique<CAudioSettings>();
        EXPECT_TRUE(dialog->Create(nullptr));
        dialog->SetTemplate(&m_template);
        return dialog;
    }

    CEditorLayoutsLoaded m_layouts;
    CHarmakTemplate m_template;
};

}  // namespace

// Each row prepares the template, edits through the dialog's own controls, closes it and then
// inspects the template. One loop applies the shared rules: nothing is stored early, the undo step
// has the right name, and a single Undo restores everything.
TEST_F(AudioSettingsTest, EditsThenOKOrCancel) {
    // An empty description means that closing the dialog must leave no command. The loop skips
    // record in those rows, which is why they can pass a null function there.
    struct Case {
        const char* name;
        std::function<void(CHarmakTemplate&)> store;
        std::function<void(CAudioSettings&)> edit;  // with its checks of what the dialog shows
        bool ok;                                    // OK, else Cancel
        const char* description;                    // "" for no command
        std::function<void(const SRecords& before, const SRecords& after)> record;
    };
    const Case kCases[] = {
        {"a default template shows two mono inputs; an untouched OK stores nothing",
         [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             EXPECT_FALSE(Box(d, "ID_STEREO")->GetValue());
             EXPECT_EQ(Label(d, "ID_INPUT1TEXT"), "Input 1");
             EXPECT_EQ(Label(d, "ID_PAN1TEXT"), "Pan");
             // The gain and pan sliders of an input show the stored value minus 64: a stored gain
             // of 64 appears as 0, and the pan range of 0 to 127 appears as -64 to 63.
             EXPECT_EQ(Slider(d, "ID_GAIN1")->GetValue(), 0);
             EXPECT_EQ(Slider(d, "ID_PAN1")->GetValue(), -64);
             EXPECT_EQ(Slider(d, "ID_GAIN2")->GetValue(), 0);
             EXPECT_EQ(Slider(d, "ID_PAN2")->GetValue(), 63);
             EXPECT_EQ(Label(d, "ID_PAN1NUM"), "-64");
             EXPECT_EQ(Label(d, "ID_PAN2NUM"), "63");
             for (const char* name : {"ID_GAIN2", "ID_PAN2", "ID_EDITFX2", "ID_INPUT2TEXT"})
                 EXPECT_TRUE(Enabled(d, name)) << name;
         },
         true, "", nullptr},
        {"stereo", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             // In stereo the controls of input 1 are reused for the stereo gain and width, while
             // everything that belongs to input 2 is disabled.
             Tick(Box(d, "ID_STEREO"), true);
             EXPECT_EQ(Label(d, "ID_INPUT1TEXT"), "Stereo Input");
             EXPECT_EQ(Label(d, "ID_PAN1TEXT"), "Width");
             EXPECT_EQ(Slider(d, "ID_GAIN1")->GetValue(), 0);
             // The width is shown as stored, without the offset of 64 that the pan has on this
             // same slider.
             EXPECT_EQ(Slider(d, "ID_PAN1")->GetValue(), 127);
             EXPECT_EQ(Label(d, "ID_PAN1NUM"), "127");
             for (const char* name :
                  {"ID_INPUT2TEXT", "ID_GAIN2TEXT", "ID_GAIN2", "ID_GAIN2NUM", "ID_PAN2TEXT",
                   "ID_PAN2", "ID_PAN2NUM", "ID_FX2TEXT", "ID_EDITFX2"})
                 EXPECT_FALSE(Enabled(d, name)) << name;
         },
         true, "Edit Audio Settings",
         [](const SRecords& before, const SRecords& after) {
             EXPECT_EQ(after.audio.m_inputMode, 2);
             EXPECT_EQ(after.audio.m_stereoGain, 64);
             EXPECT_EQ(after.audio.m_stereoWidth, 127);
             // Puts the old mode back into a copy of the new record and compares the two. Equality
             // proves that the mode is the one field that changed.
             CAudioSettingsData rest = after.audio;
             rest.m_inputMode = before.audio.m_inputMode;
             EXPECT_TRUE(rest == before.audio);
         }},
        {"Reset, then Cancel",
         [](CHarmakTemplate& t) {
             // Both values differ from the defaults, so Reset has something visible to change, and
             // Cancel must then leave 100 and mode 2 in the template.
             t.GetAudioSettings().m_input1Gain = 100;
             t.GetAudioSettings().m_inputMode = 2;
         },
         [](CAudioSettings& d) {
             Press(d, XRCID("ID_RESET"));
             EXPECT_FALSE(Box(d, "ID_STEREO")->GetValue());
             EXPECT_EQ(Slider(d, "ID_GAIN1")->GetValue(), 0);
         },
         false, "", nullptr},
        {"the routing of the stereo effect only", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             // Stereo is ticked before the effects dialog is opened, and that decides both its
             // title and which routing field it edits.
             Tick(Box(d, "ID_STEREO"), true);
             EditEffects(d, 1, [](CEffectSettings& fx) {
                 EXPECT_EQ(fx.GetTitle(), "Stereo Effect Settings");
                 Pick(Radio(fx, "ID_LISTENRECORD"));
                 Press(fx, wxID_OK);
             });
         },
         true, "Edit Audio Settings",
         [](const SRecords& before, const SRecords& after) {
             // The routing is a field of the audio record although the effects dialog edits it. So
             // the step is named after the audio settings, and the effect record and the mono
             // routing stay as they were.
             EXPECT_EQ(after.audio.m_stereoFxRouting, 1);
             EXPECT_EQ(after.audio.m_fx1Routing, before.audio.m_fx1Routing);
             EXPECT_TRUE(after.fx1 == before.fx1);
         }},
        {"a delay level of effect 1", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             EditEffects(d, 1, [](CEffectSettings& fx) {
                 EXPECT_EQ(fx.GetTitle(), "Effect 1 Settings");
                 // Effect levels are stored as shown, so 90 stays 90. With one effect record
                 // changed, the step takes that effect's name.
                 Scroll(Slider(fx, "ID_DELLEVEL"), 90);
                 Press(fx, wxID_OK);
             });
         },
         true, "Edit FX 1 Settings",
         [](const SRecords& before, const SRecords& after) {
             EXPECT_EQ(after.fx1.m_delayLevel, 90);
             EXPECT_TRUE(after.audio == before.audio);
             EXPECT_TRUE(after.fx2 == before.fx2);
         }},
        {"input 1's gain and both effects make one step", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             // All three records change here: the gain of input 1, one value in each effect and
             // the routing of effect 2, which is again in the audio record.
             Scroll(Slider(d, "ID_GAIN1"), 10);
             EXPECT_EQ(Label(d, "ID_GAIN1NUM"), "10");
             EditEffects(d, 1, [](CEffectSettings& fx) {
                 Scroll(Slider(fx, "ID_REVDECAY"), 20);
                 Press(fx, wxID_OK);
             });
             EditEffects(d, 2, [](CEffectSettings& fx) {
                 EXPECT_EQ(fx.GetTitle(), "Effect 2 Settings");
                 Scroll(Slider(fx, "ID_EQLOW"), -30);
                 Pick(Radio(fx, "ID_LISTENNORECORD"));
                 Press(fx, wxID_OK);
             });
         },
         true, "Edit Audio Settings",
         [](const SRecords&, const SRecords& after) {
             // The sliders centred on 0 are stored with 64 added: a gain of 10 becomes 74 and an
             // EQ low of -30 becomes 34. The reverb decay of 20 has no offset. The combined step
             // carries the name of the audio settings.
             EXPECT_EQ(after.audio.m_input1Gain, 74);
             EXPECT_EQ(after.audio.m_fx2Routing, 2);
             EXPECT_EQ(after.fx1.m_reverbDecay, 20);
             EXPECT_EQ(after.fx2.m_eqLow, 34);
         }},
        // Scrolling input 2 changed only its number: stereo and back reloaded the old value.
        {"input 2 scrolled, stereo on and off again", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             Scroll(Slider(d, "ID_GAIN2"), -20);
             Tick(Box(d, "ID_STEREO"), true);
             Tick(Box(d, "ID_STEREO"), false);
             // Switching to stereo and back loads the sliders again, so the -20 must have been
             // kept in the dialog's own record. It is stored as -20 + 64 = 44.
             EXPECT_EQ(Slider(d, "ID_GAIN2")->GetValue(), -20);
             EXPECT_EQ(Label(d, "ID_GAIN2NUM"), "-20");
         },
         true, "Edit Audio Settings",
         [](const SRecords& before, const SRecords& after) {
             EXPECT_EQ(after.audio.m_input2Gain, 44);
             CAudioSettingsData rest = after.audio;
             rest.m_input2Gain = before.audio.m_input2Gain;
             EXPECT_TRUE(rest == before.audio);
         }},
        // The effects dialog executed its commands at its own OK: Cancel here left up to two
        // steps behind.
        {"effects edited and accepted, then the audio dialog cancelled", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             EditEffects(d, 1, [](CEffectSettings& fx) {
                 Scroll(Slider(fx, "ID_DELDECAY"), 3);
                 Pick(Radio(fx, "ID_LISTENRECORD"));
                 Press(fx, wxID_OK);
             });
             // The accepted edit is in the audio dialog's copy at this point, while the loop
             // checks that the template has not seen it.
             EXPECT_EQ(d.GetFX1().m_delayDecay, 3);
         },
         false, "", nullptr},
        {"the effects dialog cancelled drops its edits", [](CHarmakTemplate&) {},
         [](CAudioSettings& d) {
             // Cancelling the inner dialog hands nothing back, so the OK of the outer dialog finds
             // no changed record and adds no undo step.
             EditEffects(d, 2, [](CEffectSettings& fx) {
                 Scroll(Slider(fx, "ID_DISTLEVEL"), 50);
                 Press(fx, wxID_CANCEL);
             });
         },
         true, "", nullptr},
        // The re-copy of the template's audio record after the effects dialog dropped what the
        // sliders did not show again.
        {"audio edits survive the effects dialog",
         [](CHarmakTemplate& t) { t.GetAudioSettings().m_inputMode = 2; },
         [](CAudioSettings& d) {
             // The dialog opens in stereo, so this slider sets the stereo gain, 20 + 64 = 84. It
             // has to survive both the change to mono and the effects dialog.
             Scroll(Slider(d, "ID_GAIN1"), 20);
             Tick(Box(d, "ID_STEREO"), false);
             EditEffects(d, 1, [](CEffectSettings& fx) {
                 Pick(Radio(fx, "ID_LISTENNORECORD"));
                 Press(fx, wxID_OK);
             });
         },
         true, "Edit Audio Settings",
         [](const SRecords&, const SRecords& after) {
             EXPECT_EQ(after.audio.m_stereoGain, 84);
             EXPECT_EQ(after.audio.m_inputMode, 0);
             // Stereo was off when the effects dialog opened, so its routing went to the field for
             // effect 1 and not to the stereo one.
             EXPECT_EQ(after.audio.m_fx1Routing, 2);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All rows share one template, so its history and three records are put back before each
        // row's own changes.
        m_template.ClearHistory();
        m_template.GetAudioSettings().SetDefaults();
        m_template.GetFX1Settings().SetDefaults();
        m_template.GetFX2Settings().SetDefaults();
        // Writes straight into the records without a command, so the undo history stays empty. The
        // snapshot is taken afterwards and includes these values.
        c.store(m_template);
        const SRecords before(m_template);
        auto dialog = Open();
        ASSERT_NE(dialog, nullptr);
        c.edit(*dialog);
        // Nothing reaches the template before the audio dialog's OK.
        EXPECT_TRUE(SRecords(m_template) == before);
        // An edit that was executed and then reverted would pass the comparison of the records,
        // but it would show up in the history.
        EXPECT_FALSE(m_template.CanUndo());
        if (c.ok)
            PressOK(*dialog);
        else
            Press(*dialog, wxID_CANCEL);
        EXPECT_EQ(dialog->GetReturnCode(), c.ok ? wxID_OK : wxID_CANCEL);
        if (*c.description == '\0') {
            EXPECT_FALSE(m_template.CanUndo());
            EXPECT_TRUE(SRecords(m_template) == before);
            continue;
        }
        EXPECT_EQ(m_template.GetUndoDescription(), c.description);
        c.record(before, SRecords(m_template));
        // One Undo must restore all three records and empty the history, which proves that a
        // change to several records was stored as one step.
        m_template.Undo();
        EXPECT_TRUE(SRecords(m_template) == before);
        EXPECT_FALSE(m_template.CanUndo());
    }
}

// Runs the effects dialog by itself on two loose records, with no audio dialog or template
// involved. It checks what the dialog shows, then that its edits reach the records at OK and not
// before.
TEST_F(AudioSettingsTest, TheEffectsDialogShowsTheRecordAndHandsItBack) {
    // Only shows may be null. The loop calls the other functions without a check.
    struct Case {
        const char* name;
        std::function<void(CAudioSettingsData&, CEffectSettingsData&)> store;
        int effect;
        bool stereo;
        std::function<void(CEffectSettings&)> shows;
        std::function<void(CEffectSettings&)> edit;
        std::function<void(const CAudioSettingsData&, const CEffectSettingsData&)> handedBack;
    };
    const Case kCases[] = {
        {"the default record, the ratio at both ends",
         [](CAudioSettingsData&, CEffectSettingsData&) {}, 1, false,
         [](CEffectSettings& d) {
             // The EQ sliders differ in range: by default the mid one stands at 64 and the low and
             // high ones at 0.
             EXPECT_EQ(Slider(d, "ID_EQMID")->GetValue(), 64);
             EXPECT_EQ(Slider(d, "ID_EQLOW")->GetValue(), 0);
             EXPECT_EQ(Slider(d, "ID_EQHIGH")->GetValue(), 0);
             EXPECT_EQ(Label(d, "ID_EQMIDNUM"), "64");
             EXPECT_EQ(Label(d, "ID_EQLOWNUM"), "0");
             EXPECT_EQ(Slider(d, "ID_REVDECAY")->GetValue(), 90);
             EXPECT_EQ(Choice(d, "ID_REVTYPECHOICE")->GetSelection(), 3);
             EXPECT_EQ(Label(d, "ID_COMPRATIONUM"), "1.0");
             EXPECT_TRUE(Radio(d, "ID_BYPASS")->GetValue());
             EXPECT_EQ(FindXRCControl<wxNotebook>(&d, "ID_FXNOTEBOOK")->GetSelection(), 0);
         },
         [](CEffectSettings& d) {
             Scroll(Slider(d, "ID_COMPRATIO"), 127);
             // The label starts at 1.0 and gains a tenth for each step of the slider: 1.0 + 127 /
             // 10 gives 13.7, and a stored 90 gives 10.0.
             EXPECT_EQ(Label(d, "ID_COMPRATIONUM"), "13.7");
         },
         [](const CAudioSettingsData&, const CEffectSettingsData& e) {
             EXPECT_EQ(e.m_compressorRatio, 127);
         }},
        {"the ratio back at 0",
         [](CAudioSettingsData&, CEffectSettingsData& e) { e.m_compressorRatio = 90; }, 1, false,
         [](CEffectSettings& d) { EXPECT_EQ(Label(d, "ID_COMPRATIONUM"), "10.0"); },
         [](CEffectSettings& d) {
             Scroll(Slider(d, "ID_COMPRATIO"), 0);
             EXPECT_EQ(Label(d, "ID_COMPRATIONUM"), "1.0");
         },
         [](const CAudioSettingsData&, const CEffectSettingsData& e) {
             EXPECT_EQ(e.m_compressorRatio, 0);
         }},
        // GTK showed "ID_BYPASS" checked for any routing outside 0..2, and an untouched OK wrote
        // 0; a type beyond a choice's entries selected nothing and wrote -1.
        {"a routing and a reverb type the dialog cannot show are kept",
         [](CAudioSettingsData& a, CEffectSettingsData& e) {
             // The visible buttons cover the routings 0 to 2, and the type list has no entry 9, so
             // neither value can be shown.
             a.m_fx2Routing = 5;
             e.m_reverbType = 9;
         },
         2, false,
         [](CEffectSettings& d) {
             // No visible button may claim the unknown routing, or the user would read a setting
             // that the record does not have.
             for (const char* name : {"ID_BYPASS", "ID_LISTENRECORD", "ID_LISTENNORECORD"})
                 EXPECT_FALSE(Radio(d, name)->GetValue()) << name;
             EXPECT_FALSE(Radio(d, "ID_ROUTINGUNKNOWN")->IsShown());
             EXPECT_EQ(Choice(d, "ID_REVTYPECHOICE")->GetSelection(), wxNOT_FOUND);
         },
         [](CEffectSettings&) {},
         [](const CAudioSettingsData& a, const CEffectSettingsData& e) {
             // The edit step was empty, so OK must write back the unknown values as they were, not
             // the state of the controls.
             EXPECT_EQ(a.m_fx2Routing, 5);
             EXPECT_EQ(e.m_reverbType, 9);
         }},
        {"a visible routing picked over one the dialog cannot show",
         [](CAudioSettingsData& a, CEffectSettingsData&) { a.m_fx2Routing = 5; }, 2, false, nullptr,
         [](CEffectSettings& d) { Pick(Radio(d, "ID_BYPASS")); },
         [](const CAudioSettingsData& a, const CEffectSettingsData&) {
             // Once the user picks a visible button, that choice replaces the unknown 5, here with
             // 0 for bypass.
             EXPECT_EQ(a.m_fx2Routing, 0);
         }},
        {"types, a centred slider and Reset",
         [](CAudioSettingsData& a, CEffectSettingsData& e) {
             // With stereo set, the dialog reads the stereo routing. Its value 2 selects the
             // button checked first below.
             a.m_stereoFxRouting = 2;
             e.m_chorusLevel = 100;
         },
         1, true,
         [](CEffectSettings& d) {
             EXPECT_TRUE(Radio(d, "ID_LISTENNORECORD")->GetValue());
             EXPECT_EQ(Label(d, "ID_CHRLEVELNUM"), "100");
         },
         [](CEffectSettings& d) {
             Press(d, XRCID("ID_RESET"));
             EXPECT_EQ(Slider(d, "ID_CHRLEVEL")->GetValue(), 0);
             // The routing belongs to the audio record, which Reset leaves.
             EXPECT_TRUE(Radio(d, "ID_LISTENNORECORD")->GetValue());
             Choose(Choice(d, "ID_DELTYPECHOICE"), 2);
             Choose(Choice(d, "ID_CHRTYPECHOICE"), 1);
             // The lowest position of a slider centred on 0: -64 + 64 is stored as 0.
             Scroll(Slider(d, "ID_DISTOUTPUT"), -64);
             EXPECT_EQ(Label(d, "ID_DISTOUTPUTNUM"), "-64");
         },
         [](const CAudioSettingsData& a, const CEffectSettingsData& e) {
             // Starts from a default record because Reset ran before the three edits. Full
             // equality also proves that the chorus level of 100 did not survive.
             CEffectSettingsData expected;
             expected.m_delayType = 2;
             expected.m_chorusType = 1;
             expected.m_distortionOutput = 0;
             EXPECT_TRUE(e == expected);
             EXPECT_EQ(a.m_stereoFxRouting, 2);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CAudioSettingsData audio;
        CEffectSettingsData effect;
        c.store(audio, effect);
        // The dialog is given pointers to the originals, so separate copies are needed to see
        // whether it writes to them early.
        const CAudioSettingsData audioBefore = audio;
        const CEffectSettingsData effectBefore = effect;
        CEffectSettings dialog(nullptr);
        // The records are declared before the dialog and so outlive it, which matters because OK
        // writes through these pointers.
        dialog.SetRecords(&audio, &effect, c.effect, c.stereo);
        if (c.shows) c.shows(dialog);
        c.edit(dialog);
        // Nothing is handed back before OK, and Cancel hands back nothing.
        EXPECT_TRUE(audio == audioBefore);
        EXPECT_TRUE(effect == effectBefore);
        PressOK(dialog);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        c.handedBack(audio, effect);
    }
}

// Every OK ran on the main frame's current template, whichever template the dialog edited.
TEST_F(AudioSettingsTest, OKCommitsOnTheTemplateItWasOpenedFor) {
    CHarmakTemplate current;
    CRecordingPanelHost host;
    // Makes a different template the current one, so a commit that went to the current template
    // would land there and be noticed.
    host.m_currentTemplate = &current;
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Scroll(Slider(*dialog, "ID_PAN1"), 0);
    PressOK(*dialog);
    // A pan shown as 0 is stored as 64, the middle of its range.
    EXPECT_EQ(m_template.GetAudioSettings().m_input1Pan, 64);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Audio Settings");
    EXPECT_FALSE(current.CanUndo());
}

// Dynamic creation looks a class up by its name and builds it with the default constructor. Both
// dialogs must therefore be registered with wxWidgets and be constructible without arguments.
TEST_F(AudioSettingsTest, BothDialogsAreDynamicClasses) {
    for (const char* name : {"CAudioSettings", "CEffectSettings"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        // The result is null for a name that is not registered.
        ASSERT_NE(made, nullptr);
        // A class without class information of its own would report the name of its base class
        // here.
        EXPECT_EQ(wxString(made->GetClassInfo()->GetClassName()), name);
        EXPECT_NE(dynamic_cast<wxDialog*>(made.get()), nullptr);
    }
}

// The factory the panel's settings button uses: the dialog built for the template, not shown,
// left to the caller to run and destroy; none without a template.
TEST_F(AudioSettingsTest, TheFactoryBuildsTheDialogUnshownForItsTemplate) {
    EXPECT_EQ(CreateAudioSettingsDialog(nullptr, nullptr), nullptr);
    // Set before the dialog is built, so that finding 5 in the dialog's copy shows it was loaded
    // from this template and does not hold defaults.
    m_template.GetAudioSettings().m_input2Pan = 5;
    CAudioSettings* dialog = CreateAudioSettingsDialog(nullptr, &m_template);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetId(), kAudioSettingsId);
    EXPECT_EQ(dialog->GetTitle(), "Audio Settings");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
    EXPECT_TRUE(dialog->HasFlag(wxSYSTEM_MENU));
    EXPECT_EQ(dialog->GetAudio().m_input2Pan, 5);
    // The factory returns a raw pointer and the caller owns the dialog. A top-level wxWidgets
    // window is released through Destroy rather than delete.
    dialog->Destroy();
}

// Runs both dialogs in real modal loops, one inside the other, where most of the other tests call
// the handlers without a loop for the audio dialog.
TEST_F(AudioSettingsTest, ModalRoundTripWithTheNestedEffectsDialog) {
    // Without a template there is nothing to edit, so the call returns false at once and no driver
    // is needed yet.
    EXPECT_FALSE(EditAudioSettings(nullptr, nullptr));
    int depthInAudio = 0;
    int depthInEffects = 0;
    // Both drivers are set up before the audio dialog is run, because that call blocks until
    // everything is closed. Each waits for its own dialog type, so the two do not get in each
    // other's way.
    CModalDriver<CEffectSettings> effects([&](CEffectSettings& shown) {
        depthInEffects = GetEditorApp().GetModalDepth();
        EXPECT_EQ(shown.GetId(), kEffectSettingsId);
        Scroll(Slider(shown, "ID_CHRRATE"), 33);
        Press(shown, wxID_OK);
    });
    CModalDriver<CAudioSettings> audio([&](CAudioSettings& shown) {
        depthInAudio = GetEditorApp().GetModalDepth();
        EXPECT_EQ(shown.GetTitle(), "Audio Settings");
        EXPECT_EQ(shown.GetId(), kAudioSettingsId);
        Scroll(Slider(shown, "ID_PAN2"), 0);
        // This press runs the whole effects dialog and returns after its OK, so the OK on the next
        // line already has the changed chorus rate to store.
        Press(shown, XRCID("ID_EDITFX1"));
        Press(shown, wxID_OK);
    });
    EXPECT_TRUE(EditAudioSettings(nullptr, &m_template));
    EXPECT_TRUE(audio.Acted());
    EXPECT_TRUE(effects.Acted());
    EXPECT_EQ(depthInAudio, 1);
    // The effects dialog opens while the audio dialog is still running, so it counts as the second
    // level. Both levels must be released again by the end.
    EXPECT_EQ(depthInEffects, 2);
    EXPECT_EQ(GetEditorApp().GetModalDepth(), 0);
    EXPECT_EQ(m_template.GetUndoDescription(), "Edit Audio Settings");
    EXPECT_EQ(m_template.GetAudioSettings().m_input2Pan, 64);
    EXPECT_EQ(m_template.GetFX1Settings().m_chorusRate, 33);
    // One step for both.
    m_template.Undo();
    EXPECT_FALSE(m_template.CanUndo());
    // The default chorus rate is back after the same single Undo, so the effect was part of the
    // audio step.
    EXPECT_EQ(m_template.GetFX1Settings().m_chorusRate, 20);
}

// Both modes of the audio dialog and every page of the effects dialog as the screen shows them
// (the screen to itself, as real input has it).
TEST_F(AudioSettingsTest, RealInputScreenshots) {
    auto dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Places the window at the corner of the screen so that its rectangle, which is what gets
    // captured, lies within the screen.
    dialog->Move(0, 0);
    dialog->Show();
    EXPECT_NE(SaveScreenArtefact("dialogs", "audio-mono", dialog->GetScreenRect()), "");
    Tick(Box(*dialog, "ID_STEREO"), true);
    // GTK animates the check mark.
    ProcessEvents(300);
    EXPECT_NE(SaveScreenArtefact("dialogs", "audio-stereo", dialog->GetScreenRect()), "");
    // Clears the screen for the effects dialog, which is captured from the same position.
    dialog->Hide();

    // Plain default records are enough here, since the dialog is just shown and OK is not pressed.
    // They are declared first so that they outlive it.
    CAudioSettingsData audio;
    CEffectSettingsData effect;
    CEffectSettings effects(nullptr);
    effects.SetRecords(&audio, &effect, 1, false);
    effects.Move(0, 0);
    effects.Show();
    auto* notebook = FindXRCControl<wxNotebook>(&effects, "ID_FXNOTEBOOK");
    const char* const kPages[] = {"effects-delay",      "effects-reverb",     "effects-chorus",
                                  "effects-compressor", "effects-distortion", "effects-eq"};
    // The loop uses the page number as an index into the names, so a different number of pages
    // must stop the test before it reads past the array.
    ASSERT_EQ(notebook->GetPageCount(), std::size(kPages));
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
        notebook->SetSelection(page);
        EXPECT_NE(SaveScreenArtefact("dialogs", kPages[page], effects.GetScreenRect()), "");
    }
    effects.Hide();
}
