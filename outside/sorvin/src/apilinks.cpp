// Locks, links, areas and the status words.
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "kestrom/result.h"
#include "kestrom/tracelock.h"
#include "lumeqa/lumeqa.h"
#include "realtime.h"
#include "state.h"

#include <algorithm>

using sorvin::state;

namespace {

constexpr int kTraceLockKind = 1;

constexpr std::uint32_t kSeparationBlock = 4096;

// Bit `bit` of n words as levels 0 and 1; the arrays never overlap the words. A whole block has a fixed
// count, which lets the compiler vectorise its loop.
void separateBit(const std::int32_t* __restrict words, std::uint32_t n, int bit,
                 std::uint8_t* __restrict levels) noexcept {
    if (n == kSeparationBlock) {
        for (std::uint32_t i = 0; i < kSeparationBlock; ++i) {
            levels[i] = static_cast<std::uint8_t>((words[i] >> bit) & 1);
        }
        return;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        levels[i] = static_cast<std::uint8_t>((words[i] >> bit) & 1);
    }
}

// Samples from .. to - 1 of the words into the bit areas, then both publish to.
void separateWords(const std::int32_t* words, std::uint32_t from, std::uint32_t to, TraceBitArea& b,
                   TraceBitArea* c) noexcept {
    // Block by block, one bit at a time: the words of a block stay in the cache and each bit's loop is
    // one plain pass the compiler can vectorise.
    for (std::uint32_t at = from; at < to; at += kSeparationBlock) {
        const std::uint32_t n = std::min(kSeparationBlock, to - at);
        const std::int32_t* const block = words + at;
        for (int k = 0; k < kTraceBitChannels; ++k) {
            separateBit(block, n, k, b.bits[static_cast<std::size_t>(k)] + at);
            if (c != nullptr) {
                separateBit(block, n, 8 + k, c->bits[static_cast<std::size_t>(k)] + at);
            }
        }
    }
    sorvin::publish(b.count, to);
    if (c != nullptr) {
        sorvin::publish(c->count, to);
    }
}

} // namespace

SORVIN_API short TrgComPortLock(int* port) {
    if (port == nullptr) {
        return SORVIN_ERR_START;
    }
    SPrdSup_Data settings{};
    (void)srvPrd_Set_Rd(&settings); // a missing file reads as its defaults
    const std::lock_guard lock(state().lockMutex);
    if (!state().ports.insert(settings.nComPort).second) {
        return SORVIN_ERR_IN_USE;
    }
    *port = settings.nComPort;
    return 0;
}

SORVIN_API short TrgComPortUnLock(int port) {
    const std::lock_guard lock(state().lockMutex);
    return state().ports.erase(port) == 1 ? 0 : SORVIN_ERR_START;
}

SORVIN_API short TrgTraceLock(int* lock) {
    if (lock == nullptr) {
        return SORVIN_ERR_START;
    }
    const std::lock_guard guard(state().lockMutex);
    if (state().traceLock || srvPrd_TraceLock(kTraceLockKind) != SRVPRD_OK) {
        return SORVIN_ERR_IN_USE;
    }
    state().traceLock = true;
    *lock = kTraceLockKind;
    return 0;
}

SORVIN_API short TrgTraceUnlock(void) {
    const std::lock_guard guard(state().lockMutex);
    if (!state().traceLock) {
        return SORVIN_ERR_START;
    }
    state().traceLock = false;
    (void)srvPrd_TraceUnlock(kTraceLockKind);
    return 0;
}

SORVIN_API short TrgNetOpen(int station, int* handle) {
    if (handle == nullptr) {
        return SORVIN_ERR_START;
    }
    int opened = -1;
    if (station < 1 || station > 0xFFFF || srvPrd_Onc_Net_Open(static_cast<short>(station), &opened) != 0) {
        *handle = -1;
        return SORVIN_ERR_OPEN;
    }
    *handle = opened;
    return 0;
}

SORVIN_API short TrgNetClose(int handle) {
    state().stop.raise();
    return Onc_Net_Close(handle) == LUMEQA_OK ? 0 : SORVIN_ERR_OPEN;
}

SORVIN_API std::int16_t getTrgStatus(std::uint16_t* channel, std::uint16_t* index);

SORVIN_API std::int16_t getStatus(void) {
    return state().words.status.load();
}

SORVIN_API std::int16_t getErrStatus(void) {
    return state().words.error.load();
}

SORVIN_API short GetTraceDataAreaToFill(int /*id*/, TraceArea* a, int channelBytes,
                                        const std::uint32_t* written) {
    if (a == nullptr || channelBytes <= 0 || channelBytes % 4 != 0) {
        return 0;
    }
    return state().buffers.channels(*a, static_cast<std::uint32_t>(channelBytes / 4), written) ? 1 : 0;
}

SORVIN_API short GetTraceDataArea(int id, TraceArea* a, int channelBytes) {
    return GetTraceDataAreaToFill(id, a, channelBytes, nullptr);
}

SORVIN_API short GetBnkStsAreaToFill(int bytes, std::uint32_t written) {
    if (bytes <= 0) {
        return 0;
    }
    return state().buffers.bank(static_cast<std::uint32_t>(bytes / 4), written) ? 1 : 0;
}

SORVIN_API short GetBnkStsArea(int bytes) {
    return GetBnkStsAreaToFill(bytes, 0);
}

SORVIN_API std::uint16_t* getBankBuff(void) {
    return state().buffers.bankBuffer();
}

SORVIN_API short DeleteIDTraceArea(int /*id*/, int /*how*/) {
    state().buffers.clear();
    return 0;
}

SORVIN_API short TrgDigitalMemSeparation(TraceArea* a, int channel, TraceBitArea* b, TraceBitArea* c) {
    if (a == nullptr || b == nullptr || channel < 1 || channel > kTraceAreaChannels) {
        return 0;
    }
    short result = 0;
    // Under the run's lock: the area of the running real-time trace is neither rebuilt nor split twice at
    // once, and only its samples published since the last split need splitting.
    sorvin::withRunFilling(a, [&](sorvin::RealTimeRun* run) {
        const std::int32_t* words = a->channels[static_cast<std::size_t>(channel - 1)];
        const std::uint32_t count = std::atomic_ref<std::uint32_t>(a->count).load(std::memory_order_acquire);
        const std::uint32_t room = std::max(a->capacity, 1U);
        // A count past the area's room is never separated past the room of the bit arrays.
        const std::uint32_t written = std::min(count, room);
        bool freshB = false;
        bool freshC = false;
        if (words == nullptr || !state().buffers.bits(*b, room, written, &freshB) ||
            (c != nullptr && !state().buffers.bits(*c, room, written, &freshC))) {
            return;
        }
        const std::uint32_t done =
            run != nullptr && !freshB && !freshC ? std::min(run->separatedInto(b, c), written) : 0;
        separateWords(words, done, written, *b, c);
        if (run != nullptr) {
            run->noteSeparated(b, c, written);
        }
        result = 1;
    });
    return result;
}

SORVIN_API short setMonitorKind(int /*tab*/) {
    return 0;
}
