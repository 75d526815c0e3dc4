// The classic desktop scheme's system colours by index (0 scroll bar ... 30 menu bar), as RGB values
// (0x00BBGGRR). They stand where no palette gives a colour: without an application, or for an index no
// palette role plays. Plain C++, so that the plot control's model resolves colours without a window system.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace plat::com {

namespace detail {

constexpr std::uint32_t classicRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) noexcept {
    return r | (g << 8) | (b << 16);
}

// Index 25 names no colour.
inline constexpr std::uint32_t kNoClassicColor = 0xFFFFFFFFu;

inline constexpr std::array<std::uint32_t, 31> kClassicColors = {
    classicRgb(192, 192, 192), // 0 scroll bar
    classicRgb(0, 128, 128),   // 1 desktop
    classicRgb(0, 0, 128),     // 2 active caption
    classicRgb(128, 128, 128), // 3 inactive caption
    classicRgb(192, 192, 192), // 4 menu
    classicRgb(255, 255, 255), // 5 window
    classicRgb(0, 0, 0),       // 6 window frame
    classicRgb(0, 0, 0),       // 7 menu text
    classicRgb(0, 0, 0),       // 8 window text
    classicRgb(255, 255, 255), // 9 caption text
    classicRgb(192, 192, 192), // 10 active border
    classicRgb(192, 192, 192), // 11 inactive border
    classicRgb(128, 128, 128), // 12 application workspace
    classicRgb(0, 0, 128),     // 13 highlight
    classicRgb(255, 255, 255), // 14 highlighted text
    classicRgb(192, 192, 192), // 15 3-D face
    classicRgb(128, 128, 128), // 16 button shadow
    classicRgb(128, 128, 128), // 17 grey text
    classicRgb(0, 0, 0),       // 18 button text
    classicRgb(192, 192, 192), // 19 inactive caption text
    classicRgb(255, 255, 255), // 20 button highlight
    classicRgb(0, 0, 0),       // 21 3-D dark shadow
    classicRgb(223, 223, 223), // 22 3-D light
    classicRgb(0, 0, 0),       // 23 tooltip text
    classicRgb(255, 255, 225), // 24 tooltip background
    kNoClassicColor,           // 25
    classicRgb(0, 0, 128),     // 26 hot-tracked item
    classicRgb(16, 132, 208),  // 27 active caption gradient
    classicRgb(181, 181, 181), // 28 inactive caption gradient
    classicRgb(0, 0, 128),     // 29 menu highlight
    classicRgb(192, 192, 192), // 30 menu bar
};

} // namespace detail

inline constexpr std::size_t kSystemColorCount = detail::kClassicColors.size();

// The classic colour of a system-colour index, or nullopt for an index that names none.
[[nodiscard]] constexpr std::optional<std::uint32_t> classicSystemColor(std::uint32_t index) noexcept {
    if (index >= detail::kClassicColors.size() || detail::kClassicColors[index] == detail::kNoClassicColor) {
        return std::nullopt;
    }
    return detail::kClassicColors[index];
}

} // namespace plat::com
