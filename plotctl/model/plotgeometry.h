// Arithmetic of the logical drawing space. Products are taken in 64 bits or in floating point; a
// coordinate computed from a scale is held to +-kCoordLimit before it is truncated, so that no value of a
// property can overflow a position.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wavomat {

struct PointXY {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PointXY&, const PointXY&) = default;
};

struct RectXY {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const RectXY&, const RectXY&) = default;
};

// Far beyond any output, small enough that sums of a few coordinates stay within 32 bits.
inline constexpr double kCoordLimit = 1'000'000;

// The height of one division of the grid and of an analog graph's band, in layout units.
inline constexpr std::int64_t kDivision = 60;

[[nodiscard]] constexpr std::int32_t sat32(std::int64_t v) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// v held to +-limit and truncated toward zero; NaN gives 0.
[[nodiscard]] inline std::int64_t truncClamped(double v, double limit = kCoordLimit) noexcept {
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(v, -limit, limit));
}

// x of sample i: GraphLeft + trunc((i - WindowStart) x PixelsPerSample), the product in single precision.
// Never decreasing in i for a PixelsPerSample of 0 or more, never increasing below.
struct XMapping {
    std::int32_t graphLeft = 0;
    std::int64_t windowStart = 0;
    float pixelsPerSample = 0;

    [[nodiscard]] std::int32_t operator()(std::int64_t i) const noexcept {
        const float product = static_cast<float>(i - windowStart) * pixelsPerSample;
        return sat32(graphLeft + truncClamped(product));
    }
    friend bool operator==(const XMapping&, const XMapping&) = default;
};

// y of a raw sample of an analog graph: ZeroY - trunc((raw - Offset) x K / S) - bias, with
// K = (Bottom - Top) x Gain and S the span of the range in raw units times the divisor; every point lies
// at ZeroY - bias when S is 0. Monotonic in raw.
struct YMapping {
    std::int32_t zeroY = 0;
    std::int64_t offset = 0;
    double k = 0;
    double s = 0;
    std::int32_t bias = 0;

    [[nodiscard]] std::int32_t operator()(std::int64_t raw) const noexcept {
        const std::int64_t scaled = s == 0 ? 0 : truncClamped(static_cast<double>(raw - offset) * k / s);
        return sat32(std::int64_t{zeroY} - scaled - bias);
    }
    friend bool operator==(const YMapping&, const YMapping&) = default;
};

} // namespace wavomat
