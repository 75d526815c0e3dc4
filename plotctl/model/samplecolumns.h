// Walking a window of samples by the x its samples map to, and the runs of samples that masked mode
// draws. Shared by every point builder.
#pragma once

#include "plotgeometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wavomat {

// Samples start .. start + count - 1.
struct SampleRun {
    std::int64_t start = 0;
    std::int64_t count = 0;
    friend bool operator==(const SampleRun&, const SampleRun&) = default;
};

// One past the last sample j in [i, end) that maps to the x of sample i. x is monotonic, so the samples of
// one x are consecutive: found by doubling steps and then halving, without looking at the others.
[[nodiscard]] std::int64_t columnEnd(const XMapping& x, std::int64_t i, std::int64_t end) noexcept;

// The runs of an analog graph in masked mode, over samples first .. first + count - 1: a run holds valid
// samples (status word 0) that follow each other; the first masked sample after a valid one closes it,
// and a closed run of fewer than two samples is dropped. Once limit runs are closed the building stops;
// otherwise the run still open at the end is the last, whatever it holds (also nothing). mask holds the
// status words of the whole record; maskReads grows by the words read.
[[nodiscard]] std::vector<SampleRun> maskedAnalogRuns(std::span<const std::uint16_t> mask, std::int64_t first,
                                                      std::int64_t count, std::size_t limit,
                                                      std::uint64_t& maskReads);

// The runs of a digital bit in masked mode: every run of at least two valid samples, the first limit of them.
[[nodiscard]] std::vector<SampleRun> maskedDigitalRuns(std::span<const std::uint16_t> mask,
                                                       std::int64_t first, std::int64_t count,
                                                       std::size_t limit, std::uint64_t& maskReads);

} // namespace wavomat
