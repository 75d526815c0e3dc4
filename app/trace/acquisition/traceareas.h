// The records of the sample memory on show: area A with its four channel buffers, the bit areas B and C
// of the digital word, the state of the trace and the per-sample status buffer. The trace library
// allocates and fills the buffers; the view, the document and, through handles, the plot read them.
#pragma once

#include "sorvin/tracearea.h"

#include <atomic>
#include <cstdint>

namespace drovane {

// TraceState.
inline constexpr std::int32_t kTraceIdle = 0;
inline constexpr std::int32_t kTraceRunning = 1;
inline constexpr std::int32_t kTraceStopping = 2;

struct TraceAreas {
    TraceArea a;
    TraceBitArea b;
    TraceBitArea c;
    std::int32_t traceState = kTraceIdle;
    TraceRealTimeRecord realTime;
    // Samples of the status buffer the last allocateStatusBuffer asked for (0: none).
    std::uint32_t statusSamples = 0;

    // A's sample count as the library published it.
    [[nodiscard]] std::uint32_t sampleCount() const noexcept {
        return std::atomic_ref<const std::uint32_t>(a.count).load(std::memory_order_acquire);
    }
    [[nodiscard]] bool hasSamples() const noexcept { return a.channels[0] != nullptr && sampleCount() > 0; }
};

// Names an area record: "R1" for real-time and loaded traces, "S1" for triggered captures.
void nameArea(char (&name)[10], const char* text);

// Has the trace library allocate the status buffer for bytes / 4 samples and notes its size. False when
// it could not.
bool allocateStatusBuffer(TraceAreas& areas, int bytes);

} // namespace drovane
