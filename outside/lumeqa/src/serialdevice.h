// One serial device shared by every link to it: exchanges are serialised by its lock, the line is
// drained after every failure, and a device that went away is opened again only when asked to.
#pragma once

#include "rtu/linetiming.h"
#include "rtu/modbusport.h"
#include "rtu/serialio.h"
#include "transport.h"

#include <mutex>

namespace lumeqa {

class SerialDevice final : public Transport {
public:
    explicit SerialDevice(rtu::LineSettings requested);

    // The settings the device was asked for (a pseudo-terminal runs with others, see ModbusPort).
    [[nodiscard]] const rtu::LineSettings& requested() const noexcept { return requested_; }

    // Opens the device when it is not open (first use, or after it went away).
    [[nodiscard]] LinkResult ensureOpen();

    [[nodiscard]] Reply exchange(int station, std::span<const std::uint8_t> request,
                                 std::chrono::milliseconds timeout) override;

private:
    [[nodiscard]] LinkResult settle();
    void noteFailure(std::chrono::milliseconds quarantine);
    void lose() noexcept;

    std::mutex mutex_; // guards everything below
    const rtu::LineSettings requested_;
    rtu::ModbusPort port_;
    rtu::LineTiming timing_;
    bool drainPending_ = false;
    rtu::Clock::time_point quarantineEnd_{};
    rtu::Clock::time_point lastTraffic_{};
};

} // namespace lumeqa
