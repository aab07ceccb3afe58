#include "templates/model/EditorAppInterface.h"

#include <cstdio>
#include <cstdlib>

namespace {
IEditorApp* g_editorApp = nullptr;
}

IEditorApp& GetEditorApp() {
    if (!g_editorApp) {
        // A model call before any edition exists is a programming error, never a user's.
        std::fputs("No application object is installed\n", stderr);
        std::abort();
    }
    return *g_editorApp;
}

void SetEditorApp(IEditorApp* app) { g_editorApp = app; }

bool HasEditorApp() { return g_editorApp != nullptr; }
