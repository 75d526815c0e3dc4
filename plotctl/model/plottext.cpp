/*
 * Supplies text measures and unit names, each function working from its arguments alone. A font
 * size becomes a height paired with half of it, UTF-8 text is counted in columns, and unit codes
 * index two fixed tables. Sizes and codes out of range get a fallback instead of an error.
 */
#include "plottext.h"

#include <algorithm>
#include <array>

namespace wavomat {

namespace {

constexpr std::int32_t kDefaultSize = 90;
// Beyond any paper or screen; keeps the products of the layout far from overflow.
constexpr std::int64_t kLargestHeight = 100'000;

constexpr std::array<std::string_view, 4> kXUnits = {"[ms]", "[s]", "[us]", "[h]"};

// The order is fixed by the property values: code n reads entry n - 1, so an insertion would shift
// the codes after it.
constexpr std::array<std::string_view, 25> kYUnits = {
    "[r/min/div]", "[Hz/div]",    "[A/div]",       "[V/div]",       "[GD2/div]",   "[ms/div]",  "[s/div]",
    "[deg/div]",   "[el/div]",    "[ohm/div]",     "[%/div]",       "[pulse/div]", "[kW/div]",  "[kHz/div]",
    "[deg C/div]", "[m/min/div]", "[p.u./div]",    "[p/s/div]",     "[h/div]",     "[min/div]", "[mA/div]",
    "[10h/div]",   "[unit/div]",  "[unit/10/div]", "[unit/100/div]"};

} // namespace

FontMetrics fontMetricsOf(std::int32_t tenthsOfPoint, int dpi) noexcept {
    const std::int64_t size = tenthsOfPoint > 0 ? tenthsOfPoint : kDefaultSize;
    // 720 is tenths of a point per inch, and adding 360 rounds to nearest: size 90 at 96 dpi gives
    // 9000 / 720 = 12, with 6 as its half.
    const std::int64_t h = std::clamp<std::int64_t>((size * std::max(dpi, 1) + 360) / 720, 1, kLargestHeight);
    return {static_cast<std::int32_t>(h), static_cast<std::int32_t>(h / 2)};
}

std::int32_t textColumns(std::string_view text) noexcept {
    std::int32_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++columns;
        } else if ((byte & 0xC0) != 0x80) {
            columns += 2; // the lead byte of a character outside ASCII; its continuation bytes add nothing
        }
    }
    return columns;
}

std::string_view xUnitText(std::int32_t grpDim) noexcept {
    return grpDim >= 1 && grpDim <= 4 ? kXUnits[static_cast<std::size_t>(grpDim - 1)] : std::string_view();
}

std::string_view yUnitText(std::int32_t yDim) noexcept {
    return yDim >= 1 && yDim <= 25 ? kYUnits[static_cast<std::size_t>(yDim - 1)]
                                   : std::string_view("[ /div]");
}

} // namespace wavomat
