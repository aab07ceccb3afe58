#pragma once

// The settings panel of the tests: a real panel on a real template, reached through the fake
// main frame, with the layouts of the source tree; and input as the user gives it, sent from
// the panel's own controls.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixtures.h"
#include "EditorLayouts.h"
#include "FakeFrameLink.h"
#include "ScopedValue.h"
#include "panel/fields/XRCLookup.h"
#include "panel/pages/EditControlDialog.h"
#include "shell/EditorApp.h"
#include "templates/commands/Command.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/PlacedControl.h"
#include "templates/names/AutoCompleteWords.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

// Harmak control ids (continuous 0..92, buttons 93..148).
constexpr int kPot = 0;
constexpr int kPitchBendAxis = 87;
constexpr int kModWheelAxis = 88;
constexpr int kPadAxis = 89;
constexpr int kButton = 93;
constexpr int kLastButton = 148;

// Runs what the event loop would run next: the spin fields' deferred checks and every other
// queued call.
inline void RunQueuedCalls() {
    for (int i = 0; i < 4; ++i) wxTheApp->ProcessPendingEvents();
}

// Sends the event as the control does when the user acts on it.
inline void SendFrom(wxWindow* control, wxCommandEvent& event) {
    event.SetEventObject(control);
    control->HandleWindowEvent(event);
}

// The field's text as typed (SetValue raises the text event, as typing does).
inline void TypeInto(wxTextCtrl* field, const wxString& text) { field->SetValue(text); }

// A spin field's entry given this text the way the keyboard gives it: GTK's entry changes and
// the field raises its own text event. wxSpinCtrl::SetValue(text) cannot stand in: it clamps a
// number outside the range before anything sees it (typed "200" would arrive as "127"). GTK is
// already loaded by wx; its headers are not installed, so the call is looked up.
inline void SetTextAsTyped(wxSpinCtrl* spin, const wxString& text) {
    using SetEntryText = void (*)(void* entry, const char* text);
    static const auto setEntryText =
        reinterpret_cast<SetEntryText>(dlsym(RTLD_DEFAULT, "gtk_entry_set_text"));
    ASSERT_NE(setEntryText, nullptr);
    setEntryText(spin->GetHandle(), text.utf8_str());
}

// A key press that leaves this text in the field: its text event, then the deferred check.
inline void TypeInto(wxSpinCtrl* spin, const wxString& text) {
    SetTextAsTyped(spin, text);
    RunQueuedCalls();
}

// Select-all and typing digit by digit, as GTK delivers it: the first key empties the field
// and puts its digit in before the check runs, every further key adds one.
inline void SelectAllAndType(wxSpinCtrl* spin, const wxString& digits) {
    SetTextAsTyped(spin, "");
    for (size_t n = 1; n <= digits.length(); ++n) TypeInto(spin, digits.Left(n));
}

inline void Pick(wxChoice* choice, int entry) {
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(entry);
    SendFrom(choice, event);
}

inline void Click(wxCheckBox* box, bool value) {
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(value);
    SendFrom(box, event);
}

// A radio picked by the user. GTK sends nothing for a click on the radio already checked, and
// a test that picks it again sends the event anyway (a page must not commit for it).
inline void Pick(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetInt(1);
    SendFrom(radio, event);
}

inline void Press(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    SendFrom(button, event);
}

// The index of the choice's entry with this label, or wxNOT_FOUND.
inline int EntryLabelled(wxChoice* choice, const wxString& label) {
    return choice->FindString(label, true);
}

// A control is shown when it and every window up to its page are shown.
inline bool IsShownOnPage(wxWindow* window) { return window && window->IsShown(); }

// A product's template whose history the tests can read.
template <class Product>
class CHistoryTemplate : public Product {
public:
    // The descriptions of the steps done (the ones undo can reach), oldest first.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (int i = 0; i <= this->m_currentIndex; ++i)
            steps.push_back(this->m_history[i]->GetDescription().ToStdString());
        return steps;
    }
};
using CTestHarmakTemplate = CHistoryTemplate<CHarmakTemplate>;
using CTestBriscaDuneTemplate = CHistoryTemplate<CBriscaDuneTemplate>;

class CSettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_layouts.IsOk());
        m_main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(300, 200));
        m_panel = new CEditControlDialog(m_main);
        m_link.SetPanel(m_panel);
        UseTemplate(std::make_unique<CTestHarmakTemplate>());
    }
    void TearDown() override {
        m_link.SetPanel(nullptr);
        delete m_main;
        m_link.SetCurrentTemplate(nullptr);
    }

    // The template shown and edited from now on (the panel is detached from the one before).
    template <class Product>
    CHistoryTemplate<Product>& UseTemplate(std::unique_ptr<CHistoryTemplate<Product>> product) {
        CHistoryTemplate<Product>& made = *product;
        if (m_template) m_panel->DetachTemplate(m_template.get());
        m_link.SetCurrentTemplate(product.get());
        m_template = std::move(product);
        m_steps = [&made] { return made.Steps(); };
        return made;
    }

    CEditorTemplate& Template() { return *m_template; }
    // The steps done, oldest first.
    std::vector<std::string> Steps() const { return m_steps(); }
    CPlacedControl ControlOf(int id) { return CPlacedControl(id, m_template->GetControlState(id)); }
    CBaseControlState& StateOf(int id) { return *m_template->GetControlState(id); }

    // The control with this type, shown as a click on it shows it (built or rebound).
    void ShowControl(int id) {
        CPlacedControl control = ControlOf(id);
        control.ShowSettings(false);
    }
    void ShowControl(int id, eMIDIControlType type) {
        StateOf(id).SetType(type, true);
        ShowControl(id);
    }

    template <class Page>
    Page* ShownPage() {
        Page* page = m_panel->FindPage<Page>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    template <class T>
    T* Find(wxWindow* page, const char* name) {
        return page ? FindXRCControl<T>(page, name) : nullptr;
    }

    // Put back after the test, whatever it changed: the preferences (the completion gate among
    // them) and the completion words.
    CSavedPreferences m_savedPreferences;
    CScopedValue<std::vector<wxString>> m_savedWords{g_AutoCompleteWords, g_AutoCompleteWords};
    CEditorLayoutsLoaded m_layouts;
    CFakeFrameLink m_link;
    wxFrame* m_main = nullptr;
    CEditControlDialog* m_panel = nullptr;
    std::unique_ptr<CEditorTemplate> m_template;
    std::function<std::vector<std::string>()> m_steps;
};
