// The time-out choices of the communication settings: 100, 300 and 500 ms, 1.0 to 1.9 s by tenths,
// 2.0 to 9.0 s by seconds and 10.0 to 60.0 s by tens, each entry showing its unit ("100 [ms]",
// "1.5 [s]"). A stored time-out that no entry shows (a hand-edited or damaged file, the 2 ms of a missing
// one) selects the first entry, so that the list always shows what confirming the dialog writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

struct TimeoutList {
    std::vector<std::string> entries;
    int selected = 0;
};

// The entries with the one that shows timeoutMs selected; the first for a time-out that none shows.
[[nodiscard]] TimeoutList timeoutListFor(int timeoutMs);

// The milliseconds an entry stands for: "<n> [ms]" n, "<s>.<f> [s]" read digit by digit (no rounding
// through a double); nullopt for any other text.
[[nodiscard]] std::optional<int> timeoutOfEntry(std::string_view entry);

} // namespace drovane
