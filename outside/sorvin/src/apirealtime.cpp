// The real-time trace: start, stop and the trigger status.
#include "drivecalls.h"
#include "kestrom/linksettings.h"
#include "lumeqa/lumeqa.h"
#include "realtime.h"
#include "state.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>

using sorvin::kDigitalChannel;
using sorvin::state;

namespace {

// Starts, polls and stops the one real-time run that can exist at a time. TrgRealTimeTrace1 groups
// the request's channels by station, sets up and starts each drive, and hands the stations to a
// RealTimeRun in the slot. getTrgStatus rebuilds a full area and withRunFilling lends the run to a
// separation, both under the slot's mutex, so the two never work on the area at once.
// setTraceStopFlg takes the run out of the slot and stops it, then its drives.
struct RunSlot {
    std::mutex mutex;
    std::unique_ptr<sorvin::RealTimeRun> run;
};

RunSlot& slot() {
    static RunSlot s;
    return s;
}

// The code is the period's position in the table: 1 ms gives 0, 10 ms gives 3, 200 ms gives 7. A
// period that is not listed gives -1, which the start refuses.
int periodCode(int periodMs) {
    constexpr std::array<int, 8> kPeriods = {1, 2, 5, 10, 20, 50, 100, 200};
    const auto it = std::find(kPeriods.begin(), kPeriods.end(), periodMs);
    return it == kPeriods.end() ? -1 : static_cast<int>(it - kPeriods.begin());
}

// The source bytes of channel i: analog from bytes 10.. of the block (or the request's function kind and
// number without one), digital from bytes 18.. (file number x 16 + bit).
std::pair<std::uint8_t, std::uint8_t> analogSource(const TraceRequest& r, int i) {
    const auto at = static_cast<std::size_t>(i);
    // The pair is number first, then kind; channel 2 reads bytes 14 and 15.
    if (r.triggerBlock != nullptr) {
        return {r.triggerBlock[10 + 2 * at], r.triggerBlock[11 + 2 * at]};
    }
    return {r.fncNos[at], r.fncKinds[at]};
}

// In the block the digital bytes are swapped in pairs, hence k ^ 1: channel 0 is byte 19 and
// channel 1 is byte 18. The request's own bitPositions are in plain order.
std::uint8_t digitalSource(const TraceRequest& r, int k) {
    return r.triggerBlock != nullptr ? r.triggerBlock[18 + static_cast<std::size_t>(k ^ 1)]
                                     : r.bitPositions[static_cast<std::size_t>(k)];
}

// The stations of the request with their channels, in the order of their first channel.
std::vector<sorvin::StationRun> stationsOf(const TraceRequest& r) {
    std::vector<sorvin::StationRun> runs;
    const int channels = r.analogCount + r.digitalCount;
    for (int i = 0; i < channels; ++i) {
        const int station = r.stations[static_cast<std::size_t>(i)];
        auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& s) { return s.station == station; });
        if (it == runs.end()) {
            // The handle comes from the station's first channel; later channels of the same
            // station only add their index.
            runs.push_back(sorvin::StationRun{
                r.handles[static_cast<std::size_t>(i)], station, {}, {}, 0, false, 0, std::nullopt});
            it = runs.end() - 1;
        }
        if (i < r.analogCount) {
            it->analogChannels.push_back(i);
        } else {
            // Digital channels are counted from 0 after the analog ones: with two analog channels,
            // i = 3 is digital channel 1.
            it->digitalChannels.push_back(i - r.analogCount);
        }
    }
    return runs;
}

// Packs a station's channels without gaps: if it has analog channels 0 and 2 of the request, they
// become its words 0 and 1. The source is looked up by the request's index, the place in the block
// by the station's.
sorvin::DriveSetup setupOf(const TraceRequest& r, const sorvin::StationRun& s, int code) {
    sorvin::DriveSetup setup;
    setup.mode = 1;
    setup.analogCount = static_cast<int>(s.analogChannels.size());
    setup.digitalCount = static_cast<int>(s.digitalChannels.size());
    setup.block[1] = static_cast<std::uint8_t>(code);
    for (std::size_t w = 0; w < s.analogChannels.size(); ++w) {
        const auto [number, kind] = analogSource(r, s.analogChannels[w]);
        setup.block[10 + 2 * w] = number;
        setup.block[11 + 2 * w] = kind;
    }
    for (std::size_t j = 0; j < s.digitalChannels.size(); ++j) {
        setup.block[18 + (j ^ 1U)] = digitalSource(r, s.digitalChannels[j]);
    }
    return setup;
}

// Results are ignored so that one drive that does not answer does not keep the rest from being
// stopped.
void stopStations(std::span<const sorvin::StationRun> runs) {
    for (const sorvin::StationRun& s : runs) {
        (void)sorvin::controlDrive(s.handle, false, nullptr);
    }
}

// Returns the 0 that means a failed start, so that callers can return it directly; the reason is
// in the error word.
short startFailure(short code) {
    state().words.error = code;
    return 0;
}

// The time-out of the links (KORV.SET), as the link library raises it.
std::chrono::milliseconds linkTimeout() {
    SPrdSup_Data settings{};
    (void)srvPrd_Set_Rd(&settings); // a missing file reads as its defaults
    return std::chrono::milliseconds(std::max(settings.nTimeOut, LUMEQA_TIMEOUT_FLOOR_MS));
}

} // namespace

namespace sorvin {

// f is called in either case, with null unless a is the very record the current run fills. It runs
// under the slot's mutex, so it must not start, stop or poll the trace.
void withRunFilling(const TraceArea* a, const std::function<void(RealTimeRun*)>& f) {
    const std::lock_guard lock(slot().mutex);
    RealTimeRun* run = slot().run.get();
    f(run != nullptr && &run->area() == a ? run : nullptr);
}

} // namespace sorvin

SORVIN_API short TrgRealTimeTrace1(TraceRequest* request, int /*unused2*/, int /*unused3*/, TraceArea* a,
                                   TraceBitArea* /*b*/, TraceBitArea* /*c*/, TraceRealTimeRecord* record,
                                   int periodMs, int /*unused9*/, int /*unused10*/, int* flags,
                                   int /*unused12*/, std::int16_t /*unused13*/, int /*spanMs*/) {
    // Held until the run is in the slot, so that two starts cannot both find it empty.
    const std::lock_guard lock(slot().mutex);
    state().words.status = 0;
    if (slot().run) {
        return startFailure(SORVIN_START_RUNNING);
    }
    const int code = periodCode(periodMs);
    // The digital word takes one of the four area channels, which leaves three for analog: 3
    // analog and 2 digital pass, 4 and 1 do not.
    if (request == nullptr || a == nullptr || code < 0 || request->analogCount < 0 ||
        request->digitalCount < 0 || request->digitalCount > 8 ||
        request->analogCount + request->digitalCount == 0 ||
        request->analogCount > (request->digitalCount > 0 ? 3 : 4)) {
        return startFailure(SORVIN_START_ARGUMENT);
    }
    const int used = request->analogCount + (request->digitalCount > 0 ? 1 : 0);
    for (int c = 0; c < used; ++c) {
        // The last channel in use is the digital word when there is one. With one analog channel
        // and some digital ones, only area channel 0 and kDigitalChannel need buffers.
        const std::size_t area =
            request->digitalCount > 0 && c == used - 1 ? kDigitalChannel : static_cast<std::size_t>(c);
        if (a->channels[area] == nullptr || a->capacity == 0) {
            return startFailure(SORVIN_START_MEMORY);
        }
    }
    std::vector<sorvin::StationRun> runs = stationsOf(*request);
    // The lead starts last: every sample it takes, the others have taken too, so that no row of the first
    // reads is the lead's alone.
    for (std::size_t i = runs.size(); i-- > 0;) {
        sorvin::CallResult r =
            sorvin::setUpDrive(runs[i].handle, setupOf(*request, runs[i], code), &runs[i].signs);
        if (r.ok()) {
            r = sorvin::controlDrive(runs[i].handle, true, nullptr);
        }
        if (!r.ok()) {
            // The loop counts down, so the stations already started are those after i: of three, a
            // failure at index 1 stops only index 2.
            stopStations(std::span(runs).subspan(i + 1));
            const bool lost = r.error == SORVIN_ERR_LINK || r.error == SORVIN_ERR_NO_ANSWER;
            return startFailure(lost ? SORVIN_START_LINK : SORVIN_START_REFUSED);
        }
    }
    if (flags != nullptr) {
        *flags = 0;
    }
    request->realTime = 1;
    state().words.error = SORVIN_OK;
    try {
        // The run works on the program's own area, which must therefore outlive it.
        slot().run =
            std::make_unique<sorvin::RealTimeRun>(*a, record, std::move(runs), periodMs, linkTimeout());
        slot().run->start();
    } catch (const std::exception&) {
        slot().run.reset();
        return startFailure(SORVIN_START_MEMORY);
    }
    return 1;
}

SORVIN_API short setTraceStopFlg(int flag) {
    if (flag != 1) {
        return 0;
    }
    std::unique_ptr<sorvin::RealTimeRun> run;
    {
        const std::lock_guard lock(slot().mutex);
        // Moved out under the lock but stopped outside it, so that a status poll is not held up
        // while the run ends and the drives answer. A second stop finds the slot empty and does
        // nothing.
        run = std::move(slot().run);
    }
    if (run) {
        run->stop();
        stopStations(run->stations());
    }
    return 0;
}

// Acts only on command 0. Returns 1 when every station of the request accepted the stop, otherwise
// 0.
SORVIN_API short MultiInvTraceCommand(TraceRequest* request) {
    if (request == nullptr || request->command != 0) {
        return 0;
    }
    setTraceStopFlg(1);
    bool ok = true;
    for (const sorvin::StationRun& s : stationsOf(*request)) {
        // The call stands left of && so that each station is still told to stop after an earlier
        // one failed.
        ok = sorvin::controlDrive(s.handle, false, nullptr).ok() && ok;
    }
    return ok ? 1 : 0;
}

// Polling also does work: a full area is rebuilt here, on the caller's thread, and the rebuilt
// flag is raised until ResetOffRingBuffSts clears it. Either pointer may be null.
SORVIN_API std::int16_t getTrgStatus(std::uint16_t* channel, std::uint16_t* index) {
    {
        const std::lock_guard lock(slot().mutex);
        if (slot().run && slot().run->rebuildIfFull()) {
            state().words.raise(SORVIN_TRG_REBUILT);
        }
    }
    if (channel != nullptr) {
        *channel = state().words.channel;
    }
    if (index != nullptr) {
        *index = state().words.index;
    }
    return state().words.trigger;
}

SORVIN_API short ResetOffRingBuffSts(void) {
    state().words.clear(SORVIN_TRG_REBUILT);
    return SORVIN_OK;
}
