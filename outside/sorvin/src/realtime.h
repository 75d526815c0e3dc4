// The real-time run: the drives of the request's stations stream their rings into the program's area
// through one fill thread.
#pragma once

#include "drivecalls.h"
#include "state.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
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

class RealTimeRun {
public:
    RealTimeRun(TraceArea& area, TraceRealTimeRecord* record, std::vector<StationRun> stations, int periodMs);
    RealTimeRun(const RealTimeRun&) = delete;
    RealTimeRun& operator=(const RealTimeRun&) = delete;
    ~RealTimeRun();

    void start();
    // Ends the fill thread and waits for it.
    void stop();
    [[nodiscard]] const std::vector<StationRun>& stations() const noexcept { return stations_; }
    // On the caller's thread: rebuilds a full area, newest half first. True when it did.
    bool rebuildIfFull();

private:
    void run();
    // The samples read (negative: minus the error); with from, the drive drops older samples first.
    struct ReadHead {
        std::uint32_t first = 0; // sample number of the first sample handed over
        std::uint16_t lost = 0;  // samples the drive's ring dropped before it
    };
    [[nodiscard]] short readStation(StationRun& s, std::optional<std::uint32_t> from, int most,
                                    ReadHead& head);
    // Where the leading station is read from: on a line too slow for every sample its ring overflows, and
    // the others can only hand over the same samples when the lead reads far enough from its oldest.
    [[nodiscard]] std::optional<std::uint32_t> leadFrom() const;
    void place(StationRun& s, std::int64_t position, const std::uint16_t* words, std::uint16_t status);
    void publishDelivered();
    void countLost(std::uint16_t status, bool alreadyFlagged);

    TraceArea& area_;
    TraceRealTimeRecord* record_;
    std::vector<StationRun> stations_;
    int periodMs_;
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
    // The lead's oldest sample when its ring first overflowed, and when; its oldest moves on with time.
    struct Anchor {
        std::uint32_t first = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Anchor> anchor_;
    std::chrono::steady_clock::duration cycle_{}; // the time of the last pass over the stations
};

} // namespace sorvin
