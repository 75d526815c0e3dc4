// Locks, links, areas and the status words.
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "kestrom/result.h"
#include "kestrom/tracelock.h"
#include "lumeqa/lumeqa.h"
#include "realtime.h"
#include "state.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using sorvin::state;

namespace {

constexpr int kTraceLockKind = 1;

constexpr std::uint32_t kSeparationBlock = 4096;

// From this many samples on, a separation writes its bit arrays past the cache: arrays this long do not
// stay in it anyway, and a plain store would first read every line it overwrites.
constexpr std::uint32_t kSeparationStreamFrom = 64 * 1024;

// A block's words as two byte planes: bits 0..7 of each word, then bits 8..15.
struct BytePlanes {
    alignas(16) std::array<std::uint8_t, kSeparationBlock> low;
    alignas(16) std::array<std::uint8_t, kSeparationBlock> high;
};

void splitBytePlanes(const std::int32_t* words, std::uint32_t n, BytePlanes& planes) noexcept {
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i byte = _mm_set1_epi32(0xFF);
    const auto pack = [](__m128i a, __m128i b, __m128i c, __m128i d) {
        return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    };
    for (; i + 16 <= n; i += 16) {
        const auto load = [&](std::uint32_t q) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i + 4 * q));
        };
        const __m128i w0 = load(0);
        const __m128i w1 = load(1);
        const __m128i w2 = load(2);
        const __m128i w3 = load(3);
        const auto lowOf = [&](__m128i w) { return _mm_and_si128(w, byte); };
        const auto highOf = [&](__m128i w) { return _mm_and_si128(_mm_srli_epi32(w, 8), byte); };
        _mm_store_si128(reinterpret_cast<__m128i*>(planes.low.data() + i),
                        pack(lowOf(w0), lowOf(w1), lowOf(w2), lowOf(w3)));
        _mm_store_si128(reinterpret_cast<__m128i*>(planes.high.data() + i),
                        pack(highOf(w0), highOf(w1), highOf(w2), highOf(w3)));
    }
#endif
    for (; i < n; ++i) {
        const auto word = static_cast<std::uint32_t>(words[i]);
        planes.low[i] = static_cast<std::uint8_t>(word & 0xFFU);
        planes.high[i] = static_cast<std::uint8_t>((word >> 8) & 0xFFU);
    }
}

// Bit `bit` (0..7) of n bytes as levels 0 and 1; the levels never overlap the bytes. Streamed, the levels'
// lines are written whole without being read first.
void separateBit(const std::uint8_t* __restrict bytes, std::uint32_t n, int bit,
                 std::uint8_t* __restrict levels, bool stream) noexcept {
    std::uint32_t i = 0;
#if defined(__SSE2__)
    constexpr std::uint32_t kVector = sizeof(__m128i);
    const std::uint32_t head =
        static_cast<std::uint32_t>((kVector - reinterpret_cast<std::uintptr_t>(levels) % kVector) % kVector);
    for (; i < std::min(head, n); ++i) {
        levels[i] = static_cast<std::uint8_t>((bytes[i] >> bit) & 1);
    }
    // A 16-bit shift moves each byte's bit `bit` to its bit 0; the mask drops what came from its neighbour.
    const __m128i one = _mm_set1_epi8(1);
    const __m128i count = _mm_cvtsi32_si128(bit);
    for (; i + kVector <= n; i += kVector) {
        const __m128i level = _mm_and_si128(
            _mm_srl_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), count), one);
        auto* const to = reinterpret_cast<__m128i*>(levels + i);
        if (stream) {
            _mm_stream_si128(to, level);
        } else {
            _mm_store_si128(to, level);
        }
    }
#else
    static_cast<void>(stream);
#endif
    for (; i < n; ++i) {
        levels[i] = static_cast<std::uint8_t>((bytes[i] >> bit) & 1);
    }
}

// Samples from .. to - 1 of the words into the bit areas, then both publish to.
void separateWords(const std::int32_t* words, std::uint32_t from, std::uint32_t to, TraceBitArea& b,
                   TraceBitArea* c) noexcept {
    // Block by block: the block's words are split into their two low bytes, which stay in the cache while
    // each bit's array takes its levels from them in one pass.
    const bool stream = to - from >= kSeparationStreamFrom;
    BytePlanes planes;
    for (std::uint32_t at = from; at < to; at += kSeparationBlock) {
        const std::uint32_t n = std::min(kSeparationBlock, to - at);
        splitBytePlanes(words + at, n, planes);
        for (int k = 0; k < kTraceBitChannels; ++k) {
            separateBit(planes.low.data(), n, k, b.bits[static_cast<std::size_t>(k)] + at, stream);
            if (c != nullptr) {
                separateBit(planes.high.data(), n, k, c->bits[static_cast<std::size_t>(k)] + at, stream);
            }
        }
    }
#if defined(__SSE2__)
    if (stream) {
        // The streamed levels are in memory, in order, before the counts below publish them.
        _mm_sfence();
    }
#endif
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
