// Where a new control stands before its properties are loaded: at the rectangle its container reports
// for it, when the container gives one, else at the origin of its properties with its extent as its size.
#pragma once

#include <cstdint>
#include <optional>

namespace wavomat {

struct ObjectRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct InitialPlacement {
    // The extent of a control that no container has sized yet, in pixels: the size its properties default
    // to, so that a control made without a container lays out as one whose properties were never loaded.
    static constexpr std::int32_t kDefaultExtentWidth = 300;
    static constexpr std::int32_t kDefaultExtentHeight = 300;

    std::optional<ObjectRect> containerRect;
    std::int32_t extentWidth = kDefaultExtentWidth;
    std::int32_t extentHeight = kDefaultExtentHeight;
};

} // namespace wavomat
