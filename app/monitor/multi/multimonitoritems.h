// The items of the multi-drive monitor: [MultiMonitorItem] of a model kind's settings file names, for each
// grid row, its title, its function code, how its word becomes text and whether it is shown. Items 0 and
// 1 are the connection row's name and station text and are never read from a drive.
#pragma once

#include "monitor/sheet/monitorcodelist.h"
#include "monitor/trial/trialrundata.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drovane {

namespace multimode {
inline constexpr std::uint16_t kKeep = 1;        // the row keeps its text when the drive is not read
inline constexpr std::uint16_t kAlwaysShown = 2; // shown, not offered in the selection
inline constexpr std::uint16_t kRunState = 8;    // "M14": the run state in place of YES/NO
inline constexpr std::uint16_t kRunStatus = 16;  // a status word shown with the alarm of M16
} // namespace multimode

struct MultiMonitorItem {
    std::string name;
    std::string code; // "M14"; empty when none
    int shown = 0;
    std::uint16_t mode = 6;
    std::uint8_t group = 0;
    std::uint16_t dataType = 8;
    int check = 1;

    [[nodiscard]] bool offered() const noexcept { return (mode & multimode::kAlwaysShown) == 0; }
};

// Item counts above this are taken as this many: a larger count is no table a model has.
inline constexpr int kMaxMultiMonitorItems = 1000;

// The items of the model kind, read once: NumOfItem (default 22) of them, at most kMaxMultiMonitorItems.
[[nodiscard]] std::vector<MultiMonitorItem> loadMultiMonitorItems(int modelKind);
// Writes Check%d of every offered item, in item order, from checks (one per offered item).
void saveMultiMonitorChecks(int modelKind, const std::vector<MultiMonitorItem>& items,
                            const std::vector<bool>& checks);

// The codes one station is asked for: the shown code items (at most kMaxShown) and the codes their texts
// need besides, each at its position.
struct StationPlan {
    static constexpr int kMaxShown = 42;
    static constexpr int kMaxCodes = 50;

    std::vector<int> rows; // item index of each shown item, in row order (grid row = position + 1)
    std::vector<WireCode> codes;
    std::vector<int> codeOf; // per row: the position of its code, -1 when it has none
    int q50 = -1;
    int u97 = -1;
    int n03 = -1;
    int m16 = -1;
    int u98 = -1; // the position of a u98 item's code, for the converter
};
[[nodiscard]] StationPlan planStation(const std::vector<MultiMonitorItem>& items);

// The words a code item's text may need besides its own.
struct AuxWords {
    std::optional<std::uint16_t> q50;
    std::optional<std::uint16_t> u97;
    std::optional<std::uint16_t> n03;
    std::optional<std::uint16_t> m16;
    std::optional<std::uint16_t> u98;
};

// The text of a code item's word; none when it cannot be made (the cell keeps its text). runStatus: the
// status tests of the drive's model kind, for a run-status item.
[[nodiscard]] std::optional<std::string> FormatValue(const MultiMonitorItem& item, std::uint16_t word,
                                                     const AuxWords& aux, const TrialRunSettings& runStatus);

// The [TrialRun] status tests of a model kind.
[[nodiscard]] TrialRunSettings runStatusSettings(int modelKind);

} // namespace drovane
