// What a parameter set decides without widgets: the group options of a new set, whether anything is left
// to write, the group choice of a loaded set, the custom-list table's end, the texts of a code's range and
// of why it cannot be edited, and the date stamp.
#pragma once

#include "kestrom/paramset.h"

#include <array>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

namespace drovane {

// The option mask of a model settings file's [OptionList] ItemList<type> text: its hexadecimal value, -1
// (every group) when the text is empty.
[[nodiscard]] long parseOptionMask(std::string_view text) noexcept;

// The 30 group options of mask: bit i selects group i + 1.
void applyOptionMask(SPrdPara_Data& set, long mask) noexcept;

// True when a code in use is changed, or a write failed to send it. The read's absent mark (1), the
// codes no write sends (read-only -41, protected -63) and a file's refused value (which left the table's
// value in place) leave nothing to write.
[[nodiscard]] bool IsAnyChanged(const SPrdPara_Data& set) noexcept;

// The group choice of a loaded set: the groups are numbered as the group options are (startsGroup in
// prmgroupentries.h), and a group is chosen when its first code is selected. At most
// SRVPRD_GROUP_OPTIONS groups count.
struct GroupChoice {
    int count = 0;
    bool all = true;
    std::array<int, SRVPRD_GROUP_OPTIONS> flags{};
};
[[nodiscard]] GroupChoice groupChoiceOf(const SPrdPara_Data& set) noexcept;

// Gives table its end marker: the first free entry (nFirst 0, empty name) among the first 1,501 gets
// nFirst -1.
void markCustomListEnd(std::span<SPrdGrp_Data> table) noexcept;

// The setting range of code i: string 14816 with the limits for a numeric category, else its help text.
[[nodiscard]] std::string rangeTextOf(const SPrdPara_Data& set, int i);

// "(i): " and why code i cannot be edited or was not transferred.
[[nodiscard]] std::string codeErrorTextOf(const SPrdPara_Data& set, int i);

// "<date> - <time>" of t: the date as the C library's short local date, the time in 24 hours.
[[nodiscard]] std::string dateTimeStamp(std::time_t t);

} // namespace drovane
