/*
 * Keeps the registered observers and passes notifications on to them. Null and duplicate action
 * observers are dropped on entry, so one round notifies each at most once.
 */
#include "templates/model/Observer.h"

#include <algorithm>

void CObserverRegistry::AddActionObserver(IObserver* observer) {
    if (observer && !IsActionObserver(observer)) m_actionObservers.push_back(observer);
}

void CObserverRegistry::Clear() {
    m_snapshotObserver = nullptr;
    m_actionObservers.clear();
}

void CObserverRegistry::NotifySnapshotObserver() {
    if (IObserver* observer = m_snapshotObserver) observer->Notify();
}

void CObserverRegistry::NotifyActionObservers() {
    // A Notify may change the member list, which would invalidate iterators over it; one added
    // meanwhile waits for the next round.
    const std::vector<IObserver*> observers = m_actionObservers;
    for (IObserver* observer : observers)
        if (IsActionObserver(observer)) observer->Notify();
}

bool CObserverRegistry::IsActionObserver(const IObserver* observer) const {
    return std::find(m_actionObservers.begin(), m_actionObservers.end(), observer) !=
           m_actionObservers.end();
}
