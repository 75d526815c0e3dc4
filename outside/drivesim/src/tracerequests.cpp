/*
 * Turns trace requests into calls on the drive's trace and packs the results into answers of the
 * form [function][n][data], or into an exception answer. The length byte is checked once for all
 * functions, then each handler checks its own data. The accepted setup stays with the drive's
 * trace, and later reads take the sample layout from it, so ring and recording reads are refused
 * until a setup exists.
 */
#include "tracerequests.h"

#include "drivesim/requesthandler.h"

#include <algorithm>

namespace drivesim {

namespace {

namespace wire = rtu::wire;
using wire::Exception;
using Bytes = std::vector<std::uint8_t>;
using Request = std::span<const std::uint8_t>;

// Mode, analog count, digital count and a two-byte record length come before the block.
constexpr std::size_t kSetupBytes = 5 + kTraceBlockBytes;
// An answer's data after [function][n].
constexpr std::size_t kMaxAnswerData = 250;
// Four bytes for the index of the first sample, two for the lost count and one for the number of
// samples.
constexpr std::size_t kRingHeadBytes = 7;

void putBig(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Each sample takes two bytes per analog channel, plus a single word for the digital channels
// however many there are. With 3 analog and 5 digital channels that is 8 bytes.
void putSamples(Bytes& out, const TraceSetup& setup, const std::vector<TraceSample>& samples) {
    for (const TraceSample& s : samples) {
        for (int c = 0; c < setup.analogCount; ++c) {
            putBig(out, s.analog[static_cast<std::size_t>(c)]);
        }
        if (setup.digitalCount > 0) {
            putBig(out, s.digital);
        }
    }
}

// The length must fit in one byte, so callers keep the data within 255 bytes; the sample reads
// stop at kMaxAnswerData.
Bytes framed(std::uint8_t function, const Bytes& data) {
    Bytes out;
    out.reserve(2 + data.size());
    out.push_back(function);
    out.push_back(static_cast<std::uint8_t>(data.size()));
    for (const std::uint8_t b : data) {
        out.push_back(b);
    }
    return out;
}

Bytes setUp(SimulatedDrive& drive, Request data) {
    // The size is tested first, which makes the fixed offsets read below valid.
    if (data.size() != kSetupBytes || (data[0] != 1 && data[0] != 2)) {
        return exceptionAnswer(wire::kTraceSetup, Exception::IllegalValue);
    }
    if (drive.busy()) {
        return exceptionAnswer(wire::kTraceSetup, Exception::DeviceBusy);
    }
    TraceSetup setup;
    setup.mode = static_cast<TraceMode>(data[0]);
    setup.analogCount = data[1];
    setup.digitalCount = data[2];
    setup.recordLength = wire::getBigEndian(data, 3);
    std::copy_n(data.begin() + 5, kTraceBlockBytes, setup.block.begin());
    // The channel counts and record length come straight from the request; a setup that the trace
    // turns down is answered as an illegal value.
    if (!drive.trace().setUp(setup)) {
        return exceptionAnswer(wire::kTraceSetup, Exception::IllegalValue);
    }
    // Bit c tells the reader that analog channel c is signed. The block holds each channel as
    // number, then kind, from byte 10 on: channel 1 with 7 and 15 at bytes 12 and 13 is signal
    // 15/7, which is signed in the standard table and gives 0x02.
    std::uint8_t signs = 0;
    for (int c = 0; c < setup.analogCount; ++c) {
        const std::size_t at = 10 + 2 * static_cast<std::size_t>(c);
        if (drive.trace().signalTable().isSigned(setup.block[at + 1], setup.block[at])) {
            signs |= static_cast<std::uint8_t>(1U << c);
        }
    }
    return framed(wire::kTraceSetup, {data[0], signs});
}

Bytes control(SimulatedDrive& drive, Request data, const SignalTable::WordReader& words) {
    if (data.size() != 1 || data[0] > 1) {
        return exceptionAnswer(wire::kTraceControl, Exception::IllegalValue);
    }
    if (data[0] == 0) {
        drive.trace().stop();
    } else if (!drive.trace().start(words)) {
        return exceptionAnswer(wire::kTraceControl, Exception::IllegalValue);
    }
    Bytes out{data[0]};
    // Read after the command has taken effect, so the answer shows the new state.
    putBig(out, drive.trace().status(words).status);
    return framed(wire::kTraceControl, out);
}

Bytes status(SimulatedDrive& drive, Request data, const SignalTable::WordReader& words) {
    if (!data.empty()) {
        return exceptionAnswer(wire::kTraceStatus, Exception::IllegalValue);
    }
    const TraceStatus s = drive.trace().status(words);
    Bytes out;
    putBig(out, s.status);
    putBig(out, s.point);
    out.push_back(s.channel);
    putBig(out, s.count);
    out.push_back(0);
    out.push_back(0);
    return framed(wire::kTraceStatus, out);
}

Bytes ringRead(SimulatedDrive& drive, Request data, const SignalTable::WordReader& words) {
    const auto& setup = drive.trace().setup();
    // One byte asks for a number of samples; five bytes add a 32-bit index to start from.
    if ((data.size() != 1 && data.size() != 5) || !setup) {
        return exceptionAnswer(wire::kTraceRingRead, Exception::IllegalValue);
    }
    // Samples that fit after the ring head. With 8-byte samples, 243 / 8 gives 30, which makes 247
    // bytes of data.
    const std::size_t fit = (kMaxAnswerData - kRingHeadBytes) / setup->sampleBytes();
    std::optional<std::uint32_t> from;
    if (data.size() == 5) {
        from = static_cast<std::uint32_t>(wire::getBigEndian(data, 1)) << 16 | wire::getBigEndian(data, 3);
    }
    // A count that is too large is cut to what fits, and the answer carries the number actually
    // sent. A recording read refuses such a count instead.
    const RingRead read = drive.trace().readRing(words, std::min<std::size_t>(data[0], fit), from);
    Bytes out;
    putBig(out, static_cast<std::uint16_t>(read.first >> 16));
    putBig(out, static_cast<std::uint16_t>(read.first & 0xFFFF));
    putBig(out, read.lost);
    out.push_back(static_cast<std::uint8_t>(read.samples.size()));
    putSamples(out, *setup, read.samples);
    return framed(wire::kTraceRingRead, out);
}

Bytes recordingRead(SimulatedDrive& drive, Request data) {
    const auto& setup = drive.trace().setup();
    // The size check must come before data[2] is read. With 8-byte samples up to 31 fit, as there
    // is no head here.
    if (data.size() != 3 || !setup || data[2] > kMaxAnswerData / setup->sampleBytes()) {
        return exceptionAnswer(wire::kTraceRecordingRead, Exception::IllegalValue);
    }
    const auto samples = drive.trace().readRecording(wire::getBigEndian(data, 0), data[2]);
    if (!samples) {
        return exceptionAnswer(wire::kTraceRecordingRead, Exception::IllegalValue);
    }
    Bytes out;
    putSamples(out, *setup, *samples);
    return framed(wire::kTraceRecordingRead, out);
}

} // namespace

std::vector<std::uint8_t> answerTraceRequest(SimulatedDrive& drive, std::span<const std::uint8_t> request) {
    const std::uint8_t function = request[0];
    // The second byte counts the data after it, so a request that is shorter or longer than
    // announced is refused.
    if (request.size() < 2 || request.size() != 2U + request[1]) {
        return exceptionAnswer(function, Exception::IllegalValue);
    }
    const Request data = request.subspan(2);
    // Holds a reference to the drive and must not outlive it. Going through word() lets signals
    // read copy targets and the tuning status as well as table codes.
    const SignalTable::WordReader words = [&drive](std::uint16_t reg) { return drive.word(reg); };
    switch (function) {
    case wire::kTraceSetup:
        return setUp(drive, data);
    case wire::kTraceControl:
        return control(drive, data, words);
    case wire::kTraceStatus:
        return status(drive, data, words);
    case wire::kTraceRingRead:
        return ringRead(drive, data, words);
    // Any function code not listed above ends up here, so the caller must pass on trace functions
    // only.
    default:
        return recordingRead(drive, data);
    }
}

} // namespace drivesim
