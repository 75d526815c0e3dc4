// One pass of the multi-drive monitor over the 32 connection rows: the texts of each row's column and
// how its read went. The pass reads and formats; it touches no widget and shows no box, so that it runs
// on the window's worker while the interface thread stays free.
#pragma once

#include "drive/getinverterdata.h"
#include "kestrom/connectedset.h"
#include "monitor/multi/multimonitoritems.h"

#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace drovane {

enum class StationRead {
    NotRead, // absent, not probed, or nothing to read
    Read,
    Failed, // a batch failed: failedBatch says which
    Short,  // a batch answered fewer items than asked
};

struct StationColumn {
    int row = 0;          // connection row 1..32
    int station = 0;      // the row's station as the pass found it
    bool cleared = false; // a disabled row or a station outside 1..256: every cell is emptied
    // The drive answered this pass, or is present with nothing to read: its texts are live.
    bool connected = false;
    // One per shown item, in row order: the new text, or none to keep the cell's text.
    std::vector<std::optional<std::string>> cells;
    StationRead read = StationRead::NotRead;
    int failedBatch = -1;
};

struct MultiMonitorPassResult {
    std::vector<StationColumn> columns; // rows 1..32 in order
    bool stopped = false;
};

// The status tests of each model kind met in a pass, loaded once.
using RunStatusByKind = std::map<int, TrialRunSettings>;

// The column of one row of table.
[[nodiscard]] StationColumn ReadStation(CConnectedSetData& table, int row,
                                        const std::vector<MultiMonitorItem>& items, const StationPlan& plan,
                                        CGetInverterData& gate, RunStatusByKind& runStatus,
                                        std::stop_token stop);

// Every row of table, in order; a stop ends the pass before its next row.
[[nodiscard]] MultiMonitorPassResult runMultiMonitorPass(CConnectedSetData& table,
                                                         const std::vector<MultiMonitorItem>& items,
                                                         CGetInverterData& gate, std::stop_token stop);

} // namespace drovane
