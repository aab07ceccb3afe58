/*
 * Holds one process-wide pointer, which SetFrameCommands swaps and GetFrameCommands reads on each
 * call.
 */
#include "shell/frame/FrameCommands.h"

#include <utility>

namespace {

IFrameCommands*& InstalledCommands() {
    static IFrameCommands* commands = nullptr;
    return commands;
}

}  // namespace

IFrameCommands& GetFrameCommands() {
    static IFrameCommands none;
    IFrameCommands* installed = InstalledCommands();
    return installed ? *installed : none;
}

IFrameCommands* SetFrameCommands(IFrameCommands* commands) {
    // Only the pointer is stored, so the installed object must outlive its installation.
    return std::exchange(InstalledCommands(), commands);
}
