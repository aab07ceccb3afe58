#pragma once

#include "panel/fields/NameValidator.h"

// Counts the beeps of the name fields while it lives (none reach the speaker).
class CBeepCounter {
public:
    CBeepCounter() {
        CNameValidator::SetBeepHook([this] { ++m_beeps; });
    }
    ~CBeepCounter() { CNameValidator::SetBeepHook(nullptr); }
    CBeepCounter(const CBeepCounter&) = delete;
    CBeepCounter& operator=(const CBeepCounter&) = delete;

    int Count() const { return m_beeps; }
    void Reset() { m_beeps = 0; }

private:
    int m_beeps = 0;
};
