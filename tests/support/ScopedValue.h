#pragma once

// Sets a preference (or any global) for the life of the object and puts the old value back.
template <class T>
class CScopedValue {
public:
    CScopedValue(T& variable, const T& value) : m_variable(variable), m_old(variable) {
        m_variable = value;
    }
    ~CScopedValue() { m_variable = m_old; }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

private:
    T& m_variable;
    T m_old;
};
