// A simulated drive's trace: it samples up to four analog words and eight digital bits at its period,
// computed from the signal table when asked (so a sample is a pure function of the drive's clock), and
// either streams them through a ring (real-time) or records one triggered capture.
//
// The set-up is the first 30 bytes of the trigger block the trace library keeps (byte 0 the trigger kind,
// channel and edge, byte 1 the period code in its low nibble, bytes 2..5 the digital conditions, 6..9 the
// analog conditions, 10..17 the analog sources, 18..25 the digital sources, word 26 the trigger position,
// word 28 the level), with the mode, the channel counts and the recording length beside it.
//
// Sample number k is taken at clock time k x period, so drives on one clock sample together. The digital
// word of a sample: bit k the level of digital channel k, bit 8 + k set when that bit took both levels
// within the interval since the previous sample.
#pragma once

#include "drivesim/tracesignals.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace drivesim {

// The clock a drive samples by, in milliseconds. The steady clock is shared by every drive of the process.
class TraceClock {
public:
    TraceClock() = default;
    TraceClock(const TraceClock&) = delete;
    TraceClock& operator=(const TraceClock&) = delete;
    virtual ~TraceClock() = default;
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

[[nodiscard]] std::shared_ptr<const TraceClock> steadyTraceClock();

// A clock that moves only when told (tests).
class ManualTraceClock final : public TraceClock {
public:
    [[nodiscard]] std::int64_t nowMs() const override { return now_.load(); }
    void set(std::int64_t ms) { now_.store(ms); }
    void advance(std::int64_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<std::int64_t> now_{0};
};

inline constexpr int kTraceAnalogChannels = 4;
inline constexpr int kTraceDigitalChannels = 8;
inline constexpr std::size_t kTraceBlockBytes = 30;
inline constexpr std::size_t kTraceRingSamples = 1024;
inline constexpr int kMaxRecordingSamples = 1024;

// Status word of the drive's trace.
inline constexpr std::uint16_t kTraceFound = 0x0001;    // the trigger fired (point and channel valid)
inline constexpr std::uint16_t kTraceComplete = 0x0002; // the recording is whole and may be read
inline constexpr std::uint16_t kTraceArmed = 0x0004;    // waiting for the trigger
inline constexpr std::uint16_t kTraceFailed = 0x0008;   // the recording failed
inline constexpr std::uint16_t kTraceRunning = 0x0010;  // real-time sampling runs

enum class TraceMode : std::uint8_t { RealTime = 1, Triggered = 2 };

struct TraceSetup {
    TraceMode mode = TraceMode::RealTime;
    int analogCount = 0;  // 0..4
    int digitalCount = 0; // 0..8
    int recordLength = 0; // triggered: samples of the recording, 1..1024
    std::array<std::uint8_t, kTraceBlockBytes> block{};

    [[nodiscard]] int periodMs() const noexcept;
    [[nodiscard]] int triggerPosition() const noexcept; // pre-trigger samples
    [[nodiscard]] std::size_t sampleBytes() const noexcept {
        return 2 * static_cast<std::size_t>(analogCount + (digitalCount > 0 ? 1 : 0));
    }
};

// Sampling period of a period code (1, 2, 5, 10, 20, 50, 100, 200 ms; any other code 50 ms).
[[nodiscard]] int tracePeriodMs(int code) noexcept;

struct TraceSample {
    std::array<std::uint16_t, kTraceAnalogChannels> analog{};
    std::uint16_t digital = 0;
};

struct TraceStatus {
    std::uint16_t status = 0;
    std::uint16_t point = 0;  // index of the trigger sample in the recording
    std::uint8_t channel = 0; // analog channel 0..3, or 4 + k for digital channel k
    std::uint16_t count = 0;  // real-time: samples not yet handed over; triggered: samples recorded
};

struct RingRead {
    std::uint32_t first = 0; // sample number of the first sample
    std::uint16_t lost = 0;  // samples dropped from the ring before it since the last read (saturated)
    std::vector<TraceSample> samples;
};

class DriveTrace {
public:
    DriveTrace();

    void setClock(std::shared_ptr<const TraceClock> clock);
    void setSignals(SignalTable table);
    [[nodiscard]] const SignalTable& signalTable() const noexcept { return signals_; }

    // Faults on demand: the next set-ups are refused, the next recordings fail once armed.
    void refuseSetups(int times) noexcept { refuseSetups_ = times; }
    void failRecordings(int times) noexcept { failRecordings_ = times; }

    // False when the drive refuses the set-up (counts or length out of range, or a refusal on demand).
    [[nodiscard]] bool setUp(const TraceSetup& setup);
    [[nodiscard]] const std::optional<TraceSetup>& setup() const noexcept { return setup_; }
    // Starts sampling (real-time) or arms (triggered). False without a set-up.
    [[nodiscard]] bool start(const SignalTable::WordReader& words);
    void stop();

    [[nodiscard]] TraceStatus status(const SignalTable::WordReader& words);
    // Up to maxSamples of the ring's samples, oldest first. A read without from goes on after the samples
    // handed over before; with from, samples older than sample number from are dropped first (those never
    // handed over reported lost), so that drives read together hand over the same samples, and a reader
    // that lost an answer gets its samples again: handed samples stay in the ring (1,024 samples with those
    // not yet handed) until a later read moves past them.
    [[nodiscard]] RingRead readRing(const SignalTable::WordReader& words, std::size_t maxSamples,
                                    std::optional<std::uint32_t> from = std::nullopt);
    // Ring reads that found every sample taken so far already handed over: a reader that asks again
    // only after it has stored its previous answer has stored every sample up to the read before.
    [[nodiscard]] std::uint32_t emptyRingReads() const noexcept { return emptyRingReads_; }
    // Samples of the whole recording; nullopt when it is not complete or the range lies outside it.
    [[nodiscard]] std::optional<std::vector<TraceSample>> readRecording(std::size_t first,
                                                                        std::size_t count) const;

    // The sample at sample number k (what the drive would take then).
    [[nodiscard]] TraceSample sampleAt(std::int64_t k, const SignalTable::WordReader& words) const;

private:
    enum class State { Idle, Running, Armed, Triggered, Complete, Failed };

    void catchUp(const SignalTable::WordReader& words);
    void take(const TraceSample& sample);
    void dropOldest();
    [[nodiscard]] std::size_t unhanded() const noexcept;
    [[nodiscard]] std::optional<std::uint8_t> firedChannel(const TraceSample& previous,
                                                           const TraceSample& current) const;
    [[nodiscard]] std::uint16_t levelBits(std::int64_t tMs) const;

    std::shared_ptr<const TraceClock> clock_;
    SignalTable signals_;
    std::optional<TraceSetup> setup_;
    State state_ = State::Idle;
    std::int64_t nextK_ = 0;
    std::optional<TraceSample> previous_;
    std::deque<TraceSample> ring_;
    std::uint32_t ringFirst_ = 0;
    std::uint32_t handedEnd_ = 0; // sample number after the last sample handed over
    std::uint32_t lost_ = 0;
    std::uint32_t emptyRingReads_ = 0;
    std::vector<TraceSample> recording_;
    std::uint16_t point_ = 0;
    std::uint8_t channel_ = 0;
    int refuseSetups_ = 0;
    int failRecordings_ = 0;
};

} // namespace drivesim
