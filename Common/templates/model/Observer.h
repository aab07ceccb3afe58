#pragma once

#include <vector>

// Something the main window tells when a control's settings changed behind it: the settings
// pages that show a button action or a snapshot value register themselves, so a change made by
// a command (an action set, a snapshot clamped into a new range) shows at once.
class IObserver {
public:
    virtual ~IObserver() = default;
    // What the observer answers depends on the observer (the pages refresh and answer true).
    virtual bool Notify() = 0;
};

// The main window's observer lists: one snapshot observer and the action observers, none
// owned. Notifying goes over a copy of what is registered and skips every observer removed
// since, so a Notify that clears the lists (or rebinds the pages) is safe.
class CObserverRegistry {
public:
    void SetSnapshotObserver(IObserver* observer) { m_snapshotObserver = observer; }
    IObserver* GetSnapshotObserver() const { return m_snapshotObserver; }
    // Appends the observer unless it is registered already (a rebind registers again).
    void AddActionObserver(IObserver* observer);
    const std::vector<IObserver*>& GetActionObservers() const { return m_actionObservers; }
    // Both registrations cleared, before the pages that made them go.
    void Clear();

    void NotifySnapshotObserver();
    void NotifyActionObservers();

private:
    bool IsActionObserver(const IObserver* observer) const;

    IObserver* m_snapshotObserver = nullptr;
    std::vector<IObserver*> m_actionObservers;
};
