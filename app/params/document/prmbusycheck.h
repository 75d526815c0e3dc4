// Which auto-tuning pages a drive command of the parameter view looks at before it runs: a running
// tuning must not meet a write, a read or an initialisation on the same link.
#pragma once

#include <optional>

namespace drovane {

enum class PrmDriveCommand { WriteChanged, WriteAll, WriteDiffering, Read, Initialize };

struct TuningPagesToCheck {
    bool first = false;
    bool second = false;
    bool operator==(const TuningPagesToCheck&) const = default;
};

// The pages a command examines for a set of model kind modelKind with connection target target.
[[nodiscard]] TuningPagesToCheck tuningPagesToCheck(PrmDriveCommand command, int modelKind,
                                                    int target) noexcept;

// True when a tuning page state means the tuning is starting or running.
[[nodiscard]] constexpr bool tuningRuns(int state) noexcept {
    return state == 1 || state == 2;
}

// True when the command must be refused, given the two pages' states (none: the page is absent).
[[nodiscard]] bool driveCommandBlocked(PrmDriveCommand command, int modelKind, int target,
                                       std::optional<int> firstState,
                                       std::optional<int> secondState) noexcept;

// True when a model kind (or inverter type) has auto-tuning pages.
[[nodiscard]] constexpr bool hasTuningPages(int kind) noexcept {
    return kind != 0 && kind != 6;
}

} // namespace drovane
