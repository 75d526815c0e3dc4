// The probe of every row of a connection table (each drive's state and inverter type) as a job on a
// monitor window's worker. The job works on a copy; the window's table takes the states and types found
// on the interface thread, before done runs. When no drive on the serial line answered, the job also
// asks whether the line's device opens, and a device that does not is told of (once, for every window)
// before done runs.
#pragma once

#include "kestrom/connectedset.h"
#include "platform/qt/worker.h"
#include "ui/controls/connectionlist.h"

#include <functional>
#include <stop_token>
#include <vector>

namespace drovane {

// A stop ends the probe before its next row; one asked before the probe began ends it at once. rows must
// live as long as the worker's receiver. False when the worker takes no more jobs (done does not run).
bool probeConnectionRows(platqt::Worker& worker, CConnectedSetData& rows, std::stop_token stop,
                         std::function<void()> done);

// The rows of table to probe again, with the stations they name now.
[[nodiscard]] std::vector<RowProbe> rowProbesOf(CConnectedSetData& table, const std::vector<int>& rows);

// Probes each row again with one read of its drive's type word, quietly: no box, whatever the answer.
// Link work: on a window's worker.
[[nodiscard]] std::vector<RowProbe> probeRowsAgain(std::vector<RowProbe> rows);

// probeRowsAgain as a job on the worker; table takes the answers (takeRowProbes) on the interface thread,
// then done runs, told whether a row took an answer, which the window then writes to the file. table
// must live as long as the worker's receiver. False when the worker takes no more jobs.
bool probeRowsAgain(platqt::Worker& worker, CConnectedSetData& table, const std::vector<int>& rows,
                    std::function<void(bool found)> done);

} // namespace drovane
