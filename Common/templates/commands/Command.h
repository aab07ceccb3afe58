#pragma once

#include <wx/string.h>

#include <vector>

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

// A named group of commands, done and undone as one step. The creator adds the sub-commands in
// the order they are to be done, before the group is executed; the group owns and deletes them.
class CMetaCommand : public ICommand {
public:
    explicit CMetaCommand(const wxString& name) : m_name(name) {}
    ~CMetaCommand() override;
    CMetaCommand(const CMetaCommand&) = delete;
    CMetaCommand& operator=(const CMetaCommand&) = delete;

    // Takes ownership.
    void Add(ICommand* command) { m_commands.push_back(command); }
    int GetCount() const { return static_cast<int>(m_commands.size()); }

    void Do() override;
    // In reverse order, so two changes of one setting end on the value before the first.
    void Undo() override;
    // After undo in list order, after redo in reverse order; every sub-command is asked, and
    // the group answers true only when all of them do.
    bool UpdateView(bool undo) override;
    wxString GetDescription() const override { return m_name; }

private:
    std::vector<ICommand*> m_commands;  // owned
    wxString m_name;
};
