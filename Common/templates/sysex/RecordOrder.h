#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The control records of an image follow the unit's front panel rather than the control ids.
// A product lists them as runs of state indices in image order; ExpandRecordRuns turns the runs
// into the state index of every record.
struct SRecordRun {
    int first;
    int last;
};

template <size_t RecordCount, size_t RunCount>
constexpr std::array<int, RecordCount> ExpandRecordRuns(const SRecordRun (&runs)[RunCount]) {
    std::array<int, RecordCount> order{};
    size_t n = 0;
    for (const SRecordRun& run : runs)
        for (int index = run.first; index <= run.last && n < RecordCount; ++index)
            order[n++] = index;
    return order;
}

// Whether count bytes remain in data from pos.
inline bool RemainingAtLeast(const std::vector<unsigned char>& data, int pos, size_t count) {
    return pos >= 0 && static_cast<size_t>(pos) <= data.size() &&
           data.size() - static_cast<size_t>(pos) >= count;
}

// Whether exactly count bytes remain in data from pos (an image that must fill its message).
inline bool ExactlyRemaining(const std::vector<unsigned char>& data, int pos, size_t count) {
    return pos >= 0 && static_cast<size_t>(pos) <= data.size() &&
           data.size() - static_cast<size_t>(pos) == count;
}
