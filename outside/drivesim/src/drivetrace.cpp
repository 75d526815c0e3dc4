/*
 * Simulates a drive's trace, which samples analog and digital signals on a time grid. A host calls
 * setUp, then start, and afterwards polls status and reads samples. No timer runs: start, status
 * and readRing call catchUp, which computes the samples due since the last call and hands them to
 * take. A real-time trace fills a ring that drops its oldest samples, while a recording waits for
 * its trigger, fills up to its length and can be read by readRecording once complete.
 */
#include "drivesim/drivetrace.h"

#include <algorithm>
#include <chrono>

namespace drivesim {

namespace {

// Places in the set-up block; its words are stored low byte first.
constexpr std::size_t kKindByte = 0;
constexpr std::size_t kPeriodByte = 1;
constexpr std::size_t kAnalogSourceByte = 10;
constexpr std::size_t kPositionWord = 26;
constexpr std::size_t kLevelWord = 28;
constexpr std::uint8_t kAnalogTrigger = 0x01;
constexpr std::uint8_t kDigitalTrigger = 0x02;
constexpr std::uint8_t kRisingEdge = 0x10;
constexpr std::size_t kConditionHigh = 2; // level conditions: high
constexpr std::size_t kConditionLevel = 3;
constexpr std::size_t kConditionRising = 4; // edge conditions: rising
constexpr std::size_t kConditionEdge = 5;
// Samples one catch-up computes at most; a longer silence of the host counts the rest as lost.
constexpr std::int64_t kMaxCatchUp = 1 << 20;

std::uint16_t blockWord(const std::array<std::uint8_t, kTraceBlockBytes>& block, std::size_t at) {
    return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

// The two bytes of a pair are swapped: slots 0, 1, 2 and 3 lie at bytes 19, 18, 21 and 20.
std::size_t digitalSourceByte(int slot) {
    return 18 + static_cast<std::size_t>(slot ^ 1);
}

class SteadyClock final : public TraceClock {
public:
    [[nodiscard]] std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     epoch_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
};

} // namespace

// One clock for the whole process, made on first use, so traces that use it share one time grid.
std::shared_ptr<const TraceClock> steadyTraceClock() {
    static const auto clock = std::make_shared<const SteadyClock>();
    return clock;
}

// Codes outside 0 to 7 give 50 ms; periodMs can pass in 8 to 15.
int tracePeriodMs(int code) noexcept {
    constexpr std::array<int, 8> kPeriods = {1, 2, 5, 10, 20, 50, 100, 200};
    return code >= 0 && code < 8 ? kPeriods[static_cast<std::size_t>(code)] : 50;
}

int TraceSetup::periodMs() const noexcept {
    return tracePeriodMs(block[kPeriodByte] & 0x0F);
}

int TraceSetup::triggerPosition() const noexcept {
    return blockWord(block, kPositionWord) & 0x3FF;
}

DriveTrace::DriveTrace() : clock_(steadyTraceClock()), signals_(SignalTable::standard()) {}

void DriveTrace::setClock(std::shared_ptr<const TraceClock> clock) {
    clock_ = clock ? std::move(clock) : steadyTraceClock();
}

void DriveTrace::setSignals(SignalTable table) {
    signals_ = std::move(table);
}

// A refused set-up leaves the earlier one and a running trace untouched; an accepted one stops the
// trace, and start must follow.
bool DriveTrace::setUp(const TraceSetup& setup) {
    // At least one channel is needed. The trigger position must be below the record length, or the
    // trigger sample itself would not fit in the recording; a real-time trace is not checked for
    // either.
    const bool fits = setup.analogCount >= 0 && setup.analogCount <= kTraceAnalogChannels &&
                      setup.digitalCount >= 0 && setup.digitalCount <= kTraceDigitalChannels &&
                      setup.analogCount + setup.digitalCount > 0 &&
                      (setup.mode == TraceMode::RealTime ||
                       (setup.recordLength >= 1 && setup.recordLength <= kMaxRecordingSamples &&
                        setup.triggerPosition() < setup.recordLength));
    if (!fits || refuseSetups_ > 0) {
        refuseSetups_ = std::max(0, refuseSetups_ - 1);
        return false;
    }
    stop();
    setup_ = setup;
    return true;
}

bool DriveTrace::start(const SignalTable::WordReader& words) {
    if (!setup_) {
        return false;
    }
    const std::int64_t period = setup_->periodMs();
    // Rounds up to the next grid point: at 1234 ms with a 50 ms period, 25 stands for 1250 ms.
    // Sample numbers are therefore times divided by the period, not counts from the start.
    nextK_ = (clock_->nowMs() + period - 1) / period;
    previous_.reset();
    ring_.clear();
    recording_.clear();
    ringFirst_ = static_cast<std::uint32_t>(nextK_);
    handedEnd_ = ringFirst_;
    lost_ = 0;
    point_ = 0;
    channel_ = 0;
    state_ = setup_->mode == TraceMode::RealTime ? State::Running : State::Armed;
    catchUp(words);
    return true;
}

// A complete or failed recording keeps its state, so it can still be queried after a stop.
void DriveTrace::stop() {
    if (state_ == State::Running || state_ == State::Armed || state_ == State::Triggered) {
        state_ = State::Idle;
    }
}

std::uint16_t DriveTrace::levelBits(std::int64_t tMs) const {
    std::uint16_t bits = 0;
    for (int k = 0; k < setup_->digitalCount; ++k) {
        // The source byte gives a file in its high four bits and a bit of it in the low four: 0x23
        // is bit 3 of file 2.
        const std::uint8_t source = setup_->block[digitalSourceByte(k)];
        if ((signals_.digitalFile(source >> 4, tMs) >> (source & 0x0F)) & 1U) {
            bits |= static_cast<std::uint16_t>(1U << k);
        }
    }
    return bits;
}

TraceSample DriveTrace::sampleAt(std::int64_t k, const SignalTable::WordReader& words) const {
    TraceSample sample;
    if (!setup_) {
        return sample;
    }
    const std::int64_t period = setup_->periodMs();
    const std::int64_t t = k * period;
    for (int c = 0; c < setup_->analogCount; ++c) {
        const std::size_t at = kAnalogSourceByte + 2 * static_cast<std::size_t>(c);
        sample.analog[static_cast<std::size_t>(c)] =
            signals_.analog(setup_->block[at + 1], setup_->block[at], t, words);
    }
    if (setup_->digitalCount > 0) {
        const std::uint16_t levels = levelBits(t);
        std::uint16_t seenHigh = levels;
        std::uint16_t seenLow = static_cast<std::uint16_t>(~levels);
        // Looks at the milliseconds since the previous sample, for period 5 and t = 20 at 16 to
        // 19, so that a short pulse between samples shows.
        for (std::int64_t u = t - period + 1; u < t; ++u) {
            const std::uint16_t bits = levelBits(u);
            seenHigh |= bits;
            seenLow |= static_cast<std::uint16_t>(~bits);
        }
        // Channels seen both high and low are marked in the high byte: channel 0 high at t but low
        // at 17 ms gives 0x0101.
        const auto both = static_cast<std::uint16_t>(seenHigh & seenLow & 0xFF);
        sample.digital = static_cast<std::uint16_t>(levels | (both << 8));
    }
    return sample;
}

std::optional<std::uint8_t> DriveTrace::firedChannel(const TraceSample& previous,
                                                     const TraceSample& current) const {
    const auto& block = setup_->block;
    // An analog trigger takes precedence: with its bit set the digital conditions are not looked
    // at.
    if ((block[kKindByte] & kAnalogTrigger) != 0) {
        const int channel = (block[kKindByte] >> 2) & 3;
        if (channel >= setup_->analogCount) {
            return std::nullopt;
        }
        const std::size_t at = kAnalogSourceByte + 2 * static_cast<std::size_t>(channel);
        const bool isSigned = signals_.isSigned(block[at + 1], block[at]);
        const auto value = [&](std::uint16_t w) {
            // Without the sign a word of 0xFFFF would compare as 65535 and not as -1.
            return isSigned ? static_cast<std::int32_t>(static_cast<std::int16_t>(w))
                            : static_cast<std::int32_t>(w);
        };
        const std::uint16_t levelWord = blockWord(block, kLevelWord);
        const std::int32_t level = value(levelWord);
        const std::int32_t before = value(previous.analog[static_cast<std::size_t>(channel)]);
        const std::int32_t now = value(current.analog[static_cast<std::size_t>(channel)]);
        const bool rising = (block[kKindByte] & kRisingEdge) != 0;
        // Needs a crossing: for a rising edge at level 100, 99 then 100 fires, 100 then 101 does
        // not.
        const bool fired = rising ? (before < level && now >= level) : (before > level && now <= level);
        return fired ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(channel)) : std::nullopt;
    }
    if ((block[kKindByte] & kDigitalTrigger) != 0) {
        for (int k = 0; k < setup_->digitalCount; ++k) {
            const auto mask = static_cast<std::uint8_t>(1U << k);
            const bool was = (previous.digital >> k) & 1U;
            const bool is = (current.digital >> k) & 1U;
            bool fired = false;
            // Edge comes before level for a slot, and the lowest slot that fires wins. Only the
            // levels at the sample times count here, not the pulses marked in the high byte.
            if ((block[kConditionEdge] & mask) != 0) {
                fired = (block[kConditionRising] & mask) != 0 ? (!was && is) : (was && !is);
            } else if ((block[kConditionLevel] & mask) != 0) {
                fired = (block[kConditionHigh] & mask) != 0 ? is : !is;
            }
            if (fired) {
                return static_cast<std::uint8_t>(kTraceAnalogChannels + k);
            }
        }
    }
    return std::nullopt;
}

void DriveTrace::take(const TraceSample& sample) {
    switch (state_) {
    case State::Running:
        ring_.push_back(sample);
        if (ring_.size() > kTraceRingSamples) {
            dropOldest();
        }
        break;
    case State::Armed: {
        // A level condition holds on the first sample as well; an edge needs the sample before.
        const TraceSample before = previous_.value_or(sample);
        if (const auto channel = firedChannel(before, sample)) {
            channel_ = *channel;
            // The index of the trigger sample, equal to the number of samples kept before it; it
            // is below the set position when the trigger comes early.
            point_ = static_cast<std::uint16_t>(recording_.size());
            state_ = State::Triggered;
            recording_.push_back(sample);
        } else {
            recording_.push_back(sample);
            const auto pre = static_cast<std::size_t>(setup_->triggerPosition());
            // Only the set number of samples before the trigger is kept. With position 2 and
            // length 5 the trigger lands at index 2 at most, and the recording then runs on to
            // five samples.
            while (recording_.size() > pre) {
                recording_.erase(recording_.begin());
            }
        }
        break;
    }
    case State::Triggered:
        recording_.push_back(sample);
        break;
    case State::Idle:
    case State::Complete:
    case State::Failed:
        break;
    }
    // Checked after the switch, so a recording of length 1 is complete with its trigger sample.
    if (state_ == State::Triggered && recording_.size() >= static_cast<std::size_t>(setup_->recordLength)) {
        state_ = failRecordings_ > 0 ? State::Failed : State::Complete;
        failRecordings_ = std::max(0, failRecordings_ - 1);
    }
    previous_ = sample;
}

void DriveTrace::catchUp(const SignalTable::WordReader& words) {
    if (state_ != State::Running && state_ != State::Armed && state_ != State::Triggered) {
        return;
    }
    const std::int64_t period = setup_->periodMs();
    const std::int64_t lastK = clock_->nowMs() / period;
    if (lastK < nextK_) {
        return;
    }
    std::int64_t skip = 0;
    if (state_ == State::Running) {
        // lastK + 1 - nextK_ samples are due, and the ring can hold only the last
        // kTraceRingSamples of them.
        skip = std::max<std::int64_t>(0, lastK + 1 - nextK_ - static_cast<std::int64_t>(kTraceRingSamples));
    } else {
        skip = std::max<std::int64_t>(0, lastK + 1 - nextK_ - kMaxCatchUp);
    }
    if (skip > 0) {
        // Those samples would only have pushed each other out of the ring.
        lost_ += static_cast<std::uint32_t>(skip + static_cast<std::int64_t>(unhanded()));
        ring_.clear();
        nextK_ += skip;
        ringFirst_ = static_cast<std::uint32_t>(nextK_);
        handedEnd_ = ringFirst_;
    }
    for (; nextK_ <= lastK; ++nextK_) {
        take(sampleAt(nextK_, words));
    }
}

TraceStatus DriveTrace::status(const SignalTable::WordReader& words) {
    catchUp(words);
    TraceStatus s;
    switch (state_) {
    case State::Running:
        s.status = kTraceRunning;
        // A running trace reports what has not been read yet; the other states report the
        // recording's length.
        s.count = static_cast<std::uint16_t>(unhanded());
        return s;
    case State::Armed:
        s.status = kTraceArmed;
        break;
    case State::Triggered:
        s.status = kTraceFound;
        break;
    case State::Complete:
        s.status = kTraceFound | kTraceComplete;
        break;
    case State::Failed:
        s.status = kTraceFailed;
        break;
    case State::Idle:
        break;
    }
    if (state_ == State::Triggered || state_ == State::Complete) {
        s.point = point_;
        s.channel = channel_;
    }
    s.count = static_cast<std::uint16_t>(recording_.size());
    return s;
}

RingRead DriveTrace::readRing(const SignalTable::WordReader& words, std::size_t maxSamples,
                              std::optional<std::uint32_t> from) {
    catchUp(words);
    // Without from the read goes on after what was handed over, which the reader thereby has; with from it
    // starts there, over samples already handed over too when the reader lost their answer.
    const std::uint32_t start = from ? *from : handedEnd_;
    // With samples 100 to 109 in the ring and those below 104 handed over, a plain read starts at
    // 104, while from = 102 repeats 102 and 103. When from has already been dropped, the read
    // starts at the oldest sample left, which read.first tells.
    while (!ring_.empty() && ringFirst_ < start) {
        dropOldest();
    }
    RingRead read;
    read.first = ringFirst_;
    read.lost = static_cast<std::uint16_t>(std::min<std::uint32_t>(lost_, 0xFFFF));
    lost_ = 0;
    const std::size_t n = std::min(maxSamples, ring_.size());
    if (n == 0) {
        ++emptyRingReads_;
    }
    read.samples.assign(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(n));
    // They stay in the ring until a later read moves past them.
    handedEnd_ = std::max(handedEnd_, ringFirst_ + static_cast<std::uint32_t>(n));
    return read;
}

void DriveTrace::dropOldest() {
    // A sample never handed over is lost; one handed over the reader has.
    if (ringFirst_ >= handedEnd_) {
        ++lost_;
    }
    ring_.pop_front();
    ++ringFirst_;
    // Keeps the mark at or above ringFirst_, since unhanded subtracts the two as unsigned numbers.
    handedEnd_ = std::max(handedEnd_, ringFirst_);
}

// With samples 100 to 109 in the ring and handedEnd_ at 104 this gives 10 - 4 = 6.
std::size_t DriveTrace::unhanded() const noexcept {
    return ring_.size() - std::min<std::size_t>(ring_.size(), handedEnd_ - ringFirst_);
}

// All or nothing: a range reaching past the end gives nullopt and not the part that exists.
std::optional<std::vector<TraceSample>> DriveTrace::readRecording(std::size_t first,
                                                                  std::size_t count) const {
    if (state_ != State::Complete || first + count > recording_.size()) {
        return std::nullopt;
    }
    return std::vector<TraceSample>(recording_.begin() + static_cast<std::ptrdiff_t>(first),
                                    recording_.begin() + static_cast<std::ptrdiff_t>(first + count));
}

} // namespace drivesim
