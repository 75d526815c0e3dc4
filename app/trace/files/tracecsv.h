// The CSV export of a trace: the header's description, the settings, the channel labels and names, then
// one row per sample with the time, the analog values in engineering units and the digital levels. The
// header lines take texts of the language library as formats, filled by fillChecked. Lines end CR LF.
#pragma once

#include "trace/files/wvfheader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace drovane {

// The samples an export reads: the analog columns, the per-bit arrays of the digital channels (digital
// channel j in bits[j]), and how many samples each holds.
struct TraceCsvSamples {
    std::array<const std::int32_t*, 4> analog{};
    std::array<const std::uint8_t*, 8> digital{};
    std::uint32_t count = 0;
};

using TextById = std::function<std::string(std::uint32_t id)>;

// The whole export of the trace described by header.
[[nodiscard]] std::string buildTraceCsv(const WvfHeader& header, const TraceCsvSamples& samples,
                                        const TextById& text);

// One analog value: gain x raw + offset with decimals digits, or, with none, truncated to a whole number.
[[nodiscard]] std::string csvAnalogValue(float gain, float offset, std::int32_t raw, int decimals);

} // namespace drovane
