// The real-time run: the drives of the request's stations stream their rings into the program's area
// through one fill thread.
#pragma once

#include "drivecalls.h"
#include "state.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sorvin {

// The area channel whose words carry the digital bits.
inline constexpr std::size_t kDigitalChannel = kTraceAreaChannels - 1;

struct StationRun {
    int handle = -1;
    int station = 0;
    std::vector<int> analogChannels;  // area channel of each analog word of the station's sample
    std::vector<int> digitalChannels; // digital channel k of each bit of the station's digital word
    std::uint8_t signs = 0;
    bool based = false;
    std::int64_t next = 0; // next area position (before rebuild shifts) the station delivers
    // Since when the station's ring reads fail, one after the other; its next read asks again from next.
    std::optional<std::chrono::steady_clock::time_point> failingSince;
    [[nodiscard]] int wordsPerSample() const {
        return static_cast<int>(analogChannels.size()) + (digitalChannels.empty() ? 0 : 1);
    }
};

// One row of the area beyond its capacity, kept aside until the next rebuild.
struct AsideRow {
    std::array<std::int32_t, kTraceAreaChannels> values{};
    std::uint16_t status = 0;
    int delivered = 0; // stations that delivered it
};

// How far the digital word of the area has been split into which bit areas.
struct SeparationMark {
    const TraceBitArea* b = nullptr;
    const TraceBitArea* c = nullptr;
    std::uint32_t done = 0; // samples split since the run began or the area was last rebuilt
};

class RealTimeRun {
public:
    // linkTimeout: how long a station may fail its ring reads before the run ends.
    RealTimeRun(TraceArea& area, TraceRealTimeRecord* record, std::vector<StationRun> stations, int periodMs,
                std::chrono::milliseconds linkTimeout);
    RealTimeRun(const RealTimeRun&) = delete;
    RealTimeRun& operator=(const RealTimeRun&) = delete;
    ~RealTimeRun();

    void start();
    // Ends the fill thread and waits for it.
    void stop();
    [[nodiscard]] const std::vector<StationRun>& stations() const noexcept { return stations_; }
    [[nodiscard]] const TraceArea& area() const noexcept { return area_; }
    // On the caller's thread: rebuilds a full area, newest half first. True when it did.
    bool rebuildIfFull();
    // The separation of the area's digital word into b and c: samples already split, and the new mark.
    // Called under the run slot's lock, as the rebuild is.
    [[nodiscard]] std::uint32_t separatedInto(const TraceBitArea* b, const TraceBitArea* c) const noexcept;
    void noteSeparated(const TraceBitArea* b, const TraceBitArea* c, std::uint32_t done) noexcept;

private:
    void run();
    [[nodiscard]] bool stopRequested();
    // The samples read (negative: minus the error); with from, the drive drops older samples first.
    struct ReadHead {
        std::uint32_t first = 0; // sample number of the first sample handed over
        std::uint16_t lost = 0;  // samples the drive's ring dropped before it
    };
    [[nodiscard]] short readStation(StationRun& s, std::optional<std::uint32_t> from, int most,
                                    ReadHead& head);
    // A failed read of s: SORVIN_OK while the station may still be asked again, else the code that ends
    // the run.
    [[nodiscard]] short failedRead(StationRun& s, short error);
    // Where the leading station is read from: on a line too slow for every sample its ring overflows, and
    // the others can only hand over the same samples when the lead reads far enough from its oldest.
    [[nodiscard]] std::optional<std::uint32_t> leadFrom() const;
    // What a read of the lead tells of where its ring's oldest sample stands.
    void noteLeadRead(const ReadHead& head, int got, bool fromAsked,
                      std::chrono::steady_clock::time_point at);
    void place(StationRun& s, std::int64_t position, const std::uint16_t* words, std::uint16_t status);
    void publishDelivered();
    void countLost(std::uint16_t status, bool alreadyFlagged);

    TraceArea& area_;
    TraceRealTimeRecord* record_;
    std::vector<StationRun> stations_;
    int periodMs_;
    std::chrono::milliseconds linkTimeout_;
    SeparationMark separated_;
    std::uint16_t* bank_;
    std::uint32_t bankSamples_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
    std::int64_t base_ = -1; // sample number of area position 0
    std::int64_t shift_ = 0; // positions dropped by rebuilds
    std::uint32_t published_ = 0;
    bool full_ = false;
    std::map<std::int64_t, AsideRow> aside_; // by area position
    std::uint32_t totalPublished_ = 0;
    // Where the lead's ring had its oldest sample, and when; its oldest moves on with time.
    struct Anchor {
        std::int64_t first = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Anchor> anchor_;
    std::chrono::steady_clock::duration cycle_{}; // the time of the last pass over the stations
};

// Runs f under the lock of the real-time run: with the run when it is the one that fills a, else with
// nullptr. A rebuild of the area cannot run meanwhile.
void withRunFilling(const TraceArea* a, const std::function<void(RealTimeRun*)>& f);

} // namespace sorvin
