#pragma once

class CBaseControlState;

// A control id of the panel with the state the template owns for it. Cheap to copy; the state is
// never owned. Clone makes a heap copy that the receiver owns and deletes.
class CPlacedControl {
public:
    CPlacedControl(int id, CBaseControlState* state) : m_state(state), m_id(id) {}
    CPlacedControl(const CPlacedControl&) = default;
    CPlacedControl& operator=(const CPlacedControl&) = default;
    // Clones are deleted through this class.
    virtual ~CPlacedControl() = default;

    // Selects or deselects the control on the main frame's panel view.
    virtual void Select(bool select);
    // Shows the control in the settings panel; deferred leaves the rebuild to the main frame's
    // next idle pass.
    virtual void ShowSettings(bool deferred);
    virtual int GetID() const { return m_id; }
    virtual CBaseControlState* GetState() { return m_state; }
    virtual const CBaseControlState* GetState() const { return m_state; }
    virtual CPlacedControl* Clone() const { return new CPlacedControl(*this); }

    // Copies a state into this control's state (paste): the continuous flag follows this id, and
    // the snapshot value is clamped to the new range.
    void SetState(const CBaseControlState& state);

private:
    CBaseControlState* m_state;
    int m_id;
};
