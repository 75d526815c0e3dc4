// Text measures and the built-in unit texts of the plot.
//
// Text sizes are computed from the font size, never measured: a plot comes out the same whatever fonts a
// machine has. A font of s tenths of a point is H = s x dpi / 720 pixels high (rounded; 12 at 9 points on
// the screen) and W = H / 2 wide per character; a size of 0 or less counts as 9 points. A text is as many
// characters wide as it has bytes in the system's double-byte code page: a character outside ASCII counts 2.
#pragma once

#include <cstdint>
#include <string_view>

namespace wavomat {

struct FontMetrics {
    std::int32_t H = 12; // text height
    std::int32_t W = 6;  // width of one character
};

// The screen's resolution, which the layout reckons in.
inline constexpr int kScreenDpi = 96;

[[nodiscard]] FontMetrics fontMetricsOf(std::int32_t tenthsOfPoint, int dpi = kScreenDpi) noexcept;

// Characters of a UTF-8 text as the width rule counts them.
[[nodiscard]] std::int32_t textColumns(std::string_view text) noexcept;

// The unit text of the X axis by GrpDim: "[ms]", "[s]", "[us]", "[h]" for 1 to 4, empty for any other value.
[[nodiscard]] std::string_view xUnitText(std::int32_t grpDim) noexcept;

// The unit text of a graph by Y#Dim 1 to 25 ("[r/min/div]" ...); "[ /div]" for any other value.
[[nodiscard]] std::string_view yUnitText(std::int32_t yDim) noexcept;

} // namespace wavomat
