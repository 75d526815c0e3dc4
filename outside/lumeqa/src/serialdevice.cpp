#include "serialdevice.h"

#include "rtu/rtuframe.h"

#include <algorithm>
#include <cerrno>
#include <termios.h>

namespace lumeqa {

namespace {

using namespace std::chrono_literals;

constexpr auto kByteGap = 50ms;
constexpr auto kQuietAfterFailure = 20ms;
constexpr auto kLongestDrain = 1000ms; // beyond the quarantine

LinkResult openResult(int error) noexcept {
    return error == EWOULDBLOCK || error == EBUSY ? LinkResult::PortInUse : LinkResult::DeviceOpen;
}

} // namespace

LinkResult SerialDevice::attach(const rtu::LineSettings& requested) {
    const std::lock_guard lock(mutex_);
    const bool sameLine = requested.baud == requested_.baud && requested.parity == requested_.parity &&
                          requested.stopBits == requested_.stopBits;
    if (links_ > 0 && !sameLine) {
        return LinkResult::LinkSettings;
    }
    if (links_ == 0) {
        requested_ = requested;
    }
    if (!port_.isOpen()) {
        if (const int error = port_.open(requested_); error != 0) {
            return openResult(error);
        }
        const auto& line = port_.settings();
        timing_ = rtu::LineTiming::of(line.baud, line.parity, line.stopBits);
    }
    ++links_;
    return LinkResult::Ok;
}

void SerialDevice::detach() noexcept {
    const std::lock_guard lock(mutex_);
    if (--links_ == 0) {
        port_.close();
    }
}

Reply SerialDevice::exchange(int station, std::span<const std::uint8_t> request,
                             std::chrono::milliseconds timeout) {
    const std::lock_guard lock(mutex_);
    if (!port_.isOpen()) {
        return {LinkResult::DeviceLost, {}};
    }
    if (const LinkResult settled = settle(); settled != LinkResult::Ok) {
        return {settled, {}};
    }
    const auto stationByte = static_cast<std::uint8_t>(station);
    if (const int error = port_.send(stationByte, request); error != 0) {
        if (rtu::isLostDeviceError(error)) {
            lose();
            return {LinkResult::DeviceLost, {}};
        }
        noteFailure(timeout);
        return {LinkResult::Frame, {}};
    }
    // The time-out runs from when the request has left the line, not from when it was handed over.
    rtu::ReadLimits limits;
    limits.firstByteBy = rtu::Clock::now() + timeout + timing_.wireTime(request.size() + 3);
    limits.gap = kByteGap;
    const std::uint8_t function = request[0];
    const rtu::FrameRead read = rtu::readFrame(
        port_.fd(), [function](auto head) { return rtu::wire::answerFrameLength(head, function); }, limits);
    lastTraffic_ = rtu::Clock::now();
    switch (read.outcome) {
    case rtu::ReadOutcome::Complete:
        if (rtu::hasValidCrc(read.bytes) && read.bytes[0] == stationByte) {
            const auto pdu = rtu::pduOf(read.bytes);
            return {LinkResult::Ok, std::vector<std::uint8_t>(pdu.begin(), pdu.end())};
        }
        noteFailure(timeout);
        return {LinkResult::Frame, {}};
    case rtu::ReadOutcome::NoAnswer:
    case rtu::ReadOutcome::Cut:
        noteFailure(timeout);
        return {LinkResult::Timeout, {}};
    case rtu::ReadOutcome::Lost:
        lose();
        return {LinkResult::DeviceLost, {}};
    default:
        noteFailure(timeout);
        return {LinkResult::Frame, {}};
    }
}

// Before a request: after a failure, wait out the quarantine and drop what arrives until the line is
// quiet (a late answer must not pass for the next one); otherwise drop stray input. Then keep the
// silence between frames.
LinkResult SerialDevice::settle() {
    if (drainPending_) {
        // The drain's own time runs from when it can start: a request long after the failure still gets
        // its look at the line.
        const auto drainFrom = std::max(quarantineEnd_, rtu::Clock::now());
        switch (
            rtu::drainUntilQuiet(port_.fd(), kQuietAfterFailure, quarantineEnd_, drainFrom + kLongestDrain)) {
        case rtu::DrainOutcome::Quiet:
            drainPending_ = false;
            break;
        case rtu::DrainOutcome::Lost:
            lose();
            return LinkResult::DeviceLost;
        default:
            quarantineEnd_ = rtu::Clock::now();
            return LinkResult::Frame;
        }
        lastTraffic_ = rtu::Clock::now();
    } else {
        ::tcflush(port_.fd(), TCIFLUSH);
    }
    (void)rtu::sleepUntil(lastTraffic_ + timing_.interFrameSilence());
    return LinkResult::Ok;
}

void SerialDevice::noteFailure(std::chrono::milliseconds quarantine) {
    drainPending_ = true;
    quarantineEnd_ = rtu::Clock::now() + quarantine;
}

// A drain still owed stays: the drive behind a re-plugged adapter may yet answer late.
void SerialDevice::lose() noexcept {
    port_.close();
}

DeviceLink::~DeviceLink() {
    if (attached_) {
        device_->detach();
    }
}

LinkResult DeviceLink::attach(const rtu::LineSettings& requested) {
    const LinkResult result = device_->attach(requested);
    attached_ = result == LinkResult::Ok;
    return result;
}

} // namespace lumeqa
