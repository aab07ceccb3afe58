/*
 * Loads layout files into a wxXmlResource, builds dialogs and panels from them, and looks up the
 * resulting controls by layout name. The steps depend on that order, since a control has no window
 * to find until its layout has been built. A null resource argument means the application-wide
 * one. Failed loads come back as false with logging silenced, while failed lookups raise wx
 * assertions.
 */
#include "panel/fields/XRCLookup.h"

#include <cxxabi.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

#include "shell/EditorApp.h"
#include "shell/Resources.h"

namespace {

wxXmlResource& ResourceOf(wxXmlResource* resource) {
    return resource ? *resource : *wxXmlResource::Get();
}

wxString ClassOf(wxWindow* window) {
    const wxClassInfo* info = window->GetClassInfo();
    return info ? wxString(info->GetClassName()) : wxString("?");
}

}  // namespace

wxWindow* FindXRCWindow(wxWindow* parent, const wxString& name) {
    wxCHECK_MSG(parent, nullptr, "layout lookup of \"" + name + "\" without a parent");
    // GetXRCID hands out a fresh id for a name it has not met, so a misspelt name shows up here as
    // a window not found.
    wxWindow* found = parent->FindWindow(wxXmlResource::GetXRCID(name));
    wxASSERT_MSG(found, "layout control \"" + name + "\" not found in " + ClassOf(parent) + " \"" +
                            parent->GetName() + "\"");
    return found;
}

void ReportXRCClassMismatch(wxWindow* parent, const wxString& name, wxWindow* found,
                            const std::type_info& expected) {
    int status = 0;
    char* readable = abi::__cxa_demangle(expected.name(), nullptr, nullptr, &status);
    const wxString expectedName = status == 0 && readable ? readable : expected.name();
    // The demangled text is a malloc buffer, so it is freed only after expectedName has copied it.
    // On failure it is null, which free accepts, and the raw type name is reported.
    std::free(readable);
    wxFAIL_MSG("layout control \"" + name + "\" in \"" + parent->GetName() + "\" is a " +
               ClassOf(found) + ", not a " + expectedName);
}

bool LoadXRCFile(const wxString& path, wxXmlResource* resource) {
    wxLogNull quiet;
    wxXmlResource& res = ResourceOf(resource);
    static bool handlersInstalled = false;
    // InitAllHandlers adds a whole set of handlers per call, so the flag keeps the shared resource
    // to one set.
    if (!resource && !handlersInstalled) {
        res.InitAllHandlers();
        handlersInstalled = true;
    }
    return !path.empty() && wxFileExists(path) && res.Load(path);
}

bool LoadEditorLayouts() {
    const wxString product = GetResourceFile(wxGetApp().GetResourceName(), "xrc");
    const bool common = LoadXRCFile(GetResourceFile("Common", "xrc"));
    // The product load stands first in the expression, so it still runs when the Common file
    // failed.
    return LoadXRCFile(product) && common;
}

bool LoadXRCDialog(wxDialog* dialog, wxWindow* parent, const wxString& name,
                   wxXmlResource* resource) {
    wxLogNull quiet;
    return ResourceOf(resource).LoadDialog(dialog, parent, name);
}

bool LoadXRCPanel(wxPanel* panel, wxWindow* parent, const wxString& name, wxXmlResource* resource) {
    wxLogNull quiet;
    return ResourceOf(resource).LoadPanel(panel, parent, name);
}

bool LoadXRCDialogAs(wxDialog* dialog, wxWindow* parent, const wxString& name, int id,
                     const wxString& title) {
    if (!LoadXRCDialog(dialog, parent, name)) return false;
    dialog->SetId(id);
    dialog->SetTitle(title);
    return true;
}

void FitXRCDialog(wxDialog* dialog, const wxSize& size, const wxPoint& pos) {
    if (size != wxDefaultSize) dialog->SetSize(size);
    if (wxSizer* sizer = dialog->GetSizer()) sizer->SetSizeHints(dialog);
    // Placed after sizing, because centring depends on the dialog's size.
    if (pos == wxDefaultPosition)
        dialog->CentreOnParent();
    else
        dialog->Move(pos);
}
