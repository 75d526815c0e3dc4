// TraceStore: the control's own copy of the samples, the only samples it draws from. A load replaces the
// whole store; between loads the control never touches the host's memory.
//
// Every array is either absent or holds exactly sampleCount elements. A channel whose load failed, or that
// was not loaded, is absent: passes that read the store take an absent array as a channel without samples.
#pragma once

#include "ownedarray.h"
#include "traceanalogbuffers.h"

#include <array>
#include <cstdint>

namespace wavomat {

// Digital bit channel: its first and second byte array, one byte per sample each.
struct TraceDigitalBuffers {
    OwnedArray<std::uint8_t> dgBytes;
    OwnedArray<std::uint8_t> grgBytes;
};

struct TraceStore {
    std::int32_t sampleCount = 0;               // samples of the last load (0 before the first)
    std::array<TraceAnalogBuffers, 4> analog;   // CH1 to CH4
    std::array<TraceDigitalBuffers, 8> digital; // bits 1 to 8
    OwnedArray<std::uint16_t> statusMask; // the per-sample status words, present only with a real-time count

    // Number of status words: sampleCount while they are present, else 0.
    [[nodiscard]] std::int32_t statusCount() const noexcept {
        return static_cast<std::int32_t>(statusMask.size());
    }

    // Frees every analog and digital array and sets sampleCount to 0; the status words stay.
    void ReleaseTraceBuffers() noexcept {
        for (auto& channel : analog) {
            channel.release();
        }
        for (auto& bits : digital) {
            bits.dgBytes.release();
            bits.grgBytes.release();
        }
        sampleCount = 0;
    }
};

} // namespace wavomat
