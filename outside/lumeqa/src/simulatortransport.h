// The link's way to the drives of a DriveBank in this process: no line, no waiting. A drive's faults
// come out as a serial line would show them: no answer, or an answer later than the time-out, is a
// time-out; a broken frame is a frame error.
#pragma once

#include "drivesim/drivebank.h"
#include "transport.h"

namespace lumeqa {

class SimulatorTransport final : public Transport {
public:
    explicit SimulatorTransport(drivesim::DriveBank& bank) noexcept : bank_(bank) {}

    [[nodiscard]] Reply exchange(int station, std::span<const std::uint8_t> request,
                                 std::chrono::milliseconds timeout) override;

private:
    drivesim::DriveBank& bank_;
};

} // namespace lumeqa
