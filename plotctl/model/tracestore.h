// TraceStore: the control's own copy of the samples, the only samples it draws from. A load replaces the
// whole store; a real-time refresh may instead append the samples published since (TraceLoader::append);
// between loads the control never touches the host's memory.
//
// Every array is either absent or holds exactly sampleCount elements. A channel whose load failed, or that
// was not loaded, is absent: passes that read the store take an absent array as a channel without samples.
#pragma once

#include "ownedarray.h"
#include "traceanalogbuffers.h"

#include <array>
#include <cstdint>
#include <optional>

namespace wavomat {

// Digital bit channel: its first and second byte array, one byte per sample each.
struct TraceDigitalBuffers {
    OwnedArray<std::uint8_t> dgBytes;
    OwnedArray<std::uint8_t> grgBytes;
};

// The host memory a load read, as the properties named it: a later refresh may append from the same
// memory instead of loading it all again.
struct LoadSource {
    std::int32_t count = 0;                     // the real-time count's handle
    std::int32_t status = 0;                    // the status words' handle
    std::array<std::int32_t, 4> channels{};     // handle of each channel loaded, 0 for one not loaded
    std::array<std::int32_t, 4> elementTypes{}; // its element type code
    bool digital = false;                       // the bits were loaded, from these handles
    std::array<std::int32_t, 8> dg{};
    std::array<std::int32_t, 8> grg{};
    friend bool operator==(const LoadSource&, const LoadSource&) = default;
};

struct TraceStore {
    std::int32_t sampleCount = 0;               // samples of the last load (0 before the first)
    std::array<TraceAnalogBuffers, 4> analog;   // CH1 to CH4
    std::array<TraceDigitalBuffers, 8> digital; // bits 1 to 8
    OwnedArray<std::uint16_t> statusMask; // the per-sample status words, present only with a real-time count
    // Counts the loads and appends: what is computed from the samples may be kept as long as it has not
    // changed.
    std::uint64_t loadGeneration = 0;
    // Where the last real-time load read from, when it read everything it was to read; nullopt otherwise.
    std::optional<LoadSource> source;
    // Samples the last refresh appended; 0 after a whole load.
    std::int32_t appended = 0;

    // Number of status words: sampleCount while they are present, else 0.
    [[nodiscard]] std::int32_t statusCount() const noexcept {
        return static_cast<std::int32_t>(statusMask.size());
    }

    // Makes every analog and digital array absent, sets sampleCount to 0 and starts a new load
    // generation; the status words stay. The
    // storage of the arrays is kept for the arrays of the load that follows (see OwnedArray), which hands
    // back what it did not use with trimStorage().
    void ReleaseTraceBuffers() noexcept {
        for (auto& channel : analog) {
            channel.clear();
        }
        for (auto& bits : digital) {
            bits.dgBytes.clear();
            bits.grgBytes.clear();
        }
        sampleCount = 0;
        ++loadGeneration;
        source.reset();
        appended = 0;
    }

    // Frees the storage of every absent array.
    void trimStorage() noexcept {
        for (auto& channel : analog) {
            channel.trim();
        }
        for (auto& bits : digital) {
            bits.dgBytes.trim();
            bits.grgBytes.trim();
        }
        statusMask.trim();
    }
};

} // namespace wavomat
