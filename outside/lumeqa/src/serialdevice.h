// One serial device shared by every link to it: exchanges are serialised by its lock, the line is
// drained after every failure, and the device is opened with the first link and closed with the last.
//
// A drive keeps answering after the link that asked has given up, and callers open a link per call
// (Kestrom does), so what the line owes after a failed exchange belongs to the device, not to one
// opening of it: the object lives as long as the process and keeps that debt, and the time of the last
// frame, across the close of every link and the device's reopening.
#pragma once

#include "rtu/linetiming.h"
#include "rtu/modbusport.h"
#include "rtu/serialio.h"
#include "transport.h"

#include <memory>
#include <mutex>

namespace lumeqa {

class SerialDevice {
public:
    SerialDevice() = default;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Takes a link on the device and opens it when it is not open (first link, or after it went away).
    // While links are open the device keeps the settings it was opened with: other settings are refused
    // with LinkSettings. On failure no link is taken.
    [[nodiscard]] LinkResult attach(const rtu::LineSettings& requested);
    // Gives a link back; the last one closes the device.
    void detach() noexcept;

    [[nodiscard]] Reply exchange(int station, std::span<const std::uint8_t> request,
                                 std::chrono::milliseconds timeout);

private:
    [[nodiscard]] LinkResult settle();
    void noteFailure(std::chrono::milliseconds quarantine);
    void lose() noexcept;

    std::mutex mutex_; // guards everything below
    int links_ = 0;
    rtu::LineSettings requested_;
    rtu::ModbusPort port_;
    rtu::LineTiming timing_{0, 0};
    bool drainPending_ = false;
    rtu::Clock::time_point quarantineEnd_{};
    rtu::Clock::time_point lastTraffic_{};
};

// One link's hold on a SerialDevice, and its way to the drives on it: the device is let go when the
// link closes.
class DeviceLink final : public Transport {
public:
    explicit DeviceLink(std::shared_ptr<SerialDevice> device) noexcept : device_(std::move(device)) {}
    ~DeviceLink() override;

    [[nodiscard]] LinkResult attach(const rtu::LineSettings& requested);

    [[nodiscard]] Reply exchange(int station, std::span<const std::uint8_t> request,
                                 std::chrono::milliseconds timeout) override {
        return device_->exchange(station, request, timeout);
    }

private:
    std::shared_ptr<SerialDevice> device_;
    bool attached_ = false;
};

} // namespace lumeqa
