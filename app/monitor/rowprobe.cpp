/*
 * Probes connection rows on a worker and brings the answers back to the window's table. Each job
 * works on its own data, and the second function given to the worker merges the result and then
 * calls done. One path probes the whole table, the other only chosen rows.
 */
#include "monitor/rowprobe.h"

#include "connection/serialdevicefault.h"
#include "messages/serialdevicemessage.h"

#include <memory>
#include <optional>

namespace drovane {

namespace {

struct ProbedRows {
    CConnectedSetData table;
    std::optional<SerialDeviceFault> fault;
};

} // namespace

bool probeConnectionRows(platqt::Worker& worker, CConnectedSetData& rows, std::stop_token stop,
                         std::function<void()> done) {
    return worker.run(
        [probed = std::make_shared<ProbedRows>(ProbedRows{rows, std::nullopt}),
         stop = std::move(stop)](std::stop_token) {
            // Passes a stop on to the probe while it runs. If the stop came earlier, the callback
            // runs right here, and the check below skips the probe.
            const std::stop_callback cancel(stop, [&probed] { (void)probed->table.Cancellation(); });
            if (!stop.stop_requested()) {
                (void)probed->table.readStateFromAmp();
                probed->fault = serialDeviceFault(probed->table);
            }
            return probed;
        },
        [&rows, done = std::move(done)](const std::shared_ptr<ProbedRows>& probed) {
            // Only state and type are copied back, so other fields of rows changed during the
            // probe are kept.
            for (int i = 0; i < SRVPRD_CONNECTION_ROWS; ++i) {
                rows.m_Row[i].nState = probed->table.m_Row[i].nState;
                rows.m_nInvType[i] = probed->table.m_nInvType[i];
            }
            tellSerialDeviceFault(probed->fault);
            done();
        });
}

std::vector<RowProbe> rowProbesOf(CConnectedSetData& table, const std::vector<int>& rows) {
    std::vector<RowProbe> probes;
    for (const int row : rows) {
        stConnectedSet info{};
        // Rows without a station are left out, so the result can be shorter than rows.
        if (table.getInformation(row, &info) == 0 && info.nStation != 0) {
            probes.push_back({row, info.nStation, std::nullopt});
        }
    }
    return probes;
}

std::vector<RowProbe> probeRowsAgain(std::vector<RowProbe> rows) {
    CConnectedSetData link;
    for (RowProbe& probe : rows) {
        const int kind = link.getInvInf(probe.station);
        // Only 2 and 3 count as an answer; any other value leaves the row without a kind.
        probe.kind = kind == 2 || kind == 3 ? std::optional<int>(kind) : std::nullopt;
    }
    return rows;
}

bool probeRowsAgain(platqt::Worker& worker, CConnectedSetData& table, const std::vector<int>& rows,
                    std::function<void(bool silent)> done) {
    // rowProbesOf runs in the capture, on the calling thread, so the worker never touches table.
    return worker.run([probes = rowProbesOf(table, rows)](std::stop_token) { return probeRowsAgain(probes); },
                      [&table, done = std::move(done)](const std::vector<RowProbe>& answers) {
                          done(takeRowProbes(table, answers));
                      });
}

} // namespace drovane
