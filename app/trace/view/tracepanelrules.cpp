/*
 * Turns time-span codes, typed zoom values and cursor selections into values that fit the trace
 * panels. Each function works from its arguments and the constant tables alone, so there is no
 * state and no call order to keep.
 */
#include "trace/view/tracepanelrules.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::array<std::string_view, 16> kRealTimeItems = {
    "1s",   "2s",   "5s",    "10s",   "20s",   "30s",   "40s",   "50s",
    "1min", "5min", "10min", "20min", "30min", "40min", "50min", "60min"};
constexpr std::array<std::string_view, 14> kTriggeredItems = {
    "100ms", "200ms", "500ms", "1s", "2s", "5s", "10s", "20s", "30s", "40s", "50s", "1min", "5min", "10min"};
constexpr int kModeShift = 3;
constexpr int kMostShown = 1000;

} // namespace

std::span<const std::string_view> timeBaseItems(bool triggered) noexcept {
    if (triggered) {
        return kTriggeredItems;
    }
    return kRealTimeItems;
}

// The shift lines up equal spans: real-time code 0 and triggered code 3 are both "1s". Real-time
// 11 ("20min") has no triggered match and becomes 13 ("10min").
int timeBaseCodeAcross(int code, bool toTriggered) noexcept {
    if (toTriggered) {
        return code < 11 ? code + kModeShift : 13;
    }
    return code >= kModeShift ? code - kModeShift : 0;
}

int timeBaseCodeInList(int code, bool triggered) noexcept {
    return std::clamp(code, 0, static_cast<int>(timeBaseItems(triggered).size()) - 1);
}

ShownZoom zoomFromShown(long long typed) noexcept {
    // Clamped before the cast, so a huge number cannot wrap: typed 0 gives shown 1 and zoom 999.
    const auto shown = static_cast<int>(std::clamp<long long>(typed, 1, kMostShown));
    return {shown, static_cast<std::int16_t>(kMostShown - shown)};
}

CursorMode cursorMode(int axis, int selection) noexcept {
    const int s = std::clamp(selection, kCursorA, kCursorBoth);
    CursorMode mode;
    // The level axis with both cursors gives choice 3 + 2 = 5.
    mode.choice = (axis == kLevelAxis ? 3 : 0) + s;
    mode.jump = s;
    mode.jumps = {s != kCursorB, s != kCursorA, s == kCursorBoth};
    const int a = s != kCursorB ? 1 : 0;
    const int b = s != kCursorA ? 1 : 0;
    mode.enables = axis == kLevelAxis ? std::array{0, 0, a, b} : std::array{a, b, 0, 0};
    return mode;
}

} // namespace drovane
