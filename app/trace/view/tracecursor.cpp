/*
 * Works out where cursors and the visible window move, which sample or level lies under a point,
 * and how raw values become text. Nothing here keeps state between calls: the caller passes in
 * positions and limits and applies the result itself. An empty optional means there is no move to
 * make or no value to give. For texts, channelConversion first turns a formula into gain, decimals
 * and sign, which convertedText then applies to raw values.
 */
#include "trace/view/tracecursor.h"

#include "platform/text.h"
#include "trace/scope/tracetables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drovane {

namespace {

constexpr int kDrawingAreaChars = 25;
constexpr int kDrawingAreaGap = 5;
constexpr int kDefaultCharWidth = 6;
constexpr int kMostDecimals = 6;
constexpr std::uint16_t kSignedBit = 0x8000;

// A float truncated into the range of a 64-bit integer.
long long wholePart(double v) noexcept {
    constexpr auto lo = static_cast<double>(std::numeric_limits<long long>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<long long>::max());
    return static_cast<long long>(std::clamp(std::trunc(v), lo, hi));
}

} // namespace

// The step is added in 64 bits, so the sum cannot overflow an int, and the result is held to
// 0..count - 1. With 100 samples, kScrollToEnd aims at 100 and lands on 99.
std::optional<int> cursorTarget(int code, int pos, int old, int count) noexcept {
    if (count <= 0) {
        return std::nullopt;
    }
    long long step = 0;
    switch (code) {
    case kScrollLineBack:
        step = -1;
        break;
    case kScrollLineOn:
        step = 1;
        break;
    case kScrollPageBack:
        step = -10;
        break;
    case kScrollPageOn:
        step = 10;
        break;
    case kScrollThumbTrack:
        // A thumb position equal to count passes and is held to the last sample below; only one
        // beyond it is refused.
        if (pos > count) {
            return std::nullopt;
        }
        step = static_cast<long long>(pos) - old;
        break;
    case kScrollToStart:
        step = -static_cast<long long>(old);
        break;
    case kScrollToEnd:
        step = static_cast<long long>(count) - old;
        break;
    default:
        return std::nullopt;
    }
    const long long p = old + step;
    return p <= 0 ? 0 : static_cast<int>(std::min<long long>(p, count - 1));
}

// Gives a new window start only if the cursor was in view before its move, so a window scrolled
// away from it stays put. One sample of margin is kept: with start 100 and visible 50, p = 100
// gives 99 and p = 150 gives 101.
std::optional<int> windowForCursor(int old, int p, int start, int visible) noexcept {
    const int end = visible + start;
    if (old < start || old > end) {
        return std::nullopt;
    }
    if (p - 1 < start || p == 0) {
        return std::max(p - 1, 0);
    }
    if (p + 1 > end) {
        return p - visible + 1;
    }
    return std::nullopt;
}

std::optional<TimeBarStep> timeBarStep(int code, int count) noexcept {
    switch (code) {
    case kScrollLineBack:
        return TimeBarStep{-1, false};
    case kScrollLineOn:
        return TimeBarStep{1, true};
    case kScrollPageBack:
        return TimeBarStep{-10, false};
    case kScrollPageOn:
        return TimeBarStep{10, true};
    // Both go by the whole count, and so land at the start through the move's out-of-range result.
    case kScrollToStart:
        return TimeBarStep{count, false};
    case kScrollToEnd:
        return TimeBarStep{count, true};
    default:
        return std::nullopt;
    }
}

// A negative last counts as 0, so an empty trace gives start 0.
int clampWindowStart(long long s, int last) noexcept {
    if (s < 0) {
        return 0;
    }
    return static_cast<int>(std::min<long long>(s, std::max(last, 0)));
}

CursorPair moveCursorPair(CursorPair from, double d, double upper, double last) noexcept {
    const double a = from.a + d;
    const double b = from.b + d;
    // The cursor that goes furthest past an end stops there, so that neither leaves the samples.
    if (std::min(a, b) < 0) {
        // The shift is taken from the old positions, which keeps the cursors' distance: {10, 30}
        // moved by -15 becomes {0, 20}, not {0, 15}.
        const double shift = -std::min(from.a, from.b);
        return {from.a + shift, from.b + shift};
    }
    if (std::max(a, b) >= upper) {
        // With upper 100 and last 99, {10, 90} moved by 20 becomes {19, 99}.
        const double shift = last - std::max(from.a, from.b);
        return {from.a + shift, from.b + shift};
    }
    return {a, b};
}

// Without a width, half the height stands in, whatever its sign: a height of -12 gives 6.
int plotCharWidth(int fontWidth, int fontHeight) noexcept {
    if (fontWidth != 0) {
        return std::abs(fontWidth);
    }
    return fontHeight != 0 ? std::abs(fontHeight) / 2 : kDefaultCharWidth;
}

std::optional<PlotHit> hitTestTime(const TimeHitInput& in) noexcept {
    const int left = kDrawingAreaChars * in.charWidth + kDrawingAreaGap;
    const double start = in.windowStart;
    const double span = in.visible;
    if (!(span > 0.0) || in.width <= left) {
        return std::nullopt;
    }
    const double end = start + span;
    // The pixels one sample takes up, used below as the tolerance at both edges; it is 0 when more
    // samples than pixels are in view.
    const auto w = static_cast<int>(wholePart(in.width / span));
    PlotHit hit;
    long long a = 0;
    // The point must also lie no more than w to the right of lastHitX, so being near the left side
    // is not enough.
    const bool leftEdge = in.x - w <= left && in.x - w <= in.lastHitX;
    if (in.x >= left && in.x <= in.width) {
        hit.inside = true;
        // The added 0.5 rounds to the nearest sample. With left 155, width 1155, start 0 and span
        // 100, x = 655 gives 50.5, hence sample 50.
        a = wholePart((in.x - left) / static_cast<double>(in.width - left) * span + start + 0.5);
        if (!in.withEdge) {
            // Only the sample under the point.
        } else if (in.x + w >= in.width) {
            hit.edge = 2;
            a = std::min<long long>(a, in.last);
        } else if (leftEdge) {
            hit.edge = 1;
            a = in.windowStart;
        }
    } else if (!in.withEdge) {
        // Outside: sample 0.
    } else if (leftEdge) {
        hit.edge = 1;
        a = in.windowStart;
    } else if (in.x + w >= left && in.x + w >= in.lastHitX) {
        hit.edge = 2;
        // Past the right side the index stops at the window's end while more than one sample
        // follows it, else at the last sample.
        a = in.last > end + 1 ? wholePart(end) : in.last;
    }
    hit.index = a + 1 > in.last ? in.last : static_cast<int>(std::max<long long>(a, 0));
    return hit;
}

std::optional<PlotHit> hitTestLevel(int y, int height, int limit) noexcept {
    if (limit <= 0 || height <= 0) {
        return std::nullopt;
    }
    const auto m = static_cast<int>(height / limit);
    PlotHit hit;
    long long l = 0;
    if (y >= 0 && y <= height) {
        hit.inside = true;
        l = wholePart(static_cast<double>(y) / height * limit);
    }
    // The far edge is tested first and wins when both apply. With height 200 and limit 10, m is
    // 20: y = 185 gives level 9 with edge 2, y = 15 gives level 0 with edge 1.
    if (y + m >= height || l > limit - 1) {
        l = limit - 1;
        hit.edge = 2;
    } else if (y - m <= 0 || l < 0) {
        l = 0;
        hit.edge = 1;
    }
    hit.index = static_cast<int>(l);
    return hit;
}

std::optional<ChannelConversion> channelConversion(std::string_view formula, int sign) {
    ChannelConversion conversion;
    conversion.isSigned = sign == 1;
    // A leading '0' skips the parsing: gain and decimals keep their defaults and only the sign is
    // recorded.
    if (!formula.empty() && formula.front() == '0') {
        conversion.word = conversion.isSigned ? kSignedBit : 0;
        return conversion;
    }
    const std::size_t slash = formula.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = formula.substr(slash + 1);
    // The divisor is the text between the slash and the colon, or the end if there is no colon;
    // zero yields no conversion.
    if (plat::parseLeadingDouble(rest.substr(0, rest.find(':'))) == 0.0) {
        return std::nullopt;
    }
    const ConversionFormula parsed = parseConversionFormula(formula);
    conversion.gain = static_cast<float>(parsed.factor);
    conversion.decimals = std::clamp<int>(parsed.decimals, 0, kMostDecimals);
    if (conversion.decimals > 0) {
        // The decimals sit in the low bits and the sign in the top one: two signed decimals give
        // 0x8002.
        conversion.word =
            static_cast<std::uint16_t>(conversion.decimals | (conversion.isSigned ? kSignedBit : 0));
    } else {
        conversion.word = conversion.isSigned ? kSignedBit : 0;
    }
    return conversion;
}

std::optional<std::string> convertedText(const ChannelConversion& conversion, double raw) {
    const float v = static_cast<float>(raw) * conversion.gain;
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    // Decimals are checked before the sign, so the 32-bit pattern below is for whole numbers only,
    // where -1 reads 4294967295.
    if (conversion.decimals > 0) {
        return formatFixedDecimals(v, conversion.decimals);
    }
    if (conversion.isSigned) {
        return plat::formatInt(wholePart(v));
    }
    // An unsigned source shows a negative value as its 32-bit pattern.
    return plat::formatInt(static_cast<std::uint32_t>(wholePart(v)));
}

std::optional<std::string> differenceText(std::string_view a, std::string_view b) {
    const auto va = plat::parseDouble(a);
    const auto vb = plat::parseDouble(b);
    if (!va || !vb) {
        return std::nullopt;
    }
    const std::size_t point = b.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(b.size() - point - 1);
    return formatFixedDecimals(*vb - *va, decimals);
}

} // namespace drovane
