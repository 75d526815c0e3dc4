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
            const std::stop_callback cancel(stop, [&probed] { (void)probed->table.Cancellation(); });
            if (!stop.stop_requested()) {
                (void)probed->table.readStateFromAmp();
                probed->fault = serialDeviceFault(probed->table);
            }
            return probed;
        },
        [&rows, done = std::move(done)](const std::shared_ptr<ProbedRows>& probed) {
            for (int i = 0; i < SRVPRD_CONNECTION_ROWS; ++i) {
                rows.m_Row[i].nState = probed->table.m_Row[i].nState;
                rows.m_nInvType[i] = probed->table.m_nInvType[i];
            }
            tellSerialDeviceFault(probed->fault);
            done();
        });
}

} // namespace drovane
