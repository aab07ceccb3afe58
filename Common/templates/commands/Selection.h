#pragma once

#include <vector>

class CPlacedControl;
class CEditorTemplate;

// A set of placed controls: the panel's selection, the clipboard's controls, the controls
// dragged with the mouse. It owns clones of the controls it is given (never their states) and
// holds at most one control per id, in the order they were added.
//
// Comparison rules: Add refuses a second control of an id whatever its state; Remove and
// Contains need the id and the state pointer to match; == compares ids only, so selections of
// the same ids bound to different templates are equal, and assigning one to the other keeps the
// target bound to its own template.
class CSelection {
public:
    CSelection() = default;
    CSelection(const CSelection& other);
    ~CSelection();
    CSelection& operator=(const CSelection& other);

    void Clear();
    void Add(const CPlacedControl* control);
    int AddAll(const CSelection& other);
    void Remove(const CPlacedControl* control);
    bool Contains(const CPlacedControl* control) const;

    bool operator==(const CSelection& other) const;
    bool operator!=(const CSelection& other) const { return !(*this == other); }

    bool ContainsLockedControl() const;
    // This selection is the source; true when its states can go onto the target's controls,
    // element by element.
    bool CanPasteOnto(const CSelection& target) const;
    // Opens the settings when exactly one control is selected.
    void ShowSettings() const;
    // A new selection (the caller owns it) of the same ids bound to t's states; an id for which
    // t has no state is left out.
    CSelection* CreateForTemplate(CEditorTemplate* t) const;

    int GetCount() const { return static_cast<int>(m_controls.size()); }
    bool IsEmpty() const { return m_controls.empty(); }
    CPlacedControl* GetControl(int i) const { return m_controls[i]; }

    void Swap(CSelection& other) { m_controls.swap(other.m_controls); }

private:
    bool HasID(int id) const;

    std::vector<CPlacedControl*> m_controls;
};
