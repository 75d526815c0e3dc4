#include "drivesim/rtuserver.h"

#include "rtu/rtuframe.h"
#include "rtu/serialio.h"

#include <algorithm>

namespace drivesim {

namespace {

constexpr std::chrono::milliseconds kByteGap{50};
constexpr std::chrono::milliseconds kShortestSilence{5};

} // namespace

bool RtuServer::run(int stopFd) {
    const LengthRule rule = [](std::span<const std::uint8_t> head) { return wire::requestFrameLength(head); };
    ReadLimits limits;
    limits.gap = kByteGap;
    limits.unframedEnd =
        std::max(kShortestSilence, std::chrono::ceil<std::chrono::milliseconds>(timing_.interFrameSilence()));
    limits.stopFd = stopFd;
    for (;;) {
        const FrameRead read = readFrame(fd_, rule, limits);
        switch (read.outcome) {
        case ReadOutcome::Stopped:
            return true;
        case ReadOutcome::Lost:
            return false;
        case ReadOutcome::NoAnswer:
        case ReadOutcome::Cut:
            continue;
        case ReadOutcome::Complete:
        case ReadOutcome::Unframed: // an unknown function: answered below when its CRC holds
            break;
        }
        if (!hasValidCrc(read.bytes)) {
            continue;
        }
        const int station = read.bytes[0];
        if (station == 0 || station > wire::kHighestStation || !bank_.serves(station)) {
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

RtuServer::Step RtuServer::answer(std::span<const std::uint8_t> frame, Clock::time_point firstByte,
                                  int stopFd) {
    const auto station = frame[0];
    const Served served = bank_.serve(station, pduOf(frame));
    if (served.fault == FaultKind::NoAnswer || served.answer.empty()) {
        return Step::Go;
    }
    std::vector<std::uint8_t> out = buildFrame(station, served.answer);
    if (served.fault == FaultKind::CorruptFrame) {
        out.back() ^= 0xFF;
    }
    auto when = Clock::now();
    if (pace_) {
        when = std::max(when, firstByte + timing_.wireTime(frame.size() + out.size()) +
                                  timing_.interFrameSilence());
    }
    if (served.fault == FaultKind::LateAnswer) {
        when = std::max(when, Clock::now() + served.delay);
    }
    if (!sleepUntil(when, stopFd)) {
        return Step::Stop;
    }
    const int error = writeAll(fd_, out);
    return error != 0 && isLostDeviceError(error) ? Step::Lost : Step::Go;
}

} // namespace drivesim
