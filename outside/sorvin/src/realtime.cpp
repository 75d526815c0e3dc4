/*
 * Streams the sample rings of one or more drives into a shared area while the program reads from
 * it. start() launches a fill thread that reads the stations in turn, places their samples by
 * sample number and publishes the rows that all stations have got past; stop() or a lasting error
 * ends it. Rows beyond the area's capacity wait aside until rebuildIfFull(), on the caller's
 * thread, moves the newer rows to the front. mutex_ guards placing, publishing and rebuilding, but
 * is not held during an exchange with a drive.
 */
#include "realtime.h"

#include "sorvin/faults.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace sorvin {

namespace {

constexpr int kMaxWaitMs = 20;
// The samples a drive's ring holds, and half of it.
constexpr std::int64_t kDriveRingSamples = 1024;
constexpr std::int64_t kMaxMargin = kDriveRingSamples / 2;

// Whole samples that fit one answer after its 7 head bytes: with 5 words a sample, 243 / 10 gives
// 24.
int samplesPerRead(int wordsPerSample) {
    return std::min(255, (250 - 7) / (2 * std::max(1, wordsPerSample)));
}

struct FillThreadEndHold {
    std::mutex mutex;
    std::function<void()> hold;
};

FillThreadEndHold& fillThreadEndHold() {
    static FillThreadEndHold instance;
    return instance;
}

// The function is copied under the lock and called outside it, so a hold that blocks does not keep
// holdFillThreadEnd() from setting another.
void runFillThreadEndHold() {
    std::function<void()> hold;
    {
        const std::lock_guard lock(fillThreadEndHold().mutex);
        hold = fillThreadEndHold().hold;
    }
    if (hold) {
        hold();
    }
}

} // namespace

void holdFillThreadEnd(std::function<void()> hold) {
    const std::lock_guard lock(fillThreadEndHold().mutex);
    fillThreadEndHold().hold = std::move(hold);
}

RealTimeRun::RealTimeRun(TraceArea& area, TraceRealTimeRecord* record, std::vector<StationRun> stations,
                         int periodMs, std::chrono::milliseconds linkTimeout)
    : area_(area), record_(record), stations_(std::move(stations)), periodMs_(periodMs),
      linkTimeout_(linkTimeout), bank_(state().buffers.bankBuffer()),
      bankSamples_(state().buffers.bankSamples()) {
    // place() ORs digital bits and status flags into what is there, so both buffers have to start
    // at zero. Analog channels are overwritten and need no clearing.
    if (area_.channels[kDigitalChannel] != nullptr) {
        std::fill_n(area_.channels[kDigitalChannel], area_.capacity, 0);
    }
    if (bank_ != nullptr) {
        std::fill_n(bank_, bankSamples_, 0);
    }
    publish(area_.count, 0);
    area_.first = 0;
    area_.last = 0;
    state().words.setTrigger(SORVIN_TRG_WAITING);
}

RealTimeRun::~RealTimeRun() {
    stop();
}

// The hold runs on the fill thread after run() has returned, so the join in stop() waits for it
// too.
void RealTimeRun::start() {
    thread_ = std::thread([this] {
        run();
        runFillThreadEndHold();
    });
}

// The flag is set under the mutex so that the fill thread cannot miss it between testing it and
// going to sleep. A second call finds nothing to join and returns.
void RealTimeRun::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void RealTimeRun::run() {
    for (;;) {
        bool more = false;
        // The first station leads: the others are asked for the samples it handed over, so that on a
        // line too slow for every sample the stations lose the same ones.
        const auto passStart = std::chrono::steady_clock::now();
        std::optional<std::uint32_t> from = leadFrom();
        int most = 255;
        for (StationRun& s : stations_) {
            const bool lead = &s == &stations_.front();
            // A stop waits for the exchange on the line, not for a pass over the stations after it.
            if (!lead && stopRequested()) {
                break;
            }
            // A station whose last answer was lost is asked again for the first sample it still owes, which
            // its ring keeps until a later read.
            std::optional<std::uint32_t> asked = from;
            // After a failure the station resumes at its own next sample. The lead takes the later
            // of that and the start chosen by leadFrom(), since older samples would be lost to the
            // others anyway.
            if (s.failingSince && s.based) {
                asked =
                    static_cast<std::uint32_t>(lead && from ? std::max<std::int64_t>(s.next, *from) : s.next);
            }
            ReadHead head;
            const short got = readStation(s, asked, std::min(most, samplesPerRead(s.wordsPerSample())), head);
            if (got < 0) {
                if (const short end = failedRead(s, static_cast<short>(-got)); end != SORVIN_OK) {
                    state().words.fail(end);
                    return;
                }
                // Skips the wait at the end of the pass, so the failed station is asked again at
                // once.
                more = true;
                if (lead) {
                    from = std::nullopt; // the others read on their own this pass
                }
                continue;
            }
            // One good read ends the row of failures, so the link time-out measures unbroken
            // failure.
            s.failingSince.reset();
            if (lead) {
                noteLeadRead(head, got, asked.has_value(), passStart);
                // The others are asked for the same first sample and for no more samples than the
                // lead gave. When the lead had none, they read on from where they are.
                from = got > 0 ? std::optional(head.first) : std::nullopt;
                most = got > 0 ? got : most;
            }
            // A full read by the lead suggests that its ring holds more, so the next pass starts
            // without a wait.
            more = more || (lead && got == samplesPerRead(s.wordsPerSample()));
        }
        cycle_ = std::chrono::steady_clock::now() - passStart;
        std::unique_lock lock(mutex_);
        // Published before the stop is tested, so that what was placed ahead of a stop still
        // shows.
        publishDelivered();
        if (stopping_) {
            return;
        }
        if (!more) {
            // Eight sample periods, kept within 1 to 20 ms: a period of 1 ms waits 8 ms, one of 5
            // ms waits 20 instead of 40.
            const int waitMs = std::clamp(periodMs_ * 8, 1, kMaxWaitMs);
            if (wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return stopping_; })) {
                return;
            }
        }
    }
}

bool RealTimeRun::stopRequested() {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

// The first failure starts the clock and is let pass. With a time-out of 500 ms and failures at 0,
// 300 and 600 ms, the third one returns the error.
short RealTimeRun::failedRead(StationRun& s, short error) {
    // Only a lost answer is asked again; a drive's refusal ends the run at once.
    if (error != SORVIN_ERR_LINK && error != SORVIN_ERR_NO_ANSWER) {
        return error;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!s.failingSince) {
        s.failingSince = now;
        return SORVIN_OK;
    }
    return now - *s.failingSince >= linkTimeout_ ? error : SORVIN_OK;
}

void RealTimeRun::noteLeadRead(const ReadHead& head, int got, bool fromAsked,
                               std::chrono::steady_clock::time_point at) {
    // A read that emptied the ring tells its newest sample, and so its oldest, before the ring overflows:
    // the lead then moves ahead in time for the others, who are asked a pass later. A read that lost
    // samples going on by itself starts at the oldest, which stays when the ring proves shorter than
    // thought; one asked from a sample starts there.
    const std::int64_t asked = samplesPerRead(stations_.front().wordsPerSample());
    std::optional<std::int64_t> oldest;
    // Fewer samples than asked for means the ring was emptied. With first = 5000 and got = 10 the
    // newest sample is 5009, so a ring of 1024 reaches back to 3986.
    if (got < asked) {
        oldest = static_cast<std::int64_t>(head.first) + got - kDriveRingSamples;
    }
    if (head.lost != 0 && !fromAsked) {
        oldest = std::max(oldest.value_or(head.first), static_cast<std::int64_t>(head.first));
    }
    if (oldest) {
        // The time is that of the start of the pass, before the read, so the oldest sample worked
        // out from it later runs slightly ahead rather than behind.
        anchor_ = Anchor{*oldest, at};
    }
}

// Returns the sample the lead should start from, or nothing when it can simply read on. Example:
// the oldest was 4000 some 100 ms ago at a period of 2 ms, so it is now 4050; a last pass of 60 ms
// gives a margin of 31. A lead whose next sample is 4070 is sent on to 4081, while one at 5000
// reads on. anchor_ and cycle_ are used by the fill thread alone and need no lock.
std::optional<std::uint32_t> RealTimeRun::leadFrom() const {
    if (stations_.size() < 2 || !anchor_) {
        return std::nullopt;
    }
    // The rings drop their oldest sample every period; reading one pass ahead of the lead's
    // oldest leaves the others time to hand over the same samples before they drop them.
    const auto period = std::max(1, periodMs_);
    const auto sinceMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anchor_->at)
            .count();
    const auto passMs = std::chrono::duration_cast<std::chrono::milliseconds>(cycle_).count();
    // The added 1 makes up for the rounding down; the cap keeps a slow pass from skipping more
    // than half a ring.
    const auto margin = std::min<std::int64_t>(passMs / period + 1, kMaxMargin);
    const std::int64_t oldest = anchor_->first + sinceMs / period;
    const std::int64_t next = stations_.front().next;
    // Where the lead goes on by itself it needs no start of its own on the line.
    if (stations_.front().based && oldest + margin <= next) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::max(next, oldest + margin));
}

short RealTimeRun::readStation(StationRun& s, std::optional<std::uint32_t> from, int most, ReadHead& head) {
    RingSamples ring;
    const int per = s.wordsPerSample();
    // The exchange runs without the lock, as it can last as long as the link allows and stop() and
    // rebuildIfFull() would have to wait for it.
    if (const CallResult r = readRing(s.handle, most, per, ring, from); !r.ok()) {
        return static_cast<short>(-r.error);
    }
    head = ReadHead{ring.first, ring.lost};
    const std::size_t n = ring.words.size() / static_cast<std::size_t>(per);
    const std::lock_guard lock(mutex_);
    // A stop that came during the exchange discards its samples; the area is not written any more.
    if (stopping_) {
        return 0;
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::int64_t k = static_cast<std::int64_t>(ring.first) + static_cast<std::int64_t>(j);
        // The first sample from whichever station delivers first becomes position 0 for all. If
        // that is 100, a station starting at 103 gets 100 to 102 flagged as undelivered, and one
        // starting at 97 has 97 to 99 skipped.
        if (!s.based) {
            if (base_ < 0) {
                base_ = k;
            }
            s.based = true;
            s.next = base_;
        }
        // Samples already placed can come again when reads overlap; they must not be placed twice.
        if (k < s.next) {
            continue;
        }
        // A jump in the sample numbers is filled row by row, so the station's next stays without
        // gaps and the other stations' rows keep their places.
        for (; s.next < k; ++s.next) {
            place(s, s.next, nullptr, kTraceSampleUndelivered);
        }
        place(s, k, &ring.words[j * static_cast<std::size_t>(per)], 0);
        s.next = k + 1;
    }
    if (record_ != nullptr) {
        ++record_->reads;
    }
    return static_cast<short>(n);
}

// Writes one station's share of sample k into its row, in the area or aside. Null words stand for
// an undelivered sample: the station's analog channels become 0 and status carries the flag. The
// caller holds mutex_.
void RealTimeRun::place(StationRun& s, std::int64_t k, const std::uint16_t* words, std::uint16_t status) {
    const std::int64_t p = k - base_ - shift_;
    if (p < 0) {
        return;
    }
    std::array<std::int32_t, kTraceAreaChannels> values{};
    std::uint32_t digital = 0;
    if (words != nullptr) {
        for (std::size_t w = 0; w < s.analogChannels.size(); ++w) {
            // With its sign bit set, the word 0xFFFF is stored as -1, otherwise as 65535.
            const bool isSigned = ((s.signs >> w) & 1U) != 0;
            values[static_cast<std::size_t>(s.analogChannels[w])] =
                isSigned ? static_cast<std::int16_t>(words[w]) : static_cast<std::int32_t>(words[w]);
        }
        if (!s.digitalChannels.empty()) {
            const std::uint16_t word = words[s.analogChannels.size()];
            for (std::size_t j = 0; j < s.digitalChannels.size(); ++j) {
                const auto k2 = static_cast<unsigned>(s.digitalChannels[j]);
                // Bit j of the low byte and bit j of the high byte move to the digital channel's
                // number in their own byte: for channel 2 at j = 0, the word 0x0101 becomes
                // 0x0404.
                digital |= ((word >> j) & 1U) << k2;
                digital |= ((word >> (8 + j)) & 1U) << (8 + k2);
            }
        }
    }
    if (p < static_cast<std::int64_t>(area_.capacity)) {
        const auto at = static_cast<std::size_t>(p);
        for (const int c : s.analogChannels) {
            area_.channels[static_cast<std::size_t>(c)][at] = values[static_cast<std::size_t>(c)];
        }
        if (!s.digitalChannels.empty()) {
            // Stations share this word, so each adds its bits without wiping those of the others.
            area_.channels[kDigitalChannel][at] |= static_cast<std::int32_t>(digital);
        }
        // Read before the status is merged below; afterwards the new flag would look like an old
        // one and the row would not be counted.
        const bool flagged =
            bank_ != nullptr && at < bankSamples_ && (bank_[at] & kTraceSampleUndelivered) != 0;
        if (bank_ != nullptr && at < bankSamples_) {
            bank_[at] |= status;
        }
        countLost(status, flagged);
        return;
    }
    // A row not yet aside is created here with zeros. Setting full_ is what makes the next
    // rebuildIfFull() act.
    AsideRow& row = aside_[p];
    countLost(status, (row.status & kTraceSampleUndelivered) != 0);
    for (const int c : s.analogChannels) {
        row.values[static_cast<std::size_t>(c)] = values[static_cast<std::size_t>(c)];
    }
    row.values[kDigitalChannel] |= s.digitalChannels.empty() ? 0 : static_cast<std::int32_t>(digital);
    row.status |= status;
    ++row.delivered;
    full_ = true;
}

void RealTimeRun::countLost(std::uint16_t status, bool alreadyFlagged) {
    // A row counts once however many of its stations missed it.
    if ((status & kTraceSampleUndelivered) != 0 && !alreadyFlagged && record_ != nullptr) {
        ++record_->lost;
    }
}

// The slowest station decides how far the area is valid, and one that has delivered nothing holds
// it at 0. With base 100 and no shift, stations at 120 and 115 give 15 rows, so last is 14. The
// caller holds mutex_.
void RealTimeRun::publishDelivered() {
    std::int64_t complete = static_cast<std::int64_t>(area_.capacity);
    for (const StationRun& s : stations_) {
        complete = std::min(complete, s.based ? s.next - base_ - shift_ : 0);
    }
    const auto now = static_cast<std::uint32_t>(std::max<std::int64_t>(0, complete));
    if (now > published_) {
        totalPublished_ += now - published_;
        published_ = now;
        area_.last = published_ - 1;
        publish(area_.count, published_);
        if (record_ != nullptr) {
            record_->samples = totalPublished_;
        }
        state().words.clear(SORVIN_TRG_WAITING);
    }
}

// Example with a capacity of 1000: all stations have passed row 1000 and the fastest has reached
// 1010. Then drop is 500, rows 500 to 1009 become 0 to 509, and 500 rows stay published.
bool RealTimeRun::rebuildIfFull() {
    const std::lock_guard lock(mutex_);
    if (!full_) {
        return false;
    }
    std::int64_t complete = std::numeric_limits<std::int64_t>::max();
    std::int64_t furthest = 0;
    for (const StationRun& s : stations_) {
        complete = std::min(complete, s.based ? s.next - base_ - shift_ : 0);
        furthest = std::max(furthest, s.based ? s.next - base_ - shift_ : 0);
    }
    const auto capacity = static_cast<std::int64_t>(area_.capacity);
    // Dropping is measured from the slowest station, so no row that a station still owes is lost.
    // If that station is at 300, nothing is dropped and the rows aside stay aside.
    const std::int64_t drop = std::max<std::int64_t>(0, complete - capacity / 2);
    // Rows drop .. furthest - 1, from the area or from aside, move to the front.
    std::vector<AsideRow> rows;
    // The rows are copied out first, because the clearing below wipes the digital channel, the
    // status bank and the rows aside.
    for (std::int64_t p = drop; p < furthest; ++p) {
        AsideRow row;
        if (p < capacity) {
            const auto at = static_cast<std::size_t>(p);
            for (std::size_t c = 0; c < kTraceAreaChannels; ++c) {
                row.values[c] = area_.channels[c] != nullptr ? area_.channels[c][at] : 0;
            }
            row.status = bank_ != nullptr && at < bankSamples_ ? bank_[at] : 0;
        } else if (const auto it = aside_.find(p); it != aside_.end()) {
            row = it->second;
        }
        rows.push_back(row);
    }
    aside_.clear();
    // The space behind the moved rows must be zero again for the ORs in place().
    if (area_.channels[kDigitalChannel] != nullptr) {
        std::fill_n(area_.channels[kDigitalChannel], area_.capacity, 0);
    }
    if (bank_ != nullptr) {
        std::fill_n(bank_, bankSamples_, 0);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto p = static_cast<std::int64_t>(i);
        if (p < capacity) {
            for (std::size_t c = 0; c < kTraceAreaChannels; ++c) {
                if (area_.channels[c] != nullptr) {
                    area_.channels[c][i] = rows[i].values[c];
                }
            }
            if (bank_ != nullptr && i < bankSamples_) {
                bank_[i] = rows[i].status;
            }
        } else {
            aside_[p] = rows[i];
        }
    }
    // Sample numbers in next and base_ stay as they are; the shift alone maps them to the new
    // positions.
    shift_ += drop;
    full_ = !aside_.empty();
    separated_ = {}; // every sample moved
    // The published count can go down here, whereas publishDelivered() only raises it.
    published_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(complete - drop, 0, capacity));
    area_.last = published_ > 0 ? published_ - 1 : 0;
    publish(area_.count, published_);
    return true;
}

// One pair of bit areas is remembered. Asking for a different pair gives 0, so its splitting
// starts from the first sample.
std::uint32_t RealTimeRun::separatedInto(const TraceBitArea* b, const TraceBitArea* c) const noexcept {
    return separated_.b == b && separated_.c == c ? separated_.done : 0;
}

void RealTimeRun::noteSeparated(const TraceBitArea* b, const TraceBitArea* c, std::uint32_t done) noexcept {
    separated_ = SeparationMark{b, c, done};
}

} // namespace sorvin
