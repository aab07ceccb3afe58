/*
 * Runs a group's commands in turn; an empty group does nothing and its UpdateView returns true.
 */
#include "templates/commands/Command.h"

CMetaCommand::~CMetaCommand() {
    for (ICommand* command : m_commands) delete command;
}

void CMetaCommand::Do() {
    for (ICommand* command : m_commands) command->Do();
}

void CMetaCommand::Undo() {
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) (*it)->Undo();
}

bool CMetaCommand::UpdateView(bool undo) {
    bool all = true;
    if (undo) {
        // The call stands left of && so that an earlier false cannot short-circuit it.
        for (ICommand* command : m_commands) all = command->UpdateView(true) && all;
    } else {
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            all = (*it)->UpdateView(false) && all;
    }
    return all;
}
