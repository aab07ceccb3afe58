/*
 * Holds one unowned host pointer for the process and falls back to a shared do-nothing host while
 * it is null.
 */
#include "panel/host/PanelHost.h"

namespace {

IPanelHost* g_panelHost = nullptr;

}  // namespace

IPanelHost& GetPanelHost() {
    static IPanelHost none;
    return g_panelHost ? *g_panelHost : none;
}

IPanelHost* SetPanelHost(IPanelHost* host) {
    IPanelHost* previous = g_panelHost;
    g_panelHost = host;
    return previous;
}
