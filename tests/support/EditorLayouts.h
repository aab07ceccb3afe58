#pragma once

// The editor's own layouts (resources/Common.xrc and resources/HarmakEditor.xrc of the source
// tree) in the application's resource while a test needs them, as start-up loads them. Each test
// loads them afresh and unloads them after, so none depends on what another test loaded.
// HARMAK_SOURCE_RESOURCES is set for every test area.

#include <wx/xrc/xmlres.h>

#include "panel/fields/XRCLookup.h"

class CEditorLayoutsLoaded {
public:
    CEditorLayoutsLoaded() {
        for (const char* file : kFiles) m_loaded = LoadXRCFile(Path(file)) && m_loaded;
    }
    ~CEditorLayoutsLoaded() {
        for (const char* file : kFiles) wxXmlResource::Get()->Unload(Path(file));
    }
    CEditorLayoutsLoaded(const CEditorLayoutsLoaded&) = delete;
    CEditorLayoutsLoaded& operator=(const CEditorLayoutsLoaded&) = delete;

    bool IsOk() const { return m_loaded; }

private:
    static constexpr const char* kFiles[] = {"Common.xrc", "HarmakEditor.xrc"};
    static wxString Path(const char* file) {
        return wxString(HARMAK_SOURCE_RESOURCES) + "/" + file;
    }

    bool m_loaded = true;
};
