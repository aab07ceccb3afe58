#pragma once

#include <vector>

#include "templates/commands/Command.h"
#include "templates/commands/Selection.h"

class CBaseControlState;

// The clipboard: copied controls, each bound to its own state copy in g_ClipboardStates (never
// to a template's state). The states are owned, in copy order; ClearClipboard deletes them.
extern CSelection g_ClipboardControls;
extern std::vector<CBaseControlState*> g_ClipboardStates;

// Empties a pair of copied controls and deletes its states.
void ClearCopiedControls(CSelection& controls, std::vector<CBaseControlState*>& states);
void ClearClipboard();

// Replaces the pair's content with copies of the source's states at the source's ids. The
// source may itself be bound to the pair's states (copying the clipboard onto itself): the new
// pair is built completely before the old one is deleted. A control without a state is left
// out.
void CopyControls(const CSelection& source, CSelection& controls,
                  std::vector<CBaseControlState*>& states);
void CopyToClipboard(const CSelection& source);
bool CanPasteClipboard(const CSelection& target);

// Factories of the edit operations. Each returns a new group that the caller hands to
// CEditorTemplate::ExecuteCommand (or deletes). The groups hold their own copies of the states
// they paste, so the source pair may be cleared or refilled once the group is built.
void AddClearCommands(const CSelection& controls, CMetaCommand* group);
CMetaCommand* CreateDeleteCommand(const CSelection& controls);
CMetaCommand* CreatePasteCommand(const CSelection& targets, const CSelection& source,
                                 std::vector<CBaseControlState*>& sourceStates);
CMetaCommand* CreateClipboardPasteCommand(const CSelection& targets);
// Copies the controls into the pair (at once, outside the history) and clears them (undoably).
CMetaCommand* CreateCutCommand(const CSelection& controls, CSelection& copiedControls,
                               std::vector<CBaseControlState*>& copiedStates);
CMetaCommand* CreateClipboardCutCommand(const CSelection& controls);
CMetaCommand* CreateSwapCommand(const CSelection& first, const CSelection& second);
// Pastes before it clears, so a control in both source and destination ends cleared.
CMetaCommand* CreateMoveCommand(const CSelection& source, const CSelection& destination);
