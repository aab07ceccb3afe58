/*
 * Turns edits on selections into command groups and keeps the clipboard pair they can draw on.
 * Copying comes first: CopyControls gives a pair of controls and states of its own, and the paste
 * factory then matches source and target controls by position. Delete, cut and move share one
 * routine that adds the clear commands, while swap and move nest whole groups inside an outer one.
 * Building a group leaves the templates unchanged, but a cut or copy refills its destination pair
 * immediately.
 */
#include "templates/commands/EditCommands.h"

#include <algorithm>

#include "templates/commands/ControlCommands.h"
#include "templates/model/ControlState.h"
#include "templates/model/PlacedControl.h"

CSelection g_ClipboardControls;
std::vector<CBaseControlState*> g_ClipboardStates;

namespace {

// "Delete Control", "Paste Control", "Cut Control": plural for more than one control.
wxString GroupName(const char* name, int count) {
    // A count of 0 or 1 keeps the singular, so 2 turns "Paste Control" into "Paste Controls".
    wxString result(name);
    if (count > 1) result += "s";
    return result;
}

}  // namespace

void ClearCopiedControls(CSelection& controls, std::vector<CBaseControlState*>& states) {
    // The controls go first because they point at the states deleted next; no control in the pair
    // is left with a dangling pointer.
    controls.Clear();
    for (CBaseControlState* state : states) delete state;
    states.clear();
}

void ClearClipboard() { ClearCopiedControls(g_ClipboardControls, g_ClipboardStates); }

void CopyControls(const CSelection& source, CSelection& controls,
                  std::vector<CBaseControlState*>& states) {
    // The source may be the destination itself, or bound to the destination's states: read it
    // completely into a new pair, then let the old pair go.
    CSelection newControls;
    std::vector<CBaseControlState*> newStates;
    for (int i = 0; i < source.GetCount(); ++i) {
        const CPlacedControl* control = source.GetControl(i);
        const CBaseControlState* state = control->GetState();
        if (!state) continue;
        newStates.push_back(new CBaseControlState(*state));
        // A local control is enough here: Add stores a clone, which keeps the id and the pointer
        // to the new state.
        CPlacedControl copy(control->GetID(), newStates.back());
        newControls.Add(&copy);
    }
    // When source and controls are the same object, this empties the source too, so nothing may
    // read it from here on.
    ClearCopiedControls(controls, states);
    // Both swaps belong together: the controls point into the states, whose ownership passes to
    // the caller's vector.
    controls.Swap(newControls);
    states.swap(newStates);
}

void CopyToClipboard(const CSelection& source) {
    CopyControls(source, g_ClipboardControls, g_ClipboardStates);
}

// An empty clipboard gives false, since the target must be non-empty and of equal count.
bool CanPasteClipboard(const CSelection& target) {
    return g_ClipboardControls.CanPasteOnto(target);
}

void AddClearCommands(const CSelection& controls, CMetaCommand* group) {
    for (int i = 0; i < controls.GetCount(); ++i)
        if (controls.GetControl(i)->GetState())
            group->Add(new CClearCommand(controls.GetControl(i)));
}

CMetaCommand* CreateDeleteCommand(const CSelection& controls) {
    // The title counts the selected controls, even those that get no clear command for want of a
    // state.
    auto* group = new CMetaCommand(GroupName("Delete Control", controls.GetCount()));
    AddClearCommands(controls, group);
    return group;
}

CMetaCommand* CreatePasteCommand(const CSelection& targets, const CSelection& source,
                                 std::vector<CBaseControlState*>& /*sourceStates*/) {
    // The source's controls are bound to the pair's states, so the controls alone say which
    // state goes where.
    auto* group = new CMetaCommand(GroupName("Paste Control", targets.GetCount()));
    // Extra controls on either side are ignored: three targets and two sources give at most two
    // pastes, and the third target stays as it is.
    const int count = std::min(targets.GetCount(), source.GetCount());
    for (int i = 0; i < count; ++i) {
        const CBaseControlState* state = source.GetControl(i)->GetState();
        if (state && targets.GetControl(i)->GetState())
            group->Add(new CPasteCommand(targets.GetControl(i), *state));
    }
    return group;
}

CMetaCommand* CreateClipboardPasteCommand(const CSelection& targets) {
    return CreatePasteCommand(targets, g_ClipboardControls, g_ClipboardStates);
}

CMetaCommand* CreateCutCommand(const CSelection& controls, CSelection& copiedControls,
                               std::vector<CBaseControlState*>& copiedStates) {
    // The copy is made before the group exists, so it holds the states as they were before the
    // cut; undoing the group does not restore the pair's former content.
    CopyControls(controls, copiedControls, copiedStates);
    auto* group = new CMetaCommand(GroupName("Cut Control", controls.GetCount()));
    AddClearCommands(controls, group);
    return group;
}

CMetaCommand* CreateClipboardCutCommand(const CSelection& controls) {
    return CreateCutCommand(controls, g_ClipboardControls, g_ClipboardStates);
}

CMetaCommand* CreateSwapCommand(const CSelection& first, const CSelection& second) {
    auto* group = new CMetaCommand("Swap controls");
    CSelection firstControls, secondControls;
    std::vector<CBaseControlState*> firstStates, secondStates;
    // Both sides are copied before either is pasted. With A in first and B in second, the first
    // subgroup puts A into second and the next puts B into first.
    CopyControls(first, firstControls, firstStates);
    CopyControls(second, secondControls, secondStates);
    group->Add(CreatePasteCommand(second, firstControls, firstStates));
    group->Add(CreatePasteCommand(first, secondControls, secondStates));
    // The paste commands hold their own copies of the states.
    ClearCopiedControls(firstControls, firstStates);
    ClearCopiedControls(secondControls, secondStates);
    return group;
}

CMetaCommand* CreateMoveCommand(const CSelection& source, const CSelection& destination) {
    auto* group = new CMetaCommand("Move control");
    CSelection copiedControls;
    std::vector<CBaseControlState*> copiedStates;
    CopyControls(source, copiedControls, copiedStates);
    group->Add(CreatePasteCommand(destination, copiedControls, copiedStates));
    // The delete group uses the original source, whose controls are bound to the states to clear,
    // not to the temporary copies.
    group->Add(CreateDeleteCommand(source));
    ClearCopiedControls(copiedControls, copiedStates);
    return group;
}
