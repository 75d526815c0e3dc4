#include "drivesim/rtuserver.h"

#include "rtu/rtuframe.h"
#include "rtu/serialio.h"

#include <algorithm>
#include <termios.h>

namespace drivesim {

namespace {

// A line noisy for longer than this is taken as it comes again.
constexpr auto kLongestNoise = std::chrono::seconds(1);

} // namespace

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
            // The rest of a broken frame is noise until the line falls silent: bytes inside it that happen
            // to make a frame for one of our stations must not be answered.
            const auto now = rtu::Clock::now();
            if (rtu::drainUntilQuiet(fd_, std::chrono::ceil<std::chrono::milliseconds>(silence), now,
                                     now + kLongestNoise, stopFd) == rtu::DrainOutcome::Stopped) {
                return true;
            }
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
