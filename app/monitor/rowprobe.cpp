#include "monitor/rowprobe.h"

#include <memory>

namespace drovane {

bool probeConnectionRows(platqt::Worker& worker, CConnectedSetData& rows, std::stop_token stop,
                         std::function<void()> done) {
    return worker.run(
        [probed = std::make_shared<CConnectedSetData>(rows), stop = std::move(stop)](std::stop_token) {
            const std::stop_callback cancel(stop, [&probed] { (void)probed->Cancellation(); });
            if (!stop.stop_requested()) {
                (void)probed->readStateFromAmp();
            }
            return probed;
        },
        [&rows, done = std::move(done)](const std::shared_ptr<CConnectedSetData>& table) {
            for (int i = 0; i < SRVPRD_CONNECTION_ROWS; ++i) {
                rows.m_Row[i].nState = table->m_Row[i].nState;
                rows.m_nInvType[i] = table->m_nInvType[i];
            }
            done();
        });
}

} // namespace drovane
