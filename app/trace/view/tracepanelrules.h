// The rules of the trace's graph and measure panels that need no widget: the time-span lists of both
// trace modes and how a code crosses between them, the zoom as the panel shows it, and which cursors,
// choices and jumps each cursor mode has.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace drovane {

// The items of the time-span list of a mode (16 real-time, 14 triggered); item index = time-base code.
[[nodiscard]] std::span<const std::string_view> timeBaseItems(bool triggered) noexcept;
// The code of the same span in the other mode's list: real time to triggered code + 3 (13 from 11 on),
// triggered to real time code - 3 (0 below 3).
[[nodiscard]] int timeBaseCodeAcross(int code, bool toTriggered) noexcept;
// A code held inside the list of the mode.
[[nodiscard]] int timeBaseCodeInList(int code, bool triggered) noexcept;

// The zoom the panel shows is 1000 - nZoom, 1..1000.
struct ShownZoom {
    int shown = 1000;
    std::int16_t zoom = 0;
    friend bool operator==(const ShownZoom&, const ShownZoom&) = default;
};
[[nodiscard]] ShownZoom zoomFromShown(long long typed) noexcept;

// Measure panel states.
inline constexpr int kCursorA = 0;
inline constexpr int kCursorB = 1;
inline constexpr int kCursorBoth = 2;
inline constexpr int kTimeAxis = 0;
inline constexpr int kLevelAxis = 1;

// One cursor mode: the choice and jump shown pressed (their place among 2790..2795 and 2796..2798), the
// jumps enabled (A, B, both) and the plot's CursolEnable, CursolEnableB, YkCursolEnable, YkCursolEnableB.
struct CursorMode {
    int choice = 0;
    int jump = 0;
    std::array<bool, 3> jumps{};
    std::array<int, 4> enables{};
    friend bool operator==(const CursorMode&, const CursorMode&) = default;
};
[[nodiscard]] CursorMode cursorMode(int axis, int selection) noexcept;

} // namespace drovane
