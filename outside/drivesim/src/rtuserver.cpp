#include "drivesim/rtuserver.h"

#include "rtu/rtuframe.h"
#include "rtu/serialio.h"

#include <algorithm>
#include <termios.h>

namespace drivesim {

bool RtuServer::run(int stopFd) {
    const rtu::LengthRule rule = [](std::span<const std::uint8_t> head) {
        return rtu::wire::requestFrameLength(head);
    };
    const auto silence =
        std::max(std::chrono::ceil<std::chrono::microseconds>(timing_.interFrameSilence()), kSilenceFloor);
    rtu::ReadLimits limits;
    limits.gap = silence;
    limits.unframedEnd = silence;
    limits.stopFd = stopFd;
    for (;;) {
        const rtu::FrameRead read = rtu::readFrame(fd_, rule, limits);
        switch (read.outcome) {
        case rtu::ReadOutcome::Stopped:
            return true;
        case rtu::ReadOutcome::Lost:
            return false;
        case rtu::ReadOutcome::NoAnswer:
        case rtu::ReadOutcome::Cut:
            continue;
        case rtu::ReadOutcome::Complete:
        case rtu::ReadOutcome::Unframed: // an unknown function: answered below when its CRC holds
            break;
        }
        if (!rtu::hasValidCrc(read.bytes)) {
            continue;
        }
        const int station = read.bytes[0];
        if (station == 0 || station > rtu::wire::kHighestStation || !bank_.serves(station)) {
            continue;
        }
        switch (answer(read.bytes, read.firstByte, stopFd)) {
        case Step::Go:
            break;
        case Step::Stop:
            return true;
        case Step::Lost:
            return false;
        }
    }
}

RtuServer::Step RtuServer::answer(std::span<const std::uint8_t> frame, rtu::Clock::time_point firstByte,
                                  int stopFd) {
    const auto station = frame[0];
    const Served served = bank_.serve(station, rtu::pduOf(frame));
    if (served.fault == FaultKind::NoAnswer || served.answer.empty()) {
        return Step::Go;
    }
    std::vector<std::uint8_t> out = rtu::buildFrame(station, served.answer);
    if (served.fault == FaultKind::CorruptFrame) {
        out.back() ^= 0xFF;
    }
    auto when = rtu::Clock::now();
    if (pace_) {
        when = std::max(when, firstByte + timing_.wireTime(frame.size() + out.size()) +
                                  timing_.interFrameSilence());
    }
    if (served.fault == FaultKind::LateAnswer) {
        when = std::max(when, rtu::Clock::now() + served.delay);
    }
    if (!rtu::sleepUntil(when, stopFd)) {
        return Step::Stop;
    }
    ::tcflush(fd_, TCIFLUSH); // heard while busy: lost
    const int error = rtu::writeAll(fd_, out);
    return error != 0 && rtu::isLostDeviceError(error) ? Step::Lost : Step::Go;
}

} // namespace drivesim
