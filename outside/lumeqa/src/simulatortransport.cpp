/*
 * Asks the bank for the complete outcome of a request in one call, then turns its fault, delay and
 * answer into a Reply.
 */
#include "simulatortransport.h"

namespace lumeqa {

Reply SimulatorTransport::exchange(int station, std::span<const std::uint8_t> request,
                                   std::chrono::milliseconds timeout) {
    drivesim::Served served = bank_.serve(station, request);
    switch (served.fault) {
    case drivesim::FaultKind::NoAnswer:
        return {LinkResult::Timeout, {}};
    case drivesim::FaultKind::CorruptFrame:
        return {LinkResult::Frame, {}};
    case drivesim::FaultKind::LateAnswer:
        // Nothing sleeps here: a delay of 150 ms against a time-out of 100 ms gives Timeout at
        // once, and an equal delay counts as late.
        if (served.delay >= timeout) {
            return {LinkResult::Timeout, {}};
        }
        break;
    default:
        break;
    }
    if (served.answer.empty()) {
        return {LinkResult::Timeout, {}};
    }
    return {LinkResult::Ok, std::move(served.answer)};
}

} // namespace lumeqa
