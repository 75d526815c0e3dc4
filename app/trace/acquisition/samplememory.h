// SampleMemory: the plot's way into the sample memory on show. The plot control takes a handle of the
// host-buffer registry in place of an address, so this object registers every buffer of the trace areas
// (A's four channel buffers, the sample counts of A and of B, the 16 bit arrays, the status buffer) and a
// dummy word for channels without memory, and hands out the handles.
//
// renew() follows the areas: a buffer that moved, grew or went is registered anew (its handle changes),
// the others keep theirs. release() takes every registration back, and must run before the trace library
// frees the buffers (freeTraceAreas does both). User-interface thread only; a registration's end waits
// for a plot read in progress.
#pragma once

#include "platform/component/hostbuffer.h"
#include "trace/acquisition/traceareas.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace drovane {

class SampleMemory {
public:
    using Handle = plat::com::HostBufferHandle;

    SampleMemory();
    SampleMemory(const SampleMemory&) = delete;
    SampleMemory& operator=(const SampleMemory&) = delete;
    ~SampleMemory();

    // Registers what the areas hold now. The status buffer counts areas.statusSamples words.
    void renew(const TraceAreas& areas, const std::uint16_t* status);
    // Unregisters everything but the dummy word.
    void release() noexcept;

    // Handle of channel buffer i (0..3), of bit array j (0..7) of B or C, of the counts, of the status
    // buffer; 0 for memory that is not there.
    [[nodiscard]] Handle channel(int i) const noexcept;
    [[nodiscard]] Handle bitsB(int j) const noexcept;
    [[nodiscard]] Handle bitsC(int j) const noexcept;
    [[nodiscard]] Handle countA() const noexcept { return countA_.reg.handle(); }
    [[nodiscard]] Handle countB() const noexcept { return countB_.reg.handle(); }
    [[nodiscard]] Handle status() const noexcept { return status_.reg.handle(); }
    // A word of zeros that stands in for a missing buffer.
    [[nodiscard]] Handle dummy() const noexcept { return dummy_.handle(); }

private:
    struct Slot {
        const void* data = nullptr;
        std::size_t bytes = 0;
        plat::com::HostBufferRegistration reg;

        void set(const void* newData, std::size_t newBytes);
    };

    std::array<Slot, kTraceAreaChannels> channels_;
    std::array<Slot, kTraceBitChannels> bitsB_;
    std::array<Slot, kTraceBitChannels> bitsC_;
    Slot countA_;
    Slot countB_;
    Slot status_;
    std::int32_t dummyWord_ = 0;
    plat::com::HostBufferRegistration dummy_;
};

// Unregisters the sample memory, then has the trace library free its buffers, and clears the buffer
// addresses of the area records so that nothing points at freed memory.
void freeTraceAreas(SampleMemory& memory, TraceAreas& areas);

} // namespace drovane
