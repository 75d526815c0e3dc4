/*
 * Finds where a pixel column of samples ends and splits a masked window into runs of valid
 * samples. Both run builders make one pass over the status words, collecting valid samples in an
 * open run that a masked one closes. They differ in how they treat the run left open at the end.
 */
#include "samplecolumns.h"

#include <algorithm>

namespace wavomat {

// If samples 0 to 6 share an x, the probes go to 1, 3 and 7; halving between 3 and 7 then tries 5
// and 6 and returns 7.
std::int64_t columnEnd(const XMapping& x, std::int64_t i, std::int64_t end) noexcept {
    const std::int32_t column = x(i);
    std::int64_t inside = i; // maps to the column
    std::int64_t step = 1;
    std::int64_t outside = i + 1; // beyond it, once it is not end
    while (outside < end && x(outside) == column) {
        inside = outside;
        step *= 2;
        outside = inside + step;
    }
    // The last doubling may have jumped past end, which itself is never mapped.
    outside = std::min(outside, end);
    while (outside - inside > 1) {
        const std::int64_t middle = inside + (outside - inside) / 2;
        (x(middle) == column ? inside : outside) = middle;
    }
    return outside;
}

namespace {

bool valid(std::span<const std::uint16_t> mask, std::int64_t i) noexcept {
    // A negative i becomes a huge unsigned number, so samples on either side of the mask count as
    // masked.
    return static_cast<std::uint64_t>(i) < mask.size() && mask[static_cast<std::size_t>(i)] == 0;
}

} // namespace

std::vector<SampleRun> maskedAnalogRuns(std::span<const std::uint16_t> mask, std::int64_t first,
                                        std::int64_t count, std::size_t limit, std::uint64_t& maskReads) {
    std::vector<SampleRun> runs;
    SampleRun open;
    for (std::int64_t i = first; i < first + count; ++i) {
        ++maskReads;
        if (valid(mask, i)) {
            if (open.count == 0) {
                open.start = i;
            }
            ++open.count;
            continue;
        }
        if (open.count >= 2) {
            runs.push_back(open);
            if (runs.size() >= limit) {
                return runs;
            }
        }
        open = {};
    }
    // Pushed without a length check: status words 0 0 1 0 give the runs {0, 2} and {3, 1}, where
    // the digital builder keeps only {0, 2}.
    runs.push_back(open);
    return runs;
}

std::vector<SampleRun> maskedDigitalRuns(std::span<const std::uint16_t> mask, std::int64_t first,
                                         std::int64_t count, std::size_t limit, std::uint64_t& maskReads) {
    std::vector<SampleRun> runs;
    SampleRun open;
    const auto close = [&] {
        if (open.count >= 2 && runs.size() < limit) {
            runs.push_back(open);
        }
        open = {};
    };
    for (std::int64_t i = first; i < first + count && runs.size() < limit; ++i) {
        ++maskReads;
        if (valid(mask, i)) {
            if (open.count == 0) {
                open.start = i;
            }
            ++open.count;
        } else {
            close();
        }
    }
    close();
    return runs;
}

} // namespace wavomat
