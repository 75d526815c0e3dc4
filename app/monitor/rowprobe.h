// The probe of every row of a connection table (each drive's state and inverter type) as a job on a
// monitor window's worker. The job works on a copy; the window's table takes the states and types found
// on the interface thread, before done runs. When no drive on the serial line answered, the job also
// asks whether the line's device opens, and a device that does not is told of (once, for every window)
// before done runs.
#pragma once

#include "kestrom/connectedset.h"
#include "platform/qt/worker.h"

#include <functional>
#include <stop_token>

namespace drovane {

// A stop ends the probe before its next row; one asked before the probe began ends it at once. rows must
// live as long as the worker's receiver. False when the worker takes no more jobs (done does not run).
bool probeConnectionRows(platqt::Worker& worker, CConnectedSetData& rows, std::stop_token stop,
                         std::function<void()> done);

} // namespace drovane
