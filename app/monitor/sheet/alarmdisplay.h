// What the alarm page shows of a read: the alarm names in the boxes of the current alarms and the
// history, the alarm count and the value and unit cells of the alarm-data items. The series and
// sub-type in the u96 word decide how many current alarms and history entries the drive has; a series
// the page does not know keeps the ranges of the read before.
#pragma once

#include "monitor/sheet/dmbreakdowndata.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace drovane {

// First and last entry shown.
struct AlarmRange {
    int first = 0;
    int last = 0;
    [[nodiscard]] bool holds(int i) const noexcept { return i >= first && i <= last; }
    friend bool operator==(const AlarmRange&, const AlarmRange&) = default;
};

struct AlarmBox {
    std::string text;
    bool enabled = false;
};

struct AlarmCell {
    std::string value;
    std::optional<std::string> unit; // none: the unit cell stays as it is
};

struct AlarmDisplay {
    AlarmRange current;
    AlarmRange history;
    std::array<AlarmBox, CDMBreakDownData::kCurrentAlarms> currentBoxes;
    std::array<AlarmBox, CDMBreakDownData::kHistoryEntries> historyBoxes;
    std::string count;
    std::vector<AlarmCell> cells; // one per item
};

// The display of data's words; current and history are the ranges shown so far.
[[nodiscard]] AlarmDisplay alarmDisplayOf(const CDMBreakDownData& data, AlarmRange current,
                                          AlarmRange history);

} // namespace drovane
