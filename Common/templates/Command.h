#pragma once

#include <wx/string.h>

// An undoable change to a template. A command is owned by exactly one holder: its creator until
// it is executed, then the template's undo history (or the group that contains it).
class ICommand {
public:
    virtual ~ICommand() = default;

    // Applies the change, saving the old value first, so Do after Undo works as redo.
    virtual void Do() = 0;
    // Restores the value saved by the last Do.
    virtual void Undo() = 0;
    // Re-shows or reselects the affected control after undo (true) or redo (false); false asks
    // the history to hide the control-settings panel.
    virtual bool UpdateView(bool undo) = 0;
    // The text the Edit menu shows after "Undo" and "Redo".
    virtual wxString GetDescription() const = 0;
};
