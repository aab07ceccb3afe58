#pragma once

#include <wx/debug.h>
#include <wx/string.h>
#include <wx/window.h>

#include <typeinfo>

class wxDialog;
class wxPanel;
class wxXmlResource;

// The layouts of dialogs and pages are XRC resources: "Common" (every edition) and the
// product's own (IEditorApp::GetResourceName), both of type "xrc" in the resource folder.
// Every lookup of a control by its layout name goes through FindXRCControl, and one table test
// (tests/panel/LayoutNamesTest.cpp, EditorLayouts) loads every dialog and page resource and finds
// every name the code looks up with its class, so a misspelt name or a changed class fails a test
// instead of crashing a dialog. Names are
// kept exactly as the code and files know them, misspellings included.

// The window named `name` (its XRC id) among parent and its descendants. A missing name is a
// wx assertion (a failed test) and gives null.
wxWindow* FindXRCWindow(wxWindow* parent, const wxString& name);

// Reports a control of the wrong class (a wx assertion) for FindXRCControl.
void ReportXRCClassMismatch(wxWindow* parent, const wxString& name, wxWindow* found,
                            const std::type_info& expected);

// The control named `name`, of class T. A missing name or a control of another class is a wx
// assertion (a failed test) and gives null.
template <class T>
T* FindXRCControl(wxWindow* parent, const wxString& name) {
    wxWindow* found = FindXRCWindow(parent, name);
    if (!found) return nullptr;
    T* control = dynamic_cast<T*>(found);
    if (!control) ReportXRCClassMismatch(parent, name, found, typeid(T));
    return control;
}

// Loads an XRC file into the resource (the application's when none is given, whose XRC
// handlers are installed on the first load; a resource of the caller's own needs
// InitAllHandlers first); false when the file cannot be read or is not a layout file. Loading
// runs under wxLogNull: XRC reports its failures through wx logging, which would open a log box
// at the next idle pass; the caller words the message.
bool LoadXRCFile(const wxString& path, wxXmlResource* resource = nullptr);

// Loads the "Common" layouts and then the product's, as start-up does. False when either is
// missing or unreadable.
bool LoadEditorLayouts();

// Builds a dialog or a page from the named layout (default-constructed, then created here),
// under wxLogNull; false when the resource holds no such layout.
bool LoadXRCDialog(wxDialog* dialog, wxWindow* parent, const wxString& name,
                   wxXmlResource* resource = nullptr);
bool LoadXRCPanel(wxPanel* panel, wxWindow* parent, const wxString& name,
                  wxXmlResource* resource = nullptr);

// The dialog form of the editor's windows: the layout gives a dialog its own id and title, and
// the caller's replace them. False as LoadXRCDialog.
bool LoadXRCDialogAs(wxDialog* dialog, wxWindow* parent, const wxString& name, int id,
                     const wxString& title);
// After its controls are made: the caller's size when one is given, never smaller than the
// sizer needs, centred on the parent unless a position is given.
void FitXRCDialog(wxDialog* dialog, const wxSize& size, const wxPoint& pos);
